#include "production/GGGESORDP1.h"
#include "production/GGGESORDP2.h"
#include "production/GGVISOVR01.h"
#include "tests/kit/company/company.h"
#include "tests/kit/installed/rows.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

/// The least production-order form that opens the two dialogs of extra data, as the real one does: two fields of its
/// own in the header and two in the row.
class TORDINE : public TGESDOC {
    trzdbnumericedit_zt& v_quantita =
        add<trzdbnumericedit_zt>("v_quantita", {.label = "quantità", .data = {tabella, "quantita"}});
    trzdbedit_zt& v_formula = add<trzdbedit_zt>("v_formula", {.label = "formula", .data = {tabella, "formula"}});
    trzdbnumericedit_zt& v_quantita_riga =
        add<trzdbnumericedit_zt>("v_quantita_riga", {.label = "quantità", .data = {tabella_righe, "quantita"}});
    trzdbedit_zt& v_tma_codice =
        add<trzdbedit_zt>("v_tma_codice", {.label = "deposito", .data = {tabella_righe, "tma_codice"}});

    void FormCreate() override {
        tabella.set_sql("select * from opt where progressivo = :progressivo");
        tabella_righe.set_sql("select * from opr where progressivo = :progressivo order by riga");
        v_progressivo.lookup = {.table = "opt", .visname = "OPT"};
        tab_pagina1.set_layout(Column{v_quantita, v_formula});
        v_griglia_righe.set_columns({{.field = "riga"}, {.field = "art_codice", .title = "articolo"}});
        tab_pagina_righe.set_layout(Column{v_quantita_riga, v_tma_codice});
        TGESDOC::FormCreate();
    }
    void pannello_codiceExit() override {
        TGESDOC::pannello_codiceExit();
        if (torna_progressivo)
            abilita_codice();
    }
    void dati_extra_testata() override { apri_dati_extra_testata_ordine(*this); }
    void dati_extra_riga() override { apri_dati_extra_riga_ordine(*this); }
};

class OrderExtraData : public CompanyTest {
protected:
    OrderExtraData() {
        for (const char* articolo : {"TAVOLO", "SEDIA", "GAMBA", "GAMBA2"})
            add_article(ARC.arcdit, articolo);
        execute("update art set tum_codice = 'KG' where codice = 'GAMBA2'");
        add_name(ARC.arcdit, "K", {{"descrizione1", "Rossi"}, {"citta", "Milano"}});
        add_customer(ARC.arcdit, "K");
        insert("ovt", {{"progressivo", 5},
                       {"tipo_documento", "ordine"},
                       {"cli_codice", "K"},
                       {"numero_documento", 12},
                       {"data_documento", Date(2026, 3, 2)},
                       {"cambio", 1}});
        insert("ovr", "progressivo, riga, art_codice, descrizione1, quantita, quantita_evasa",
               {{5, 1, "TAVOLO", "Tavolo", 20, 5}, {5, 2, "SEDIA", "Sedia", 4, 0}});
        insert("top", {{"codice", "INT"}, {"descrizione", "interattivo"}, {"scarico_componenti_interattivo", "si"}});
        insert("opt", {{"progressivo", 1}, {"art_codice", "TAVOLO"}, {"quantita", 10}, {"descrizione", "prima"}});
        insert("opr", {{"progressivo", 1}, {"riga", 1}, {"art_codice", "GAMBA"}, {"quantita", 40}});
        // An order already made for the first customer-order row, and a sub-order, which no order derives from.
        insert("opt", {{"progressivo", 2},
                       {"art_codice", "TAVOLO"},
                       {"quantita", 4},
                       {"quantita_evasa", 1},
                       {"ovr_progressivo", 5},
                       {"ovr_riga", 1}});
        insert("opt", {{"progressivo", 3},
                       {"art_codice", "SEDIA"},
                       {"documento_origine", "ordine produzione"},
                       {"doc_progressivo_origine", 2}});
    }

    /// The order's header, with the order's quantity changed to 7 but not yet saved, and its dialog open.
    TORDINE& header(const std::function<void()>& script) {
        auto& form = user.open<TORDINE>();
        user.type("1").press("Ctrl+Enter").fill("v_quantita", "7").press("Tab");
        user.expect_form("TGESORDP1", script).press("F12");
        return form;
    }

