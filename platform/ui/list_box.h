#pragma once

#include "platform/ui/control.h"

#include <QStringList>

namespace zt::ui {

/// A list of texts, optionally with a check box on each.
class ListBox : public Control {
public:
    struct Options {
        QString label;
        QString hint;
        QStringList items;
        bool sorted = false;
        bool checkable = false;
        bool enabled = true;
        bool visible = true;
        Handler on_change;
        Handler on_double_click;
    };
    ListBox(Form& form, QString name, const Options& options);

    QStringList items() const;
    void set_items(const QStringList& items);
    void add_item(const QString& item);
    void insert_item(int index, const QString& item);
    void remove_item(int index);
    int count() const;

    /// The selected item: -1 and "" when there is none.
    int index() const;
    QString text() const;
    void set_index(int index);

    bool checked(int index) const;
    void set_checked(int index, bool checked);

    /// Lets the user drag this list's selected item, and drop on it. The lists stay as they are: on_drop decides.
    void enable_drag_and_drop();

    /// The user selected or ticked an item.
    Signal<> on_change;
    /// The selected item of `source`, which may be this list, was dropped on the item `index` (-1: below the last).
    Signal<ListBox& /*source*/, int /*index*/> on_drop;

private:
    bool checkable_;
};

} // namespace zt::ui
