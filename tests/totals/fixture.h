#pragma once

#include "core/numeri.h"
#include "documents/postings/analitica_piede.h"
#include "platform/base/date.h"
#include "pricing/ZZTOTVEN.h"
#include "pricing/famiglie.h"
#include "tests/kit/company/company.h"

#include <gmock/gmock.h>

namespace zt::test {

/// 16 June 2025 in a company with customer K, goods A and B, service W, the discount codes S2, S5, S10 and S50,
/// and header discounts on every VAT code.
class TotalsTest : public CompanyTest {
protected:
    TotalsTest() {
        work_in_year(2025);
        execute("delete from tsm");
        for (const int percent : {2, 5, 10, 50})
            insert("tsm", {{"codice", QString("S%1").arg(percent)},
                           {"descrizione", QString::number(percent)},
                           {"percentuale_01", percent},
                           {"percentuale_totale", 100 - percent}});
        execute("update tiv set applica_sconto_testata_vendite = 'si'");
        insert("tdo", {{"codice", "PRVN"}, {"descrizione", "Preventivo"}, {"tipo_documento", "preventivo nominativi"}});
        for (const char* code : {"A", "B"})
            add_article(ARC.arcdit, code);
        add_article(ARC.arcdit, "W", {{"tipo_articolo", "servizio"}});
        add_customer(ARC.arcdit, "K");
        ARC.ricarica_impostazioni();
    }

    /// The document type of each kind.
    static QString tdo_of(const QString& kind) {
        static const std::map<QString, QString> codes{{"preventivo", "PREV"},
                                                      {"preventivo nominativi", "PRVN"},
                                                      {"ordine", "ORDV"},
                                                      {"bolla", "BOLV"},
                                                      {"ddt", "DDTV"},
                                                      {"ddt fornitori", "DDTF"},
                                                      {"corrispettivo", "CORV"},
                                                      {"fattura immediata", "FAIV"},
                                                      {"fattura accompagnatoria", "FAAV"},
                                                      {"fattura differita", "FADV"},
                                                      {"nota credito", "NOCV"}};
        return codes.at(kind);
    }

    struct row {
        double importo = 0;
        QString tiv_codice = "22";
        QString art_codice = "A";
        QString tipo_movimento = "normale";
        sql::Values more = {};
    };

    /// A document of K with its rows, numbered 1, 2...; the database sums them into its VAT lines.
    int document(const QString& kind, const sql::Values& header, const std::vector<row>& rows) {
        const auto family = famiglia_vendita(kind);
        const int number = ++documents[family.testata];
        insert(family.testata, merged(header, {{"progressivo", number},
                                               {"numero_documento", number},
                                               {"data_documento", today()},
                                               {"tipo_documento", kind},
                                               {"tdo_codice", tdo_of(kind)},
                                               {"cli_codice", "K"},
                                               {"tva_codice", "EURO"},
                                               {"cambio", 1},
                                               {"tpa_codice", "RD"}}));
        int line = 0;
        for (const row& r : rows)
            insert(family.righe, merged(r.more, {{"progressivo", number},
                                                 {"riga", ++line},
                                                 {"art_codice", r.art_codice},
                                                 {"tma_codice", "SEDE"},
                                                 {"tiv_codice", r.tiv_codice},
                                                 {"tipo_movimento", r.tipo_movimento},
                                                 {"quantita", 1},
                                                 {"importo", r.importo},
                                                 {"importo_euro", r.importo}}));
        return number;
    }

    void recompute(const QString& kind, int number) { totals.movven_testata(ARC.arcdit, kind, number); }

    /// Every row with its numbers to two decimals: "22|42.00|14.05".
    template <class... Args>
    static QStringList amounts(const QString& statement, const Args&... args) {
        QStringList lines;
        const auto dataset = select(statement, args...);
        for (const auto& r : dataset) {
            QStringList fields;
            for (int column = 0; column < dataset.column_count(); ++column) {
                const Variant value = r.field(column).value();
                fields << (value.kind() == Variant::Kind::number ? puntino(value.number(), 2) : value.text());
            }
            lines << fields.join('|');
        }
        return lines;
    }

    /// What a recompute writes, so that two can be compared.
    static QStringList stored(const QString& kind, int number) {
        const auto family = famiglia_vendita(kind);
        QStringList all =
            amounts(QString("select tiv_codice, tipo_movimento, importo_sconto_percentuale, importo_sconto, "
                            "importo_sconto_cassa, importo_cassa_professionisti, importo_extra, importo_trasporto, "
                            "importo_bollo, importo_incasso, importo_imponibile, importo_iva from %1 "
                            "where progressivo = :p order by tiv_codice, tipo_movimento")
                        .arg(family.iva),
                    number);
        all << amounts(QString("select importo_totale, importo_totale_imponibile, importo_totale_iva, "
                               "importo_sconto_finale, importo_sconto, importo_sconto_cassa, importo_spese_extra, "
                               "importo_spese_trasporto, importo_bollo, importo_spese_incasso, "
                               "importo_cassa_professionisti, importo_enasarco, importo_ritenuta, importo_merce, "
                               "importo_totale_pa from %1 where progressivo = :p")
                           .arg(family.testata),
                       number);
        all << amounts(QString("select riga, tiv_codice, importo, importo_euro, id_origine from %1 "
                               "where progressivo = :p order by riga")
                           .arg(family.righe),
                       number);
        return all;
    }

    /// The row writer of the sales documents, as far as the totals use it.
    static void write_row(TMyConnection_zt& connection, const riga_agevolata& r) {
        const QString kind = connection.value("select tipo_documento from tdo where codice = :c", r.tdo_codice).text();
        const double rate =
            connection
                .value(QString("select cambio from %1 where progressivo = :p").arg(famiglia_vendita(kind).testata),
                       r.progressivo)
                .number();
        connection.insert(famiglia_vendita(kind).righe, {{"progressivo", r.progressivo},
                                                         {"riga", r.riga},
                                                         {"id_origine", r.id_origine},
                                                         {"art_codice", r.art_codice},
                                                         {"descrizione1", r.descrizione1},
                                                         {"tma_codice", r.tma_codice},
                                                         {"tipo_movimento", r.tipo_movimento},
                                                         {"gen_codice", r.gen_codice},
                                                         {"tiv_codice", r.tiv_codice},
                                                         {"importo", r.importo},
                                                         {"importo_euro", arrotonda_importo(r.importo / rate)}});
    }

    FixedClock clock{Date(2025, 6, 16)};
    TTOTVEN totals{write_row, scrivi_analitica_piede};
    std::map<QString, int> documents;

    static sql::Values merged(sql::Values columns, const sql::Values& usual) {
        for (const auto& column : usual)
            if (std::ranges::find(columns, column.first, &sql::Values::value_type::first) == columns.end())
                columns.push_back(column);
        return columns;
    }
};

} // namespace zt::test
