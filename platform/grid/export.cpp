#include "platform/grid/export.h"

#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/grid/outline.h"
#include "platform/io/files.h"
#include "platform/io/spreadsheet.h"
#include "platform/sql/dataset.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace zt::grid {
namespace {

/// What every format is written from.
struct Table {
    const sql::Dataset& dataset;
    const Outline& outline;
    std::vector<const Column*> columns;
    QString title;
};

/// One line of a format that is a plain table: a group's title has one cell.
struct TableLine {
    Line::Kind kind;
    Variant::List values;
    QStringList texts;
};

TableLine footer_line(const Table& table, std::optional<int> group) {
    TableLine line{Line::Kind::group_footer};
    for (const Column* column : table.columns) {
        const std::vector<Total>& totals = table.outline.totals(*column, group);
        line.texts << table.outline.total_texts(*column, group).join("; ");
        const bool only_sum = totals.size() == 1 && totals.front().summary == Summary::sum;
        line.values.push_back(only_sum ? totals.front().value : line.texts.back());
    }
    return line;
}

TableLine table_line(const Table& table, Line source) {
    if (source.kind == Line::Kind::group_footer)
        return footer_line(table, source.index);
    if (source.kind == Line::Kind::group_title) {
        const QString title = table.outline.group_title(source.index);
        return {source.kind, {title}, {title}};
    }
    TableLine line{source.kind};
    for (const Column* column : table.columns) {
        line.values.push_back(table.dataset.row(source.index)[column->field]);
        line.texts << table.outline.cell_text(source.index, *column);
    }
    return line;
}

void for_each_line(const Table& table, const std::function<void(TableLine)>& visit) {
    for (int index = 0; index < table.outline.line_count(); ++index)
        visit(table_line(table, table.outline.line(index)));
    if (table.outline.has_summaries())
        visit(footer_line(table, {}));
}

io::Sheet to_sheet(const Table& table) {
    io::Sheet sheet{.title = table.title};
    for (const Column* column : table.columns)
        sheet.columns.push_back({.title = column->caption});
    for_each_line(table, [&](TableLine line) {
        if (line.kind != Line::Kind::row)
            sheet.bold_rows.insert(sheet.rows.size());
        sheet.rows.push_back(std::move(line.values));
    });
    return sheet;
}

QStringList to_text_lines(const Table& table) {
    static const QRegularExpression separator("\r\n|[\t\r\n]");
    const auto joined = [](QStringList texts) { return texts.replaceInStrings(separator, " ").join('\t'); };
    QStringList captions;
    for (const Column* column : table.columns)
        captions << column->caption;
    QStringList lines{joined(captions)};
    for_each_line(table, [&](const TableLine& line) { lines << joined(line.texts); });
    return lines;
}

QString to_html(const Table& table) {
    QString html = "<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                   table.title.toHtmlEscaped() +
                   "</title>\n<style>\n"
                   "table { border-collapse: collapse; font: 10pt sans-serif }\n"
                   "th, td { border: 1px solid #c8ccd2; padding: 2px 8px; white-space: pre-wrap }\n"
                   "th, .group, .total { background: #eef1f5; font-weight: bold }\n"
                   ".number { text-align: right }\n"
                   "</style>\n</head>\n<body>\n<table>\n<tr>";
    QStringList cell_tags;
    for (const Column* column : table.columns) {
        html += "<th>" + column->caption.toHtmlEscaped() + "</th>";
        cell_tags << (table.dataset[column->field].column().is_numeric() ? "<td class=\"number\">" : "<td>");
    }
    html += "</tr>\n";
    const QString title_tag = QString("<td colspan=\"%1\">").arg(table.columns.size());
    for_each_line(table, [&](const TableLine& line) {
        const bool is_title = line.kind == Line::Kind::group_title;
        html += line.kind == Line::Kind::row ? "<tr>" : is_title ? "<tr class=\"group\">" : "<tr class=\"total\">";
        for (qsizetype index = 0; index < line.texts.size(); ++index)
            html += (is_title ? title_tag : cell_tags[index]) + line.texts[index].toHtmlEscaped() + "</td>";
        html += "</tr>\n";
    });
    return html + "</table>\n</body>\n</html>\n";
}

/// Numbers and dates as programs read them, and texts without the characters that XML forbids.
QString xml_text(const Variant& value) {
    static const QRegularExpression forbidden(R"([\x00-\x08\x0B\x0C\x0E-\x1F\x{FFFE}\x{FFFF}])");
    switch (value.kind()) {
    case Variant::Kind::number: return plain_number_text(value.number());
    case Variant::Kind::date: return value.date().iso();
    case Variant::Kind::date_time: return value.date_time().iso();
    default: return value.text().replace(forbidden, " ");
    }
}

void write_totals(QXmlStreamWriter& xml, const Table& table, std::optional<int> group) {
    for (const Column* column : table.columns) {
        for (const auto& [summary, value] : table.outline.totals(*column, group)) {
            xml.writeStartElement("totale");
            xml.writeAttribute("campo", xml_text(column->field));
            xml.writeAttribute("tipo", summary_name(summary));
            xml.writeCharacters(xml_text(value));
            xml.writeEndElement();
        }
    }
}

void write_row(QXmlStreamWriter& xml, const Table& table, int row) {
    xml.writeStartElement("riga");
    for (const Column* column : table.columns) {
        xml.writeStartElement("campo");
        xml.writeAttribute("nome", xml_text(column->field));
        xml.writeCharacters(xml_text(table.dataset.row(row)[column->field]));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

QByteArray to_xml(const Table& table) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("griglia");
    std::vector<int> open_groups;
    const auto close_down_to = [&](int level) {
        for (; std::ssize(open_groups) > level; open_groups.pop_back()) {
            write_totals(xml, table, open_groups.back());
            xml.writeEndElement();
        }
    };
    for (int index = 0; index < table.outline.line_count(); ++index) {
        const Line line = table.outline.line(index);
        if (line.kind == Line::Kind::row) {
            write_row(xml, table, line.index);
        } else if (line.kind == Line::Kind::group_title) {
            close_down_to(table.outline.group(line.index).level);
            open_groups.push_back(line.index);
            xml.writeStartElement("gruppo");
            xml.writeAttribute("titolo", xml_text(table.outline.group_title(line.index)));
        }
    }
    close_down_to(0);
    write_totals(xml, table, {});
    xml.writeEndDocument();
    return bytes;
}

} // namespace

void export_rows(const sql::Dataset& dataset, const Arrangement& arrangement, const QString& path,
                 const QString& format) {
    Outline outline(dataset, arrangement);
    outline.set_all_expanded(true);
    const Table table{dataset, outline, arrangement.visible_columns(), QFileInfo(path).completeBaseName()};
    if (format == "xls")
        io::write_xls(path, to_sheet(table));
    else if (format == "xlsx")
        io::write_xlsx(path, to_sheet(table));
    else if (format == "html")
        io::write_text(path, to_html(table), io::Encoding::utf8);
    else if (format == "xml")
        io::write_file(path, to_xml(table));
    else if (format == "txt")
        io::write_lines(path, to_text_lines(table));
    else
        throw Error("formato di esportazione sconosciuto: " + format);
}

} // namespace zt::grid
