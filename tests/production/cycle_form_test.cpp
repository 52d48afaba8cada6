#include "lookup/GGVISBASE.h"
#include "platform/base/number.h"
#include "pricing/GGVISLSA.h"
#include "production/GGGESOPCDATFAS.h"
#include "production/GGGESORDP.h"
#include "production/GGGESORDPC.h"
#include "production/GGSTAORDPC.h"
#include "tests/kit/company/company.h"
#include "tests/kit/paper/paper.h"
#include "tests/kit/user/hands.h"
#include "tests/kit/user/user.h"
#include "tests/production/set_ups.h"

#include <QWidget>

#include <algorithm>

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

/// The cycle of order 1, four Carnia tables of the demo articles, without phase progress unless a test says so:
/// assembly done, finishing started, the final check still to do.
class CycleForm : public CompanyTest {
protected:
    CycleForm() : CompanyTest({.stage = Stage::samples}) {
        add_production_order(1, "TAV160", 4);
        insert("opc", "progressivo, sequenza, fas_codice, mac_codice, quantita, costo_totale, situazione",
               {{1, "0010", "MONTAGGIO", "BANCO", 120, 56, "completata"},
                {1, "0020", "FINITURA", "CABINA", 160, 96, "iniziata"},
                {1, "0030", "COLLAUDO", "BANCO", 30, 14, "inserita"}});
    }

    static int fase(const QString& sequenza) {
        return value("select id from opc where progressivo = 1 and sequenza = :s", sequenza).integer();
    }
    static void set_phase(const QString& sequenza, const sql::Values& valori) {
        ARC.arcdit.update("opc", fase(sequenza), valori);
    }

    TGESORDPC& open_cycle(int ordine = 1) {
        auto form = ui::create<TGESORDPCINH>();
        form->codice = ordine;
        return user.open(std::move(form));
    }
    QStringList grid_column(int column) const {
        auto& grid = user.control<ui::DataGrid>("v_griglia");
        QStringList cells;
        for (int row = 0; row < grid.dataset()->record_count(); ++row)
            cells << grid.cell_text(row, column);
        return cells;
    }
    /// Makes the phase of that grid row the current one.
    void pick(int riga) { user.click_cell(user.control<ui::DataGrid>("v_griglia"), riga, 0); }

    User user;
};

TEST_F(CycleForm, ListsThePhasesInTheTextOrderOfTheirSequenceWithTheOrdersTotals) {
    insert("opc", "progressivo, sequenza, fas_codice, quantita, costo_totale", {{1, "9", "TAGLIO", 8, 4.004}});
    open_cycle();
    EXPECT_THAT(grid_column(0), ElementsAre("0010", "0020", "0030", "9"));
    EXPECT_EQ(user.text("v_totale_costo"), "170,00");
    EXPECT_EQ(user.text("v_totale_costo_unitario"), "42,500000");
    EXPECT_EQ(user.text("v_ordine_quantita"), "4,0000");
}

TEST_F(CycleForm, TheOrderFormOpensTheCycleOfTheDemoOrderAndItsDayPlan) {
    const int montaggio = value("select min(id) from opc where progressivo = 90").integer();
    insert("opcdatfas", {{"id_opc", montaggio}, {"data", today() + 1}, {"secondi", 120}});
    execute("update opc set data_ora_inizio = :d, data_ora_fine = :d where id = :id", today() + 1, montaggio);
    user.open<TGESORDP>();
    user.fill("v_progressivo", "90").press("Ctrl+Enter").press("Esc");
    user.expect_form<TGESORDPCINH>([&](TGESORDPCINH&) {
        EXPECT_THAT(grid_column(1), ElementsAre("MONTAGGIO", "FINITURA", "COLLAUDO"));
        EXPECT_EQ(user.text("v_quantita"), "120,0000");
        EXPECT_TRUE(user.control<ui::Field>("v_situazione").read_only());
        user.screenshot("gesordpc");
        user.click("v_note_consuntivo");
        user.expect_form<TGESOPCDATFAS>([&](TGESOPCDATFAS&) {
            EXPECT_THAT(grid_column(0), ElementsAre((today() + 1).text()));
            EXPECT_THAT(grid_column(1), ElementsAre("120"));
            user.screenshot("gesopcdatfas");
            user.close_window();
        });
        user.click("v_gesopcdatfas");
        user.press("Esc").close_window();
    });
    user.click("v_opc");
}

