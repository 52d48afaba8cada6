#include "platform/base/error.h"
#include "platform/io/files.h"
#include "platform/io/ini_file.h"
#include "platform/io/paths.h"
#include "platform/io/zip.h"
#include "tests/kit/python/python.h"
#include "tests/platform/io/folder.h"

#include <functional>

namespace zt::io {
namespace {

using test::python;
using Paths = test::InFolder;
using Files = test::InFolder;
using Zip = test::InFolder;

TEST_F(Paths, FindFilesWrittenWithBackslashesAndInAnotherCase) {
    make_folder(at("Report/DEMO"));
    write_text(at("Report/DEMO/Fattura.rtm"), "x");

    EXPECT_EQ(resolve_path(at("exe\\..\\report\\\\demo\\FATTURA.RTM")), at("Report/DEMO/Fattura.rtm"));
    EXPECT_EQ(join_path(at("REPORT\\"), "Nuovo\\A.txt"), at("Report/Nuovo/A.txt"));
    EXPECT_EQ(list_files(at("report/demo"), "*.RTM"), QStringList{at("Report/DEMO/Fattura.rtm")});
    EXPECT_EQ(resolve_path("C:\\ZT\\nessuno.txt"), home() + "/nessuno.txt");
    EXPECT_EQ(resolve_path("c:\\ztx"), "c:/ztx");
}

TEST_F(Paths, OutsideTextStaysOneName) {
    EXPECT_EQ(safe_file_name("../a\\b\nc.pdf"), ".._a_b_c.pdf");
    EXPECT_EQ(safe_file_name(".."), "_");

    // Too long, a name is cut by bytes of UTF-8 on a character boundary, and keeps its ending whole.
    const QString euros(100, QChar(0x20AC));
    const std::tuple<QString, QString, QString> cases[] = {
        {euros + ".pdf", "", QString(83, QChar(0x20AC)) + ".pdf"},
        {euros, "_2.txt", QString(83, QChar(0x20AC)) + "_2.txt"},
        {"a" + euros, "", "a" + QString(84, QChar(0x20AC))},
        {QString(200, 'x') + "😀😀😀😀😀😀😀😀😀😀😀😀😀😀.txt", "", QString(200, 'x') + "😀😀😀😀😀😀😀😀😀😀😀😀.txt"},
        {QString(300, 'x') + ".una estensione lunga", "", QString(255, 'x')},
    };
    for (const auto& [text, ending, name] : cases) {
        EXPECT_EQ(safe_file_name(text, ending), name) << name.toStdString();
        write_text(at(safe_file_name(text, ending)), "x");
    }
    EXPECT_EQ(list_files(at("")).size(), std::size(cases));
}

TEST_F(Paths, APathTooLongForTheFileSystemIsToldByName) {
    const QString name(256, 'n');
    const QString deep = at(QStringList(500, "cartella").join('/'));
    const std::tuple<QString, std::function<void()>, std::string> cases[] = {
        {"a name", [&] { write_text(at(name), "x"); }, "il nome " + name.toStdString() + " nel percorso "},
        {"a folder's name", [&] { make_folder(at(name + "/sotto")); }, " è troppo lungo: ha 256 byte"},
        {"a path", [&] { make_folder(deep); }, "il percorso " + deep.toStdString() + " è troppo lungo"},
        {"a file moved", [&] { move_file(at("a"), deep + "/a"); }, " è troppo lungo: ha "},
    };
    write_text(at("a"), "x");
    for (const auto& [what, action, message] : cases) {
        try {
            action();
            ADD_FAILURE() << what;
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(message)) << what;
        }
    }
}

TEST_F(Paths, ARunningProgramIsInUseAndItsCopyIsNot) {
    const QString self = QFileInfo("/proc/self/exe").symLinkTarget();
    copy_file(self, at("copia"));

    EXPECT_TRUE(is_running(self));
    EXPECT_FALSE(is_running(at("copia")));
    EXPECT_TRUE(QFileInfo(at("copia")).isExecutable());
}

TEST_F(Files, ExchangeFilesAreWindows1252WithCrLf) {
    write_lines(at("a.txt"), {"città €5 “œ”", "Ω😀"});

    EXPECT_EQ(python("print(repr(open(sys.argv[1], encoding='cp1252', newline='').read()))", {at("a.txt")}),
              R"('città €5 “œ”\r\n??\r\n')");
    EXPECT_EQ(read_lines(at("A.TXT")), (QStringList{"città €5 “œ”", "??"}));
}

TEST_F(Files, OutsideTextStaysOnItsLine) {
    const std::tuple<QString, QString, QString> cases[] = {
        {"PANE\r\nT,0.01,T1\nD,\"X\"\rZ", "PANE T,0.01,T1 D,\"X\" Z", "\"PANE T,0.01,T1 D,\"\"X\"\" Z\""},
        {"a\tb\x1D"
         "c\fd\x7F",
         "a b c d ", "\"a b c d \""},
        {QString("uno") + QChar(0x2028) + "due" + QChar(0x85), "uno due ", "\"uno due \""},
        {"", "", "\"\""},
    };
    for (const auto& [text, line, quoted] : cases) {
        EXPECT_EQ(one_line(text), line);
        EXPECT_EQ(double_quoted(text), quoted);
    }

    // Whatever a writer leaves in a line, a line break in it does not make a line of its own.
    write_lines(at("a.txt"), {"uno\r\ndue\ttre\fquattro", QString("cinque\rsei") + QChar(0x2029) + "sette\notto"});
    EXPECT_EQ(read_file(at("a.txt")), "uno due\ttre\fquattro\r\ncinque sei sette otto\r\n");
}

TEST_F(Files, Utf8AndAnyLineEndAreRecognised) {
    write_file(at("a.txt"), "\xEF\xBB\xBFperché\n\nΩ\rfine");
    EXPECT_EQ(read_lines(at("a.txt")), (QStringList{"perché", "", "Ω", "fine"}));
}

TEST_F(Files, FailuresAreErrors) {
    EXPECT_THROW(read_file(at("manca")), Error);
    EXPECT_THROW(write_text(at("manca/a.txt"), "x"), Error);
    EXPECT_THROW(append_text("/dev/full", "x"), Error);
}

TEST_F(Files, AnIniFileIsRewrittenInPlace) {
    write_file(at("zt.cfg"),
               "; citt\xE0\r\n[Archivi]\r\nServer = uno\r\nvecchia=1\r\npassword=a=b;c\\n\r\n\r\n[altro]\r\nx=\r\n");
    IniFile ini(at("zt.cfg"));
    EXPECT_EQ(ini.value("archivi", "SERVER"), "uno");
    EXPECT_EQ(ini.value("archivi", "password"), "a=b;c\\n");
    EXPECT_EQ(ini.value("altro", "x", "assente"), "");
    EXPECT_EQ(ini.value("altro", "server", "assente"), "assente");

    ini.set("archivi", "server", "due");
    ini.set("archivi", "porta", "1\n[finta]");
    ini.remove("archivi", "VECCHIA");
    ini.set("nuova", "k", "v");
    ini.save();

    EXPECT_EQ(read_file(at("zt.cfg")),
              "; citt\xE0\r\n[Archivi]\r\nServer =due\r\npassword=a=b;c\\n\r\nporta=1 [finta]\r\n\r\n"
              "[altro]\r\nx=\r\n\r\n[nuova]\r\nk=v\r\n");
}

TEST_F(Zip, WritesWhatOthersReadAndUnpacksProgramsAsPrograms) {
    write_zip(at("a.zip"), {{"exe/ZT", "nuovo", true}, {"report/più.rtm", QByteArray(100'000, 'x')}});
    EXPECT_EQ(
        python("import zipfile; z = zipfile.ZipFile(sys.argv[1]); print(z.testzip(), z.namelist())", {at("a.zip")}),
        "None ['exe/ZT', 'report/più.rtm']");

    make_folder(at("zt/EXE"));
    write_file(at("zt/EXE/ZT"), "vecchio");
    ZipArchive::from_memory(read_file(at("a.zip"))).extract_to(at("zt"));

    EXPECT_EQ(read_file(at("zt/EXE/ZT")), "nuovo");
    EXPECT_TRUE(QFileInfo(at("zt/EXE/ZT")).isExecutable());
    EXPECT_FALSE(QFileInfo(at("zt/report/più.rtm")).isExecutable());
    EXPECT_EQ(read_file(at("zt/report/più.rtm")).size(), 100'000);
}

TEST_F(Zip, AnEntryThatLeavesTheFolderRefusesTheWholeArchive) {
    for (const QString& name : QStringList{"../fuori", "a/../../fuori", "..\\fuori", at("fuori"), "c:\\fuori"}) {
        write_zip(at("a.zip"), {{"buono", "x"}, {name, "x"}});
        EXPECT_THROW(ZipArchive::from_file(at("a.zip")).extract_to(at("zt")), Error) << qPrintable(name);
    }
    EXPECT_FALSE(file_exists(at("fuori")) || file_exists(at("zt/buono")));
}

TEST_F(Zip, DamageIsNoticed) {
    python("import zipfile; zipfile.ZipFile(sys.argv[1], 'w').writestr('a', 'contenuto')", {at("a.zip")});
    const QByteArray bytes = read_file(at("a.zip"));

    EXPECT_THROW(ZipArchive::from_memory(QByteArray(bytes).replace("contenuto", "contenuti")).read("a"), Error);
    EXPECT_THROW(ZipArchive::from_memory(bytes.left(40)), Error);
}

} // namespace
} // namespace zt::io
