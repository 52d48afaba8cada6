#include "core/programmi.h"
#include "framework/GGPARSEL.h"
#include "platform/ui/registry.h"
#include "selection/GGSELCLI.h"
#include "selection/GGSELCODICE.h"
#include "selection/GGSELFRN.h"
#include "selection/GGSELNOM.h"
#include "selection/GGSELTAG.h"
#include "selection/ZZSELEZIONE.h"
#include "tests/selection/selection_test.h"

#include <QScrollArea>

namespace zt::test {
namespace {

using testing::ElementsAre;

class SelectionDialogs : public SelectionTest {
protected:
    SelectionDialogs() {
        set_company("nuovo_vis", "no");
        set_user("filtro_visarc_iniziale", "no");
    }

    TSELEZIONE& open(const QString& class_name) {
        auto dialog = ui::create_form_as<TSELEZIONE>(class_name);
        if (!dialog)
            throw Error(class_name + " is no selection dialog");
        return user.open(std::move(dialog));
    }
};

/// Reaches the field check of a dialog, which the dialog runs on Esc and on leaving its parameters.
template <class Dialog>
class Probe : public Dialog {
public:
    using Dialog::controllo_campi;
};

struct OneField {
    const char* dialog;
    const char* program;
    const char* description;
    const char* stem;
    QString open_bound;
};

TEST_F(SelectionDialogs, OneFieldDialogsKeepTheirOwnRunsAndRowsAndAreLeftByEscOrConferma) {
    const auto z = [](int length) { return QString(length, 'z'); };
    for (const OneField& one : std::initializer_list<OneField>{
             {"TSELTAG", "SELTAG", "Selezione agenti", "tag_codice", z(4)},
             {"TSELTAGCA", "SELTAGCA", "Selezione capi area", "tag_codice", z(4)},
             {"TSELTMA", "SELTMA", "Selezione depositi", "tma_codice", z(4)},
             {"TSELTCC", "SELTCC", "Selezione categorie contabili clienti", "tcc_codice", z(4)},
             {"TSELMTR", "SELMTR", "Selezione matricole", "mtr_codice", z(4)},
             {"TSELTCN", "SELTCN", "Selezione contratti assistenza", "tcn_codice", z(4)},
             {"TSELTCO", "SELTCO", "Selezione causali contabili", "tco_codice", z(4)},
             {"TSELTDO", "SELTDO", "Selezione documenti", "tdo_codice", z(4)},
             {"TSELTMO", "SELTMO", "Selezione causali magazzino", "tmo_codice", z(4)},
             {"TSELTPA", "SELTPA", "Selezione codice pagamento", "tpa_codice", z(4)},
             {"TSELTDA", "SELTDA", "Selezione documenti", "tda_codice", z(4)},
             {"TSELTOP", "SELTOP", "Selezione codice documento produzione", "top_codice", z(4)},
             {"TSELTGM", "SELTGM", "Selezione gruppi merceologici", "tgm_codice", z(4)},
             {"TSELVUO", "SELVUO", "Selezione vuoti a rendere", "vuo_codice", z(4)},
             {"TSELDIP", "SELDIP", "Selezione dipendenti", "dip_codice", z(8)},
             {"TSELTBA", "SELTBA", "Selezione banche", "tba_codice", z(4)},
         }) {
        SCOPED_TRACE(one.dialog);
        const QString stem = one.stem;
        auto& dialog = open(one.dialog);
        EXPECT_EQ(dialog.programma, one.program);
        EXPECT_EQ(static_cast<TFORMBASE&>(dialog).descrizione_programma, one.description);
        EXPECT_FALSE(shown("v_esci"));

        // A blank to-code takes the from-code on entering it, and the open bound on leaving it empty.
        user.control<trzedit_zt>("v_a_" + stem).set_text("  ");
        user.click("v_da_" + stem).type("B1").press("Tab");
        EXPECT_EQ(user.text("v_a_" + stem), "B1");
        user.press("Del Tab");
        EXPECT_EQ(user.text("v_a_" + stem), one.open_bound);

        user.fill("v_selezione_" + stem, "in elenco").press("Tab");
        EXPECT_EQ(user.text("v_da_" + stem), "");
        EXPECT_EQ(user.text("v_a_" + stem), one.open_bound);
        EXPECT_TRUE(shown("v_" + stem + "_lista"));
        user.fill("v_selezione_" + stem, "contiene").press("Tab");
        EXPECT_EQ(user.text("v_a_" + stem), "");
        EXPECT_FALSE(enabled("v_a_" + stem));

        // Esc completes the range before the dialog closes.
        user.fill("v_selezione_" + stem, "escluso da");
        user.press("Esc");
        EXPECT_FALSE(dialog.is_open());
        EXPECT_TRUE(dialog.tasto_escape);
        EXPECT_EQ(read_back(dialog).campo(stem), (criteri_selezione{"escluso da", "", one.open_bound, {}}));
    }
}

TEST_F(SelectionDialogs, HintsNameTheSubjectAndTheKeysOfTheArchive) {
    for (const auto& [dialog, control, hint] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"TSELNOM", "v_da_nom_cap", "cap di inizio selezione [F4 F5 F6]"},
             {"TSELNOM", "v_a_nom_descrizione", "descrizione nominativo di fine selezione"},
             {"TSELNOM", "v_a_nom_tbl01_codice", "codice di fine selezione [F4 F5 F6]"},
             {"TSELFRN", "v_selezione_frn_tzo_codice", "modalità di selezione della zona"},
             {"TSELNOMART", "v_da_art_codice", "codice articolo di inizio selezione [F4 F5 F6]"},
             {"TSELNOMART", "v_selezione_tgm_codice", "modalità di selezione del codice gruppo merceologico"},
             {"TSELVUO", "v_selezione_vuo_codice", "modalità di selezione del codice vuoto"},
             {"TSELTMO", "v_a_tmo_codice", "codice movimento di fine selezione [F4 F5 F6]"},
             {"TSELTCC", "v_a_tcc_codice", "codice documento di fine selezione [F4 F5 F6]"},
             {"TSELIND", "v_ind_codice_lista", "elementi selezionati [Ins=inserisce Canc=cancella]"},
             {"TSELGEN", "v_a_gen_tpc_codice_04", "codice struttura di fine selezione (conto) [F4 F5 F6]"},
             {"TSELGEN", "v_da_gen_codice_alternativo", "codice alternativo di inizio selezione"},
         }) {
        auto created = ui::create_form_as<TSELEZIONE>(dialog);
        EXPECT_EQ(created->find(control)->hint(), hint) << control;
    }
}

