#include "platform/ui/internal/look.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

namespace zt::ui {
namespace {

constexpr int field_padding = 11;

bool has(const QWidget* widget, const char* property) {
    return widget && widget->property(property).toBool();
}

bool in(const QStyleOption& option, QStyle::StateFlag state) {
    return option.state.testFlag(state);
}

bool is_locked(const QStyleOption& option, const QWidget* widget) {
    return !in(option, QStyle::State_Enabled) || in(option, QStyle::State_ReadOnly) || has(widget, read_only_property);
}

bool is_primary(const QStyleOption& option, const QWidget* widget) {
    return has(widget, primary_property) && in(option, QStyle::State_Enabled);
}

bool is_word(const QString& text) {
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar character) { return character.isLetter(); });
}

void draw_box(QPainter& painter, const QRectF& rect, const QBrush& fill, const QColor& border, double thickness = 1,
              double radius = 4) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, thickness));
    painter.setBrush(fill);
    const double inset = thickness / 2;
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

/// A line through points given as fractions of `area`.
void draw_stroke(QPainter& painter, const QRectF& area, std::initializer_list<QPointF> points, const QColor& color) {
    QPolygonF line;
    for (const QPointF& point : points)
        line << area.topLeft() + QPointF(point.x() * area.width(), point.y() * area.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(line);
    painter.restore();
}

void draw_field(QPainter& painter, const QStyleOption& option, const QWidget* widget) {
    const QPalette& palette = option.palette;
    const bool locked = is_locked(option, widget);
    const bool focused = in(option, QStyle::State_HasFocus);
    draw_box(painter, option.rect,
             locked ? mixed(palette.window().color(), palette.text().color(), 0.04) : palette.base(),
             (focused  ? palette.highlight()
              : locked ? palette.midlight()
                       : palette.mid())
                 .color(),
             focused ? 2 : 1);
}

void draw_button(QPainter& painter, const QStyleOption& option, const QWidget* widget, bool flat) {
    const QPalette& palette = option.palette;
    const QColor accent = palette.highlight().color();
    const bool enabled = in(option, QStyle::State_Enabled);
    const bool down = in(option, QStyle::State_On);
    const bool primary = is_primary(option, widget);
    QColor fill = primary ? accent : (flat ? palette.window() : palette.button()).color();
    if (down)
        fill = mixed(fill, accent, 0.22);
    if (enabled && (in(option, QStyle::State_Sunken) || in(option, QStyle::State_MouseOver)))
        fill = mixed(fill, palette.text().color(), in(option, QStyle::State_Sunken) ? 0.18 : 0.08);
    const QColor border = primary || down ? accent
                          : flat          ? fill
                                          : (enabled ? palette.mid() : palette.midlight()).color();
    const bool focused = in(option, QStyle::State_HasFocus);
    draw_box(painter, option.rect, fill, focused ? accent : border, focused ? 2 : 1);
    if (focused && primary)
        draw_box(painter, option.rect.adjusted(2, 2, -2, -2), Qt::NoBrush, palette.highlightedText().color(), 1, 3);
}

void draw_indicator(QPainter& painter, const QStyleOption& option, const QWidget* widget, bool round) {
    const QPalette& palette = option.palette;
    const QRectF area = option.rect;
    const bool locked = is_locked(option, widget);
    const double radius = round ? area.width() / 2 : 3;
    if (in(option, QStyle::State_Off) || !option.state.testAnyFlags(QStyle::State_On | QStyle::State_NoChange))
        return draw_box(painter, area, locked ? palette.window() : palette.base(),
                        mixed(palette.mid().color(), palette.text().color(), locked ? 0 : 0.25), 1, radius);
    const QColor fill = palette.color(locked ? QPalette::Disabled : QPalette::Active, QPalette::Highlight);
    const QColor mark = palette.highlightedText().color();
    draw_box(painter, area, fill, fill, 1, radius);
    const double inset = area.width() * 0.3;
    if (round)
        draw_box(painter, area.adjusted(inset, inset, -inset, -inset), mark, mark, 1, radius - inset);
    else if (in(option, QStyle::State_NoChange))
        draw_stroke(painter, area, {{0.28, 0.5}, {0.72, 0.5}}, mark);
    else
        draw_stroke(painter, area, {{0.25, 0.52}, {0.43, 0.7}, {0.76, 0.32}}, mark);
}

void draw_tab(QPainter& painter, const QStyleOption& option) {
    const QRect& rect = option.rect;
    if (in(option, QStyle::State_MouseOver) && in(option, QStyle::State_Enabled))
        painter.fillRect(rect.adjusted(0, 0, 0, -1),
                         mixed(option.palette.window().color(), option.palette.text().color(), 0.06));
    if (in(option, QStyle::State_Selected))
        painter.fillRect(rect.left(), rect.bottom() - 2, rect.width(), 3, option.palette.highlight());
}

void draw_header_section(QPainter& painter, const QStyleOption& option) {
    const QRect& rect = option.rect;
    painter.fillRect(rect, option.palette.window());
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, option.palette.mid());
    painter.fillRect(rect.right(), rect.top(), 1, rect.height() - 1, option.palette.midlight());
}

