#include "tests/upgrade/fixture.h"

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum OperazioneOggetti;

QString function(const QString& name, int result) {
    return QString("create function %1() returns int deterministic begin return %2; end").arg(name).arg(result);
}

QString trigger(const QString& name, const QString& event, const QString& body) {
    return QString("create trigger %1 %2 for each row  \r\nbegin %3; end#").arg(name, event, body);
}

class ScriptFolders : public EmptyDatabases {
protected:
    void table(const QString& name, const QStringList& key) {
        QStringList definitions;
        for (const QString& column : key)
            definitions += column + " int";
        if (!key.isEmpty())
            definitions += "unique " + nome_indice(name, "codice") + " (" + key.join(',') + ')';
        arcdit.send(ditta.istruzione_crea_tabella(name, name, definitions));
    }

    void ship_foreign_key(const QString& file, const QString& child) {
        folders.write("foreign_arcdit_mysql/" + file, io::read_text(ZT_FOREIGN_KEYS "/" + child + ".sql"));
    }

    void run(OperazioneOggetti option) {
        oggetti.cancella(option, option);
        oggetti.crea(option, option);
    }

    QStringList objects() {
        return rows(arc, "select trigger_name from information_schema.triggers where trigger_schema = 'arc_demo' "
                         "union select routine_name from information_schema.routines where routine_schema = 'arc_demo' "
                         "union select constraint_name from information_schema.referential_constraints order by 1");
    }

    Oggetti oggetti{ditta, Oggetti::Archivio::ditta, folders.exe()};
};

TEST_F(ScriptFolders, EachOptionTouchesItsOwnObjectsAndAChangedScriptHidesTheOldOne) {
    table("bnt", {"progressivo"});
    table("bnr", {"progressivo", "riga"});
    folders.write("function_arcdit_mysql/F_SAME.sql", function("F_SAME", 1));
    folders.write("function_arcdit_mysql/F_NEW.sql", function("F_NEW", 1));
    folders.write("function_arcdit_mysql/+F_NEW.sql", function("F_NEW", 2));
    folders.write("function_arcdit_mysql/F_OWN.sql", function("F_OWN", 1));
    folders.write("function_arcdit_mysql_personalizzate/F_OWN.sql", function("F_OWN", 3));
    for (const QString mark : {"", "+"}) {
        folders.write("stored_procedure_arcdit_mysql/" + mark + "P_NEW.sql", "create procedure P_NEW() begin end");
        folders.write("trigger_arcdit_mysql/" + mark + "T_BNT_BI.sql",
                      trigger("T_BNT_BI", "before insert on bnt", "set new.utente = 'v" + mark + "'"));
        ship_foreign_key(mark + "bnr.sql", "bnr");
    }
    folders.write("trigger_arcdit_mysql/+T_BNT_AD.sql.bak", "not a script");
    arcdit.send(trigger("LOG_BNT", "after insert on bnt", "set @logged = 1"));

    run(aggiornamento);
    run(aggiornamento);
    EXPECT_THAT(objects(), ElementsAre("bnr_foreign_key", "F_NEW", "F_OWN", "LOG_BNT", "P_NEW", "T_BNT_BI"));

    run(cancella_e_ricrea_tutti);
    arcdit.execute("insert into bnt (progressivo) values (1)");
    EXPECT_THAT(rows(arcdit, "select F_SAME(), F_NEW(), F_OWN(), utente from bnt"), ElementsAre("1|2|3|v+"));
    EXPECT_THAT(objects(), testing::IsSupersetOf({"bnr_foreign_key", "T_BNR_BI", "T_BNR_BU", "T_BNT_BU"}));

    run(cancella_tutti);
    EXPECT_THAT(objects(), ElementsAre("LOG_BNT"));
    EXPECT_THAT(report.messages, IsEmpty());
}

TEST_F(ScriptFolders, ForeignKeysDeleteOrphansDownToTheirDetails) {
    table("bnt", {"progressivo"});
    table("bnr", {"progressivo", "riga"});
    table("bnd", {"progressivo", "riga"});
    ship_foreign_key("bnd.sql", "bnd");
    ship_foreign_key("bnr.sql", "bnr");
    arcdit.send_batch("insert into bnt (progressivo) values (1);"
                      "insert into bnr (progressivo, riga) values (1, 10), (2, 10);"
                      "insert into bnd (progressivo, riga) values (1, 10), (1, 20), (2, 10)");

    arc.send("set global default_storage_engine = MyISAM");
    arcdit.disconnect();
    oggetti.crea(cancella_tutti, cancella_e_ricrea_tutti);
    EXPECT_THAT(objects(), IsEmpty());

    arcdit.send("set default_storage_engine = InnoDB");
    oggetti.crea(cancella_tutti, cancella_e_ricrea_tutti);
    arcdit.execute("update bnt set progressivo = 5");
    EXPECT_THAT(rows(arcdit, "select progressivo, riga from bnd"), ElementsAre("5|10"));
    EXPECT_THROW(arcdit.execute("delete from bnt"), sql::ServerError);
}

