#pragma once

#include "platform/ui/control.h"

#include <QSize>

class QImage;
class QLabel;

namespace zt::ui {

/// A text that code changes. A fixed one can stand in the layout as a string; a field's goes in its `.label`.
class Label : public Control {
public:
    struct Options {
        QString caption;
        QString hint;
        bool bold = false;
        /// Wraps to the width that it is given.
        bool wrap = false;
        bool enabled = true;
        bool visible = true;
    };
    Label(Form& form, QString name, const Options& options);

    QString caption() const;
    /// Plain text; "\r" breaks the line.
    void set_caption(const QString& caption);
    void set_alignment(Qt::Alignment alignment);
};

/// A picture, scaled down to fit.
class Picture : public Control {
public:
    struct Options {
        QString hint;
        /// The least size in pixels.
        QSize size = {160, 120};
        bool grows = false;
        bool enabled = true;
        bool visible = true;
    };
    Picture(Form& form, QString name, const Options& options);

    /// A null image empties it.
    void set_image(const QImage& image);
    const QImage& image() const;
};

class ProgressBar : public Control {
public:
    struct Options {
        QString label;
        QString hint;
        int maximum = 100;
        bool enabled = true;
        bool visible = true;
    };
    ProgressBar(Form& form, QString name, const Options& options);

    int maximum() const;
    void set_maximum(int maximum);
    int position() const { return position_; }
    /// Repaints at once, at most a few times a second, so it can be called for every row of a long job.
    void set_position(int position);
    /// One further, and from the end back to the start.
    void step();

private:
    int position_ = 0;
    qint64 painted_at_ = 0;
};

/// A line of text panels for the foot of a form.
class StatusBar : public Container {
public:
    struct Options {
        /// The width of each panel in characters; 0 takes the spare room.
        std::vector<int> panels = {0};
        QString hint;
        bool enabled = true;
        bool visible = true;
    };
    StatusBar(Form& form, QString name, const Options& options);

    QString text(int panel = 0) const;
    void set_text(int panel, const QString& text);
    /// Puts a control, such as a progress bar, in a panel, where it covers the text while it is visible.
    void place(int panel, Control& control);

private:
    std::vector<QLabel*> panels_;
};

} // namespace zt::ui
