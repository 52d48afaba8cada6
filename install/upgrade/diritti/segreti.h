#pragma once

#include "install/upgrade/diritti/diritti.h"

#include <QString>

/// Where the passwords rest on a server of the installation's own, and how they are checked.
///
/// There every password of `colonne_segrete` and `colonne_segrete_ditta` is kept in the table `tabella_segreti` of the
/// system database, which no user's account may name, instead of in its column: triggers of the suite's account
/// (T_TABLE_SEGRETI_BI, _BU and _AD) move what is written there into the store and leave the column NULL, keyed by
/// the row's code, which carries the secret along when it changes; they fire after the rights triggers, which so still
/// see and refuse a clerk's change. A column written with '' loses its secret; NULL leaves it as it was. The caller's
/// own row of `utn` comes with its secrets through `utente_collegato`; every other password is only checked, by
/// functions that answer "si" or "no". The login's MD5 (`utn.codice_accesso`) is kept nowhere, since the server
/// checks the password. On the embedded server and for a cloud customer every user reads every column anyway: the
/// columns keep their values, and the functions read them.
namespace zt {

class Schema;
class TMyConnection_zt;

/// On a server of the installation's own, makes the store and the table of wrong tries when they are missing (the
/// latter Aria, so that a rollback keeps what it recorded), and, everywhere, the functions of the system database that
/// check a password: `F_VERIFICA_PASSWORD(segreto, tentativo)`, which answers "si" when `segreto` is empty or the
/// caller may try and `tentativo` is it, and records a wrong one; `F_TROPPI_TENTATIVI()`, "si" while the caller may
/// not try; and `F_PASSWORD_PROGRAMMA(programma, md5)` and `F_PASSWORD_DOCUMENTO(ditta, password)` over them. An empty
/// `tentativo` only asks whether there is a password: it is never right where there is one, and is no try.
/// Elsewhere the functions compare the columns and record nothing.
void crea_funzioni_password(TMyConnection_zt& arc);

/// The name of the store's trigger of a table: `sigla` is "BI", "BU" or "AD".
QString nome_trigger_segreti(const QString& tabella, const QString& sigla);

/// On a server of the installation's own, the triggers of the system database's tables of `colonne_segrete`, made
/// after their rights triggers (`crea_trigger_diritti`) every time these are made again, so as to follow them.
void crea_trigger_segreti(Schema& sistema);

/// Of a company's database, on a server the triggers of the tables of `colonne_segrete_ditta`, made after the
/// supervisors' (`crea_trigger_supervisore`), which so still see and refuse a clerk's password; and everywhere the
/// function `F_PASSWORD_SCONTO_MASSIMO(listino, password)`, which checks the list's password as
/// `F_VERIFICA_PASSWORD` does.
void crea_oggetti_segreti_ditta(Schema& ditta);

/// On a server of the installation's own, moves into the store the passwords that the database's columns still hold
/// (written before the triggers, or while they were set aside), and clears the login's MD5s: in the system database
/// those of `colonne_segrete`, in any other those of `colonne_segrete_ditta`. Nothing elsewhere.
void custodisci_segreti(Schema& schema);

/// The secret of the current row of `tabella` as an SQL expression, in a statement that reads `tabella` under its
/// name: what its column still holds (written while the triggers were set aside) or else the store's. `database` is
/// an SQL expression of the database that the row is in.
QString valore_segreto(const QString& database, const QString& tabella, const QString& campo);

} // namespace zt