void draw_progress(QPainter& painter, const QStyleOptionProgressBar& bar) {
    QRectF filled = bar.rect;
    filled.setWidth(filled.width() * (bar.progress - bar.minimum) / (bar.maximum - bar.minimum));
    if (filled.width() >= 2)
        draw_box(painter, filled, bar.palette.highlight(), bar.palette.highlight().color(), 1, 3);
}

/// The option of a group box without a check box; null for anything else.
const QStyleOptionGroupBox* plain_group(QStyle::ComplexControl control, const QStyleOption* option) {
    const auto* group =
        control == QStyle::CC_GroupBox ? qstyleoption_cast<const QStyleOptionGroupBox*>(option) : nullptr;
    return group && !group->subControls.testFlag(QStyle::SC_GroupBoxCheckBox) ? group : nullptr;
}

void draw_group(QPainter& painter, const QStyleOptionGroupBox& group) {
    draw_box(painter, group.rect, Qt::NoBrush, group.palette.midlight().color(), 1, 5);
    painter.save();
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(mixed(group.palette.windowText().color(), group.palette.window().color(), 0.2));
    painter.drawText(group.rect.adjusted(10, 7, -2, 0), Qt::TextShowMnemonic, group.text);
    painter.restore();
}

class FlatStyle : public QProxyStyle {
public:
    FlatStyle() : QProxyStyle("Fusion") {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const QPalette& palette = option->palette;
        switch (element) {
        case PE_PanelLineEdit:
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0)
                return draw_field(*painter, *option, widget);
            if (widget && widget->parent() && widget->parent()->inherits("QComboBox"))
                return;
            break;
        case PE_PanelButtonCommand: return draw_button(*painter, *option, widget, false);
        case PE_PanelButtonTool: return draw_button(*painter, *option, widget, in(*option, State_AutoRaise));
        case PE_IndicatorCheckBox: return draw_indicator(*painter, *option, widget, false);
        case PE_IndicatorRadioButton: return draw_indicator(*painter, *option, widget, true);
        case PE_FrameGroupBox: return draw_box(*painter, option->rect, Qt::NoBrush, palette.midlight().color(), 1, 5);
        case PE_Frame:
            if (widget && !widget->inherits("QAbstractScrollArea") && !widget->isWindow())
                return drawPrimitive(PE_FrameGroupBox, option, painter, widget);
            return draw_box(*painter, option->rect, Qt::NoBrush,
                            (in(*option, State_HasFocus) ? palette.highlight() : palette.mid()).color(), 1, 0);
        case PE_FrameTabBarBase:
            return painter->fillRect(option->rect.left(), option->rect.bottom(), option->rect.width(), 1,
                                     palette.midlight());
        case PE_FrameFocusRect:
            if (widget && (widget->inherits("QCheckBox") || widget->inherits("QRadioButton")))
                draw_box(*painter, option->rect, Qt::NoBrush, palette.highlight().color(), 1, 3);
            return;
        default: break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        switch (element) {
        case CE_TabBarTabShape: return draw_tab(*painter, *option);
        case CE_HeaderSection:
        case CE_HeaderEmptyArea: return draw_header_section(*painter, *option);
        case CE_ProgressBarGroove:
            return draw_box(*painter, option->rect, option->palette.base(), option->palette.midlight().color(), 1, 3);
        case CE_ProgressBarContents:
            if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
                bar && bar->maximum > bar->minimum)
                return draw_progress(*painter, *bar);
            break;
        case CE_PushButtonLabel:
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                QStyleOptionButton label = *button;
                if (is_primary(*option, widget))
                    label.palette.setBrush(QPalette::ButtonText, option->palette.highlightedText());
                if (!label.icon.isNull() && !label.text.isEmpty())
                    label.text.prepend(' ');
                return QProxyStyle::drawControl(element, &label, painter, widget);
            }
            break;
        case CE_ComboBoxLabel:
            if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
                QStyleOptionComboBox label = *combo;
                label.palette.setBrush(QPalette::ButtonText, option->palette.text());
                return QProxyStyle::drawControl(element, &label, painter, widget);
            }
            break;
        default: break;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (control == CC_ComboBox) {
            draw_field(*painter, *option, widget);
            QRectF arrow(0, 0, 8, 4);
            arrow.moveCenter(QRectF(subControlRect(control, option, SC_ComboBoxArrow, widget)).center());
            return draw_stroke(*painter, arrow, {{0, 0}, {0.5, 1}, {1, 0}},
                               (is_locked(*option, widget) ? option->palette.mid() : option->palette.text()).color());
        }
        if (const auto* group = plain_group(control, option))
            return draw_group(*painter, *group);
        if (control == CC_ScrollBar) {
            painter->fillRect(option->rect, option->palette.window());
            const QColor color =
                (in(*option, State_MouseOver) ? option->palette.placeholderText() : option->palette.mid()).color();
            return draw_box(*painter,
                            subControlRect(control, option, SC_ScrollBarSlider, widget).adjusted(3, 3, -3, -3), color,
                            color);
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        const int field_height = option->fontMetrics.height() + field_padding;
        switch (type) {
        case CT_LineEdit:
        case CT_SpinBox: return {size.width(), field_height};
        case CT_ComboBox: return {size.width() + 10, field_height};
        case CT_CheckBox: return {size.width() + 2, std::max(size.height(), field_height - 4)};
        case CT_PushButton: return push_button_size(*option, contents, field_height);
        case CT_GroupBox: return {size.width() + contents.width() / 8 + 12, size.height()};
        case CT_ToolButton: return size + QSize(6, 6);
        case CT_TabBarTab: return {tab_width(*option, size), field_height + 4};
        case CT_HeaderSection: return {size.width(), std::max(size.height(), field_height)};
        case CT_ProgressBar: return {size.width(), option->fontMetrics.height()};
        default: return size;
        }
    }

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
        const QRect rect = QProxyStyle::subElementRect(element, option, widget);
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        return element == SE_LineEditContents && frame && frame->lineWidth > 0 ? rect.adjusted(3, 0, -3, 0) : rect;
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (const auto* group = plain_group(control, option); group && part == SC_GroupBoxContents)
            return group->rect.adjusted(2, group->text.isEmpty() ? 1 : group->fontMetrics.height() + 6, -2, -1);
        const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        return control == CC_ComboBox && part == SC_ComboBoxEditField ? rect.adjusted(2, 0, 0, 0) : rect;
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const bool indicator = metric == PM_IndicatorWidth || metric == PM_IndicatorHeight ||
                               metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight;
        return indicator && option ? option->fontMetrics.height() : QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        switch (hint) {
        case SH_ComboBox_Popup:
        case SH_EtchDisabledText:
        case SH_DialogButtonBox_ButtonsHaveIcons: return 0;
        case SH_Table_GridLineColor:
            return option ? static_cast<int>(
                                mixed(option->palette.mid().color(), option->palette.base().color(), 0.65).rgba())
                          : -1;
        default: return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }

private:
    /// A tab that shows only its sign leaves room for no word, so that a few of them fit over a column of buttons.
    static int tab_width(const QStyleOption& option, QSize size) {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(&option);
        return tab && tab->text.isEmpty() && !tab->icon.isNull() ? tab->iconSize.width() + 20 : size.width() + 4;
    }

    /// Buttons with a word on them have one least width; those with a sign or a key's name stay small.
    static QSize push_button_size(const QStyleOption& option, QSize contents, int field_height) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
        const bool sign = button && button->text.size() < 4 && !is_word(button->text);
        const QSize least(sign ? field_height : option.fontMetrics.height() * 6, field_height + 2);
        return (contents + QSize(sign ? 16 : 28, 10)).expandedTo(least);
    }
};

} // namespace

QStyle* make_flat_style() {
    return new FlatStyle;
}

} // namespace zt::ui