TEST_F(CycleForm, TheOrderFormShowsTheDemosTypesPhaseAndTurneryWholeOnAScreenOf1024By768) {
    execute("update opc set situazione = 'iniziata' where progressivo = 90 and sequenza = '0010'");
    auto& form = user.open<TGESORDP>();
    // The window, less the frame and title bar of the window manager.
    form.window().resize(1024 - 16, 768 - 48);
    user.fill("v_progressivo", "90").press("Ctrl+Enter");
    EXPECT_EQ(user.text("v_top_descrizione"), "Ordine di produzione in reparto");
    EXPECT_EQ(user.text("v_fas_codice"), "MONTAGGIO");
    for (const char* field : {"v_top_descrizione", "v_fas_codice", "v_art_descrizione_finiti"})
        EXPECT_TRUE(hands::shows_whole_text(user.control(field))) << field;
    user.screenshot("gesordp_1024").press("Esc");

    // The order made wholly at the turnery, and the one whose turning phase goes there.
    user.fill("v_progressivo", "50").press("Ctrl+Enter");
    EXPECT_EQ(user.text("v_frn_descrizione"), "Tornerie Carniche S.n.c. Paluzza");
    EXPECT_TRUE(hands::shows_whole_text(user.control("v_frn_descrizione")));
    user.press("Esc").fill("v_progressivo", "52").press("Ctrl+Enter");
    EXPECT_EQ(user.text("v_top_descrizione"), "Ordini a fasi con ordine al terzista");
    EXPECT_TRUE(hands::shows_whole_text(user.control("v_top_descrizione")));
}

TEST_F(CycleForm, FromTheMenuAnOrderIsTypedAndAFulfilledOneTakesNoNewPhase) {
    add_production_order(2, "RVPAN30", 5, {{"situazione", "evaso"}});
    insert("opc", "progressivo, sequenza, fas_codice, quantita", {{2, "0010", "TAGLIO", 10}});
    user.open<TGESORDPC>();
    user.expect_message("l'articolo è privo di distinta base").enter("2");
    EXPECT_EQ(user.focus(), "v_griglia");
    EXPECT_THAT(grid_column(1), ElementsAre("TAGLIO"));
    user.expect_message("l'ordine è stato evaso e non è modificabile").press("Ins");
    EXPECT_EQ(value("select count(*) from opc where progressivo = 2"), 1);
    pick(0);
    user.click("v_note").expect_message("l'ordine è stato evaso e non è modificabile").type("x");
    EXPECT_EQ(value("select note from opc where progressivo = 2"), "");
}

TEST_F(CycleForm, AnExternalPhaseIsPlannedForTheOrdersPiecesAtItsCostAfterAWarningAndLastsItsFixedDays) {
    set_phase("0030", {{"frn_codice", "F001"}});
    execute("update fas set giorni_fissi = 3 where codice = 'COLLAUDO'");
    open_cycle();
    pick(2);
    user.fill("v_data_ora_inizio", (today() + 1).text()).press("Tab");
    user.fill("v_quantita", "7");
    user.expect_message("per le fasi di lavorazione presso terzi la quantità deve essere uguale al numero pezzi del "
                        "finito\r\nil valore verrà aggiornato automaticamente")
        .press("Ctrl+Enter");

    const double costo = TCALFAS().calcola_costo({.frn_codice = "F001",
                                                  .art_codice = "TAV160",
                                                  .fas_codice = "COLLAUDO",
                                                  .mac_codice = "BANCO",
                                                  .data = today(),
                                                  .quantita = 4});
    EXPECT_THAT(
        rows("select quantita, costo_totale, date(data_ora_fine), data_consegna from opc where id = :id", fase("0030")),
        ElementsAre("4|" + number_text(costo) + "|" + (today() + 4).text() + "|" + (today() + 4).text()));

    // Passing over the start without changing it keeps an end set by hand.
    pick(2);
    user.fill("v_data_ora_fine", (today() + 9).text()).click("v_data_ora_inizio").press("Tab Ctrl+Enter");
    EXPECT_EQ(value("select date(data_ora_fine) from opc where id = :id", fase("0030")), today() + 9);
}

