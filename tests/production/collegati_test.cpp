#include "core/programmi.h"
#include "core/sessione.h"
#include "production/GGDELORDP.h"
#include "production/GGGESORDP.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include "platform/ui/dialogs.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Orders inserted as they stand, and a way to open one in the form.
class Ordini : public CompanyTest {
protected:
    Ordini() {
        for (const char* articolo : {"TAVOLO", "PAN", "LEGNO", "CHIODO", "GAMBA", "A", "B", "C", "D"})
            add_article(ARC.arcdit, articolo);
    }

    static void ordine(int progressivo, const QString& articolo, double quantita,
                       const QString& situazione = "inserito", int padre = 0, int riga_padre = 0) {
        insert("opt", {{"progressivo", progressivo},
                       {"numero_documento", progressivo},
                       {"data_documento", today()},
                       {"top_codice", "ORDP"},
                       {"art_codice", articolo},
                       {"quantita", quantita},
                       {"situazione", situazione},
                       {"tmo_codice_finiti", "CPRO"},
                       {"tma_codice_finiti", "SEDE"},
                       {"tmo_codice_materie_prime", "SPRO"},
                       {"tma_codice_materie_prime", "SEDE"},
                       {"documento_origine", padre != 0 ? "ordine produzione" : ""},
                       {"doc_progressivo_origine", padre},
                       {"doc_riga_origine", riga_padre}});
    }

    static void riga(int progressivo, int riga, const QString& articolo, double quantita,
                     const sql::Values& altro = {}) {
        sql::Values valori{{"progressivo", progressivo},
                           {"riga", riga},
                           {"art_codice", articolo},
                           {"quantita", quantita},
                           {"tma_codice", "SEDE"}};
        valori.insert(valori.end(), altro.begin(), altro.end());
        insert("opr", valori);
    }

    static QStringList ordini() { return rows("select progressivo from opt order by progressivo"); }

    TGESORDP& apri(int progressivo) {
        auto& form = user.open<TGESORDP>();
        user.fill("v_progressivo", QString::number(progressivo)).press("Ctrl+Enter");
        return form;
    }

    /// In the rows grid, with the row's buttons shown.
    void alle_righe() { user.press("Ctrl+Enter").click("tab_pannello_bottoni_riga"); }

    User user;
};

/// A table of 10 pieces made of A by the formula L*H (3 here), glue weighed in grams and stocked in kilograms, and C
/// added by hand; the bill of materials has B too, which the order does not use. Its cycle cuts 5 pieces a minute,
/// assembles in 15 minutes a piece and varnishes, which the order does not do; the order has a subcontracted polish.
class Distinta : public Ordini {
protected:
    Distinta() {
        add_article(ARC.arcdit, "COLLA",
                    {{"tum_codice", "KG"},
                     {"tum_codice_dsb", "GR"},
                     {"tum_coefficiente_dsb", 1000},
                     {"operazione_coefficiente_dsb", "/"}});
        add_supplier(ARC.arcdit, "F1");
        linea_a = insert("dsb", {{"art_codice_padre", "TAVOLO"},
                                 {"sequenza", 10},
                                 {"art_codice_figlio", "A"},
                                 {"quantita", 2},
                                 {"formula", "L*H"},
                                 {"prezzo", 5},
                                 {"tma_codice", "SEDE"},
                                 {"fas_codice", "TAGLIO"},
                                 {"descrizione", "piano"},
                                 {"data_inizio", Date(2020, 1, 1)},
                                 {"data_fine", Date(2030, 12, 31)}});
        insert("dsbv", {{"id_dsb", linea_a}, {"tvr_codice", "NOCE"}, {"art_codice", "A"}, {"quantita", 1}});
        insert("dsb", "art_codice_padre, sequenza, art_codice_figlio, quantita, data_fine",
               {{"TAVOLO", 20, "B", 1, data_fine_illimitata},
                {"TAVOLO", 25, "D", 1, data_fine_illimitata},
                {"TAVOLO", 30, "COLLA", 150, data_fine_illimitata}});
        insert("fas", "codice, descrizione, tipo_operazione",
               {{"TAGLIO", "Taglio", "singola"},
                {"MONTAGGIO", "Montaggio", "singola"},
                {"VERNICE", "Verniciatura", "singola"},
                {"LUCIDA", "Lucidatura", "globale"}});
        insert("cla", "art_codice, sequenza, fas_codice, quantita, operatore, gg_anticipo",
               {{"TAVOLO", "010", "TAGLIO", 5, "/", 2},
                {"TAVOLO", "020", "MONTAGGIO", 15, "*", 0},
                {"TAVOLO", "030", "VERNICE", 1, "*", 0}});

        ordine(1, "TAVOLO", 10);
        execute("update opt set formula = 'L=2;H=1,5;' where progressivo = 1");
        riga(1, 1, "A", 75, {{"sequenza", 1}, {"sequenza_dsb", 10}});
        riga(1, 2, "COLLA", 2, {{"sequenza", 2}, {"sequenza_dsb", 30}});
        riga(1, 3, "C", 5, {{"sequenza", 3}, {"note", "a mano"}});
        insert("opc", "progressivo, sequenza, fas_codice, frn_codice, situazione, quantita, quantita_consuntivo",
               {{1, "010", "TAGLIO", "", "inserita", 4, 0},
                {1, "020", "MONTAGGIO", "", "completata", 100, 96},
                {1, "040", "LUCIDA", "F1", "inserita", 3, 0}});
    }

