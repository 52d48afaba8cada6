#include "pricing/ZZCALSCA.h"
#include "tests/totals/fixture.h"

#include <random>

namespace zt::test {
namespace {

class RandomSales : public TotalsTest {
protected:
    RandomSales() {
        set_company("ripartizione_spese_extra", "si");
        set_company("tiv_codice_storno_enti_pubblici", "SP");
        insert("tiv", {{"codice", "SP"}, {"descrizione", "Scissione"}, {"tipo", "imponibile"}});
        execute("update tiv set bollo = 'si' where codice = 'E10'");
        execute("update tiv set soggetto_ritenuta = 'si' where codice = '22'");
        insert("tpe", {{"codice", "R20"}, {"descrizione", "Ritenuta"}, {"percentuale_ritenuta", 20}});
        insert("tbo", {{"tva_codice", "EURO"},
                       {"data_inizio", Date(2025, 1, 1)},
                       {"data_fine", Date(2025, 12, 31)},
                       {"importo_minimo", 77.47},
                       {"importo_addebito", 2}});
        insert("tsi", {{"tts_codice", "ricevuta bancaria"},
                       {"tva_codice", "EURO"},
                       {"data_inizio", Date(2025, 1, 1)},
                       {"data_fine", Date(2025, 12, 31)},
                       {"importo_assoluto", 1.5},
                       {"importo_percentuale", 0.3}});
        execute("update tpa set addebito_spese = 'si', tipo_rate = 'costanti'");
        add_customer(ARC.arcdit, "KS", {{"split_payment", "si"}});
        // Packaging at a fixed 3.00, transport from a tariff, and the reduced rate on renovations of a private person.
        add_customer(ARC.arcdit, "KT", {{"addebito_imballo", "si"}});
        insert("tabadd", {{"tab_codice", "IMB"},
                          {"tva_codice", "EURO"},
                          {"data_inizio", Date(2025, 1, 1)},
                          {"data_fine", Date(2025, 12, 31)},
                          {"importo_assoluto", 3},
                          {"tipo_addebito", "globale"}});
        insert("tti", {{"tst_codice", "CORR"},
                       {"tva_codice", "EURO"},
                       {"data_inizio", Date(2025, 1, 1)},
                       {"data_fine", Date(2025, 12, 31)},
                       {"importo_minimo", 500},
                       {"importo_assoluto", 10},
                       {"importo_percentuale", 2}});
        add_customer(ARC.arcdit, "KP");
        execute("update nom set persona_fisica = 'si' where codice = 'KP'");
        execute("update tdo set tiv_codice_agevolata = '10' where codice = 'FAIV'");
        add_article(ARC.arcdit, "G", {{"bene_significativo_iva_agevolata", "si"}});
    }

    std::mt19937 random{20250616};

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    bool chance(int percent) { return pick(100) < percent; }
    double cents(double highest) { return pick(std::max(1, static_cast<int>(highest * 100))) / 100.0 + 0.01; }
    template <class T, std::size_t n>
    const T& one_of(const T (&choices)[n]) {
        return choices[pick(n)];
    }

    /// The header's typed amounts, which the lines must add up to.
    struct typed {
        double sconto = 0, trasporto = 0, extra = 0, incasso = 0;
        bool charges = false;
    };

    struct drawn {
        QString kind;
        std::vector<row> rows;
        sql::Values header;
        typed t;
    };

