#include "core/controlli.h"
#include "framework/GGESEGUI.h"
#include "platform/base/scoped.h"
#include "platform/grid/outline.h"
#include "platform/io/paths.h"
#include "platform/report/devices.h"
#include "platform/report/print_dialog.h"
#include "pricing/GGDETEVA.h"
#include "results/GGESEQUERY.h"
#include "results/GGHELPDEVX.h"
#include "results/GGPIVOTQUERY.h"
#include "results/GGSTAQUERY.h"
#include "results/GGVISESEGUI.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/hands.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace zt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Programs that a result row opens.
class TPROGRAMMAUNO : public TBASE {};
class TPROGRAMMADUE : public TBASE {};
ZT_REGISTER_FORM(TPROGRAMMAUNO);
ZT_REGISTER_FORM(TPROGRAMMADUE);

class ResultGrid : public CompanyTest {
protected:
    ResultGrid() {
        as_administrator(
            "create table prova_righe (id int auto_increment primary key, progressivo int, cliente varchar(10), "
            "importo decimal(12, 2), sito varchar(80))");
        insert("prova_righe", "progressivo, cliente, importo, sito",
               {{1, "A", 120.50, "vedi https://example.com/a?b=1 e poi"}, {2, "A", 79.50, ""}, {3, "B", 300, ""}});
    }

    /// Runs the query program on the rows, as a document's rows grid does, and lets `script` work in the result.
    void show_rows(const std::function<void(TVISESEGUI&)>& script,
                   const QString& statement = "select progressivo, cliente, importo from prova_righe "
                                              "where progressivo >= :progressivo order by progressivo") {
        user.expect_form<TESEQUERY>([&](TESEQUERY& program) {
            user.expect_form<TVISESEGUI>([&](TVISESEGUI& result) {
                script(result);
                result.Close();
            });
            user.wait_until([&] { return !program.is_open(); });
        });
        EXPECT_TRUE(esegui_programma("ESEQUERY", Variant::List{"RIGHE", "GESPROVA_QUERY", statement, 1}));
    }

    static QStringList footer(const TVISESEGUI& result, std::optional<int> group = {}) {
        const grid::Outline outline(result.query_vis, result.cx_griglia.arrangement());
        QStringList texts;
        for (const grid::Column& column : result.cx_griglia.arrangement().columns)
            texts << column.field + "=" + outline.total_texts(column, group).join(";");
        return texts;
    }

    User user;
};

TEST_F(ResultGrid, SumsGroupsAndKeepsTheUsersDefaultLayout) {
    show_rows([&](TVISESEGUI& result) {
        EXPECT_EQ(result.caption(), "VISESEGUI ESEQUERY Visualizzazione query");
        EXPECT_THAT(footer(result), ElementsAre("progressivo=", "cliente=", "importo=500,00"));
        result.cx_griglia.rearrange([](grid::Arrangement& a) { a.grouping = {"cliente"}; });
        EXPECT_THAT(footer(result, 0), ElementsAre("progressivo=", "cliente=", "importo=200,00"));
        EXPECT_THAT(footer(result, 1), ElementsAre("progressivo=", "cliente=", "importo=300,00"));
        user.screenshot("result_grid_grouped");
        result.popup_griglia.popup(result.cx_griglia);
        user.choose("salva impostazione come default");
    });
    EXPECT_EQ(
        count("arc.laydx where utn_codice = 'DEMO' and prg_codice = 'ESEQUERY' and que_codice = 'GESPROVA_QUERY'"), 1);

    show_rows([&](TVISESEGUI& result) {
        EXPECT_THAT(result.cx_griglia.arrangement().grouping, ElementsAre("cliente"));
        EXPECT_THAT(footer(result, 1), ElementsAre("progressivo=", "cliente=", "importo=300,00"));
        result.cx_griglia.rearrange([](grid::Arrangement& a) { a.grouping.clear(); });
        result.popup_griglia.popup(result.cx_griglia);
        user.choose("salva impostazione come default");
    });
    EXPECT_EQ(count("arc.laydx where prg_codice = 'ESEQUERY'"), 1);
}

