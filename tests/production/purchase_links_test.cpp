#include "production/riferimenti_acquisto.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

/// Row 1 of order 1 has two purchase requests, one handled already, and was bought on supplier order 30 row 10, which
/// has a note of its own. A request of another order's row 1 and a supplier-order row of a sale stay untouched.
class PurchaseLinks : public CompanyTest {
protected:
    PurchaseLinks() {
        insert("opt", {{"progressivo", 1}});
        insert("rda", "progressivo, situazione, tipo_richiesta, ovr_progressivo, ovr_riga",
               {{20, "", "ordini produzione", 1, 1},
                {21, "evaso", "ordini produzione", 1, 1},
                {22, "", "ordini produzione", 2, 1},
                {23, "", "ordini vendita", 1, 1}});
        add_supplier(ARC.arcdit, "F1");
        insert("oat", {{"progressivo", 30}, {"frn_codice", "F1"}, {"tva_codice", "EURO"}, {"cambio", 1}});
        insert("oar", "progressivo, riga, situazione, note_interne, ovr_tipo, ovr_progressivo, ovr_riga",
               {{30, 10, "inserito", "urgente", "produzione", 1, 1}, {30, 20, "inserito", "", "vendite", 1, 1}});
    }

    static QStringList supplier_rows() {
        return rows("select riga, ovr_tipo, ovr_progressivo, ovr_riga, note_interne from oar order by riga");
    }

    User user;
};

TEST_F(PurchaseLinks, ADeletedRowTakesItsRequestsAndUnlinksItsSupplierOrderWithANoteAndAMessage) {
    user.expect_message("la riga cancellata è presente nell'archivio\rdelle richieste di approvvigionamento\r"
                        "in situazione []\r\rla richiesta d'acquisto verrà cancellata")
        .expect_message("in situazione [evaso]")
        .expect_message("per la riga cancellata è stato emesso un ordine di acquisto \rcon il progressivo: 30\r"
                        "in situazione [inserito]\r\ril riferimento verrà cancellato");
    aggiorna_riferimenti_acquisto(ARC.arcdit, {.progressivo = 1, .riga = 1});

    EXPECT_THAT(rows("select progressivo from rda order by progressivo"), ElementsAre("22", "23"));
    EXPECT_THAT(supplier_rows(),
                ElementsAre("10||0|0|urgente\rl'ordine è stato emesso a fronte del documento\rproduzione\r"
                            "progressivo: 1\rriga: 1\rche è stata cancellata",
                            "20|vendite|1|1|"));
    const QString descrizione = "cancellata riga ordine: 1/1 ordinata in: 30/10";
    EXPECT_THAT(rows("select utn_codice_destinatario, descrizione, letto, mittente from arc.msg_utente"),
                ElementsAre(value("select utente from opt").text() + "|" + descrizione + "|no|DEMO"));
    EXPECT_THAT(rows("select riga, descrizione from arc.msg_risp_utente"), ElementsAre("1|" + descrizione));
}

TEST_F(PurchaseLinks, WhileTheTerminalReplacesTheRowsTheSupplierOrderKeepsItsLink) {
    user.allow_messages();
    aggiorna_riferimenti_acquisto(ARC.arcdit, {.progressivo = 1, .riga = 1, .azzeramento_lettore = true});
    EXPECT_EQ(count("rda where ovr_progressivo = 1 and tipo_richiesta = 'ordini produzione'"), 0);
    EXPECT_THAT(supplier_rows(), ElementsAre("10|produzione|1|1|urgente", "20|vendite|1|1|"));
    EXPECT_EQ(count("arc.msg_utente"), 0);
    EXPECT_THAT(user.messages().last().toStdString(), testing::EndsWith("in situazione [inserito]"));
}

} // namespace
} // namespace zt::test
