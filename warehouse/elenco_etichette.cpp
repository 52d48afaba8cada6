#include "warehouse/elenco_etichette.h"

#include "core/arc.h"
#include "core/messaggi.h"

namespace zt {

stampa_etichette_utente::stampa_etichette_utente() {
    preso_ =
        ARC.arcsor.value("select get_lock(concat('etiart ', database(), ' ', :utente), 0)", sessione.utente_corrente)
            .integer() == 1;
    if (!preso_)
        messaggio(msg::avviso, "è già in corso una stampa di etichette dell'utente " + sessione.utente_corrente +
                                   "\r(su un'altra postazione, o con un'anteprima di stampa ancora aperta)\r"
                                   "attendere che finisca, o chiuderne l'anteprima, e riprovare");
}

stampa_etichette_utente::~stampa_etichette_utente() {
    if (!preso_)
        return;
    try {
        ARC.arcsor.value("select release_lock(concat('etiart ', database(), ' ', :utente))", sessione.utente_corrente);
    } catch (const std::exception&) {
        // A lost link has freed it already.
    }
}

} // namespace zt
