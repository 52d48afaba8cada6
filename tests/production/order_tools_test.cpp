#include "core/sessione.h"
#include "forms/details/GGGESDAV.h"
#include "framework/GGINVMSG.h"
#include "lookup/GGVIS.h"
#include "platform/ui/style.h"
#include "pricing/GGVISEQU.h"
#include "production/GGGESORDP.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/production/set_ups.h"

#include <QApplication>
#include <QWidget>

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

/// Order 1 makes 15 tables of A; its type ORDP.
class Strumenti : public CompanyTest {
protected:
    Strumenti() {
        for (const char* articolo : {"TAVOLO", "A"})
            add_article(ARC.arcdit, articolo);
        add_production_order(1, "TAVOLO", 15);
        insert("opr", {{"progressivo", 1}, {"riga", 1}, {"art_codice", "A"}, {"quantita", 30}, {"tma_codice", "SEDE"}});
        add_supplier(ARC.arcdit, "F1");
        insert("oat", {{"progressivo", 30}, {"frn_codice", "F1"}, {"tva_codice", "EURO"}, {"cambio", 1}});
    }

    TGESORDP& apri() {
        auto& form = user.open<TGESORDP>();
        user.fill("v_progressivo", "1").press("Ctrl+Enter");
        return form;
    }

    /// A supplier-order row of a subcontracting order for order 1, for the whole order (`riga_origine` 0) or a row.
    static void ordine_conto_lavoro(int riga, int riga_origine) {
        insert("oar", {{"progressivo", 30},
                       {"riga", riga},
                       {"art_codice", "A"},
                       {"documento_origine", "produzione"},
                       {"doc_progressivo_origine", 1},
                       {"doc_riga_origine", riga_origine}});
    }

    User user;
};

TEST_F(Strumenti, TotalizzaTellsTheCostOfMaterialsProcessingAndBoth) {
    execute("update opt set situazione = 'evaso' where progressivo = 1");
    insert("mmt", {{"progressivo", 7},
                   {"tmo_codice", "CPRO"},
                   {"tma_codice", "SEDE"},
                   {"data_registrazione", today()},
                   {"ese_codice", sessione.esercizio_corrente},
                   {"documento_origine", "ordini produzione"},
                   {"doc_progressivo_origine", 1},
                   {"opt_progressivo", 1}});
    insert("mmr", "progressivo, riga, art_codice, tma_codice, quantita, quantita_entrate, importo, importo_spese",
           {{7, 1, "TAVOLO", "SEDE", 15, 15, 1110, 40}});
    apri();
    user.click("tab_pannello_bottoni_nuovi_base")
        .expect_message("costo materiale: 1.110,00\rcosto lavorazione: 40,00\r\rcosto totale: 1.150,00")
        .click("v_totalizza");
}

TEST_F(Strumenti, OrdineContoLavoroOpensOnlyTheOrderOfTheWholeOrder) {
    execute("update opt set frn_codice = 'F1' where progressivo = 1");
    ordine_conto_lavoro(10, 1);
    apri();
    user.click("tab_pannello_bottoni_nuovi_extra")
        .expect_message("l'ordine non è stato ancora creato")
        .click("v_ordine");
    ordine_conto_lavoro(20, 0);
    user.expect_message("il programma GESORDA non fa parte di questa installazione").click("v_ordine");
}

