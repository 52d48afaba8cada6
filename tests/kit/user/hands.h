#pragma once

#include "platform/ui/ui.h"

#include <QKeyCombination>

/// Keys and clicks as the window system would deliver them, for User and act_at_random().
namespace zt::test::hands {

/// "Ctrl+Enter", "F4"; throws on a name that Qt does not know.
QKeyCombination parse_key(const QString& name);
/// To the open pop-up, else to the focused widget of `form`.
void press(ui::Form& form, QKeyCombination key, const QString& text = {});
void type(ui::Form& form, QChar character);

/// What a user would aim at on the control: its tab, its box, or its middle. In the window's coordinates.
QPoint aim_at(ui::Control& control);
QPoint aim_at_cell(ui::DataGrid& grid, int row, int column);
QPoint aim_at_title(ui::DataGrid& grid, int column);
/// True when the control, or a Page's tab, is on screen and enabled.
bool within_reach(ui::Control& control);
/// True when a field's box is wide enough for the whole of its text.
bool shows_whole_text(ui::Control& control);

void click(ui::Form& form, QPoint point, Qt::KeyboardModifiers modifiers = {});
void double_click(ui::Form& form, QPoint point);
void right_click(ui::Form& form, QPoint point);

void close_popups();
/// Lets posted work and layouts run.
void settle();

} // namespace zt::test::hands
