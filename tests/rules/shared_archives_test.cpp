#include "tests/rules/fixture.h"

namespace zt::test {
namespace {

/// DEMO shares its archives with B and C. Of these only the tables at stake exist, with DEMO's structure.
class SharedArchives : public RulesTest {
protected:
    SharedArchives() {
        db.set_session("innodb_strict_mode", 0);
        run("insert into arc.dit (codice, ignora_tabelle_multiaziendali) values ('B', 'no'), ('C', 'no'), ('GONE', 'no')");
        for (const QString program : {"GESART", "GESPCA"})
            db.execute(
                "insert into arc.prd (prg_codice, dit_codice, attivo) select :program, codice, 'si' from arc.dit",
                program);
        const QString usage_test = db.select("show create function F_TEST_CANC_ART_MULTI")["Create Function"].text();
        for (const QString database : {"arc_b", "arc_c"}) {
            // The suite's account, which the routines run as, holds its rights there by the database's exact name.
            run("create database " + database + " collate utf8_bin; use " + database +
                "; grant select, insert, update, delete, execute, trigger on `" +
                QString(database).replace("_", "\\_") + "`.* to zt_procedura@localhost");
            for (const QString& table : QString("art pca lsv bar mag lsa rar pvr rda arcl arf cls fls dsb").split(' '))
                run(QString("create table %1 like arc_demo.%1").arg(table));
            db.send(usage_test);
        }
        run("use arc_demo");
    }

    std::string copies() {
        return read(
            "select 'B', codice, descrizione1 from arc_b.art union select 'C', codice, descrizione1 from arc_c.art");
    }
};

// A column whose name closes its quote and adds assignments: it is copied as a column, and the function it names
// never runs.
TEST_F(SharedArchives, AColumnNameIsOnlyEverAName) {
    const QString planted = "`descrizione``=F_PIANTATA(),copia.``utente``=originale.``utente`";
    run("create table chiamate (id int)");
    db.send("create function F_PIANTATA() returns varchar(40) modifies sql data "
            "begin insert into arc_demo.chiamate values (1); return 'preso'; end");
    db.execute("insert into arc.prd (prg_codice, dit_codice, attivo) select 'GESTLV', codice, 'si' from arc.dit");
    run("alter table tlv add column " + planted +
        " varchar(40); create table arc_b.tlv like tlv;"
        "insert into tlv (codice, descrizione, " +
        planted +
        ") values ('L1', 'listino', 'valore');"
        "insert into arc_b.tlv (codice, descrizione) values ('L1', 'vecchio'); create table arc_c.tlv like tlv");

    EXPECT_NO_THROW(run("call P_INS_TLV_MULTI('L1')"));
    EXPECT_EQ(read("select count(*) from chiamate"), "0");
    EXPECT_EQ(read("select 'B', codice, descrizione, " + planted +
                   " from arc_b.tlv union all select 'C', codice, "
                   "descrizione, " +
                   planted + " from arc_c.tlv"),
              "B|L1|listino|valore; C|L1|listino|valore");
}

TEST_F(SharedArchives, ASavedRecordIsCopiedOrOverwrittenInPlace) {
    const QString code = R"(D'O\R)";
    add_article(db, code, {{"descrizione1", "nuovo"}});
    run("insert into arc_b.art (id, codice, descrizione1) select 77, codice, 'vecchio' from art where descrizione1 = 'nuovo'");
    db.execute("call P_INS_ART_MULTI(:code)", code);
    EXPECT_EQ(copies(), R"(B|D'O\R|nuovo; C|D'O\R|nuovo)");
    EXPECT_EQ(read("select id from arc_b.art"), "77");

    db.execute("call P_CANC_ART_MULTI(:code)", code);
    run("update arc.dit set ignora_tabelle_multiaziendali = 'si' where codice = 'C'; call P_INS_ART_MULTI('A')");
    EXPECT_EQ(copies(), "B|A|A");
    run("update arc.prd set attivo = 'no' where dit_codice = 'DEMO'; call P_INS_ART_MULTI('B')");
    EXPECT_EQ(copies(), "B|A|A");
}

TEST_F(SharedArchives, ConditionsOfTwoBranchesStayApart) {
    const QString copy = "call P_INS_PCA_MULTI('K1', '', 'A', '', '2024-01-01', null)";
    run("insert into pca (progressivo, cli_codice, ind_codice, art_codice, data_inizio, prezzo) values "
        "(1, 'K1', '', 'A', '2024-01-01', 5), (2, 'K1', 'F1', 'A', '2024-01-01', 6);" +
        copy + "; update pca set prezzo = prezzo + 10;" + copy);
    EXPECT_EQ(read("select ind_codice, prezzo from arc_b.pca order by progressivo"), "|15; F1|16");
}

TEST_F(SharedArchives, ARecordInUseAnywhereIsDeletedNowhere) {
    run("call P_INS_ART_MULTI('A'); insert into arc_c.lsv (art_codice) values ('A'); "
        "insert into arc_c.dsb (art_codice_figlio) values ('A'); call P_CANC_ART_MULTI('A')");
    EXPECT_EQ(read("select @cancella"), "arc_c -  lsv dsb");
    EXPECT_EQ(copies(), "B|A|A; C|A|A");

    run("delete from arc_c.lsv; delete from arc_c.dsb; call P_CANC_ART_MULTI('A')");
    EXPECT_EQ(read("select @cancella"), "si");
    EXPECT_EQ(copies(), "");

    run("update arc.dit04 set art_codice_spese_acq = 'B'");
    EXPECT_EQ(read("select F_TEST_CANC_NOM_MULTI('S1'), F_TEST_CANC_NOM_MULTI('?'), "
                   "F_TEST_CANC_ART_MULTI_GESART('B'), F_TEST_CANC_ART_MULTI_GESART('C')"),
              "arc_demo - frn|si|arc_demo - ARC.dit|si");
}

} // namespace
} // namespace zt::test
