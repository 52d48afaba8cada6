#pragma once

#include "core/importi.h"
#include "platform/base/number.h"
#include "pricing/ZZCERCA_PREZZO.h"
#include "tests/kit/company/company.h"

namespace zt::test {

/// 15 June 2024 in a company with article A, customer K and supplier S, the discount codes S2, S5, S10, S15 and S20,
/// and dollars at 1.25 with their sales list USD. It asks for prices to 4 decimals.
class PricingTest : public CompanyTest {
protected:
    PricingTest() {
        work_in_year(2024);
        execute("update tva set decimali_prezzo = 4, decimali_prezzo_acq = 4");
        execute("delete from tva where codice = 'USD'");
        insert("tva", {{"codice", "USD"}, {"descrizione", "Dollaro"}, {"cambio", 1.25}, {"decimali_prezzo", 2}});
        insert("tlv", {{"codice", "USD"}, {"descrizione", "Export"}, {"tva_codice", "USD"}});
        execute("delete from tsm");
        for (const int percent : {2, 5, 10, 15, 20})
            insert("tsm", {{"codice", QString("S%1").arg(percent)},
                           {"descrizione", QString::number(percent)},
                           {"percentuale_01", percent},
                           {"percentuale_totale", 100 - percent}});
        add_article(ARC.arcdit, "A", {{"tum_codice_vendite", "KG"}});
        add_customer(ARC.arcdit, "K");
        add_supplier(ARC.arcdit, "S", {{"tla_codice", "BASE"}});
        ARC.ricarica_impostazioni();
    }

    /// A row of a dated price table, valid from the start of the year unless it says otherwise.
    qint64 add_price(const QString& table, sql::Values columns) {
        const auto by_default = [&](const QString& name, const Variant& value) {
            if (std::ranges::find(columns, name, &sql::Values::value_type::first) == columns.end())
                columns.emplace_back(name, value);
        };
        by_default("data_inizio", Date(2024, 1, 1));
        by_default("data_fine", data_fine_illimitata);
        if (table == "lsv" || table == "lsa") {
            by_default("art_codice", "A");
            by_default(table == "lsv" ? "tlv_codice" : "tla_codice", "BASE");
        } else if (table != "ctc") {
            by_default("progressivo", ++counter);
        }
        return insert(table, columns);
    }

    /// "17,8|S10|S2": the price and the two codes. By default one A for K today, by the sales list.
    QString price(richiesta_prezzo request = {}) {
        const prezzo_trovato found = search(std::move(request));
        return number_text(found.prezzo) + "|" + found.tsm_codice + "|" + found.tsm_codice_art;
    }

    prezzo_trovato search(richiesta_prezzo request) {
        const auto by_default = [](QString& field, const char* value) { field = field.isEmpty() ? value : field; };
        by_default(request.cfg_tipo, "C");
        by_default(request.cfg_codice, request.cfg_tipo == "C" ? "K" : "S");
        by_default(request.tipo_prezzo, request.cfg_tipo == "C" ? "listino vendita" : "listino acquisto");
        by_default(request.art_codice, "A");
        request.quantita = request.quantita != 0 ? request.quantita : 1;
        request.data_prezzo = request.data_prezzo.empty() ? today() : request.data_prezzo;
        request.cifre_decimali_prezzo = 4;
        return engine.cerca_prezzo(request);
    }

    /// A document of K or S with one row of A; `header` and `row` add to or replace the usual columns.
    void add_document(const QString& family, const QString& type, Date date, double unit_price,
                      const sql::Values& header = {}, const sql::Values& row = {}) {
        const bool sale = family[1] == 'v';
        insert(family + "t", merged(header, {{"progressivo", ++counter},
                                             {"numero_documento", counter},
                                             {"data_documento", date},
                                             {"tipo_documento", type},
                                             {sale ? "cli_codice" : "frn_codice", sale ? "K" : "S"},
                                             {"tva_codice", "EURO"},
                                             {"cambio", 1}}));
        insert(family + "r", merged(row, {{"progressivo", counter},
                                          {"riga", 1},
                                          {"art_codice", "A"},
                                          {"tma_codice", "SEDE"},
                                          {"tiv_codice", "22"},
                                          {"quantita", 1},
                                          {"prezzo", unit_price}}));
    }

    /// A movement of A of that kind (APE, ACQ, RESF, VEN...), in the fiscal year of its date.
    void move(const QString& kind, Date date, double quantity, double amount, const sql::Values& row = {}) {
        const auto tmo = select("select * from tmo where codice = :codice", kind);
        insert("mmt", {{"progressivo", ++counter},
                       {"tmo_codice", kind},
                       {"tipo_movimento", tmo["tipo_movimento"]},
                       {"tma_codice", "SEDE"},
                       {"data_registrazione", date},
                       {"ese_codice", QString::number(date.year())},
                       {"tva_codice", "EURO"},
                       {"cambio", 1}});
        insert("mmr",
               merged(row, {{"progressivo", counter},
                            {"riga", 1},
                            {"art_codice", "A"},
                            {"tma_codice", "SEDE"},
                            {"quantita", quantity},
                            {tmo["esistenza"] == "incrementa" ? "quantita_entrate" : "quantita_uscite", quantity},
                            {"prezzo", amount / quantity},
                            {"importo", amount},
                            {"importo_euro", amount}}));
    }

    FixedClock clock{Date(2024, 6, 15)};
    TCERCA_PREZZO engine;

private:
    static sql::Values merged(sql::Values columns, const sql::Values& usual) {
        for (const auto& column : usual)
            if (std::ranges::find(columns, column.first, &sql::Values::value_type::first) == columns.end())
                columns.push_back(column);
        return columns;
    }

    int counter = 0;
};

} // namespace zt::test
