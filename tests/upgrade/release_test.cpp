#include "install/upgrade/base.h"
#include "platform/io/ini_file.h"
#include "tests/kit/installed/installed.h"
#include "tests/upgrade/fixture.h"

#include <QRegularExpression>

#include <random>

namespace zt::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using enum OperazioneOggetti;

MATCHER_P(Mentions, text, "") {
    return arg.contains(text);
}

/// The databases of an installation, with its folders.
struct Site {
    explicit Site(const sql::ConnectionSettings& settings) : connessioni(settings), root(settings) {}

    Aggiornamento upgrade(OperazioneOggetti option, const QString& company = {}) {
        return {
            connessioni,
            {.cartella_installazione = folders.exe(), .ditta = company, .trigger_stored = option, .foreign = option},
            report};
    }

    QStringList select(const QString& statement) { return rows(root, statement); }

    Folders folders;
    Report report;
    Connessioni connessioni;
    /// The test's own connection, with no current database.
    TMyConnection_zt root;
};

struct ServerSite : private Server, Site {
    explicit ServerSite(Stage stage) : Server(installed_folder(stage)), Site(settings()) {}

    using Server::settings;
};

/// Columns, defaults and indexes of all databases, and the rows that the steps write.
QStringList contents(Site& site) {
    const QString ours = " where table_schema like 'arc%' ";
    return site.select("select table_schema, table_name, column_name, column_type, is_nullable, column_default, "
                       "collation_name from information_schema.columns" +
                       ours + "order by 1, 2, ordinal_position") +
           site.select("select table_schema, table_name, index_name, non_unique, column_name "
                       "from information_schema.statistics" +
                       ours + "order by 1, 2, 3, seq_in_index") +
           site.select("select trasferimento, campo, campo_sorgente from arc_demo.mcvt order by 1, 2") +
           site.select("select codice, lingua_01 from arc.cnvb2b order by 1") +
           site.select("select codice, omaggio from arc.deslin order by 1") +
           site.select("select codice from arc_demo.tcr union all select codice from arc_demo.tr0") +
           site.select("select codice, descrizione from arc.tbl order by 1") +
           site.select("select query_righe_campo_01, query_righe_campo_02 from arc.pgp") +
           site.select("select codice, tipo_inventario, tdo_codice_ddt, gen_codice_cli from arc.dit05 "
                       "join arc.dit03 using (codice) join arc.dit01 using (codice) order by 1");
}

/// The lines that only one side has, or a note that they differ in order.
QStringList difference(const QStringList& before, const QStringList& after) {
    const QSet<QString> old_lines(before.begin(), before.end());
    const QSet<QString> new_lines(after.begin(), after.end());
    QStringList changes;
    for (const QString& line : old_lines - new_lines)
        changes += "- " + line;
    for (const QString& line : new_lines - old_lines)
        changes += "+ " + line;
    if (changes.isEmpty() && before != after)
        changes += "the same lines in another order or number";
    return changes;
}

/// The refusals that do not say "already there" or "already gone".
QStringList unexplained(const Report& report) {
    const QSet<int> there_or_gone{1050, 1051, 1060, 1061, 1091};
    QStringList statements;
    for (const auto& [number, statement] : report.refusals)
        if (!there_or_gone.contains(number) && !statement.startsWith("rename table arc ") &&
            !statement.startsWith("alter table nom change column progressivo "))
            statements += statement;
    return statements;
}

/// The statements that add columns to a table while the steps announced since the last statement only added more
/// columns to the same table. `trace` holds the statements sent and the steps announced.
QStringList split_additions(const QStringList& trace) {
    static const QRegularExpression addition("^alter table `?(\\w+)`? add ");
    static const QRegularExpression step("^# .*  -  aggiungi (\\w+) ");
    QStringList split;
    QString table;
    for (const QString& line : trace) {
        if (line.startsWith("select"))
            continue;
        if (line.startsWith("# ")) {
            if (step.match(line).captured(1) != table)
                table.clear();
            continue;
        }
        const QString added = addition.match(line).captured(1);
        if (!added.isEmpty() && added == table)
            split += line;
        table = added;
    }
    return split;
}

