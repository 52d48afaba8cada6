#include "core/programmi.h"
#include "core/sessione.h"
#include "framework/GGIMPALF.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "production/GGGESNCA.h"
#include "production/GGGESORDP.h"
#include "production/GGGESORDP/quantita.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/production/set_ups.h"
#include "warehouse/GGGESMOV.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

/// A table of 1,2 by 0,8 metres: a top in square metres by the formula L*H, four legs, a kit of eight screws that is
/// dissolved into the order, and glue counted in grams and stocked in kilograms. It is cut in lots of five pieces and
/// assembled fifteen times a piece. The demo type ORDP explodes the first level.
class Ordine : public CompanyTest {
protected:
    Ordine() {
        insert("tum", {{"codice", "GR"}, {"descrizione", "Grammi"}, {"decimali", 0}});
        add_article(ARC.arcdit, "TAVOLO");
        add_article(ARC.arcdit, "PAN", {{"tum_codice", "MQ"}});
        add_article(ARC.arcdit, "GAMBA");
        add_article(ARC.arcdit, "KIT", {{"tipo_articolo", "livello distinta"}});
        add_article(ARC.arcdit, "VITE");
        add_article(ARC.arcdit, "COLLA",
                    {{"tum_codice", "KG"},
                     {"tum_codice_dsb", "GR"},
                     {"tum_coefficiente_dsb", 1000},
                     {"operazione_coefficiente_dsb", "/"}});
        linea("TAVOLO", 10, "PAN", 1, "L*H");
        linea("TAVOLO", 20, "GAMBA", 4);
        linea("TAVOLO", 30, "KIT", 2);
        linea("TAVOLO", 40, "COLLA", 150);
        linea("KIT", 10, "VITE", 8);
        insert("fas", "codice, descrizione, tipo_operazione, costo_unitario",
               {{"TAGLIO", "Taglio", "singola", 0.5}, {"MONTAGGIO", "Montaggio", "singola", 0.6}});
        insert("cla", "art_codice, sequenza, fas_codice, quantita, operatore",
               {{"TAVOLO", "010", "TAGLIO", 5, "/"}, {"TAVOLO", "020", "MONTAGGIO", 15, "*"}});
        execute("update top set tipo_esplosione = 'solo primo livello' where codice = 'ORDP'");
    }

    static void linea(const QString& padre, int sequenza, const QString& figlio, double quantita,
                      const QString& formula = {}) {
        insert("dsb", {{"art_codice_padre", padre},
                       {"sequenza", sequenza},
                       {"art_codice_figlio", figlio},
                       {"quantita", quantita},
                       {"formula", formula},
                       {"data_fine", data_fine_illimitata}});
    }

    /// Opens the form as a caller that wants a new order of the article does, and saves it.
    TGESORDP& salva_nuovo(const QString& articolo, double quantita, const QString& formula,
                          const std::function<void()>& poi = {}, const QString& lotto = {}) {
        auto& passati = sessione.valori_passati;
        passati.fill({});
        passati[0] = articolo;
        passati[1] = quantita;
        passati[7] = formula;
        passati[15] = lotto;
        auto& form = user.open<TGESORDP>();
        user.expect_message("è stato generato il ciclo di lavorazione\rper la gestione utilizzare il bottone apposito");
        if (poi)
            poi();
        user.press("Ctrl+Enter Ctrl+Enter");
        return form;
    }

    static QStringList righe(int progressivo) {
        return rows("select art_codice, quantita from opr where progressivo = :p order by riga", progressivo);
    }

    static QStringList fasi(int progressivo) {
        return rows("select sequenza, quantita, costo_totale from opc where progressivo = :p order by sequenza",
                    progressivo);
    }

    User user;
};

