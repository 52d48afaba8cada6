#include "production/GGGESORDP.h"
#include "production/GGMOVORDP.h"
#include "production/GGSTAMOVORDP.h"
#include "production/GGSTOMOVORDP.h"
#include "tests/kit/company/company.h"
#include "tests/kit/paper/paper.h"
#include "tests/kit/user/user.h"
#include "tests/kit/users/users.h"
#include "tests/production/set_ups.h"
#include "warehouse/writer/ZZMOVMAG.h"

#include <algorithm>

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Order 1, number 5, made in the warehouse PROD: row 1 of A (lots, by expiry) for 10 of which 2 moved already, row 2
/// of B for 4, row 3 of A for 2. SEDE holds 13 of A, in the lots L1 3 and L2 10, and 10 of B, all bought at 2.50.
/// The kind XTRA takes out of SEDE and loads PROD by its linked kind XCAR; both price at the average cost.
class Transfer : public CompanyTest {
protected:
    Transfer() {
        add_article(ARC.arcdit, "A", {{"lotti", "si"}, {"scarico_lotti_automatico", "data scadenza"}});
        add_article(ARC.arcdit, "B");
        add_transfer_to_production();
        insert("tmo", {{"codice", "XLOA"},
                       {"descrizione", "Carico"},
                       {"esistenza", "incrementa"},
                       {"valorizzazione", "incrementa"},
                       {"ultimi_valori", "carico"}});
        insert("opt", {{"progressivo", 1},
                       {"numero_documento", 5},
                       {"data_documento", today()},
                       {"art_codice", "B"},
                       {"quantita", 1},
                       {"no_ordinato", "si"},
                       {"tma_codice_materie_prime", "PROD"}});
        insert("opr", "progressivo, riga, art_codice, tma_codice, quantita, quantita_disposta",
               {{1, 1, "A", "PROD", 10, 2}, {1, 2, "B", "PROD", 4, 0}, {1, 3, "A", "PROD", 2, 0}});
        load({{"A", 13}, {"B", 10}});
        add_lot("A", "L1", 3, 10);
        add_lot("A", "L2", 10, 20);
    }

    static void load(const std::vector<std::pair<QString, double>>& articoli) {
        TMOVMAG movmag(ARC.arcdit);
        movmag.tmo_codice = "XLOA";
        movmag.tma_codice = "SEDE";
        movmag.data_registrazione = movmag.data_documento = today() - 30;
        movmag.ese_codice = sessione.esercizio_corrente;
        movmag.cambio = 1;
        movmag.crea_mmt();
        for (const auto& [articolo, quantita] : articoli) {
            movmag.art_codice = articolo;
            movmag.tma_codice_mmr = "SEDE";
            movmag.quantita = quantita;
            movmag.prezzo = 2.5;
            movmag.importo = movmag.importo_euro = quantita * 2.5;
            movmag.tipo_movimento = "normale";
            movmag.crea_mmr();
        }
    }

    /// Supplier F1's order 77, open for 5 of the 6 pieces of B that it brings for row 2.
    static void supplier_order() {
        add_name(ARC.arcdit, "F1", {{"descrizione1", "Forniture Rossi"}, {"citta", "Parma"}});
        add_supplier(ARC.arcdit, "F1");
        insert("tda", "codice, descrizione, richiesta_accettazione", {{"OAF", "Ordini fornitori", "no"}});
        add_supplier_order(1, "F1", "OAF", {{"numero_documento", 77}});
        insert("oar", {{"progressivo", 1},
                       {"riga", 1},
                       {"art_codice", "B"},
                       {"tma_codice", "SEDE"},
                       {"quantita", 6},
                       {"quantita_evasa", 1},
                       {"tum_quantita_base", 6},
                       {"tum_quantita_evasa_base", 1},
                       {"ovr_tipo", "produzione"},
                       {"ovr_progressivo", 1},
                       {"ovr_riga", 2},
                       {"data_consegna", today() + 5}});
    }

