#include "lookup/GGSCEARC.h"
#include "lookup/GGVIS.h"
#include "lookup/GGVISQUERY.h"
#include "tests/kit/python/python.h"
#include "tests/lookup/lookup_test.h"

#include "platform/base/scoped.h"
#include "platform/io/process.h"

namespace zt::test {
namespace {

/// A maintenance program that opens a lookup of its own, and adds an article.
class TPROVAGES : public TBASE {
    void FormShow() override {
        Variant other = "altro";
        lookup_archivio(ARC.arcdit, "tum", "TUM", other);
        add_article(ARC.arcdit, codice.text() + "B");
        Close();
    }
};
ZT_REGISTER_FORM(TPROVAGES);

class ClassicLookup : public LookupTest {
protected:
    ClassicLookup() {
        set_company("nuovo_vis", "no");
        set_user("filtro_visarc_iniziale", "si");
    }

    Variant articles(const Variant& start, std::function<void(TVIS&)> script, const opzioni_lookup& options = {}) {
        return look_up<TVIS>("art", start, std::move(script), options);
    }
    /// Types a filter from the grid, and applies it.
    User& filter(const QString& text) { return user.type(text).press("Enter"); }
    void select_in(const QString& list_name, const QString& item) {
        auto& list = user.control<ui::ListBox>(list_name);
        list.set_focus();
        list.set_index(static_cast<int>(list.items().indexOf(item)));
        list.on_change();
    }
};

TEST_F(ClassicLookup, FiltersSortsSavesItsLayoutAndReturnsACode) {
    set_user("risoluzione_video", 125);
    const QStringList shipped = rows("select * from arc.vis where codice = 'ART'");

    const Variant code = articles("", [&](TVIS& vis) {
        EXPECT_EQ(vis.caption(), "VIS ART VROX  Visualizzazione articoli");
        EXPECT_TRUE(fits_a_small_screen(vis));
        EXPECT_EQ(shown(vis), "");
        filter("v");
        EXPECT_EQ(shown(vis), "V10 V20 V30");

        user.click_title(vis.v_griglia, 1).type("\\' or 1=1 -- ").press("F4");
        EXPECT_EQ(shown(vis), "");
        filter("inox%vit");
        EXPECT_EQ(shown(vis), "V20 V10");
        user.click("v_obsoleti").screenshot("lookup_classic");
        EXPECT_EQ(shown(vis), "V20 V10 V40");

        vis.v_griglia.set_column_width(0, 200);
        vis.v_griglia.set_column_width(1, 333);
        user.expect_message("attivazione del filtro completo").click("v_salva_layout");
        user.click("v_salva_layout").press("Enter");
    });

    EXPECT_EQ(code, "V20");
    const sql::Query own = own_definition("ART");
    ASSERT_EQ(own.record_count(), 1);
    EXPECT_TRUE(own["larghezza_colonne"].text().startsWith("160;266;"));
    EXPECT_TRUE(own["testo_sql"].text().endsWith("\r\nwhere lower(art.descrizione1)\r\norder by 2"));
    EXPECT_EQ(own["record_standard"], "no");
    EXPECT_EQ(rows("select * from arc.vis where codice = 'ART' and utn_codice = 'VROX'"), shipped);

    articles("inox", [&](TVIS& vis) {
        EXPECT_EQ(shown(vis), "D10 V20 V10");
        EXPECT_EQ(vis.v_griglia.column_width(0), 200);
        user.press("Enter");
    });
}

TEST_F(ClassicLookup, DocumentTotalsShowAsAmounts) {
    insert("pvt", {{"progressivo", 7},
                   {"tipo_documento", "preventivo"},
                   {"numero_documento", 12},
                   {"cambio", 1},
                   {"importo_totale", 12851.6}});
    look_up<TVIS>("PVTPRE", 7,
                  [&](TVIS& vis) {
                      const int totale = vis.v_griglia.column_index("totale");
                      EXPECT_EQ(vis.v_griglia.cell_text(0, totale), "12.851,60");
                      EXPECT_EQ(vis.v_griglia.cell_text(0, vis.v_griglia.column_index("numero")), "12");
                      user.press("Enter");
                  },
                  {.filtro_01 = "preventivo"});
}

TEST_F(ClassicLookup, EscEmptiesTheFilterThenGivesTheStartValueBack) {
    EXPECT_EQ(articles("V1",
                       [&](TVIS& vis) {
                           EXPECT_EQ(shown(vis), "V10");
                           EXPECT_TRUE(sessione.lookup_aperto);
                           user.press("Esc");
                           EXPECT_EQ(user.focus(), "v_filtro");
                           user.press("Esc");
                       }),
              "V1");
    EXPECT_EQ(articles("Z", [&](TVIS&) { user.expect_message("con la griglia vuota").press("Enter"); }), "Z");
}

TEST_F(ClassicLookup, NumericCodesArePaddedButAnEmptyFieldStaysEmpty) {
    set_company("codice_articolo_numerico", "si");
    EXPECT_EQ(articles("12", [&](TVIS&) { user.press("Esc Esc"); }), "000000012");
    EXPECT_EQ(articles("",
                       [&](TVIS& vis) {
                           EXPECT_EQ(user.text("v_filtro"), "000000000");
                           filter(" ");
                           EXPECT_EQ(shown(vis), "D10 V10 V20 V30");
                           user.press("Esc");
                       }),
              "");
}

TEST_F(ClassicLookup, WithoutAFilterTheTextPositionsTheGrid) {
    set_user("filtro_visarc_iniziale", "no");
    sessione.filtro_gesarc = "codice <> 'V10'";
    articles("v2", [&](TVIS& vis) {
        EXPECT_EQ(shown(vis), "D10 V20 V30");
        EXPECT_EQ(vis.query["codice"], "V20");
        sessione.filtro_gesarc = "altrove = 1";
        filter("e");
        EXPECT_EQ(vis.query["codice"], "V10");
        user.press("Ctrl+Right");
        EXPECT_EQ(shown(vis), "D10 V20 V10 V30");
        EXPECT_EQ(vis.query["codice"], "V10");
        user.click_title(vis.v_griglia, 1);
        EXPECT_EQ(shown(vis), "V30 V10 V20 D10");
        user.press("F7 Ctrl+F1");
        EXPECT_EQ(shown(vis), "V10");
    });
    EXPECT_TRUE(sessione.stampa_dopo_lookup);
}

TEST_F(ClassicLookup, DateColumnsTakeShortcutsAndFindEmptyDates) {
    const FixedClock clock(Date(today().year(), 3, 2));
    insert(
        "arc.vis",
        {{"utn_codice", "VROX"},
         {"codice", "PROVA"},
         {"codice_ritorno", "p.codice;p.data"},
         {"testo_sql", "select p.codice \"codice\", p.data \"data\", p.ese_codice \"esercizio\" from p where p.data"}});
    as_administrator("create table p (codice int, data date, ese_codice varchar(4))");
    insert("p", "codice, data, ese_codice",
           {{1, today() - 1, sessione.esercizio_corrente}, {2, {}, sessione.esercizio_corrente}, {3, {}, "1999"}});

    const Variant key = look_up<TVIS>("PROVA", {}, [&](TVIS& vis) {
        user.click("v_data_nulla").press("F2");
        EXPECT_EQ(shown(vis), "2");
        user.click("v_esercizio_fiscale");
        EXPECT_EQ(shown(vis), "2 3");
        user.click("v_data_nulla").expect_message("non è una data valida").type("x999999").press("Enter");
        user.type("i").press("Enter");
        EXPECT_EQ(user.text("v_filtro"), (today() - 1).text());
        user.press("Enter");
    });
    EXPECT_EQ(key, Variant(Variant::List{1, today() - 1}));
}

TEST_F(ClassicLookup, FixedCallerAndExtraFiltersNarrowTheRows) {
    define("ART", {{"campi", "art.codice <> 'V10'"}, {"filtro_02", "art.codice"}, {"operazione_filtro_02", "<>"}});
    set_user("gestione_filtro_fisso_vis", "si");
    articles("V",
             [&](TVIS& vis) {
                 EXPECT_EQ(shown(vis), "V30");
                 EXPECT_EQ(user.screenshot("lookup_filters").text("v_filtro_impostato"), "codice ≠ V10 e codice ≠ V20");
                 user.click("v_filtro_fisso");
                 EXPECT_EQ(shown(vis), "V10 V20 V30");
                 filter("v")
                     .fill("v_campo_filtro_extra", "descrizione")
                     .fill("v_valore_filtro_extra", "INOX")
                     .press("Enter");
                 EXPECT_EQ(shown(vis), "V10 V20");
                 user.press("Enter");
             },
             {.filtro_02 = "V20"});
}

TEST_F(ClassicLookup, TheLotsOfAnArticleReadInWordsFromTheOpening) {
    set_company("decimali_max_quantita", 3);
    insert("lot", {{"art_codice", "V10"}, {"lotto", "L1"}, {"esistenza", 12.5}, {"disponibilita", -1234.25}});
    insert("lot", {{"art_codice", "V20"}, {"lotto", "L2"}});
    look_up<TVIS>("LOT", {},
                  [&](TVIS& vis) {
                      EXPECT_EQ(user.text("v_filtro_impostato"), "articolo = V10");
                      QStringList headings;
                      for (int column = 0; column < vis.v_griglia.column_count(); ++column)
                          headings << vis.v_griglia.column(column).title;
                      EXPECT_EQ(headings.join('|'),
                                "lotto ▴|articolo|descrizione|scadenza|esistenza|disponibilità|chiuso");
                      filter(" ");
                      EXPECT_EQ(shown(vis), "L1");
                      EXPECT_EQ(vis.v_griglia.cell_text(0, 5), "-1.234,250");
                      user.screenshot("lookup_lots").press("Esc");
                  },
                  {.filtro_01 = "V10"});
}

TEST_F(ClassicLookup, TheLastFilterIsRemembered) {
    sessione.memoria_lookup.emplace();
    articles("", [&](TVIS&) { user.type("20").press("F3 Enter"); });
    EXPECT_EQ(articles("", [&](TVIS&) { user.press("Enter"); }), "V20");
}

TEST_F(ClassicLookup, MultipleSelectionListsTheLastPartOfTheKey) {
    const auto mark_two = [&](TVIS& vis) {
        filter("v").click_cell(vis.v_griglia, 0, 0, ui::Ctrl).click_cell(vis.v_griglia, 2, 0, ui::Ctrl).press("Enter");
    };
    EXPECT_TRUE(articles("", mark_two, {.multiselezione = true}).is_blank());
    EXPECT_EQ(chosen, (QStringList{"V10", "V30"}));

    define("ART", {{"codice_ritorno", "art.codice;art.descrizione1"}});
    articles("", mark_two, {.multiselezione = true});
    EXPECT_EQ(chosen, (QStringList{"Vite inox", "Vite zincata"}));

    define("ART", {{"codice_ritorno", "art.codice;art.descrizione1;art.obsoleto"}});
    articles("V", [&](TVIS&) { user.expect_message("codice non assegnabile").press("Enter"); },
             {.multiselezione = true});
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(ClassicLookup, NestedLookupsLeaveTheResultAlone) {
    add_supplier(ARC.arcdit, "F1");
    insert("arf", {{"art_codice", "V30"}, {"frn_codice", "F1"}, {"codice_articolo_fornitore", "ZN-3"}});
    const auto leave = [&](TVIS&) { user.close_window(); };

    EXPECT_EQ(articles("D", [&](TVIS&) { user.expect_form<TVIS>(leave).press("Ctrl+F9 Esc Esc"); }), "D");
    EXPECT_EQ(
        articles("D",
                 [&](TVIS&) { user.expect_form<TVIS>([&](TVIS&) { filter("zn").press("Enter"); }).press("Ctrl+F10"); }),
        "V30");
    EXPECT_EQ(articles("D",
                       [&](TVIS& vis) {
                           user.expect_form<TVIS>(leave).press("F5");
                           EXPECT_EQ(shown(vis), "D10 D10B");
                           user.press("Down Esc Esc");
                       },
                       {.programma_gestione = "PROVAGES"}),
              "D10");
}

TEST_F(ClassicLookup, AMissingOrBrokenDefinitionIsExplained) {
    user.expect_message("non esiste la query di lookup: NESSUNA");
    EXPECT_EQ(look_up<TVIS>("NESSUNA", "x", [&](TVIS&) { user.press("F2 F5 Enter Esc"); }), "x");

    for (const char* broken :
         {"si;si;", "select art.manca \"a\" from art where art.manca", "select art.id \"a\" from art"}) {
        define("ART", {{"testo_sql", broken}});
        user.expect_message("impossibile aprire la query di lookup ART");
        Variant code = "x";
        lookup_archivio(ARC.arcdit, "art", "ART", code);
        EXPECT_EQ(code, "x");
    }
}

TEST_F(ClassicLookup, TheChooserAddsRenamesAndMovesColumns) {
    articles("V", [&](TVIS& vis) {
        user.expect_form<TSCEARC>([&](TSCEARC& chooser) {
            select_in("ListBoxCampi", "art.tcm_codice");
            user.click("BtnCampi");
            EXPECT_EQ(chooser.colonne.lista_campi_logici.back(), "art_tcm_codice_aggiunto");
            select_in("ListBoxGriglia", "art.tcm_codice");
            for (const char* refused : {"a\" from b", "a,b", "a\\", ""})
                EXPECT_EQ(user.fill("v_descrizione_campo", refused).press("Enter").focus(), "v_descrizione_campo");
            user.expect_message("già stata definita").enter("codice").enter("Categoria d'uso");
            auto& list = user.control<ui::ListBox>("ListBoxGriglia");
            list.on_drop(list, 0);
            user.expect_message("non è nella lista").fill("v_campo_ordinamento_secondario", "x").press("Enter");
            user.enter("ART.ID").screenshot("lookup_chooser").click("v_conferma");
        });
        user.click("v_layout");
        EXPECT_EQ(vis.v_griglia.column(0).field, "categoria d'uso");
        EXPECT_TRUE(vis.query.sql().endsWith("order by art.codice asc,art.id asc"));

        user.expect_form<TSCEARC>([&](TSCEARC& chooser) {
            select_in("ListBoxGriglia", "art.codice");
            user.click("BtnGrigliaTutti");
            EXPECT_EQ(chooser.colonne.lista_campi_logici, QStringList{"obsoleto"});
            user.click("v_conferma");
        });
        user.expect_message("eliminato il campo di ordinamento: codice").click("v_layout");
        EXPECT_EQ(vis.v_griglia.column_count(), 6);
        user.expect_message("attivazione del filtro", ui::Answer::no).click("v_salva_layout").press("Enter");
    });
    EXPECT_EQ(own_definition("ART")["tipo_filtro"], "standard");
    EXPECT_EQ(articles("V3", [&](TVIS&) { user.press("Enter"); }), "V30");
}

// On a server the passwords of `utn` rest in a store that no user's account reads: a clerk's lookup of the users,
// with every column chosen, shows none.
TEST_F(ClassicLookup, TheUsersLookupShowsNoPassword) {
    act_as("ROSSI");
    execute("update arc.utn set user_password = 'posta-rossi', user_password_pec = 'pec-rossi' where codice = 'ROSSI'");
    user.expect_form<TVIS>([&](TVIS& vis) {
        user.expect_form<TSCEARC>([&](TSCEARC&) {
            EXPECT_TRUE(user.control<ui::ListBox>("ListBoxCampi").items().contains("utn.user_password"));
            user.click("BtnCampiTutti").click("v_conferma");
        });
        user.click("v_layout");
        EXPECT_NE(shown(vis).find("ROSSI"), std::string::npos);
        EXPECT_EQ(shown(vis).find("rossi"), std::string::npos);
        vis.Close();
    });
    Variant start = "";
    esegui_lookup(ARC.arc, "utn", "UTN", start, {}, chosen);
}

TEST_F(ClassicLookup, TheMultipleFilterIsTypedOrStored) {
    insert("arc.flt", "tbl_codice, filtro, tbl_campo_01, operazione_01, operatore_02, tbl_campo_02, operazione_02",
           {{"ART", "per nome", "descrizione1 - nome", "%", "", "codice", "="},
            {"ART", "rotto", "peso", "=", "", "", ""}});
    articles("", [&](TVIS& vis) {
        const auto define_filter = [&](const std::function<void()>& script) {
            user.expect_form<TVISARCFI>([&](TVISARCFI&) { script(); }).click("v_abilita_filtro_multiplo");
        };
        filter(" ");
        define_filter([&] {
            user.fill("v_lista_campi_01", "descrizione").fill("v_operazione_01", "che comprende");
            user.fill("v_valore_filtro_alfa_01", "ZINC").fill("v_operatore_02", "oppure");
            user.fill("v_valore_filtro_alfa_02", "D10").screenshot("lookup_filter").click("v_conferma");
        });
        EXPECT_EQ(shown(vis), "D10 V30");
        EXPECT_EQ(user.text("v_filtro_impostato"), "filtro multiplo: descrizione contiene ZINC oppure codice = D10");

        define_filter([&] {
            EXPECT_EQ(user.text("v_valore_filtro_alfa_01"), "ZINC");
            user.expect_message("campi non presenti nel lookup").fill("v_filtro", "rotto").fill("v_filtro", "per nome");
            EXPECT_EQ(user.text("v_campo_01"), "nome contiene:");
            user.fill("v_filtro_alfa_01", "lunga").fill("v_filtro_alfa_02", "V10");
            user.screenshot("lookup_stored_filter").click("v_conferma");
        });
        EXPECT_EQ(shown(vis), "V20");
        user.click("v_disabilita_filtro_multiplo");
        EXPECT_EQ(shown(vis), "D10 V10 V20 V30");
        user.press("Esc");
    });
}

TEST_F(ClassicLookup, ACustomQueryRunsWithItsParameter) {
    define("ART", {{"query_personalizzata", "si"},
                   {"codice_ritorno", "articolo"},
                   {"larghezza_colonne", "90;"},
                   {"testo_sql",
                    "select codice articolo, descrizione1 from art where descrizione1 like /*PARAMETRO*/ order by 1"}});
    const ScopedValue opener(io::document_opener, [](const QString&) {});

    const Variant code = articles("Dado", [&](TVIS& vis) {
        EXPECT_EQ(user.text("v_numero_record"), "trovato 1 record");
        filter("\\' or 1=1 -- ");
        EXPECT_EQ(shown(vis), "");
        filter("Vite").screenshot("lookup_custom");
        EXPECT_EQ(user.text("v_numero_record"), "trovati 3 record");

        user.right_click(vis.cx_griglia).choose("salva larghezza colonne");
        user.right_click(vis.cx_griglia).expect_file_dialog(home("a.xlsx")).choose("Excel");
        EXPECT_EQ(user.control<ui::StatusBar>("statusbar").text(), "scritto il file " + home("a.xlsx"));
        user.expect_form<TVISQUERY>([&](TVISQUERY& editor) {
            user.control<ui::Memo>("v_testo_query").set_text(editor.testo + " desc");
            user.screenshot("lookup_sql").click("v_conferma");
        });
        user.click("v_bottone_personalizzato").press("Enter");
    });

    EXPECT_EQ(code, "V40");
    EXPECT_EQ(workbook_rows(home("a.xlsx")).size(), 4);
    const sql::Query own = own_definition("ART");
    EXPECT_EQ(own["larghezza_colonne"], "90;150;");
    EXPECT_EQ(own["record_standard"], "no");
    EXPECT_TRUE(own["testo_sql"].text().endsWith("order by 1"));
}

} // namespace
} // namespace zt::test
