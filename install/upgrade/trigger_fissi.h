#pragma once

#include <QSet>
#include <QStringList>

#include <vector>

/// The triggers that the upgrade writes itself, where no script gives one of the same name.
namespace zt {

class Schema;

struct TriggerFisso {
    QString nome;
    QString istruzione;
    /// From "begin" to "end", as the server keeps it (`information_schema.triggers.action_statement`).
    QString corpo;
};

/// T_TABLE_BI and T_TABLE_BU, which stamp who made and who last changed a row, and when: the caller's whole account
/// name, cut to the width of the columns, and the server's clock, which a session's `set timestamp` does not move.
std::vector<TriggerFisso> trigger_di_controllo(const QString& tabella);

/// T_TABLE_AI, T_TABLE_AU and T_TABLE_AD, which log every change in `sma`. `chiave`: the columns of TABLE_CODICE.
std::vector<TriggerFisso> trigger_di_storico(const QString& tabella, const QStringList& chiave);

/// The SQL expression that names a row in the log, as "progressivo=7 - riga=10". `prefisso` is "new" or "old".
QString espressione_campi_codice(const QStringList& chiave, const QString& prefisso);

/// Creates those that are missing: the audit triggers of every table with the audit columns and, with `storico`,
/// the log triggers of the tables listed in `asm` (none when there is no such table).
void crea_trigger_fissi(Schema& schema, bool storico);

/// Makes again each audit trigger whose body is not that of `trigger_di_controllo`, where it stood among the triggers
/// of its table; those that a script makes (`da_script`, names in upper case) and those that are missing are left
/// as they are. The triggers of the database are read once.
void rinnova_trigger_di_controllo(Schema& schema, const QSet<QString>& da_script);

} // namespace zt
