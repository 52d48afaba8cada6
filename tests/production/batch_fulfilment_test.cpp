#include "core/sessione.h"
#include "lookup/GGVISBASE.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "production/GGEVAORDP.h"
#include "production/GGEVAORDPINT.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

TEST(BatchFulfilmentRules, TheKindAndTheBoxesFollowTheProducedQuantity) {
    struct caso {
        riga_evasione riga;
        bool uscita_pannello;
        riga_evasione attesa;
    };
    const std::vector<caso> casi = {
        // Producing what is left closes the order, whatever was chosen.
        {{10, 10, "acconto", true, true}, false, {10, 10, "saldo", true, true}},
        {{10, 12, "", false, false}, true, {10, 12, "saldo", false, false}},
        // A partial delivery cannot unload the components' balance nor leave the scrap unvalued.
        {{10, 4, "acconto", true, true}, false, {10, 4, "acconto", false, false}},
        {{10, 4, "acconto", true, true}, true, {10, 4, "acconto", false, false}},
        // Leaving the panel: a row of 0 has no kind, and the scrap goes with the components' balance.
        {{10, 0, "saldo", true, true}, true, {10, 0, "", true, true}},
        {{10, 10, "saldo", false, true}, true, {10, 10, "saldo", false, false}},
        {{10, 10, "saldo", false, true}, false, {10, 10, "saldo", false, true}},
    };
    for (const caso& c : casi) {
        riga_evasione riga = c.riga;
        regola_tipo_evasione(riga, c.uscita_pannello);
        EXPECT_EQ(riga.saldo_acconto, c.attesa.saldo_acconto) << c.riga.quantita_evasa << " " << c.uscita_pannello;
        EXPECT_EQ(riga.saldo_materie_prime, c.attesa.saldo_materie_prime) << c.riga.quantita_evasa;
        EXPECT_EQ(riga.scarti, c.attesa.scarti) << c.riga.quantita_evasa << " " << c.uscita_pannello;
    }

    riga_evasione parziale{.quantita = 10, .quantita_evasa = 3};
    assegna_tipo_evasione(parziale);
    EXPECT_EQ(parziale.saldo_acconto, "acconto");
    EXPECT_EQ(quantita_prodotta_ammessa(2.345, 2), 2.35);
    EXPECT_EQ(quantita_prodotta_ammessa(2.5, 0), 3);
    EXPECT_EQ(quantita_prodotta_ammessa(2.5, 4), 2.5);
}

/// Finished article FIN of component COMP, one to one, and the orders that the batch must tell apart: 1 of 10 with 2
/// made; 2 at supplier F1; 3 and 4 following their phases, 3 with a phase still running, 4 with both done and 6 made
/// by the last; 5 not enabled, of a type that asks for it, 6 not enabled of one that does not; 7 closed; 8 of job
/// order "C'1".
class BatchFulfilment : public CompanyTest {
protected:
    BatchFulfilment() {
        add_article(ARC.arcdit, "FIN", {{"descrizione1", "Tavolo"}, {"descrizione2", "rovere"}});
        add_article(ARC.arcdit, "COMP");
        add_supplier(ARC.arcdit, "F1");
        insert("top", {{"codice", "CONF"}, {"descrizione", "Con conferma"}, {"conferma_evasione", "si"}});
        insert("cms", {{"codice", "C'1"}, {"descrizione1", "Commessa"}});
        ordine(1, 10, {{"quantita_evasa", 2}});
        ordine(2, 5, {{"frn_codice", "F1"}});
        ordine(3, 4, {{"avanzamento_fasi", "si"}});
        ordine(4, 8, {{"avanzamento_fasi", "si"}});
        ordine(5, 3, {{"top_codice", "CONF"}, {"abilita_evasione", "no"}});
        ordine(6, 3, {{"abilita_evasione", "no"}});
        ordine(7, 3, {{"situazione", "evaso"}});
        ordine(8, 2, {{"cms_codice", "C'1"}});
        insert("fas", "codice, descrizione, tipo_operazione", {{"TAGLIO", "Taglio", "singola"}});
        insert("opc", "progressivo, sequenza, fas_codice, situazione, quantita_prodotti",
               {{3, "010", "TAGLIO", "completata", 4},
                {3, "020", "TAGLIO", "iniziata", 0},
                {4, "010", "TAGLIO", "completata", 8},
                {4, "020", "TAGLIO", "completata", 6}});
    }

