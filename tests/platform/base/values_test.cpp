#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/base/variant.h"

#include <random>

namespace zt {
namespace {

TEST(Numbers, RoundingAgreesWithDecimalArithmetic) {
    EXPECT_EQ(round_half_away(1359.57 / 2, 2), 679.79);
    EXPECT_EQ(round_half_away(-1.005, 2), -1.01);
    EXPECT_EQ(round_half_away(1000.005 - 1000, 2), 0.01);
    EXPECT_EQ(round_half_away(1250, -2), 1300);
    EXPECT_FALSE(std::signbit(round_half_away(-0.001, 2)));

    std::mt19937 random(1);
    for (int i = 0; i < 100'000; ++i) {
        const auto thousandths = static_cast<qint64>(random() % 2'000'000);
        const auto price_cents = static_cast<qint64>(random() % 1'000'000);
        const qint64 cents = (thousandths * price_cents + 500) / 1000;
        ASSERT_EQ(round_half_away(thousandths / 1000.0 * (price_cents / 100.0), 2), cents / 100.0);
    }
    EXPECT_THROW(divide(1, 0), Error);
}

TEST(Numbers, AreShownInItalianByThreeSectionFormats) {
    const std::tuple<double, QString, QString> cases[] = {
        {1234567.895, ",0.00;-,0.00;#", "1.234.567,90"},
        {-0.5, ",0.00;-,0.00;#", "-0,50"},
        {-0.001, ",0.00;-,0.00;#", ""},
        {0, ",0.00;-,0.00;0.00", "0,00"},
        {-12.5, ",0.00;,0.00;#", "12,50"},
        {-1000.5, ",#.##", "-1.000,5"},
        {7, "000", "007"},
        {22, "0.00 '%'", "22,00 %"},
        {0.1 + 0.2, "", "0,3"},
        {1e-7, "", "0,0000001"},
    };
    for (const auto& [value, format, shown] : cases)
        EXPECT_EQ(format_number(value, format), shown) << format;
}

TEST(Numbers, AreReadOnlyWhenWellFormed) {
    EXPECT_EQ(parse_number(u" -1.234,56 "), -1234.56);
    EXPECT_EQ(parse_number(u"7.35"), 7.35);
    EXPECT_EQ(parse_number(u",5"), 0.5);
    for (const QString text : {"", "1,2,3", "12a", "1.23,4", "nan", "1e9"})
        EXPECT_FALSE(parse_number(text)) << text;
}

TEST(Dates, AreReadAndShownInItalian) {
    const FixedClock clock(Date(2026, 6, 15));
    EXPECT_EQ(Date::parse(u"1/2/27"), Date(2027, 2, 1));
    EXPECT_EQ(Date::parse(u"1.2.85"), Date(1985, 2, 1));
    EXPECT_EQ(Date::parse(u"31/12"), Date(2026, 12, 31));
    EXPECT_FALSE(Date::parse(u"29/02/2026"));
    EXPECT_EQ(Date(1899, 12, 30).text(), "");
    EXPECT_EQ(Date(2026, 1, 31).add_months(1).text("d MMMM yyyy"), "28 febbraio 2026");
    EXPECT_EQ(DateTime::parse(u"2026-03-29 2:30")->text(), "29/03/2026 02:30:00");
}

TEST(Variants, ConvertAndCompareLoosely) {
    EXPECT_EQ(Variant("12,5").number(), 12.5);
    EXPECT_EQ(Variant("abc").integer(), 0);
    EXPECT_EQ(Variant("31/12/2026"), Date(2026, 12, 31));
    EXPECT_EQ(Variant(5), "5");
    EXPECT_NE(Variant("05"), "5");
    EXPECT_NE(Variant("abc"), 0);

    Variant key = Variant::List{"A", 5};
    EXPECT_LT(key.compare(Variant::List{"B", 1}), 0);
    EXPECT_TRUE(key[2].is_null());
    key = key[0];
    EXPECT_EQ(key.list(), Variant::List(1, "A"));
}

} // namespace
} // namespace zt