void expect_complete_first_run(Site& site) {
    unpack_scripts(site.folders.root());
    site.root.execute("insert into arc_demo.fas (codice) values ('F1')");
    QStringList trace;
    site.report.trace = &trace;
    std::vector<Subscription> recording;
    for (TMyConnection_zt* connection : {&site.connessioni.arc, &site.connessioni.arcsor, &site.connessioni.arcdit})
        recording.push_back(connection->sending.subscribe([&](const QString& statement) { trace += statement; }));
    site.upgrade(cancella_e_ricrea_tutti).esegui_release();
    recording.clear();
    site.report.trace = nullptr;
    EXPECT_THAT(split_additions(trace), IsEmpty());

    EXPECT_THAT(unexplained(site.report), ElementsAre(Mentions("FETAGDT_CODICE"), Mentions("HRDA_CODICE")));
    EXPECT_THAT(site.select("select table_name, non_unique from information_schema.statistics where seq_in_index = 1 "
                            "and index_name in ('NMLDOC_CODICE', 'PKPD_CODICE', 'UBM_CODICE') order by 1"),
                ElementsAre("nmldoc|0", "pkpd|0", "ubm|0"));
    EXPECT_EQ(site.report.messages.last(), "operazione terminata");
    EXPECT_THAT(site.select("select versione, utn_codice_manutenzione from arc.ggg"), ElementsAre("10.10|"));
    EXPECT_THAT(site.select("select distinct engine from information_schema.tables where table_schema like 'arc%' "
                            "and table_type = 'BASE TABLE' and table_name <> 'tentativi_password'"),
                ElementsAre("InnoDB"));
    EXPECT_EQ(site.root.value("select count(*) from information_schema.referential_constraints"), 103);
    EXPECT_EQ(site.root.value("select count(*) from arc_demo.mcvt"), 280);
    EXPECT_THAT(site.select("select input_tum from arc_demo.fas"), ElementsAre("centesimi"));
    EXPECT_THAT(site.folders.files("trigger_arcdit_mysql"), Not(Contains(Mentions("+"))));
    EXPECT_THAT(site.folders.files("exe"), ElementsAre("zt.cfg"));
}

TEST(Release, UpgradesTheBaseOnAServer) {
    ServerSite site(Stage::release_10_00);
    site.root.send_batch("insert into arc.dit (codice) values ('AAAA'), ('GONE'); create database arc_aaaa");
    site.folders.write("exe/zt.cfg", "[sistema operativo]\nlinux=si\n[funzioni varie]\nsmtp_controllo_accessi=mx\n");
    expect_complete_first_run(site);

    EXPECT_THAT(site.report.warnings,
                ElementsAre("Attenzione! è presente in archivio la ditta GONE di cui manca il database."));
    EXPECT_EQ(site.report.groups.size(), 3 * 6);
    EXPECT_EQ(site.report.groups.last(), "archivio in aggiornamento (10.05)");
    const io::IniFile zt_cfg(site.folders.exe() + "/zt.cfg");
    EXPECT_FALSE(zt_cfg.contains("sistema operativo", "linux"));
    EXPECT_EQ(zt_cfg.value("funzioni varie", "smtp_controllo_accessi", "absent"), "");
    // The wrong passwords are kept where a rollback does not take them back.
    EXPECT_EQ(site.root.value("select engine from information_schema.tables where table_name = 'tentativi_password'"),
              "Aria");

    site.upgrade(aggiornamento).aggiorna_database_ditta("AAAA");
    site.root.execute("insert into arc_aaaa.animali (codice) values (1)");
    EXPECT_THAT(site.select("select a.sesso, a.utente, t.descrizione from arc_aaaa.animali a, arc_aaaa.tva t"),
                ElementsAre("femmina|root|Euro"));
}