TEST_F(SelectionDialogs, AProgramCodeOpensItsDialog) {
    for (const char* code : {"SELCLI", "SELNOM", "SELTMA", "SELDIP", "SELNOMART"}) {
        user.expect_form("T" + QString(code), [&] {
            EXPECT_TRUE(user.form().caption().contains(code));
            user.press("Esc");
        });
        EXPECT_TRUE(esegui_programma(code));
    }
}

TEST_F(SelectionDialogs, TheOpenBoundWaitsForTheOpenFormOnlyWhereTheDialogSaysSo) {
    const auto closed_and_checked = [&]<class Dialog>(Dialog&, const QString& stem) {
        auto& dialog = user.open<Probe<Dialog>>();
        user.close_window();
        EXPECT_FALSE(dialog.is_open());
        dialog.template find<trzedit_zt>("v_a_" + stem)->clear();
        dialog.controllo_campi();
        return dialog.template find<trzedit_zt>("v_a_" + stem)->text();
    };
    // Those of names, customers and suppliers stop once the dialog is closing; the others fill all the same.
    EXPECT_EQ(closed_and_checked(*ui::create<TSELCLI>(), "cli_tag_codice"), "");
    EXPECT_EQ(closed_and_checked(*ui::create<TSELNOM>(), "nom_cap"), "");
    EXPECT_EQ(closed_and_checked(*ui::create<TSELFRN>(), "frn_descrizione"), "");
    EXPECT_EQ(closed_and_checked(*ui::create<TSELTAG>(), "tag_codice"), "zzzz");
    EXPECT_EQ(closed_and_checked(*ui::create<TSELTMA>(), "tma_codice"), "zzzz");
    EXPECT_EQ(closed_and_checked(*ui::create<TSELIND>(), "ind_codice"), "zzzzzzzz");
    EXPECT_EQ(closed_and_checked(*ui::create<TSELNOMART>(), "art_codice"), "zzzzzzzz");
    EXPECT_EQ(closed_and_checked(*ui::create<TSELDIP>(), "dip_codice"), "zzzzzzzz");
}