    /// An order of FIN, enabled, with its one row of COMP; `colonne` override what it would have.
    static void ordine(int progressivo, double quantita, const sql::Values& colonne = {}) {
        std::map<QString, Variant> valori{{"progressivo", progressivo},
                                          {"numero_documento", progressivo},
                                          {"data_documento", today()},
                                          {"top_codice", "ORDP"},
                                          {"art_codice", "FIN"},
                                          {"quantita", quantita},
                                          {"abilita_evasione", "si"},
                                          {"tmo_codice_finiti", "CPRO"},
                                          {"tma_codice_finiti", "SEDE"},
                                          {"tmo_codice_materie_prime", "SPRO"},
                                          {"tma_codice_materie_prime", "SEDE"}};
        for (const auto& [nome, valore] : colonne)
            valori[nome] = valore;
        insert("opt", sql::Values(valori.begin(), valori.end()));
        insert("opr", {{"progressivo", progressivo},
                       {"riga", 1},
                       {"art_codice", "COMP"},
                       {"tma_codice", "SEDE"},
                       {"quantita", quantita}});
    }

    static QStringList work_rows() {
        return rows("select progressivo, quantita, quantita_evasa, saldo_acconto from arc_ordinamento.evaordp "
                    "where utn_codice = :utente order by id",
                    sessione.utente_corrente);
    }

    TEVAORDP& open_and_confirm(const QString& job_order = {}) {
        auto& form = user.open<TEVAORDP>();
        if (!job_order.isEmpty())
            user.fill("v_cms_codice", job_order);
        user.click("v_conferma");
        return form;
    }

    User user;
};

TEST_F(BatchFulfilment, ConfirmListsTheOrdersThatMayBeFulfilledAndTheSubcontractedOnesApart) {
    auto& form = open_and_confirm();
    // 3 waits for a phase, 5 for its confirmation, 7 is closed; 4 offers what its last phase made.
    EXPECT_THAT(work_rows(), ElementsAre("1|8|0|", "4|6|0|", "6|3|0|", "8|2|0|"));
    ASSERT_EQ(form.conto_lavoro.record_count(), 1);
    EXPECT_EQ(form.conto_lavoro["progressivo"].integer(), 2);
    EXPECT_EQ(form.conto_lavoro["art_descrizione"].text(), "Tavolo rovere");
    EXPECT_EQ(form.conto_lavoro["quantita"].number(), 5);
    EXPECT_EQ(form.evaordp["art_descrizione"].text(), "Tavolo rovere");

    // The job order is a value, quote and all.
    user.press("Escape");
    user.fill("v_cms_codice", "C'1").click("v_conferma");
    EXPECT_THAT(work_rows(), ElementsAre("8|2|0|"));

    user.press("Escape");
    user.fill("v_cms_codice", "").fill("v_progressivo", "7");
    user.expect_message("nessun ordine da evadere").click("v_conferma");
    EXPECT_THAT(work_rows(), ElementsAre());
}

TEST_F(BatchFulfilment, F9OnTheArticleListsTheOrdersStillToFulfilAndTakesTheChosenOnesArticle) {
    execute("update opt set art_codice = 'COMP' where progressivo = 8");
    user.open<TEVAORDP>();
    user.expect_form<TVISBASE>([&](TVISBASE& lookup) {
        EXPECT_EQ(lookup.nomelookup, "OPTEVA");
        QList<int> listed;
        for (const auto& row : lookup.query)
            listed << row["progressivo"].integer();
        EXPECT_THAT(listed, ElementsAre(8, 6, 5, 4, 3, 2, 1));
        user.press("Enter");
    });
    user.press("F9");
    EXPECT_EQ(user.text("v_art_codice"), "COMP");
}

