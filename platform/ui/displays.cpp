#include "platform/ui/displays.h"

#include "platform/ui/internal/look.h"
#include "platform/ui/internal/texts.h"

#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

namespace zt::ui {
namespace {

class LabelWidget : public QLabel {
    // The layout does not trade width for height, so a wrapped text keeps the shape that it asked for.
    QSize minimumSizeHint() const override { return sizeHint(); }
    QSize sizeHint() const override {
        if (!wordWrap())
            return QLabel::sizeHint();
        const int width = std::min(fontMetrics().size(0, text()).width() + 4, characters_width(*this, 70));
        return {width, heightForWidth(width)};
    }
};

class PictureWidget : public QWidget {
public:
    QImage image;

private:
    void paintEvent(QPaintEvent*) override {
        QRect area({}, image.size().scaled(size().boundedTo(image.size()), Qt::KeepAspectRatio));
        area.moveCenter(rect().center());
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(area, image);
    }
};

/// A text that is cut short rather than widen the window.
class StatusPanel : public QLabel {
public:
    explicit StatusPanel(int characters) : characters_(characters) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    }

    /// It has held something. Until then it takes no room.
    bool used = false;

private:
    QSize sizeHint() const override {
        return {used ? characters_width(*this, characters_) + 16 : 0, fontMetrics().height() + 8};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Cut in the middle, which keeps both the start and the end of a path or of a hint's keys.
        const QRect area = rect().adjusted(10, 0, -4, 0);
        painter.drawText(area, Qt::AlignVCenter,
                         fontMetrics().elidedText(text().simplified(), Qt::ElideMiddle, area.width()));
        painter.fillRect(0, 0, width(), 1, palette().midlight());
        if (x() > 0)
            painter.fillRect(0, 5, 1, height() - 9, palette().midlight());
    }

    int characters_;
};

/// Lays the panels out by their own size hints, whatever they hold.
class StatusWidget : public QWidget {
public:
    std::vector<std::pair<QWidget*, bool /*takes spare room*/>> panels;

    void use(QLabel& panel) {
        if (!std::exchange(static_cast<StatusPanel&>(panel).used, true))
            resizeEvent(nullptr);
    }

private:
    QSize sizeHint() const override {
        QSize total(0, 0);
        for (const auto& [panel, stretches] : panels)
            total = {total.width() + panel->sizeHint().width(), panel->sizeHint().height()};
        return total;
    }
    void resizeEvent(QResizeEvent*) override {
        const auto stretching = std::ranges::count_if(panels, [](const auto& panel) { return panel.second; });
        const int spare = std::max(0, width() - sizeHint().width());
        int left = 0;
        for (const auto& [panel, stretches] : panels) {
            const bool takes_rest = stretching == 0 && panel == panels.back().first;
            const int extra = takes_rest ? spare : stretches ? spare / static_cast<int>(stretching) : 0;
            panel->setGeometry(left, 0, panel->sizeHint().width() + extra, height());
            left += panel->width();
        }
    }
};

QLabel& label_of(const Control& control) {
    return static_cast<QLabel&>(control.widget());
}

QProgressBar& bar_of(const Control& control) {
    return static_cast<QProgressBar&>(control.widget());
}

} // namespace

Label::Label(Form& form, QString name, const Options& options)
    : Control(form, std::move(name), new LabelWidget, Focus::never) {
    label_of(*this).setTextFormat(Qt::PlainText);
    label_of(*this).setWordWrap(options.wrap);
    set_caption(options.caption);
    if (options.bold)
        set_bold(true);
    apply_common(options);
}

QString Label::caption() const {
    return label_of(*this).text().replace('\n', '\r');
}

void Label::set_caption(const QString& caption) {
    label_of(*this).setText(with_newlines(caption));
}

void Label::set_alignment(Qt::Alignment alignment) {
    label_of(*this).setAlignment(alignment);
}

Picture::Picture(Form& form, QString name, const Options& options)
    : Control(form, std::move(name), new PictureWidget, Focus::never) {
    widget().setMinimumSize(options.size);
    if (options.grows)
        widget().setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    apply_common(options);
}

void Picture::set_image(const QImage& image) {
    static_cast<PictureWidget&>(widget()).image = image;
    widget().update();
}

const QImage& Picture::image() const {
    return static_cast<PictureWidget&>(widget()).image;
}

ProgressBar::ProgressBar(Form& form, QString name, const Options& options)
    : Control(form, std::move(name), new QProgressBar, Focus::never) {
    bar_of(*this).setTextVisible(false);
    set_maximum(options.maximum);
    set_label(options.label);
    apply_common(options);
}

int ProgressBar::maximum() const {
    return bar_of(*this).maximum();
}

void ProgressBar::set_maximum(int maximum) {
    bar_of(*this).setMaximum(std::max(maximum, 1));
    set_position(position_);
}

void ProgressBar::set_position(int position) {
    constexpr qint64 repaint_interval_ms = 100;
    position_ = std::clamp(position, 0, maximum());
    QProgressBar& bar = bar_of(*this);
    const qint64 now = QDeadlineTimer::current().deadline();
    const bool repaints = now - painted_at_ >= repaint_interval_ms;
    if (repaints)
        painted_at_ = now;
    // The widget paints every change at once; without updates it only schedules one.
    bar.setUpdatesEnabled(repaints);
    bar.setValue(position_);
    bar.setUpdatesEnabled(true);
}

void ProgressBar::step() {
    set_position(position_ < maximum() ? position_ + 1 : 0);
}

StatusBar::StatusBar(Form& form, QString name, const Options& options)
    : Container(form, std::move(name), new StatusWidget) {
    for (const int characters : options.panels) {
        auto* panel = new StatusPanel(characters);
        panel->setParent(&widget());
        panel->setTextFormat(Qt::PlainText);
        panels_.push_back(panel);
        static_cast<StatusWidget&>(widget()).panels.emplace_back(panel, characters == 0);
    }
    apply_common(options);
}

QString StatusBar::text(int panel) const {
    return panels_.at(panel)->text();
}

void StatusBar::set_text(int panel, const QString& text) {
    panels_.at(panel)->setText(text);
    // The whole of a text that the panel cuts.
    panels_.at(panel)->setToolTip(text);
    if (!text.isEmpty())
        static_cast<StatusWidget&>(widget()).use(*panels_[panel]);
}

void StatusBar::place(int panel, Control& control) {
    adopt(control);
    panels_.at(panel)->layout()->addWidget(&control.widget());
    static_cast<StatusWidget&>(widget()).use(*panels_[panel]);
    control.widget().setAutoFillBackground(true);
    control.widget().setVisible(control.visible());
}

} // namespace zt::ui