TEST_F(ResultGrid, AColumnShowsTheDecimalsOfItsValuesAndOnlyAmountsAreSummed) {
    const ScopedValue prices(sessione.decimali_max_prezzo, 4);
    const ScopedValue purchase_prices(sessione.decimali_max_prezzo_acq, 3);
    const ScopedValue quantities(sessione.decimali_max_quantita, 3);
    show_rows(
        [&](TVISESEGUI& result) {
            grid::Arrangement arrangement = result.cx_griglia.arrangement();
            const grid::Outline outline(result.query_vis, arrangement);
            const std::pair<const char*, const char*> cells[] = {
                {"colli", "1000"},  {"prezzo_netto", "0,0450"}, {"quantita", "2,500"},
                {"sconto", "1,25"}, {"importo", "120,50"},
            };
            for (const auto& [field, text] : cells)
                EXPECT_EQ(outline.cell_text(0, *arrangement.find(field)), text) << field;
            EXPECT_THAT(footer(result), ElementsAre("progressivo=", "colli=", "prezzo_netto=", "quantita=", "sconto=",
                                                    "importo=500,00"));
            user.screenshot("result_grid_decimals");
            result.cx_griglia.rearrange([](grid::Arrangement& a) { a.grouping = {"colli"}; });
            EXPECT_THAT(footer(result, 0), ElementsAre("progressivo=", "colli=", "prezzo_netto=", "quantita=",
                                                       "sconto=", "importo=120,50"));
        },
        "select progressivo, progressivo * 1000 colli, cast(0.045 as decimal(18, 6)) prezzo_netto, "
        "cast(2.5 as decimal(18, 6)) quantita, cast(progressivo * 1.25 as decimal(18, 6)) sconto, importo "
        "from prova_righe where progressivo >= :progressivo");
}

TEST_F(ResultGrid, TheInstallationAddsItsColumnsAndJoins) {
    insert("arc.pgp", {{"prg_codice", "ESEQUERY"},
                       {"campi_sit", "upper(prova_righe.cliente) cliente_maiuscolo, [prova_righe=1;x=2] uno"},
                       {"join_sit", "left join tum on tum.codice = prova_righe.cliente"}});
    show_rows([&](TVISESEGUI& result) {
        EXPECT_THAT(rows("select 1"), ElementsAre("1"));
        EXPECT_TRUE(result.query_vis.has_field("cliente_maiuscolo"));
        EXPECT_EQ(result.query_vis["uno"].integer(), 1);
        EXPECT_THAT(result.query_vis.sql().toStdString(), ::testing::HasSubstr("left join tum"));
    });
}

TEST_F(ResultGrid, ALayoutFileBringsBackFilterAndSummariesAndAFailedExportIsTold) {
    io::make_folder(sessione.cartella_documenti_ditta);
    const QString file = io::join_path(sessione.cartella_documenti_ditta, "ESEQUERY_mio.ini");
    show_rows([&](TVISESEGUI& result) {
        result.cx_griglia.rearrange([](grid::Arrangement& a) {
            a.sort_by("importo", grid::Arrangement::SortAction::replace);
            a.sort_by("importo", grid::Arrangement::SortAction::replace);
            a.find("cliente")->summaries = {grid::Summary::count};
        });
        result.cx_griglia.set_filter({.conditions = {{"cliente", grid::Operator::equal, "A"}}});
        user.expect_file_dialog(file);
        result.popup_griglia.popup(result.cx_griglia);
        user.choose("salva impostazione");

        EXPECT_EQ(result.statusbar.text(0), "scritto il file " + file);

        const QString exported = home("righe.html");
        user.expect_file_dialog(exported);
        result.popup_griglia.popup(result.cx_griglia);
        user.choose("esportazione dati in formato HTML");
        EXPECT_TRUE(io::file_exists(exported));
        EXPECT_EQ(result.statusbar.text(0), "scritto il file " + exported);

        user.expect_file_dialog(home("nessuna_cartella/righe.xlsx"))
            .expect_message("si è verificato il seguente problema:", ui::Answer::ok);
        result.popup_griglia.popup(result.cx_griglia);
        user.choose("esportazione dati in formato Excel / Open Office [XLSX]");
        EXPECT_TRUE(result.is_open());
    });
    show_rows([&](TVISESEGUI& result) {
        user.expect_file_dialog(file);
        result.popup_griglia.popup(result.cx_griglia);
        user.choose("carica impostazione");
        EXPECT_EQ(result.cx_griglia.arrangement().sorting, (std::vector<grid::SortKey>{{"importo", true}}));
        EXPECT_EQ(result.query_vis.record_count(), 2);
        EXPECT_THAT(footer(result), ElementsAre("progressivo=", "cliente=conteggio 2", "importo=200,00"));
        QStringList shown;
        for (const auto& row : result.query_vis)
            shown << row["progressivo"].text();
        EXPECT_THAT(shown, ElementsAre("1", "2"));
    });
}

