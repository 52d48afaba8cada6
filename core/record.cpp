#include "core/record.h"

#include "core/arc.h"

namespace zt {

namespace {

QString nome_tabella(const QString& tabella) {
    return sql::quote_name(tabella.trimmed().toLower());
}

/// Makes the rows posted through the query the current user's. A query gets the handler once, however often it is
/// opened.
void intesta_righe_all_utente(TMyQuery_zt& query) {
    static std::set<std::weak_ptr<const void>, std::owner_less<>> intestate;
    std::erase_if(intestate, [](const auto& vita) { return vita.expired(); });
    if (!intestate.insert(query.lifetime()).second)
        return;
    query.before_post.connect([&query] {
        if (query.has_field("utn_codice"))
            query["utn_codice"] = sessione.utente_corrente;
    });
}

} // namespace

bool cerca_record(TMyConnection_zt& connessione, const QString& tabella, const QString& campi_chiave,
                  const Variant& valori) {
    return cerca_campi_record(connessione, tabella, campi_chiave, valori, "*");
}

bool cerca_campi_record(TMyConnection_zt& connessione, const QString& tabella, const QString& campi_chiave,
                        const Variant& valori, const QString& campi) {
    sql::Values chiave;
    for (const QString& campo : campi_chiave.split(';', Qt::SkipEmptyParts))
        chiave.emplace_back(campo.trimmed(), valori[static_cast<int>(chiave.size())]);

    TMyQuery_zt& query = &connessione == &ARC.arc ? ARC.query_record_arc : ARC.query_record_ditta;
    query.set_connection(connessione);
    query.set_sql("select " + campi + " from " + nome_tabella(tabella) + " where " + condizione_uguaglianza(chiave));
    return query.open();
}

QString condizione_uguaglianza(const sql::Values& colonne) {
    QStringList condizioni;
    for (const auto& [nome, valore] : colonne)
        condizioni << sql::quote_name(nome) + " = " + sql::quote(valore);
    return condizioni.isEmpty() ? "true" : condizioni.join(" and ");
}

bool apri_query(TMyQuery_zt& query, const Variant& valori) {
    // Null is one value here, not a list of none: it must replace the previous key.
    const int passati = valori.is_list() ? valori.size() : 1;
    for (int posizione = 0; posizione < std::min(passati, int(query.param_names().size())); ++posizione)
        query.param(posizione) = valori[posizione];
    return query.open();
}

bool riapri_query(TMyQuery_zt& query) {
    return query.open();
}

bool modifica_dataset(sql::Dataset& dataset) {
    dataset.edit();
    return dataset.editing();
}

void svuota_tabella_utente(const QString& tabella) {
    ARC.arcsor.execute("delete from " + nome_tabella(tabella) + " where utn_codice = :utente",
                       sessione.utente_corrente);
}

void apri_tabella_utente(const QString& tabella, TMyQuery_zt& query) {
    svuota_tabella_utente(tabella);
    query.set_connection(ARC.arcsor);
    query.set_sql("select * from " + nome_tabella(tabella) + " where utn_codice = :utn_codice order by id");
    intesta_righe_all_utente(query);
    query.open(sessione.utente_corrente);
}

std::optional<dati_aggiuntivi> esiste_dati_aggiuntivi_archivio(const TMyQuery_zt& query, const QString& tabella) {
    if (!query.is_open() || !query.has_field("id"))
        return std::nullopt;
    const auto riga = query.connection().select("select utente_creazione, data_ora_creazione, utente, data_ora from " +
                                                    nome_tabella(tabella) + " where id = :id",
                                                query["id"]);
    if (riga.empty())
        return std::nullopt;
    return dati_aggiuntivi{.creatore = riga["utente_creazione"].text(),
                           .data_creazione = riga["data_ora_creazione"].date_time(),
                           .ultimo_utente = riga["utente"].text(),
                           .data_modifica = riga["data_ora"].date_time()};
}

QString tipo_variabile(sql::FieldKind tipo) {
    using enum sql::FieldKind;
    switch (tipo) {
    case text: return "char";
    case integer: return "int";
    case number: return "num";
    case date: return "data";
    case date_time:
    case time: return "data_ora";
    case memo:
    case blob: break;
    }
    return "memo";
}

} // namespace zt