TEST_F(Strumenti, ThreeUnloadsOfARowOpenOneAfterAnotherEachAnnounced) {
    execute("update opr set quantita_evasa = 30");
    for (int movimento = 1; movimento <= 3; ++movimento) {
        insert("mmt", {{"progressivo", movimento},
                       {"tmo_codice", "SPRO"},
                       {"tma_codice", "SEDE"},
                       {"data_registrazione", today() - (4 - movimento)},
                       {"ese_codice", sessione.esercizio_corrente},
                       {"opt_progressivo", 1}});
        insert("mmr", {{"progressivo", movimento},
                       {"riga", 1},
                       {"art_codice", "A"},
                       {"tma_codice", "SEDE"},
                       {"quantita", 10},
                       {"quantita_uscite", 10}});
    }
    apri();
    user.press("Ctrl+Enter").click("tab_pannello_bottoni_riga");
    user.expect_message("sono presenti 3 movimenti di scarico");
    for (int movimento = 1; movimento <= 3; ++movimento)
        user.expect_message("movimento di scarico numero " + QString::number(movimento))
            .expect_form("TGESMOV", [this, movimento] {
                EXPECT_EQ(user.text("v_progressivo"), QString::number(movimento));
                user.press("Esc");
            });
    user.click("v_gestione_movimenti_scarico");
}

/// The load of the finished article opens by its own movement kind and article, not by the unload's; the source
/// order opens on its key, with its row as the 30th passed value.
TEST_F(Strumenti, TheLoadAndTheSourceOrderOpenOnTheirKeys) {
    add_production_order(2, "TAVOLO", 1);
    for (const int riga : {3, 4})
        insert("opr",
               {{"progressivo", 2}, {"riga", riga}, {"art_codice", "A"}, {"quantita", 1}, {"tma_codice", "SEDE"}});
    execute("update opt set quantita_evasa = 15, documento_origine = 'ordine produzione', doc_progressivo_origine = 2,"
            " doc_riga_origine = 4 where progressivo = 1");
    for (const auto& [movimento, causale] : {std::pair{8, "SPRO"}, {9, "CPRO"}}) {
        insert("mmt", {{"progressivo", movimento},
                       {"tmo_codice", causale},
                       {"tma_codice", "SEDE"},
                       {"data_registrazione", today()},
                       {"ese_codice", sessione.esercizio_corrente},
                       {"opt_progressivo", 1}});
        insert("mmr", {{"progressivo", movimento},
                       {"riga", 1},
                       {"art_codice", "TAVOLO"},
                       {"tma_codice", "SEDE"},
                       {"quantita", 15},
                       {QString(causale) == "CPRO" ? "quantita_entrate" : "quantita_uscite", 15}});
    }
    apri();
    user.click("tab_pannello_bottoni_nuovi_extra")
        .expect_form("TGESMOV",
                     [this] {
                         EXPECT_EQ(user.text("v_progressivo"), "9");
                         user.press("Esc");
                     })
        .click("v_gestione_movimenti_carico");
    // From the page of the source document, and from the toolbar.
    user.click("tab_pagina_commessa");
    for (const char* bottone : {"v_documento_originale", "v_gestione_collegato"}) {
        SCOPED_TRACE(bottone);
        user.expect_form<TGESORDP>([this](TGESORDP& origine) {
                EXPECT_EQ(user.text("v_progressivo"), "2");
                EXPECT_EQ(origine.tabella_righe["riga"].integer(), 4);
                user.press("Esc");
            })
            .click(bottone);
    }
}

/// "varia deposito righe" gives every row of the order the warehouse chosen, and no row of another order.
TEST_F(Strumenti, TheRowsWarehouseChangesForEveryRowOfTheOrderAlone) {
    for (const char* deposito : {"ALT", "TRE"})
        insert("tma", {{"codice", deposito}, {"descrizione", deposito}});
    insert("opr", {{"progressivo", 1}, {"riga", 2}, {"art_codice", "A"}, {"quantita", 1}, {"tma_codice", "TRE"}});
    add_production_order(2, "TAVOLO", 1);
    insert("opr", {{"progressivo", 2}, {"riga", 1}, {"art_codice", "A"}, {"quantita", 1}, {"tma_codice", "SEDE"}});
    apri();
    user.press("Esc").click("tab_pannello_bottoni_nuovi_base").screenshot("gesordp_ordine");
    ASSERT_TRUE(user.control<ui::ToolButton>("v_cambia_deposito").enabled());
    // Esc in the lookup changes nothing.
    user.expect_form<TVIS>([this](TVIS&) { user.press("Esc"); }).click("v_cambia_deposito");
    user.expect_form<TVIS>([this](TVIS& vis) {
            EXPECT_EQ(vis.programma_gestione, "GESTMA");
            ASSERT_TRUE(vis.query.locate("codice", "ALT"));
            user.press("Enter");
        })
        .click("v_cambia_deposito");
    EXPECT_THAT(rows("select progressivo, riga, tma_codice from opr order by progressivo, riga"),
                ElementsAre("1|1|ALT", "1|2|ALT", "2|1|SEDE"));
    EXPECT_EQ(user.focus(), "v_progressivo");
}

