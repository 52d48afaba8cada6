#pragma once

#include <QString>

namespace zt {

/// The tables of one kind of sales or purchase document.
struct famiglia_documenti {
    QString testata; ///< "fvt"
    QString righe;   ///< "fvr"
    QString iva;     ///< "fvi"
    QString rate;    ///< "fvp"
    /// The type of the document counters (`cnt`) that number them.
    QString numeratore; ///< "FATTURE DI VENDITA"
};

/// By `tdo.tipo_documento`. A kind that is no quote, order, delivery note, receipt or DDT is an invoice. The header
/// table is also the name of the family: of its key counter (followed by "_progressivo") and in duplicate checks.
famiglia_documenti famiglia_vendita(const QString& tipo_documento);

/// By `tda.tipo_documento`. A kind that is no request for quotation, order or DDT is an invoice.
famiglia_documenti famiglia_acquisto(const QString& tipo_documento);

} // namespace zt