    /// A document of any kind, with up to four rows of any code and movement, and any of the header's charges.
    drawn draw_document() {
        static const char* kinds[] = {"preventivo",
                                      "preventivo nominativi",
                                      "ordine",
                                      "bolla",
                                      "ddt",
                                      "ddt fornitori",
                                      "corrispettivo",
                                      "fattura immediata",
                                      "fattura accompagnatoria",
                                      "fattura differita",
                                      "nota credito"};
        static const char* codes[] = {"22", "22", "10", "04", "FC", "E10"};
        static const char* movements[] = {"normale", "normale", "normale", "normale", "omaggio", "sconto merce"};
        static const char* articles[] = {"A", "B", "W", "G"};
        static const char* customers[] = {"K", "K", "K", "KS", "KT", "KP"};
        static const char* discounts[] = {"", "", "S5", "S10", "S50"};
        static const char* terms[] = {"RD", "BB30", "RB3"};
        static const char* rates[] = {"1", "1", "1", "2"};

        drawn d{.kind = one_of(kinds), .rows = std::vector<row>(1 + pick(4))};
        double gross = 0;
        for (row& r : d.rows) {
            r = {.importo = cents(chance(20) ? 50 : 1500),
                 .tiv_codice = one_of(codes),
                 .art_codice = one_of(articles),
                 .tipo_movimento = one_of(movements)};
            gross += r.importo;
        }
        typed& t = d.t;
        t.charges = chance(70);
        if (chance(40))
            t.sconto = cents(gross / 10);
        d.header = {{"tsm_codice_sconto", one_of(discounts)},
                    {"tsm_codice", chance(30) ? "S2" : ""},
                    {"importo_sconto", t.sconto},
                    {"addebito_spese_fattura", t.charges ? "si" : "no"},
                    {"listino_con_iva", chance(20) ? "si" : "no"},
                    {"cambio", QString(one_of(rates)).toDouble()},
                    {"tpa_codice", one_of(terms)},
                    {"cli_codice", one_of(customers)},
                    {"tab_codice", "IMB"},
                    {"tst_codice", "CORR"},
                    {"addebito_spese_trasporto", "si"},
                    {"tiv_codice_spese_extra", "22"},
                    {"tiv_codice_spese_incasso", "10"},
                    {"tiv_codice_spese_bollo", "FC"},
                    {"tiv_codice_cassa_professionisti", "22"}};
        sql::Values& header = d.header;
        if (chance(40)) {
            t.trasporto = cents(60);
            header.insert(header.end(), {{"spese_manuali_trasporto", "si"}, {"importo_spese_trasporto", t.trasporto}});
        }
        if (chance(30)) {
            t.extra = cents(30);
            header.emplace_back("importo_spese_extra", t.extra);
        }
        if (chance(30)) {
            t.incasso = cents(10);
            header.insert(header.end(), {{"spese_manuali_incasso", "si"}, {"importo_spese_incasso", t.incasso}});
        }
        if (chance(15))
            header.insert(
                header.end(),
                {{"fattura_professionisti", "si"}, {"percentuale_cassa_professionist", 4}, {"tpe_codice", "R20"}});
        return d;
    }

    static double sum(const sql::Dataset& lines, const char* column) {
        double total = 0;
        for (const auto& line : lines)
            total = arrotonda_importo(total + line[column].number());
        return total;
    }

    /// Each spread adds up to its amount, wherever a line can take the remainder.
    static void expect_spreads_add_up(const drawn& d, const sql::Dataset& lines, const sql::Dataset& head,
                                      const QString& story) {
        const typed& t = d.t;
        // Only a row of goods sold or given away can take a discount's remainder.
        const bool takes_remainder =
            std::ranges::any_of(d.rows, [](const row& r) { return r.tipo_movimento != "sconto merce"; });
        if (takes_remainder) {
            EXPECT_DOUBLE_EQ(sum(lines, "importo_sconto"), t.sconto) << story;
            double base = 0;
            for (const auto& line : lines)
                if (line["tipo_movimento"] == "normale")
                    base += line["importo"].number();
            const double left = value("select coalesce(max(percentuale_totale), 100) from tsm where codice = :c",
                                      head["tsm_codice_sconto"].value())
                                    .number();
            if (d.kind != "fattura differita") {
                EXPECT_DOUBLE_EQ(sum(lines, "importo_sconto_percentuale"), arrotonda_importo((1 - left / 100) * base))
                    << story;
            }
        }
        if (t.charges || d.kind == "fattura differita") {
            if (t.trasporto != 0) {
                EXPECT_DOUBLE_EQ(sum(lines, "importo_trasporto"), t.trasporto) << story;
            }
            const double packaging = head["cli_codice"] == "KT" ? 3 : 0;
            EXPECT_DOUBLE_EQ(sum(lines, "importo_extra"), arrotonda_importo(t.extra + packaging)) << story;
        }
        if (t.charges && t.incasso != 0) {
            EXPECT_DOUBLE_EQ(sum(lines, "importo_incasso"), t.incasso) << story;
        }
    }

