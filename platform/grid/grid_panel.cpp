#include "platform/grid/grid_panel.h"

#include "platform/ui/style.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zt::grid {
namespace {

constexpr int spacing = 3;

QToolButton* make_button(const QString& icon, const QString& hint, const QString& caption = {}) {
    auto* button = new QToolButton;
    button->setIcon(ui::icon(icon));
    button->setToolTip(hint);
    button->setText(caption);
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

GridPanel::GridPanel()
    : find_edit(new QLineEdit), group_box(new QWidget), table(new Table(model)), footer(new Footer(model, *table)),
      clear_filter(make_button("x-lg", "togli il filtro")), filter_active(new QCheckBox), filter_text(new QLabel),
      edit_filter(make_button("funnel", "definizione filtro complesso", "personalizza...")),
      first_row(make_button("chevron-bar-up", "prima riga")), last_row(make_button("chevron-bar-down", "ultima riga")),
      position(new QLabel), group_hint_(new QLabel("trascina qui l'intestazione di una colonna per raggruppare")),
      group_buttons_(new QHBoxLayout) {
    find_edit->setFocusPolicy(Qt::ClickFocus);
    find_edit->addAction(ui::icon("search"), QLineEdit::LeadingPosition);

    QPalette colors = palette();
    colors.setColor(QPalette::Window, ui::tinted(colors.color(QPalette::Window), QColorConstants::Svg::lightgreen));
    group_box->setPalette(colors);
    group_box->setAutoFillBackground(true);
    group_hint_->setForegroundRole(QPalette::PlaceholderText);
    auto* groups = new QHBoxLayout(group_box);
    groups->setContentsMargins(2 * spacing, spacing, spacing, spacing);
    groups->addWidget(group_hint_);
    groups->addLayout(group_buttons_);
    groups->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(spacing);
    column->addWidget(find_edit);
    column->addWidget(group_box);
    column->addWidget(table, 1);
    column->addWidget(footer);
    column->addLayout(make_bar());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusProxy(table);
}

GridPanel::~GridPanel() {
    // These two refer to the model, which would otherwise go first.
    delete footer;
    delete table;
}

QLayout* GridPanel::make_bar() {
    filter_active->setFocusPolicy(Qt::NoFocus);
    filter_active->setToolTip("filtro attivo");
    filter_text->setTextFormat(Qt::PlainText);
    filter_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* bar = new QHBoxLayout;
    bar->addWidget(first_row);
    bar->addWidget(position);
    bar->addWidget(last_row);
    bar->addSpacing(8 * spacing);
    bar->addWidget(clear_filter);
    bar->addWidget(filter_active);
    bar->addWidget(filter_text, 1);
    bar->addWidget(edit_filter);
    return bar;
}

void GridPanel::show_grouping(const std::function<void(const QString&)>& on_click) {
    while (const std::unique_ptr<QLayoutItem> item{group_buttons_->takeAt(0)}) {
        item->widget()->hide();
        item->widget()->deleteLater();
    }
    for (const QString& field : model.arrangement.grouping) {
        QToolButton* button = make_button("x", "togli il raggruppamento", model.arrangement.find(field)->caption);
        connect(button, &QToolButton::clicked, this, [on_click, field] { on_click(field); });
        group_buttons_->addWidget(button);
    }
    group_hint_->setVisible(model.arrangement.grouping.isEmpty());
}

} // namespace zt::grid
