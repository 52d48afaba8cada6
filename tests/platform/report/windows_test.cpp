#include "tests/platform/report/fixture.h"

#include "platform/report/designer/designer.h"
#include "platform/report/print_dialog.h"
#include "platform/report/template_file.h"
#include "tests/kit/user/user.h"

#include <QTest>

namespace zt::report {
namespace {

class Windows : public ReportTest {
protected:
    Windows() {
        for (int n = 1; n <= 30; ++n)
            rows.add({"", QString("article %1").arg(n), n, "note"});
        use(R"({"kind": "detail", "name": "line", "height": 20, "components": [
                  {"kind": "data_text", "name": "code", "field": "article", "box": [10, 2, 40, 5]},
                  {"kind": "memo", "name": "note", "field": "note", "below": "code", "box": [10, 10, 40, 5]}]})",
            200);
    }

    static void drag(QWidget* surface, QPoint from, QPoint by) {
        QTest::mousePress(surface, Qt::LeftButton, {}, from);
        QTest::mouseMove(surface, from + by / 2);
        QTest::mouseMove(surface, from + by);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, from + by);
    }

    test::User user;
};

TEST_F(Windows, TheViewerFindsTextsAcrossPagesAndGoesRound) {
    const Document document = report.lay_out();
    PageViewer viewer;
    viewer.show_document(&document);
    QList<int> visited;
    for (int n = 0; n < 3; ++n)
        visited << (viewer.find("ARTICLE 3") ? viewer.current_page() : -1);
    visited << (viewer.find("article 3", true) ? viewer.current_page() : -1);
    EXPECT_EQ(visited, (QList<int>{0, 2, 0, 2}));
    EXPECT_FALSE(viewer.find("absent"));
}

TEST_F(Windows, TheDesignerMovesResizesAddsDeletesAndSaves) {
    auto& designer = user.open<Designer>(report, folder.filePath("designer.ini"));
    DesignCanvas& canvas = *user.control<ui::Host<DesignCanvas>>("canvas");
    PropertySheet& sheet = *user.control<ui::Host<PropertySheet>>("sheet");
    const int ten_mm = qRound(10 * canvas.logicalDpiX() / mm_per_inch);

    designer.editor().select({0, 0});
    const QPoint on_code = canvas.selection_rectangle().center();
    designer.editor().select({});
    drag(canvas.viewport(), on_code, {ten_mm, 0});
    drag(canvas.viewport(), canvas.selection_rectangle().bottomRight(), {-ten_mm, 0});
    sheet.value_cell("nome")->setText("renamed");
    sheet.value_cell("corpo")->setText("grande");
    sheet.value_cell("grassetto")->setCheckState(Qt::Checked);
    user.click("add_label").press("Down Del Ctrl+Z");
    sheet.value_cell("testo")->setText("nuovo");
    user.screenshot("designer").click("page_view").screenshot("designer_pages");
    EXPECT_EQ(user.control<ui::Host<PageViewer>>("viewer")->page_count(), 3);
    EXPECT_EQ(report.find("renamed"), nullptr);

    user.expect_message("salvare le modifiche", ui::Answer::yes).press("Esc");
    EXPECT_FALSE(designer.is_open());
    report.load_template(report.template_file);
    EXPECT_EQ(report["renamed"].box(), QRectF(20, 2, 30, 5));
    EXPECT_EQ(report["renamed"].font, (Font{.style = {.bold = true}}));
    EXPECT_EQ(report["note"].below, "renamed");
    EXPECT_EQ(report["label_1"].top, 1.5);
    EXPECT_TRUE(pages()[0].startsWith("article 1|note|nuovo|"));
}

TEST_F(Windows, TheDesignerDoesNotSaveWhatCouldNotBeLoaded) {
    const QByteArray before = io::read_file(report.template_file);
    user.open<Designer>(report, folder.filePath("designer.ini"));
    user.click("add_band").choose("fine gruppo");
    user.expect_message("nessun group_header").press("Ctrl+S");
    EXPECT_EQ(io::read_file(report.template_file), before);
    user.expect_message("salvare le modifiche", ui::Answer::no).press("Esc");
}

TEST_F(Windows, ThePrintDialogGivesAFileTheExtensionOfItsType) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"RTF File", "/tmp/list.pdf", "/tmp/list.rtf"},
        {"PDF File", "/tmp/list v1.2", "/tmp/list v1.2.pdf"},
        {"XLS Data File", "/tmp/list.XLS", "/tmp/list.XLS"},
    };
    for (const auto& [type, typed, expected] : cases) {
        user.expect_form<PrintDialog>([&, &type = type, &typed = typed](PrintDialog&) {
            user.click("to_file")
                .fill("file_type", type)
                .fill("file_name", typed)
                .screenshot("print_dialog")
                .click("ok");
        });
        EXPECT_EQ(ask_print_choice({}).value().file_name, expected);
    }
    user.expect_form<PrintDialog>(
        [&](PrintDialog&) { user.fill("copies", "0").expect_message("numero delle copie").click("ok").press("Esc"); });
    EXPECT_FALSE(ask_print_choice({}));
}

} // namespace
} // namespace zt::report