    /// The header is the sum of its lines; answers its total and its VAT.
    static std::pair<double, double> expect_header_sums_lines(const sql::Dataset& lines, const sql::Dataset& head,
                                                              const QString& story) {
        double taxable = 0, vat = 0, total = 0;
        for (const auto& line : lines) {
            const double line_vat = line["importo_iva"].number() + line["importo_iva_rettifica"].number();
            if (line["tipo_movimento"] == "normale") {
                taxable = arrotonda_importo(taxable + line["importo_imponibile"].number());
                vat = arrotonda_importo(vat + line_vat);
                total = arrotonda_importo(total + line["importo_imponibile"].number() + line_vat);
            } else if (line["tipo_movimento"] == "omaggio") {
                vat = arrotonda_importo(vat + line_vat);
                total = arrotonda_importo(total + line_vat);
            }
        }
        EXPECT_DOUBLE_EQ(head["importo_totale_imponibile"].number(), taxable) << story;
        EXPECT_DOUBLE_EQ(head["importo_totale_iva"].number(), vat) << story;
        EXPECT_DOUBLE_EQ(head["importo_totale"].number(), total) << story;
        for (const auto& [column, line_column] : {std::pair{"importo_sconto_finale", "importo_sconto_percentuale"},
                                                  {"importo_sconto", "importo_sconto"},
                                                  {"importo_sconto_cassa", "importo_sconto_cassa"},
                                                  {"importo_spese_extra", "importo_extra"},
                                                  {"importo_spese_trasporto", "importo_trasporto"},
                                                  {"importo_bollo", "importo_bollo"},
                                                  {"importo_spese_incasso", "importo_incasso"},
                                                  {"importo_cassa_professionisti", "importo_cassa_professionisti"}})
            EXPECT_DOUBLE_EQ(head[column].number(), sum(lines, line_column)) << story << " " << column;
        return {total, vat};
    }

    /// Its instalments add up to its total.
    static void expect_instalments_add_up(const sql::Dataset& head, double total, double vat, const QString& story) {
        const auto due = TCALSCA(ARC.arcdit)
                             .calsca({.cfg_tipo = "C",
                                      .cfg_codice = head["cli_codice"].text(),
                                      .tpa_codice = head["tpa_codice"].text(),
                                      .importo = total,
                                      .imposta = vat,
                                      .data_documento = today()});
        double instalments = 0;
        for (const scadenze& rata : due)
            instalments = arrotonda_importo(instalments + rata.importo_scadenza);
        EXPECT_DOUBLE_EQ(instalments, total) << story;
    }
};

TEST_F(RandomSales, SharesAddUpHeadersEqualTheirLinesInstalmentsAddUpAndASecondRecomputeChangesNothing) {
    constexpr int documents_count = 2000;
    int lines_checked = 0;
    // What the documents came to: computed transport, a split significant good, split payment.
    int transported = 0, split_goods = 0, reversed = 0;
    for (int n = 0; n < documents_count; ++n) {
        const drawn d = draw_document();
        const int number = document(d.kind, d.header, d.rows);
        const auto family = famiglia_vendita(d.kind);
        const QString story = QString("%1 %2").arg(d.kind).arg(number);

        recompute(d.kind, number);
        const auto lines =
            select(QString("select * from %1 where progressivo = :p order by id").arg(family.iva), number);
        const auto head = select(QString("select * from %1 where progressivo = :p").arg(family.testata), number);
        expect_spreads_add_up(d, lines, head, story);
        const auto [total, vat] = expect_header_sums_lines(lines, head, story);
        expect_instalments_add_up(head, total, vat, story);

        const QStringList first = stored(d.kind, number);
        recompute(d.kind, number);
        EXPECT_EQ(stored(d.kind, number), first) << story;
        lines_checked += lines.record_count();
        transported += d.t.trasporto == 0 && head["importo_spese_trasporto"].number() != 0 ? 1 : 0;
        split_goods +=
            value(QString("select count(*) from %1 where progressivo = :p and id_origine <> 0").arg(family.righe),
                  number)
                .integer();
        reversed += head["importo_totale_pa"].number() != head["importo_totale"].number() ? 1 : 0;
        if (HasFailure())
            break;
    }
    EXPECT_GT(lines_checked, documents_count);
    EXPECT_GT(transported, 0);
    EXPECT_GT(split_goods, 0);
    EXPECT_GT(reversed, 0);
}

} // namespace
} // namespace zt::test