TEST_F(Strumenti, F9OnTheArticleOfANewOrderTakesTheEquivalentChosen) {
    add_article(ARC.arcdit, "SEDIA");
    insert("equ", "art_codice, art_codice_equivalente, art_codice_finito", {{"TAVOLO", "SEDIA", ""}});
    TGESORDP& form = user.open<TGESORDP>();
    user.press("Ins").fill("v_art_codice_finiti", "TAVOLO");
    user.expect_form<TVISEQU>([this](TVISEQU& scelta) {
            EXPECT_EQ(scelta.codice.text(), "TAVOLO");
            user.press("Enter");
        })
        .press("F9");
    EXPECT_EQ(form.tabella["art_codice"].text(), "SEDIA");
    EXPECT_EQ(user.focus(), "v_art_codice_finiti");
}

/// The subcontracting DDTs of a row: those of its order, row and article, by date, each announced.
TEST_F(Strumenti, TheRowsSubcontractingDdtsOpenByDateEachAnnounced) {
    execute("update opt set frn_codice = 'F1' where progressivo = 1");
    add_article(ARC.arcdit, "B");
    for (const auto& [ddt, giorni] : {std::pair{51, 0}, {52, 5}, {53, 2}})
        insert("dvt", {{"progressivo", ddt},
                       {"tipo_documento", "ddt fornitori"},
                       {"data_documento", today() - giorni},
                       {"cambio", 1}});
    // 51 and 52 carry the row; 53 the article of another row, and a row of another order.
    insert("dvr",
           "progressivo, riga, art_codice, quantita, documento_origine, doc_progressivo_origine, doc_riga_origine",
           {{51, 1, "A", 1, "produzione", 1, 1},
            {52, 1, "A", 1, "produzione", 1, 1},
            {53, 1, "B", 1, "produzione", 1, 1},
            {53, 2, "A", 1, "produzione", 2, 1}});
    apri();
    user.press("Ctrl+Enter").click("tab_pannello_bottoni_riga");
    ASSERT_TRUE(user.control<ui::ToolButton>("v_ddt_fornitore").enabled());
    user.expect_message("sono presenti 2 ddt di consegna merce in conto lavoro");
    for (const int numero : {1, 2})
        user.expect_message("ddt di conto lavoro numero " + QString::number(numero))
            .expect_message("il programma GESDDTF non fa parte di questa installazione");
    user.click("v_ddt_fornitore");
}

TEST_F(Strumenti, F9MultipliesTheQuantityTypedForOnePieceByTheOrders) {
    TGESORDP& form = apri();
    user.press("Ctrl+Enter Ins");
    user.fill("v_art_codice_materie_prime", "A").press("Enter");
    ASSERT_EQ(user.focus(), "v_quantita_materie_prime");
    user.type("2").press("F9");
    EXPECT_EQ(form.tabella_righe["quantita"].number(), 30);
    EXPECT_EQ(user.text("v_quantita_materie_prime"), "30");
}

/// The subcontractor F1 works in its own warehouse TERZ.
class Terzista : public Strumenti {
protected:
    Terzista() {
        insert("tma", {{"codice", "TERZ"}, {"descrizione", "Presso terzi"}});
        execute("update frn set tma_codice_conto_terzi = 'TERZ' where codice = 'F1'");
    }