TEST_F(BatchFulfilment, EnterGivesTheWholeRemainderAndTheTitlesSortTheRows) {
    auto& form = user.open<TEVAORDP>();
    user.fill("v_art_codice", "FIN").screenshot("evaordp_parametri").click("v_conferma");
    auto& grid = user.control<ui::DataGrid>("v_griglia");
    EXPECT_FALSE(user.control<ui::Button>("v_memorizza").enabled());
    user.press("Enter");
    EXPECT_THAT(work_rows(), ElementsAre("1|8|8|saldo", "4|6|0|", "6|3|0|", "8|2|0|"));
    EXPECT_TRUE(user.control<ui::Button>("v_memorizza").enabled());
    user.screenshot("evaordp_risultati");

    // The remaining quantity, ascending: the clicked title is lime, the others aqua.
    user.click_title(grid, 3);
    EXPECT_EQ(form.evaordp["progressivo"].integer(), 1);
    form.evaordp.first();
    EXPECT_EQ(form.evaordp["progressivo"].integer(), 8);
    EXPECT_EQ(grid.column(3).title_color, QColor("lime"));
    EXPECT_EQ(grid.column(0).title_color, QColor("aqua"));
    EXPECT_EQ(grid.cell_text(0, 4), "");
    EXPECT_EQ(grid.cell_text(0, 3), "2,0000");

    // An order produced beyond its quantity offers less than nothing, which Enter does not give.
    execute("update opt set quantita_evasa = 12, situazione = 'evaso parziale' where progressivo = 1");
    user.press("Escape");
    user.fill("v_progressivo", "1").click("v_conferma").press("Enter");
    EXPECT_THAT(work_rows(), ElementsAre("1|-2|0|"));
}

TEST_F(BatchFulfilment, ThePanelKeepsTheQuantityAndTheKindConsistent) {
    open_and_confirm();
    // Entering the panel proposes the remainder; less makes a partial delivery.
    user.press("Tab");
    EXPECT_EQ(user.focus(), "v_quantita");
    EXPECT_EQ(user.text("v_quantita"), "8");
    user.type("3").press("Tab");
    EXPECT_EQ(user.text("v_saldo_acconto"), "acconto");
    EXPECT_TRUE(user.control<ui::CheckBox>("v_scarti").read_only());
    user.click("v_griglia");
    EXPECT_EQ(work_rows().front(), "1|8|3|acconto");
    EXPECT_EQ(value("select concat(saldo_materie_prime, scarti) from arc_ordinamento.evaordp where progressivo = 1"),
              "nono");

    // Zero is how a row is left out; less than zero is refused.
    user.press("Tab").type("0");
    user.expect_message("la quantità zero [0] serve per annullare l'evasione della riga").press("Tab");
    EXPECT_EQ(user.focus(), "v_griglia");
    EXPECT_EQ(work_rows().front(), "1|8|0|");
    user.press("Tab").type("-1");
    user.expect_message("la quantità prodotta deve essere maggiore di zero").press("Tab");
    EXPECT_EQ(user.focus(), "v_quantita");
}

TEST_F(BatchFulfilment, TheBoxesFollowTheKindOfEachRowAndAClickOnMemorizzaKeepsThePanelsRules) {
    open_and_confirm();
    const auto& saldo_materie_prime = user.control<ui::CheckBox>("v_saldo_materie_prime");
    // A partial delivery cannot have the boxes; the next row, given its whole remainder, can.
    user.press("Tab").type("3").press("Tab");
    EXPECT_TRUE(saldo_materie_prime.read_only());
    user.click("v_griglia").press("Down Tab Tab");
    EXPECT_EQ(user.text("v_saldo_acconto"), "saldo");
    EXPECT_FALSE(saldo_materie_prime.read_only());

    // Ticking the scrap ticks the components' balance; taking that back off and pressing the button at once still
    // leaves the scrap valued, as leaving the panel would.
    user.click("v_scarti").click("v_saldo_materie_prime");
    user.allow_messages();
    user.click("v_memorizza");
    const auto movimenti = ARC.arcdit.select("select min(progressivo) primo, max(progressivo) ultimo, count(*) quanti"
                                             " from mmt where documento_origine = 'ordini produzione'");
    EXPECT_EQ(movimenti["quanti"].integer(), 4);
    EXPECT_THAT(user.messages(), ElementsAre(QString("evasi 2 ordini di produzione: movimenti di magazzino dal n. %1"
                                                     " al n. %2")
                                                 .arg(movimenti["primo"].text(), movimenti["ultimo"].text())));
    EXPECT_THAT(rows("select progressivo, saldo_acconto, saldo_materie_prime, scarti from arc_ordinamento.evaordp "
                     "where quantita_evasa <> 0 order by id"),
                ElementsAre("1|acconto|no|no", "4|saldo|no|no"));
    EXPECT_THAT(rows("select progressivo, quantita_evasa, situazione, coalesce(quantita_scarto, 0) from opt "
                     "where progressivo in (1, 4) order by progressivo"),
                ElementsAre("1|5|evaso parziale|0", "4|6|evaso|0"));
}