    /// Confirms the update and answers each question; the choices about missing lines and the recorded quantity vary.
    /// The options are counted from 1, as the user reads them; the box counts them from 0.
    /// `nel_frattempo` runs while the last question waits, as another user would.
    void aggiorna(int linea_mancante, int fase_mancante, int consuntivo, const QString& errore = {},
                  const std::function<void()>& nel_frattempo = {}) {
        apri(1);
        user.expect_message("conferma aggiornamento distinta base e ciclo\rdell'articolo TAVOLO", ui::Answer::yes)
            .expect_form<ui::MessageForm>([&, linea_mancante](ui::MessageForm& domanda) {
                EXPECT_EQ(domanda.message().text, "l'articolo\rsequenza: 20\rB\rB\r\rè presente in distinta base e non"
                                                  "\rnell'ordine di produzione\r\rsequenza: 20\r");
                user.screenshot("aggiorna_distinta");
                for (int opzione = 1; opzione < linea_mancante; ++opzione)
                    user.press("Down");
                user.click(ui::MessageForm::button_name(ui::Answer::ok));
            });
        if (linea_mancante < 3)
            user.expect_message("l'articolo\rsequenza: 25\rD\r", ui::Answer::ok, 0);
        user.expect_message("l'articolo\rsequenza: 10\rA\rA\r\rè già presente in distinta base\r\rsequenza: 10\r",
                            ui::Answer::ok, 0)
            .expect_message("sequenza: 30\rCOLLA\r", ui::Answer::ok, 0)
            .expect_message("la fase\rsequenza: 030\rVERNICE\rVerniciatura\rè presente nel ciclo di lavorazione",
                            ui::Answer::ok, fase_mancante - 1)
            .expect_message("la fase\rsequenza: 010\rTAGLIO", ui::Answer::ok, 0)
            .expect_message("la fase\rsequenza: 020\rMONTAGGIO", ui::Answer::ok, 0)
            .expect_form<ui::MessageForm>([&, consuntivo](ui::MessageForm& domanda) {
                EXPECT_THAT(domanda.message().text.toStdString(),
                            testing::StartsWith("la fase è completata\rselezionare la quantità da utilizzare"));
                if (nel_frattempo)
                    nel_frattempo();
                // The recorded quantity is the default.
                if (consuntivo == 1)
                    user.press("Up");
                user.click(ui::MessageForm::button_name(ui::Answer::ok));
            });
        if (!errore.isEmpty())
            user.expect_message(errore).expect_message("la transazione non è stata completata correttamente");
        user.click("tab_pannello_bottoni_nuovi_extra").click("v_aggiorna_dsb");
    }

