#pragma once

#include "platform/ui/control.h"

namespace zt::ui {

/// A plain area of a form.
class Panel : public Container {
public:
    struct Options {
        QString hint;
        /// Draws a border, with a margin inside it.
        bool framed = false;
        bool enabled = true;
        bool visible = true;
        Handler on_enter;
        Handler on_exit;
    };
    Panel(Form& form, QString name, const Options& options);
};

/// A frame with a title.
class GroupBox : public Container {
public:
    struct Options {
        QString caption;
        QString hint;
        bool enabled = true;
        bool visible = true;
        Handler on_enter;
        Handler on_exit;
    };
    GroupBox(Form& form, QString name, const Options& options);

    QString caption() const;
    void set_caption(const QString& caption);
};

class Pages;

/// One page of a Pages. Hiding it hides its tab.
class Page : public Container {
public:
    struct Options {
        /// The page control that it is added to, as its last page.
        Pages& pages;
        QString caption;
        QString hint;
        /// Shown on the tab, see icon().
        QString icon;
        bool enabled = true;
        bool visible = true;
        Handler on_enter;
        Handler on_exit;
    };
    Page(Form& form, QString name, const Options& options);

    Pages& pages() const { return pages_; }
    int index() const;
    QString caption() const;
    void set_caption(const QString& caption);

private:
    Pages& pages_;
};

/// Pages under a row of tabs. Tab and Enter walk the active page only; Ctrl+Tab turns the page.
class Pages : public Container {
public:
    struct Options {
        QString hint;
        /// False hides tabs and frame: only code turns the pages.
        bool tabs = true;
        bool enabled = true;
        bool visible = true;
        Handler on_enter;
        Handler on_exit;
        Handler on_change;
    };
    Pages(Form& form, QString name, const Options& options);

    int count() const;
    Page& page(int index) const;
    /// Null, and -1, while there are no pages.
    Page* active_page() const;
    int active_index() const;
    /// Shows the page. Moves no focus and raises no event.
    void set_active_page(Page& page);
    void set_active_index(int index);
    void set_tabs_visible(bool visible);

    /// The user turned the page.
    Signal<> on_change;

private:
    friend class InputRouter;
    friend class Page;

    void add_page(Page& page, const Page::Options& options);
    void turn_to(int index);
    bool turn_by(int step);
    bool shows(const Control& child) const override;
    void reveal(Control& child) override;
    void child_changed(Control& child) override;

    class Widget;
    Widget& book() const;

    int active_ = -1;
};

/// A strip of tool buttons: `toolbar.append(Row{tool_f4, tool_f5}); toolbar.append_separator();`
class ToolBar : public Container {
public:
    struct Options {
        QString hint;
        bool enabled = true;
        bool visible = true;
    };
    ToolBar(Form& form, QString name, const Options& options);

    void append_separator();
};

} // namespace zt::ui
