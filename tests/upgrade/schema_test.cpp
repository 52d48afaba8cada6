#include "install/upgrade/dati_standard.h"
#include "tests/upgrade/fixture.h"

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using SchemaRoutines = EmptyDatabases;
using StandardData = EmptyDatabases;

QStringList index_columns(Schema& schema, const QString& index) {
    return rows(schema.connessione(), "select column_name from information_schema.statistics where table_schema = "
                                      "database() and index_name = " +
                                          sql::quote(index) + " order by seq_in_index");
}

TEST_F(SchemaRoutines, MakeARegisteredTableThatStampsItsRows) {
    for (int run = 0; run < 2; ++run) {
        ditta.crea_tabella("tit", "Titoli d'onore");
        ditta.aggiungi_campo("tit", {"codice", "d_stringa_08", "sig"});
        ditta.crea_indice("tit", {"codice", {"codice"}});
    }
    arcdit.execute("insert into tit (id) values (77)");

    EXPECT_THAT(rows(arcdit, "select id, codice, utente_creazione, utente, data_ora is null, id_origine from tit"),
                ElementsAre("1|sig|root|root|0|0"));
    EXPECT_THAT(index_columns(ditta, "TIT_CODICE"), ElementsAre("codice", "id"));
    EXPECT_THAT(rows(arc, "select codice, descrizione, record_standard from tbl"),
                ElementsAre("TIT|Titoli d'onore|si"));

    ditta.elimina_tabella("tit");
    EXPECT_THAT(ditta.tabelle(), IsEmpty());
    EXPECT_THAT(rows(arc, "select codice from tbl"), IsEmpty());
}

TEST_F(SchemaRoutines, CompleteATableLeftHalfMade) {
    arcdit.send(ditta.istruzione_crea_tabella("tit", "Titoli"));
    ditta.crea_tabella("tit", "Titoli");
    EXPECT_THAT(ditta.elenco_trigger(), testing::UnorderedElementsAre("T_TIT_BI", "T_TIT_BU"));
    EXPECT_THAT(rows(arc, "select codice from tbl"), ElementsAre("TIT"));
}

TEST_F(SchemaRoutines, KeepTheUsersOfAWorkTableApart) {
    arc.send("create database arc_ordinamento_c7");
    TMyConnection_zt cloud(server.settings("arc_ordinamento_c7"));
    for (TMyConnection_zt* connection : {&connessioni.arcsor, &cloud}) {
        Schema work(*connection, arc, report);
        work.crea_tabella("comliq", " ");
        work.aggiungi_campo("comliq", {"codice", "d_stringa_02"});
        work.crea_indice("comliq", {"codice", {"codice"}, true});
        work.crea_indice("comliq", {"utente", {"codice", "utn_codice"}});

        EXPECT_THAT(index_columns(work, "COMLIQ_CODICE"), ElementsAre("utn_codice", "codice"));
        EXPECT_THAT(index_columns(work, "COMLIQ_UTENTE"), ElementsAre("codice", "utn_codice"));
        const int when_cloud = connection == &cloud;
        EXPECT_EQ(work.elenco_trigger().size(), 2 * when_cloud);
        EXPECT_EQ(arc.value("select count(*) from tbl"), when_cloud);
    }
}

TEST_F(SchemaRoutines, ReportAMistakenStepAndChangeNothing) {
    const QString longest(50, 'c');
    ditta.crea_tabella("a", "");
    ditta.crea_tabella("b", QString(61, 'x'));
    ditta.crea_tabella("c", QString(60, 'x'));
    ditta.aggiungi_campo("c", {"peso", "d_peso"});
    ditta.aggiungi_campo("c", {longest + 'c', "d_intero"});
    ditta.aggiungi_campo("c", {longest, "d_intero"});

    EXPECT_THAT(report.messages, ElementsAre("manca la descrizione della tabella - creazione non effettuata",
                                             "la descrizione della tabella è più lunga di 60 caratteri",
                                             "non è stato assegnato il dominio per il campo peso",
                                             "il nome del campo " + longest + "c è più lungo di 50 caratteri"));
    EXPECT_THAT(ditta.tabelle(), ElementsAre("c"));
    EXPECT_THAT(ditta.campi("c").sliced(6), ElementsAre(longest));
}

