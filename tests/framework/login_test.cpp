#include "core/credenziali.h"
#include "framework/GGLOGIN.h"
#include "framework/GGPASSWD.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

namespace zt::test {
namespace {

/// The reason for the refusal; "" when the user gets in.
QString refusal(const QString& code, const QString& password) {
    TACCESSO access;
    const bool accepted = access.verifica_accesso(code, password);
    EXPECT_EQ(ARC.arc.connected(), accepted);
    EXPECT_EQ(sessione.utente_corrente, accepted ? code : QString());
    return access.risposta();
}

using Login = CompanyTest;

TEST_F(Login, TheServerJudgesThePassword) {
    add_user("ROSSI", {{"codice_accesso", md5_testo("vecchia")}, {"salta_password", "si"}, {"user_password", "posta"}});
    // Accounts whose password the server takes, but that are no user: a user's who went, and one that holds no right.
    add_user("ESTRANEO");
    execute("delete from arc.utn where codice = 'ESTRANEO'");
    as_administrator("create user NESSUNO@'%' identified by 'sua'");

    // The account reads no password of `utn`, but its own row comes with its own; the server keeps no MD5 of the
    // login's password, which it checks itself.
    EXPECT_EQ(refusal("ROSSI", password_of("ROSSI")), "");
    EXPECT_EQ(ARC.utn["user_password"], "posta");
    EXPECT_EQ(ARC.utn["codice_accesso"], "");
    EXPECT_EQ(refusal("ROSSI", "vecchia"), "utente o password errati");
    EXPECT_EQ(refusal("ROSSI", ""), "utente o password errati");
    EXPECT_EQ(refusal("ESTRANEO", password_of("ESTRANEO")),
              "l'utente ESTRANEO è un account del server ma non è un utente della procedura: un supervisore deve prima "
              "aggiungerlo agli utenti, poi l'amministratore del server gli assegna i diritti (i codici distinguono "
              "maiuscole e minuscole)");
    EXPECT_EQ(
        refusal("NESSUNO", "sua"),
        "l'utente NESSUNO è un account del server senza diritti sugli archivi della procedura: se non è un "
        "utente della procedura, un supervisore deve prima aggiungerlo agli utenti, poi l'amministratore del "
        "server gli assegna i diritti (i codici distinguono maiuscole e minuscole); se il suo codice ha account "
        "del server anche a un altro host, l'amministratore deve eliminarli e poi assegnargli di nuovo i diritti");
    EXPECT_EQ(refusal("NESSUNO", "altra"), "utente o password errati");
    EXPECT_EQ(refusal("root", ""), "utente non consentito");
    installazione.porta = 1;
    EXPECT_TRUE(refusal("ROSSI", password_of("ROSSI")).startsWith("impossibile collegarsi al database"));
}

// The login tells why a user whose password the server took is refused: a code with an account at another host too,
// and an account that holds all the connections its limit allows.
TEST_F(Login, AUserWithASecondAccountOrNoConnectionLeftIsToldWhy) {
    add_user("ROSSI");
    add_user("BIANCHI");
    as_administrator("create user ROSSI@'10.9.9.9'");
    EXPECT_EQ(refusal("ROSSI", password_of("ROSSI")),
              "il codice utente ROSSI ha account del server anche a un host diverso da '%': un utente è un solo "
              "account, e finché ne ha altri nessuno di essi è l'utente della procedura. L'amministratore del server "
              "deve eliminare gli altri account e assegnare di nuovo i diritti all'utente (arc.P_DIRITTI_UTENTE)");

    as_administrator("alter user BIANCHI@'%' with max_user_connections 2");
    sql::ConnectionSettings bianchi = settings("arc");
    bianchi.user = "BIANCHI";
    bianchi.password = password_of("BIANCHI");
    TMyConnection_zt first(bianchi);
    TMyConnection_zt second(bianchi);
    first.connect();
    second.connect();
    EXPECT_EQ(refusal("BIANCHI", password_of("BIANCHI")),
              "impossibile collegarsi al database\rl'utente BIANCHI ha già aperto tutte le connessioni al server che "
              "il suo account consente: chiudere i programmi che non servono e riprovare; se ne occorrono di più, "
              "l'amministratore del server può alzare il limite del suo account (MAX_USER_CONNECTIONS)");
}

TEST(EmbeddedLogin, ThePasswordIsComparedWithItsDigest) {
    const Company company({.embedded = true});
    Company::insert("arc.utn", "codice, codice_accesso, salta_password",
                    {{"BIANCHI", md5_testo("perché"), "si"}, {"SENZA", "", "no"}});

    EXPECT_EQ(refusal("BIANCHI", "perché"), "");
    EXPECT_EQ(refusal("BIANCHI", ""), "utente o password errati");
    EXPECT_EQ(refusal("BIANCHI", md5_testo("perché")), "utente o password errati");
    EXPECT_EQ(refusal("SENZA", ""), "utente o password errati");
    EXPECT_EQ(refusal("DEMO", ""), "");
    EXPECT_EQ(refusal("VROX", ""), "utente non consentito");
}

TEST_F(Login, TheMaintenanceMarkerKeepsOtherUsersOut) {
    add_user("ROSSI");
    add_user("BIANCHI");
    execute("update arc.ggg set utn_codice_manutenzione = 'ROSSI'");

    EXPECT_EQ(refusal("BIANCHI", password_of("BIANCHI")), "il programma è in manutenzione a cura dell'utente ROSSI\r"
                                                          "non è possibile accedere fino al termine dell'operazione");
    EXPECT_EQ(refusal("ROSSI", password_of("ROSSI")), "");
}

TEST_F(Login, TheFormAllowsAnotherTryAndRemembersTheUser) {
    add_user("ROSSI");
    User user;
    auto& login = user.open<TLOGIN>();
    user.enter("ROSSI").screenshot("login").expect_message("utente o password errati").enter("no");
    EXPECT_EQ(user.text("v_password"), "");
    user.click("v_ricorda_utente").click("v_password").enter(password_of("ROSSI"));
    EXPECT_TRUE(login.confermato);
    EXPECT_EQ(login.accesso.password, password_of("ROSSI"));

    leggi_configurazione();
    EXPECT_EQ(user.open<TLOGIN>().v_utente.text(), "ROSSI");
    EXPECT_EQ(user.focus(), "v_password");
}

TEST(DatabaseAccount, NeedsBothValuesOrTakesTheDefaultOnes) {
    User user;
    auto& dialog = user.open<TPASSWD>();
    user.enter("admin").expect_message("valori obbligatori").click("v_conferma");
    EXPECT_EQ(user.focus(), "v_utente");

    qputenv("ZT_PASSWORD_DATABASE", "della ditta");
    user.screenshot("passwd").press("Ctrl+F12");
    qunsetenv("ZT_PASSWORD_DATABASE");
    EXPECT_FALSE(dialog.is_open());
    EXPECT_EQ(dialog.v_utente.text() + "/" + dialog.v_password.text(), "root/della ditta");
}

} // namespace
} // namespace zt::test
