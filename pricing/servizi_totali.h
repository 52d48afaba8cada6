#pragma once

#include "core/database.h"

#include <functional>

/// What the totals need from the layers above them.
namespace zt {

/// A footer amount (a charge or a discount) that has no analytic entries yet.
struct importo_piede {
    /// The company that the connection belongs to, which may not be the login's.
    QString dit_codice;
    QString documento_origine;
    int doc_progressivo_origine = 0;
    int doc_riga_origine = 0;
    QString gen_codice;
    QString descrizione;
    /// The header's; they may be empty.
    QString cen_codice, tvc_codice;
    QString cfg_tipo, cfg_codice;
    /// Also the posting date.
    Date data_documento;
    QString serie_documento;
    double numero_documento = 0;
    double cambio = 1;
    /// In the document's currency.
    double importo_dare = 0, importo_avere = 0;
    double importo_dare_euro = 0, importo_avere_euro = 0;
};

/// Posts the amount on that connection, in the login's fiscal year. The suite's is `scrivi_analitica_piede`, in
/// documents/postings/analitica_piede.h.
using scrittore_analitica = std::function<void(TMyConnection_zt&, const importo_piede&)>;

/// The part of a significant good that takes the reduced VAT rate: a customer row with an amount alone, and no
/// quantity, price, discounts, packages or source document.
struct riga_agevolata {
    QString tdo_codice;
    int progressivo = 0;
    /// A free number, which the row must take.
    int riga = 0;
    /// The `riga` of the row that it is split from.
    int id_origine = 0;
    QString art_codice, descrizione1, descrizione2;
    QString tma_codice, tma_codice_collegato;
    QString tipo_movimento, gen_codice, tum_codice;
    QString tiv_codice;
    /// In the document's currency.
    double importo = 0;
};

/// Writes the row on that connection, inside the transaction that is open on it, or raises.
using scrittore_riga = std::function<void(TMyConnection_zt&, const riga_agevolata&)>;

} // namespace zt
