#include "framework/diritti.h"

#include "core/credenziali.h"
#include "framework/GGIMPALF.h"

namespace zt {
namespace {

/// Whether the user is a supervisor is read each time, since a supervisor may have changed it since the login.
TMyQuery_zt leggi_diritti(const QString& prg_codice) {
    TMyQuery_zt diritti = ARC.arc.select(
        "select (select abilitato from abp where utn_codice = :utn_codice and prg_codice = :prg_codice) abilitato,"
        " exists (select 1 from abp where utn_codice = :utn_codice and abilitato = 'si')"
        " and exists (select 1 from mnu where prg_codice_figlio = :prg_codice) da_abilitare,"
        " (select solo_supervisore from prg where codice = :prg_codice) solo_supervisore,"
        " (select supervisore from " +
            ARC.riga_utente() +
            " where codice = :utn_codice) supervisore,"
            " F_PASSWORD_PROGRAMMA(:prg_codice, '') = 'no' protetto",
        sessione.utente_corrente, prg_codice.toUpper());
    sessione.supervisore = diritti["supervisore"] == "si";
    return diritti;
}

bool consentito(sql::Record diritti) {
    if (diritti["solo_supervisore"] == "si" && !sessione.supervisore)
        return false;
    if (diritti["abilitato"].is_null())
        return diritti["da_abilitare"].integer() == 0;
    return diritti["abilitato"] == "si";
}

/// The password's MD5 is never read: the suite's function answers whether the typed one's matches.
bool supera_password(const QString& prg_codice) {
    const auto password = chiedi_valore({.v_form_caption = "Programma protetto da password",
                                         .v_descrizione_caption = "password accesso",
                                         .v_width_campo = 20,
                                         .campo_password = true});
    if (!password)
        return false;
    if (ARC.arc.value("select F_PASSWORD_PROGRAMMA(:prg_codice, :codice)", prg_codice.toUpper(),
                      md5_testo(password->text())) == "si")
        return true;
    avvisa_password_rifiutata();
    return false;
}

} // namespace

bool programma_consentito(const QString& prg_codice) {
    return consentito(leggi_diritti(prg_codice));
}

bool autorizza_programma(const QString& prg_codice) {
    const TMyQuery_zt diritti = leggi_diritti(prg_codice);
    if (!consentito(diritti)) {
        messaggio(msg::errore, "l'utente non può operare con questo programma\r[" + prg_codice + "]");
        return false;
    }
    return diritti["protetto"].integer() == 0 || supera_password(prg_codice);
}

bool tentativi_password_esauriti() {
    return ARC.arc.value("select F_TROPPI_TENTATIVI()") == "si";
}

void avvisa_password_rifiutata() {
    messaggio(msg::errore, tentativi_password_esauriti() ? tentativi_esauriti : "password errata");
}

} // namespace zt
