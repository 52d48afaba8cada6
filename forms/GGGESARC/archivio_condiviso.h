#pragma once

#include "core/database.h"

#include <functional>
#include <memory>

namespace zt {

/// An archive that several companies share (table `prd`): each keeps its own copy, and its maintenance program repeats
/// stores and deletions in the others. The main archives do so through stored procedures, the rest row by row.
class archivio_condiviso {
public:
    /// Null unless the current company shares the program, under its code or the one it is an alias of, with another.
    /// As for the procedures, a company takes part when its `prd` row is active, it does not ignore shared tables and
    /// its database exists. The history archive never does.
    static std::unique_ptr<archivio_condiviso> cerca(const QString& programma, const QString& alias);

    archivio_condiviso(QStringList programmi, QStringList ditte);

    /// The other companies.
    const QStringList& ditte() const { return dit_codice_archivi_multiaziendali; }

    /// Inserts or overwrites the current record of `tabella` in each of them.
    void replica(const TMyQuery_zt& tabella) const;

    /// Runs the archive's deletion procedure, if it has one, and `cancella_qui` in one transaction. Gives "si", or
    /// the refusal of a company that still uses the record, and then nothing is deleted.
    QString cancella_con_procedura(sql::Record record, const std::function<void()>& cancella_qui) const;
    /// Deletes the record in each company; `testo` is the statement that reads it by its key fields.
    void cancella_direttamente(const QString& testo, sql::Record record) const;

private:
    struct procedura;

    const procedura* procedura_dell_archivio() const;
    void in_ogni_ditta(const QString& testo, sql::Record record, const std::function<void(TMyQuery_zt&)>& azione) const;

    QStringList programmi;
    QStringList dit_codice_archivi_multiaziendali;
};

} // namespace zt
