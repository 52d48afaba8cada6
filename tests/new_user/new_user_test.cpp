// The road of the README's first five minutes, walked by key presses on the installed programs: ./run.sh installs,
// a new user loads goods with lots, moves them to the other warehouse, imports the sample DOCVEN.TXT, makes a PDF
// of a quote, issues the day's DDTs and invoices, closes, and runs it again.

#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "tests/kit/database/server.h"
#include "tests/kit/desktop/desktop.h"
#include "tests/kit/paper/paper.h"

#include <QCoreApplication>
#include <QDirIterator>

namespace zt::test {
namespace {

/// An empty $ZT_HOME, and an `xdg-open` that notes what the program shows instead of opening a viewer.
struct Home {
    Home() {
        qputenv("ZT_HOME", folder.filePath("zetra").toUtf8());
        qputenv("ZT_PROGRAMS", QCoreApplication::applicationDirPath().toUtf8());
        io::make_folder(folder.filePath("bin"));
        io::write_text(folder.filePath("bin/xdg-open"), "#!/bin/sh\necho \"$1\" >> " + shown() + "\n");
        QFile::setPermissions(folder.filePath("bin/xdg-open"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", folder.filePath("bin").toUtf8() + ':' + qgetenv("PATH"));
    }

    QString path(const QString& name) const { return folder.filePath("zetra/" + name); }
    QString shown() const { return folder.filePath("shown.txt"); }

    QTemporaryDir folder;
};

class NewUser : public testing::TestWithParam<std::string>, protected Home {
protected:
    /// ./run.sh --install-only, as the README has it, answering the password questions of a server.
    void install() {
        QStringList options{"--install-only"};
        if (server)
            options +=
                {"--server", "127.0.0.1", "--porta", QString::number(server->port()), "--amministratore", "root"};
        QProcess run_sh;
        run_sh.setProcessChannelMode(QProcess::MergedChannels);
        run_sh.start(ZT_SOURCE_FOLDER "/run.sh", options);
        run_sh.write("\n" + password + '\n' + password + '\n');
        run_sh.closeWriteChannel();
        run_sh.waitForFinished(-1);
        ASSERT_EQ(run_sh.exitCode(), 0) << run_sh.readAll().toStdString();
    }

    /// ./run.sh again: it opens ZT, and the user logs in to the demo company.
    void log_in() {
        desktop.start(ZT_SOURCE_FOLDER "/run.sh").wait_for("LOGIN").screenshot(shot + "login");
        desktop.enter(password).wait_for("Scelta della ditta").press("ctrl+Return");
        desktop.wait_for("Zetra 10").screenshot(shot + "menu");
    }

    void open(const QString& program) { desktop.press("ctrl+a").enter(program).wait_for(program + " ["); }

    /// From the menu's search box, back to it.
    void load_and_transfer_lots() {
        open("GESMOV");
        desktop.press("Return F4").wait_for("Visualizzazione causali").press("Return").wait_for("GESMOV");
        desktop.press("Return F4").wait_for("Visualizzazione depositi").press("Down Return").wait_for("GESMOV");
        desktop.press("ctrl+Return ctrl+Return Insert F4").wait_for("Visualizzazione articoli");
        // ROVERE30, the tenth of the demo articles, keeps lots.
        desktop.press("Down Down Down Down Down Down Down Down Down Return").wait_for("GESMOV");
        desktop.press("Return Return").type("10");
        desktop.press("ctrl+Return").wait_for("CARLTM [").press("Insert").type("RV-130");
        desktop.press("ctrl+Return").screenshot(shot + "load_lots").press("Escape").wait_for("GESMOV");
        desktop.screenshot(shot + "load").press("Escape");

        desktop.press("Return").enter("TRAS").press("ctrl+Return ctrl+Return Insert").enter("ROVERE30");
        desktop.press("Return").type("6");
        desktop.press("ctrl+Return").wait_for("CARLTM [").press("Insert F4").wait_for("Visualizzazione lotti");
        // After the two lots of the demo deliveries.
        desktop.press("Down Down Return").wait_for("CARLTM [").press("ctrl+Return").screenshot(shot + "transfer_lots");
        desktop.press("Escape").wait_for("GESMOV").press("Escape").answer("Informazione").press("Escape");
        desktop.wait_for("Zetra 10");
    }

    void import_docven() {
        open("IMPDOCVEN");
        // The import keeps the keyboard until it has done: the keys after it wait.
        desktop.press("Return").screenshot(shot + "import").press("Escape Escape").wait_for("Zetra 10");
    }

    /// Gives the file that the program showed.
    QString print_quote_to_pdf() {
        // The latest quote, today's, has no number yet: the one before it.
        desktop.press("ctrl+a").enter("STAPREVCLI").wait_for("preventivi a clienti").press("Down Return");
        desktop.wait_for("STAPREVCLI [").press("ctrl+F6").screenshot(shot + "quote").press("Return");
        desktop.wait_until("the PDF to be shown", [&] { return QFile::exists(shown()); });
        // Esc goes back to the list of quotes, and Esc on the list closes the program.
        desktop.press("Escape").wait_for("preventivi a clienti").press("Escape").wait_for("Zetra 10");
        return io::read_lines(shown()).value(0);
    }

    /// The day's documents of a program of the menu "Vendite", issued in the preview and left there.
    void issue(const QString& program, const QString& description) {
        open(program);
        desktop.press("ctrl+Return Return").wait_for_whole(description).screenshot(shot + program.toLower());
        desktop.press("Escape").wait_for(program + " [").press("Escape").wait_for("Zetra 10");
    }

    void close() {
        desktop.press("alt+F4");
        EXPECT_EQ(desktop.finish(), 0);
    }

    /// What the road left in the databases, read with the program closed.
    QString recorded(const QString& statement) {
        std::optional<Server> reader;
        if (!server)
            reader.emplace(Server::InPlace{}, path("database"));
        sql::Connection db((server ? *server : *reader).settings("arc_demo"));
        QString value = db.value(statement).text();
        if (reader)
            reader->stop();
        return value;
    }

    std::optional<Server> server = GetParam() == "server" ? std::make_optional<Server>() : std::nullopt;
    const QByteArray password = server ? "segreta" : "";
    const QString shot = QString::fromStdString(GetParam()) + '_';
    Desktop desktop;
};
INSTANTIATE_TEST_SUITE_P(On, NewUser, testing::Values("embedded", "server"), [](auto& info) { return info.param; });

TEST_P(NewUser, FollowsTheReadmeAndFindsItAllAgainAfterARestart) {
    install();
    EXPECT_TRUE(QFileInfo(path("documenti_demo/articoli/foto_degli_articoli/SED01.png")).isFile())
        << "the demo company's documents are installed with their folders";
    // Where the demo's cash register takes its receipts.
    EXPECT_TRUE(io::folder_exists(path("documenti_demo/scontrini")));
    log_in();
    load_and_transfer_lots();
    import_docven();
    const QString pdf = print_quote_to_pdf();
    issue("STADDTV", "Stampa D.D.T. clienti");
    issue("STAFAIV", "Stampa fatture immediate clienti");
    close();

    const QString lots = "select group_concat(concat_ws(' ', tma_codice, lotto, cast(quantita_entrate as double), "
                         "cast(quantita_uscite as double)) order by id separator ', ') from ltm where lotto = 'RV-130'";
    const QString stock =
        "select group_concat(concat_ws(' ', tma_codice, cast(esistenza as double)) order by tma_codice "
        "separator ', ') from mag where art_codice = 'ROVERE30'";
    EXPECT_EQ(recorded(lots), QString("SEDE RV-130 10 0, SEDE RV-130 0 6, DEP RV-130 6 0"));
    EXPECT_EQ(recorded(stock), QString("DEP 6, SEDE 64"));
    // A server checks DEMO's password itself: the row keeps no MD5 of it.
    EXPECT_EQ(recorded("select coalesce(codice_accesso, '') from arc.utn where codice = 'DEMO'"), QString());
    EXPECT_EQ(
        recorded(
            "select concat_ws('|', count(*), min(cli_codice), min(riferimento), cast(sum(importo_totale) as double)) "
            "from ovt"),
        QString("1|K1|PO-881|96.84"));
    EXPECT_TRUE(pdf.startsWith(path("documenti_demo/clienti/C002/")) && pdf.endsWith(".pdf")) << pdf.toStdString();
    const QString text = pdf_text(pdf).simplified();
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("Mobili Ferraris S.n.c."));
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("Totale EURO 3.191,89"));
    // Numbered in the order of their customers' names, issued, and the oil taken from its lot by the movements.
    const QString issued = "select group_concat(concat_ws(' ', numero_documento, cli_codice, situazione) "
                           "order by numero_documento separator ', ') from %1 where data_documento = curdate()";
    EXPECT_EQ(recorded(issued.arg("dvt")), QString("1 C003 evaso, 2 C001 evaso"));
    EXPECT_EQ(recorded(issued.arg("fvt")), QString("1 C003 evaso, 2 C002 evaso"));
    EXPECT_EQ(recorded("select cast(sum(quantita_uscite) as double) from mmr where art_codice = 'OLIO'"),
              QString("10"));

