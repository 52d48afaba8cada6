#pragma once

#include "platform/ui/control.h"

namespace zt::ui {

/// What both kinds of button have.
class AbstractButton : public Control {
public:
    QString caption() const;
    /// "\r" breaks the line.
    void set_caption(const QString& caption);
    /// See icon() for the names.
    void set_icon(const QString& name);

    /// Runs on_click as a call from code: no focus moves, and exceptions reach the caller.
    void click() { on_click(); }

    Signal<> on_click;

protected:
    AbstractButton(Form& form, QString name, QWidget* widget, Focus focus);
};

/// A button that takes the focus: the exit handlers run before its click, and can prevent it. Enter presses it.
class Button : public AbstractButton {
public:
    struct Options {
        QString caption;
        QString hint;
        QString icon;
        /// Drawn in the accent colour: the button that confirms.
        bool primary = false;
        bool enabled = true;
        bool visible = true;
        bool tab_stop = true;
        Handler on_click;
        Handler on_enter;
        Handler on_exit;
    };
    Button(Form& form, QString name, const Options& options);

private:
    void default_key(Key& key) override;
    void click_interrupted() override;
};

/// A button that takes no focus, so the field being typed in is not left. With an icon alone it is a flat tool
/// for a ToolBar; with a caption it looks like a Button (the speed and rapid-fire buttons of a panel).
class ToolButton : public AbstractButton {
public:
    struct Options {
        QString caption;
        QString hint;
        QString icon;
        /// Stays down until pressed again.
        bool toggle = false;
        /// Buttons of a form with the same number, other than 0, stay down one at a time.
        int group = 0;
        bool down = false;
        bool enabled = true;
        bool visible = true;
        Handler on_click;
    };
    ToolButton(Form& form, QString name, const Options& options);

    bool down() const;
    /// Raises no click.
    void set_down(bool down);

private:
    void release_group();

    int group_;
};

} // namespace zt::ui
