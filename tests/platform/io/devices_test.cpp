#include "platform/base/error.h"
#include "platform/base/scoped.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/io/process.h"
#include "platform/io/serial_port.h"
#include "tests/platform/io/folder.h"

#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace zt::io {
namespace {

using Programs = test::InFolder;

TEST(Serial, ReceivesWhatATerminalSends) {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    const auto hang_up = qScopeGuard([&] { close(terminal); });
    ASSERT_EQ(unlockpt(terminal), 0);
    QByteArray received;
    const SerialPort port({.port = ptsname(terminal), .baud_rate = 19'200},
                          [&](const QByteArray& bytes) { received += bytes; });

    ASSERT_EQ(write(terminal, "8001\r\n", 6), 6);
    EXPECT_TRUE(QTest::qWaitFor([&] { return received == "8001\r\n"; }));
}

TEST(Serial, NamesItsPorts) {
    EXPECT_EQ(serial_device("com1"), "/dev/ttyS0");
    EXPECT_THROW(SerialPort({.port = "LPT1"}, {}), Error);
    EXPECT_THROW(SerialPort({.port = "/dev/nessuna"}, {}), Error);
}

TEST_F(Programs, ArgumentsMeetNoShell) {
    EXPECT_EQ(run_program({"printf.exe", {"[%s]", "a b", "; $HOME `id`"}}).output, "[a b][; $HOME `id`]");
    EXPECT_EQ(run_program({"false"}).exit_code, 1);
    EXPECT_THROW(start_program({at("manca")}), Error);
}

TEST_F(Programs, OnlyExistingFilesAndAddressesAreOpened) {
    QStringList opened;
    const ScopedValue opener(document_opener, [&](const QString& target) { opened << target; });
    write_file(at("A.pdf"), "x");

    open_document(at("a.PDF"));
    open_document("https://example.it/?a=1&b=2");
    EXPECT_THROW(open_document("--manual"), Error);
    EXPECT_EQ(opened, (QStringList{at("A.pdf"), "https://example.it/?a=1&b=2"}));
}

TEST_F(Programs, AFileThatNoProgramOpensIsAnError) {
    write_file(at("A.pdf"), "x");
    make_folder(at("bin"));
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", at("bin").toUtf8() + ":" + path);
    struct example {
        const char* opener;
        bool opens;
    };
    // xdg-open's answer when it finds no viewer; a viewer that it waits for; one that it hands the file to.
    for (const example& e : {example{"exit 3", false}, example{"sleep 3", true}, example{"exit 0", true}}) {
        SCOPED_TRACE(e.opener);
        write_text(at("bin/xdg-open"), QString("#!/bin/sh\n") + e.opener + "\n");
        QFile::setPermissions(at("bin/xdg-open"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (e.opens)
            EXPECT_NO_THROW(open_document(at("A.pdf")));
        else
            EXPECT_THROW(open_document(at("A.pdf")), Error);
    }
}

} // namespace
} // namespace zt::io
