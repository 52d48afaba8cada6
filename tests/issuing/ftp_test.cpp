#include "tests/issuing/fixture.h"
#include "tests/kit/users/users.h"

#include "platform/io/files.h"
#include "platform/io/paths.h"

#include <QDir>
#include <QProcess>

namespace zt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

/// An FTP server on the loopback, which lets the user "ditta" in with the password "p@ss:1" to `folder`, and tells
/// each file that it receives.
class FtpServer {
public:
    explicit FtpServer(const QString& folder) : folder(folder) {
        io::make_folder(folder + "/fatture");
        process_.start("/usr/bin/python3", {"-c", R"(
import os, sys
from pyftpdlib import handlers, servers
class Handler(handlers.FTPHandler):
    def on_file_received(self, file):
        print(os.path.basename(file), flush=True)
Handler.authorizer.add_user("ditta", "p@ss:1", sys.argv[1], perm="elw")
server = servers.FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
server.serve_forever())",
                                            folder});
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead())
                throw Error("il server ftp di prova non parte");
        host = "localhost:" + process_.readLine().trimmed();
    }
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;
    ~FtpServer() {
        process_.kill();
        process_.waitForFinished();
    }

    /// Every file received so far, once for each time.
    QStringList uploads() {
        while (process_.waitForReadyRead(200)) {
        }
        return QString::fromUtf8(process_.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    /// The names of the files received in that folder.
    QStringList received(const QString& subfolder = {}) const {
        return QDir(folder + "/" + subfolder).entryList(QDir::Files);
    }

    const QString folder;
    QString host;

private:
    QProcess process_;
};

class FtpForm : public IssuingForm {
public:
    using IssuingForm::IssuingForm;
    using TSTAVEN::componi_nome_file_email_pdf;
    using TSTAVEN::invia_file_ftp;
    /// The print base's own output of the chosen documents, as the dispatch runs it for each one.
    void output() {
        pdf_per_intestatario = true;
        TSTAMPA::esegue_stampa(); // NOLINT(bugprone-parent-virtual-call): one output, not the dispatch per party
    }
    /// The file that each print was writing.
    QStringList written_as;

private:
    void ppReport_documentiBeforePrint() override {
        IssuingForm::ppReport_documentiBeforePrint();
        written_as += ppReport_documenti.file_name;
    }
};

/// Invoices (FAIV) go to the folder "fatture" of one server, DDTs (DDTV) to the login folder of another.
class FtpUpload : public IssuingTest {
protected:
    FtpUpload() {
        set_company("cartella_pdf", "ftp");
        set_server("FAIV", "ftp://" + invoices.host + "/", "fatture");
        set_server("DDTV", ddts.host, "");
    }

    static void set_server(const QString& type, const QString& server, const QString& folder,
                           const QString& password = "p@ss:1") {
        set_up_link().execute("update tdo set server_ftp = :server, utente_ftp = 'ditta', password_ftp = :password, "
                              "cartella_ftp = :folder, modalita_passiva_ftp = 'si' where codice = :type",
                              server, password, folder, type);
    }

    /// A file in the FTP folder, noted for that document type unless it is empty.
    static void stage(const QString& name, const QString& type) {
        io::make_folder(cartella_file_ftp());
        io::write_file(io::join_path(cartella_file_ftp(), name), "%PDF");
        if (!type.isEmpty())
            insert("file_ftp", {{"nome_file", name}, {"tdo_codice", type}});
    }
    static QStringList staged() { return QDir(cartella_file_ftp()).entryList(QDir::Files | QDir::Hidden); }

    /// The issuing form of that kind, with every document of 2025 chosen.
    FtpForm& open(const QString& kind) {
        auto& form = user.open(ui::create<FtpForm>(kind));
        choose(form);
        return form;
    }

    /// Issues the one chosen document to a PDF, as the dispatch does, and gives the name of the file.
    QString issue_pdf(FtpForm& form, const QString& header) {
        form.componi_nome_file_email_pdf(
            select("select x.progressivo, x.cli_codice, concat(trim(nom.descrizione1), nom.descrizione2) "
                   "nom_descrizione, x.data_documento, x.numero_documento, x.serie_documento from " +
                   header + " x inner join nom on nom.codice = x.cli_codice"));
        user.click("tool_pdf");
        form.output();
        return form.nome_file_email_pdf + ".pdf";
    }

    FtpServer invoices{home("server_fatture")}, ddts{home("server_ddt")};
};

TEST_F(FtpUpload, EachStagedFileGoesToTheServerOfItsType) {
    set_company("stampa_pdf_parte_01", "tipo documento");
    set_company("stampa_pdf_parte_02", "intestatario");
    write_document("DDTV", beta, Date(2025, 3, 10));
    write_document("FAIV", alfa, Date(2025, 3, 10));

    auto& ddt_form = open("ddt");
    const QString ddt = issue_pdf(ddt_form, "dvt");
    ddt_form.Close();
    auto& form = open("fattura immediata");
    const QString invoice = issue_pdf(form, "fvt");
    EXPECT_THAT(staged(), ElementsAre(ddt, invoice));
    EXPECT_THAT(form.written_as, ElementsAre(file_ftp_in_scrittura(io::join_path(cartella_file_ftp(), invoice))));

    // One staged before types were noted goes as it always went, and one still being written stays.
    stage("vecchio.pdf", "");
    const QString being_written = file_ftp_in_scrittura(io::join_path(cartella_file_ftp(), "nuovo.pdf"));
    io::write_file(being_written, "%PDF");

    user.allow_messages();
    form.invia_file_ftp();
    EXPECT_THAT(user.messages().last().split('\r'),
                UnorderedElementsAre("2 file inviati al server ftp " + invoices.host,
                                     "1 file inviati al server ftp " + ddts.host));
    EXPECT_THAT(invoices.received("fatture"), ElementsAre(invoice, "vecchio.pdf"));
    EXPECT_THAT(ddts.received(), ElementsAre(ddt));
    EXPECT_THAT(staged(), ElementsAre(QFileInfo(being_written).fileName()));
    EXPECT_EQ(count("file_ftp"), 0);
}

TEST_F(FtpUpload, AFileThatFailsStaysAndTheUserIsTold) {
    set_server("FAIV", "ftp://" + invoices.host + "/", "fatture", "sbagliata");
    set_server("DDTV", "ftp://" + ddts.host + "/cartella", "");
    stage("a.pdf", "FAIV");
    stage("b.pdf", "DDTV");
    auto& form = open("fattura immediata");
    user.expect_message("connessione con il server ftp non eseguita, sarà necessario reinviare il file\r"
                        "utente o password rifiutati dal server")
        .expect_message("connessione con il server ftp non eseguita, sarà necessario reinviare il file\r"
                        "nome del server non valido: \"" +
                        ddts.host + "/cartella\"\rfile: b.pdf");
    form.invia_file_ftp();
    EXPECT_THAT(staged(), ElementsAre("a.pdf", "b.pdf"));
    EXPECT_EQ(count("file_ftp"), 2);
    EXPECT_THAT(invoices.received("fatture"), IsEmpty());
    for (const QString& message : user.messages())
        EXPECT_FALSE(message.contains("sbagliata")) << message.toStdString();

    // The next run sends them, and the one that a run ended half way had taken out of the folder.
    set_server("FAIV", "ftp://" + invoices.host + "/", "fatture");
    set_server("DDTV", ddts.host, "");
    io::make_folder(io::join_path(cartella_file_ftp(), ".invio_DEMO"));
    ASSERT_TRUE(QFile::rename(io::join_path(cartella_file_ftp(), "a.pdf"),
                              io::join_path(cartella_file_ftp(), ".invio_DEMO/a.pdf")));
    user.allow_messages();
    form.invia_file_ftp();
    EXPECT_THAT(staged(), IsEmpty());
    EXPECT_THAT(invoices.received("fatture"), ElementsAre("a.pdf"));
    EXPECT_THAT(ddts.received(), ElementsAre("b.pdf"));
}

TEST_F(FtpUpload, AServerWrittenFtpsIsReachedOnlyOverTls) {
    set_server("FAIV", "FTPS://" + invoices.host + "/", "fatture");
    stage("a.pdf", "FAIV");
    auto& form = open("fattura immediata");
    user.expect_message("connessione con il server ftp non eseguita, sarà necessario reinviare il file\r"
                        "connessione cifrata non riuscita");
    form.invia_file_ftp();
    EXPECT_THAT(staged(), ElementsAre("a.pdf"));
    EXPECT_THAT(invoices.received("fatture"), IsEmpty());
}

TEST_F(FtpUpload, ATypeWithoutAServerKeepsEachPdfByItsName) {
    set_company("stampa_pdf_parte_01", "tipo documento");
    set_company("stampa_pdf_parte_02", "intestatario");
    set_server("FAIV", "", "");
    set_server("DDTV", "", "");
    write_document("FAIV", alfa, Date(2025, 3, 10));
    write_document("DDTV", beta, Date(2025, 3, 10));
    const QString folder = io::join_path(sessione.cartella_documenti_ditta, "pdf");
    QStringList names;
    for (const auto& [kind, header] : {std::pair{"fattura immediata", "fvt"}, std::pair{"ddt", "dvt"}}) {
        auto& form = open(kind);
        user.expect_message("nessun server ftp specificato per il tipo di documento\rfile pdf nella cartella " +
                            folder);
        names += issue_pdf(form, header);
        form.Close();
    }
    EXPECT_THAT(QDir(folder).entryList(QDir::Files), UnorderedElementsAre(names[0], names[1]));
    EXPECT_THAT(staged(), IsEmpty());
}

TEST_F(FtpUpload, TheServerIsWrittenWithOrWithoutItsPrefix) {
    auto& form = open("fattura immediata");
    user.allow_messages();
    for (const QString& server :
         {"ftp://" + invoices.host + "/", "FTP://LocalHost" + invoices.host.mid(9), invoices.host}) {
        set_server("FAIV", server, "");
        stage("n.pdf", "FAIV");
        form.invia_file_ftp();
        EXPECT_THAT(staged(), IsEmpty()) << server.toStdString();
        EXPECT_TRUE(QFile::remove(invoices.folder + "/n.pdf")) << server.toStdString();
    }
}

TEST_F(FtpUpload, OfUsersSendingAtOnceEachFileIsSentOnce) {
    QStringList files;
    for (int n = 0; n < 40; ++n) {
        files << QString("f%1.pdf").arg(n, 2, 10, QChar('0'));
        stage(files.back(), "FAIV");
    }
    const QTemporaryDir folder;
    std::vector<std::unique_ptr<QProcess>> workers;
    QStringList logs;
    for (int number = 1; number <= 4; ++number) {
        const QString code = QString("U%1").arg(number, 2, 10, QChar('0'));
        add_user(code);
        logs << folder.filePath(code + ".log");
        workers.push_back(start_worker({.user = code,
                                        .password = password_of(code),
                                        .units = 1,
                                        .kinds = {"ftp"},
                                        .log = logs.back(),
                                        .wait = true}));
    }
    go(workers);
    WorkLog log;
    for (std::size_t index = 0; index < workers.size(); ++index) {
        std::string error;
        EXPECT_TRUE(finished_well(*workers[index], error)) << error;
        log.read(logs[index]);
    }
    for (const auto& failure : log.failures)
        ADD_FAILURE() << failure.message.toStdString();
    QStringList sent = invoices.uploads();
    sent.sort();
    EXPECT_EQ(sent, files);
    EXPECT_THAT(staged(), IsEmpty());
    EXPECT_EQ(count("file_ftp"), 0);
}

} // namespace
} // namespace zt::test