TEST_F(Ordine, ANewOrderGetsItsCycleAndRowsAndFollowsANewQuantity) {
    TGESORDP& form = salva_nuovo("TAVOLO", 12, "L=1,2;H=0,8;");
    const int progressivo = form.tabella["progressivo"].integer();
    ASSERT_NE(progressivo, 0);
    EXPECT_THAT(righe(progressivo), ElementsAre("VITE|192", "PAN|11,52", "GAMBA|48", "COLLA|1,8"));
    EXPECT_EQ(value("select sequenza_dsb from opr where progressivo = :p and art_codice = 'VITE'", progressivo), 0);
    EXPECT_THAT(fasi(progressivo), ElementsAre("010|2,4|1,2", "020|180|108"));
    EXPECT_EQ(form.tabella_righe.record_count(), 4);

    user.press("Ctrl+Enter").fill("v_quantita_finiti", "15");
    user.expect_message("conferma per modificare le quantità dei componenti e dei livelli successivi\r"
                        "proporzionalmente alla nuova quantità da produrre",
                        ui::Answer::yes);
    user.press("Ctrl+Enter");
    EXPECT_EQ(value("select quantita from opt where progressivo = :p", progressivo), 15);
    EXPECT_THAT(righe(progressivo), ElementsAre("VITE|240", "PAN|14,4", "GAMBA|60", "COLLA|2,25"));
    EXPECT_THAT(fasi(progressivo), ElementsAre("010|3|1,5", "020|225|135"));
}

TEST_F(Ordine, ASubOrderOpenedByTheExplosionSavesAndClosesAndTheParentKeepsItsRows) {
    execute("update top set tipo_esplosione = 'generazione ordini per tutti i semilavorati' where codice = 'ORDP'");
    linea("PAN", 10, "LEGNO", 1);
    TGESORDP& form = salva_nuovo("TAVOLO", 12, "L=1,2;H=0,8;", [&] {
        user.expect_message("creazione ordine di produzione per il semilavorato: PAN");
        user.expect_form<TGESORDP>([&](TGESORDP& sottordine) {
            EXPECT_EQ(sottordine.tabella["art_codice"].text(), "PAN");
            user.press("Ctrl+Enter Ctrl+Enter");
        });
    });
    const int progressivo = form.tabella["progressivo"].integer();
    EXPECT_THAT(righe(progressivo), ElementsAre("VITE|192", "PAN|11,52", "GAMBA|48", "COLLA|1,8"));
    EXPECT_THAT(rows("select art_codice, quantita, documento_origine, doc_progressivo_origine, doc_riga_origine,"
                     " progressivo_finito, art_codice_finito from opt where progressivo <> :p",
                     progressivo),
                ElementsAre(QString("PAN|11,52|ordine produzione|%1|2|%1|TAVOLO").arg(progressivo)));
    EXPECT_EQ(form.tabella_righe.record_count(), 4);
}

TEST_F(Ordine, ANewRawMaterialsWarehouseMovesOnlyTheRowsThatHadTheOldOne) {
    insert("tma", {{"codice", "MAG2"}, {"descrizione", "Magazzino due"}, {"proprieta", "si"}});
    TGESORDP& form = salva_nuovo("TAVOLO", 12, "L=1,2;H=0,8;");
    const int progressivo = form.tabella["progressivo"].integer();
    execute("update opr set tma_codice = 'DEP' where progressivo = :p and art_codice = 'GAMBA'", progressivo);
    // A lot prepared for the screws follows the row, once the rows are stored.
    insert("ltm", {{"progressivo", 900},
                   {"art_codice", "VITE"},
                   {"lotto", "V1"},
                   {"tma_codice", "SEDE"},
                   {"esistenza", "approntato"},
                   {"quantita", 10},
                   {"documento_origine", "ordine produzione"},
                   {"doc_progressivo_origine", progressivo},
                   {"doc_riga_origine", 1}});

    user.press("Ctrl+Enter").fill("v_tma_codice_materie_prime", "MAG2");
    user.expect_message("essendo cambiato il codice deposito\rviene riaggiornato l'impegno di tutte le righe");
    user.expect_message("essendo cambiato il codice deposito i lotti approntati vanno allineati");
    user.expect_form("TCARLTMINH", [&] {
        user.expect_message("la quantità totale inserita per i lotti: 10,0000", ui::Answer::yes);
        user.press("Esc");
    });
    user.press("Ctrl+Enter");
    EXPECT_THAT(rows("select art_codice, tma_codice from opr where progressivo = :p order by riga", progressivo),
                ElementsAre("VITE|MAG2", "PAN|MAG2", "GAMBA|DEP", "COLLA|MAG2"));
}

