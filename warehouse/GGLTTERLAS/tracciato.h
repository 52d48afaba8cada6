#pragma once

#include "platform/sql/dataset.h"
#include "warehouse/voce_letta.h"

#include <array>

namespace zt {

/// The layout of an acquisition mode. Every source is turned into record lines, whose fields stand at fixed positions.
class tracciato {
public:
    /// Has no fields.
    tracciato() = default;
    /// From a row of `las`.
    explicit tracciato(const sql::Record& las);

    /// A line of a data file: as it stands when the mode has no separator.
    QString riga_record(const QString& riga_file) const;
    /// The values of a separated line or of a spreadsheet's row, each cut to the length of its field.
    QString riga_record(const QStringList& colonne) const;

    /// The fields of a record line, trimmed; `art_codice` is the code as read.
    voce_letta leggi(const QString& riga_record) const;

private:
    enum nome_campo {
        codice_articolo,
        quantita,
        prezzo,
        codice_lotto,
        giorno_scadenza,
        mese_scadenza,
        anno_scadenza,
        progressivo_evasione,
        riga_evasione,
        tipo_evasione,
        descrizione1,
        descrizione2,
        ubicazione,
        numero_campi
    };

    /// Positions and columns count from 1.
    struct campo {
        int inizio = 0, lunghezza = 0, colonna = 0;

        bool presente() const { return inizio > 0 && lunghezza > 0; }
    };

    std::array<campo, numero_campi> campi;
    QString separatore;
};

} // namespace zt