TEST_F(CycleForm, APhaseSetBackFromCompletedClearsItsActualsUnlessTheShopFloorRecordedThem) {
    const sql::Values consuntivo{
        {"quantita_consuntivo", 130}, {"costo_consuntivo", 61}, {"quantita_prodotti", 4}, {"quantita_scarti", 1}};
    set_phase("0010", consuntivo);
    open_cycle();
    pick(0);
    user.fill("v_situazione", "iniziata").press("Ctrl+Enter");
    EXPECT_THAT(rows("select situazione, quantita_consuntivo, costo_consuntivo, quantita_prodotti, quantita_scarti"
                     " from opc where id = :id",
                     fase("0010")),
                ElementsAre("iniziata|0|0|0|0"));

    // With phase progress the values are the shop floor's: closing notes leave them.
    execute("update opt set avanzamento_fasi = 'si' where progressivo = 1");
    set_phase("0020", consuntivo);
    open_cycle();
    pick(1);
    EXPECT_TRUE(user.control<ui::Field>("v_situazione").read_only());
    user.fill("v_note_consuntivo", "vernice da rabboccare").press("Ctrl+Enter");
    EXPECT_THAT(rows("select situazione, quantita_consuntivo, costo_consuntivo, quantita_prodotti, quantita_scarti,"
                     " note_consuntivo from opc where id = :id",
                     fase("0020")),
                ElementsAre("iniziata|130|61|4|1|vernice da rabboccare"));
}

TEST_F(CycleForm, AStartedPhaseTakesOnlyItsClosingNotes) {
    open_cycle();
    pick(1);
    user.click("v_quantita").expect_message("la fase è lavorata e non è modificabile").type("2");
    EXPECT_EQ(value("select quantita from opc where id = :id", fase("0020")), 160);
    user.fill("v_note_consuntivo", "ok").press("Ctrl+Enter");
    EXPECT_EQ(value("select note_consuntivo from opc where id = :id", fase("0020")), "ok");

    // Started on the shop floor while the user looks at it.
    pick(2);
    set_phase("0030", {{"situazione", "iniziata"}});
    user.click("v_quantita").expect_message("la fase è lavorata e non è modificabile").type("2");
    user.expect_message("la fase è movimentata e non è cancellabile").press("Ctrl+Del");
    EXPECT_THAT(rows("select quantita from opc where id = :id", fase("0030")), ElementsAre("30"));
}

TEST_F(CycleForm, TheFirstRecordedTimeSurvivesTwoAuthorisedCorrections) {
    execute("update top set conferma_evasione = 'si' where codice = 'ORDP'");
    execute("update arc.utn set accettazione_ordini_produzione = 'si' where codice = 'DEMO'");
    ARC.utn.open(sessione.utente_corrente);
    execute("update opt set avanzamento_fasi = 'si' where progressivo = 1");
    set_phase("0010", {{"quantita_consuntivo", 130}});
    open_cycle();
    for (const char* corretta : {"125", "110"}) {
        pick(0);
        user.fill("v_quantita_consuntivo", corretta).press("Ctrl+Enter");
    }
    EXPECT_THAT(rows("select quantita_consuntivo, quantita_rilevata from opc where id = :id", fase("0010")),
                ElementsAre("110|130"));
}

TEST_F(CycleForm, ANewPhaseNeedsASequenceOfItsOwn) {
    open_cycle();
    user.press("Ins");
    user.fill("v_sequenza", "0020").fill("v_fas_codice", "TAGLIO");
    user.expect_message("sequenza già presente nel ciclo").press("Tab");
    EXPECT_EQ(user.focus(), "v_sequenza");
    user.fill("v_sequenza", "0015").fill("v_fas_codice", "COLLAUDO").press("Tab");
    EXPECT_EQ(user.text("v_mac_codice"), "BANCO");
    user.fill("v_quantita", "48").press("Ctrl+Enter");
    EXPECT_THAT(rows("select situazione, mac_codice, tipo_operazione, quantita from opc"
                     " where progressivo = 1 and sequenza = '0015'"),
                ElementsAre("inserita|BANCO|globale|48"));
}

TEST_F(CycleForm, TheSequenceLookupListsTheCycleLinesOfTheOrdersArticle) {
    open_cycle();
    user.press("Ins");
    user.expect_form<TVISBASE>([&](TVISBASE& lookup) {
        EXPECT_EQ(lookup.nomelookup, "CLA");
        QStringList listed;
        for (const auto& row : lookup.query)
            listed << row["articolo"].text() + " " + row["sequenza"].text();
        EXPECT_THAT(listed, ElementsAre("TAV160 0010", "TAV160 0020"));
        user.press("Down Enter");
    });
    user.press("F4");
    EXPECT_EQ(user.text("v_sequenza"), "0020");
}