TEST_F(Ordine, ANewLotOfTheFinishedArticleIsCreatedOpenAndEmpty) {
    execute("update art set lotti = 'si' where codice = 'TAVOLO'");
    execute("update tmo set lotti = 'si' where codice = 'CPRO'");
    salva_nuovo("TAVOLO", 12, "L=1,2;H=0,8;", {}, "T2026");
    EXPECT_THAT(rows("select lotto, chiuso, esistenza from lot where art_codice = 'TAVOLO'"),
                ElementsAre("T2026|no|0"));
    EXPECT_EQ(count("ltm"), 0);
}

TEST_F(Ordine, AVariantPassedByTheCallerServesOnlyItsOrder) {
    set_company("utilizzo_varianti", "si");
    insert("tvr", {{"codice", "NOCE"}, {"descrizione", "noce"}});
    insert("artv", {{"art_codice", "TAVOLO"}, {"tvr_codice", "NOCE"}});
    auto& passati = sessione.valori_passati;
    passati.fill({});
    passati[0] = QString("TAVOLO");
    passati[1] = 12;
    passati[7] = QString("L=1,2;H=0,8;");
    passati[20] = QString("NOCE");
    passati[21] = QString("TAVOLO");
    auto& form = user.open<TGESORDP>();
    user.expect_message("è stato generato il ciclo di lavorazione").press("Ctrl+Enter Ctrl+Enter");
    EXPECT_EQ(form.tvr_codice, "NOCE");

    user.expect_form<TIMPALF>([&](TIMPALF&) { user.enter(""); });
    user.expect_message("è stato generato il ciclo di lavorazione");
    user.press("Ins").fill("v_quantita_finiti", "2").fill("v_art_codice_finiti", "TAVOLO").press("Tab");
    user.press("Ctrl+Enter Ctrl+Enter");
    EXPECT_EQ(count("opt"), 2);
    EXPECT_TRUE(form.tvr_codice.isEmpty());
}

TEST_F(Ordine, TheLotIsTypedInTheCompanysCase) {
    set_company("case_lotti", "minuscolo");
    user.open<TGESORDP>();
    user.press("Enter").click("v_lot_codice").type("Lt1");
    EXPECT_EQ(user.text("v_lot_codice"), "lt1");
}

/// Order 1 of 10 tables has, for its top, two open sub-orders and one already fulfilled.
class Riproporzione : public Ordine {
protected:
    Riproporzione() {
        insert("opt",
               "progressivo, numero_documento, art_codice, quantita, situazione, documento_origine,"
               " doc_progressivo_origine, doc_riga_origine",
               {{1, 1, "TAVOLO", 10, "inserito", "", 0, 0},
                {2, 2, "PAN", 4, "inserito", "ordine produzione", 1, 1},
                {3, 3, "PAN", 6, "inserito", "ordine produzione", 1, 1},
                {4, 4, "PAN", 2, "evaso", "ordine produzione", 1, 1}});
        execute("update opt set data_documento = curdate(), top_codice = 'ORDP', tmo_codice_finiti = 'CPRO',"
                " tma_codice_finiti = 'SEDE', tmo_codice_materie_prime = 'SPRO', tma_codice_materie_prime = 'SEDE'");
        insert("opr", "progressivo, riga, art_codice, quantita, quantita_approntata",
               {{1, 1, "PAN", 10, 0}, {1, 2, "GAMBA", 40, 40}, {2, 1, "LEGNO", 4, 0}, {3, 1, "LEGNO", 6, 0}});
        execute("update opr set tma_codice = 'SEDE'");
    }
};

TEST_F(Riproporzione, EveryOpenSubOrderOfARowFollowsAndPreparedStockComesDownToTheNewQuantity) {
    auto& form = user.open<TGESORDP>();
    sql::Transaction transazione(ARC.arcdit);
    EXPECT_THAT(form.modifica_quantita(1, 0, 0.5),
                ElementsAre("la quantità approntata del componente GAMBA\rè superiore alla quantità modificata"
                            "\r\rla quantità approntata verrà aggiornata a quella modificata"));
    transazione.commit();
    EXPECT_THAT(rows("select progressivo, quantita from opt order by progressivo"),
                ElementsAre("1|10", "2|2", "3|3", "4|2"));
    EXPECT_THAT(rows("select progressivo, riga, quantita, quantita_approntata from opr order by progressivo, riga"),
                ElementsAre("1|1|5|0", "1|2|20|20", "2|1|2|0", "3|1|3|0"));
}

