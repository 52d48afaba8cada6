#include "warehouse/elenco_etichette.h"

#include "core/arc.h"
#include "core/messaggi.h"

namespace zt {

namespace {

constexpr auto nome_blocco = "concat('etiartmo ', database(), ' ', :utente)";

} // namespace

std::shared_ptr<uso_elenco_etichette> uso_elenco_etichette::prendi() {
    if (ARC.arcsor.value(QString("select get_lock(%1, 0)").arg(nome_blocco), sessione.utente_corrente).integer() != 1) {
        messaggio(msg::avviso, "l'elenco delle etichette dell'utente " + sessione.utente_corrente +
                                   " è in uso in un'altra stampa di etichette\r(su un'altra postazione)\r"
                                   "attendere che finisca e riprovare");
        return nullptr;
    }
    return std::shared_ptr<uso_elenco_etichette>(new uso_elenco_etichette);
}

uso_elenco_etichette::~uso_elenco_etichette() {
    try {
        ARC.arcsor.value(QString("select release_lock(%1)").arg(nome_blocco), sessione.utente_corrente);
    } catch (const std::exception&) {
        // A lost link has freed it already.
    }
}

} // namespace zt
