#include "platform/report/print_dialog.h"
#include "production/GGDISORDP.h"
#include "production/GGGESORDP.h"
#include "tests/kit/company/company.h"
#include "tests/kit/paper/paper.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// Order 1 makes 10 tables out of three components, for the customer of the customer order that its top order 9 was
/// made for: screws at location A-01, glue at B-02, and a cloth whose article has no location type.
class PickList : public CompanyTest {
protected:
    PickList() {
        install_templates();
        add_article(ARC.arcdit, "TAVOLO", {{"descrizione1", "Tavolo rovere"}});
        add_article(ARC.arcdit, "VITE",
                    {{"descrizione1", "Vite 4x30"},
                     {"tub_codice", "A-01"},
                     {"quantita_collo", 6},
                     {"codice_alternativo", "V430"}});
        add_article(ARC.arcdit, "COLLA",
                    {{"descrizione1", "Colla vinilica"}, {"tub_codice", "B-02"}, {"pezzi_confezione", 2}});
        add_article(ARC.arcdit, "PANNO", {{"descrizione1", "Panno feltro"}});
        // Its location type was lost, as by a table emptied by hand.
        without_triggers("art", [] { execute("update art set tub_codice = 'PERSA' where codice = 'PANNO'"); });
        insert("tub", "codice, descrizione", {{"A-01", "Scaffale A1"}, {"B-02", "Scaffale B2"}});
        execute("update tma set proprieta = 'si' where codice = 'SEDE'");
        insert("tma", "codice, descrizione, proprieta",
               {{"MAG2", "Magazzino due", "si"}, {"TERZ", "Presso terzi", "no"}});
        set_company("tma_codice_principale", "MAG2");
        insert("dsb", {{"art_codice_padre", "TAVOLO"},
                       {"sequenza", 10},
                       {"art_codice_figlio", "VITE"},
                       {"descrizione", "serrare a mano"}});

        add_name(ARC.arcdit, "K", {{"descrizione1", "Rossi"}, {"citta", "Milano"}});
        add_customer(ARC.arcdit, "K");
        insert("ovt", {{"progressivo", 5}, {"tipo_documento", "ordine"}, {"cli_codice", "K"}, {"cambio", 1}});
        insert("opt", {{"progressivo", 9}, {"art_codice", "TAVOLO"}, {"quantita", 10}, {"ovr_progressivo", 5}});
        insert("opt", {{"progressivo", 1},
                       {"top_codice", "ORDP"},
                       {"numero_documento", 12},
                       {"data_documento", Date(2026, 12, 28)},
                       {"art_codice", "TAVOLO"},
                       {"quantita", 10},
                       {"quantita_evasa", 4},
                       {"tma_codice_finiti", "SEDE"},
                       {"progressivo_finito", 9}});
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita, quantita_evasa, note",
               {{1, 1, "VITE", "SEDE", 20, 2, ""},
                {1, 2, "COLLA", "SEDE", 3, 0, "diluire"},
                {1, 3, "PANNO", "SEDE", 1, 0, ""}});
        // Screws ordered from a supplier for this row: 6 in all, 1 delivered.
        add_supplier(ARC.arcdit, "S");
        insert("tda", "codice, descrizione, richiesta_accettazione", {{"OAF", "Ordini fornitori", "no"}});
        insert("oat", {{"progressivo", 70},
                       {"tda_codice", "OAF"},
                       {"frn_codice", "S"},
                       {"data_documento", today()},
                       {"cambio", 1}});
        insert("oar", {{"progressivo", 70},
                       {"riga", 1},
                       {"art_codice", "VITE"},
                       {"tma_codice", "SEDE"},
                       {"quantita", 6},
                       {"tum_quantita_base", 6},
                       {"tum_quantita_evasa_base", 1},
                       {"ovr_tipo", "produzione"},
                       {"ovr_progressivo", 1},
                       {"ovr_riga", 1}});
        // The stocks, as they stand whatever the documents above committed or ordered.
        execute("delete from mag");
        insert("mag", "art_codice, tma_codice, esistenza, impegnato, ordinato",
               {{"VITE", "SEDE", 15, 20, 8},
                {"VITE", "MAG2", 5, 0, 0},
                {"VITE", "TERZ", 100, 0, 100},
                {"TAVOLO", "SEDE", 2, 0, 0},
                {"TAVOLO", "MAG2", 1, 0, 0}});
    }

    /// Prints the pick list of order 1 on paper, sorted by `ordinamento`, and gives the texts of its pages.
    QStringList print(const QString& ordinamento) {
        auto form = ui::create<TDISORDP>();
        form->progressivo = 1;
        user.open(std::move(form));
        user.fill("v_ordinamento", ordinamento);
        EXPECT_EQ(user.text("v_ordinamento"), ordinamento);
        user.click("v_stampa");
        user.expect_form<report::PrintDialog>([this](auto&) { user.click("ok"); }).click("v_conferma");
        return tray.jobs.empty() ? QStringList() : page_texts(tray.jobs.back().document);
    }

    static QStringList printed_articles(const QString& page) {
        QStringList articoli;
        for (const QString& testo : page.split('|'))
            if (testo == "VITE" || testo == "COLLA" || testo == "PANNO")
                articoli << testo;
        return articoli;
    }

    PaperTray tray;
    User user;
};