TEST_F(CycleForm, DeletingAPhaseTakesItsPlanAndLogAlongAndOnlyAPhaseNotWorkedCanGo) {
    for (const char* sequenza : {"0020", "0030"}) {
        insert("opcdatfas", {{"id_opc", fase(sequenza)}, {"data", today() + 1}, {"secondi", 600}});
        insert("movfas", {{"id_opc", fase(sequenza)}, {"descrizione", "inizio"}});
    }
    const int collaudo = fase("0030");
    open_cycle();
    pick(2);
    user.click("v_note_consuntivo").expect_message("conferma cancellazione").press("Ctrl+Del");
    EXPECT_EQ(value("select count(*) from opc where id = :id", collaudo), 0);
    EXPECT_EQ(value("select count(*) from opcdatfas where id_opc = :id", collaudo), 0);
    EXPECT_EQ(value("select count(*) from movfas where id_opc = :id", collaudo), 0);

    pick(1);
    user.click("v_note_consuntivo");
    user.expect_message("la fase è movimentata e non è cancellabile").press("Ctrl+Del");
    EXPECT_EQ(value("select count(*) from opcdatfas where id_opc = :id", fase("0020")), 1);
}

TEST_F(CycleForm, TheStornoTabTakesBackACompletionByHandOrARunningWork) {
    set_phase("0020", {{"data_ora_inizio_lavorazione", now()}});
    open_cycle();
    pick(0);
    user.click("tab_x").click("v_storno_evasione");
    EXPECT_EQ(value("select situazione from opc where id = :id", fase("0010")), "inserita");

    pick(1);
    EXPECT_FALSE(user.control<ui::ToolButton>("v_storno_evasione").enabled());
    user.click("v_storno_lavorazione");
    EXPECT_TRUE(value("select data_ora_inizio_lavorazione from opc where id = :id", fase("0020")).is_null());
    EXPECT_FALSE(user.control<ui::ToolButton>("v_storno_lavorazione").enabled());
}

TEST_F(CycleForm, TheClosingNotesOfACompletedPhaseGoToTheArticlesCycleWhenTheUserConfirms) {
    execute("update cla set note = 'olio a due mani' where art_codice = 'TAV160' and sequenza = '0020'");
    set_phase("0020", {{"situazione", "completata"}, {"note_consuntivo", "basta una mano"}});
    open_cycle();
    pick(1);
    user.expect_message("note ciclo\r\rolio a due mani\r\rconferma per aggiornare note", ui::Answer::ok)
        .click("v_note_ciclo");
    EXPECT_EQ(value("select note from cla where art_codice = 'TAV160' and sequenza = '0020'"),
              "olio a due mani\rbasta una mano");

    // The supplier's price lists of the order's article, to look at.
    execute("update opt set avanzamento_fasi = 'si' where progressivo = 1");
    open_cycle();
    pick(2);
    user.expect_form<TVISLSA>([&](TVISLSA& listini) {
        EXPECT_TRUE(listini.solo_fls);
        EXPECT_EQ(listini.art_codice, "TAV160");
        EXPECT_FALSE(listini.modificabile);
        user.press("Esc");
    });
    user.click("v_frn_codice").press("Ctrl+F9");
}

/// The database keeps an external phase of an order with phase progress in step with its subcontracting documents.
TEST_F(CycleForm, TheSubcontractorsDocumentsStartAndCostAnExternalPhase) {
    execute("update opt set avanzamento_fasi = 'si' where progressivo = 1");
    set_phase("0030", {{"frn_codice", "F001"}, {"situazione", "inserita"}});
    const int collaudo = fase("0030");
    const sql::Values origine{{"documento_origine", "produzione"},
                              {"doc_progressivo_origine", 1},
                              {"doc_riga_origine", collaudo},
                              {"art_codice", "TAV160"}};
    const auto stato = [&] {
        return rows("select situazione, quantita_iniziata, costo_totale, data_consegna from opc where id = :id",
                    collaudo);
    };

    insert("dvt",
           {{"progressivo", 500}, {"tipo_documento", "ddt fornitori"}, {"data_documento", today()}, {"cambio", 1}});
    insert("oat", {{"progressivo", 600}, {"data_documento", today()}, {"frn_codice", "F001"}, {"cambio", 1}});
    sql::Values ddt = origine;
    ddt.insert(ddt.end(), {{"progressivo", 500}, {"riga", 1}, {"quantita", 10}});
    const qint64 riga_ddt = insert("dvr", ddt);
    EXPECT_THAT(stato(), ElementsAre("iniziata|10|14|"));
    execute("update dvr set quantita = 8 where id = :id", riga_ddt);
    EXPECT_THAT(stato(), ElementsAre("iniziata|8|14|"));
    execute("delete from dvr where id = :id", riga_ddt);
    EXPECT_THAT(stato(), ElementsAre("inserita|0|14|"));

    sql::Values ordine = origine;
    ordine.insert(ordine.end(), {{"progressivo", 600}, {"riga", 10}, {"quantita", 4}, {"importo_euro", 40}});
    const qint64 riga_ordine = insert("oar", ordine);
    EXPECT_THAT(stato(), ElementsAre("inserita|0|40|"));
    execute("update oar set importo_euro = 44, data_consegna = :data where id = :id", today() + 10, riga_ordine);
    EXPECT_THAT(stato(), ElementsAre("inserita|0|44|" + (today() + 10).text()));
}

