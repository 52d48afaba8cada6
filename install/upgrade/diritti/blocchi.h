#pragma once

#include "install/upgrade/diritti/diritti.h"

/// The functions through which the programs take their named locks (`core/blocchi.h`), so that no account holds
/// another's.
namespace zt {

class TMyConnection_zt;

/// Makes the functions of the system database `F_PRENDI_BLOCCO_UTENTE(nome)` and `F_PRENDI_BLOCCO(nome)`, which take
/// the server's named lock for `nome` without waiting and give GET_LOCK's 1 or 0, and `F_LASCIA_BLOCCO_UTENTE(nome)`
/// and `F_LASCIA_BLOCCO(nome)`, which give it back as RELEASE_LOCK does. The server's name is a SHA-256 digest of
/// `nome` and of the installation's secret (`segreto_blocchi`, made here when missing), and for a user's lock of the
/// caller's account too, so that no account forms another's name; the functions never tell it. On the embedded server
/// and for a cloud customer, whose accounts read everything anyway, the digest has no secret.
void crea_funzioni_blocchi(TMyConnection_zt& arc);

} // namespace zt
