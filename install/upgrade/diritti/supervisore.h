#pragma once

/// The triggers of a company's database that keep `colonne_di_supervisore` to those who may write beyond a clerk's
/// programs (`chiamante_oltre_consentito`): two on each of their tables, which refuse anyone else an update that
/// changes one of them and an insert that gives one a value other than its default, with the message "l'utente CODICE
/// non può impostare il campo CAMPO della tabella TABELLA: occorre un supervisore". A delete is left to the clerks,
/// since a row that is gone sends nothing anywhere. On a table whose passwords rest in the store they fire before the
/// store's triggers (`segreti.h`), whichever is made again first, so that they see a clerk's password before the
/// column is cleared. Where the server checks no accounts (the embedded one) there are none.
namespace zt {

class Schema;

/// Creates them again, for the tables and columns that the database has now: the upgrade runs it after the last
/// change of the structure, and when it makes every trigger again.
void crea_trigger_supervisore(Schema& ditta);

} // namespace zt
