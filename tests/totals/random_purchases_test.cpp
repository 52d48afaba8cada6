#include "core/numeri.h"
#include "pricing/ZZTOTACQ.h"
#include "pricing/famiglie.h"
#include "tests/kit/company/company.h"

#include <gmock/gmock.h>

#include <random>

namespace zt::test {
namespace {

/// Purchase documents of every kind made at random from a fixed seed, in a company with split payment.
class RandomPurchases : public CompanyTest {
protected:
    RandomPurchases() {
        add_supplier(ARC.arcdit, "S");
        execute("delete from tsm");
        insert("tsm", "codice, percentuale_totale", {{"S10", 90}, {"S33", 66.67}, {"S2", 98}});
        insert("tiv", "codice, descrizione, percentuale, reverse_charge",
               {{"SP", "Storno split payment", 0, "no"}, {"RC", "Reverse charge", 22, "si"}});
        set_company("split_payment", "si");
        set_company("tiv_codice_storno_enti_pubblici", "SP");
        execute("update tda set split_payment = 'si' where codice = 'FATA'");
    }

    struct Typed {
        QString family;
        QString kind;
        std::optional<double> left_by_discount;
        double amount_discount = 0;
        std::array<double, 4> charges{};
        bool with_vat = false;
    };

    template <class T>
    T pick(std::initializer_list<T> choices) {
        return choices.begin()[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
    }
    double cents(int from, int to) { return std::uniform_int_distribution(from, to)(random) / 100.0; }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }

    Typed make(int number) {
        const auto& [kind, type] = pick<std::pair<const char*, const char*>>({{"preventivo", "PREA"},
                                                                              {"ordine", "ORDA"},
                                                                              {"ddt", "DDTA"},
                                                                              {"fattura", "FATA"},
                                                                              {"nota credito", "NOCA"}});
        Typed typed{.family = famiglia_acquisto(kind).testata.left(2), .kind = kind};
        const QString discount = pick<const char*>({"", "", "S10", "S33", "XX"});
        if (!discount.isEmpty())
            typed.left_by_discount = discount == "S10" ? 90 : discount == "S33" ? 66.67 : 100;
        typed.amount_discount = chance(0.4) ? cents(-1000, 9000) : 0;
        typed.with_vat = chance(0.25);
        sql::Values header{{"progressivo", number},
                           {"tipo_documento", kind},
                           {"tda_codice", type},
                           {"frn_codice", "S"},
                           {"data_documento", Date(2025, 3, 1)},
                           {"tva_codice", "EURO"},
                           {"cambio", pick({1.0, 1.25})},
                           {"tsm_codice_sconto", discount},
                           {"importo_sconto", typed.amount_discount},
                           {"tsm_codice", pick<const char*>({"", "", "S2"})},
                           {"listino_con_iva", typed.with_vat ? "si" : "no"},
                           {"reverse_change", pick<const char*>({"no", "no", "si"})},
                           {"intra", pick<const char*>({"no", "no", "no", "si"})}};
        for (int charge = 0; charge < 5; ++charge) {
            const QString suffix = QString("_spese_0%1").arg(charge + 1);
            const double amount = chance(0.35) ? cents(-500, 5000) : 0;
            if (charge < 4)
                typed.charges[charge] = amount;
            header.emplace_back("importo" + suffix, amount);
            header.emplace_back("iva_ripartita" + suffix, pick<const char*>({"si", "no"}));
            header.emplace_back("tiv_codice" + suffix, pick<const char*>({"22", "10", "04"}));
        }
        insert(typed.family + "t", header);

        // The first line holds goods; codes and movements do not repeat.
        std::vector<std::pair<QString, QString>> lines{{pick<const char*>({"22", "10", "04"}), "normale"}};
        const int more = std::uniform_int_distribution(0, 4)(random);
        for (int i = 0; i < more; ++i) {
            std::pair<QString, QString> line{pick<const char*>({"22", "10", "04", "N8", "RC", "XX"}),
                                             pick<const char*>({"normale", "normale", "omaggio", "sconto merce"})};
            if (std::ranges::find(lines, line) == lines.end())
                lines.push_back(line);
        }
        for (const auto& [code, movement] : lines)
            insert(typed.family + "i", {{"progressivo", number},
                                        {"tiv_codice", code},
                                        {"tipo_movimento", movement},
                                        {"importo", chance(0.1) ? 0 : cents(-20000, 300000)},
                                        {"importo_iva_rettifica", chance(0.2) ? cents(-100, 100) : 0}});
        return typed;
    }

