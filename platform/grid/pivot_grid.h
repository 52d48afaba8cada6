#pragma once

#include "platform/grid/pivot.h"
#include "platform/ui/control.h"

namespace zt::grid {

class PivotPanel;

/// A cross table of a dataset's records, which the user arranges: he drags the fields' buttons among the field list,
/// the rows, the columns and the data, or moves them, sorts them and chooses their totals with the right button. A
/// click on a group's title opens or closes it. Under the table the prefilter, always in view, says which records
/// count, and "personalizza..." edits it.
class PivotGrid : public ui::Control {
public:
    struct Options {
        QString hint;
        sql::Dataset* dataset = nullptr;
        bool enabled = true;
        bool visible = true;
    };
    PivotGrid(ui::Form& form, QString name, const Options& options);

    /// Null unbinds it. The pivot reads the rows when the layout changes, and after refresh().
    void set_dataset(sql::Dataset* dataset);
    /// Reads the dataset's rows again.
    void refresh();

    const PivotLayout& layout() const { return layout_; }
    void set_layout(PivotLayout layout);
    /// Changes it: `pivot.rearrange([](PivotLayout& l) { l.move("v_cliente", PivotArea::rows); })`.
    void rearrange(const std::function<void(PivotLayout&)>& change);
    const PivotTable& table() const { return *table_; }

    void set_prefilter(Filter filter);
    void set_prefilter_active(bool active);
    /// Opens the filter builder on the prefilter.
    void edit_prefilter();

    /// Both raise zt::Error. A layout restores what matches the fields, and makes or drops none.
    void save_layout(const QString& path) const;
    void restore_layout(const QString& path);
    /// The table with every group open, as "xls", "xlsx", "html", "txt" or "xml". Raises zt::Error.
    void export_to(const QString& path, const QString& format) const;

private:
    PivotPanel& panel() const;
    sql::Dataset& dataset() const;
    void compute();
    void show_table();
    void show_fields();
    void fit_columns();
    void open_field_menu(const QString& name, QPoint position);
    void dropped(const QString& name, PivotArea area, int position);
    void cell_clicked(int line, int column);

    ui::Menu& menu_;
    sql::Dataset* dataset_ = nullptr;
    std::weak_ptr<const void> dataset_lifetime_;
    PivotLayout layout_;
    std::unique_ptr<PivotTable> table_;
    std::vector<Subscription> subscriptions_;
};

} // namespace zt::grid
