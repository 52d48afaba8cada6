#include "tests/maintenance/fixture.h"

namespace zt::test {
namespace {

/// Company B shares the archives with DEMO; C is listed too, but ignores shared tables.
class SharedArchive : public MaintenanceTest {
protected:
    SharedArchive() {
        three_locations();
        installazione.tabelle_multiaziendali = true;
        insert("arc.dit", "codice, ignora_tabelle_multiaziendali", {{"B", "no"}, {"C", "si"}});
        for (const QString program : {"GESTUB", "UBICA", "GESNOM"}) {
            insert("arc.prg", {{"codice", program}});
            execute("insert into arc.prd (prg_codice, dit_codice, attivo) select :p, codice, 'si' from arc.dit",
                    program);
        }
        for (const QString database : {"arc_b", "arc_c"}) {
            as_administrator("create database " + database + " collate utf8_bin");
            open_database(database);
            for (const QString table : {"tub", "nom"})
                as_administrator(QString("create table %1.%2 like %2").arg(database, table));
        }
        set_user("cancellazione_multiaziendale", "si");
        user.allow_messages(ui::Answer::yes);
    }
};

TEST_F(SharedArchive, StoresAndDeletionsReachOnlyTheSharingCompanies) {
    for (const QString program : {"GESTUB", "UBICA"}) {
        SCOPED_TRACE(qPrintable(program));
        EXPECT_EQ(user.open<TGESTUB>(program).caption().count("  (MULTI)"), 1);
        user.enter("D1").enter("l'ovest").press("Ctrl+Enter");
        EXPECT_THAT(locations("arc_b"), ElementsAre("D1|l'ovest"));
        user.enter("D1").enter("Est").press("Ctrl+Enter");
        EXPECT_THAT(locations("arc_b"), ElementsAre("D1|Est"));
        EXPECT_THAT(locations("arc_c"), ElementsAre());
        user.enter("D1").press("Ctrl+Del Esc");
        EXPECT_THAT(locations("arc_b"), ElementsAre());
    }
    execute("update arc.prd set attivo = 'no' where dit_codice = 'DEMO'");
    EXPECT_FALSE(user.open<TGESTUB>("UBICA").caption().contains("MULTI"));
}

TEST_F(SharedArchive, ADeletionThatFailsAnywhereDeletesNothing) {
    struct Names : TGESTUB {
        Names() : TGESTUB("GESNOM") {}
        void FormCreate() override {
            tabella.set_sql("select * from nom where codice = :codice");
            pannello_codice.set_layout(v_codice);
            tab_pagina1.set_layout(v_obsoleto);
            TGESARC::FormCreate(); // NOLINT(bugprone-parent-virtual-call): its own layout, not the locations'
        }
    };
    add_name(ARC.arcdit, "N1");
    execute("insert into arc_b.nom select * from nom where codice = 'N1'");
    as_administrator("create table arc_b.esito select 'arc_b - cli' testo");
    TMyConnection_zt(settings())
        .send("create function arc_b.F_TEST_CANC_NOM_MULTI(c varchar(8)) returns varchar(60) reads sql data "
              "return (select testo from arc_b.esito)");
    const auto copies = [] { return count("nom where codice = 'N1'") + count("arc_b.nom"); };

    user.open<Names>();
    user.enter("N1").press("Ctrl+Del");
    EXPECT_TRUE(user.messages().last().endsWith("arc_b - cli"));
    EXPECT_EQ(copies(), 2);

    execute("update arc_b.esito set testo = 'si'");
    as_administrator(
        "create table uso (codice varchar(8) collate utf8_bin, foreign key (codice) references nom (codice)) "
        "select 'N1' codice");
    user.enter("N1").expect_error("").press("Ctrl+Del");
    EXPECT_EQ(user.messages().last(), "record non cancellato");
    EXPECT_EQ(copies(), 2);

    as_administrator("drop table uso");
    user.press("Ctrl+Del");
    EXPECT_EQ(copies(), 0);
}

} // namespace
} // namespace zt::test
