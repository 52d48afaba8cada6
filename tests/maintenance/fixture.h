#pragma once

#include "tests/kit/company/company.h"
#include "tests/kit/maintenance/locations_form.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {

using testing::ElementsAre;

class MaintenanceTest : public CompanyTest {
protected:
    /// Locations A1, B1 and C1, and no others.
    static void three_locations() {
        execute("delete from tub where codice <> ''");
        insert("tub", "codice, descrizione", {{"A1", "Nord"}, {"B1", "Cella"}, {"C1", "Sud"}});
    }
    static QStringList locations(const QString& database = "arc_demo") {
        return rows("select codice, descrizione from " + database + ".tub where codice <> '' order by codice");
    }
    /// One column of the active form's grid.
    QStringList grid_column(int column) const {
        auto& grid = user.control<ui::DataGrid>("v_griglia");
        QStringList cells;
        for (int row = 0; row < grid.dataset()->record_count(); ++row)
            cells << grid.cell_text(row, column);
        return cells;
    }
    /// The value prompt will open, and gets this text.
    User& expect_prompt(const QString& text) {
        return user.expect_form("TIMPALF", [this, text] { user.enter(text); });
    }
    /// Opens a form as a caller that passes a key does.
    template <class T>
    T& open_on(const Variant& key) {
        auto form = ui::create<T>();
        form->codice = key;
        return user.open(std::move(form));
    }

    User user;
};

} // namespace zt::test