TEST_F(BatchFulfilment, OpenedForOneOrderItProposesTheGivenQuantityAsTheBalance) {
    auto form = ui::create<TEVAORDP>();
    form->progressivo = 4;
    form->quantita_evadere = 6;
    auto& shown = user.open(std::move(form));
    EXPECT_THAT(work_rows(), ElementsAre("4|6|6|saldo"));
    EXPECT_EQ(user.focus(), "v_quantita");
    EXPECT_TRUE(user.control<ui::ComboBox>("v_saldo_acconto").read_only());
    EXPECT_TRUE(user.control<ui::Button>("v_memorizza").enabled());
    // Less than proposed stays the balance that the order form asked for.
    user.type("5").press("Tab");
    user.click("v_griglia");
    EXPECT_THAT(work_rows(), ElementsAre("4|6|5|saldo"));
    EXPECT_EQ(shown.evaordp["progressivo"].integer(), 4);
}

TEST_F(BatchFulfilment, ACallerThatWroteTheRowsItselfHasThemOnlyWritten) {
    insert("arc_ordinamento.evaordp", {{"utn_codice", sessione.utente_corrente},
                                       {"progressivo", 1},
                                       {"art_codice", "FIN"},
                                       {"quantita", 8},
                                       {"quantita_evasa", 5},
                                       {"saldo_acconto", "acconto"}});
    sessione.valori_passati.fill({});
    sessione.valori_passati[29] = "si";
    user.open<TEVAORDP>();
    EXPECT_THAT(work_rows(), ElementsAre("1|8|5|acconto"));
    EXPECT_TRUE(user.control<ui::Edit>("v_quantita").read_only());
    EXPECT_TRUE(user.control<ui::Button>("v_memorizza").enabled());
    user.press("Enter");
    EXPECT_THAT(work_rows(), ElementsAre("1|8|5|acconto"));
}

TEST_F(BatchFulfilment, AClosedStockYearOrADateOutsideTheYearStopsIt) {
    set_year("esercizio_chiuso_magazzino", "si");
    sessione.esercizio_chiuso_magazzino = true;
    user.expect_message("l'esercizio di magazzino è chiuso\r\nchiudere il rpogramma e variare l'esercizio");
    const auto& chiuso = user.open<TEVAORDP>();
    EXPECT_FALSE(chiuso.is_open());
    sessione.esercizio_chiuso_magazzino = false;

    user.open<TEVAORDP>();
    user.fill("v_data_registrazione", (sessione.data_bilancio + 1).text());
    user.expect_message("data fuori dai limiti dell'esercizio fiscale").click("v_conferma");
    EXPECT_EQ(user.focus(), "v_data_registrazione");
    EXPECT_THAT(work_rows(), ElementsAre());
}

/// The terminal writes "order;article;quantity;kind".
class BatchFulfilmentFromTerminal : public BatchFulfilment {
protected:
    BatchFulfilmentFromTerminal() {
        io::make_folder(home("terminale"));
        insert("arc.las", {{"codice", "EVAORDP"},
                           {"nome_file", file},
                           {"separatore", ";"},
                           {"mantieni_file", "si"},
                           {"progressivo_evasione_colonna", 1},
                           {"inizio_progressivo_evasione", 1},
                           {"lunghezza_progressivo_evasione", 10},
                           {"codice_articolo_colonna", 2},
                           {"inizio_codice_articolo", 11},
                           {"lunghezza_codice_articolo", 15},
                           {"quantita_colonna", 3},
                           {"inizio_quantita", 26},
                           {"lunghezza_quantita", 10},
                           {"tipo_evasione_colonna", 4},
                           {"inizio_tipo_evasione", 36},
                           {"lunghezza_tipo_evasione", 10}});
        add_article(ARC.arcdit, "ALTRO");
    }

