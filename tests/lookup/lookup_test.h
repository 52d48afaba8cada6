#pragma once

#include "core/lookup.h"
#include "lookup/GGVISBASE.h"
#include "tests/kit/company/company.h"
#include "tests/kit/installed/rows.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

#include <QScrollArea>

namespace zt::test {

/// A company with five articles, and the means to work in its lookups.
class LookupTest : public CompanyTest {
protected:
    LookupTest() {
        for (const auto& [code, description] :
             {std::pair{"D10", "Dado inox"}, {"V10", "Vite inox"}, {"V20", "Inox vite lunga"}, {"V30", "Vite zincata"}})
            add_article(ARC.arcdit, code, {{"descrizione1", description}});
        add_article(ARC.arcdit, "V40", {{"descrizione1", "Vite inox"}, {"obsoleto", "si"}});
    }

    /// Opens a lookup as a field holding `start` would, lets `script` work in it, and gives what comes back.
    template <class Window>
    Variant look_up(const QString& name, Variant start, std::function<void(Window&)> script,
                    const opzioni_lookup& options = {}) {
        user.expect_form<Window>(std::move(script));
        esegui_lookup(ARC.arcdit, name, name, start, options, chosen);
        return start;
    }

    /// The first column of the rows on show: "V10 V20".
    static std::string shown(const TVISBASE& window) {
        QStringList codes;
        for (const auto& row : window.query)
            codes << row.field(0).text();
        return codes.join(' ').toStdString();
    }

    /// Whether the window shows all its controls on a 1024 x 768 screen, frame and title bar included, without
    /// scrolling.
    static bool fits_a_small_screen(const ui::Form& window) {
        const QSize least = static_cast<QScrollArea&>(window.window()).widget()->minimumSizeHint();
        return least.width() <= 1024 - 16 && least.height() <= 768 - 48;
    }

    /// Changes the shipped definition of a lookup, which is added when there is none.
    static void define(const QString& name, const sql::Values& columns) {
        Variant id = value("select id from arc.vis where utn_codice = 'VROX' and codice = :codice", name);
        if (id.is_null())
            id = insert("arc.vis", {{"utn_codice", "VROX"}, {"codice", name}, {"record_standard", "si"}});
        system_database().update("vis", id, columns);
    }

    static sql::Query own_definition(const QString& name) {
        return select("select * from arc.vis where utn_codice = 'DEMO' and codice = :codice", name);
    }

    User user;
    QStringList chosen;
};

} // namespace zt::test