TEST(Release, UpgradesTheBaseOnTheEmbeddedServer) {
    Site site(embedded_settings(installed_folder(Stage::release_10_00)));
    expect_complete_first_run(site);
    EXPECT_THAT(site.report.messages, ElementsAre("operazione terminata"));
}

TEST(Release, ReplaysChangeNothing) {
    ServerSite site(Stage::objects);
    const QStringList first = contents(site);
    site.root.send_batch("insert into arc_ordinamento.staven (utn_codice) values ('ANNA'), ('LUCA');"
                         "create table arc_ordinamento.own (id serial, numero_documento int)");
    site.upgrade(aggiornamento).esegui_release();
    EXPECT_EQ(site.root.insert("arc_ordinamento.staven", {{"utn_codice", "ANNA"}}), 1);
    EXPECT_THAT(site.select("show columns from arc_ordinamento.own"), Contains(Mentions("|decimal(15,0)|")));
    site.root.send("drop table arc_ordinamento.own");

    for (int run = 2; run <= 6; ++run) {
        if (run > 2)
            site.upgrade(aggiornamento).esegui_release();
        ASSERT_THAT(difference(first, contents(site)), IsEmpty()) << "run " << run;
    }
}

// An older release's objects were defined by whoever installed them. The upgrade gives every routine and trigger to
// the suite's account, custom ones too, keeping the order in which a table's triggers fire, and makes the account
// where it is missing.
TEST(Release, GivesEveryObjectOfAnOlderReleaseToTheSuitesAccount) {
    ServerSite site(Stage::objects);
    const QString order = "select trigger_name, action_timing, event_manipulation, action_order "
                          "from information_schema.triggers where event_object_table = 'art' order by 1";
    const auto create = site.root.select("show create trigger arc_demo.T_ART_BI");
    site.root.send_batch("use arc_demo; drop trigger T_ART_BI;"
                         "create definer = root@localhost procedure P_PROPRIA() select 1;"
                         "create definer = root@localhost trigger L_ART_PROPRIO before insert on art for each row "
                         "set @propria = new.codice");
    site.root.send(create["SQL Original Statement"].text().replace("`zt_procedura`@`localhost`", "root@localhost"));
    const QStringList triggers = site.select(order);
    site.upgrade(aggiornamento).esegui_release();

    EXPECT_THAT(site.report.messages,
                ElementsAre("routine, trigger e viste dei database arc_demo sono ora definiti dall'account "
                            "'zt_procedura'@'localhost', che non può collegarsi e opera solo sugli archivi della "
                            "procedura",
                            "operazione terminata"));
    EXPECT_THAT(site.select("select definer from information_schema.routines where routine_schema like 'arc%' union "
                            "select definer from information_schema.triggers where trigger_schema like 'arc%'"),
                ElementsAre("zt_procedura@localhost"));
    EXPECT_EQ(site.select(order), triggers);
    EXPECT_THAT(site.select("select action_statement from information_schema.triggers "
                            "where trigger_name = 'L_ART_PROPRIO'"),
                ElementsAre("set @propria = new.codice"));

    ServerSite older(Stage::structure);
    older.root.send("drop user 'zt_procedura'@'localhost'");
    older.upgrade(aggiornamento).esegui_release();
    EXPECT_THAT(older.report.messages,
                ElementsAre("creato l'account 'zt_procedura'@'localhost', che definisce routine e trigger della "
                            "procedura",
                            "operazione terminata"));
    // By the databases' exact names.
    EXPECT_THAT(
        older.select("show grants for 'zt_procedura'@'localhost'"),
        testing::AllOf(Contains(Mentions("GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE, TRIGGER ON `arc\\_demo`.*")),
                       Not(Contains(Mentions("`arc\\_%`")))));
}

/// Stops a run just before a statement, as the death of the program would.
struct Killed {};