    /// Every stored value of the document's VAT lines and header totals.
    static QStringList stored(const Typed& typed, int number) {
        QStringList values = rows("select tiv_codice, tipo_movimento, importo_sconto_percentuale, importo_sconto, "
                                  "importo_sconto_cassa, importo_spese_01, importo_spese_02, importo_spese_03, "
                                  "importo_spese_04, importo_spese_05, importo_imponibile, importo_iva from " +
                                      typed.family + "i where progressivo = :p order by tiv_codice, tipo_movimento",
                                  number);
        values += rows("select importo_totale, importo_totale_imponibile, importo_totale_iva, importo_sconto_finale, "
                       "importo_sconto, importo_sconto_cassa, importo_spese_01, importo_spese_02, importo_spese_03, "
                       "importo_spese_04, importo_totale_euro, importo_totale_imponibile_euro from " +
                           typed.family + "t where progressivo = :p",
                       number);
        return values;
    }

    std::mt19937 random{20250301};
};

TEST_F(RandomPurchases, SharesAddUpTheHeaderIsItsLinesAndASecondRecomputeChangesNothing) {
    TTOTACQ totacq([](TMyConnection_zt&, const importo_piede&) {});
    constexpr int documents = 1000;
    for (int number = 1; number <= documents; ++number) {
        SCOPED_TRACE(number);
        const Typed typed = make(number);
        totacq.movacq_testata(ARC.arcdit, typed.kind, number);
        const QStringList first = stored(typed, number);

        const QString i = typed.family + "i", t = typed.family + "t";
        const auto sums =
            select("select sum(x.importo_sconto_percentuale) finale, sum(x.importo_sconto) sconto, "
                   "sum(x.importo_sconto_cassa) cassa, sum(x.importo_spese_01) s1, sum(x.importo_spese_02) s2, "
                   "sum(x.importo_spese_03) s3, sum(x.importo_spese_04) s4, "
                   "sum(if(x.tipo_movimento = 'normale', x.importo, 0)) merce, "
                   "sum(if(x.tipo_movimento = 'normale', x.importo_imponibile, 0)) imponibile, "
                   "sum(if(h.intra = 'no' and (h.reverse_change = 'no' or tiv.reverse_charge = 'no'), "
                   "    case x.tipo_movimento when 'sconto merce' then x.importo_iva_rettifica "
                   "    when 'normale' then x.importo_iva + x.importo_iva_rettifica "
                   "    when 'omaggio' then x.importo_iva + x.importo_iva_rettifica else 0 end, 0)) iva "
                   "from " +
                       i + " x inner join tiv on tiv.codice = x.tiv_codice inner join " + t +
                       " h on h.progressivo = x.progressivo where x.progressivo = :p",
                   number);
        const auto header = select("select * from " + t + " where progressivo = :p", number);
        const auto same = [&](const char* column, double expected) {
            EXPECT_EQ(arrotonda_importo(header[column].number()), arrotonda_importo(expected)) << column;
        };
        same("importo_sconto_finale", sums["finale"].number());
        same("importo_sconto", sums["sconto"].number());
        same("importo_sconto_cassa", sums["cassa"].number());
        for (int charge = 1; charge <= 4; ++charge)
            same(qPrintable(QString("importo_spese_0%1").arg(charge)), sums[QString("s%1").arg(charge)].number());
        same("importo_totale_imponibile", sums["imponibile"].number());
        same("importo_totale_iva", sums["iva"].number());
        same("importo_totale", sums["imponibile"].number() + sums["iva"].number());

        // Nothing typed is lost on the way.
        if (typed.left_by_discount)
            same("importo_sconto_finale", (1 - *typed.left_by_discount / 100) * sums["merce"].number());
        same("importo_sconto", typed.amount_discount);
        if (!typed.with_vat)
            for (int charge = 0; charge < 4; ++charge)
                same(qPrintable(QString("importo_spese_0%1").arg(charge + 1)), typed.charges[charge]);

        totacq.movacq_testata(ARC.arcdit, typed.kind, number);
        ASSERT_EQ(stored(typed, number), first);
    }
}

} // namespace
} // namespace zt::test
