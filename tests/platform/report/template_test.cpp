#include "tests/platform/report/fixture.h"

#include "platform/report/template_file.h"

namespace zt::report {
namespace {

using ::testing::HasSubstr;
using Template = ReportTest;

TEST_F(Template, ACompanysTemplateChangesTheCommonOneOfTheSameName) {
    QDir(folder.path()).mkdir("company");
    write("heading.rti", R"({"kind": "header", "name": "top", "components": [
        {"kind": "label", "name": "title", "style": "big", "text": "Fattura"}]})");
    write("DOC.RTM", R"({"font": {"size": 8}, "styles": {"big": {"size": 14, "bold": true}},
        "bands": [{"include": "HEADING.rti", "height": 20}]})");
    const QString own = write("company/DOC.RTM", R"({"include": "doc.rtm", "changes": {
        "title": {"text": "Nota di credito", "bold": false},
        "top": {"components": [{"kind": "label", "name": "added", "box": [1, 2, 3, 4]}]}}})");
    report.template_folders = {folder.path()};
    report.load_template(own);

    EXPECT_EQ(report["top"].height, 20);
    EXPECT_EQ(report["title"].text, "Nota di credito");
    EXPECT_EQ(report["title"].font, (Font{.size = 14}));
    EXPECT_EQ(report["added"].font.size, 8);

    const QString flat = folder.filePath("flat.rtm");
    write_template(flat, report.design);
    const QByteArray written = io::read_file(flat);
    write_template(flat, read_template(flat));
    EXPECT_EQ(io::read_file(flat), written);
    EXPECT_THAT(written.toStdString(), HasSubstr(R"({"kind": "label", "name": "added", "box": [1, 2, 3, 4]})"));
}

TEST_F(Template, AFaultIsReportedWithItsFileAndPlace) {
    write("bad.rti", R"({"components": [{"kind": "label"}, {"kind": "line", "size": 3}]})");
    write("loop.rti", R"({"include": "broken.rtm"})");
    const std::pair<const char*, const char*> cases[] = {
        {"{\n \"bands\": [\n  {\"kind\" 1}]}", "broken.rtm, riga 3, colonna"},
        {"[]", "broken.rtm: è atteso un oggetto"},
        {R"({"bands": [{"kind": "band"}]})", "bands[0].kind: tipo di componente sconosciuto"},
        {R"({"bands": [{"kind": "label"}]})", "bands[0]: qui è attesa una banda"},
        {R"({"bands": [{"kind": "detail", "height": -1}]})", "bands[0].height: valore non valido"},
        {R"({"bands": [{"kind": "detail", "include": "bad.rti"}]})", "bad.rti, components[1].size: proprietà scon"},
        {R"({"bands": [{"kind": "detail", "style": "x"}]})", "bands[0].style: stile sconosciuto"},
        {R"({"bands": [{"kind": "group_footer", "field": "a"}]})", "nessun group_header ha il campo"},
        {R"({"bands": [{"kind": "detail", "components": [{"kind": "memo", "below": "x"}]}]})", "si chiama x"},
        {R"({"include": "gone.rti"})", "include: non esiste il file gone.rti"},
        {R"({"include": "loop.rti"})", "si includono a vicenda"},
        {R"({"changes": {"x": {}}})", "changes.x: non esiste un componente"},
        {R"({"paper": [210]})", "paper: sono attese 2 misure"},
    };
    for (const auto& [json, message] : cases)
        EXPECT_THAT(failure([&, &json = json] { report.load_template(write("broken.rtm", json)); }),
                    HasSubstr(message));
}

} // namespace
} // namespace zt::report
