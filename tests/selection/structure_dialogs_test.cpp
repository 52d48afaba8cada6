// The cost centres' and the ledger accounts' dialogs select by a code of four parts, four edits on each side.

#include "platform/ui/registry.h"
#include "tests/selection/selection_test.h"

namespace zt::test {
namespace {

struct Structure {
    QString dialog, stem, table;
};

const std::vector<Structure> structures{{"TSELCEN", "cen_tcs_codice", "tcs"}, {"TSELGEN", "gen_tpc_codice", "tpc"}};

class StructureDialogs : public SelectionTest {
protected:
    StructureDialogs() {
        set_company("nuovo_vis", "no");
        set_user("filtro_visarc_iniziale", "no");
    }

    TSELEZIONE& open(const Structure& structure) { return user.open(ui::create_form_as<TSELEZIONE>(structure.dialog)); }

    static QString part(const Structure& structure, const char* side, int level) {
        return QString("v_%1_%2_%3").arg(side, structure.stem).arg(level, 2, 10, QChar('0'));
    }
    /// The four parts of a side, joined by "|".
    QString side(const Structure& structure, const char* side) const {
        QStringList parts;
        for (int level = 1; level <= 4; ++level)
            parts << user.text(part(structure, side, level));
        return parts.join('|');
    }
    void set_side(const Structure& structure, const char* side, const QStringList& parts) {
        for (int level = 1; level <= 4; ++level)
            user.control<trzedit_zt>(part(structure, side, level)).set_text(parts[level - 1]);
    }
};

TEST_F(StructureDialogs, TheToPartsCopyTheFromPartsAndCompleteDownwards) {
    for (const Structure& structure : structures) {
        SCOPED_TRACE(structure.dialog.toStdString());
        auto& dialog = open(structure);
        set_side(structure, "da", {"A", "B", "C", "D"});
        user.click(part(structure, "a", 1)).screenshot(structure.dialog.toLower());
        EXPECT_EQ(side(structure, "a"), "A|B|C|D");

        // An empty part fills itself and every later one, whatever they hold.
        user.fill(part(structure, "a", 1), "").press("Tab");
        EXPECT_EQ(side(structure, "a"), "zzzz|zzzz|zzzz|zzzz");
        set_side(structure, "a", {"A", "", "C", "D"});
        user.click(part(structure, "a", 2)).press("Tab");
        EXPECT_EQ(side(structure, "a"), "A|zzzz|zzzz|zzzz");
        set_side(structure, "a", {"A", "B", "C", ""});
        user.click(part(structure, "a", 4)).press("Tab");
        EXPECT_EQ(side(structure, "a"), "A|B|C|zzzz");

        // "contiene" greys the to-parts, empties them on leaving the combo, and they stay empty.
        user.fill("v_selezione_" + structure.stem, "contiene");
        EXPECT_FALSE(enabled(part(structure, "a", 1)));
        user.press("Tab");
        EXPECT_EQ(side(structure, "a"), "|||");
        user.press("Esc");
        selezione_archivio read = read_back(dialog);
        EXPECT_EQ(read.campo(structure.stem).modo, "contiene");
        EXPECT_EQ(read.campo(structure.stem + "_01"), (criteri_selezione{"", "A", "", {}}));
        EXPECT_EQ(read.campo(structure.stem + "_04").a, "");
    }
}

TEST_F(StructureDialogs, OneChoiceInTheLookupFillsTheFourPartsOfItsSide) {
    for (const Structure& structure : structures) {
        SCOPED_TRACE(structure.dialog.toStdString());
        insert(structure.table, "codice_01, codice_02, codice_03, codice_04, descrizione",
               {{"1", "10", "100", "1000", "Costi"}, {"2", "20", "200", "2000", "Ricavi"}});
        open(structure);
        set_side(structure, "a", {"9", "9", "9", "9"});
        user.expect_form<TVIS>([&](TVIS& vis) {
            int row = 0;
            for (const auto& record : vis.query) {
                if (record.field(0).text() == "2" && record.field(1).text() == "20")
                    break;
                ++row;
            }
            user.click_cell(vis.v_griglia, row).press("Enter");
        });
        user.click(part(structure, "da", 3)).press("F4");
        EXPECT_EQ(side(structure, "da"), "2|20|200|2000");
        EXPECT_EQ(side(structure, "a"), "9|9|9|9");

        // The first Esc empties the lookup's filter, which the part's text had filled; the second leaves.
        user.expect_form<TVIS>([&](TVIS&) { user.press("Esc Esc"); });
        user.click(part(structure, "a", 2)).press("F4");
        EXPECT_EQ(side(structure, "a"), "9|9|9|9");
        user.press("Esc");
    }
}

} // namespace
} // namespace zt::test