    log_in();
    open("GESMOV");
    // The transfer is there, with its linked entry.
    desktop.type("6").press("ctrl+Return").screenshot(shot + "again").press("Escape Escape").wait_for("Zetra 10");
    close();
    EXPECT_EQ(recorded(stock), QString("DEP 6, SEDE 64"));
}

TEST(RunSh, HelpSaysWhatItTakesAndOpensNothing) {
    for (const QString option : {"--help", "-h"}) {
        const Home home;
        QProcess run_sh;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Not even a display: the help needs none, and no build either.
        for (const QString name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ZT_PROGRAMS"})
            environment.remove(name);
        run_sh.setProcessEnvironment(environment);
        run_sh.start(ZT_SOURCE_FOLDER "/run.sh", {option, "--install-only"});
        ASSERT_TRUE(run_sh.waitForFinished(10'000)) << option.toStdString();
        const QString said = run_sh.readAllStandardOutput();
        EXPECT_EQ(run_sh.exitCode(), 0) << option.toStdString();
        for (const QString part : {"Usage: ./run.sh [ARGUMENTS OF ZT]", "--install-only [OPTIONS OF first_install]",
                                   "Every argument goes on to ZT unchanged", "<programma>STADDTV</programma>",
                                   "--server NAME --porta NUMBER"})
            EXPECT_TRUE(said.contains(part)) << option.toStdString() << ": " << part.toStdString();
        EXPECT_FALSE(QFileInfo::exists(home.path({}))) << "nothing installed";
    }
}

} // namespace
} // namespace zt::test