    const QString file = home("terminale/produzione.txt");
};

TEST_F(BatchFulfilmentFromTerminal, OnlyLinesOfOrdersThatMayBeFulfilledBecomeRowsAndTheOthersAreToldOnce) {
    io::write_lines(file, {"1;FIN;8;", "4;FIN;2;saldo", "6;FIN;1;x", "99;FIN;1;", "2;FIN;1;", "3;FIN;1;", "5;FIN;1;",
                           "7;FIN;1;", "8;ALTRO;1;", "8;FIN;-1;"});
    user.open<TEVAORDP>();
    user.expect_form("TLTTERLASINH", [&] { user.press("Enter"); })
        .expect_message("righe del lettore non acquisite:\r"
                        "l'ordine 99 non esiste\r"
                        "l'ordine 2 è di un terzista\r"
                        "l'ordine 3 ha fasi non completate\r"
                        "l'ordine 5 non è abilitato all'evasione\r"
                        "l'ordine 7 è già evaso\r"
                        "l'ordine 8 non produce l'articolo ALTRO\r"
                        "la quantità -1 dell'ordine 8 non è una quantità prodotta")
        .click("v_lettore");
    // A kind that is neither is derived from the quantity, as the panel does.
    EXPECT_THAT(work_rows(), ElementsAre("1|8|8|saldo", "4|6|2|saldo", "6|3|1|acconto"));
    EXPECT_TRUE(user.control<ui::Button>("v_memorizza").enabled());
}

TEST_F(BatchFulfilment, EachOrderIsWrittenInATransactionOfItsOwnAndAFailureStopsTheRun) {
    // The second order's finished-goods load fails once its component unload has been written.
    as_administrator("alter table mmt add constraint carico_rifiutato "
                     "check (not (opt_progressivo = 6 and progressivo_componenti <> 0))");
    auto& form = open_and_confirm();
    user.press("Enter");
    form.evaordp.locate("progressivo", 6);
    user.press("Enter");
    user.allow_messages();
    user.click("v_memorizza");
    const std::string messaggi = user.messages().join("\n").toStdString();
    EXPECT_THAT(messaggi, testing::HasSubstr("carico_rifiutato"));
    EXPECT_THAT(messaggi, testing::HasSubstr("evasione interrotta all'ordine 6"));
    EXPECT_THAT(rows("select progressivo, quantita_evasa, situazione from opt where progressivo in (1, 6) "
                     "order by progressivo"),
                ElementsAre("1|10|evaso", "6|0|inserito"));
    EXPECT_EQ(count("mmt where opt_progressivo = 6"), 0);
    EXPECT_THAT(rows("select mmt.tmo_codice, mmr.art_codice, mmr.quantita, mmt.data_registrazione from mmt "
                     "join mmr on mmr.progressivo = mmt.progressivo where mmt.opt_progressivo = 1 "
                     "order by mmt.progressivo"),
                // The whole remainder produced unloads what the component row has left.
                ElementsAre("SPRO|COMP|10|" + today().text(), "CPRO|FIN|8|" + today().text()));
    EXPECT_FALSE(form.is_open());
}

TEST_F(BatchFulfilment, TheComponentQuantitiesAreAskedBeforeTheOrderIsWritten) {
    execute("update top set scarico_componenti_interattivo = 'si' where codice = 'ORDP'");
    auto& form = open_and_confirm();
    form.evaordp.locate("progressivo", 6);
    user.press("Enter");
    user.expect_form<TEVAORDPINT>([&](TEVAORDPINT&) {
        EXPECT_EQ(count("mmt"), 0);
        user.type("2").press("Ctrl+Enter Enter");
    });
    user.expect_message("evaso 1 ordine di produzione: movimenti di magazzino dal n. 1 al n. 2");
    user.click("v_memorizza");
    EXPECT_THAT(rows("select mmr.art_codice, mmr.quantita from mmt join mmr on mmr.progressivo = mmt.progressivo "
                     "where mmt.opt_progressivo = 6 order by mmt.progressivo"),
                ElementsAre("COMP|2", "FIN|3"));
    EXPECT_THAT(rows("select quantita_evasa, situazione from opr where progressivo = 6"), ElementsAre("2|evaso"));
}

} // namespace
} // namespace zt::test
