#include "platform/base/error.h"
#include "platform/io/spreadsheet/cells.h"
#include "platform/io/zip.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <map>

namespace zt::io::workbook {
namespace {

constexpr int row_limit = 1'048'576;
constexpr int column_limit = 16'384;
constexpr int days_from_1900_to_1904 = 1462;

/// Calls `visit` at the start of every element of an archive entry, if the entry exists.
void for_each_element(const ZipArchive& archive, const QString& entry,
                      const std::function<void(QXmlStreamReader&)>& visit) {
    if (!archive.contains(entry))
        return;
    QXmlStreamReader xml(archive.read(entry));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            visit(xml);
    if (xml.hasError())
        throw Error(entry + ": " + xml.errorString());
}

/// An attribute, whatever its namespace.
QString attribute(const QXmlStreamReader& xml, QStringView name) {
    for (const QXmlStreamAttribute& candidate : xml.attributes())
        if (candidate.name() == name)
            return candidate.value().toString();
    return {};
}

/// The value inside a cell or a shared string, which may be in several runs. Formulas and phonetic hints are skipped.
QString read_content(QXmlStreamReader& xml) {
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t" || xml.name() == u"v")
            text += xml.readElementText();
        else if (xml.name() == u"r" || xml.name() == u"is")
            text += read_content(xml);
        else
            xml.skipCurrentElement();
    }
    return text;
}

/// Restores the characters that XML cannot hold, which are written like "_x000D_".
QString unescaped(QString text) {
    static const QRegularExpression escape("_x([0-9A-Fa-f]{4})_");
    for (auto match = escape.match(text); match.hasMatch(); match = escape.match(text, match.capturedStart() + 1))
        text.replace(match.capturedStart(), match.capturedLength(), QChar(match.captured(1).toUShort(nullptr, 16)));
    return text;
}

bool is_date_format(int id, QString pattern) {
    static const QRegularExpression literals(R"("[^"]*"|\[[^\]]*\]|[\\_*].)");
    static const QRegularExpression date_letters("[dmyhs]", QRegularExpression::CaseInsensitiveOption);
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || pattern.remove(literals).contains(date_letters);
}

/// 0 for "A7", 27 for "AB1".
int column_of(const QString& reference) {
    int column = 0;
    for (const QChar letter : reference)
        if (letter.isLetter() && column <= column_limit)
            column = column * 26 + (letter.toUpper().unicode() - 'A' + 1);
    return column - 1;
}

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : archive_(ZipArchive::from_memory(bytes)) {
        read_workbook();
        read_styles();
        for_each_element(archive_, entries_by_type_.value("sharedStrings"), [&](QXmlStreamReader& xml) {
            if (xml.name() == u"si")
                strings_ << unescaped(read_content(xml));
        });
    }

    std::vector<SheetRow> rows(int sheet_index) const {
        if (!archive_.contains(sheets_.value(sheet_index)))
            fail_missing_sheet(sheet_index);
        std::vector<SheetRow> rows;
        int row = -1;
        int column = -1;
        for_each_element(archive_, sheets_[sheet_index], [&](QXmlStreamReader& xml) {
            const QString reference = attribute(xml, u"r");
            if (xml.name() == u"row") {
                row = reference.isEmpty() ? row + 1 : std::max(reference.toInt(), 0) - 1;
                column = -1;
            } else if (xml.name() == u"c") {
                column = reference.isEmpty() ? column + 1 : column_of(reference);
                if (row < 0 || row >= row_limit || column < 0 || column >= column_limit)
                    throw Error("cella fuori dal foglio: " + reference);
                store(rows, row, column, read_cell(xml));
            }
        });
        return rows;
    }

private:
    static void store(std::vector<SheetRow>& rows, std::size_t row, std::size_t column, Variant value) {
        if (value.is_null())
            return;
        rows.resize(std::max(rows.size(), row + 1));
        rows[row].resize(std::max(rows[row].size(), column + 1));
        rows[row][column] = std::move(value);
    }

    void read_workbook() {
        QMap<QString, QString> entries_by_id;
        for_each_element(archive_, "xl/_rels/workbook.xml.rels", [&](QXmlStreamReader& xml) {
            const QString target = attribute(xml, u"Target");
            const QString entry = target.startsWith('/') ? target.mid(1) : "xl/" + target;
            entries_by_id[attribute(xml, u"Id")] = entry;
            entries_by_type_[attribute(xml, u"Type").section('/', -1)] = entry;
        });
        for_each_element(archive_, "xl/workbook.xml", [&](QXmlStreamReader& xml) {
            if (xml.name() == u"sheet")
                sheets_ << entries_by_id.value(attribute(xml, u"id"));
            else if (const QString flag = attribute(xml, u"date1904"); flag == "1" || flag == "true")
                day_offset_ = days_from_1900_to_1904;
        });
    }

    void read_styles() {
        std::map<int, QString> patterns;
        for_each_element(archive_, entries_by_type_.value("styles"), [&](QXmlStreamReader& xml) {
            if (xml.name() == u"numFmt")
                patterns[attribute(xml, u"numFmtId").toInt()] = attribute(xml, u"formatCode");
            if (xml.name() != u"cellXfs")
                return;
            for (; xml.readNextStartElement(); xml.skipCurrentElement()) {
                const int id = attribute(xml, u"numFmtId").toInt();
                date_styles_ << is_date_format(id, patterns[id]);
            }
        });
    }

    Variant read_cell(QXmlStreamReader& xml) const {
        const QString type = attribute(xml, u"t");
        const bool is_date = date_styles_.value(attribute(xml, u"s").toInt());
        const QString content = read_content(xml);
        if (content.isEmpty())
            return {};
        if (type == "s")
            return strings_.value(content.toInt());
        if (type == "d")
            return DateTime(QDateTime::fromString(content, Qt::ISODate));
        if (!type.isEmpty() && type != "n" && type != "b")
            return unescaped(content);
        const double number = content.toDouble();
        if (!std::isfinite(number))
            return content;
        return is_date ? from_serial(number < 1 ? number : number + day_offset_) : Variant(number);
    }

    ZipArchive archive_;
    QMap<QString, QString> entries_by_type_;
    QStringList sheets_;
    QStringList strings_;
    QList<bool> date_styles_;
    int day_offset_ = 0;
};

} // namespace

std::vector<SheetRow> read_xlsx(const QByteArray& bytes, int sheet_index) {
    return Reader(bytes).rows(sheet_index);
}

} // namespace zt::io::workbook
