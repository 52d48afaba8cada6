#pragma once

#include "core/arc.h"
#include "core/blocchi.h"

namespace zt {

/// The run of one user over the print table, held by the user's named lock (which no other account can take) from the
/// emptying of its rows to the end of the run, preview included.
class esecuzione_utente {
public:
    esecuzione_utente()
        : blocco_(ARC.arcsor, "staven " + ARC.database_lavoro() + " " + sessione.utente_corrente,
                  portata_blocco::utente),
          preso(blocco_.prendi()) {}

private:
    blocco_nominato blocco_;

public:
    const bool preso;

    /// What the user is told when another run holds it.
    static QString testo_in_corso() {
        return "è già in corso un'emissione di documenti dell'utente " + sessione.utente_corrente +
               "\r(su un'altra postazione, o con un'anteprima di stampa ancora aperta)\r"
               "attendere che finisca, o chiuderne l'anteprima, e riprovare";
    }
};

} // namespace zt
