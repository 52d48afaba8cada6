#include "platform/base/number.h"
#include "production/GGGESNCA.h"
#include "production/ZZFABDIN.h"
#include "production/ZZTIPINV.h"
#include "production/ZZTOTORDP.h"
#include "production/ZZVALDSB.h"
#include "production/ciclo_ordine.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <QCoreApplication>

namespace zt::test {
namespace {

using testing::ElementsAre;

TEST(PhaseArithmetic, APhaseQuantityFollowsItsKind) {
    struct caso {
        const char* tipo;
        double ciclo;
        const char* operatore;
        double pezzi;
        double attesa;
    };
    for (const caso& c : {caso{"singola", 4, "/", 10, 2.5}, caso{"singola", 4, "*", 10, 40},
                          caso{"singola", 3, "/", 10, 3.3333}, caso{"singola", 0, "/", 10, 0},
                          caso{"globale", 7, "/", 10, 7}, caso{"ignora", 7, "*", 10, 0}, caso{"", 7, "*", 10, 0}})
        EXPECT_EQ(quantita_fase(c.tipo, c.ciclo, c.operatore, c.pezzi), c.attesa) << c.tipo << " " << c.ciclo;
}

TEST(PhaseArithmetic, TheCycleCostOfAPieceCountsRecordedWorkOnlyWhenPhasesAreRecorded) {
    const std::vector<costo_fase_ordine> fasi{{.costo_totale = 20, .quantita = 10, .quantita_consuntivo = 5},
                                              {.costo_totale = 7, .quantita = 0, .quantita_consuntivo = 0},
                                              {.frn_codice = "S", .costo_totale = 6, .quantita = 3}};
    EXPECT_EQ(costo_cicli_per_pezzo(fasi, true, 4), 4);
    EXPECT_EQ(costo_cicli_per_pezzo(fasi, false, 4), 8.25);
    EXPECT_EQ(costo_cicli_per_pezzo(fasi, true, 0), 0);
}

TEST(PhaseArithmetic, BillQuantitiesAndPricesAreConvertedByTheComponentsCoefficient) {
    EXPECT_EQ(quantita_convertita(2, 4, "/"), 0.5);
    EXPECT_EQ(quantita_convertita(2, 4, "*"), 8);
    EXPECT_EQ(quantita_convertita(2, 0, "/"), 2);
    EXPECT_EQ(quantita_convertita(2, 4, "+"), 0);
    EXPECT_EQ(prezzo_convertito(10, 4, "/"), 2.5);
    EXPECT_EQ(prezzo_convertito(10, 4, "*"), 40);
    EXPECT_EQ(prezzo_convertito(10, 0, "/"), 10);
    EXPECT_EQ(prezzo_convertito(10, 4, "+"), 10);
}

TEST(PhaseArithmetic, TheRequirementIsWhatAvailabilityLacksCappedByTheMaximumStockWhenAsked) {
    EXPECT_EQ(fabbisogno_netto(8, 6, false, 0), 2);
    EXPECT_EQ(fabbisogno_netto(8, 9, false, 0), 0);
    EXPECT_EQ(fabbisogno_netto(20, 8, true, 5), 5);
    EXPECT_EQ(fabbisogno_netto(20, 8, true, 0), 0);
    EXPECT_EQ(fabbisogno_netto(20, 8, true, 50), 12);
}

/// A table maker's company: phases cut (0,50 each), assemble (0,60), finish (2,00, "globale") and inspect
/// ("ignora"); supplier S, who assembles chairs at 2,00; the standard-cost list STD, the processing list LAV and the
/// company's purchase list ACQ; production valued at standard cost.
class Costs : public CompanyTest {
protected:
    Costs() {
        insert("fas", "codice, descrizione, tipo_operazione, costo_unitario",
               {{"TAGLIO", "Taglio", "singola", 0.5},
                {"MONTAGGIO", "Montaggio", "singola", 0.6},
                {"FINITURA", "Finitura", "globale", 2},
                {"ISPEZIONE", "Ispezione", "ignora", 1}});
        insert("tla", "codice, descrizione", {{"LAV", "Lavorazioni"}, {"ACQ", "Acquisti"}});
        for (const char* articolo : {"TAVOLO", "SEDIA", "PIANO", "LEGNO", "VITE", "COLLA", "GAMBA"})
            add_article(ARC.arcdit, articolo);
        add_supplier(ARC.arcdit, "S", {{"tla_codice", "ACQ"}});
        const qint64 sedie = insert("fls", {{"progressivo", 1},
                                            {"frn_codice", "S"},
                                            {"art_codice", "SEDIA"},
                                            {"data_inizio", Date(2000, 1, 1)},
                                            {"data_fine", data_fine_illimitata}});
        insert("flsfas", {{"id_fls", sedie}, {"fas_codice", "MONTAGGIO"}, {"prezzo", 2}});
        set_company("tla_codice_costo_standard", "STD");
        set_company("tla_codice", "ACQ");
        set_company("costo_produzione", "costo standard");
        set_company("valorizzazione_gestionale", "costo standard");
    }