    static Variant stock(const QString& articolo, const QString& deposito) {
        return value("select coalesce(sum(esistenza), 0) from mag where art_codice = :a and tma_codice = :t", articolo,
                     deposito);
    }

    static QStringList disposed() {
        return rows("select riga, quantita_disposta from opr where progressivo = 1 order by riga");
    }

    static QStringList transfers() {
        return rows(
            "select tmo_codice, tma_codice, tmo_codice_collegato, tma_codice_collegato, documento_origine,"
            " numero_documento, tipo_documento from mmt where tmo_codice in ('XTRA', 'XCAR') order by progressivo");
    }

    /// Opens the transfer of order 1 as the order form does, by the passed value.
    TMOVORDP& open_transfer() {
        auto form = ui::create<TMOVORDP>();
        form->codice = 1;
        return user.open(std::move(form));
    }

    TSTOMOVORDP& open_reversal() {
        auto form = ui::create<TSTOMOVORDP>();
        form->progressivo = 1;
        return user.open(std::move(form));
    }

    /// Picks the quantities of the rows, from the first, and confirms; a transfer written is told.
    void pick(const QStringList& quantities) {
        for (const QString& quantita : quantities)
            user.type(quantita).press("Down");
        if (std::ranges::any_of(quantities, [](const QString& quantita) { return quantita.toDouble() != 0; }))
            user.expect_message("trasferimento registrato nel movimento di magazzino n. ");
        user.press("Ctrl+Enter");
    }

    /// The stock bought 30 days before stays in the year, whose average cost prices the transfer.
    const WorkingDay day{6, 15};
    User user;
};

TEST_F(Transfer, TwoRowsMoveOutOfTheStockAndIntoProductionAsTwoLinkedMovements) {
    open_transfer();
    EXPECT_EQ(user.focus(), "v_griglia");
    EXPECT_EQ(user.text("v_tmo_codice"), "XTRA");
    EXPECT_EQ(user.text("v_tma_codice"), "SEDE");
    pick({"5", "", "1"});

    const int first = value("select min(progressivo) from mmt where tmo_codice = 'XTRA'").integer();
    EXPECT_THAT(transfers(), ElementsAre("XTRA|SEDE|XCAR|PROD|ordini produzione giro m.p.|5|produzione",
                                         "XCAR|PROD|||movimenti magazzino|5|produzione"));
    EXPECT_EQ(value("select doc_progressivo_origine from mmt where tmo_codice = 'XCAR'"), first);
    // Both movements' rows point to the component row, and are priced at the average cost.
    EXPECT_THAT(
        rows("select mmt.tmo_codice, mmr.riga, mmr.art_codice, mmr.quantita, mmr.doc_riga_origine, mmr.prezzo,"
             " mmr.importo from mmr join mmt on mmt.progressivo = mmr.progressivo"
             " where mmt.tmo_codice in ('XTRA', 'XCAR') order by mmt.progressivo, mmr.riga"),
        ElementsAre("XTRA|1|A|5|1|2,5|12,5", "XTRA|2|A|1|3|2,5|2,5", "XCAR|1|A|5|1|2,5|12,5", "XCAR|2|A|1|3|2,5|2,5"));
    EXPECT_THAT(disposed(), ElementsAre("1|7", "2|0", "3|1"));
    EXPECT_EQ(stock("A", "SEDE"), 7);
    EXPECT_EQ(stock("A", "PROD"), 6);
    // The load takes the lots that the transfer took, by expiry.
    EXPECT_THAT(rows("select tma_codice, esistenza, doc_riga_origine, lotto, quantita from ltm"
                     " where documento_origine = 'movimenti magazzino' and doc_progressivo_origine <> 900"
                     " order by doc_progressivo_origine, doc_riga_origine, id"),
                ElementsAre("SEDE|decrementa|1|L1|3", "SEDE|decrementa|1|L2|2", "SEDE|decrementa|2|L2|1",
                            "PROD|incrementa|1|L1|3", "PROD|incrementa|1|L2|2", "PROD|incrementa|2|L2|1"));
}