TEST_F(SelectionDialogs, TheWidestDialogsFitASmallScreenWithEachListOverItsFromCode) {
    for (const auto& [name, stem] : {std::pair{"TSELCLI", "cli_tna_codice"},
                                     {"TSELNOM", "nom_cap"},
                                     {"TSELFRN", "frn_gen_codice"},
                                     {"TSELTMO", "tmo_codice"}}) {
        SCOPED_TRACE(name);
        auto& dialog = open(name);
        const QSize least = static_cast<QScrollArea&>(dialog.window()).widget()->minimumSizeHint();
        EXPECT_LE(least.width(), 1024 - 16);
        EXPECT_LE(least.height(), 768 - 48);
        const QRect from = user.control(QString("v_da_") + stem).widget().geometry();
        user.fill(QString("v_selezione_") + stem, "in elenco");
        const QRect list = user.control(QString("v_") + stem + "_lista").widget().geometry();
        EXPECT_EQ(list.topLeft(), from.topLeft());
        EXPECT_EQ(list.width(), from.width());
        user.screenshot(QString(name).toLower());
        user.press("Esc");
    }
}

TEST_F(SelectionDialogs, EveryLookupThatTheDialogsOpenShips) {
    QStringList missing;
    const auto check = [&](const QString& dialog, const QString& lookup) {
        if (!lookup.isEmpty() &&
            ARC.arc.value("select count(*) from vis where utn_codice = 'VROX' and codice = :codice", lookup.toUpper())
                    .integer() == 0)
            missing << dialog + ": " + lookup;
    };
    int dialogs = 0;
    for (const QString& name : ui::registered_forms()) {
        auto dialog = ui::create_form_as<TSELEZIONE>(name);
        if (!dialog)
            continue;
        ++dialogs;
        for (const trzedit_zt* edit : dialog->components<trzedit_zt>())
            check(name, edit->lookcoll.visname);
        for (const campo_selezione& field : dialog->tabella().campi)
            check(name, field.ins_lookup.isEmpty() ? field.ins_tabella : field.ins_lookup);
    }
    EXPECT_GE(dialogs, 21);
    EXPECT_THAT(missing, testing::IsEmpty());
}

TEST_F(SelectionDialogs, EveryDialogKeepsTheDescriptionsOfTheSelectionItRunsIn) {
    int dialogs = 0;
    for (const QString& name : ui::registered_forms()) {
        if (!name.startsWith("TSEL"))
            continue;
        sessione.filtri.testo_filtro_clienti = "(cli.codice = 'C1')";
        const auto dialog = ui::create_form(name);
        ++dialogs;
        EXPECT_EQ(sessione.filtri.testo_filtro_clienti, "(cli.codice = 'C1')") << name.toStdString();
    }
    EXPECT_GT(dialogs, 20);
}