    static QStringList distinta() {
        return rows("select sequenza, art_codice_figlio, quantita, descrizione from dsb where art_codice_padre ="
                    " 'TAVOLO' order by sequenza, id");
    }

    static QStringList ciclo() {
        return rows("select sequenza, fas_codice, quantita, operatore, gg_anticipo, frn_codice from cla order by"
                    " sequenza");
    }

    qint64 linea_a = 0;
};

TEST_F(Distinta, TheOrderIsWrittenBackIntoTheLinesItCameFromKeepingWhatItDoesNotSay) {
    // The next period of line 10 is not the one the order was made from.
    insert("dsb", {{"art_codice_padre", "TAVOLO"},
                   {"sequenza", 10},
                   {"art_codice_figlio", "A"},
                   {"quantita", 7},
                   {"data_inizio", Date(2031, 1, 1)},
                   {"data_fine", data_fine_illimitata}});
    aggiorna(2, 1, 2);
    EXPECT_THAT(distinta(), ElementsAre("10|A|2,5|piano", "10|A|7|", "25|D|1|", "30|COLLA|200|", "33|C|0,5|a mano"));
    EXPECT_EQ(rows("select id, prezzo, tma_codice, formula, fas_codice, data_inizio, data_fine, sequenza_dsb from dsb"
                   " where sequenza = 10 and quantita <> 7"),
              QStringList{QString("%1|5|SEDE|L*H|TAGLIO|01/01/2020|31/12/2030|10").arg(linea_a)});
    EXPECT_EQ(count("dsbv"), 1);
    // Cutting divides: 10 pieces in 4 minutes are 2,5 a minute. Assembly took 96 minutes for the 10 pieces.
    EXPECT_THAT(ciclo(), ElementsAre("010|TAGLIO|2,5|/|2|", "020|MONTAGGIO|9,6|*|0|", "030|VERNICE|1|*|0|",
                                     "040|LUCIDA|1|*|0|F1"));
}

TEST_F(Distinta, AnOrderWithoutPhaseProgressLeavesTheSubcontractorOfALine) {
    for (const auto& [avanzamento_fasi, taglio] : {std::pair{"no", "F1|1"}, {"si", "|2,5"}}) {
        SCOPED_TRACE(avanzamento_fasi);
        execute("update cla set frn_codice = 'F1', quantita = 5 where sequenza = '010'");
        execute("update opt set avanzamento_fasi = :avanzamento", QString(avanzamento_fasi));
        aggiorna(2, 1, 2);
        EXPECT_EQ(rows("select frn_codice, quantita from cla where sequenza = '010'"), QStringList{taglio});
        insert("dsb", "art_codice_padre, sequenza, art_codice_figlio, quantita, data_fine",
               {{"TAVOLO", 20, "B", 1, data_fine_illimitata}});
        execute("delete from dsb where sequenza = 33");
        execute("delete from cla where sequenza = '040'");
        user.press("Esc");
    }
}

