#include "platform/report/typeface.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace zt::report {

namespace {

int pixel_size(const Font& font) {
    return std::max(1, qRound(font.size * painting_dpi / 72));
}

QFont to_qfont(const Font& font) {
    QFont result(font.family);
    result.setPixelSize(pixel_size(font));
    result.setBold(font.style.bold);
    result.setItalic(font.style.italic);
    result.setUnderline(font.style.underline);
    result.setStrikeOut(font.style.strike_out);
    result.setKerning(false);
    result.setHintingPreference(QFont::PreferNoHinting);
    // Ligatures would make "ufficio" impossible to find in a PDF.
    result.setStyleStrategy(QFont::PreferNoShaping);
    return result;
}

} // namespace

const Typeface& Typeface::of(const Font& font) {
    using Key = std::tuple<int, bool, bool, bool, bool, QString>;
    // Never destroyed: fonts must not outlive the application object, which goes before the statics do.
    static auto& known = *new std::map<Key, Typeface>;
    const FontStyle& style = font.style;
    const Key key{pixel_size(font), style.bold, style.italic, style.underline, style.strike_out, font.family};
    auto found = known.find(key);
    if (found == known.end())
        found = known.try_emplace(key, to_qfont(font)).first;
    return found->second;
}

Typeface::Typeface(const QFont& font)
    : font_(font), metrics_(font), ascent_(metrics_.ascent() / units_per_mm),
      line_height_(metrics_.lineSpacing() / units_per_mm) {}

double Typeface::advance(QChar character) const {
    if (character.unicode() >= latin_advances_.size())
        return metrics_.horizontalAdvance(QString(character)) / units_per_mm;
    float& known = latin_advances_[character.unicode()];
    if (known == 0)
        known = static_cast<float>(metrics_.horizontalAdvance(QString(character)) / units_per_mm);
    return known;
}

double Typeface::width(QStringView text) const {
    double sum = 0;
    for (const QChar character : text)
        sum += advance(character);
    return sum;
}

qsizetype Typeface::fitting_length(QStringView text, double room) const {
    for (qsizetype length = 0; length < text.size(); ++length) {
        room -= advance(text[length]);
        if (room < 0 && !text[length].isLowSurrogate())
            return length;
    }
    return text.size();
}

QString Typeface::elided(const QString& text, double room) const {
    if (fitting_length(text, room) == text.size())
        return text;
    const QChar ellipsis(u'…');
    return text.left(fitting_length(text, room - advance(ellipsis))) + ellipsis;
}

QStringList Typeface::wrapped(const QString& text, double room) const {
    static const QRegularExpression line_end("\r\n|\r|\n");
    QStringList lines;
    for (const QString& paragraph : QString(text).replace('\t', "    ").split(line_end)) {
        QStringView rest = paragraph;
        for (qsizetype fits = 0; (fits = fitting_length(rest, room)) < rest.size();) {
            const qsizetype blank = rest.lastIndexOf(u' ', fits);
            const qsizetype length = blank > 0 ? blank : std::max<qsizetype>(fits, 1);
            lines << rest.left(length).toString();
            rest = rest.mid(length).trimmed();
        }
        if (!rest.isEmpty() || paragraph.isEmpty())
            lines << rest.toString();
    }
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace zt::report