TEST_F(Riproporzione, AFailedRescaleLeavesTheHeaderWithItsOldQuantity) {
    as_administrator("create trigger opr_rifiuta before update on arc_demo.opr for each row"
                     " signal sqlstate '45000' set message_text = 'riga bloccata'");
    auto& form = user.open<TGESORDP>();
    user.fill("v_progressivo", "1").press("Ctrl+Enter").fill("v_quantita_finiti", "20");
    user.expect_message("conferma per modificare le quantità dei componenti e dei livelli successivi\r"
                        "proporzionalmente alla nuova quantità da produrre",
                        ui::Answer::yes);
    user.expect_message("riga bloccata");
    user.press("Ctrl+Enter");
    EXPECT_EQ(value("select quantita from opt where progressivo = 1"), 10);
    EXPECT_EQ(form.tabella["quantita"].number(), 10);
}

TEST(RapportoRiproporzione, ARatioFromZeroChangesNothingAndPreparedNeverExceedsTheQuantity) {
    EXPECT_EQ(rapporto_riproporzione(15, 12), 1.25);
    EXPECT_EQ(rapporto_riproporzione(15, 0), 1);
    EXPECT_EQ(riproporziona(11.52, 0, 1.25, 2).quantita, 14.4);
    const quantita_riproporzionata ridotta = riproporziona(7, 7, 0.5, 0);
    EXPECT_EQ(ridotta.quantita, 4);
    EXPECT_EQ(ridotta.approntata, 4);
    EXPECT_TRUE(ridotta.approntata_ridotta);
    EXPECT_FALSE(riproporziona(7, 3, 0.5, 0).approntata_ridotta);
}

TEST_F(Riproporzione, AMovedOrderRefusesChangesAndARowWithASubOrderWarns) {
    execute("update opt set situazione = 'evaso parziale' where progressivo = 1");
    user.open<TGESORDP>();
    user.expect_message("ordine non modificabile perché è già stato movimentato");
    user.fill("v_progressivo", "1").press("Ctrl+Enter").fill("v_data_consegna", "3");
    EXPECT_TRUE(value("select data_consegna from opt where progressivo = 1").is_blank());

    execute("update opt set situazione = 'inserito' where progressivo = 1");
    user.press("Esc").fill("v_progressivo", "1").press("Ctrl+Enter Ctrl+Enter");
    user.expect_message("esiste un ordine di produzione a livello successivo per la riga\nl'operazione potrebbe"
                        " causare la perdita dei riferimenti necessari alla gestione");
    user.press("Tab").fill("v_quantita_materie_prime", "11").press("Ctrl+Enter");
    EXPECT_EQ(value("select quantita from opr where progressivo = 1 and riga = 1"), 11);
}

TEST_F(Riproporzione, ARowShowsOnlyItsOpenPurchaseRequests) {
    insert("rda", "progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, situazione, autorizzata",
           {{1, "ordini produzione", 1, 1, "evaso", "si"},
            {2, "ordini produzione", 1, 2, "respinto", "no"},
            {3, "ordini produzione", 1, 2, "", "si"}});
    auto& form = user.open<TGESORDP>();
    user.fill("v_progressivo", "1").press("Ctrl+Enter");
    QStringList richieste;
    for (form.tabella_righe.first(); !form.tabella_righe.eof(); form.tabella_righe.next())
        richieste << form.tabella_righe["rda"].text();
    EXPECT_THAT(richieste, ElementsAre("no", "autorizzata"));
}

/// Each row goes through the rows dataset, with the follow-ups of a deleted row.
TEST_F(Riproporzione, ARowDeletedAfterItsTransferToProductionSaysWhichMovementToReverse) {
    execute("delete from opr where progressivo <> 1");
    execute("delete from opt where progressivo <> 1");
    insert("mmt", {{"progressivo", 70},
                   {"tmo_codice", "SPRO"},
                   {"tma_codice", "SEDE"},
                   {"data_registrazione", today()},
                   {"ese_codice", sessione.esercizio_corrente},
                   {"documento_origine", "ordini produzione giro m.p."},
                   {"doc_progressivo_origine", 1}});
    insert("mmr", {{"progressivo", 70},
                   {"riga", 3},
                   {"art_codice", "PAN"},
                   {"tma_codice", "SEDE"},
                   {"quantita", 10},
                   {"quantita_uscite", 10},
                   {"doc_riga_origine", 1}});
    io::write_lines(add_order_terminal_mode(*this), {"GAMBA;3"});
    user.open<TGESORDP>();
    user.fill("v_progressivo", "1").press("Ctrl+Enter");
    user.expect_form("TLTTERLASINH", [&] { user.press("Enter"); })
        .expect_message("azzera il contenuto della tabella", ui::Answer::yes)
        .expect_message("l'articolo è stato caricato sul deposito di produzione\ncon il movimento di magazzino\n"
                        "progressivo: [70]  riga: [3]  quantità: [10]")
        .click("v_lettore");
    EXPECT_THAT(rows("select art_codice, quantita from opr where progressivo = 1"), ElementsAre("GAMBA|3"));
}

