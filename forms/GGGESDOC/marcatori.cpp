// The markers by which users see that another has a document open. They only advise: nothing is locked.

#include "forms/GGGESDOC.h"
#include "framework/GGIMPALF.h"
#include "framework/diritti.h"

namespace zt {
namespace {

bool marcatori_attivi() {
    return ARC.dit["avviso_documento_in_modifica"] == "si";
}

QString avviso_in_gestione(const QStringList& utenti) {
    if (utenti.size() == 1)
        return "il documento è in gestione dall'utente: " + utenti.front();
    return "il documento è in gestione da " + QString::number(utenti.size()) + " utenti\r" + utenti.join('\r') + '\r';
}

/// The password is checked by the server, which no user reads it from.
bool password_accettata() {
    const auto accettata = [](const QString& password) {
        return ARC.arc.value("select F_PASSWORD_DOCUMENTO(:ditta, :password)", sessione.ditta_corrente, password) ==
               "si";
    };
    if (accettata(""))
        return true;
    const QString risposta = chiedi_valore({.v_form_caption = "Programma protetto da password",
                                            .v_descrizione_caption = "password accesso",
                                            .v_width_campo = 20,
                                            .campo_password = true})
                                 .value_or(Variant())
                                 .text();
    if (risposta.isEmpty())
        return false;
    if (!accettata(risposta)) {
        avvisa_password_rifiutata();
        return false;
    }
    return true;
}

} // namespace

QStringList TGESDOC::altri_utenti_dcm(int progressivo) const {
    QStringList utenti;
    if (!marcatori_attivi())
        return utenti;
    for (const auto& dcm : ARC.arcdit.select("select distinct utente_modifica from dcm where tabella = :tabella and "
                                             "progressivo = :progressivo and utente_modifica <> :utente order by 1",
                                             tabella_tablename, progressivo, sessione.utente_corrente))
        utenti << dcm["utente_modifica"].text();
    return utenti;
}

bool TGESDOC::aggiorna_dcm(const QString& funzione, int progressivo) {
    if (!marcatori_attivi())
        return false;
    const sql::Values marcatore{
        {"tabella", tabella_tablename}, {"progressivo", progressivo}, {"utente_modifica", sessione.utente_corrente}};
    if (funzione == "edit") {
        if (const QStringList altri = altri_utenti_dcm(progressivo); !altri.isEmpty()) {
            messaggio(msg::avviso, avviso_in_gestione(altri));
            if (!password_accettata())
                return true;
        }
        ARC.arcdit.insert("dcm", marcatore);
    } else if (funzione == "azzera") {
        try {
            ARC.arcdit.send("delete from dcm where " + condizione_uguaglianza(marcatore));
        } catch (const Error&) {
            // A marker left behind only warns the others: it must not keep this user in the document.
        }
    }
    return false;
}

} // namespace zt