TEST_F(Distinta, TheAnswersForAllTheMissingLinesAndThePlannedQuantity) {
    struct caso {
        int linea_mancante, fase_mancante, consuntivo;
        QStringList sequenze, fasi;
        QString montaggio;
    };
    for (const caso& c : {caso{3, 3, 1, {"10", "20", "25", "30", "33"}, {"010", "020", "030", "040"}, "10"},
                          caso{4, 4, 2, {"10", "30", "33"}, {"010", "020", "040"}, "9,6"}}) {
        SCOPED_TRACE(c.linea_mancante);
        aggiorna(c.linea_mancante, c.fase_mancante, c.consuntivo);
        EXPECT_EQ(rows("select sequenza from dsb order by sequenza"), c.sequenze);
        EXPECT_EQ(rows("select sequenza from cla order by sequenza"), c.fasi);
        EXPECT_EQ(value("select quantita from cla where fas_codice = 'MONTAGGIO'").text(), c.montaggio);
        execute("delete from dsb where sequenza in (20, 25, 33)");
        execute("delete from cla where sequenza in ('030', '040')");
        insert("dsb", "art_codice_padre, sequenza, art_codice_figlio, quantita, data_fine",
               {{"TAVOLO", 20, "B", 1, data_fine_illimitata}, {"TAVOLO", 25, "D", 1, data_fine_illimitata}});
        insert("cla", "art_codice, sequenza, fas_codice, quantita", {{"TAVOLO", "030", "VERNICE", 1}});
        user.press("Esc");
    }
}

TEST_F(Distinta, ALineThatAnotherUserDeletedOrAddedWhileTheQuestionsWaitedStopsTheUpdate) {
    const QString cambiata = "la distinta base o il ciclo dell'articolo sono stati modificati nel frattempo";
    aggiorna(1, 1, 1, cambiata, [&] { execute("delete from dsb where id = :id", linea_a); });
    EXPECT_THAT(distinta(), ElementsAre("20|B|1|", "25|D|1|", "30|COLLA|150|"));
    user.press("Esc");

    insert("dsb", "art_codice_padre, sequenza, art_codice_figlio, quantita, data_fine",
           {{"TAVOLO", 10, "A", 2, data_fine_illimitata}});
    aggiorna(1, 1, 1, cambiata, [] {
        insert("cla", "art_codice, sequenza, fas_codice, quantita", {{"TAVOLO", "040", "LUCIDA", 2}});
    });
    EXPECT_EQ(value("select quantita from cla where sequenza = '040'").text(), "2");
}

TEST_F(Distinta, AFailureOnTheLastLineWritesNothing) {
    as_administrator("create trigger cla_rifiuta before insert on arc_demo.cla for each row"
                     " signal sqlstate '45000' set message_text = 'ciclo bloccato'");
    aggiorna(2, 1, 2, "ciclo bloccato");
    EXPECT_THAT(distinta(), ElementsAre("10|A|2|piano", "20|B|1|", "25|D|1|", "30|COLLA|150|"));
    EXPECT_THAT(ciclo(), ElementsAre("010|TAGLIO|5|/|2|", "020|MONTAGGIO|15|*|0|", "030|VERNICE|1|*|0|"));
}

/// Order 101 of 10 tables; its row 1 is 10 panels, semi-finished. Order 101 is itself a sub-order, in the tree of a
/// wardrobe, order 7.
class OrdineSemilavorato : public Ordini {
protected:
    OrdineSemilavorato() {
        add_article(ARC.arcdit, "ARMADIO");
        ordine(101, "TAVOLO", 10);
        execute("update opt set art_codice_finito = 'ARMADIO', progressivo_finito = 7, data_consegna = '2027-03-01',"
                " tipo_esplosione = 'solo primo livello'");
        execute("update top set tipo_esplosione = 'solo primo livello' where codice = 'ORDP'");
        insert("dsb", {{"art_codice_padre", "PAN"},
                       {"sequenza", 10},
                       {"art_codice_figlio", "LEGNO"},
                       {"quantita", 2},
                       {"data_fine", data_fine_illimitata}});
        riga(101, 1, "PAN", 10, {{"semilavorato", "si"}, {"note", "pannello"}});
        riga(101, 2, "GAMBA", 40);
    }
};

