#include "tests/kit/rules/books.h"

#include "tests/kit/installed/installed.h"
#include "tests/kit/installed/rows.h"

namespace zt::test {

void log_in_to_2024(sql::Connection& connection) {
    connection.set_session({{"sql_mode", "STRICT_TRANS_TABLES,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION"},
                            {"@dit_codice", "DEMO"},
                            {"@ese_codice", "2024"},
                            {"@data_inizio", "2024-01-01"},
                            {"@data_fine", "2024-12-31"},
                            {"@data_bilancio", "2024-12-31"}});
}

Books::Books() : server(installed_folder()), db(server.settings("arc_demo")) {
    log_in_to_2024(db);
    run(R"(
        insert into tma (codice, proprieta, tma_codice_impegnato_ordinato) values ('M1', 'si', ''), ('M2', 'si', 'M1');
        delete from tmo;
        insert into tmo (codice, esistenza, ultimi_valori, valorizzazione, tipo_movimento) values
            ('CAR', 'incrementa', 'carico', 'incrementa', 'normale'),
            ('VEN', 'decrementa', 'scarico', 'ignora', 'normale'),
            ('RES', 'incrementa', 'scarico', 'ignora', 'normale'),
            ('REF', 'decrementa', '', 'decrementa', 'normale'),
            ('APE', 'incrementa', '', 'ignora', 'apertura inventario'),
            ('CHI', 'decrementa', '', 'ignora', 'chiusura inventario'),
            ('IGN', 'ignora', 'carico', 'incrementa', 'normale'))");
    for (const char* code : {"A", "B", "C", "F"})
        add_article(db, code, {{"tipo_articolo", "fiscale"}});
    add_customer(db, "K1");
    add_customer(db, "K2");
    add_supplier(db, "S1");
}

std::string Books::read(const QString& query) {
    const sql::Result result = db.fetch(query);
    QStringList rows;
    for (const sql::PackedRow& row : result.rows) {
        QStringList fields;
        for (int column = 0; column < std::ssize(result.columns); ++column) {
            const std::string_view bytes = row[column];
            const QString text = QString::fromUtf8(bytes.data(), std::ssize(bytes));
            if (bytes.data() == nullptr)
                fields += "NULL";
            else
                fields += result.columns[column].is_numeric() ? QString::number(text.toDouble() + 0.0, 'g', 15) : text;
        }
        rows += fields.join('|');
    }
    return rows.join("; ").toStdString();
}

void Books::add_header(const QString& table, int progressivo, const sql::Values& columns) {
    static const std::map<QString, QString> types{{"pvt", "preventivo"},    {"ovt", "ordine"},
                                                  {"bvt", "bolla"},         {"dvt", "ddt"},
                                                  {"cvt", "corrispettivo"}, {"fvt", "fattura immediata"},
                                                  {"rat", "preventivo"},    {"oat", "ordine"},
                                                  {"dat", "ddt"},           {"fat", "fattura"}};
    const bool sale = table[1] == 'v';
    db.insert(table, joined(columns, {{"progressivo", progressivo},
                                      {"numero_documento", progressivo},
                                      {"data_documento", "2024-03-01"},
                                      {"tipo_documento", types.at(table)},
                                      {sale ? "cli_codice" : "frn_codice", sale ? "K1" : "S1"},
                                      {"tva_codice", "EURO"},
                                      {"cambio", 1}}));
}

void Books::add_row(const QString& table, int progressivo, int riga, const sql::Values& columns) {
    db.insert(
        table,
        joined(columns, {{"progressivo", progressivo}, {"riga", riga}, {"tma_codice", "M1"}, {"tiv_codice", "22"}}));
}

void Books::add_movement(int progressivo, const QString& kind, const QString& date, const sql::Values& columns) {
    db.insert("mmt",
              joined(columns, {{"progressivo", progressivo},
                               {"tmo_codice", kind},
                               {"tipo_movimento", db.value("select tipo_movimento from tmo where codice = :k", kind)},
                               {"data_registrazione", date},
                               {"ese_codice", date.left(4)},
                               {"tva_codice", "EURO"},
                               {"cambio", 1}}));
}

void Books::add_movement_row(int progressivo, int riga, double quantity, double price, double amount,
                             const sql::Values& columns) {
    const QString effect =
        db.value("select esistenza from mmt join tmo on tmo.codice = tmo_codice where progressivo = :p", progressivo)
            .text();
    db.insert("mmr", joined(columns, {{"progressivo", progressivo},
                                      {"riga", riga},
                                      {"art_codice", "A"},
                                      {"tma_codice", "M1"},
                                      {"quantita", quantity},
                                      {"quantita_entrate", effect == "incrementa" ? quantity : 0},
                                      {"quantita_uscite", effect == "decrementa" ? quantity : 0},
                                      {"prezzo", price},
                                      {"importo", amount},
                                      {"importo_euro", amount}}));
}

sql::Values taken_from(const QString& origin, int progressivo, int riga, const QString& extent) {
    return {{"documento_origine", origin},
            {"doc_progressivo_origine", progressivo},
            {"doc_riga_origine", riga},
            {"saldo_acconto", extent}};
}

sql::Values joined(sql::Values columns, const sql::Values& others) {
    for (const auto& other : others)
        if (std::ranges::find(columns, other.first, &sql::Values::value_type::first) == columns.end())
            columns.push_back(other);
    return columns;
}

} // namespace zt::test