    static void price(const QString& listino, const QString& articolo, double prezzo) {
        insert("lsa", {{"art_codice", articolo},
                       {"tla_codice", listino},
                       {"data_inizio", Date(2000, 1, 1)},
                       {"data_fine", data_fine_illimitata},
                       {"prezzo", prezzo}});
    }

    static void cycle(const QString& articolo, const std::vector<Variant::List>& linee) {
        for (Variant::List linea : linee) {
            linea.insert(linea.begin(), articolo);
            insert("cla", "art_codice, sequenza, fas_codice, quantita, operatore, frn_codice", {linea});
        }
    }

    static void component(const QString& padre, const QString& figlio, double quantita, double prezzo = 0) {
        insert("dsb", {{"art_codice_padre", padre},
                       {"sequenza", count("dsb") + 1},
                       {"art_codice_figlio", figlio},
                       {"quantita", quantita},
                       {"prezzo", prezzo},
                       {"data_fine", data_fine_illimitata}});
    }

    static ordine_produzione order(int progressivo, const QString& articolo, double quantita,
                                   const sql::Values& colonne = {}) {
        sql::Values valori{{"progressivo", progressivo},    {"art_codice", articolo},
                           {"art_codice_finito", articolo}, {"quantita", quantita},
                           {"data_documento", today()},     {"tma_codice_materie_prime", "SEDE"},
                           {"tma_codice_finiti", "SEDE"}};
        valori.insert(valori.end(), colonne.begin(), colonne.end());
        insert("opt", valori);
        return leggi_ordine_produzione(ARC.arcdit, progressivo);
    }

    static QStringList phases(int progressivo) {
        return rows("select sequenza, fas_codice, frn_codice, quantita, costo_totale from opc"
                    " where progressivo = :progressivo order by id",
                    progressivo);
    }

