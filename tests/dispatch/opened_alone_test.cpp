#include "core/programmi.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

namespace zt::test {
namespace {

class OpenedAlone : public CompanyTest {
protected:
    User user;
};

// Typed in "Esegui" or after Ctrl+F12, a dialog that works on its caller's record, query, phase or order has nothing
// to work on: it says where it is opened from, and nothing stays open.
TEST_F(OpenedAlone, AFormThatWorksOnWhatItsCallerHandsInSaysWhereItIsOpenedFrom) {
    const std::pair<QString, QString> forms[] = {
        {"GESDIM", "dalla riga di un documento"},
        {"GESMOV01", "da GESMOV, con \"dati testata [F12]\""},
        {"GESMOV02", "da GESMOV, con \"dati riga [F12]\""},
        {"GESORDP1", "da GESORDP, con \"dati testata [F12]\""},
        {"GESORDP2", "da GESORDP, con \"dati riga [F12]\""},
        {"VISINH", "con F4 da un campo"},
        {"VIS20INH", "con F4 da un campo"},
        {"VISGRI", "da GESFLT"},
        {"VISESEGUI", "confermando un programma di interrogazione"},
        {"GESDIPTEMP", "da EVAFAS"},
        {"DETEVA", "con \"analisi evasione\" dal risultato"},
        {"GESDAV", "da GESORDP, con \"documenti allegati\""},
        {"MOVORDP", "da GESORDP, con \"gestione carico materie prime"},
        {"STOMOVORDP", "da GESORDP, con \"storno movimenti\""},
        {"STAMOVORDP", "da MOVORDP, con \"stampa\""},
        {"STAORDPC", "dal ciclo di lavorazione di un ordine"},
    };
    for (const auto& [codice, origine] : forms) {
        SCOPED_TRACE(codice.toStdString());
        const QString avviso = "il programma " + codice + " si apre " + origine;
        user.expect_message(avviso);
        EXPECT_FALSE(esegui_programma(codice.toLower(), {}, false));
        ASSERT_FALSE(user.messages().isEmpty());
        EXPECT_TRUE(user.messages().last().startsWith(avviso));
        EXPECT_TRUE(ui::open_forms().empty());
    }
}

} // namespace
} // namespace zt::test