TEST_F(SelectionDialogs, ASavedSetComesBackWithItsListShown) {
    set_company("filtri_automatici", "no");
    insert("tna", "codice, descrizione", {{"XA", "Uno"}, {"XB", "Due"}});
    auto& first = open("TSELFRN");
    user.fill("v_selezione_frn_tna_codice", "in elenco").press("Tab");
    choose_with_ins({"XA", "XB"});
    system_database().insert("parsel", {{"prg_codice", "SELFRN"},
                                        {"utn_codice", sessione.utente_corrente},
                                        {"descrizione", "estero"},
                                        {"privato", "si"},
                                        {"campi_valori", leggi_campi_valori(first)}});
    user.press("Esc");

    open("TSELFRN");
    EXPECT_FALSE(shown("v_frn_tna_codice_lista"));
    user.click("v_da_frn_tzo_codice");
    user.expect_form<TPARSEL>([&](TPARSEL&) { user.press("Enter"); }).click("tool_leggi_parsel");
    EXPECT_TRUE(shown("v_frn_tna_codice_lista"));
    EXPECT_FALSE(enabled("v_da_frn_tna_codice"));
    EXPECT_FALSE(enabled("v_a_frn_tna_codice"));
    EXPECT_THAT(items("v_frn_tna_codice_lista"), ElementsAre("XA", "XB"));
    EXPECT_EQ(user.text("v_a_frn_tna_codice"), "zzzz");
}

TEST_F(SelectionDialogs, BranchesAreThoseOfTheCallersCustomer) {
    add_customer(ARC.arcdit, "C1");
    add_customer(ARC.arcdit, "C2");
    insert("ind", "cli_codice, indirizzo, descrizione1",
           {{"C1", "F2", "Milano"}, {"C1", "F1", "Torino"}, {"C2", "F3", "Roma"}});
    auto dialog = ui::create<TSELIND>();
    dialog->cli_codice = "C1";
    auto& shown_dialog = user.open(std::move(dialog));
    EXPECT_EQ(user.text("v_cli_codice"), "C1");

    user.click("v_da_ind_codice");
    user.expect_form<TVIS>([&](TVIS& vis) {
        QStringList customers;
        for (const auto& row : vis.query)
            customers << row.field(0).text();
        EXPECT_THAT(customers, ElementsAre("C1", "C1"));
        user.press("Enter");
    });
    user.press("F4");
    EXPECT_THAT(user.text("v_da_ind_codice").toStdString(), testing::AnyOf("F1", "F2"));

    user.fill("v_selezione_ind_codice", "in elenco").press("Tab");
    user.expect_form<TVIS>([&](TVIS& vis) {
        EXPECT_EQ(vis.query.record_count(), 2);
        user.click_cell(vis.v_griglia, 0, 0, ui::Ctrl).click_cell(vis.v_griglia, 1, 0, ui::Ctrl).press("Enter");
    });
    user.press("Ins");
    EXPECT_THAT(items("v_ind_codice_lista"), ElementsAre("F1", "F2"));
    user.click("v_conferma");
    EXPECT_FALSE(shown_dialog.tasto_escape);
}

TEST_F(SelectionDialogs, NameLabelsPostcodesAndZeros) {
    set_company("codice_nom_numerico", "si");
    system_database().execute("delete from pgp where prg_codice = 'GESTBL01'");
    system_database().insert("pgp", {{"prg_codice", "GESTBL01"}, {"descrizione", "settore"}});
    system_database().execute("delete from cap");
    system_database().insert("cap", {{"codice", "BG001"}, {"cap", "24100"}, {"citta", "Bergamo"}});
    system_database().execute("delete from prg where codice = 'GESTBL02'");
    system_database().execute("delete from pgp where prg_codice = 'GESTBL02'");
    open("TSELNOM");
    // The customised description, or the table's name where the installation has no description at all.
    EXPECT_EQ(user.text("l_tbl01"), "settore");
    EXPECT_EQ(user.text("l_tbl02"), "tabella generica 02");

    user.click("v_da_nom_codice").type("45").press("Tab");
    EXPECT_EQ(user.text("v_da_nom_codice"), "00000045");
    user.press("Del Tab");
    EXPECT_EQ(user.text("v_a_nom_codice"), "zzzzzzzz");

    user.click("v_da_nom_cap");
    user.expect_form<TVIS>([&](TVIS&) { user.press("Enter"); });
    user.press("F4");
    EXPECT_EQ(user.text("v_da_nom_cap"), "24100");
    user.fill("v_selezione_nom_cap", "in elenco").press("Tab");
    EXPECT_EQ(user.text("v_a_nom_cap"), "zzzzzzzzzz");
    choose_with_ins({"24100"});
    EXPECT_THAT(items("v_nom_cap_lista"), ElementsAre("24100"));
}