    QString deposito_materie_prime_dopo_f1() {
        TGESORDP& form = apri();
        user.fill("v_frn_codice", "F1").press("Enter");
        return form.tabella["tma_codice_materie_prime"].text();
    }
};

TEST_F(Terzista, ANewSubcontractorWarnsOnPhaseCostsAndBringsItsWarehouse) {
    user.expect_message("essendo modificata la gestione lavorazione sono da rivedere i costi di fase sul ciclo");
    EXPECT_EQ(deposito_materie_prime_dopo_f1(), "TERZ");
}

TEST_F(Terzista, OnceSubcontractingOrdersWentOutTheWarehouseStays) {
    ordine_conto_lavoro(10, 0);
    user.expect_message("è stato emesso un ordine a fornitore", ui::Answer::yes)
        .expect_message("essendo modificata la gestione lavorazione")
        .expect_message("sono già stati emessi ordini di lavorazione con deposito fornitore\rdiverso da quello"
                        " utilizzato per il fornitore selezionato\rnon verrà modificato il deposito di scarico delle"
                        " materie prime");
    EXPECT_EQ(deposito_materie_prime_dopo_f1(), "SEDE");
}

TEST_F(Terzista, AnUnknownSubcontractorIsRefusedAndChangesNothing) {
    TGESORDP& form = apri();
    user.expect_message("codice inesistente\r[ZZ]")
        .expect_form("TVISINH", [this] { user.press("Esc Esc"); })
        .fill("v_frn_codice", "ZZ")
        .press("Enter");
    EXPECT_EQ(user.focus(), "v_frn_codice");
    EXPECT_EQ(form.tabella["tma_codice_materie_prime"].text(), "SEDE");
}

TEST_F(Strumenti, AttachmentsAndMessagesNameTheOrder) {
    execute("update top set messaggio_interattivo = 'si' where codice = 'ORDP'");
    add_user("ROSSI", {{"descrizione", "Mario"}});
    auto& form = user.open<TGESORDP>();
    user.fill("v_progressivo", "1");
    user.expect_form<TGESDAV>([&](TGESDAV& allegati) {
        EXPECT_EQ(allegati.progressivo, 1);
        EXPECT_EQ(allegati.riga_origine, 0);
        EXPECT_EQ(allegati.tipo_documento, "ordine produzione");
        EXPECT_EQ(allegati.art_codice, "TAVOLO");
        user.press("Esc");
    });
    user.click("tool_documenti_allegati");
    user.press("Ctrl+Enter");
    user.expect_form<TINVMSG>([&](TINVMSG&) {
        user.fill("v_destinatario", "ROSSI  Mario").fill("v_testo", "da vedere").click("v_allega_riferimento");
        user.click("v_conferma");
    });
    user.click("tool_invio_messaggio");
    EXPECT_THAT(rows("select modulo_documento, tipo_documento, progressivo_documento from arc.msg_utente"),
                ElementsAre("produzione|ordine [DEMO]|1"));
    (void)form;
}

TEST_F(Strumenti, TheCurrentPhaseIsAquaUntilTheLastOneWhichIsLime) {
    execute("update opt set avanzamento_fasi = 'si'");
    insert("fas", "codice, descrizione, tipo_operazione",
           {{"TAGLIO", "Taglio", "singola"}, {"FINE", "Fine", "singola"}});
    const auto sfondo = [this] { return user.control("v_fas_codice").widget().palette().color(QPalette::Base); };
    const auto tinta = [](const QColor& colore) {
        return ui::tinted(QApplication::palette().color(QPalette::Base), colore);
    };
    insert("opc", "progressivo, sequenza, fas_codice, situazione",
           {{1, "010", "TAGLIO", "completata"}, {1, "020", "FINE", "inserita"}});
    apri();
    EXPECT_EQ(sfondo(), tinta(Qt::cyan));
    user.press("Esc");

    execute("update opc set situazione = 'completata'");
    apri();
    EXPECT_EQ(sfondo(), tinta(QColor(0, 255, 0)));
}

} // namespace
} // namespace zt::test