TEST_F(Transfer, LotsChosenByHandAfterTheCommitAreLoadedIntoProductionToo) {
    execute("update art set scarico_lotti_automatico = 'nessuno' where codice = 'A'");
    open_transfer();
    user.expect_form("TCARLTMINH",
                     [&] { user.press("Ins").enter("L2").fill("v_quantita", "4").press("Ctrl+Enter Esc"); });
    pick({"4"});
    EXPECT_THAT(rows("select tma_codice, esistenza, lotto, quantita from ltm"
                     " where documento_origine = 'movimenti magazzino' and doc_progressivo_origine <> 900"
                     " order by doc_progressivo_origine, id"),
                ElementsAre("SEDE|decrementa|L2|4", "PROD|incrementa|L2|4"));
    EXPECT_EQ(value("select sum(if(esistenza = 'incrementa', quantita, -quantita)) from ltm"
                    " where art_codice = 'A' and tma_codice = 'PROD'"),
              stock("A", "PROD"));
}

TEST_F(Transfer, WithoutAProposedKindTheFormSaysWhatToDoAndWaitsForOne) {
    set_company("tmo_codice_movordp", "");
    user.expect_message("né il tipo di ordine né la ditta propongono la causale del trasferimento");
    open_transfer();
    EXPECT_EQ(user.focus(), "v_tmo_codice");
    user.expect_message("indicare la causale del trasferimento (F4=ricerca)").click("v_griglia");
    EXPECT_EQ(user.focus(), "v_tmo_codice") << "the rows wait for a kind";
    user.fill("v_tmo_codice", "XTRA").press("Tab");
    EXPECT_EQ(user.text("v_tmo_descrizione"), "Trasferimento a produzione");
    user.press("Esc");
}

TEST_F(Transfer, TheParametersRefuseAKindWithoutALinkedKindAndThePrintOpensOnTheOrder) {
    open_transfer();
    // Leaving the rows opens the parameters again.
    user.press("Shift+Tab");
    user.fill("v_tmo_codice", "XCAR");
    user.expect_message("la causale di magazzino non ha una causale collegata").press("Tab");
    EXPECT_EQ(user.focus(), "v_tmo_codice");
    user.expect_message("la causale di magazzino non ha una causale collegata").click("v_griglia");
    EXPECT_EQ(user.focus(), "v_tmo_codice") << "the rows wait for a kind that can transfer";
    user.fill("v_tmo_codice", "XTRA").press("Tab");
    EXPECT_EQ(user.text("v_tmo_descrizione"), "Trasferimento a produzione");
    user.expect_form<TSTAMOVORDP>([&](TSTAMOVORDP& print) {
            EXPECT_EQ(print.progressivo, 1);
            user.press("Esc");
        })
        .click("v_stampa");
    user.press("Esc");
    EXPECT_THAT(transfers(), IsEmpty());
}

TEST_F(Transfer, TheOrderFormOpensTheTransferAndItsReversalOnItsOrder) {
    user.open<TGESORDP>();
    user.type("1").press("Ctrl+Enter");
    user.expect_form<TMOVORDP>([&](TMOVORDP&) { pick({"", "3"}); }).click("tool_movmag");
    EXPECT_THAT(disposed(), ElementsAre("1|2", "2|3", "3|0"));
    user.click("tab_pannello_bottoni_nuovi_extra")
        .expect_form<TSTOMOVORDP>([&](TSTOMOVORDP& form) {
            EXPECT_EQ(form.query.record_count(), 1);
            user.press("Esc");
        })
        .click("v_storno_movimenti");
    EXPECT_THAT(disposed(), ElementsAre("1|2", "2|3", "3|0"));
}