TEST_F(ScriptFolders, AScriptThatFailsIsNamedAndStopsTheRun) {
    const QString help = "\ravvisare l'assistenza tecnica";
    const std::vector<std::tuple<OperazioneOggetti, QString, QString>> cases{
        {aggiornamento, "function_arcdit_mysql", "function +X.sql non creata" + help},
        {aggiornamento, "stored_procedure_arcdit_mysql", "procedure +X.sql non creata" + help},
        {aggiornamento, "trigger_arcdit_mysql", "trigger  +X.sql non creato" + help},
        {aggiornamento, "foreign_arcdit_mysql", "foreign key  +X.sql non creata" + help},
        {cancella_e_ricrea_tutti, "function_arcdit_mysql", "function +X.sql non creata" + help},
        {cancella_e_ricrea_tutti, "function_arcdit_mysql_personalizzate", "function +X.sql non creata" + help},
        {cancella_e_ricrea_tutti, "stored_procedure_arcdit_mysql", "stored procedure +X.sql non eseguita" + help},
        {cancella_e_ricrea_tutti, "trigger_arcdit_mysql", "trigger +X.sql non creato\r\n testo trigger: nonsense"},
        {cancella_e_ricrea_tutti, "trigger_arcdit_mysql_personalizzati", "trigger +X.sql non creato"},
        {cancella_e_ricrea_tutti, "foreign_arcdit_mysql", "foreign key  +X.sql non creata" + help},
    };
    for (const auto& [option, folder, message] : cases) {
        folders.write(folder + "/+X.sql", "nonsense");
        EXPECT_THROW(run(option), sql::ServerError);
        EXPECT_THAT(std::exchange(report.messages, {}), ElementsAre(message));
        io::remove_file(folders.root() + '/' + folder + "/+X.sql");
    }
}

TEST_F(ScriptFolders, TheSystemFoldersLoseTheirMarksAtOnceAndKeepCustomScripts) {
    folders.write("function_arc_mysql/F_NEW.sql", function("F_NEW", 1));
    folders.write("function_arc_mysql/+F_NEW.sql", function("F_NEW", 2));
    folders.write("function_arc_mysql_personalizzate/F_OWN.sql", function("F_OWN", 3));
    Oggetti di_sistema(sistema, Oggetti::Archivio::sistema, folders.exe());
    di_sistema.cancella(aggiornamento, aggiornamento);
    di_sistema.crea(aggiornamento, aggiornamento);

    EXPECT_THAT(rows(arc, "select F_NEW(), F_OWN()"), ElementsAre("2|3"));
    EXPECT_THAT(folders.files("function_arc_mysql"), ElementsAre("F_NEW.sql"));
    EXPECT_EQ(io::read_text(folders.root() + "/function_arc_mysql/F_NEW.sql"), function("F_NEW", 2));
    EXPECT_THAT(folders.files("function_arc_mysql_personalizzate"), ElementsAre("F_OWN.sql"));
}

TEST_F(ScriptFolders, TheChangeLogNamesRowsByTheirKey) {
    table("ovr", {"progressivo", "riga"});
    table("tit", {});
    table("tma", {"codice"});
    arcdit.send_batch("create table asm (codice varchar(9)); insert into asm values ('OVR'), ('TIT'), ('TMA');"
                      "create table sma (id serial, nome_tabella text, id_tabella int, tipo_modifica text,"
                      "campi_codice text, utente text, data_ora datetime, utente_creazione text)");
    folders.write("trigger_arcdit_mysql/t_tma_ai.sql", trigger("t_tma_ai", "after insert on tma", "set @own = 1"));
    run(cancella_e_ricrea_tutti);
    const auto log = [&] {
        return rows(arcdit, "select nome_tabella, id_tabella, tipo_modifica, campi_codice from sma order by id");
    };

    arcdit.send_batch("insert into ovr (progressivo, riga) values (7, 10); update ovr set riga = 20;"
                      "insert into tit () values (); insert into tma (codice) values (1)");
    EXPECT_THAT(log(), ElementsAre("OVR|1|I|progressivo=7 - riga=10", "OVR|1|U|progressivo=7 - riga=10", "TIT|1|I|"));

    arcdit.execute("delete from ovr");
    EXPECT_THAT(log(), ElementsAre("TIT|1|I|", "OVR|1|D|progressivo=7 - riga=20"));
    EXPECT_THAT(objects(), testing::Not(testing::Contains("T_SMA_BI")));
}

} // namespace
} // namespace zt::test