    User user;
};

TEST_F(Costs, TheCycleOfAnOrderFollowsItsQuantityAndIsRescaledWithIt) {
    cycle("TAVOLO", {{"010", "TAGLIO", 5, "/", ""},
                     {"020", "MONTAGGIO", 15, "*", ""},
                     {"030", "FINITURA", 3, "*", ""},
                     {"040", "ISPEZIONE", 4, "*", ""},
                     {"050", "TAGLIO", 0, "/", ""}});
    const ordine_produzione ordine = order(12, "TAVOLO", 12);
    user.expect_message("è stato generato il ciclo di lavorazione");
    {
        sql::Transaction transazione(ARC.arcdit);
        EXPECT_EQ(genera_ciclo_lavorazione(ARC.arcdit, ordine, "TAVOLO", modo_ciclo::principale, 12), 5);
        transazione.commit();
    }
    QCoreApplication::processEvents();
    EXPECT_THAT(phases(12), ElementsAre("010|TAGLIO||2,4|1,2", "020|MONTAGGIO||180|108", "030|FINITURA||3|6",
                                        "040|ISPEZIONE||0|0", "050|TAGLIO||0|0"));

    execute("update opc set situazione = 'completata' where sequenza = '050'");
    aggiorna_costo_fasi(ARC.arcdit, 12, 15.0 / 12);
    EXPECT_THAT(phases(12), ElementsAre("010|TAGLIO||3|1,5", "020|MONTAGGIO||225|135", "030|FINITURA||3|6",
                                        "040|ISPEZIONE||0|0", "050|TAGLIO||0|0"));
}

TEST_F(Costs, ALevelsCycleFollowsThePhasesAlreadyThereAndPaysItsSubcontractor) {
    cycle("SEDIA", {{"010", "MONTAGGIO", 2, "*", "S"}});
    const ordine_produzione interno = order(13, "SEDIA", 5);
    insert("opc", {{"progressivo", 13}, {"sequenza", "020"}, {"fas_codice", "TAGLIO"}});
    EXPECT_EQ(genera_ciclo_lavorazione(ARC.arcdit, interno, "SEDIA", modo_ciclo::livello, 5), 1);

    const ordine_produzione fasi_esterne = order(14, "SEDIA", 5, {{"avanzamento_fasi", "si"}});
    EXPECT_EQ(genera_ciclo_lavorazione(ARC.arcdit, fasi_esterne, "SEDIA", modo_ciclo::livello, 5), 1);
    EXPECT_EQ(genera_ciclo_lavorazione(ARC.arcdit, fasi_esterne, "PIANO", modo_ciclo::livello, 5), 0);

    // The subcontractor's price counts whether or not the phase is recorded as his.
    EXPECT_THAT(phases(13), ElementsAre("020|TAGLIO||0|0", "21|MONTAGGIO||10|20"));
    EXPECT_THAT(phases(14), ElementsAre("1|MONTAGGIO|S|10|20"));
}

TEST_F(Costs, APhaseIsRescaledAtThePricesOfItsOwnOrder) {
    // A chair sub-order of a table order: only chairs have a subcontract price.
    cycle("TAVOLO", {{"010", "MONTAGGIO", 1, "*", "S"}});
    cycle("SEDIA", {{"010", "MONTAGGIO", 1, "*", "S"}});
    const ordine_produzione tavoli = order(20, "TAVOLO", 4, {{"avanzamento_fasi", "si"}});
    const ordine_produzione sedie = order(21, "SEDIA", 4, {{"avanzamento_fasi", "si"}});
    genera_ciclo_lavorazione(ARC.arcdit, tavoli, "TAVOLO", modo_ciclo::livello, 4);
    genera_ciclo_lavorazione(ARC.arcdit, sedie, "SEDIA", modo_ciclo::livello, 4);

    aggiorna_costo_fasi(ARC.arcdit, 21, 2);
    aggiorna_costo_fasi(ARC.arcdit, 20, 2);
    EXPECT_THAT(phases(21), ElementsAre("1|MONTAGGIO|S|8|16"));
    EXPECT_THAT(phases(20), ElementsAre("1|MONTAGGIO|S|8|4,8"));
}

TEST_F(Costs, AComponentCostsItsLastPurchaseNetOfDiscountsOrElseItsValuation) {
    insert("tsm", {{"codice", "S10"}, {"descrizione", "10"}, {"percentuale_01", 10}, {"percentuale_totale", 90}});
    insert("tsm", {{"codice", "S20"}, {"descrizione", "20"}, {"percentuale_01", 20}, {"percentuale_totale", 80}});
    execute("update art set frn_codice = 'S' where codice in ('VITE', 'COLLA')");
    insert("oat", {{"progressivo", 1},
                   {"numero_documento", 1},
                   {"data_documento", today()},
                   {"frn_codice", "S"},
                   {"tva_codice", "EURO"},
                   {"cambio", 1}});
    insert("oar", {{"progressivo", 1},
                   {"riga", 1},
                   {"art_codice", "VITE"},
                   {"quantita", 100},
                   {"prezzo", 2.5},
                   {"tsm_codice", "S10"},
                   {"tsm_codice_art", "S20"}});
    price("STD", "COLLA", 4.25);
    price("STD", "GAMBA", 7);

    EXPECT_EQ(costo_componente(ARC.arcdit, "VITE", "SEDE"), 1.8);
    EXPECT_EQ(costo_componente(ARC.arcdit, "COLLA", "SEDE"), 4.25);
    EXPECT_EQ(costo_componente(ARC.arcdit, "GAMBA", "SEDE"), 7);
    EXPECT_EQ(costo_componente(ARC.arcdit, "LEGNO", "SEDE"), 0);

    // A purchase request asks the list of the supplier row at hand.
    price("LAV", "VITE", 3.5);
    const prezzo_trovato richiesta =
        proposta_prezzo(ARC.arcdit, {.tipo = "rda", .art_codice = "VITE", .tma_codice = "SEDE", .tla_codice = "LAV"});
    EXPECT_EQ(richiesta.prezzo, 3.5);
}

/// A table of a semi-finished top (its wood at a line price, an assembly phase and a processing price) and of
/// bought screws, glue and legs; cut, finish and inspect on the table itself.
class Valuation : public Costs {
protected:
    Valuation() {
        component("TAVOLO", "PIANO", 2);
        component("TAVOLO", "VITE", 2, 10);
        component("TAVOLO", "COLLA", 2, 10);
        component("TAVOLO", "GAMBA", 4);
        component("PIANO", "LEGNO", 3, 1.5);
        execute("update art set tum_coefficiente_dsb = 4, operazione_coefficiente_dsb = '/' where codice = 'VITE'");
        price("STD", "GAMBA", 3);
        price("LAV", "PIANO", 1);
        price("LAV", "TAVOLO", 0.5);
        cycle("PIANO", {{"010", "MONTAGGIO", 2, "*", ""}});
        cycle("TAVOLO", {{"010", "TAGLIO", 2, "/", ""},
                         {"020", "FINITURA", 3, "*", ""},
                         {"030", "ISPEZIONE", 1, "*", ""},
                         {"040", "TAGLIO", 0, "/", ""}});
    }

