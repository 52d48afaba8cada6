#include "warehouse/uso_elenco_etichette.h"

#include "core/arc.h"
#include "core/messaggi.h"

namespace zt {

namespace {

constexpr auto nome_blocco = "concat('etiart ', database(), ' ', :utente)";

} // namespace

std::unique_ptr<uso_elenco_etichette> uso_elenco_etichette::prendi() {
    if (ARC.arcsor.value(QString("select get_lock(%1, 0)").arg(nome_blocco), sessione.utente_corrente).integer() != 1) {
        messaggio(msg::avviso, "è già in corso una stampa di etichette dell'utente " + sessione.utente_corrente +
                                   "\r(su un'altra postazione, o con un'anteprima di stampa ancora aperta)\r"
                                   "attendere che finisca, o chiuderne l'anteprima, e riprovare");
        return nullptr;
    }
    return std::unique_ptr<uso_elenco_etichette>(new uso_elenco_etichette);
}

uso_elenco_etichette::~uso_elenco_etichette() {
    try {
        ARC.arcsor.value(QString("select release_lock(%1)").arg(nome_blocco), sessione.utente_corrente);
    } catch (const std::exception&) {
        // A lost link has freed it already.
    }
}

} // namespace zt
