#pragma once

/// The triggers of the system database that keep the suite's rights and what other users run from those not meant to
/// write them. A trigger of the suite's account still sees the caller in USER(): a user of `utn` who is no supervisor
/// is refused, while supervisors, who keep the maintenance of the programs, and the administrators that run the
/// upgrade, who are no users, write as before.
///
/// | table | a user who is no supervisor |
/// |---|---|
/// | `utn` | changes only its own row, and there neither its code, nor the flags that give rights (`supervisore`,
/// `manutentore`, `vietata_modifica`, `cancellazione_multiaziendale`, `disattiva_cancellazione`,
/// `blocco_modifica_prezzi_vendita`), nor its passwords' checks (`codice_accesso`, `salta_password`); adds and deletes
/// none | | `abp`, `abr`, `prw`, `prd` | writes nothing | | `prg`, `pgp`, `prgsub`, `pgpsub` | adds and deletes none,
/// changes no `testo_query` nor `prg.solo_supervisore` | | `ggg` | adds and deletes none, changes no
/// `utn_codice_manutenzione` | | `vis` | writes only its own rows |
namespace zt {

class Schema;

/// Creates them again, in a database that has the tables.
void crea_trigger_diritti(Schema& sistema);

} // namespace zt