TEST_F(Transfer, WithLocationsEachRowLeavesItsWarehouseLocationAndReachesTheOther) {
    set_company("ubicazione_multipla", "si");
    insert("tub", "codice, descrizione", {{"S1", "Scaffale"}, {"P1", "Linea"}});
    execute("update tma set tub_codice = if(codice = 'SEDE', 'S1', 'P1') where codice in ('SEDE', 'PROD')");
    open_transfer();
    pick({"", "3"});
    EXPECT_THAT(rows("select ubm.tmo_codice, ubm.tub_codice, ubm.tipo_movimento, ubm.quantita from ubm"
                     " join mmt on mmt.progressivo = ubm.doc_progressivo_origine"
                     " where ubm.documento_origine = 'movimenti magazzino' order by ubm.id"),
                ElementsAre("XTRA|S1|scarico|3", "XCAR|P1|carico|3"));
    open_reversal();
    user.expect_message("stornato il trasferimento del movimento di magazzino n. ").click("v_storna_riga");
    EXPECT_EQ(count("ubm"), 0);
}

TEST_F(Transfer, NothingPickedWritesNothingAndClosesTheForm) {
    open_transfer();
    pick({"0"});
    EXPECT_THAT(transfers(), IsEmpty());
    EXPECT_THAT(disposed(), ElementsAre("1|2", "2|0", "3|0"));
}

TEST_F(Transfer, MoreThanTheRestIsWrittenAfterTheWarning) {
    open_transfer();
    user.press("Down").type("5");
    user.expect_message("la quantità prelevata è superiore al residuo da utilizzare").press("Down");
    user.expect_message("trasferimento registrato nel movimento di magazzino n. ").press("Ctrl+Enter");
    EXPECT_THAT(disposed(), ElementsAre("1|2", "2|5", "3|0"));
    EXPECT_EQ(stock("B", "PROD"), 5);
}

TEST_F(Transfer, AClosedYearRefusesTheTransferAndItsReversal) {
    open_transfer();
    pick({"1"});
    set_year("esercizio_chiuso_magazzino", "si");
    open_transfer();
    user.type("1");
    user.expect_message("l'esercizio è stato dichiarato chiuso\r\nnon si possono trasferire movimenti")
        .press("Ctrl+Enter");
    EXPECT_EQ(transfers().size(), 2);
    EXPECT_THAT(disposed(), ElementsAre("1|3", "2|0", "3|0"));
    user.close_window();

    user.expect_message("l'esercizio è stato dichiarato chiuso\r\nnon si possono stornare movimenti");
    open_reversal();
    EXPECT_EQ(transfers().size(), 2);
}

TEST_F(Transfer, ReversingOneAndThenAllPutsEverythingBack) {
    const QString balances = "select art_codice, tma_codice, esistenza from mag where esistenza <> 0 order by 1, 2";
    const QStringList before = rows(balances);
    open_transfer();
    pick({"5", "2"});
    open_transfer();
    pick({"1"});
    ASSERT_EQ(value("select count(*) from mmt where tmo_codice = 'XTRA'"), 2);
    EXPECT_THAT(disposed(), ElementsAre("1|8", "2|2", "3|0"));

    auto& reversal = open_reversal();
    EXPECT_EQ(reversal.query.record_count(), 2);
    const QString primo = reversal.query["progressivo"].text();
    user.expect_message("stornato il trasferimento del movimento di magazzino n. " + primo +
                        " con il suo carico collegato");
    user.screenshot("stomovordp").click("v_storna_riga");
    EXPECT_THAT(disposed(), ElementsAre("1|3", "2|0", "3|0"));
    EXPECT_EQ(value("select count(*) from mmt where tmo_codice in ('XTRA', 'XCAR')"), 2);
    EXPECT_FALSE(user.control<ui::Button>("v_storna_tutto").enabled()) << "one transfer is left";
    user.expect_message("stornato il trasferimento del movimento di magazzino n. ").click("v_storna_riga");

    EXPECT_THAT(disposed(), ElementsAre("1|2", "2|0", "3|0"));
    EXPECT_THAT(transfers(), IsEmpty());
    EXPECT_EQ(value("select count(*) from mmr where progressivo not in (select progressivo from mmt)"), 0);
    EXPECT_EQ(value("select count(*) from ltm where documento_origine = 'movimenti magazzino'"
                    " and doc_progressivo_origine <> 900"),
              0);
    EXPECT_EQ(rows(balances), before);
    EXPECT_EQ(value("select coalesce(sum(quantita * if(esistenza = 'incrementa', 1, -1)), 0) from ltm"
                    " where art_codice = 'A' and tma_codice = 'SEDE'"),
              13);
}