TEST_F(OrdineSemilavorato, ANewOrderCoversWhatTheEarlierOnesLeaveAndStaysInTheTree) {
    ordine(102, "PAN", 3, "inserito", 101, 1);
    ordine(103, "PAN", 4, "evaso", 101, 1);
    apri(101);
    alle_righe();
    user.expect_message("sono già stati emessi 2 ordini di produzione \rper la quantità di 7\r\rconferma l'operazione",
                        ui::Answer::yes)
        .expect_form<TGESORDP>([&](TGESORDP& nuovo) {
            EXPECT_EQ(nuovo.tabella["art_codice"].text(), "PAN");
            EXPECT_EQ(nuovo.tabella["quantita"].number(), 3);
            user.press("Ctrl+Enter Ctrl+Enter");
        })
        .click("v_genera_ordine_produzione");
    EXPECT_THAT(rows("select art_codice, quantita, documento_origine, doc_progressivo_origine, doc_riga_origine,"
                     " art_codice_semilavorato, art_codice_finito, progressivo_finito, data_consegna from opt"
                     " where progressivo not in (101, 102, 103)"),
                ElementsAre("PAN|3|ordine produzione|101|1|TAVOLO|ARMADIO|7|01/03/2027"));
    EXPECT_THAT(rows("select art_codice, quantita from opr where progressivo not in (101, 102, 103)"),
                ElementsAre("LEGNO|6"));

    // Declined, nothing opens.
    user.expect_message("sono già stati emessi 3 ordini di produzione", ui::Answer::no)
        .click("v_genera_ordine_produzione");
    EXPECT_EQ(count("opt"), 4);
}

TEST_F(OrdineSemilavorato, ARowWithoutSubOrdersGivesTheWholeQuantityAndATopOrderIsTheTopOfItsSubOrder) {
    execute("update opt set art_codice_finito = '', progressivo_finito = 0");
    apri(101);
    alle_righe();
    user.expect_form<TGESORDP>([&](TGESORDP& nuovo) {
            EXPECT_EQ(nuovo.tabella["quantita"].number(), 10);
            user.press("Ctrl+Enter Ctrl+Enter");
        })
        .click("v_genera_ordine_produzione");
    EXPECT_THAT(rows("select art_codice, quantita, art_codice_finito, progressivo_finito from opt where progressivo"
                     " <> 101"),
                ElementsAre("PAN|10|TAVOLO|101"));
}

TEST_F(OrdineSemilavorato, UntickingARowThatHasSubOrdersWarnsAndStays) {
    ordine(102, "PAN", 3, "inserito", 101, 1);
    apri(101);
    user.press("Ctrl+Enter");
    user.expect_message("esiste un ordine di produzione a livello successivo per la riga")
        .expect_message("sono presenti ordini di produzione derivati dalla riga in gestione")
        .click("v_semilavorato");
    user.press("Ctrl+Enter");
    EXPECT_EQ(value("select semilavorato from opr where progressivo = 101 and riga = 1"), "no");
}

/// Order 1: row 1 has sub-order 2, whose row has sub-order 3; row 2 has two sub-orders, 4 and 5, and 6, which has
/// a non-conformity.
class Albero : public Ordini {
protected:
    Albero() {
        ordine(1, "TAVOLO", 10);
        riga(1, 1, "PAN", 10);
        riga(1, 2, "GAMBA", 40);
        ordine(2, "PAN", 10, "inserito", 1, 1);
        riga(2, 1, "LEGNO", 10);
        ordine(3, "LEGNO", 10, "inserito", 2, 1);
        riga(3, 1, "CHIODO", 100);
        ordine(4, "GAMBA", 20, "inserito", 1, 2);
        riga(4, 1, "LEGNO", 2);
        ordine(5, "GAMBA", 20, "inserito", 1, 2);
        ordine(6, "GAMBA", 5, "inserito", 1, 2);
        insert("nct", {{"progressivo", 9}, {"data_registrazione", today()}, {"art_codice", "GAMBA"}});
        insert("ncr", {{"progressivo", 9},
                       {"riga", 1},
                       {"data_registrazione", today()},
                       {"documento_origine", "produzione"},
                       {"doc_progressivo_origine", 6}});
    }