    static QString valued(const valorizzazione_distinta& richiesta) {
        const costi_distinta costi = TVALDSB(ARC.arcdit).valorizza_dsb(richiesta);
        return QStringList{number_text(costi.costo_totale), number_text(costi.costo_componenti),
                           number_text(costi.costo_cicli_singoli), number_text(costi.costo_cicli_globali)}
            .join('|');
    }
};

TEST_F(Valuation, ATwoLevelBillAddsItsSemiFinishedPartWholeAndItsOwnPhasesForTheQuantity) {
    // Top: 4,5 of wood + 1 of processing + 1,2 of assembly. Table: 2 tops, screws 10 x 2 / 4, glue 10 x 2,
    // legs 3 x 4, then 0,5 x 10 of processing, cut 5 x 0,50 and finish 3 x 2.
    EXPECT_EQ(valued({.art_codice = "TAVOLO", .tla_codice = "LAV", .quantita_produzione = 10}), "63,9|46|8,5|5");
    EXPECT_EQ(valued({.art_codice = "TAVOLO", .tla_codice = "LAV", .tipo_costo = "materiali"}), "50,4|46|0|0");
    EXPECT_EQ(
        valued({.art_codice = "TAVOLO", .tla_codice = "LAV", .tipo_costo = "lavorazioni", .quantita_produzione = 10}),
        "13,5|0|8,5|5");
    price("STD", "TAVOLO", 99);
    EXPECT_EQ(valued({.art_codice = "TAVOLO", .tla_codice = "LAV", .usa_costo_standard = true}), "99|99|0|0");
}

TEST_F(Valuation, ABillThatContainsItsOwnArticleIsRefusedByName) {
    component("LEGNO", "LEGNO", 1);
    EXPECT_THAT([] { valued({.art_codice = "TAVOLO", .tla_codice = "LAV"}); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("[LEGNO]")));
    component("LEGNO", "PIANO", 1);
    execute("delete from dsb where art_codice_padre = 'LEGNO' and art_codice_figlio = 'LEGNO'");
    EXPECT_THAT([] { valued({.art_codice = "PIANO", .tla_codice = "LAV"}); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("[PIANO]")));
}

TEST_F(Valuation, AnOrderCostsItsRowsAndItsRecordedPhases) {
    order(30, "TAVOLO", 4, {{"avanzamento_fasi", "si"}});
    price("ACQ", "TAVOLO", 1);
    insert("opr", "progressivo, riga, art_codice, tma_codice, quantita, costo_unitario",
           {{30, 1, "VITE", "SEDE", 3, 2}, {30, 2, "GAMBA", "", 1, 0}});
    insert("opc", "progressivo, sequenza, fas_codice, frn_codice, quantita, quantita_consuntivo, costo_totale",
           {{30, "010", "TAGLIO", "", 10, 5, 20},
            {30, "020", "ISPEZIONE", "", 0, 0, 7},
            {30, "030", "FINITURA", "S", 1, 0, 6}});
    const auto cost = [](int riga, bool solo_ciclo) {
        return TVALDSB(ARC.arcdit).calcola_costo_produzione(30, riga, solo_ciclo, {});
    };
    // Rows 3 x 2 and 1 x 3 (the legs have no warehouse); per piece (20 x 5 / 10 + 6) / 4 + 1 of processing.
    EXPECT_EQ(cost(1, false), 2);
    EXPECT_EQ(cost(2, false), 3);
    EXPECT_EQ(cost(2, true), 0);
    EXPECT_EQ(cost(0, true), 5);
    EXPECT_EQ(cost(0, false), 29);

    execute("delete from opr where progressivo = 30");
    EXPECT_EQ(cost(0, false), 20);
    EXPECT_EQ(TVALDSB(ARC.arcdit).calcola_costo_produzione(31, 0, false, {}), 0);
}

TEST_F(Valuation, AFulfilledOrderCostsWhatItsFinishedArticleWasLoadedAt) {
    order(30, "TAVOLO", 2, {{"situazione", "evaso"}});
    insert("opc", {{"progressivo", 30}, {"sequenza", "010"}, {"fas_codice", "FINITURA"}, {"costo_totale", 6}});
    insert("opr", "progressivo, riga, art_codice, tma_codice, quantita, costo_unitario",
           {{30, 1, "VITE", "SEDE", 3, 2}});
    const auto total = [] {
        const totale_ordine totale = totale_ordine_produzione(ARC.arcdit, 30);
        return number_text(totale.costo_totale) + "|" + number_text(totale.costo_lavorazione);
    };
    EXPECT_EQ(total(), "12|6");

    insert("mmt", {{"progressivo", 7},
                   {"tmo_codice", "ACQ"},
                   {"tipo_movimento", value("select tipo_movimento from tmo where codice = 'ACQ'")},
                   {"tma_codice", "SEDE"},
                   {"data_registrazione", today()},
                   {"ese_codice", sessione.esercizio_corrente},
                   {"tva_codice", "EURO"},
                   {"cambio", 1},
                   {"documento_origine", "ordini produzione"},
                   {"doc_progressivo_origine", 30}});
    insert("mmr", "progressivo, riga, art_codice, tma_codice, quantita, quantita_entrate, importo, importo_spese",
           {{7, 1, "TAVOLO", "SEDE", 2, 2, 100, 30}, {7, 2, "VITE", "SEDE", 3, 3, 6, 0}});
    EXPECT_EQ(total(), "130|30");
    execute("update opt set situazione = 'evaso parziale' where progressivo = 30");
    EXPECT_EQ(total(), "12|6");
}

TEST_F(Costs, APendingNonConformityGetsTheActionOfTheSavedRowOnce) {
    const ordine_produzione ordine = order(12, "TAVOLO", 12);
    insert("nct", {{"progressivo", 5}, {"tnc_codice", "ROTT"}, {"art_codice", "VITE"}});
    non_conformita_in_attesa in_attesa{.progressivo_nca = 5, .tac_codice_nca = "SOST"};
    user.expect_form<TGESNCA>([this](TGESNCA& form) {
        EXPECT_EQ(form.tabella_righe["riga"].integer(), 1);
        user.press("Esc");
    });
    crea_riga_non_conformita(in_attesa, ordine, 3);
    crea_riga_non_conformita(in_attesa, ordine, 3);
    EXPECT_EQ(in_attesa.progressivo_nca, 0);
    EXPECT_THAT(rows("select progressivo, riga, tac_codice, data_registrazione, documento_origine,"
                     " doc_progressivo_origine, doc_riga_origine from ncr"),
                ElementsAre("5|1|SOST|" + today().text() + "|produzione|12|3"));
}

TEST_F(Costs, APendingReturnGetsTheStepOfTheSavedOrderOnce) {
    add_customer(ARC.arcdit, "K");
    insert("rmt", {{"progressivo", 4}, {"cli_codice", "K"}, {"art_codice", "TAVOLO"}});
    const ordine_produzione ordine = order(12, "TAVOLO", 1);
    rma_in_attesa in_attesa{.progressivo_rma = 4};
    const documento_ordine documento{.numero_documento = 31, .serie_documento = "B", .lot_codice = "L1"};
    user.expect_message("il programma GESRMA non fa parte di questa installazione");
    crea_righe_rma(in_attesa, ordine, documento);
    crea_righe_rma(in_attesa, ordine, documento);
    EXPECT_EQ(in_attesa.progressivo_rma, 0);
    EXPECT_THAT(rows("select riga, intestatario, tipo_documento, documento_origine, cfg_codice, data_documento,"
                     " numero_documento, serie_documento, doc_progressivo_origine, doc_riga_origine from rmr"),
                ElementsAre("1|interno|produzione|produzione||" + today().text() + "|31|B|12|0"));
    EXPECT_THAT(rows("select situazione, lot_codice_sostituzione from rmt"), ElementsAre("inserito|"));
}

TEST_F(Costs, APickedSubstituteBecomesTheRowsArticle) {
    order(12, "TAVOLO", 12);
    insert("opr", "progressivo, riga, art_codice, art_codice_prelevato, quantita",
           {{12, 1, "VITE", "COLLA", 1}, {12, 2, "GAMBA", "", 4}});
    sql::Query righe(ARC.arcdit, "select * from opr where progressivo = 12 order by riga");
    righe.open();
    EXPECT_TRUE(scambia_articolo_prelevato(righe));
    righe.next();
    EXPECT_FALSE(scambia_articolo_prelevato(righe));
    EXPECT_THAT(rows("select art_codice, art_codice_standard, art_codice_prelevato from opr order by riga"),
                ElementsAre("COLLA|VITE|", "GAMBA||"));
}

TEST_F(Costs, TheValuationTypeIsTheMostSpecificOneSet) {
    insert("tin", {{"codice", "T1"}, {"descrizione", "Tipo"}, {"tipo_inventario", "l.i.f.o."}});
    set_company("tipo_inventario", "prezzo medio");
    execute("update art set tin_codice = 'T1' where codice in ('VITE', 'COLLA')");
    execute("update art set tipo_inventario = 'f.i.f.o.' where codice = 'COLLA'");
    TTIPINV tipinv(ARC.arcdit);
    EXPECT_EQ(tipinv.tipo_inventario("fiscale", "GAMBA"), "prezzo medio");
    EXPECT_EQ(tipinv.tipo_inventario("fiscale", "VITE"), "l.i.f.o.");
    EXPECT_EQ(tipinv.tipo_inventario("fiscale", "COLLA"), "f.i.f.o.");
    EXPECT_EQ(tipinv.tipo_inventario("gestionale", "COLLA"), "costo standard");
    EXPECT_EQ(tipinv.tipo_inventario("produzione", "COLLA"), "costo standard");
    user.expect_message("valorizzazione [altro] non gestita");
    EXPECT_EQ(tipinv.tipo_inventario("altro", "COLLA"), "");
}

} // namespace
} // namespace zt::test
