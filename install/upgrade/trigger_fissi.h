#pragma once

#include <QStringList>

#include <vector>

/// The triggers that the upgrade writes itself, where no script gives one of the same name.
namespace zt {

class Schema;

struct TriggerFisso {
    QString nome;
    QString istruzione;
};

/// T_TABLE_BI and T_TABLE_BU, which stamp who made and who last changed a row, and when.
std::vector<TriggerFisso> trigger_di_controllo(const QString& tabella);

/// T_TABLE_AI, T_TABLE_AU and T_TABLE_AD, which log every change in `sma`. `chiave`: the columns of TABLE_CODICE.
std::vector<TriggerFisso> trigger_di_storico(const QString& tabella, const QStringList& chiave);

/// The SQL expression that names a row in the log, as "progressivo=7 - riga=10". `prefisso` is "new" or "old".
QString espressione_campi_codice(const QStringList& chiave, const QString& prefisso);

/// Creates those that are missing: the audit triggers of every table with the audit columns and, with `storico`,
/// the log triggers of the tables listed in `asm` (none when there is no such table).
void crea_trigger_fissi(Schema& schema, bool storico);

} // namespace zt
