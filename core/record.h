#pragma once

#include "core/database.h"

namespace zt {

/// Reads the row whose `campi_chiave` ("a" or "a;b") hold `valori` (one, or a list) into `ARC.query_record_arc` for
/// the system connection and into `ARC.query_record_ditta` for any other. It stays there until the next search on
/// that connection; with no such row the query is open and empty, and the result false.
bool cerca_record(TMyConnection_zt& connessione, const QString& tabella, const QString& campi_chiave,
                  const Variant& valori);

/// The same, reading only `campi`, a select list written by the programmer.
bool cerca_campi_record(TMyConnection_zt& connessione, const QString& tabella, const QString& campi_chiave,
                        const Variant& valori, const QString& campi);

/// "a = 1 and b = 'x'", with the names and values quoted; true for no columns.
QString condizione_uguaglianza(const sql::Values& colonne);

/// Sets the parameters in order from one value or a list, ignoring values beyond them, and opens the query again.
/// True when it gave a row.
bool apri_query(TMyQuery_zt& query, const Variant& valori);
bool riapri_query(TMyQuery_zt& query);

/// Puts the dataset in edit unless it is in edit or insert; true when it is afterwards (a form may refuse).
bool modifica_dataset(sql::Dataset& dataset);

/// Deletes the current user's rows from a table of the work database.
void svuota_tabella_utente(const QString& tabella);

/// The same, and opens `query` on the user's rows of that table, in order of insertion.
/// Rows appended through it are the user's.
void apri_tabella_utente(const QString& tabella, TMyQuery_zt& query);

/// The audit columns of a row.
struct dati_aggiuntivi {
    QString creatore;
    DateTime data_creazione;
    QString ultimo_utente;
    DateTime data_modifica;
};

/// Those of the query's current row, read afresh from `tabella` by its `id`; nothing when it has no stored row.
std::optional<dati_aggiuntivi> esiste_dati_aggiuntivi_archivio(const TMyQuery_zt& query, const QString& tabella);

/// "char", "memo", "int", "num", "data" or "data_ora".
QString tipo_variabile(sql::FieldKind tipo);

} // namespace zt
