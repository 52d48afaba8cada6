#pragma once

#include "core/arc.h"

namespace zt {

/// The run of one user over the print table, held on the work database from the emptying of its rows to the end of
/// the run, preview included: the server frees it also when a program dies.
class esecuzione_utente {
public:
    esecuzione_utente() {
        preso = ARC.arcsor
                    .value("select get_lock(concat('staven ', database(), ' ', :utente), 0)", sessione.utente_corrente)
                    .integer() == 1;
    }
    esecuzione_utente(const esecuzione_utente&) = delete;
    esecuzione_utente& operator=(const esecuzione_utente&) = delete;
    ~esecuzione_utente() {
        if (!preso)
            return;
        try {
            ARC.arcsor.value("select release_lock(concat('staven ', database(), ' ', :utente))",
                             sessione.utente_corrente);
        } catch (const std::exception&) {
            // A lost link has freed it already.
        }
    }
    bool preso = false;

    /// What the user is told when another run holds it.
    static QString testo_in_corso() {
        return "è già in corso un'emissione di documenti dell'utente " + sessione.utente_corrente +
               "\r(su un'altra postazione, o con un'anteprima di stampa ancora aperta)\r"
               "attendere che finisca, o chiuderne l'anteprima, e riprovare";
    }
};

} // namespace zt
