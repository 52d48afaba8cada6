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

ExportTable::Cell cell(Variant value, QString text, bool number) {
    return {.value = std::move(value), .text = std::move(text), .number = number};
}

ExportTable::Line footer_line(const Table& table, std::optional<int> group) {
    ExportTable::Line line{ExportTable::Line::Kind::total};
    for (const Column* column : table.columns) {
        const std::vector<Total>& totals = table.outline.totals(*column, group);
        const QString text = table.outline.total_texts(*column, group).join("; ");
        const bool only_sum = totals.size() == 1 && totals.front().summary == Summary::sum;
        line.cells.push_back(
            cell(only_sum ? totals.front().value : text, text, table.dataset[column->field].column().is_numeric()));
    }
    return line;
}

ExportTable::Line table_line(const Table& table, Line source) {
    if (source.kind == Line::Kind::group_footer)
        return footer_line(table, source.index);
    if (source.kind == Line::Kind::group_title) {
        const QString title = table.outline.group_title(source.index);
        ExportTable::Cell whole = cell(title, title, false);
        whole.span = static_cast<int>(table.columns.size());
        return {ExportTable::Line::Kind::group, {whole}};
    }
    ExportTable::Line line;
    for (const Column* column : table.columns)
        line.cells.push_back(cell(table.dataset.row(source.index)[column->field],
                                  table.outline.cell_text(source.index, *column),
                                  table.dataset[column->field].column().is_numeric()));
    return line;
}

ExportTable to_table(const Table& table) {
    ExportTable result{.title = table.title};
    ExportTable::Line& captions = result.lines.emplace_back(ExportTable::Line::Kind::title);
    for (const Column* column : table.columns)
        captions.cells.push_back(cell(column->caption, column->caption, false));
    for (int index = 0; index < table.outline.line_count(); ++index)
        result.lines.push_back(table_line(table, table.outline.line(index)));
    if (table.outline.has_summaries())
        result.lines.push_back(footer_line(table, {}));
    return result;
}

/// The first line of titles heads the sheet and stays in view.
io::Sheet to_sheet(const ExportTable& table) {
    io::Sheet sheet{.title = table.title};
    for (const ExportTable::Line& line : table.lines) {
        if (line.kind == ExportTable::Line::Kind::title && sheet.columns.empty() && sheet.rows.empty()) {
            for (const ExportTable::Cell& title : line.cells)
                sheet.columns.push_back({.title = title.text});
            continue;
        }
        if (line.kind != ExportTable::Line::Kind::row)
            sheet.bold_rows.insert(sheet.rows.size());
        io::SheetRow& row = sheet.rows.emplace_back();
        for (const ExportTable::Cell& cell : line.cells) {
            row.push_back(cell.value);
            row.resize(row.size() + cell.span - 1);
        }
    }
    return sheet;
}

QStringList to_text_lines(const ExportTable& table) {
    QStringList lines;
    for (const ExportTable::Line& line : table.lines) {
        QStringList texts;
        for (const ExportTable::Cell& cell : line.cells)
            texts << io::one_line(cell.text);
        lines << texts.join('\t');
    }
    return lines;
}

QString to_html(const ExportTable& table) {
    QString html = "<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                   table.title.toHtmlEscaped() +
                   "</title>\n<style>\n"
                   "table { border-collapse: collapse; font: 10pt sans-serif }\n"
                   "th, td { border: 1px solid #c8ccd2; padding: 2px 8px; white-space: pre-wrap }\n"
                   "th, .group, .total { background: #eef1f5; font-weight: bold }\n"
                   ".number { text-align: right }\n"
                   "</style>\n</head>\n<body>\n<table>\n";
    using enum ExportTable::Line::Kind;
    for (const ExportTable::Line& line : table.lines) {
        html += line.kind == group ? "<tr class=\"group\">" : line.kind == total ? "<tr class=\"total\">" : "<tr>";
        const QString tag = line.kind == title ? "th" : "td";
        for (const ExportTable::Cell& cell : line.cells) {
            html += '<' + tag;
            if (cell.span > 1)
                html += QString(" colspan=\"%1\"").arg(cell.span);
            if (cell.number && tag == "td")
                html += " class=\"number\"";
            html += '>' + cell.text.toHtmlEscaped() + "</" + tag + '>';
        }
        html += "</tr>\n";
    }
    return html + "</table>\n</body>\n</html>\n";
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

QString xml_text(const Variant& value) {
    static const QRegularExpression forbidden(R"([\x00-\x08\x0B\x0C\x0E-\x1F\x{FFFE}\x{FFFF}])");
    switch (value.kind()) {
    case Variant::Kind::number: return plain_number_text(value.number());
    case Variant::Kind::date: return value.date().iso();
    case Variant::Kind::date_time: return value.date_time().iso();
    default: return value.text().replace(forbidden, " ");
    }
}

void export_rows(const sql::Dataset& dataset, const Arrangement& arrangement, const QString& path,
                 const QString& format) {
    Outline outline(dataset, arrangement);
    outline.set_all_expanded(true);
    const Table table{dataset, outline, arrangement.visible_columns(), QFileInfo(path).completeBaseName()};
    if (format == "xml")
        io::write_file(path, to_xml(table));
    else
        export_table(to_table(table), path, format);
}

void export_table(const ExportTable& table, const QString& path, const QString& format) {
    if (format == "xls")
        io::write_xls(path, to_sheet(table));
    else if (format == "xlsx")
        io::write_xlsx(path, to_sheet(table));
    else if (format == "html")
        io::write_text(path, to_html(table), io::Encoding::utf8);
    else if (format == "txt")
        io::write_lines(path, to_text_lines(table));
    else
        throw Error("formato di esportazione sconosciuto: " + format);
}

} // namespace zt::grid