/// A program whose rows say when their fulfilment can be analysed.
class TSITDOCVES : public TESEGUI {
    void esegui_elaborazione() override {
        query.set_sql("select 'ddt' tipo_documento, '' tdo_codice_differite, 'consolidato parziale' situazione "
                      "union all select 'ddt', 'FD', 'consolidato parziale' "
                      "union all select 'bolla', 'FD', 'consolidato' "
                      "union all select 'bolla', '', 'consolidato' "
                      "union all select 'fattura', 'FD', 'consolidato'");
    }
};

TEST_F(ResultGrid, ADeliveryNoteIsAnalysedOnceConsolidatedAsItsDeferredInvoicesAsk) {
    auto& program = user.open<TSITDOCVES>();
    user.expect_form<TVISESEGUI>([&](TVISESEGUI& result) {
        std::vector<bool> analysed;
        for (int row = 0; row < 5; ++row) {
            result.query_vis.move_to(row);
            analysed.push_back(result.analisi_evasione_possibile());
        }
        EXPECT_THAT(analysed, ElementsAre(true, false, true, false, false));
        result.Close();
    });
    program.v_conferma.click();
}

TEST(ProgramCustomisation, EachPartOfAUnionGetsTheColumnsAndTheJoinAtItsOwnPlace) {
    struct Case {
        const char* statement;
        const char* joined;
        const char* expected;
    };
    const Case cases[] = {
        {"select a.x from a where a.k = 1 union all select b.x from b /*join*/ order by 1 UNION ALL "
         "select c.x from (select * from d) /*tabella guida*/ from c",
         "join j",
         "select a.x , A extra from a  join j where a.k = 1  union all  select b.x , B extra from b  join j /*join*/ "
         "order by 1  union all  select c.x from (select * , [a=A;b=B] extra from d) /*tabella guida*/ from c join j"},
        // The alternative of each part's main table; a group that names none stays.
        {"select x from a\nwhere k = 1", "", "select x , A extra from a where k = 1"},
        {"select x from zeta order by x", "join j", "select x , [a=A;b=B] extra from zeta  join j order by x"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(personalizza_testo_sql(test.statement, "[a=A;b=B] extra", test.joined).toStdString(), test.expected)
            << test.statement;
    EXPECT_EQ(personalizza_testo_sql("select x from a", "  ", "join j"), "select x from a");
}

TEST(ProgramCustomisation, TheFooterSumsAmountsButNoPricesQuantitiesCountersOrKeys) {
    using enum sql::FieldKind;
    const std::pair<sql::Column, bool> cases[] = {
        {{"importo", number}, true},       {{"valore_giacenza", number}, true},
        {{"costo_totale", number}, true},  {{"importo_iva", integer}, true},
        {{"quantita", integer}, false},    {{"quantita_totale", number}, false},
        {{"prezzo_netto", number}, false}, {{"costo_medio", number}, false},
        {{"sconto", number}, false},       {{"progressivo_doc", integer}, false},
        {{"id_riga", integer}, false},     {{"id", integer}, false},
        {{"riga", integer}, false},        {{"numero_documento", integer}, false},
        {{"cliente", text}, false},        {{"Numero_Documento", number}, false},
    };
    for (const auto& [column, summed] : cases)
        EXPECT_EQ(colonna_da_sommare(column), summed) << column.name.toStdString();
}

/// A query program whose rows open other programs.
class TSITPROVA : public TESEGUI {
public:
    std::function<void(TVISESEGUI&)> adjust;

protected:
    void esegui_elaborazione() override {
        query.set_sql("select id, progressivo, cliente, importo, sito from prova_righe order by progressivo");
        programma_collegato = "PROGRAMMAUNO, PROGRAMMADUE";
        campo_programma_collegato = "progressivo";
        campo_condizione = "cliente";
        valori_confronto = "B,A";
    }
    void assegna_visualizzazione(finestra_esegui& finestra) override {
        if (adjust)
            adjust(static_cast<TVISESEGUI&>(finestra));
    }
};

TEST_F(ResultGrid, ARowOpensTheProgramOfItsConditionAndADoubleClickOnlyTheAddress) {
    execute("update prova_righe set cliente = 'C' where progressivo = 2");
    auto& program = user.open<TSITPROVA>();
    QStringList opened;
    user.expect_form<TVISESEGUI>([&](TVISESEGUI& result) {
        user.allow_forms([&](ui::Form& linked) {
            opened << linked.class_name() + ":" + dynamic_cast<TBASE&>(linked).codice.text();
            linked.Close();
        });
        user.press("Enter");
        result.query_vis.move_to(1);
        user.press("Enter");
        result.query_vis.move_to(2);
        user.press("Enter");
        EXPECT_THAT(opened, ElementsAre("TPROGRAMMADUE:1", "TPROGRAMMAUNO:3"));

        auto& table = *result.window().findChild<QTableView*>();
        const QModelIndex site = table.model()->index(0, 4);
        hands::double_click(result, table.viewport()->mapTo(table.window(), table.visualRect(site).center()));
        EXPECT_THAT(opened_documents(), ElementsAre("https://example.com/a?b=1"));
        EXPECT_THAT(opened, ElementsAre("TPROGRAMMADUE:1", "TPROGRAMMAUNO:3", "TPROGRAMMADUE:1"));
        result.Close();
    });
    program.v_conferma.click();
}

TEST_F(ResultGrid, AQueryProgramHandsItsQueryAndSettingsToTheResultWindow) {
    auto& program = user.open<TSITPROVA>();
    user.expect_form<TVISESEGUI>([&](TVISESEGUI& result) {
        EXPECT_EQ(result.query, &program.query);
        EXPECT_EQ(result.programma_base, "SITPROVA");
        EXPECT_EQ(result.programma_collegato, "PROGRAMMAUNO, PROGRAMMADUE");
        EXPECT_EQ(result.caption(), "VISESEGUI " + program.caption());
        user.press("Delete");
        EXPECT_EQ(result.query_vis.record_count(), 3);
        user.expect_form("TNOTE", [] {
            auto& note = dynamic_cast<finestra_note&>(*ui::active_form());
            EXPECT_EQ(note.note, "A");
            EXPECT_TRUE(note.solo_lettura);
            EXPECT_EQ(note.font, 10);
            ui::active_form()->Close();
        });
        user.press("Right Right F9");
        result.Close();
    });
    program.v_conferma.click();
}

TEST_F(ResultGrid, TheToolsOfARowComeBackWithTheFocus) {
    auto& program = user.open<TSITPROVA>();
    program.adjust = [](TVISESEGUI& result) { result.setta_tool_chiama_programma({"uno"}, "ESEQUERY", {"cliente"}); };
    user.expect_form<TVISESEGUI>([&](TVISESEGUI& result) {
        EXPECT_TRUE(result.tool_chiama_programma.visible());
        EXPECT_EQ(result.tool_chiama_programma.hint(), "esgui programma ESEQUERY Visualizzazione query");
        user.click(result.tb_info);
        ui::Form* help = ui::open_forms().back();
        EXPECT_EQ(help->caption(), "HELPDEVX");
        EXPECT_THAT(static_cast<THELPDEVX*>(help)->RzMemo_zt1.text().toStdString(),
                    ::testing::HasSubstr("rimuovel'ordinamento"));
        help->Close();
        // Leaving the grid and coming back.
        result.cx_griglia.on_exit();
        EXPECT_FALSE(result.tool_chiama_programma.enabled());
        result.cx_griglia.on_enter();
        EXPECT_TRUE(result.tool_chiama_programma.enabled());

        result.Close();
    });
    program.v_conferma.click();
}

TEST_F(ResultGrid, ThePivotAndThePrintTakeTheRowsInTheGridsOrder) {
    // The templates as the build stages them for the installation.
    io::make_folder(home("report"));
    for (const QString& file : io::list_files(QCoreApplication::applicationDirPath() + "/../archive/report"))
        io::copy_file(file, home("report/" + QFileInfo(file).fileName()));
    std::vector<report::Document> printed;
    const ScopedValue spooler(report::spooler, [&](const report::Document& document, const report::PrinterSetup&) {
        printed.push_back(document);
    });
    const ScopedValue every_printer(report::printer_check, [](const report::PrinterSetup&) {});

    show_rows([&](TVISESEGUI& result) {
        user.expect_form<TPIVOTQUERY>([&](TPIVOTQUERY& pivot) {
            EXPECT_EQ(pivot.query.record_count(), 3);
            pivot.Close();
        });
        user.click(result.tb_pivot);

        result.cx_griglia.rearrange([](grid::Arrangement& a) { a.sorting = {{"importo", true}}; });
        user.expect_form<TSTAQUERY>([&](TSTAQUERY& print) {
            user.click("v_stampa");
            user.expect_form<report::PrintDialog>([&](auto&) { user.click("ok"); }).click("v_conferma");
            print.Close();
        });
        user.click(result.tb_stampa);
        EXPECT_THAT(result.query_vis_ordinata.sql().toStdString(), ::testing::EndsWith("order by `importo` desc"));
    });

    QStringList texts;
    for (const report::Document& document : printed)
        for (const report::Page& page : document.pages)
            for (const report::Item& item : page.items)
                if (const auto* text = std::get_if<report::Text>(&item))
                    texts << text->text;
    EXPECT_THAT(texts.join('|').toStdString(), ::testing::HasSubstr("3|B|300,00|1|A|120,50|2|A|79,50"));
    // ESEQUERY prints with the template of the query it was handed.
    EXPECT_TRUE(io::file_exists(io::join_path(installazione.cartella_base, "report/STAQUERY_GESPROVA_QUERY.RTM")));
}

TEST_F(ResultGrid, WithModificaRowsOfTheMainTableAreChangedAndDeletedOnConfirmation) {
    auto& program = user.open<TSITPROVA>();
    program.adjust = [](TVISESEGUI& result) { result.modifica = true; };
    user.expect_form<TVISESEGUI>([&](TVISESEGUI& result) {
        result.query_vis.move_to(1);
        user.press("Right Right Right F2").type("99,5").press("Enter");
        EXPECT_EQ(result.query_vis["importo"].number(), 99.5);
        user.press("F2").type("1").press("Escape");
        EXPECT_TRUE(result.is_open());
        EXPECT_EQ(result.query_vis["importo"].number(), 99.5);
        user.expect_message("confermi la cancellazione della riga?", ui::Answer::no).press("Delete");
        user.expect_message("confermi la cancellazione della riga?", ui::Answer::yes).press("Delete");
        EXPECT_EQ(result.query_vis.record_count(), 2);
        result.Close();
    });
    program.v_conferma.click();
    EXPECT_THAT(rows("select progressivo, importo from prova_righe order by progressivo"),
                ElementsAre("1|120,5", "3|300"));
}

/// The progress of job-order rows, coloured by its program code.
class TSITCASES : public TESEGUI {
    void esegui_elaborazione() override {
        query.set_sql("select 1 riga, 100 avanzamento union all select 2, 100.5 union all select 3, 0");
    }
};

TEST_F(ResultGrid, ProgressAboveAHundredIsRedAnyOtherButNoneLime) {
    auto& program = user.open<TSITCASES>();
    user.expect_form<TVISESEGUI>([&](TVISESEGUI& result) {
        const QAbstractItemModel& cells = *result.window().findChild<QTableView*>()->model();
        QStringList colours;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column) {
                const QVariant colour = cells.index(row, column).data(Qt::BackgroundRole);
                colours << (colour.isValid() ? colour.value<QColor>().name() : "-");
            }
        EXPECT_THAT(colours, ElementsAre("-", "#00ff00", "-", "#ff0000", "-", "-"));
        result.Close();
    });
    program.v_conferma.click();
}

/// The situation of customers and suppliers: its cells open only to be read, its notes in a drop-down.
class TSITCCFES : public TESEGUI {
    void esegui_elaborazione() override { query.set_sql("select codice, saldo, note from prova_situazione"); }
};

TEST_F(ResultGrid, TheSituationOfCustomersShowsItsNotesAndChangesNothing) {
    as_administrator("create table prova_situazione (codice varchar(8), saldo decimal(12, 2), note blob)");
    insert("prova_situazione", "codice, saldo, note", {{"00000010", 1250.5, "richiamare lunedì\r\nsollecito inviato"}});
    auto& program = user.open<TSITCCFES>();
    user.expect_form<TVISESEGUI>([&](TVISESEGUI& result) {
        QTableView& table = *result.window().findChild<QTableView*>();
        const auto cell = [&](int section) { return table.visualRect(table.model()->index(0, section)); };
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell(2).topRight() + QPoint(-4, 4));
        auto* drop_down = qobject_cast<QFrame*>(QApplication::activePopupWidget());
        ASSERT_NE(drop_down, nullptr);
        const QPlainTextEdit& note = *drop_down->findChild<QPlainTextEdit*>();
        EXPECT_EQ(note.toPlainText(), "richiamare lunedì\nsollecito inviato");
        EXPECT_TRUE(note.isReadOnly());
        EXPECT_EQ(drop_down->width(), 200);
        user.screenshot("result_grid_notes");
        drop_down->close();

        for (const int section : {0, 1}) {
            QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell(section).center());
            user.press("F2");
            EXPECT_TRUE(result.cx_griglia.is_editing());
            user.type("9").press("Enter");
        }
        EXPECT_EQ(result.query_vis["codice"].text(), "00000010");
        EXPECT_EQ(result.query_vis["saldo"].number(), 1250.5);

        result.cx_griglia.rearrange([](grid::Arrangement& a) { a.sorting = {{"saldo", true}}; });
        result.mnu_ordinamento.popup(result.tb_ordinamento);
        const ui::MenuItem* voce = result.mnu_ordinamento.item("c_saldo");
        ASSERT_NE(voce, nullptr);
        EXPECT_EQ(voce->caption(), result.cx_griglia.arrangement().columns[1].caption);
        result.mnu_ordinamento.widget().close();
        result.Close();
    });
    program.v_conferma.click();
}