    /// Deletes order 1 and its tree, pressing the button from the header or, `dalla_chiave`, from the key.
    void cancella(const QStringList& messaggi, bool dalla_chiave = false) {
        apri(1);
        if (dalla_chiave)
            user.press("Esc");
        user.expect_form<ui::MessageForm>([&](ui::MessageForm& domanda) {
            EXPECT_THAT(domanda.message().text.toStdString(),
                        testing::EndsWith("\re degli ordini collegati\rnon verranno ripristinate le numerazioni degli"
                                          " ordini cancellati"));
            user.screenshot("cancella_collegati").click(ui::MessageForm::button_name(ui::Answer::yes));
        });
        for (const QString& messaggio : messaggi)
            user.expect_message(messaggio);
        user.click("v_cancella_collegati");
    }
};

TEST_F(Albero, TheTreeGoesDeepestFirstAndAnOrderThatMayNotGoStaysWithItsWarning) {
    cancella({"cancellato l'ordine con progressivo 3\rarticolo LEGNO",
              "cancellato l'ordine con progressivo 2\rarticolo PAN",
              "cancellato l'ordine con progressivo 4\rarticolo GAMBA",
              "cancellato l'ordine con progressivo 5\rarticolo GAMBA",
              "l'ordine con progressivo 6\rarticolo GAMBA\rnon è cancellabile perché ha collegata una non conformità",
              "cancellato l'ordine con progressivo 1\rarticolo TAVOLO"},
             true);
    EXPECT_THAT(ordini(), ElementsAre("6"));
    EXPECT_EQ(count("opr"), 0);
    EXPECT_EQ(user.focus(), "v_progressivo");
    // The deleted order is no longer shown, and nothing may be done on it.
    EXPECT_EQ(user.text("v_progressivo"), "");
    for (const char* bottone : {"v_evasione", "v_cancella_collegati", "v_evasione_saldo"})
        EXPECT_FALSE(user.control<ui::ToolButton>(bottone).enabled()) << bottone;
}

TEST_F(Albero, AStartedSubOrderKeepsItsOwnTreeAndAFailureDeletesNothing) {
    execute("update opt set situazione = 'evaso parziale' where progressivo = 2");
    execute("delete from ncr");
    cancella({"cancellato l'ordine con progressivo 4", "cancellato l'ordine con progressivo 5",
              "cancellato l'ordine con progressivo 6", "cancellato l'ordine con progressivo 1"});
    EXPECT_THAT(ordini(), ElementsAre("2", "3"));
    EXPECT_THAT(rows("select progressivo, riga from opr order by progressivo"), ElementsAre("2|1", "3|1"));

    ordine(1, "TAVOLO", 10);
    riga(1, 1, "PAN", 10);
    ordine(4, "GAMBA", 20, "inserito", 1, 1);
    riga(4, 1, "LEGNO", 2);
    as_administrator("create trigger opt_rifiuta before delete on arc_demo.opt for each row"
                     " signal sqlstate '45000' set message_text = 'ordine bloccato'");
    user.press("Esc");
    cancella({"ordine bloccato", "la transazione non è stata completata correttamente"});
    EXPECT_THAT(ordini(), ElementsAre("1", "2", "3", "4"));
    EXPECT_EQ(count("opr"), 4);
    EXPECT_EQ(user.text("v_progressivo"), "1");
    EXPECT_TRUE(user.control<ui::ToolButton>("v_evasione").enabled());
}

/// Row 1 of order 1 is to be bought: its sub-orders go, unless they have started.
class CancellazioneSemilavorati : public Ordini {
protected:
    CancellazioneSemilavorati() {
        ordine(1, "TAVOLO", 10);
        riga(1, 1, "PAN", 10, {{"semilavorato", "si"}});
        ordine(2, "PAN", 4, "inserito", 1, 1);
        riga(2, 1, "LEGNO", 4);
        ordine(3, "LEGNO", 4, "inserito", 2, 1);
        riga(3, 1, "CHIODO", 40);
    }

