#include "warehouse/uso_elenco_etichette.h"

#include "core/arc.h"
#include "core/messaggi.h"

namespace zt {

std::unique_ptr<uso_elenco_etichette> uso_elenco_etichette::prendi() {
    auto uso = std::unique_ptr<uso_elenco_etichette>(new uso_elenco_etichette);
    if (!uso->blocco_.prendi()) {
        messaggio(msg::avviso, "è già in corso una stampa di etichette dell'utente " + sessione.utente_corrente +
                                   "\r(su un'altra postazione, o con un'anteprima di stampa ancora aperta)\r"
                                   "attendere che finisca, o chiuderne l'anteprima, e riprovare");
        return nullptr;
    }
    return uso;
}

uso_elenco_etichette::uso_elenco_etichette()
    : blocco_(ARC.arcsor, "etiart " + ARC.database_lavoro() + " " + sessione.utente_corrente, portata_blocco::utente) {}

} // namespace zt