/// A query program that leaves its result open beside it.
class TSITAPERTO : public TESEGUI {
public:
    TSITAPERTO() { modale = "no"; }

private:
    void esegui_elaborazione() override { query.set_sql("select 1 uno"); }
};

TEST_F(ResultGrid, AResultWindowClosedAtOnceIsNotBroughtToTheFrontAfterwards) {
    auto& program = user.open<TSITAPERTO>();
    program.v_conferma.click();
    auto* result = dynamic_cast<TVISESEGUI*>(ui::open_forms().back());
    ASSERT_NE(result, nullptr);
    ui::force_close(*result);
    ui::destroy_detached_forms();
    const auto later = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    user.wait_until([&] { return std::chrono::steady_clock::now() > later; });
    EXPECT_EQ(ui::open_forms().back(), &program);
}

TEST_F(ResultGrid, TheRowsOfASalesOrderOpenTheRowsThatFulfilledThem) {
    insert("ovt", {{"progressivo", 1}, {"tipo_documento", "ordine"}, {"cambio", 1}});
    insert("ovr", "progressivo, riga, art_codice, descrizione1, quantita, situazione",
           {{1, 1, "V10", "vite 10", 5, "inserito"}, {1, 2, "V10", "vite 10", 4, "evaso"}});
    insert("dvt", {{"progressivo", 5}, {"tipo_documento", "ddt"}, {"numero_documento", 7}, {"cambio", 1}});
    insert("dvr",
           "progressivo, riga, art_codice, quantita, documento_origine, doc_progressivo_origine, doc_riga_origine",
           {{5, 1, "V10", 4, "ordine ven", 1, 2}});
    // The state that the document programs give an order row once its deliveries cover it.
    execute("update ovr set situazione = 'evaso' where riga = 2");
    show_rows(
        [&](TVISESEGUI& result) {
            EXPECT_FALSE(result.analisi_evasione_possibile());
            result.query_vis.move_to(1);
            EXPECT_TRUE(result.analisi_evasione_possibile());
            user.expect_form<TDETEVA>([&](TDETEVA& detail) {
                    EXPECT_EQ(detail.modulo, "vendite");
                    EXPECT_EQ(detail.origine, "ordine");
                    EXPECT_EQ(detail.progressivo, 1);
                    EXPECT_EQ(detail.riga, 2);
                    EXPECT_EQ(user.text("v_art_codice"), "V10");
                    EXPECT_EQ(user.text("v_art_descrizione"), "vite 10");
                    const auto& rows = user.control<trzdbgrid_zt>("v_griglia");
                    ASSERT_EQ(rows.dataset()->record_count(), 1);
                    EXPECT_EQ(rows.cell_text(0, rows.column_index("numero_documento")), "7");
                    user.screenshot("result_grid_fulfilment");
                    detail.Close();
                })
                .click(result.tool_analisi_evasione);
        },
        "select * from ovr where progressivo = :progressivo order by riga");
}

} // namespace
} // namespace zt::test
