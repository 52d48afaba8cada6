#include "tests/platform/report/fixture.h"

#include "platform/report/typeface.h"

namespace zt::report {
namespace {

using ::testing::HasSubstr;
using Layout = ReportTest;

const QString article_line =
    R"({"kind": "detail", "name": "line", "height": 10, "components": [
          {"kind": "data_text", "name": "code", "field": "article", "box": [0, 0, 40, 4]}]})";

double top_of(const Document& document, const QString& wanted) {
    for (const Page& page : document.pages)
        for (const Item& item : page.items)
            if (const auto* text = std::get_if<Text>(&item); text && text->text == wanted)
                return text->box.top();
    return -1;
}

TEST_F(Layout, GroupsNestAndTotalsStartAgainWithTheirGroup) {
    rows.add({"A", "x", 0.1, ""});
    rows.add({"A", "x", 0.2, ""});
    rows.add({"A", "y", 1000, ""});
    rows.add({"B", "y", 5, ""});
    use(R"({"kind": "group_header", "field": "customer", "height": 5, "components": [
              {"kind": "data_text", "field": "customer", "width": 20}]},
           {"kind": "group_header", "field": "article"},
           {"kind": "detail", "height": 5, "components": [{"kind": "total", "field": "amount", "reset": "customer"}]},
           {"kind": "group_footer", "field": "article", "height": 5, "components": [
              {"kind": "total", "function": "count", "format": "'n='0"}]},
           {"kind": "group_footer", "field": "customer", "height": 5, "components": [
              {"kind": "total", "field": "amount", "format": ",0.00"}]},
           {"kind": "summary", "height": 5, "components": [
              {"kind": "total", "field": "amount", "function": "maximum"}, {"kind": "total", "field": "amount"}]})");
    report.two_passes = true;
    EXPECT_EQ(pages(), QStringList{"A|0,1|0,3|n=2|1000,3|n=1|1.000,30|B|5|n=1|5,00|1000|1005,3"});

    report.numbers = {.decimal = ".", .thousands = "'"};
    EXPECT_TRUE(pages()[0].contains("|1'000.30|"));
}

TEST_F(Layout, APageFooterSeesOnlyTheRowsOfItsPage) {
    for (int n = 1; n <= 5; ++n)
        rows.add({"A", QString("r%1").arg(n), n, ""});
    use(article_line + R"(,{"kind": "footer", "height": 10, "components": [
            {"kind": "data_text", "field": "article", "width": 20},
            {"kind": "total", "field": "amount", "reset": "page"}, {"kind": "system", "shows": "page_of_count"}]})",
        30);
    report.two_passes = true;
    EXPECT_EQ(pages(), (QStringList{"r1|r2|r2|3|1 di 3", "r3|r4|r4|7|2 di 3", "r5|r5|5|3 di 3"}));
}

TEST_F(Layout, PageCountsRestartAtAGroupWhoseHeaderRepeats) {
    for (const char* customer : {"A", "A", "A", "B"})
        rows.add({customer, "r", 0, ""});
    use(R"({"kind": "title", "new_page": true, "height": 5, "components": [{"kind": "label", "text": "cover"}]},
           {"kind": "header", "name": "top", "height": 5, "components": [{"kind": "system", "shows": "page_of_count"}]},
           {"kind": "group_header", "field": "customer", "restart_pages": true, "repeat": true, "height": 5,
            "components": [{"kind": "data_text", "field": "customer", "width": 20}]},)" +
            article_line,
        30);
    report.two_passes = true;
    QStringList last_pages;
    report.on_before_print("TOP", [&] {
        if (report.second_pass() && report.page_number() == report.page_count())
            last_pages << rows["customer"].text();
    });
    EXPECT_EQ(pages(), (QStringList{"cover", "1 di 2|A|r|r", "2 di 2|A|r", "1 di 1|B|r"}));
    EXPECT_EQ(last_pages, (QStringList{"A", "B"}));
}

TEST_F(Layout, TheOutlineListsEachOutermostGroupByItsEntryOrElseByItsField) {
    for (const auto& [customer, article] : {std::pair{"2", "12"}, {"2", "13"}, {"1", "7"}})
        rows.add({customer, article, 0, ""});
    const auto outline = [&](const QString& entry) {
        use(R"({"kind": "group_header", "field": "customer", "new_page": true)" + entry + R"(},
               {"kind": "group_header", "field": "article"},)" +
                article_line,
            30);
        std::vector<std::pair<QString, int>> found;
        for (const Bookmark& bookmark : report.lay_out().bookmarks)
            found.emplace_back(bookmark.title, bookmark.page);
        return found;
    };
    using Entries = std::vector<std::pair<QString, int>>;
    EXPECT_EQ(outline(""), (Entries{{"2", 0}, {"1", 1}}));
    EXPECT_EQ(outline(R"(, "outline": "n. {article} {note}")"), (Entries{{"n. 12", 0}, {"n. 7", 1}}));
}

TEST_F(Layout, AGroupHeaderIsNotLeftAloneAtTheFootOfAPage) {
    rows.add({"A", "a", 0, ""});
    rows.add({"B", "b", 0, ""});
    use(R"({"kind": "group_header", "field": "customer", "height": 5, "components": [
              {"kind": "data_text", "field": "customer", "width": 20}]},)" +
            article_line,
        25);
    EXPECT_EQ(pages(), (QStringList{"A|a", "B|b"}));
}

