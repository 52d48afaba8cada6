#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/// The text of the triggers that the upgrade writes itself (`trigger_fissi.h`), which the making of a table writes too.
namespace zt {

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

} // namespace zt