    /// The order's row, with the component's quantity changed to 44 but not yet saved, and its dialog open.
    TORDINE& row(const std::function<void()>& script) {
        auto& form = user.open<TORDINE>();
        user.type("1").press("Ctrl+Enter Ctrl+Enter Tab").fill("v_quantita_riga", "44").press("Tab");
        user.expect_form("TGESORDP2", script).press("F12");
        return form;
    }

    User user;
};

TEST_F(OrderExtraData, EscGivesBackOnlyWhatTheHeaderDialogChangedAndConfirmKeepsItForTheSave) {
    auto& form = header([&] {
        user.click("v_descrizione").type(" e seconda");
        user.fill("v_peso_lordo_etichetta", "12,5").press("Tab");
        user.press("Esc");
    });
    EXPECT_EQ(form.tabella["quantita"], 7) << "what was typed in the order before the dialog stays";
    EXPECT_EQ(form.tabella["descrizione"], "prima");
    EXPECT_EQ(form.tabella["peso_lordo_etichetta"], 0);

    user.expect_form("TGESORDP1",
                     [&] {
                         user.fill("v_quantita_etichetta", "1,123456").press("Tab");
                         user.fill("v_tda_codice_ordine", "").press("Ctrl+Enter");
                         EXPECT_EQ(user.focus(), "v_conferma");
                         user.press("Enter");
                     })
        .press("F12");
    user.click("tool_f8");
    EXPECT_THAT(rows("select quantita, descrizione, quantita_etichetta from opt where progressivo = 1"),
                ElementsAre("7|prima|1,123456"));
}

TEST_F(OrderExtraData, ACustomerOrderRowIsLinkedOnlyWhenItExistsAndIsOfTheOrdersArticle) {
    header([&] {
        user.fill("v_ovr_progressivo", "99").press("Tab");
        EXPECT_EQ(user.focus(), "v_ovr_progressivo");
        EXPECT_EQ(user.text("v_ovr_descrizione"), "codice inesistente");
        EXPECT_EQ(user.text("v_ovr_progressivo"), "");

        user.fill("v_ovr_progressivo", "5").press("Tab");
        EXPECT_EQ(user.text("v_ovr_descrizione"), "Rossi Milano ordine n. 12 del 02/03/2026");
        user.fill("v_ovr_riga", "2")
            .expect_message("il codice articolo della riga dell'ordine cliente\r"
                            "è diverso da quello utilizzato nell'ordine di produzione")
            .press("Tab");
        EXPECT_EQ(user.focus(), "v_ovr_progressivo");
        EXPECT_EQ(user.text("v_ovr_riga"), "");

        // F4 lists the open rows of the order's article, with what production orders already make of them.
        user.expect_form<TVISOVR01>([&](TVISOVR01& scelta) {
                ASSERT_EQ(scelta.query.record_count(), 1);
                EXPECT_EQ(scelta.query["cli_descrizione"], "Rossi");
                EXPECT_EQ(scelta.query["quantita_evadere"], 15);
                EXPECT_EQ(scelta.query["quantita_documenti"], 4);
                EXPECT_EQ(scelta.query["quantita_evasa_documenti"], 1);
                user.press("Esc");
            })
            .press("F4");
        EXPECT_EQ(user.text("v_ovr_progressivo"), "") << "nothing chosen, nothing written";
        user.expect_form<TVISOVR01>([&](TVISOVR01&) { user.press("Enter"); }).press("F4");
        EXPECT_EQ(user.text("v_ovr_riga"), "1");
        user.click("v_conferma");
    });
    user.click("tool_f8");
    EXPECT_THAT(rows("select ovr_progressivo, ovr_riga from opt where progressivo = 1"), ElementsAre("5|1"));
}

