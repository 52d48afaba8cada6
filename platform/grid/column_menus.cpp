// The menus of a rich grid's titles, footer and corner button.

#include "platform/grid/grid_panel.h"
#include "platform/grid/rich_grid.h"
#include "platform/ui/menu.h"

namespace zt::grid {

ui::Handler RichGrid::rearranging(std::function<void(Arrangement&)> change) {
    return [this, change = std::move(change)] { rearrange(change); };
}

void RichGrid::open_column_menu(int section, QPoint position) {
    if (section < 0) {
        open_visibility_menu(position);
        return;
    }
    const QString field = panel().model.column(section).field;
    menu_.clear();
    menu_.add_item("ordine crescente", rearranging([=](Arrangement& a) {
                       a.sorting = {{field, false}};
                   }),
                   "sort-down-alt");
    menu_.add_item("ordine decrescente", rearranging([=](Arrangement& a) {
                       a.sorting = {{field, true}};
                   }),
                   "sort-down");
    menu_.add_item("annulla ordinamento", rearranging([](Arrangement& a) { a.sorting.clear(); }))
        .set_enabled(!arrangement().sorting.empty());
    menu_.add_separator();
    add_grouping_items(menu_, field);
    add_summary_items(menu_.add_submenu("totali"), section);
    menu_.add_separator();
    menu_
        .add_item("nascondi la colonna", rearranging([=](Arrangement& a) { a.find(field)->visible = false; }),
                  "eye-slash")
        .set_enabled(panel().model.columnCount() > 1);
    add_visibility_items(menu_.add_submenu("colonne visibili"));
    menu_.popup(position);
}

void RichGrid::open_visibility_menu(QPoint position) {
    menu_.clear();
    add_visibility_items(menu_);
    menu_.popup(position);
}

void RichGrid::add_visibility_items(ui::Menu& menu) {
    for (const Column& column : arrangement().columns) {
        ui::MenuItem& item = menu.add_item(
            column.caption, rearranging([column](Arrangement& a) { a.find(column.field)->visible = !column.visible; }));
        item.set_checked(column.visible);
        item.set_enabled(!column.visible || panel().model.columnCount() > 1);
    }
}

void RichGrid::add_summary_items(ui::Menu& menu, int section) {
    const Column& column = panel().model.column(section);
    for (const Summary summary : all_summaries) {
        const auto toggle = [summary, field = column.field](Arrangement& a) {
            if (std::set<Summary>& chosen = a.find(field)->summaries; chosen.erase(summary) == 0)
                chosen.insert(summary);
        };
        ui::MenuItem& item = menu.add_item(summary_name(summary), rearranging(toggle));
        item.set_checked(column.summaries.contains(summary));
        item.set_enabled(panel().model.is_numeric(section) || (summary != Summary::sum && summary != Summary::average));
    }
}

void RichGrid::add_grouping_items(ui::Menu& menu, const QString& field) {
    if (arrangement().grouping.contains(field))
        menu.add_item("togli il raggruppamento", rearranging([=](Arrangement& a) { a.grouping.removeAll(field); }));
    else
        menu.add_item("raggruppa per questa colonna", rearranging([=](Arrangement& a) { a.grouping << field; }),
                      "list-nested");
    if (arrangement().grouping.isEmpty())
        return;
    for (const bool expanded : {true, false}) {
        menu.add_item(expanded ? "espandi tutti i gruppi" : "comprimi tutti i gruppi", [this, expanded] {
            panel().model.change_outline([&](Outline& outline) { outline.set_all_expanded(expanded); });
            panel().table->go_to(panel().model.outline().line_of_row(dataset().position()), 0);
        });
    }
}

} // namespace zt::grid
