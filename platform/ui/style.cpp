#include "platform/ui/style.h"

#include "platform/base/error.h"
#include "platform/ui/application.h"
#include "platform/ui/internal/look.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QToolTip>
#include <QWidget>

namespace zt::ui {
namespace {

struct Colors {
    QColor window;
    QColor field;
    QColor button;
    QColor text;
    QColor border;
    QColor accent;
    QColor accent_text;
};

constexpr std::pair<const char*, QColor Colors::*> color_keys[] = {
    {"window", &Colors::window},          {"field", &Colors::field},
    {"button", &Colors::button},          {"text", &Colors::text},
    {"border", &Colors::border},          {"accent", &Colors::accent},
    {"accent_text", &Colors::accent_text}};

QPalette palette_of(const Colors& colors) {
    QPalette palette(colors.button, colors.window);
    const auto set = [&](std::initializer_list<QPalette::ColorRole> roles, const QColor& color,
                         QPalette::ColorGroup group = QPalette::All) {
        for (const QPalette::ColorRole role : roles)
            palette.setColor(group, role, color);
    };
    set({QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}, colors.text);
    set({QPalette::Base, QPalette::ToolTipBase, QPalette::Light}, colors.field);
    set({QPalette::AlternateBase}, mixed(colors.field, colors.text, 0.03));
    set({QPalette::Mid, QPalette::Dark, QPalette::Shadow}, colors.border);
    set({QPalette::Midlight}, mixed(colors.border, colors.window, 0.45));
    set({QPalette::Highlight, QPalette::Link}, colors.accent);
    set({QPalette::HighlightedText}, colors.accent_text);
    set({QPalette::PlaceholderText}, mixed(colors.text, colors.field, 0.45));

    // A disabled panel still shows data, so its text fades less than that of a disabled button.
    set({QPalette::Text, QPalette::WindowText}, mixed(colors.text, colors.window, 0.3), QPalette::Disabled);
    set({QPalette::ButtonText}, mixed(colors.text, colors.window, 0.6), QPalette::Disabled);
    set({QPalette::Base, QPalette::AlternateBase, QPalette::Button}, colors.window, QPalette::Disabled);
    set({QPalette::Highlight}, mixed(colors.text, colors.window, 0.55), QPalette::Disabled);
    return palette;
}

class TintedIcon : public QIconEngine {
public:
    TintedIcon(QString path, QPalette::ColorRole role) : path_(std::move(path)), role_(role) {}

    QIconEngine* clone() const override { return new TintedIcon(path_, role_); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QPalette palette = QApplication::palette();
        const QColor color = mode == QIcon::Disabled   ? palette.color(QPalette::Disabled, QPalette::ButtonText)
                             : mode == QIcon::Selected ? palette.color(QPalette::HighlightedText)
                                                       : palette.color(role_);
        const int side = std::min(size.width(), size.height());
        const QString key = path_ + color.name() + '@' + QString::number(side);
        QPixmap drawn;
        if (side > 0 && !QPixmapCache::find(key, &drawn)) {
            drawn = QPixmap(side, side);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            QSvgRenderer(path_).render(&painter);
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(drawn.rect(), color);
            painter.end();
            QPixmapCache::insert(key, drawn);
        }
        return drawn;
    }

private:
    QString path_;
    QPalette::ColorRole role_;
};

bool is_dark(const QColor& color) {
    return qGray(color.rgb()) < 128;
}

} // namespace

Style default_style() {
    return {"Chiaro", palette_of({.window = 0xf3f5f8,
                                  .field = 0xffffff,
                                  .button = 0xfdfdfe,
                                  .text = 0x1d2530,
                                  .border = 0xb9c1cc,
                                  .accent = 0x1f66c9,
                                  .accent_text = 0xffffff})};
}

std::optional<Style> read_style(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    const QString name = root["name"].toString();
    Colors colors;
    for (const auto& [key, member] : color_keys) {
        colors.*member = QColor(root["colors"][key].toString());
        if (!(colors.*member).isValid())
            return std::nullopt;
    }
    return name.isEmpty() ? std::nullopt : std::optional(Style{name, palette_of(colors)});
}

void apply_style(const Style& style) {
    prepare_application();
    QApplication::setPalette(style.palette);
    QToolTip::setPalette(style.palette);
}

QIcon icon(const QString& name, QPalette::ColorRole color) {
    const QString path = "/usr/share/bootstrap-icons/svg/" + name + ".svg";
    if (!QFile::exists(path))
        throw Error("icona non trovata: " + path);
    return QIcon(new TintedIcon(path, color));
}

QColor mixed(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](int a, int b) { return qRound(a + (b - a) * share); };
    return {channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue())};
}

QColor tinted(const QColor& background, const QColor& tint) {
    return mixed(background, tint, is_dark(background) ? 0.2 : 0.24);
}

QColor legible_on(const QColor& background, const QColor& color) {
    constexpr int least_contrast = 130;
    const QColor extreme = is_dark(background) ? Qt::white : Qt::black;
    QColor result = color;
    for (int step = 1; step <= 10 && std::abs(qGray(result.rgb()) - qGray(background.rgb())) < least_contrast; ++step)
        result = mixed(color, extreme, step / 10.0);
    return result;
}

int characters_width(const QWidget& widget, int characters) {
    // Short codes are often all wide capitals; long texts average out.
    constexpr int short_code = 10;
    const QFontMetrics metrics = widget.fontMetrics();
    const int capitals = std::min(characters, short_code);
    return capitals * metrics.horizontalAdvance('X') + (characters - capitals) * metrics.horizontalAdvance('0');
}

} // namespace zt::ui
