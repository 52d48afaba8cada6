#include "core/arc.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "issuing/GGSTAVEN.h"
#include "tests/kit/company/company.h"
#include "tests/kit/installed/rows.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The issuing form, made but not shown, with its selection at hand.
class TSTASELEZIONE : public TSTAVEN {
public:
    explicit TSTASELEZIONE(const QString& tipo_documento, const QString& professionisti = "no") {
        this->tipo_documento = tipo_documento;
        fattura_professionisti = professionisti;
        tipo = &tipo_stampa(tipo_documento);
    }

    using TSTAVEN::apri_selezione;
    using TSTAVEN::componi_selezione;
    using TSTAVEN::query;
    using TSTAVEN::selezione;
    using TSTAVEN::v_al_numero_documento;
    using TSTAVEN::v_alla_data_documento;
    using TSTAVEN::v_alla_serie_documento;
    using TSTAVEN::v_autorizzazione_email;
    using TSTAVEN::v_dal_numero_documento;
    using TSTAVEN::v_dalla_data_documento;
    using TSTAVEN::v_dalla_serie_documento;
    using TSTAVEN::v_ordinamento_numerazione;
    using TSTAVEN::v_tipo_stampa;
    using TSTAVEN::v_tiv_codice;

    /// The ranges open: every number, series and date of 2025.
    void tutto() {
        v_dal_numero_documento.set_text("0");
        v_al_numero_documento.set_text("999999999");
        v_dalla_serie_documento.set_text("");
        v_alla_serie_documento.set_text("zzzzzzzz");
        v_dalla_data_documento.set_text("01/01/2025");
        v_alla_data_documento.set_text("31/12/2025");
    }
    /// The keys, row by row, of what the selection gives.
    QStringList scelti() {
        componi_selezione();
        apri_selezione();
        QStringList chiavi;
        for (query.first(); !query.eof(); query.next())
            chiavi += QString("%1/%2").arg(query["progressivo"].integer()).arg(query["riga"].integer());
        return chiavi;
    }
};

/// 10 March 2025. Customers Beta (B, entered first) and Alfa (A), the name N that is no customer, supplier S;
/// article A1 and the non-fiscal article NF.
class Selection : public CompanyTest {
protected:
    Selection() {
        work_in_year(2025);
        add_name(ARC.arcdit, "B", {{"descrizione1", "Beta"}});
        add_customer(ARC.arcdit, "B");
        add_name(ARC.arcdit, "A", {{"descrizione1", "Alfa"}});
        add_customer(ARC.arcdit, "A");
        add_name(ARC.arcdit, "N", {{"descrizione1", "Nominativo"}});
        add_supplier(ARC.arcdit, "S");
        add_article(ARC.arcdit, "A1");
        add_article(ARC.arcdit, "NF", {{"tipo_articolo", "non fiscale"}});
        ARC.ricarica_impostazioni();
    }

    /// An unnumbered document of that type and party, with one row of each article given; its key.
    int document(const QString& tdo_codice, const QString& party, const QStringList& articles = {"A1"},
                 Date date = Date(2025, 3, 10)) {
        writer.tdo_codice = tdo_codice;
        writer.cli_codice = party;
        writer.cfg_tipo = party == "S" ? "F" : "C";
        writer.data_documento = date;
        writer.salta_numerazione = "si";
        writer.crea_testata();
        for (const QString& article : articles) {
            writer.art_codice = article;
            writer.quantita = 1;
            writer.prezzo = 10;
            writer.crea_riga();
        }
        writer.crea_piede();
        return static_cast<int>(writer.progressivo);
    }

    TSTASELEZIONE& form(const QString& tipo_documento, const QString& professionisti = "no") {
        auto& made = user.open(ui::create<TSTASELEZIONE>(tipo_documento, professionisti));
        made.tutto();
        return made;
    }

    FixedClock clock{Date(2025, 3, 10)};
    tdocven writer{ARC.arcdit};
    User user;
};

TEST_F(Selection, EveryKindOpensItsStatementOnItsOwnDocuments) {
    struct example {
        const char* tipo_documento;
        const char* tdo_codice;
        const char* party;
    };
    insert("tdo", {{"codice", "PRVN"}, {"descrizione", "Preventivo"}, {"tipo_documento", "preventivo nominativi"}});
    for (const example& e : {example{"preventivo", "PREV", "A"}, example{"preventivo nominativi", "PRVN", "N"},
                             example{"ordine", "ORDV", "A"}, example{"bolla", "BOLV", "A"}, example{"ddt", "DDTV", "A"},
                             example{"ddt fornitori", "DDTF", "S"}, example{"fattura accompagnatoria", "FAAV", "A"},
                             example{"fattura immediata", "FAIV", "A"}, example{"fattura differita", "FADV", "A"},
                             example{"nota credito", "NOCV", "A"}, example{"corrispettivo", "CORV", "A"}}) {
        SCOPED_TRACE(e.tipo_documento);
        const int progressivo = document(e.tdo_codice, e.party);
        auto& selection = form(e.tipo_documento);
        EXPECT_THAT(selection.scelti(), ElementsAre(QString("%1/10").arg(progressivo)));
        // The output per recipient cuts the FROM and the WHERE out of the text.
        EXPECT_TRUE(
            selection.selezione.from.startsWith(QString("from %1 %1\n").arg(tipo_stampa(e.tipo_documento).righe())));
        EXPECT_TRUE(selection.selezione.where.startsWith("where "));
        EXPECT_EQ(selection.query["cli_codice"].text(), e.party);
        selection.Close();
    }
}

} // namespace
} // namespace zt::test
