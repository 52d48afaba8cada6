#pragma once

#include "platform/report/designer/editor.h"

#include <QTableWidget>

namespace zt::report {

/// The properties of an editor's selection, a row each. A value that does not suit its property is not taken.
class PropertySheet : public QTableWidget {
public:
    PropertySheet();

    /// The editor must outlive the sheet.
    void attach(DesignEditor& editor);
    /// The cell that holds a property's value, by its caption; null when the selection has no such property.
    QTableWidgetItem* value_cell(const QString& caption) const;

    /// The field names to suggest.
    QStringList field_names;

private:
    void show_selection();
    QTableWidgetItem& show_row(int row, const QString& caption, const QString& text);
    void store(const QTableWidgetItem& cell);
    void store_page(const QTableWidgetItem& cell);

    DesignEditor* editor_ = nullptr;
    Subscription subscription_;
};

} // namespace zt::report