TEST_F(Riproporzione, TheMovementsAndTheNonConformitiesOpenTheOrder) {
    insert("mmt", {{"progressivo", 70},
                   {"tmo_codice", "CPRO"},
                   {"tma_codice", "SEDE"},
                   {"data_registrazione", today()},
                   {"ese_codice", sessione.esercizio_corrente},
                   {"opt_progressivo", 1}});
    insert("mmr", {{"progressivo", 70},
                   {"riga", 1},
                   {"art_codice", "TAVOLO"},
                   {"tma_codice", "SEDE"},
                   {"quantita", 1},
                   {"quantita_entrate", 1}});
    insert("nct", {{"progressivo", 5}, {"data_registrazione", today()}, {"art_codice", "PAN"}});
    insert("ncr", {{"progressivo", 5},
                   {"riga", 1},
                   {"data_registrazione", today()},
                   {"documento_origine", "produzione"},
                   {"doc_progressivo_origine", 1},
                   {"doc_riga_origine", 2}});
    const auto aperto = [&](int riga) {
        user.expect_form<TGESORDP>([&, riga](TGESORDP& ordine) {
            EXPECT_EQ(ordine.tabella["progressivo"].integer(), 1);
            EXPECT_EQ(ordine.tabella_righe["riga"].integer(), riga);
            user.press("Esc Esc");
        });
    };

    user.open<TGESMOV>();
    user.fill("v_progressivo", "70").press("Ctrl+Enter");
    user.expect_form("TGESMOV01", [&] {
        aperto(1);
        user.click("v_produzione").press("Esc");
    });
    user.press("F12");

    user.open<TGESNCA>();
    user.fill("v_progressivo", "5").press("Ctrl+Enter Ctrl+Enter");
    aperto(2);
    user.press("F5");
}

TEST_F(Ordine, RowsReplacedFromTheTerminalKeepTheLinkOfWhatWasBoughtForThem) {
    TGESORDP& form = salva_nuovo("TAVOLO", 12, "L=1,2;H=0,8;");
    const int progressivo = form.tabella["progressivo"].integer();
    add_supplier(ARC.arcdit, "F1");
    insert("oat", {{"progressivo", 30}, {"frn_codice", "F1"}, {"tva_codice", "EURO"}, {"cambio", 1}});
    insert("oar", {{"progressivo", 30},
                   {"riga", 10},
                   {"art_codice", "GAMBA"},
                   {"ovr_tipo", "produzione"},
                   {"ovr_progressivo", progressivo},
                   {"ovr_riga", 3}});
    const QString file = add_order_terminal_mode(*this);
    io::write_lines(file, {"GAMBA;50"});

    user.expect_form("TLTTERLASINH", [&] { user.press("Enter"); })
        .expect_message("azzera il contenuto della tabella", ui::Answer::ok)
        .expect_message("con il progressivo: 30")
        .expect_form("TDIFFORDP", [&] {
            // The link follows the article to its new row; the quantities differ, so the row is listed.
            EXPECT_THAT(rows("select ovr_tipo, ovr_progressivo, ovr_riga from oar"),
                        ElementsAre(QString("produzione|%1|1").arg(progressivo)));
            const QStringList elencati = texts(*user.control<ui::DataGrid>("v_griglia").dataset());
            ASSERT_EQ(elencati.size(), 1);
            EXPECT_TRUE(elencati[0].startsWith("30|10|GAMBA|"));
            user.press("Esc");
        });
    user.click("v_lettore");
    EXPECT_THAT(righe(progressivo), ElementsAre("GAMBA|50"));
}

} // namespace
} // namespace zt::test