TEST_F(CycleForm, TheDayPlanOfAStartedPhaseTakesNewDaysOnlyAndOfACompletedOneNone) {
    insert("opcdatfas", {{"id_opc", fase("0020")}, {"data", today() + 1}, {"secondi", 600}});
    const auto apri = [&](const QString& sequenza) {
        auto form = ui::create<TGESOPCDATFAS>();
        form->codice = Variant::List{QString::number(fase(sequenza)), 0};
        return &user.open(std::move(form));
    };
    apri("0020");
    user.click("v_secondi").expect_message("le fasi già movimentate non possono essere variate").type("9");
    user.press("Esc Ins").expect_message("il valore utilizzato per il campo\r[data]\rnon è consentito").press("Tab");
    EXPECT_EQ(user.focus(), "v_data");
    user.fill("v_data", (today() + 2).text()).press("Tab");
    user.fill("v_secondi", "300").press("Ctrl+Enter");
    EXPECT_THAT(rows("select secondi from opcdatfas where id_opc = :id order by data", fase("0020")),
                ElementsAre("600", "300"));
    user.close_window();

    apri("0010");
    user.expect_message("le fasi già completate non possono essere variate").press("Ins");
    EXPECT_EQ(value("select count(*) from opcdatfas where id_opc = :id", fase("0010")), 0);
    user.close_window();

    // Completed on the shop floor while its plan is open.
    insert("opcdatfas", {{"id_opc", fase("0030")}, {"data", today() + 1}, {"secondi", 600}});
    apri("0030");
    set_phase("0030", {{"situazione", "completata"}});
    user.click("v_secondi").expect_message("le fasi già movimentate non possono essere variate").type("9");
    user.press("Esc").expect_message("le fasi già completate non possono essere variate").press("Ins");
    EXPECT_THAT(rows("select secondi from opcdatfas where id_opc = :id", fase("0030")), ElementsAre("600"));
}

TEST_F(CycleForm, ThePrintKeyPrintsTheCycleOfTheOrderInTheOrderOfItsSequenceWithItsCostUnlessAmountsAreHidden) {
    install_templates();
    insert("opc", "progressivo, sequenza, fas_codice, quantita, costo_totale", {{1, "9", "TAGLIO", 8, 4}});
    set_phase("0030", {{"frn_codice", "F001"}, {"data_ora_inizio", today() + 1}, {"note", "controllo a campione"}});
    const auto stampa = [&] {
        open_cycle();
        user.expect_form<TSTAORDPC>([&](TSTAORDPC& ciclo) {
                user.screenshot("staordpc").click("tool_pdf").press("Enter");
                ciclo.Close();
            })
            .press("Ctrl+F1");
        user.close_window();
        return pdf_text(opened_documents().last()).simplified();
    };

    const QString testo = stampa();
    for (const char* didascalia :
         {"Stampa cicli ordini di produzione", "data e numero ordine", "articolo finito", "da produrre", "seq.",
          "qtà ciclo", "cons. ciclo", "qtà prodotta", "situazione", "costo del ciclo"})
        EXPECT_TRUE(testo.contains(didascalia)) << didascalia;
    EXPECT_TRUE(testo.contains("TAV160")) << testo.toStdString();
    QList<qsizetype> posizioni;
    for (const char* fase : {"MONTAGGIO", "FINITURA", "COLLAUDO", "TAGLIO"})
        posizioni << testo.indexOf(fase);
    EXPECT_TRUE(std::ranges::is_sorted(posizioni) && posizioni.first() >= 0) << testo.toStdString();
    EXPECT_TRUE(testo.contains("dal " + (today() + 1).text() + " presso F001")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("controllo a campione"));
    EXPECT_TRUE(testo.contains("170,00")) << testo.toStdString();

    execute("update arc.utn set importi_magazzino = 'nascondi' where codice = 'DEMO'");
    ARC.utn.open(sessione.utente_corrente);
    const QString senza_costi = stampa();
    EXPECT_TRUE(senza_costi.contains("COLLAUDO"));
    EXPECT_FALSE(senza_costi.contains("costo")) << senza_costi.toStdString();
    EXPECT_FALSE(senza_costi.contains("170,00"));
}

} // namespace
} // namespace zt::test