TEST(Release, ARunKilledAtRandomIsCompletedByTheNext) {
    ServerSite undisturbed(Stage::release_10_00);
    ServerSite killed(Stage::release_10_00);
    int sent = 0;
    int last = -1;
    for (Site* site : std::array<Site*, 2>{&undisturbed, &killed}) {
        site->root.send_batch("update arc.dit set tipo_inventario = 'lifo', tdo_codice_ddt = 'D', gen_codice_cli = 'C';"
                              "insert into arc.pgp (query_righe_campo_01, query_righe_campo_02) values ('a', 'b')");
        for (TMyConnection_zt* connection :
             {&site->connessioni.arc, &site->connessioni.arcsor, &site->connessioni.arcdit})
            connection->sending.connect([&](const QString&) {
                if (sent++ == last)
                    throw Killed{};
            });
    }
    undisturbed.upgrade(aggiornamento).esegui_release();

    // The migrations come first and get half of the kills. They are skipped once done, so later runs are shorter.
    const int statements = sent;
    std::mt19937 random(2);
    constexpr int kill_count = 12;
    std::vector<int> kills;
    kills.reserve(kill_count);
    for (int kill = 0; kill < kill_count; ++kill)
        kills.push_back(std::uniform_int_distribution(5, kill % 2 ? statements / 2 : 600)(random));
    std::ranges::sort(kills);
    for (const int kill : kills) {
        sent = 0;
        last = kill;
        EXPECT_THROW(killed.upgrade(aggiornamento).esegui_release(), Killed) << kill;
        EXPECT_THAT(killed.select("select versione, utn_codice_manutenzione from arc.ggg"),
                    ElementsAre("10.00|TABRIVO"));
    }
    last = -1;
    killed.upgrade(aggiornamento).esegui_release();
    EXPECT_THAT(difference(contents(undisturbed), contents(killed)), IsEmpty());
}

TEST(Release, MovesTheCompanySettingsAndMendsTheSystemData) {
    ServerSite site(Stage::release_10_00);
    site.root.send_batch(
        "use arc; set innodb_strict_mode = 0; alter table dit drop solo_materiale_mov_commesse;"
        "update dit set tmo_codice_movordp = 'MOP', genera_descrizione_cicli = 'no', analitica_obbligatoria = 'si',"
        "  cassa_previdenza_fatturazione_elettronica = 'TC01';"
        "insert into abi (codice_abi, codice_cab) values ('3069', '01234'), ('123456', '1');"
        "insert into cap (codice, cap) values ('a', '123'), ('b', 'SW1A 1AA'), (null, '1');"
        "insert into pgp (prg_codice, query_righe_campo_01, query_righe_campo_02)"
        "  values ('A', 'a', 'b'), ('B', 'a', '  ')");
    site.upgrade(aggiornamento).aggiorna_database_sistema();

    EXPECT_THAT(site.select("select tmo_codice_movordp, genera_descrizione_cicli, solo_materiale_mov_commesse, "
                            "analitica_obbligatoria, cassa_previdenza_fatturazione_elettronica "
                            "from dit join dit05 using (codice) join dit02 using (codice)"),
                ElementsAre("MOP|no|no|si|TC01"));
    EXPECT_THAT(site.select("select codice from abi"), ElementsAre(" 306901234"));
    EXPECT_THAT(site.select("select cap from cap order by codice"), ElementsAre("00123", "SW1A 1AA"));
    EXPECT_THAT(site.select("select query_righe_campo_01, query_righe_campo_02 from pgp order by prg_codice"),
                ElementsAre("a,b|", "a|"));

    // The unique index cannot come back over a duplicate.
    site.root.execute("insert into cnvb2b (codice) values ('esci')");
    site.upgrade(aggiornamento).aggiorna_database_sistema();
    EXPECT_EQ(site.root.value("select count(*) from cnvb2b"), 9);
}