TEST_F(PickList, EachComponentIsListedWithItsStocksOrdersAndPackagesAndOneWithoutLocationToo) {
    print("codice articolo");
    EXPECT_THAT(rows("select art_codice, tub_codice, tub_descrizione, codice_alternativo, cli_codice, cli_descrizione,"
                     " quantita_residua_finito, esistenza_finito_tma, esistenza_finito, quantita_residua,"
                     " esistenza_tma, esistenza_tma_principale, esistenza, impegnato, ordinato,"
                     " ordinato_ordine_produzione, ordinato_tma, dsb_note, note, numero_colli, numero_confezioni"
                     " from arc_ordinamento.disordp where utn_codice = :u order by art_codice",
                     sessione.utente_corrente),
                ElementsAre("COLLA|B-02|Scaffale B2||K|Rossi Milano|6|2|3|3|0|0|0|0|0|0|0||diluire|0|2",
                            "PANNO||||K|Rossi Milano|6|2|3|1|0|0|0|0|0|0|0|||0|0",
                            // Owned warehouses only: the 100 held by a third party do not count.
                            "VITE|A-01|Scaffale A1|V430|K|Rossi Milano|6|2|3|18|15|5|20|20|8|5|3|serrare a mano||4|0"));
}

TEST_F(PickList, TheCustomerIsTheJobOrdersOrThatOfTheCustomerOrderTheTopOrderWasMadeFor) {
    add_name(ARC.arcdit, "B", {{"descrizione1", "Bianchi"}, {"citta", "Lodi"}});
    add_customer(ARC.arcdit, "B");
    insert("ovt", {{"progressivo", 6}, {"tipo_documento", "ordine"}, {"cli_codice", "B"}, {"cambio", 1}});
    insert("cms", {{"codice", "CM1"}, {"descrizione1", "Cantiere "}, {"descrizione2", "Lodi"}, {"cli_codice", "B"}});
    const struct {
        const char* colonne;
        const char* cliente;
    } cases[] = {// An order that heads its own tree, made for a customer order.
                 {"progressivo_finito = 0, ovr_progressivo = 6", "B|Bianchi Lodi||"},
                 // A sub-order: the top order's customer order, not its own.
                 {"progressivo_finito = 9, ovr_progressivo = 6", "K|Rossi Milano||"},
                 {"progressivo_finito = 9, cms_codice = 'CM1'", "B|Bianchi Lodi|CM1|Cantiere Lodi"},
                 {"progressivo_finito = 0, ovr_progressivo = 0", "|||"}};
    for (const auto& c : cases) {
        execute(
            QString("update opt set ovr_progressivo = 0, cms_codice = '', %1 where progressivo = 1").arg(c.colonne));
        print("codice articolo");
        user.press("Esc");
        EXPECT_THAT(rows("select distinct cli_codice, cli_descrizione, cms_codice, cms_descrizione"
                         " from arc_ordinamento.disordp where utn_codice = :u",
                         sessione.utente_corrente),
                    ElementsAre(c.cliente))
            << c.colonne;
    }
}

TEST_F(PickList, TheChosenOrderSortsThePrintUnlessTheProgramsQuerySortsItself) {
    const struct {
        const char* ordinamento;
        QString ordine_proprio;
        QStringList articoli;
    } cases[] = {{"codice articolo", "", {"COLLA", "PANNO", "VITE"}},
                 {"ubicazione ", "", {"PANNO", "VITE", "COLLA"}},
                 {"ubicazione ", "\n/*ORDER BY*/ order by t.art_codice desc", {"VITE", "PANNO", "COLLA"}}};
    const QString query = value("select testo_query from arc.prg where codice = 'DISORDP'").text();
    ASSERT_THAT(query.toStdString(), HasSubstr("/*WHERE*/"));
    for (const auto& c : cases) {
        system_database().execute("update prg set testo_query = :q where codice = 'DISORDP'", query + c.ordine_proprio);
        const QStringList pages = print(c.ordinamento);
        ASSERT_EQ(pages.size(), 1) << c.ordinamento;
        EXPECT_EQ(printed_articles(pages[0]), c.articoli) << c.ordinamento << c.ordine_proprio.toStdString();
        user.press("Esc");
    }
}

TEST_F(PickList, TheOrderFormPrintsThePickListOfTheOrderShownToAPdf) {
    user.open<TGESORDP>();
    user.fill("v_progressivo", "1").press("Ctrl+Enter").press("Esc").click("tab_pannello_bottoni_nuovi_extra");
    const QString pdf = home("distinta.pdf");
    user.expect_form<TDISORDP>([&](TDISORDP& distinta) {
            user.screenshot("disordp");
            user.fill("v_ordinamento", "ubicazione ");
            user.expect_form<report::PrintDialog>([&](auto&) {
                    user.click("to_file").fill("file_type", "PDF File").fill("file_name", pdf).click("ok");
                })
                .click("v_stampa")
                .click("v_conferma");
            distinta.Close();
        })
        .click("tool_distinta");
    const QString text = pdf_text(pdf).simplified();
    EXPECT_THAT(text.toStdString(),
                AllOf(HasSubstr("Distinta prelievo da ordini produzione"), HasSubstr("UBICAZIONE"),
                      HasSubstr("DA PRELEVARE"), HasSubstr("GIAC. DEP."), HasSubstr("Tavolo rovere"),
                      HasSubstr("Rossi Milano"), HasSubstr("Scaffale A1"), HasSubstr("Panno feltro")));
    EXPECT_LT(text.indexOf("Panno feltro"), text.indexOf("Vite 4x30")) << "no location sorts first";
    EXPECT_THAT(text.toStdString(), HasSubstr("18,00"));
}

} // namespace
} // namespace zt::test
