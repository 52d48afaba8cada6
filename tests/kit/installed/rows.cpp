#include "tests/kit/installed/rows.h"

namespace zt::test {
namespace {

/// `categories` are the code tables whose catch-all code the row takes.
qint64 add_row(sql::Connection& company, const QString& table, sql::Values columns, sql::Values defaults,
               const QStringList& categories = {}) {
    for (const QString& category : categories)
        defaults.emplace_back(category + "_codice", "0");
    for (const auto& column : defaults)
        if (std::ranges::none_of(columns, [&](const auto& given) { return given.first == column.first; }))
            columns.push_back(column);
    return company.insert(table, columns);
}

qint64 add_party(sql::Connection& company, const QString& table, const QString& code, const sql::Values& columns,
                 sql::Values defaults, const QStringList& categories) {
    if (!company.exists("select id from nom where codice = :codice", code))
        add_name(company, code);
    defaults.insert(defaults.end(),
                    {{"codice", code}, {"tpa_codice", "RD"}, {"tsp_codice", "MITT"}, {"tpo_codice", "FRAN"}});
    return add_row(company, table, columns, defaults, categories);
}

} // namespace

qint64 add_article(sql::Connection& company, const QString& code, const sql::Values& columns) {
    return add_row(company, "art", columns,
                   {{"codice", code},
                    {"descrizione1", code.left(40)},
                    {"tum_codice", "PZ"},
                    {"tiv_codice_vendite", "22"},
                    {"tiv_codice_acquisti", "22"}},
                   {"tub", "tcm", "tgm", "tca", "taq", "ts3", "tp2", "tsa", "tin", "tni", "taa"});
}

qint64 add_name(sql::Connection& company, const QString& code, const sql::Values& columns) {
    return add_row(company, "nom", columns,
                   {{"codice", code},
                    {"descrizione1", code},
                    {"tva_codice", "EURO"},
                    {"tna_codice", "IT"},
                    {"tna_codice_legale", "IT"}});
}

qint64 add_customer(sql::Connection& company, const QString& code, const sql::Values& columns) {
    return add_party(company, "cli", code, columns, {{"gen_codice", "110001"}, {"tlv_codice", "BASE"}},
                     {"tcc", "ts1", "tzo", "tsc", "tar", "tcg", "tag", "tp1", "tpf", "tst"});
}

qint64 add_supplier(sql::Connection& company, const QString& code, const sql::Values& columns) {
    return add_party(company, "frn", code, columns, {{"gen_codice", "210001"}, {"tla_codice", "BASE"}},
                     {"tcf", "ts2", "tzo", "tsc"});
}

} // namespace zt::test