TEST_F(OrderExtraData, ForSupplierOrdersTheCustomerRowSumsOnlyTheRowsBoughtForIt) {
    // The second row was bought for component row 1 of production order 5, which carries the same two numbers.
    without_triggers("oar", [&] {
        insert("oat", {{"progressivo", 1}, {"cambio", 1}});
        insert("oar", "progressivo, riga, art_codice, quantita, quantita_evasa, ovr_tipo, ovr_progressivo, ovr_riga",
               {{1, 1, "TAVOLO", 3, 1, "cliente", 5, 1}, {1, 2, "TAVOLO", 50, 0, "produzione", 5, 1}});
    });
    const auto scelta = ui::create<TVISOVR01>();
    scelta->art_codice = "TAVOLO";
    scelta->chiamante = "gesacq02";
    user.expect_form<TVISOVR01>([&](TVISOVR01&) {
        EXPECT_EQ(scelta->query["quantita_documenti"], 3);
        EXPECT_EQ(scelta->query["quantita_evasa_documenti"], 1);
        user.press("Enter");
    });
    scelta->ShowModal();
    EXPECT_EQ(scelta->progressivo, 5);
    EXPECT_EQ(scelta->riga, 1);
    EXPECT_EQ(scelta->quantita, 15);
}

TEST_F(OrderExtraData, TheFinishedArticleFollowsTheTopOrderWhichCannotBeASubOrder) {
    header([&] {
        user.fill("v_progressivo_finito", "3");
        user.expect_message("codice inesistente").expect_form("TVISINH", [&] { user.press("Esc Esc"); }).press("Tab");
        EXPECT_EQ(user.focus(), "v_progressivo_finito");

        user.fill("v_progressivo_finito", "2").press("Tab");
        EXPECT_EQ(user.text("v_art_codice_finito"), "TAVOLO");
        EXPECT_TRUE(user.control<ui::Field>("v_art_codice_finito").read_only());
        user.fill("v_progressivo_finito", "").press("Tab");
        EXPECT_FALSE(user.control<ui::Field>("v_art_codice_finito").read_only());
        user.click("v_conferma");
    });
}

TEST_F(OrderExtraData, TheRowDialogKeepsWhatWasTakenForFulfilledOrInteractiveOrders) {
    struct caso {
        const char* situazione;
        const char* top_codice;
        bool modificabile;
    };
    for (const caso& c : {caso{"inserito", "", true}, caso{"evaso", "", false}, caso{"inserito", "INT", false}}) {
        SCOPED_TRACE(std::string(c.situazione) + " " + c.top_codice);
        without_triggers("opt", [&] {
            execute("update opt set situazione = :s, top_codice = :t where progressivo = 1", c.situazione,
                    c.top_codice);
        });
        row([&] {
            EXPECT_EQ(user.control<ui::Field>("v_art_codice_prelevato").read_only(), !c.modificabile);
            EXPECT_EQ(user.control<ui::Field>("v_quantita_prelevata").read_only(), !c.modificabile);
            user.press("Esc");
        });
        user.press("Esc Esc").close_window();
    }
}

TEST_F(OrderExtraData, TheRowTakesACheckedArticleWithItsDecimalsAndEscGivesBackOnlyTheDialogsFields) {
    auto& form = row([&] {
        user.fill("v_art_codice_prelevato", "NESSUNO");
        user.expect_message("codice inesistente").expect_form("TVISINH", [&] { user.press("Esc Esc"); }).press("Tab");
        EXPECT_EQ(user.focus(), "v_art_codice_prelevato");
        user.fill("v_art_codice_prelevato", "GAMBA2").press("Tab");
        EXPECT_EQ(user.text("v_art_descrizione_prelevato"), "GAMBA2");
        user.fill("v_quantita_prelevata", "1,2345").press("Tab");
        EXPECT_EQ(user.text("v_quantita_prelevata"), "1,234") << "the three decimals of the article taken";
        user.fill("v_note", "a mano").press("Esc");
    });
    EXPECT_EQ(form.tabella_righe["quantita"], 44);
    EXPECT_EQ(form.tabella_righe["art_codice_prelevato"], "");
    EXPECT_EQ(form.tabella_righe["note"].text(), "");

    user.expect_form("TGESORDP2",
                     [&] {
                         user.fill("v_art_codice_prelevato", "GAMBA2").press("Tab");
                         user.fill("v_art_codice_standard", "GAMBA").press("Ctrl+Enter Enter");
                     })
        .press("F12");
    user.click("tool_f8");
    EXPECT_THAT(rows("select quantita, art_codice_prelevato, art_codice_standard from opr where progressivo = 1"),
                ElementsAre("44|GAMBA2|GAMBA"));
}

} // namespace
} // namespace zt::test