TEST_F(Layout, MemosStretchAndHiddenRegionsCollapse) {
    rows.add({"", "first", 0, "one\rtwo\r\nthree\n"});
    rows.add({"", "second", 0, ""});
    use(R"({"kind": "detail", "name": "line", "height": 15, "components": [
              {"kind": "region", "name": "offer", "box": [0, 0, 90, 5], "components": [{"kind": "label", "text": "offer"}]},
              {"kind": "memo", "name": "note", "field": "note", "below": "offer", "box": [0, 5, 90, 4]},
              {"kind": "data_text", "field": "article", "below": "note", "box": [0, 10, 90, 4]}]})");
    report.on_before_print("line", [&] {
        report["offer"].visible = rows["article"] == "first";
        report["deleted_by_the_user"].visible = false;
    });
    const Document document = report.lay_out();
    const double first = 5 + 3 * Typeface::of({}).line_height() + 1;
    EXPECT_EQ(test::page_texts(document), QStringList{"offer|one|two|three|first|second"});
    EXPECT_NEAR(top_of(document, "first"), first, 0.001);
    EXPECT_NEAR(top_of(document, "second"), first + 5 + 1, 0.001);
}

TEST_F(Layout, AMemoLongerThanAPageLosesNoWordAndStaysAboveTheFooter) {
    QStringList words;
    for (int n = 0; n < 400; ++n)
        words << QString("w%1").arg(n);
    rows.add({"", "", 0, words.join(' ') + " " + QString(60, 'M')});
    use(R"({"kind": "detail", "height": 5, "background": "#eeeeee", "components": [
              {"kind": "memo", "field": "note", "box": [0, 0, 50, 4]}]}, {"kind": "footer", "height": 10})",
        60);
    const Document document = report.lay_out();
    EXPECT_GT(document.pages.size(), 3U);
    EXPECT_EQ(test::page_texts(document).join("").remove('|').remove(' '), words.join("") + QString(60, 'M'));
    for (const Page& page : document.pages)
        for (const Item& item : page.items)
            EXPECT_TRUE(box_of(item).top() >= 0 && box_of(item).bottom() <= 50.01);
}

TEST_F(Layout, ASubReportPrintsTheRowsOfItsMaster) {
    sql::MemoryTable lots({{"article"}, {"lot"}});
    lots.add({"x", "L1"});
    lots.add({"y", "L2"});
    lots.add({"x", "L3"});
    pipelines["lots"] = &lots;
    for (const char* article : {"x", "none", "y"})
        rows.add({"", article, 0, ""});
    use(R"({"kind": "detail", "height": 10, "components": [
              {"kind": "data_text", "field": "article", "box": [0, 0, 40, 5]},
              {"kind": "sub_report", "pipeline": "lots", "field": "article", "master_field": "article",
               "box": [0, 5, 90, 5], "components": [
                 {"kind": "detail", "height": 4, "components": [{"kind": "data_text", "field": "lot", "width": 20}]},
                 {"kind": "summary", "height": 4, "components": [{"kind": "total", "function": "count"}]}]}]})");
    const Document document = report.lay_out();
    EXPECT_EQ(test::page_texts(document), QStringList{"x|L1|L3|2|none|y|L2|1"});
    EXPECT_EQ(top_of(document, "y"), 17 + 5);
}

TEST_F(Layout, LongTextsAreCutButNumbersNever) {
    rows.add({"", "a description far too long", 123456789.5, ""});
    use(R"({"kind": "detail", "height": 5, "components": [
              {"kind": "data_text", "field": "article", "width": 12}, {"kind": "data_text", "field": "amount", "width": 5},
              {"kind": "data_text", "field": "absent", "when": "absent"}]})");
    EXPECT_EQ(pages(), QStringList{"a des…|123456789,5"});
}

TEST_F(Layout, NoRowsGiveOneBlankPageAndSaySo) {
    use(article_line);
    int told = 0;
    report.no_data.connect([&] { ++told; });
    EXPECT_EQ(pages(), QStringList{""});
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(report.printed_data());
}

TEST_F(Layout, PaperCopiesCanDiffer) {
    const test::PaperTray tray;
    rows.add({"", "a", 0, ""});
    rows.add({"", "b", 0, ""});
    use(R"({"kind": "header", "name": "top", "components": [{"kind": "variable", "name": "copy"}]},)" + article_line,
        10);
    int copy = 0;
    report.on_before_print("top", [&] { report["copy"].value = report.page_number() == 1 ? ++copy : copy; });
    report.device = Device::printer;
    report.printer = {.copies = 2, .collate = false};
    report.print();
    report.copies_differ = true;
    report.print();

    ASSERT_EQ(tray.jobs.size(), 2U);
    EXPECT_EQ(tray.jobs[0].printer.copies, 2);
    EXPECT_EQ(test::page_texts(tray.jobs[1].document), (QStringList{"2|a", "3|a", "2|b", "3|b"}));
    EXPECT_EQ(tray.jobs[1].printer.copies, 1);
}

TEST_F(Layout, WhatCannotPrintIsAnErrorAndLeavesNoFile) {
    rows.add({"", "a", 0, ""});
    use(R"({"kind": "detail", "components": [{"kind": "data_text", "name": "price", "field": "prezzo"}]})");
    EXPECT_THAT(failure([&] { pages(); }), HasSubstr("\"prezzo\", che non esiste (price)"));
    use(R"({"kind": "header", "height": 300},)" + article_line);
    EXPECT_THAT(failure([&] { pages(); }), HasSubstr("non lasciano spazio"));

    use(article_line);
    report.on_before_print("line", [] { throw Abort{}; });
    EXPECT_THROW(print_to(Device::pdf, "stopped.pdf"), Abort);
    EXPECT_FALSE(QFile::exists(report.file_name));
}

} // namespace
} // namespace zt::report
