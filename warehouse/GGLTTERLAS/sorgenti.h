#pragma once

#include "platform/io/serial_port.h"
#include "platform/sql/dataset.h"

#include <optional>

/// Where the code reader's lines come from. `las` is the row of the acquisition mode.
namespace zt {

class tracciato;

/// The data file of a mode other than the serial port, read whole.
class file_dati {
public:
    /// Has the file written, for the Android and the typed modes, or chosen when the mode's own is missing, and reads
    /// it. Nothing when there is none; raises when it cannot be written or read.
    static std::optional<file_dati> acquisisci(const sql::Record& las);

    const QString& percorso() const { return nome; }
    QStringList righe_record(const tracciato& formato) const;
    /// Deletes the file, or with the mode's `mantieni_file` renames it, so that it is not read again. A spreadsheet
    /// stays as it is, and what is kept is its text. Raises on failure.
    void archivia() const;

private:
    QString nome;
    QString separatore;
    bool mantieni = false;
    /// The lines of a text file, or the cells of a spreadsheet.
    QStringList righe;
    std::optional<std::vector<QStringList>> foglio;
};

/// The ports that `ser` names, in its order, each with its settings.
std::vector<io::SerialSettings> porte_seriali();

} // namespace zt
