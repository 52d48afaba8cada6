#include "platform/ui/style.h"
#include "styleview/GGZT_SKIN.h"
#include "tests/kit/user/user.h"

#include <QApplication>
#include <QWidget>

namespace zt {
namespace {

const QString styles = ZT_STYLES_FOLDER;

TEST(StylePreview, ShowsTheSamplesUnderEachShippedStyle) {
    test::User user;
    for (const QString skin : {"scuro", "contrasto", "chiaro"}) {
        user.open<TForm2>(styles + '\\', skin);
        user.screenshot("skin_" + skin);
        EXPECT_EQ(user.control("v_testo1").widget().palette().text().color().lightness() > 128, skin != "chiaro");
    }
    EXPECT_EQ(QApplication::palette(), ui::default_style().palette);

    const auto& grid = user.control<trzdbgrid_zt>("v_griglia");
    QStringList third_row;
    for (int column = 0; column < grid.column_count(); ++column)
        third_row << grid.cell_text(2, column);
    EXPECT_EQ(third_row.join('|'), "0003|DESCRIZIONE 0003|3|3,3|03/03/2019");
}

TEST(StylePreview, EveryButtonAndEscCloseIt) {
    test::User user;
    for (const QString way : {"v_chiudi1", "v_chiudi2", "v_chiudi3", "v_chiudi4", "Ctrl+Esc"}) {
        const TForm2& form = user.open<TForm2>(styles + '/', "chiaro");
        way.startsWith("v_") ? user.click(way) : user.press(way);
        EXPECT_FALSE(form.is_open()) << qPrintable(way);
    }
}

TEST(StylePreview, AMissingOrInvalidStyleIsNamedAsPassedAndNoWindowOpens) {
    const QTemporaryDir folder;
    QFile broken(folder.filePath("rotto.vsf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(R"({"name": "Rotto", "colors": {"window": "#ffffff"}})");
    broken.close();

    test::User user;
    for (const auto& [cartella, skin] : {std::pair{styles, QString("chiaro")}, {folder.path() + '/', "rotto"}}) {
        user.expect_message("lo stile [" + skin + ".vsf]\r\nnon è presente nella cartella [" + cartella + "]");
        EXPECT_THROW(ui::create<TForm2>(cartella, skin), Abort);
    }
}

} // namespace
} // namespace zt
