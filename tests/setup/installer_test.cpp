#include "core/programmi.h"
#include "install/GGDITPG.h"
#include "install/GGRELEASE.h"
#include "install/installa.h"
#include "platform/io/zip.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "tests/setup/home.h"

namespace zt::test {
namespace {

using testing::HasSubstr;

const auto an_upgrade = std::chrono::minutes(8);

class Installer : public testing::Test, protected OldHome {
protected:
    Installer() : OldHome(Stage::company) { db.send("update ggg set set_nuova_password = 'si', versione = '10.00'"); }

    QByteArray archive(std::vector<io::ZipEntry> entries = {}) const {
        entries.push_back({"exe/ZT", "new program", true});
        io::write_zip(path("archive.zip"), entries);
        return io::read_file(path("archive.zip"));
    }

    void start(const QByteArray& zip, const QString& password = "segreta") {
        user.expect_form("TPASSWD", [=, this] { user.enter("admin").enter(password).press("Enter"); });
        if (password != "segreta")
            user.expect_error("l'utente admin non ha accesso al database");
        user.open<tform1>(zip);
    }

    void expect_questions(ui::Answer backup = ui::Answer::yes) {
        user.expect_message("vanno arrestati").expect_message("è stato eseguito il backup", backup);
    }

    void expect_upgrade() {
        user.expect_form<trelease>(
            [this](trelease& form) { user.wait_until([&] { return !form.is_open(); }, an_upgrade); });
    }