    TDELORDP& mostra() {
        auto form = ui::create<TDELORDP>();
        form->progressivo = 1;
        form->riga = 1;
        return user.open(std::move(form));
    }

    static QStringList lasciati(TDELORDP& form) { return texts(*form.find<ui::DataGrid>("v_griglia")->dataset()); }
};

TEST_F(CancellazioneSemilavorati, EverySubOrderThatHasNotStartedGoesAndTheOthersAreListedWithTheirReason) {
    ordine(4, "PAN", 1, "evaso parziale", 1, 1);
    riga(4, 1, "LEGNO", 1);
    ordine(5, "LEGNO", 1, "inserito", 4, 1);
    ordine(6, "PAN", 1, "inserito", 1, 1);
    execute("update opt set avanzamento_fasi = 'si' where progressivo in (6, 7)");
    insert("opc", "progressivo, sequenza, fas_codice, situazione", {{6, "010", "TAGLIO", "inserita"}});
    ordine(7, "PAN", 1, "inserito", 1, 1);
    execute("update opt set avanzamento_fasi = 'si' where progressivo = 7");
    insert("opc", "progressivo, sequenza, fas_codice, situazione",
           {{7, "010", "TAGLIO", "completata"}, {7, "020", "MONTAGGIO", "inserita"}});
    ordine(8, "PAN", 1, "inserito", 1, 1);
    add_supplier(ARC.arcdit, "F1");
    insert("oat", {{"progressivo", 30}, {"frn_codice", "F1"}, {"tva_codice", "EURO"}, {"cambio", 1}});
    insert("oar", {{"progressivo", 30},
                   {"riga", 1},
                   {"ovr_tipo", "produzione"},
                   {"ovr_progressivo", 8},
                   {"situazione", "inserito"}});
    ordine(9, "PAN", 1, "inserito", 1, 1);
    insert("rda", "progressivo, tipo_richiesta, ovr_progressivo, situazione", {{1, "ordini produzione", 9, ""}});

    TDELORDP& form = mostra();
    EXPECT_TRUE(form.maximized());
    const QString oggi = today().text();
    EXPECT_THAT(lasciati(form), ElementsAre("4|4||" + oggi + "|PAN|PAN|ordine già elaborato",
                                            "7|7||" + oggi + "|PAN|PAN|fasi di lavorazione già iniziate",
                                            "8|8||" + oggi + "|PAN|PAN|emesso ordine a fornitore",
                                            "9|9||" + oggi + "|PAN|PAN|emesso rda per ordine a fornitore"));
    EXPECT_THAT(ordini(), ElementsAre("1", "4", "5", "7", "8", "9"));
    EXPECT_THAT(rows("select progressivo from opr order by progressivo"), ElementsAre("1", "4"));
    EXPECT_EQ(value("select semilavorato from opr where progressivo = 1"), "no");

    user.press("Down").expect_form<TGESORDP>([&](TGESORDP& ordine) {
        EXPECT_EQ(ordine.tabella["progressivo"].integer(), 7);
        user.press("Esc");
    });
    user.press("Enter").screenshot("delordp");
}

TEST_F(CancellazioneSemilavorati, OpenedByCodeForTheRowPassedItSaysWhenNothingWasLeft) {
    ordine(4, "PAN", 6, "inserito", 1, 1);
    sessione.valori_passati[29] = 1;
    user.expect_form<TDELORDP>([&](TDELORDP& form) {
        EXPECT_THAT(lasciati(form), ElementsAre("0|0|||||cancellati tutti gli ordini di produzione"));
        user.press("Enter Esc");
    });
    esegui_programma("DELORDP", 1, true);
    EXPECT_THAT(ordini(), ElementsAre("1"));
    EXPECT_THAT(rows("select progressivo, semilavorato from opr"), ElementsAre("1|no"));
}

} // namespace
} // namespace zt::test
