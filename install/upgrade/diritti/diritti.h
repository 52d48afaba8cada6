#pragma once

#include <array>

/// The rights of a shared server (a server of the installation's own), in one reading: every list that decides what a
/// database account may read and write, and nothing else.
///
/// The suite's own account defines every routine, trigger and view, and a user's account, named after its code, runs
/// them with the suite's rights and holds no more than the programs need. The caller is told by its account name. No
/// account reads the passwords: they rest in a store that only their checks read. Others' private rows are reached
/// through views of one's own. In `arc` a clerk writes what its programs write and no more; in a company's database
/// the columns that act for everyone are set by supervisors alone. No account takes another's named lock. Each list is
/// enforced by the file of this folder
/// named after it, which includes this header and none that includes it back.
namespace zt {

// Who is who.

/// The suite's account, 'zt_procedura'@'localhost' (`procedura.h`), which defines the suite's stored objects.
inline constexpr const char* utente_procedura = "zt_procedura";
inline constexpr const char* host_procedura = "localhost";

/// The width of `utn.codice`, which an account named after a user's code does not pass.
inline constexpr int lunghezza_codice_utente = 8;

/// The caller's whole account name: USER() up to its last '@', since a name may hold one of its own. USER() stays the
/// caller inside a routine, trigger or view of the suite's account, where CURRENT_USER() is that account.
inline constexpr const char* chiamante = "substring(user(), 1, char_length(user()) - locate('@', reverse(user())))";

/// The host of every user's account: a user's code is one account, '<codice>'@'%'. USER() gives the client's host,
/// not the account that the server matched, so a trigger cannot tell which of two accounts of a name is calling: a
/// code that names an account at any other host is refused by `P_DIRITTI_UTENTE`, loses the suite's rights at the
/// upgrade, and is neither supervisor nor administrator to the triggers and views (`chiamante.h`).
inline constexpr const char* host_utente = "%";

/// The global rights, as columns of `mysql.user`, that make an account one of the server's administrators: each lets
/// it change accounts (CREATE USER, GRANT OPTION, and INSERT, UPDATE or DELETE on every table, those of `mysql`
/// included) or set the triggers aside (SUPER; TRIGGER, which drops them; ALTER and DROP, which swap a table for a
/// copy without them). A name that is no user's code is an administrator to the triggers when every account of it
/// holds one of them, so that root at two hosts stays one; a user's code never is.
inline constexpr std::array diritti_amministratore{
    "super_priv",  "create_user_priv", "grant_priv", "insert_priv",  "update_priv",
    "delete_priv", "drop_priv",        "alter_priv", "trigger_priv",
};

/// The connections that a user's account may hold at once (MAX_USER_CONNECTIONS): one running ZT holds three, and a
/// few more for a moment (a document's counter, a linked company), so this lets a user run several while one account
/// cannot take every connection of the server. `P_DIRITTI_UTENTE` keeps a limit that an administrator gave the
/// account by hand.
inline constexpr int connessioni_utente = 30;

// What no account reads (`segreti.h`).

/// A column that holds a password, a key or a token, or the MD5 of one. Its rows are keyed in the store by the table's
/// code (`codice`, `prg_codice` in `prw`).
struct ColonnaSegreta {
    const char* tabella;
    const char* campo;
};

/// Of the system database, read by no user's account on a shared server, not even in its own row: the passwords and
/// the MD5s kept for checking them, and those that another service is to be sent. The login reads its own row of
/// `utn` through `utente_collegato`, its mail passwords and its maps key with it; a program's password is checked by
/// `F_PASSWORD_PROGRAMMA`, and the password that opens a document in use by `F_PASSWORD_DOCUMENTO`. No program reads
/// the others.
inline constexpr std::array colonne_segrete{
    ColonnaSegreta{"utn", "user_password"},
    ColonnaSegreta{"utn", "user_password_pec"},
    ColonnaSegreta{"utn", "chiave_api_google_maps"},
    ColonnaSegreta{"utn", "codice_accesso"},
    ColonnaSegreta{"prw", "codice_accesso"},
    ColonnaSegreta{"dit", "pswd_documento_in_modifica"},
    ColonnaSegreta{"dit", "password_sdi"},
    ColonnaSegreta{"dit", "password_sms"},
    ColonnaSegreta{"dit03", "pswd_storno_evasione_vendite"},
    ColonnaSegreta{"dit03", "pswd_storno_consolida_vendite"},
    ColonnaSegreta{"dit03", "pswd_storno_differita_vendite"},
    ColonnaSegreta{"dit03", "pswd_storno_bolla_ven"},
    ColonnaSegreta{"dit03", "pswd_storno_corrispettivo_ven"},
    ColonnaSegreta{"dit03", "pswd_storno_ddt_ven"},
    ColonnaSegreta{"dit03", "pswd_storno_fatture_ven"},
    ColonnaSegreta{"dit04", "pswd_storno_evasione_acquisti"},
    ColonnaSegreta{"dit04", "pswd_storno_consolida_acquisti"},
    ColonnaSegreta{"dit04", "pswd_storno_differita_acquisti"},
    ColonnaSegreta{"dit04", "pswd_storno_ddt_acq"},
    ColonnaSegreta{"dit04", "pswd_storno_fatture_acq"},
    ColonnaSegreta{"utnb2b", "codice_accesso"},
};

/// The passwords of a company's database that no user's account reads either: kept only for checking, the one that
/// lets a sale pass the price list's maximum discount and the one that closes a document; read by no program, those
/// of the e-commerce connector (`tmage`) and of the synchronisation web service (`tsyn`), which are installed apart.
inline constexpr std::array colonne_segrete_ditta{
    ColonnaSegreta{"tlv", "password_sconto_massimo"},
    ColonnaSegreta{"tdo", "password_chiusura_documento"},
    ColonnaSegreta{"tmage", "password"},
    ColonnaSegreta{"tsyn", "ws_password"},
};

/// A password that the programs of every user send with what they send, so that every account reads it: what sends
/// it. Only a supervisor sets it (`colonne_di_supervisore`).
struct ColonnaInviata {
    const char* tabella;
    const char* campo;
    const char* invio;
};

/// The document types' FTP and mail accounts, shared by everyone who issues documents of the type. Every other column
/// of a password, a key or a token is in `colonne_segrete` or `colonne_segrete_ditta`.
inline constexpr std::array colonne_inviate{
    ColonnaInviata{"tdo", "password_ftp", "the sales print's upload of each type's PDFs (issuing/GGSTAVEN/ftp.cpp)"},
    ColonnaInviata{"tdo", "user_password", "the mail of a type's documents (issuing/GGSTAVEN/lingua.cpp)"},
    ColonnaInviata{"tdo", "user_password_pec", "the same by PEC"},
};

/// On a server of the installation's own, the table of `arc` that keeps the passwords of `colonne_segrete` in their
/// place, and those of the companies' databases, and that no user's account may read: its columns `database_nome`,
/// `tabella`, `chiave` (the code of the row they belong to) and `campo` name the column, `valore` holds what was
/// written there (`segreti.h`).
inline constexpr const char* tabella_segreti = "segreti";

/// On such a server, the table of `arc` where the password checks record each caller's wrong passwords, which no
/// user's account may read either.
inline constexpr const char* tabella_tentativi = "tentativi_password";

/// How many wrong passwords a caller may try in `secondi_tentativi` seconds: after them every check of its account
/// answers "no", whatever it is given, until the oldest of them is that old. A check refused so is no try.
inline constexpr int tentativi_password = 5;
inline constexpr int secondi_tentativi = 60;

// Whose rows are private (`viste.h`, `account_utente.h`).

/// A table of others' private rows, which no user's account may name. The caller may read a row where `condizione`
/// holds (`{utente=colonna}`: the column holds exactly the caller's whole account name, `con_chiamante`). A user reads
/// the table through a view of the suite's account
/// (`suffisso_lettura_riservata`, `core/database.h`) whose rows are those and whose every column is
/// `if(condizione, column, NULL)`: the server may evaluate a caller's own condition on any row of the table before the
/// view's, and in another's row it meets only NULL. It writes by `id`: new rows and deletes through a second view
/// (`suffisso_scrittura_riservata`) of the rows where `condizione` holds, WITH CHECK OPTION, of which it reads `id`
/// alone and may not update (MariaDB does not check the columns that an UPDATE's condition reads on a view), and
/// changes of a row's columns through the procedure `procedura_aggiorna_riservata` of the suite's account, which
/// writes through that view. Both refuse a row left where the caller could not read it; what a user who is no
/// supervisor may write there is still kept by the triggers of the table (`scritture_consentite`).
struct TabellaRiservata {
    const char* tabella;
    const char* condizione;
};

/// Messages are read by who sent and who received them; notes and stored selections marked private by their owner.
inline constexpr std::array tabelle_riservate{
    TabellaRiservata{"msg", "{utente=mittente} or {utente=utn_codice_destinatario}"},
    TabellaRiservata{"msg_risp", "{utente=mittente} or {utente=utn_codice_destinatario}"},
    TabellaRiservata{"pit", "{utente=utn_codice} or privato = 'no'"},
    TabellaRiservata{"parsel", "{utente=utn_codice} or privato = 'no'"},
};

// What is a user's own (`rimozione.h`).

/// The column that names the user whose row it is, in every table of `arc` and of the work database that has it: its
/// notes, selections, lookups, grid layouts, print settings, deadlines and rights of programs, and its work rows.
/// Removing a user deletes them, so that a new user given the same code starts with none of them.
inline constexpr const char* colonna_dell_utente = "utn_codice";

/// The columns of a message and of a reply that name its two parties. Removing a user deletes those that only it could
/// still read, and blanks it to NULL in the others, which no caller's code equals: the party still there keeps the
/// conversation, and a new user given the code reads none of it.
inline constexpr std::array colonne_parti_messaggio{"mittente", "utn_codice_destinatario"};

// What a clerk writes in the system database (`scritture.h`).

/// A write that a user who is no supervisor may make in the system database. The list below is what the programs
/// that such a user may open write there, and nothing more: the triggers of `scritture.h` refuse to such a user
/// every other table, column and row of `arc`, those that a later release adds included, until the list names them.
struct ScritturaConsentita {
    const char* tabella;
    const char* evento; ///< "insert", "update" or "delete"
    /// For an update, the columns that it may change, separated by ", ", or "*" for all; every other keeps its value,
    /// but `utente` and `data_ora`, which the server stamps.
    const char* campi = "";
    /// The column that names the user whose row it is: it holds the caller's code before and after the write.
    const char* riga_propria = nullptr;
    /// What the write must meet besides, over `new` and `old`; `{utente=colonna}` holds where the column is exactly the
    /// caller's code.
    const char* condizione = nullptr;
};

/// The caller is a maintainer of the programs: the stored filters are theirs and the supervisors'.
inline constexpr const char* manutentore =
    "exists (select 1 from utn where {utente=utn.codice} and utn.manutentore = 'si')";

/// Messages are sent as oneself, and marked read by whom they were sent to; a reply is added to a conversation of
/// one's own. A named counter is only moved on by one, or made at 0 (or at 1, where the documents' triggers take the
/// first value as they make it); an insert that meets one already made leaves it as it is. In its own row of `utn` a
/// user keeps the company, year and language it works in; every other column of it gives rights or restrictions. The
/// stored filters are kept by maintainers, as the lookups offer them.
inline constexpr std::array scritture_consentite{
    ScritturaConsentita{"msg", "insert", "", "mittente"},
    ScritturaConsentita{"msg", "update", "letto", "utn_codice_destinatario"},
    ScritturaConsentita{"msg_risp", "insert", "", "mittente",
                        "exists (select 1 from msg where msg.id = new.id_msg "
                        "and ({utente=msg.mittente} or {utente=msg.utn_codice_destinatario}))"},
    ScritturaConsentita{"msg_risp", "update", "letto", "utn_codice_destinatario"},
    ScritturaConsentita{"pit", "insert", "", "utn_codice"},
    ScritturaConsentita{"pit", "update", "dit_codice, tabella, id_archivio, note, privato", "utn_codice"},
    ScritturaConsentita{"pit", "delete", "", "utn_codice"},
    ScritturaConsentita{"parsel", "insert", "", "utn_codice"},
    ScritturaConsentita{"parsel", "update", "prg_codice, descrizione, campi_valori, privato", "utn_codice"},
    ScritturaConsentita{"parsel", "delete", "", "utn_codice"},
    ScritturaConsentita{"laydx", "insert", "", "utn_codice"},
    ScritturaConsentita{"laydx", "update", "prg_codice, que_codice, layout", "utn_codice"},
    ScritturaConsentita{"laydx", "delete", "", "utn_codice"},
    ScritturaConsentita{"vis", "insert", "", "utn_codice"},
    ScritturaConsentita{"vis", "update", "*", "utn_codice"},
    ScritturaConsentita{"vis", "delete", "", "utn_codice"},
    ScritturaConsentita{"prs", "insert", "", nullptr, "coalesce(new.valore, 0) in (0, 1)"},
    ScritturaConsentita{"prs", "update", "valore", nullptr,
                        "new.valore = coalesce(old.valore, 0) + 1 or new.valore <=> old.valore"},
    ScritturaConsentita{"utn", "update", "dit_codice, ese_codice, codice_lingua", "codice"},
    ScritturaConsentita{"flt", "insert", "", nullptr, manutentore},
    ScritturaConsentita{"flt", "update", "*", nullptr, manutentore},
    ScritturaConsentita{"flt", "delete", "", nullptr, manutentore},
    // What the triggers of the suite's account write there for a user, who may name neither table: the passwords of
    // the companies' databases, which every user writes, and its own wrong passwords.
    ScritturaConsentita{"segreti", "insert", "", nullptr, "new.database_nome <> database()"},
    ScritturaConsentita{"segreti", "update", "*", nullptr,
                        "old.database_nome <> database() and new.database_nome <> database()"},
    ScritturaConsentita{"segreti", "delete", "", nullptr, "old.database_nome <> database()"},
    ScritturaConsentita{"tentativi_password", "insert", "", "account"},
    ScritturaConsentita{"tentativi_password", "delete", "", "account"},
};

// What only a supervisor sets in a company's database (`supervisore.h`).

/// Columns of a company's database that a program acts on for whoever runs it: where it sends documents and mail, the
/// files it attaches, reads or deletes. On a server only a supervisor sets them (the triggers of `supervisore.h`);
/// every other column of those tables is a clerk's as before.
struct ColonneDiSupervisore {
    const char* tabella;
    const char* campi;   ///< separated by ", "
    const char* lettura; ///< what reads them
};

inline constexpr std::array colonne_di_supervisore{
    ColonneDiSupervisore{"tdo", "server_ftp, utente_ftp, password_ftp, cartella_ftp",
                         "the sales print uploads each type's PDFs there (issuing/GGSTAVEN/ftp.cpp)"},
    ColonneDiSupervisore{"tdo",
                         "user_host, porta_smtp, user_id, user_password, user_e_mail, usa_tlsv1, no_tls, "
                         "user_host_pec, porta_smtp_pec, user_id_pec, user_password_pec, user_e_mail_pec",
                         "the server, account and sender that mail a type's documents (issuing/GGSTAVEN/lingua.cpp)"},
    ColonneDiSupervisore{
        "tdo", "e_mail_conoscenza, ignora_autorizzazione_email",
        "who gets a copy, and whether a party that asked for no mail gets one (issuing/GGSTAVEN/invio.cpp)"},
    ColonneDiSupervisore{
        "tdo", "documento_allegato, cartella_allegati_automatici",
        "the file, and the folder of files, mailed with every document of the type (issuing/allegati.cpp)"},
    ColonneDiSupervisore{"tdo", "marchio_percorso",
                         "the picture read into the type's prints (issuing/GGSTAVEN/report.cpp)"},
    ColonneDiSupervisore{"tma", "cartella_scontrini",
                         "the receipts program writes, reads and deletes its files there (issuing/scontrino.cpp)"},
    ColonneDiSupervisore{"tng", "cartella_scontrini", "the same, for the shop's warehouses that name none"},
    // The passwords of the store that a clerk would otherwise overwrite or clear unseen.
    ColonneDiSupervisore{"tlv", "password_sconto_massimo",
                         "a sale past the list's maximum discount asks for it (F_PASSWORD_SCONTO_MASSIMO)"},
    ColonneDiSupervisore{"tdo", "password_chiusura_documento", "kept for checking: no program of the suite reads it"},
    ColonneDiSupervisore{"tmage", "password", "the e-commerce connector, installed apart"},
    ColonneDiSupervisore{"tsyn", "ws_password", "the synchronisation web service's client, installed apart"},
};

// Whose named locks are whose (`blocchi.h`).

/// A row of the store (`tabella_segreti`) that belongs to no table's column.
struct RigaSegreta {
    const char* database_nome;
    const char* tabella;
    const char* chiave;
    const char* campo;
};

/// The installation's secret in the server's names of the programs' named locks, made once by the upgrade: since no
/// user's account reads it, none can form the name of a lock, and a lock is only taken through the functions of
/// `blocchi.h`, which name a user's own one from the caller's account. No table is named "", so no column's password
/// is ever kept in its place.
inline constexpr RigaSegreta segreto_blocchi{"arc", "", "", "blocchi"};

} // namespace zt