    User user;
};

TEST_F(Installer, RefusesWhatItCannotUpdate) {
    const auto refused = [&](const QString& caption) {
        const auto& button = user.control<ui::Button>("v_installa");
        EXPECT_THAT(button.caption().toStdString(), HasSubstr(caption.toStdString()));
        EXPECT_FALSE(button.enabled()) << caption;
        user.press("Esc");
    };
    start({}, "sbagliata");
    refused("Esegui aggiornamento");

    for (const auto& [line, problem] : {std::pair{"versione=9.50.00", "non è compatibile"},
                                        std::pair{"Versione = 10.00.00", "manca la chiave versione"}}) {
        io::write_text(path("registro.zt"), line);
        user.open<tform1>(QByteArray());
        refused(problem);
    }
    configure("server=embedded");
    user.expect_message("versione EMBEDDED").open<tform1>(QByteArray());
    refused("Aggiornamento non eseguibile");
    io::remove_file(path("registro.zt"));
    user.expect_message("non risulta installato").open<tform1>(QByteArray());
    refused("Programma non installato");
    io::write_text(path("registro.zt"), "\x01\x02PK");
    user.expect_error("registro.zt è danneggiato: manca la chiave versione").open<tform1>(QByteArray());
    refused("Esegui aggiornamento");

    EXPECT_TRUE(versione_server_supportata("10.11.6-MariaDB") && versione_server_supportata("5.5.62"));
    EXPECT_FALSE(versione_server_supportata("5.1.73") || versione_server_supportata(""));
}

TEST_F(Installer, KeepsTheMainProgramWhenTheUpdateCannotGoOn) {
    start(archive());
    user.screenshot("setup");
    expect_questions(ui::Answer::no);
    user.click("v_installa");
    EXPECT_FALSE(io::file_exists(path("exe/ZT_10_00_00")));

    start(archive({{"../outside", "x"}}));
    expect_questions();
    user.expect_error("outside").click("v_installa");
    EXPECT_EQ(io::read_text(path("exe/ZT")), "old program");
    EXPECT_FALSE(io::file_exists(path("exe/temporany_zt.zip")));

    io::copy_file("/bin/sleep", path("exe/TABRIVO"));
    QProcess in_use;
    in_use.start(path("exe/TABRIVO"), {"600"});
    ASSERT_TRUE(in_use.waitForStarted());
    start(archive());
    expect_questions();
    user.expect_message("TABRIVO.exe è protetto").click("v_installa");
    EXPECT_EQ(io::read_text(path("exe/ZT")), "old program");
    EXPECT_EQ(registered_release(), "10.00.00");
    in_use.kill();
    in_use.waitForFinished();

    io::copy_file("/bin/sleep", path("exe/ZT"));
    in_use.start(path("exe/ZT"), {"600"});
    ASSERT_TRUE(in_use.waitForStarted());
    start(archive({{"report/new.rtm", "x"}}));
    expect_questions();
    user.expect_message("ZT.exe è protetto").click("v_installa");
    EXPECT_EQ(io::read_file(path("exe/ZT")), io::read_file("/bin/sleep"));
    EXPECT_FALSE(io::file_exists(path("report/new.rtm")));
    EXPECT_EQ(registered_release(), "10.00.00");
    in_use.kill();
    in_use.waitForFinished();
}

TEST_F(Installer, WaitsForTheUsersStopsOnABrokenScriptAndCompletesOnceItIsMended) {
    const auto install = [&](const QByteArray& trigger, const std::function<void()>& expectations) {
        start(archive({{"trigger_arcdit_mysql/+T_ART_BI.sql", trigger}}));
        expect_questions();
        expectations();
        user.click("v_installa");
    };
    db.send_batch(
        "insert into utn (codice, descrizione) values ('LUCA', 'Luca Bianchi');"
        "insert into utn (codice, descrizione, supervisore) values ('admin', 'Chi aggiorna', 'si'); create user LUCA");
    sql::Connection luca({.host = "127.0.0.1", .port = server->port(), .user = "LUCA"});
    luca.connect();
    db.send("delete from ggg");
    install("", [&] {
        user.expect_message("programma\n\nLUCA    Luca Bianchi").expect_message("non sono stati aggiornati");
    });
    EXPECT_EQ(db.value("select concat(codice, versione_aggiornamento) from ggg"), "G0");
    EXPECT_EQ(marker(), "");
    EXPECT_EQ(registered_release(), "10.00.00");
    db.send("update ggg set set_nuova_password = 'si', versione = '10.00'");

    luca.disconnect();
    install("create trigger T_ART_BI broken", [&] {
        expect_upgrade();
        // LUCA's account, made by hand, had no rights at all.
        user.expect_message("i diritti degli utenti LUCA sono stati riassegnati")
            .expect_message("trigger  +T_ART_BI.sql non creato")
            .expect_error("broken")
            .expect_message("non sono stati aggiornati");
    });
    EXPECT_EQ(marker(), "TABRIVO");
    EXPECT_TRUE(io::file_exists(path("trigger_arcdit_mysql/+T_ART_BI.sql")));
    EXPECT_EQ(db.value("select versione from ggg"), "10.00");

    install("create trigger T_ART_BI before insert on art for each row set @seen = 1", [&] {
        expect_upgrade();
        user.expect_message("operazione terminata").expect_message("aggiornare tutti i moduli aggiuntivi");
    });
    EXPECT_EQ(marker(), "");
    EXPECT_EQ(registered_release(), "10.10.00");
}

TEST_F(Installer, InTheCloudAUserOfTheSuiteLogsIn) {
    db.send("create database arc_c1");
    configure("server=127.0.0.1\ncodice_cliente_cloud=c1\nserver_porta=" + QString::number(server->port()));
    user.expect_form("TLOGAGG", [&] {
        user.expect_message("utente non consentito").enter("root");
        user.fill("v_utente", "admin").fill("v_password", "no").expect_message("impossibile collegarsi").press("Enter");
        user.screenshot("cloud_login").fill("v_password", "segreta").press("Enter");
    });
    user.open<tform1>(QByteArray());
    EXPECT_TRUE(user.control("v_installa").enabled());
    EXPECT_TRUE(io::read_text(path("exe/zt.cfg")).contains("ultimo_utente_login=no"));
}

TEST_F(CompanyTest, ANewCompanyGetsTheStructureAndTheCalendarThenItsObjectsFromAnUpgrade) {
    const auto objects = [](const char* kind, const char* schema) {
        return count(QString("information_schema.%1s where %2 = 'arc_new1'").arg(kind, schema));
    };
    User user;
    as_administrator("create table rb_item (id int);"
                     "create user boss identified by 'capo'; grant all on *.* to boss with grant option");
    add_user("CLERK1");
    insert("arc.dit", {{"codice", "NEW1"}, {"descrizione1", "Nuova"}});
    user.expect_message("ditta inesistente");
    esegui_programma("DITPG", "NONE");
    user.expect_form<TDITPG>([&](TDITPG&) {
        // A user's account may not create a database, and without an administrator's nothing is made.
        user.expect_form("TPASSWD", [&] { user.press("Esc"); })
            .expect_message("senza l'account di un amministratore del server il database della nuova ditta non "
                            "viene creato")
            .click("v_conferma");
        user.expect_form("TPASSWD", [&] { user.enter("CLERK1").enter(password_of("CLERK1")).press("Enter"); })
            .expect_message("l'account CLERK1 non può creare il database arc_new1: occorre l'account di un "
                            "amministratore del server")
            .click("v_conferma");
        EXPECT_EQ(count("information_schema.schemata where schema_name = 'arc_new1'"), 0);
        user.expect_form("TPASSWD",
                         [&] { user.screenshot("ditpg_account").enter("boss").enter("capo").press("Enter"); })
            .screenshot("ditpg")
            .click("v_conferma");
    });
    esegui_programma("DITPG", "NEW1");
    // Without its objects the database is no user's yet.
    EXPECT_THROW(ARC.arcdit.value("select count(*) from arc_new1.gio"), sql::ServerError);
    TMyConnection_zt& administrator = set_up_link();
    const auto rows_of = [&](const QString& table) { return administrator.value("select count(*) from " + table); };
    EXPECT_EQ(administrator.value("select count(*) from information_schema.tables where table_schema = 'arc_new1'"),
              count("information_schema.tables where table_schema = 'arc_demo'") - 1);
    EXPECT_EQ(rows_of("arc_new1.gio"), count("gio"));
    QStringList filled;
    for (const auto& table : administrator.select("select table_name from information_schema.tables "
                                                  "where table_schema = 'arc_new1' and table_name <> 'gio'"))
        if (rows_of("arc_new1." + table["table_name"].text()).integer() > 0)
            filled << table["table_name"].text();
    EXPECT_EQ(filled, QStringList());
    EXPECT_EQ(rows_of("information_schema.triggers where trigger_schema = 'arc_new1'"), 0);

    as_administrator("create table arc_ordinamento.mine select 1 id");
    set_configuration("gestione archivi", "password_manutenzione", "di prova");
    as_administrator("create user MANUTENZ identified by 'di prova'; grant all on *.* to MANUTENZ with grant option;"
                     "grant select, create on test.* to PUBLIC");
    const auto root = settings();
    unpack_scripts(home());
    QDir::setCurrent(home("exe"));
    ARC.disconnetti();
    auto upgrade = ui::create<trelease>();
    upgrade->parametro_ditta_passato = "NEW1";
    // What every account holds the upgrade takes away once the administrator says yes.
    user.expect_message("il server dà dei diritti a tutti gli account", ui::Answer::yes).open(std::move(upgrade));
    user.screenshot("release")
        .expect_message("tolti dal server i diritti dati a tutti gli account: revoke all privileges, grant option from "
                        "PUBLIC")
        .expect_message("operazione terminata")
        .click("v_conferma");
    EXPECT_FALSE(set_up_link().exists("select 1 from mysql.db where user = 'PUBLIC'"));
    ARC.arcdit.configure(root);
    EXPECT_EQ(objects("trigger", "trigger_schema"),
              count("information_schema.triggers where trigger_schema = 'arc_demo'"));
    EXPECT_GT(objects("routine", "routine_schema"), 100);
    EXPECT_GT(objects("referential_constraint", "constraint_schema"), 100);
    EXPECT_EQ(set_up_link().value("select count(*) from arc_ordinamento.mine"), 1);
    // Its upgrade opened it to the users last.
    sql::ConnectionSettings clerk = settings("arc_new1");
    clerk.user = "CLERK1";
    clerk.password = password_of("CLERK1");
    EXPECT_EQ(TMyConnection_zt(clerk).value("select count(*) from gio"), count("gio"));
}

} // namespace
} // namespace zt::test
