#pragma once

#include "lookup/GGVIS.h"
#include "selection/GGSELEZIONE.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt {

inline void PrintTo(const criteri_selezione& criteri, std::ostream* out) {
    *out << '{' << criteri.modo.toStdString() << " | " << criteri.da.toStdString() << " | " << criteri.a.toStdString()
         << " | " << criteri.lista.join(' ').toStdString() << '}';
}

} // namespace zt

namespace zt::test {

/// A company, and the means to work in its selection dialogs.
class SelectionTest : public CompanyTest {
protected:
    /// What the caller reads back of a dialog.
    static selezione_archivio read_back(const TSELEZIONE& dialog) {
        selezione_archivio read;
        dialog.leggi(read);
        return read;
    }

    /// Ins on the focused list, choosing the rows of the lookup whose first column is among `codes`.
    User& choose_with_ins(const QStringList& codes) {
        user.expect_form<TVIS>([this, codes](TVIS& vis) {
            int row = 0;
            for (const auto& record : vis.query) {
                if (codes.contains(record.field(0).text()))
                    user.click_cell(vis.v_griglia, row, 0, ui::Ctrl);
                ++row;
            }
            user.press("Enter");
        });
        return user.press("Ins");
    }

    bool enabled(const QString& name) const { return user.control(name).enabled(); }
    bool shown(const QString& name) const { return user.control(name).visible(); }
    QStringList items(const QString& name) const { return user.control<ui::ComboBox>(name).items(); }

    User user;
};

} // namespace zt::test
