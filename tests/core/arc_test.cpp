#include "core/blocchi.h"
#include "core/record.h"
#include "core/transazioni.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

namespace zt::test {
namespace {

using testing::ElementsAre;

class Login : public CompanyTest {
protected:
    User user;
};

TEST_F(Login, TheYearAndTheOneBeforeReachEveryConnectionEvenAfterAReconnect) {
    work_in_year(2011);
    EXPECT_EQ(sessione.esercizio_precedente, "");
    EXPECT_TRUE(sessione.esercizio_chiuso_magazzino_precedente);

    execute("update tva set decimali_importo = 0, decimali_prezzo = 3 where codice = :codice", sessione.valuta_ditta);
    work_in_year(2012);
    EXPECT_EQ(sessione.decimali_importo, 0);
    EXPECT_FALSE(sessione.esercizio_chiuso_magazzino_precedente);
    ARC.arcdit.disconnect();
    for (TMyConnection_zt* connection : {&ARC.arc, &ARC.arcsor, &ARC.arcdit})
        EXPECT_EQ(connection->value("select concat_ws(' ', @utn_codice, @dit_codice, @ese_codice, @data_fine,"
                                    " @data_inizio_precedente, @decimali_prezzo_ven)"),
                  "DEMO DEMO 2012 2012-12-31 2011-01-01 3");
}

TEST_F(Login, ACompanyThatCannotBeOpenedLeavesThePreviousOneCurrent) {
    user.expect_message("esercizio [1900]");
    EXPECT_FALSE(ARC.carica_ditta_esercizio("DEMO", "1900"));
    user.expect_message("non è stata eseguita la connessione al database della ditta: arc_demo_storico");
    EXPECT_FALSE(ARC.carica_ditta_esercizio("DEMO", sessione.esercizio_corrente, true));
    EXPECT_FALSE(sessione.storico);
    EXPECT_EQ(value("select concat(database(), @dit_codice)"), "arc_demoDEMO");

    set_company("tna_codice", "");
    user.expect_message("manca il codice della nazione");
    EXPECT_TRUE(ARC.carica_ditta_esercizio("DEMO", sessione.esercizio_corrente));
}

TEST_F(Login, TheServerJudgesThePassword) {
    act_as("ANNA", {{"automatismo_vis", "si"}});
    EXPECT_EQ(value("select substring_index(user(), '@', 1)"), "ANNA");
    EXPECT_FALSE(sessione.supervisore);
    EXPECT_TRUE(sessione.memoria_lookup);
    EXPECT_THROW(ARC.connetti("ANNA", "sbagliata"), sql::ServerError);
}

TEST_F(Login, ACloudCodeSuffixesTheSystemDatabase) {
    // A cloud customer's rights are its own, given by its administrator.
    as_administrator("create database arc_k7; create table arc_k7.lin select 'nuvola' codice;"
                     "grant select on `arc\\_k7`.* to DEMO@'%'");
    set_configuration(sezione_archivi, "codice_cliente_cloud", "k7");
    ARC.connetti("DEMO", "");
    EXPECT_EQ(ARC.arc.value("select codice from arc.lin"), "nuvola");
    EXPECT_EQ(ARC.arcsor.database(), "arc_ordinamento_k7");
}

TEST(EmbeddedLogin, WorksWithoutAServer) {
    const Company company({.embedded = true});
    EXPECT_TRUE(ARC.arcdit.is_embedded());
    EXPECT_EQ(company.value("select @dit_codice"), "DEMO");
}

/// Where the suite defines no account of its own, the named locks go through the same functions: a user's own one
/// keeps out the user's other sessions and nobody else, a shared one every other session.
TEST(EmbeddedLogin, AUsersNamedLockKeepsOutItsOtherSessionsAndASharedOneEveryone) {
    const Company company({.embedded = true});
    blocco_nominato own(ARC.arcsor, "prova", portata_blocco::utente);
    blocco_nominato shared(ARC.arcdit, "prova", portata_blocco::condivisa);
    ASSERT_TRUE(own.prendi());
    ASSERT_TRUE(shared.prendi());
    TMyConnection_zt other_session(company.session_of("DEMO"));
    TMyConnection_zt anna(company.session_of("ANNA"));
    EXPECT_FALSE(blocco_nominato(other_session, "prova", portata_blocco::utente).prendi());
    EXPECT_TRUE(blocco_nominato(anna, "prova", portata_blocco::utente).prendi());
    EXPECT_FALSE(blocco_nominato(anna, "prova", portata_blocco::condivisa).prendi());
}

/// The embedded server checks no account, and takes the login's code for one: its audit columns and the routines that
/// look the user up name whoever logged in, as a server's do.
TEST(EmbeddedLogin, TheAuditAndTheCommissionRulesNameTheUserWhoLoggedIn) {
    const Company company({.embedded = true});
    EXPECT_EQ(company.value("select user()"), "DEMO@localhost");
    Company::execute("delete from tum where codice = 'EMB'");
    const qint64 id = Company::insert("tum", {{"codice", "EMB"}});
    // A supervisor, who may write the rights of `abr` below.
    company.act_as("ANNA", {{"dit_codice", "DEMO"}, {"supervisore", "si"}});
    Company::execute("update tum set decimali = 1 where id = :id", id);
    EXPECT_EQ(company.value("select concat(utente_creazione, ' ', utente) from tum where id = :id", id), "DEMO ANNA");
    // The system database's tables have audit triggers of another make, which read USER() too.
    ARC.arc.execute("delete from abr where prg_codice = 'EMB'");
    const qint64 abr = ARC.arc.insert("abr", {{"utn_codice", "ANNA"}, {"prg_codice", "EMB"}});
    EXPECT_EQ(ARC.arc.value("select utente_creazione from abr where id = :id", abr), "ANNA");

    // ANNA's company looks for an agent's rule of any key, which names a procedure of the installation's own.
    Company::set_company("provvigioni_01", "tutti");
    Company::execute("create or replace procedure P_PRV_PERSONAL_1(a text, b int, c text, d double, e double, f text,"
                     " g text, h double, importo double, j double, k double, l double, m double)"
                     " set @chiamata = concat(user(), ' ', importo)");
    Company::execute("delete from prv where tag_codice = 'AG'");
    Company::insert("prv", {{"progressivo", 1}, {"tag_codice", "AG"}, {"stored_procedure", "P_PRV_PERSONAL_1"}});
    Company::execute("set @chiamata = ''");
    Company::execute("call P_CALCOLA_PROVVIGIONI('ovr', 1, 'AG', 'K1', '', '', 'A', '', 'BASE', 1, 120, '', '', 0,"
                     " 120, 0, 0, 0, 0)");
    EXPECT_EQ(company.value("select @chiamata"), "ANNA@localhost 120");
}

using Records = Login;

TEST_F(Records, EachConnectionKeepsTheRowFoundLast) {
    insert("tvf", {{"tva_codice", "EURO"}, {"data", Date(2026, 3, 1)}, {"cambio", 1.5}});
    EXPECT_TRUE(cerca_record(ARC.arcdit, "TVF", "tva_codice;data", Variant::List{"EURO", Date(2026, 3, 1)}));
    EXPECT_TRUE(cerca_campi_record(ARC.arc, "utn", "codice", "DEMO", "codice"));
    EXPECT_EQ(ARC.query_record_ditta["cambio"], 1.5);
    EXPECT_EQ(ARC.query_record_arc.column_count(), 1);

    EXPECT_FALSE(cerca_record(ARC.arcdit, "tum", "codice", "\\' or :x = '"));
    EXPECT_EQ(ARC.query_record_ditta["descrizione"].text(), "");

    TMyQuery_zt tum(ARC.arcdit, "select * from tum where codice = :codice");
    EXPECT_TRUE(apri_query(tum, Variant::List{"PZ", "ignored"}));
    EXPECT_FALSE(apri_query(tum, {}));
}

TEST_F(Records, AWorkTableHoldsEachUsersRowsApart) {
    // ANNA's row, which only the administrator may write for her.
    as_administrator("insert into arc_ordinamento.etiart (utn_codice, descrizione1_01) values ('DEMO', 'vecchio'), "
                     "('ANNA', 'suo')");
    TMyQuery_zt etiart;
    apri_tabella_utente("etiart", etiart);
    EXPECT_TRUE(etiart.empty());
    etiart.append();
    etiart["descrizione1_01"] = "nuovo";
    etiart.post();
    EXPECT_THAT(
        texts(set_up_link().select("select utn_codice, descrizione1_01 from arc_ordinamento.etiart order by id")),
        ElementsAre("ANNA|suo", "DEMO|nuovo"));
}

TEST_F(Records, TheAuditColumnsNameWhoCreatedAndWhoChanged) {
    insert("tum", {{"codice", "X"}});
    act_as("ANNA");
    const auto tum = select("select id from tum where codice = 'X'");
    execute("update tum set decimali = 1 where codice = 'X'");
    const auto audit = esiste_dati_aggiuntivi_archivio(tum, "tum");
    ASSERT_TRUE(audit);
    EXPECT_TRUE(audit->creatore.startsWith("DEMO"));
    EXPECT_TRUE(audit->ultimo_utente.startsWith("ANNA"));
    EXPECT_FALSE(esiste_dati_aggiuntivi_archivio(select("select id from tum where false"), "tum"));
}

using Transactions = Login;

TEST_F(Transactions, AFailureUndoesNestedWorkAndTellsTheUser) {
    user.expect_message("guasto").expect_message("la transazione non è stata completata correttamente");
    EXPECT_FALSE(esegui_in_transazione([] {
        EXPECT_TRUE(esegui_in_transazione([] { insert("tum", {{"codice", "X"}}); }));
        throw Error("guasto");
    }));
    const auto abandoned = [] {
        insert("tum", {{"codice", "X"}});
        throw Abort{};
    };
    EXPECT_THROW(esegui_in_transazione(abandoned), Abort);
    EXPECT_EQ(count("tum where codice = 'X'"), 0);

    inizio_transazione();
    user.expect_message("si è verificato un deadlock");
    errore_transazione("Deadlock found when trying to get lock");
    EXPECT_FALSE(ARC.arcdit.in_transaction());
}

TEST_F(Transactions, AWaitForDataThatAnotherUserHoldsRunsOutToldOnceAndChangesNothing) {
    // Every connection waits a minute, not the server's day, also once connected again.
    ARC.arcdit.disconnect();
    for (TMyConnection_zt* connection : {&ARC.arc, &ARC.arcsor, &ARC.arcdit})
        EXPECT_EQ(connection->value("select concat_ws(' ', @@lock_wait_timeout, @@innodb_lock_wait_timeout)"), "60 60");
    insert("tum", {{"codice", "ZZ"}, {"decimali", 1}});
    ARC.arcdit.set_session({{"lock_wait_timeout", 1}, {"innodb_lock_wait_timeout", 1}});
    // Another user holds a row of the units, or the whole table of the currencies, as a change of its structure does.
    const std::vector<std::pair<const char*, QStringList>> holders{
        {"a row", {"start transaction", "select * from tum where codice = 'ZZ' for update"}},
        {"a table", {"lock tables tva write"}},
    };
    for (const auto& [held, statements] : holders) {
        SCOPED_TRACE(held);
        TMyConnection_zt other(settings());
        for (const QString& statement : statements)
            other.send(statement);
        user.expect_message(sql::lock_timeout_message);
        EXPECT_FALSE(esegui_in_transazione([] {
            insert("tum", {{"codice", "X"}});
            execute("update tum set decimali = 2 where codice = 'ZZ'");
            value("select count(*) from tva");
        }));
        EXPECT_EQ(count("tum where codice = 'X'"), 0);
        EXPECT_EQ(value("select decimali from tum where codice = 'ZZ'"), 1);
    }
}

TEST_F(Transactions, ACommitOnALostLinkIsAFailure) {
    user.allow_messages();
    EXPECT_FALSE(esegui_in_transazione([&] {
        insert("tum", {{"codice", "X"}});
        TMyConnection_zt(settings()).execute("kill :id", ARC.arcdit.id());
    }));
    EXPECT_TRUE(user.messages().last().contains("rieseguire l'elaborazione interrotta"));
    EXPECT_EQ(count("tum where codice = 'X'"), 0);
}

} // namespace
} // namespace zt::test