TEST_F(SelectionDialogs, CommercialTypesSettleTheCategoryFromEveryModeCombo) {
    auto& dialog = open("TSELNOMART");
    user.click("v_da_tcm_codice").type("C1").press("Tab Del Tab");
    EXPECT_EQ(user.text("v_a_tcm_codice"), "zzzzzzzz");
    user.fill("v_selezione_tcm_codice", "in elenco");
    user.fill("v_selezione_art_codice", "in elenco");
    user.control<trzedit_zt>("v_da_art_codice").set_text("A1");
    user.press("Tab");
    EXPECT_EQ(user.text("v_da_tcm_codice"), "");
    EXPECT_EQ(user.text("v_a_tcm_codice"), "zzzzzzzz");
    EXPECT_EQ(user.text("v_da_art_codice"), "A1");
    user.click("v_conferma");
    EXPECT_FALSE(dialog.tasto_escape);
}

TEST_F(SelectionDialogs, AgentsEmptyTheirExtraConditionsEveryTime) {
    filtro_extra.agenti = "and tag.zona = 'N'";
    selezione_archivio agents;
    user.expect_form<TSELTAG>([&](TSELTAG&) { user.click("v_conferma"); });
    selezione_agenti(agents);
    EXPECT_TRUE(filtro_extra.agenti.isEmpty());
    EXPECT_FALSE(agents.tasto_escape);
    EXPECT_TRUE(agents.eseguito);
    EXPECT_EQ(agents.campo("tag_codice"), (criteri_selezione{"incluso in", "", "zzzz", {}}));
}

TEST_F(SelectionDialogs, AFixedWarehouseSetsItsFieldAlone) {
    selezione_archivio warehouses;
    warehouses.tasto_escape = true;
    warehouses["tma_codice"] = {.modo = "in elenco", .lista = {"02"}};
    selezione_depositi(warehouses, "01");
    EXPECT_EQ(warehouses.campo("tma_codice"), (criteri_selezione{"incluso in", "01", "01", {}}));
    EXPECT_TRUE(warehouses.tasto_escape);
    EXPECT_FALSE(warehouses.eseguito);

    user.expect_form<TSELTMA>([&](TSELTMA&) {
        EXPECT_EQ(user.text("v_da_tma_codice"), "01");
        user.press("Esc");
    });
    selezione_depositi(warehouses);
    EXPECT_TRUE(warehouses.eseguito);
}

TEST_F(SelectionDialogs, NamesAndSuppliersWithAFixedCodeOpenEveryOtherField) {
    selezione_archivio names;
    selezione_nominativi(names, "N1");
    EXPECT_EQ(names.campo("nom_codice"), (criteri_selezione{"incluso in", "N1", "N1", {}}));
    EXPECT_EQ(names.campo("nom_cap").a, QString(10, 'z'));
    EXPECT_EQ(names.campo("nom_tbl02_codice").a, "zzzz");

    set_company("selfrn_filtro_extra", "si");
    selezione_archivio suppliers;
    user.expect_form<TSELFRN01>([&](TSELFRN01&) { user.press("Esc"); });
    selezione_fornitori(suppliers, "F1");
    EXPECT_EQ(suppliers.campo("frn_gen_codice").a, "zzzzzzzz");
    EXPECT_FALSE(suppliers.tasto_escape);
}

} // namespace
} // namespace zt::test