TEST(Release, ResetsThePasswordsOnceAndOutlivesItsOwn) {
    ServerSite site(Stage::structure);
    site.root.send_batch("update arc.ggg set set_nuova_password = 'no';"
                         "insert into arc.utn (codice, supervisore) values ('ANNA', 'si'), ('DAMICO', 'no'), "
                         "('D''AMICO', 'no');"
                         "create user ANNA identified by 'old'; grant all on *.* to ANNA with grant option");
    site.folders.write("exe/zt.cfg", "[gestione archivi]\npassword_iniziale=nuova\n");
    const auto account = [&](const QString& user, const QString& password) {
        sql::ConnectionSettings settings = site.settings();
        settings.user = user;
        settings.password = password;
        return settings;
    };
    Connessioni anna(account("ANNA", "old"));
    Aggiornamento upgrade(anna, {.cartella_installazione = site.folders.exe(), .trigger_stored = aggiornamento},
                          site.report);
    upgrade.aggiorna_database_sistema();
    upgrade.aggiorna_database_sistema();

    // A code with a quote names no account.
    EXPECT_THAT(site.report.messages,
                ElementsAre(testing::AllOf(Mentions("ATTENZIONE"), Not(Mentions("nuova"))),
                            "il codice utente D'AMICO non può essere il nome di un account del server: deve avere da "
                            "1 a 8 caratteri, senza spazi, caratteri di controllo, apici, virgolette, barre rovesciate "
                            "né '@': l'utente non ha un account"));
    EXPECT_NO_THROW(anna.arcsor.connect());
    // The new account works with rows and changes no structure.
    TMyConnection_zt damico(account("DAMICO", "nuova"));
    EXPECT_NO_THROW(damico.send("update arc.utn set codice_lingua = '01' where codice = 'DAMICO'"));
    EXPECT_THROW(damico.send("create table arc.own (id int)"), sql::ServerError);
    // The server checks the new password: the rows keep no MD5 of it.
    EXPECT_THAT(site.select("select codice from arc.utn where codice_accesso is not null order by 1"), IsEmpty());
    EXPECT_EQ(site.root.value("select count(*) from mysql.user where user = 'D''AMICO'"), 0);
}

TEST(Release, FillsTheNewColumnsOfExistingRows) {
    ServerSite site(Stage::structure);
    site.root.send_batch("use arc_demo;"
                         "insert into cnf (quantita, costo_unitario) values (3, 1.235);"
                         "insert into fat (numero_documento, serie_documento) values (125, 'A');"
                         "insert into pnt (progressivo, numero_documento, serie_documento, tipo_documento_iva)"
                         "  values (1, 7, 'B', 'acquisti'), (2, 8, '', 'vendite');"
                         "insert into fas (codice, mac_codice) values ('F1', 'M1');"
                         "insert into opc (sequenza, fas_codice) values ('1', 'F1'), ('2', 'F9');"
                         "insert into opr (riga) values (30);"
                         "insert into lti (data_registrazione) values ('2019-12-31');"
                         "insert into bnr (progressivo, riga, prezzo) values (1, 10, 12.50);"
                         "insert into bnd (progressivo, riga) values (1, 10), (1, 20);"
                         "insert into lsv (art_codice) values ('A'), ('B');"
                         "insert into lsvsc (id_lsv) select id from lsv where art_codice = 'B';"
                         // Rows stored while the column still hid their prices by default.
                         "alter table fvr alter stampare_riga set default 'no';"
                         "insert into fvr (progressivo, riga) values (1, 10);"
                         "insert into fvr (progressivo, riga, stampare_riga) values (1, 20, 'no')");
    site.upgrade(cancella_tutti).aggiorna_database_ditta("DEMO");

    const std::vector<std::pair<QString, QStringList>> expected{
        {"costo_globale from cnf", {"3,71"}},
        {"numero_documento_alfa from fat", {"125A"}},
        {"numero_documento_alfa from pnt", {"7B", ""}},
        {"mac_codice from opc", {"M1", ""}},
        {"sequenza from opr", {"30"}},
        {"anno_riferimento from lti", {"2019"}},
        {"valore from bnd", {"12,5", "0"}},
        {"scaglioni from lsv", {"no", "si"}},
        {"stampare_riga from fvr", {"si", "si"}},
    };
    for (const auto& [column, values] : expected)
        EXPECT_EQ(site.select("select " + column + " order by id"), values) << qPrintable(column);
}

