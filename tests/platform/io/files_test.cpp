#include "platform/base/error.h"
#include "platform/io/files.h"
#include "platform/io/ini_file.h"
#include "platform/io/paths.h"
#include "platform/io/zip.h"
#include "tests/kit/python/python.h"
#include "tests/platform/io/folder.h"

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
