#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"
#include "warehouse/GGARFACQ.h"
#include "warehouse/GGCODARTFR.h"
#include "warehouse/GGSPEMOV.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MovementDialogs : public CompanyTest {
protected:
    MovementDialogs() {
        for (const char* code : {"A", "B", "C"})
            add_article(ARC.arcdit, code);
        add_supplier(ARC.arcdit, "S");
        add_customer(ARC.arcdit, "K");
    }

    static QStringList codes() {
        return rows("select frn_codice, art_codice, codice_articolo_fornitore, descrizione_articolo_fornitore"
                    " from arf order by id");
    }

    User user;
};

TEST_F(MovementDialogs, ASupplierCodeIsRecordedOnlyWhenConfirmed) {
    const auto assign = [&](const QString& article, const std::function<void()>& script) {
        user.expect_form("TCODARTFR", script);
        return assegna_codice_articolo_fornitore("S ", article);
    };
    EXPECT_FALSE(assign("A", [&] {
        EXPECT_EQ(user.text("v_codice_articolo"), "A");
        user.enter("S-100").close_window();
    }));
    EXPECT_FALSE(assign("A", [&] { user.enter("S-100").click("v_annulla"); }));
    EXPECT_FALSE(assign("A", [&] { user.enter("S-100").press("Esc"); }));
    EXPECT_THAT(codes(), IsEmpty());

    EXPECT_TRUE(
        assign("A", [&] { user.enter("S-100").type("vite  testa piana").screenshot("codartfr").press("Ctrl+Enter"); }));
    EXPECT_THAT(codes(), ElementsAre("S|A|S-100|vite  testa piana"));

    EXPECT_TRUE(assign("A ", [&] {
        EXPECT_EQ(user.text("v_codice_articolo"), "S-100");
        user.enter("S-101").click("v_conferma");
    }));
    EXPECT_FALSE(assign("B", [&] { user.enter("").click("v_conferma"); })) << "nothing to record";
    EXPECT_THAT(codes(), ElementsAre("S|A|S-101|vite  testa piana"));
}

TEST_F(MovementDialogs, AccessoryCostsAreAnAmountOrAShareOfTheTotal) {
    const auto costs = [&](const std::function<void()>& script) {
        user.expect_form("TSPEMOV", script);
        return chiedi_spese_accessorie(200, 2);
    };
    EXPECT_EQ(costs([&] { user.press("Tab").enter("12,5").press("Enter"); }), 12.5);
    EXPECT_EQ(costs([&] {
                  user.fill("v_tipo_spese", "percentuale").press("Tab").enter("5").screenshot("spemov");
                  user.press("Ctrl+Enter");
              }),
              10);
    EXPECT_EQ(costs([&] { user.press("Tab").enter("50").close_window(); }), 0);
    EXPECT_EQ(costs([&] { user.press("Tab").enter("50").press("Esc"); }), 0);
}

class PartnerCodes : public MovementDialogs {
protected:
    PartnerCodes() {
        add_article(ARC.arcdit, "D");
        add_supplier(ARC.arcdit, "T");
        const auto code = [](const QString& article, const QString& own) {
            return insert("arf", {{"frn_codice", "S"}, {"art_codice", article}, {"codice_articolo_fornitore", own}});
        };
        code("A", "AB-1");
        code("B", "xab");
        const qint64 other = code("C", "cAB");
        code("D", "ZZ");
        insert("arfart", {{"id_arf", other}, {"codice_articolo_fornitore", "AB-1"}});
        insert("arf", {{"frn_codice", "T"}, {"art_codice", "C"}, {"codice_articolo_fornitore", "AB-2"}});
        insert("arcl", {{"cli_codice", "K"}, {"art_codice", "B"}, {"codice_articolo_cliente", "K_B"}});
        insert("arcl", {{"cli_codice", "K"}, {"art_codice", "C"}, {"codice_articolo_cliente", "KXB"}});
    }

    QStringList listed() const {
        const auto& grid = user.control<ui::DataGrid>("v_lista");
        QStringList lines;
        for (int row = 0; row < grid.dataset()->record_count(); ++row)
            lines << grid.cell_text(row, 0) + "|" + grid.cell_text(row, 1);
        return lines;
    }

    QString search(const QString& kind, const QString& text, const QStringList& expected, const QString& keys) {
        user.expect_form(kind == "F" ? "TARFACQ" : "TARCVEN", [=, this] {
            EXPECT_EQ(listed(), expected) << text.toStdString();
            user.screenshot(kind == "F" ? "arfacq" : "arcven").press(keys);
        });
        return cerca_articolo_codice_partner(kind, kind == "F" ? "S" : "K", text);
    }
};

TEST_F(PartnerCodes, TheTextIsFoundInAnyCaseAmongTheOwnAndTheAlternativeCodes) {
    EXPECT_EQ(search("F", "ab", {"AB-1|A", "AB-1|C", "cAB|C", "xab|B"}, "Down Enter"), "C");
    EXPECT_EQ(search("F", "", {"AB-1|A", "AB-1|C", "ZZ|D", "cAB|C", "xab|B"}, "Esc"), "");
    EXPECT_EQ(search("F", "a%1", {"AB-1|A", "AB-1|C"}, "Enter"), "A");
    EXPECT_EQ(search("C", "k_b", {"KXB|C", "K_B|B"}, "Down Enter"), "B") << "_ stands for any character";
    EXPECT_EQ(cerca_articolo_codice_partner("F", "", "ab"), "");
    EXPECT_EQ(cerca_articolo_codice_partner("", "S", "ab"), "");
}

} // namespace
} // namespace zt::test