TEST_F(Transfer, StornaTuttoTakesBackEveryTransferOfTheYearOnly) {
    for (int volta = 0; volta < 2; ++volta) {
        open_transfer();
        pick({"", "1"});
    }
    // A transfer of last year stays, and is not offered.
    execute("update mmt set ese_codice = 'OLD' where progressivo = (select min(progressivo) from mmt"
            " where tmo_codice = 'XTRA')");
    open_transfer();
    pick({"", "1"});
    auto& reversal = open_reversal();
    EXPECT_EQ(reversal.query.record_count(), 2);
    const QString primo = reversal.query["progressivo"].text();
    reversal.query.last();
    user.expect_message("stornati i trasferimenti dei movimenti di magazzino n. " + primo + ", " +
                        reversal.query["progressivo"].text() + " con i loro carichi collegati");
    user.click("v_storna_tutto");
    EXPECT_THAT(disposed(), ElementsAre("1|2", "2|1", "3|0"));
    EXPECT_EQ(value("select count(*) from mmt where tmo_codice = 'XTRA'"), 1);
    EXPECT_EQ(stock("B", "PROD"), 1);

    user.expect_message("non ci sono movimenti da stornare");
    execute("update mmt set ese_codice = 'OLD'");
    open_reversal();
}

TEST_F(Transfer, OnlyARowWithSupplierOrdersShowsThem) {
    supplier_order();
    open_transfer();
    auto& page = user.control<ui::Page>("tab_ordini_fornitori");
    EXPECT_FALSE(page.visible());
    user.press("Down").screenshot("movordp");
    ASSERT_TRUE(page.visible());
    auto& grid = user.control<ui::DataGrid>("v_griglia");
    EXPECT_EQ(grid.cell_text(1, 6), "5,0000");
    user.press("Left");
    EXPECT_EQ(grid.selected_column(), grid.column_index("quantita_prelievo")) << "the picked quantity is all to type";
    user.press("Ctrl+Tab").screenshot("movordp_ordini");
    const auto& orders = user.control<ui::DataGrid>("v_griglia_ordini");
    EXPECT_EQ(orders.cell_text(0, 1), "77");
    EXPECT_EQ(orders.cell_text(0, 4), "Forniture Rossi Parma");
    EXPECT_EQ(orders.cell_text(0, 5), "5,0000");
}

TEST_F(Transfer, ThePrintShowsEachComponentWithItsOpenSupplierOrders) {
    install_templates();
    set_company("tma_codice_principale", "SEDE");
    supplier_order();
    auto form = ui::create<TSTAMOVORDP>();
    form->progressivo = 1;
    auto& print = user.open(std::move(form));
    user.screenshot("stamovordp").click("tool_pdf").press("Enter");
    ASSERT_EQ(opened_documents().size(), 1);
    const QString pdf = opened_documents().at(0);
    EXPECT_EQ(print.statusbar.text(TSTAMOVORDP::aiuto_campo), "scritto il file " + pdf);
    const QString text = pdf_text(pdf).simplified();
    for (const char* caption : {"Materia prima disposta per produzione", "data e numero ordine", "articolo finito",
                                "da produrre", "prodotta", "materia prima", "qtà impegnata", "qtà disposta",
                                "qtà mancante", "esistenza", "fornitore", "da evadere", "consegna"})
        EXPECT_TRUE(text.contains(caption)) << caption;
    // Row 1 of A: 10 committed, 2 moved, 8 missing, 13 in stock; then the supplier order under B.
    EXPECT_TRUE(text.contains("A A PZ 10,0000 2,0000 8,0000 13,0000")) << text.toStdString();
    EXPECT_TRUE(text.contains("B B PZ 4,0000 4,0000 10,0000 fornitore da evadere consegna F1 Forniture Rossi Parma "
                              "5,0000 " +
                              (today() + 5).text()))
        << text.toStdString();
}

