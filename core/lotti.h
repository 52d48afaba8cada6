#pragma once

#include "platform/base/date.h"

#include <QString>

namespace zt {

/// A progressive lot code is a prefix followed by a zero-filled counter.
struct formato_lotto {
    int lunghezza_prefisso = 0;
    int cifre_contatore = 0;
};

/// The layout of a `tipo_codice_lotto_automatico`; nothing for an unknown one.
std::optional<formato_lotto> formato_codice_lotto(const QString& tipo);

/// A new lot code for that day, by the company's `tipo_codice_lotto_automatico`: its prefix, and a counter one above
/// the highest that a lot or a production order has with that prefix. Empty unless `codice_lotto_automatico` is "si"
/// and the kind is known. Raises when the counter has run out of digits.
QString assegna_codice_lotto_automatico(Date data, const QString& art_codice);

/// The lot of a row that came from the barcode reader.
struct lotto_lettore {
    QString art_codice;
    QString lotto;
    QString tma_codice;
    QString quantita;      ///< as read
    QString data_scadenza; ///< as read; may be empty
    QString documento_origine;
    QString esistenza;
    QString cfg_tipo;
    QString cfg_codice;
    QString serie_documento;
    int progressivo = 0;
    int riga = 0;
    double numero_documento = 0;
    Date data_registrazione;
    Date data_documento;
};

/// Writes its lot movement, and the expiry date, when there is one, into the lot.
/// Raises, writing nothing, when the quantity is no number.
void crea_ltm_lettore(const lotto_lettore& lettura);

} // namespace zt