TEST(Release, PutsBackTheStandardRowsAndKeepsThoseAUserChanged) {
    ServerSite site(Stage::structure);
    crea_database_base_ditta(site.connessioni, "DEMO_storico", site.report);
    site.root.send_batch("delete from arc.lin; delete from arc.deslin where codice <> '03';"
                         "update arc.deslin set omaggio = 'gratis' where codice = '03';"
                         "delete from arc_demo.tng; delete from arc_demo.tcr;"
                         "update arc_demo.tr0 set tlv_codice = 'CON'");
    site.upgrade(aggiornamento).esegui_release();

    EXPECT_THAT(site.select("select lingua_05 from arc.lin"), ElementsAre("portoghese"));
    EXPECT_THAT(site.select("select concat(codice, ' ', omaggio) from arc.deslin where codice in ('', '01', '03') "
                            "order by codice"),
                ElementsAre(" omaggio", "01 free of charge", "03 gratis"));
    EXPECT_THAT(site.select("select 'tng', codice from arc_demo.tng union all select 'tcr', codice from arc_demo.tcr "
                            "union all select 'tr0', concat(codice, ' ', tlv_codice) from arc_demo.tr0 "
                            "union all select 'storico', codice from arc_demo_storico.tcr"),
                ElementsAre("tng|TNG", "tcr|DEMO", "tr0|DEMO CON"));
}

TEST(Release, ANamedCompanyTakesOnlyItsHistoryDatabaseAlongWhichGetsNoObjects) {
    ServerSite site(Stage::structure);
    crea_database_base_ditta(site.connessioni, "OLD_storico", site.report);
    site.root.execute("insert into arc.dit (codice) values ('OLD')");
    site.folders.write("function_arcdit_mysql/+F_NEW.sql", "create function F_NEW() returns int return 1");
    site.upgrade(aggiornamento, "OLD").esegui_release();

    EXPECT_EQ(site.report.groups.size(), 6);
    EXPECT_THAT(site.report.warnings, IsEmpty());
    EXPECT_EQ(site.root.value("select count(*) from arc_old_storico.mcvt"), 280);
    EXPECT_FALSE(site.root.exists("select 1 from information_schema.routines where routine_name = 'F_NEW'"));
    EXPECT_THAT(site.folders.files("function_arcdit_mysql"), ElementsAre("F_NEW.sql"));
}

TEST(Release, ACompanyThatCannotBeReachedStopsTheRunWithItsScriptsStillPending) {
    ServerSite site(Stage::structure);
    site.root.send_batch("update arc.ggg set versione = '10.05';"
                         "create user LUCA identified by 'x'; grant all on arc.* to LUCA;"
                         "grant select on mysql.* to LUCA");
    site.folders.write("function_arcdit_mysql/+F_NEW.sql", "create function F_NEW() returns int return 1");
    sql::ConnectionSettings settings = site.settings();
    settings.user = "LUCA";
    settings.password = "x";
    Connessioni luca(settings);

    Aggiornamento upgrade(luca, {.cartella_installazione = site.folders.exe(), .ditta = "DEMO"}, site.report);
    EXPECT_THROW(upgrade.esegui_release(), sql::ServerError);
    EXPECT_THAT(site.select("select versione, utn_codice_manutenzione from arc.ggg"), ElementsAre("10.05|TABRIVO"));
    EXPECT_THAT(site.folders.files("function_arcdit_mysql"), ElementsAre("+F_NEW.sql"));
}

} // namespace
} // namespace zt::test