/// Users who move and take back, at once and in processes of their own, one to five pieces of the rows of order 1.
/// SEDE holds plenty: 163 of A in three lots and 210 of B.
class ManyUsersTransferring : public Transfer {
protected:
    ManyUsersTransferring() {
        load({{"A", 150}, {"B", 200}});
        add_lot("A", "L3", 150, 30);
    }
};

TEST_F(ManyUsersTransferring, EveryTransferIsMovedAndTakenBackWhole) {
    constexpr int users = 4, units = 8;
    Crowd crowd(*this, users,
                {.units = units, .kinds = {"transfer", "transfer", "reversal"}, .seed = Crowd::seed_of_each});
    const WorkLog log = crowd.finish();

    sql::Connection company(settings());
    EXPECT_EQ(faults_after_work(company, log), "");
    // Each row has been raised by what its transfers still standing move, and by nothing else.
    EXPECT_THAT(texts(company.select(R"(
        select opr.riga, opr.quantita_disposta, coalesce(sum(mmr.quantita), 0) trasferita from opr
        left join mmt on mmt.documento_origine = 'ordini produzione giro m.p.' and mmt.doc_progressivo_origine = 1
        left join mmr on mmr.progressivo = mmt.progressivo and mmr.doc_riga_origine = opr.riga
        where opr.progressivo = 1 group by opr.riga
        having opr.quantita_disposta <> trasferita + if(opr.riga = 1, 2, 0) order by opr.riga)")),
                IsEmpty());
    // Each transfer still standing has its whole load, lots included, and no load is left without its transfer.
    EXPECT_THAT(texts(company.select(R"(
        select mmt.progressivo, mmr.riga from mmt join mmr on mmr.progressivo = mmt.progressivo
        left join mmt carico on carico.documento_origine = 'movimenti magazzino'
            and carico.doc_progressivo_origine = mmt.progressivo
        left join mmr caricata on caricata.progressivo = carico.progressivo and caricata.riga = mmr.riga
            and caricata.quantita = mmr.quantita and caricata.doc_riga_origine = mmr.doc_riga_origine
        where mmt.tmo_codice = 'XTRA' and caricata.id is null)")),
                IsEmpty());
    EXPECT_EQ(company.value("select count(*) from mmt carico where tmo_codice = 'XCAR' and not exists (select 1"
                            " from mmt where mmt.progressivo = carico.doc_progressivo_origine)"),
              0);
    EXPECT_EQ(
        company.value("select coalesce(sum(if(esistenza = 'incrementa', quantita, -quantita)), 0) from ltm"
                      " where art_codice = 'A' and tma_codice = 'PROD'"),
        company.value("select coalesce(sum(esistenza), 0) from mag where art_codice = 'A' and tma_codice = 'PROD'"));
    for (const auto& [articolo, totale] : {std::pair{"A", 163}, std::pair{"B", 210}})
        EXPECT_EQ(
            company.value("select sum(esistenza) from mag where art_codice = :a and tma_codice in ('SEDE', 'PROD')",
                          articolo),
            totale)
            << articolo;
    const int standing = company.value("select count(*) from mmt where tmo_codice = 'XTRA'").integer();
    std::printf("%d users left %d transfers standing, %zu failures told\n", users, standing, log.failures.size());
}

} // namespace
} // namespace zt::test
