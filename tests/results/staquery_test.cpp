#include "core/finestre.h"
#include "core/programmi.h"
#include "platform/base/scoped.h"
#include "platform/io/paths.h"
#include "platform/report/devices.h"
#include "platform/report/print_dialog.h"
#include "results/finestra_query.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gmock/gmock.h>

namespace zt {
namespace {

using test::CompanyTest;

TEST(PrintOrder, ReplacesOnlyTheOutermostClause) {
    const std::vector<std::pair<QString, bool>> by_two{{"cliente", false}, {"nome cliente", true}};
    const std::pair<const char*, const char*> cases[] = {
        {"select * from t", "select * from t order by `cliente`, `nome cliente` desc"},
        {"select * from t ORDER  BY x desc", "select * from t order by `cliente`, `nome cliente` desc"},
        {"select (select a from u order by b limit 1) a from t Order By a limit 10",
         "select (select a from u order by b limit 1) a from t order by `cliente`, `nome cliente` desc limit 10"},
        {"select 'order by' a from t -- order by\n",
         "select 'order by' a from t order by `cliente`, `nome cliente` desc -- order by\n"},
        {"select a from t union all select a from u limit 5",
         "select a from t union all select a from u order by `cliente`, `nome cliente` desc limit 5"},
    };
    for (const auto& [statement, expected] : cases)
        EXPECT_EQ(ordina_stampa(statement, by_two), expected) << statement;
    EXPECT_EQ(ordina_stampa("select * from t order by x", {}), "select * from t order by x");
    EXPECT_EQ(ordina_stampa("select * from t", {{"a`b", false}}), "select * from t order by `a``b`");
}

/// The rows of the result grid's example, sorted as the grid is.
constexpr auto three_rows = "select 1 progressivo, 'A' cliente, 120.50 importo union all select 2, 'A', 79.50 "
                            "union all select 3, 'B', 300.00 order by progressivo";

class QueryPrint : public CompanyTest {
protected:
    QueryPrint() {
        // The templates as the build stages them for the installation.
        const QString shipped = QCoreApplication::applicationDirPath() + "/../archive/report";
        io::make_folder(home("report"));
        for (const QString& file : io::list_files(shipped))
            io::copy_file(file, home("report/" + QFileInfo(file).fileName()));
    }

    /// Prints on paper what the form shows, and gives the texts of the pages joined by "|".
    QString print(finestra<finestra_query> form, const QString& code) {
        std::vector<report::Document> printed;
        const ScopedValue spooler(report::spooler, [&](const report::Document& document, const report::PrinterSetup&) {
            printed.push_back(document);
        });
        const ScopedValue every_printer(report::printer_check, [](const report::PrinterSetup&) {});
        form->query_staquery = &rows;
        dynamic_cast<programma_eseguibile&>(*form.form).codice = code;
        user.open(std::move(form.form));
        user.click("v_stampa");
        user.expect_form<report::PrintDialog>([this](auto&) { user.click("ok"); }).click("v_conferma");
        QStringList texts;
        for (const report::Document& document : printed)
            for (const report::Page& page : document.pages)
                for (const report::Item& item : page.items)
                    if (const auto* text = std::get_if<report::Text>(&item))
                        texts << text->text;
        return texts.join('|');
    }

    TMyQuery_zt rows{ARC.arcdit, ordina_stampa(three_rows, {{"importo", true}})};
    test::User user;
};

TEST_F(QueryPrint, ListsTheRowsInTheGridsOrderAndMakesTheProgramsTemplate) {
    const QString made = io::join_path(installazione.cartella_base, "report/STAQUERY_SITVEN.RTM");
    EXPECT_THAT(print(crea_finestra<finestra_query>("STAQUERY"), "SITVEN").toStdString(),
                ::testing::HasSubstr("progressivo|cliente|importo|3|B|300,00|1|A|120,50|2|A|79,50"));
    EXPECT_TRUE(io::file_exists(made));

    // The program's own template is kept, and wins from then on.
    io::write_text(made, R"({"include": "tabulato.rti", "bands": [{"kind": "detail", "height": 5, "components": [
        {"kind": "data_text", "field": "cliente", "box": [0, 0, 20, 4]}]}]})",
                   io::Encoding::utf8);
    EXPECT_THAT(print(crea_finestra<finestra_query>("STAQUERY"), "SITVEN").toStdString(),
                ::testing::AllOf(::testing::HasSubstr("|B|A|A|"), ::testing::Not(::testing::HasSubstr("300,00"))));
}

} // namespace
} // namespace zt
