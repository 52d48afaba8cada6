#include "core/configurazione.h"
#include "core/sessione.h"
#include "platform/base/error.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

namespace zt::test {
namespace {

using testing::ElementsAre;

class Configuration : public testing::Test {
protected:
    Configuration() { qputenv("ZT_HOME", folder.path().toUtf8()); }
    ~Configuration() override {
        qputenv("ZT_HOME", previous_home);
        QDir::setCurrent(previous_folder);
        installazione = {};
    }

    void write(const QString& name, const QStringList& lines) const {
        io::make_folder(QFileInfo(folder.filePath(name)).path());
        io::write_lines(folder.filePath(name), lines);
    }

    QTemporaryDir folder;
    QByteArray previous_home = qgetenv("ZT_HOME");
    QString previous_folder = QDir::currentPath();
};

TEST_F(Configuration, AMissingFileGivesTheDefaultsOfEachReader) {
    leggi_configurazione();
    EXPECT_EQ(installazione.server, "localhost");
    EXPECT_EQ(installazione.porta, 3307);
    EXPECT_EQ(installazione.cartella_esporta, folder.filePath("esporta"));
    EXPECT_EQ(installazione.cartella_documenti, folder.path());

    EXPECT_FALSE(installazione.tls_obbligatorio);
    EXPECT_EQ(installazione.tls_certificato_ca, "");
    const tconfigurazione installer;
    EXPECT_EQ(installer.cartella_installazione, folder.path());
    EXPECT_EQ(installer.pathname_registro, "");
    EXPECT_EQ(installer.server, "");
    EXPECT_EQ(installer.utente_database, "");
    EXPECT_EQ(installer.bitmap_login, folder.filePath("bmp/zt.jpg"));
}

TEST_F(Configuration, TheRegistryLeadsToTheInstallation) {
    write("registro.zt", {"Versione = 10.05.00", "CARTELLA= c:\\zt\\nuova versione\\"});
    write("nuova versione/exe/zt.cfg",
          {"[Gestione Archivi]", "server=db1", "server_porta=0", "cartella_esporta=..\\fogli\\",
           "tabelle_multiaziendali=si", "tls_obbligatorio=SI", "tls_certificato_ca=..\\ca\\sede.pem"});
    const tconfigurazione installer;
    EXPECT_EQ(installer.versione, "10.05.00");
    EXPECT_EQ(installer.cartella_installazione, folder.filePath("nuova versione"));
    EXPECT_EQ(installer.server, "db1");
    EXPECT_EQ(installer.porta, 3307);

    leggi_configurazione();
    EXPECT_EQ(installazione.cartella_esporta, folder.filePath("nuova versione/fogli"));
    EXPECT_TRUE(installazione.tabelle_multiaziendali);
    EXPECT_TRUE(installazione.tls_obbligatorio);
    EXPECT_EQ(installazione.tls_certificato_ca, folder.filePath("nuova versione/ca/sede.pem"));
}

TEST_F(Configuration, ACloudInstallationIsTheCurrentFolder) {
    write("registro.zt", {"versione = 10.05.00", "cartella = c:\\zt"});
    write("cloud/zt.cfg", {"[gestione archivi]", "codice_cliente_cloud=k7"});
    QDir::setCurrent(folder.filePath("cloud"));
    const tconfigurazione installer;
    EXPECT_EQ(installer.cartella_installazione, folder.filePath("cloud"));
    EXPECT_EQ(installer.pathname_registro, "");
    EXPECT_EQ(installer.codice_cliente_cloud, "k7");
}

TEST_F(Configuration, WritingAKeyKeepsTheRestAndABadPortIsRefused) {
    write("exe/zt.cfg", {"; sede", "[gestione archivi]", "server_porta=3306", "altro=1"});
    leggi_configurazione();
    scrivi_configurazione(sezione_archivi, "server_porta", "tremila");
    EXPECT_THAT(io::read_lines(folder.filePath("exe/zt.cfg")),
                ElementsAre("; sede", "[gestione archivi]", "server_porta=tremila", "altro=1"));
    EXPECT_THROW(leggi_configurazione(), Error);
    EXPECT_EQ(installazione.porta, 3306);
}

/// The message of the error that `action` raises, or "" when it raises none.
template <class Action>
std::string refusal(const Action& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

TEST_F(Configuration, ADamagedFileIsNamedWithItsKeyAndAnEmbeddedServerHasNoPort) {
    const QString cfg = folder.filePath("exe/zt.cfg");
    const auto read_all = [] {
        leggi_configurazione();
        const tconfigurazione installer;
    };
    const std::vector<std::pair<QByteArray, std::string>> damaged{
        {"", "è vuoto o danneggiato"},
        {"\r\n  \r\n; server=db1\r\n", "è vuoto o danneggiato"},
        {QByteArray("\x00\x9f\xff[gest\x00", 9), "è vuoto o danneggiato"},
        {"[gestione archivi]\nserver=db1\nserver_porta=33o7\n", "[33o7] della chiave server_porta"},
        {"[gestione archivi]\nserver=db1\nserver_porta=70000\n", "[70000] della chiave server_porta"},
    };
    for (const auto& [text, problem] : damaged) {
        io::make_folder(folder.filePath("exe"));
        io::write_file(cfg, text);
        EXPECT_THAT(refusal(read_all),
                    testing::AllOf(testing::HasSubstr(problem), testing::HasSubstr(cfg.toStdString())))
            << text.toStdString();
    }
    io::remove_file(cfg);
    io::make_folder(cfg);
    EXPECT_THAT(refusal(read_all), testing::HasSubstr(cfg.toStdString() + " non è leggibile"));
    QDir(cfg).removeRecursively();

    write("exe/zt.cfg", {"[gestione archivi]", "server=embedded", "server_porta=tremila"});
    EXPECT_EQ(refusal(read_all), "");
    EXPECT_TRUE(installazione.embedded());
}

TEST_F(Configuration, ADamagedRegistryIsNamedWithItsKey) {
    const QString registry = folder.filePath("registro.zt");
    const std::vector<std::pair<QStringList, std::string>> damaged{
        {{}, "manca la chiave versione"},
        {{"cartella = c:\\zt"}, "manca la chiave versione"},
        {{"\x01\x02PK\x03\x04"}, "manca la chiave versione"},
        {{"versione = dieci", "cartella = c:\\zt"}, "[dieci] della chiave versione non è una release"},
        {{"versione =", "cartella = c:\\zt"}, "[] della chiave versione non è una release"},
    };
    for (const auto& [lines, problem] : damaged) {
        write("registro.zt", lines);
        EXPECT_THAT(refusal([] { const tconfigurazione installer; }),
                    testing::AllOf(testing::HasSubstr(problem), testing::HasSubstr(registry.toStdString())))
            << lines.join('|').toStdString();
    }
}

TEST(CommandLine, TagsTakeEitherBracketAndMaySpanArguments) {
    const QStringList arguments{"ZT", "<Utente>DE", "MO</utente>[ditta]A1[/ditta]", "<esercizio>2026"};
    EXPECT_EQ(valore_tag("utente", arguments), "DE MO");
    EXPECT_EQ(valore_tag("ditta", arguments), "A1");
    EXPECT_EQ(valore_tag("esercizio", arguments), "");
}

} // namespace
} // namespace zt::test