TEST_F(SchemaRoutines, AddTheColumnsOfATableInOneStatementPassingOverThoseItHas) {
    ditta.crea_tabella("tit", "Titoli");
    ditta.aggiungi_campo("tit", {"codice", "d_stringa_08"});
    QStringList changes;
    {
        const auto recording = arcdit.sending.subscribe([&](const QString& statement) {
            if (!statement.startsWith("select"))
                changes += statement;
        });
        ditta.aggiungi_campi("tit", {{"descrizione", "d_stringa_40"},
                                     {"CODICE", "d_stringa_08"},
                                     {"peso", "d_peso"},
                                     {"valore", "d_numerico", "1"},
                                     {"descrizione", "d_memo"}});
    }
    EXPECT_EQ(changes.size(), 1) << changes.join('\n').toStdString();
    EXPECT_THAT(report.messages, ElementsAre("non è stato assegnato il dominio per il campo peso"));

    // Another session adds one of them meanwhile: the others still come, one at a time.
    bool added = false;
    const auto meanwhile = arcdit.sending.subscribe([&](const QString& statement) {
        if (statement.startsWith("alter") && !std::exchange(added, true))
            arc.send("alter table arc_demo.tit add nota varchar(10)");
    });
    ditta.aggiungi_campi("tit", {{"nota", "d_stringa_10"}, {"sigla", "d_stringa_04"}});
    EXPECT_THAT(rows(arcdit, "select column_name, column_type, column_default from information_schema.columns "
                             "where table_schema = database() and table_name = 'tit' and ordinal_position > 6 "
                             "order by ordinal_position"),
                ElementsAre("codice|varchar(8)|''", "descrizione|varchar(40)|''", "valore|decimal(18,6)|1.000000",
                            "nota|varchar(10)|NULL", "sigla|varchar(4)|''"));
}

TEST_F(SchemaRoutines, RaiseOnARefusalThatAReplayDoesNotExplain) {
    arcdit.send_batch("create table toc (codice varchar(8) not null default 'no'); insert into toc values ('lungo')");
    EXPECT_THROW(ditta.modifica_campo("toc", "codice", "d_stringa_04"), sql::ServerError);
    EXPECT_THROW(ditta.modifica_campo("toc", "assente", "d_stringa_04"), sql::ServerError);
    ditta.modifica_campo("toc", "codice", "d_stringa_06");
    EXPECT_THAT(rows(arcdit, "show columns from toc"), ElementsAre("codice|varchar(6)|YES|||"));

    arc.send_batch("create user reader identified by 'x'; grant select on *.* to reader");
    sql::ConnectionSettings settings = server.settings("arc_demo");
    settings.user = "reader";
    settings.password = "x";
    TMyConnection_zt reader(settings);
    EXPECT_THROW(Schema(reader, arc, report).aggiungi_campo("toc", {"note", "d_memo"}), sql::ServerError);

    server.kill();
    EXPECT_THROW(ditta.crea_indice("toc", {"codice", {"codice"}}), sql::ServerError);
}

TEST_F(SchemaRoutines, ConvertTheCharacterSetAndKeepTheText) {
    arcdit.send_batch("create table cli (citta varchar(30)); insert into cli values ('Forlì')");
    ditta.converti_caratteri("latin1");
    EXPECT_THAT(rows(arcdit, "select citta, collation(citta), @@collation_database, @@foreign_key_checks from cli"),
                ElementsAre("Forlì|latin1_bin|latin1_bin|1"));
}

TEST_F(StandardData, ReplacesWhatWasShippedAndKeepsTheRest) {
    for (const QString table : {"prg", "cap", "tce", "vis"})
        arc.send_batch(QString("create table %1 (codice varchar(9), record_standard varchar(2));"
                               "insert into %1 values ('old', 'si'), ('own', 'no')")
                           .arg(table));
    for (const QString table : {"prg", "cap", "tce"})
        folders.write("exe/" + table.toUpper() + ".sql", "replace into " + table + " values ('novità', 'si');\n");
    carica_dati_standard(sistema, folders.exe());

    const auto codes = [&](const QString& table) { return rows(arc, "select codice from " + table + " order by 1"); };
    EXPECT_THAT(codes("prg"), ElementsAre("novità", "own"));
    EXPECT_THAT(codes("cap"), ElementsAre("novità"));
    EXPECT_THAT(codes("tce"), ElementsAre("novità", "old", "own"));
    EXPECT_THAT(codes("vis"), ElementsAre("old", "own"));
    EXPECT_THAT(folders.files("exe"), IsEmpty());
}

TEST_F(StandardData, LosesNothingToAScriptThatFails) {
    arc.send_batch("create table cap (codice varchar(9)); insert into cap values ('old')");
    folders.write("exe/CAP.sql", "insert into cap values ('new'); insert into cap values ('cut");

    EXPECT_THROW(carica_dati_standard(sistema, folders.exe()), sql::ServerError);
    EXPECT_THROW(carica_cap(sistema, folders.exe() + "/missing.sql"), Error);
    EXPECT_THAT(rows(arc, "select codice from cap"), ElementsAre("old"));
    EXPECT_THAT(folders.files("exe"), ElementsAre("CAP.sql"));
}

} // namespace
} // namespace zt::test
