#include "platform/io/files.h"
#include "platform/io/spreadsheet/cells.h"
#include "platform/io/spreadsheet/compound_file.h"

#include <QHash>

#include <bit>
#include <map>

// No packaged library writes BIFF8, so this is the least of it that spreadsheet programs ask for.
namespace zt::io {
namespace {

using namespace workbook;

constexpr std::size_t row_limit = 65'536;
constexpr std::size_t column_limit = 256;
constexpr qsizetype record_limit = 8224;
constexpr char wide_characters = 1;

enum RecordType : quint16 {
    bof = 0x0809,
    eof = 0x000A,
    code_page = 0x0042,
    date_mode = 0x0022,
    workbook_window = 0x003D,
    font = 0x0031,
    number_format = 0x041E,
    cell_format = 0x00E0,
    named_style = 0x0293,
    sheet_entry = 0x0085,
    shared_strings = 0x00FC,
    continuation = 0x003C,
    column_info = 0x007D,
    dimensions = 0x0200,
    text_cell = 0x00FD,
    number_cell = 0x0203,
    sheet_window = 0x023E,
    pane = 0x0041,
};

QByteArray words(std::initializer_list<std::size_t> numbers) {
    QByteArray bytes;
    for (const std::size_t number : numbers)
        bytes += pack<quint16>({static_cast<quint16>(number)});
    return bytes;
}

QByteArray record(RecordType type, const QByteArray& data = {}) {
    return words({type, static_cast<std::size_t>(data.size())}) + data;
}

QByteArray begin_of_stream(std::size_t kind) {
    return record(bof, words({0x0600, kind, 0x0DBB, 0x07CC, 0, 0, 6, 0}));
}

QByteArray short_text(const QString& text) {
    return QByteArray(1, static_cast<char>(text.size())) + wide_characters + pack_utf16(text);
}

/// The texts of all cells, each stored once.
class SharedStrings {
public:
    quint32 index_of(const QString& text) {
        ++uses_;
        const auto known = indexes_.constFind(text);
        if (known != indexes_.cend())
            return *known;
        texts_ << text;
        return indexes_[text] = texts_.size() - 1;
    }

    QByteArray records() const {
        QByteArrayList blocks{pack<quint32>({uses_, static_cast<quint32>(texts_.size())})};
        for (const QString& text : texts_)
            append(blocks, text);
        QByteArray bytes;
        for (const QByteArray& block : blocks)
            bytes += record(bytes.isEmpty() ? shared_strings : continuation, block);
        return bytes;
    }

private:
    /// A text is split between records only when it fits in none; each piece repeats the character width.
    static void append(QByteArrayList& blocks, QStringView text) {
        if (blocks.back().size() + 3 + 2 * text.size() > record_limit && blocks.back().size() > 8)
            blocks << QByteArray();
        blocks.back() += words({static_cast<std::size_t>(text.size())});
        while (true) {
            qsizetype length = std::min(text.size(), (record_limit - blocks.back().size() - 1) / 2);
            if (length < text.size() && text[length].isLowSurrogate())
                --length;
            blocks.back() += wide_characters + pack_utf16(text.first(length));
            text = text.sliced(length);
            if (text.isEmpty())
                return;
            blocks << QByteArray();
        }
    }

    QHash<QString, quint32> indexes_;
    QStringList texts_;
    quint32 uses_ = 0;
};

/// The cell formats in use, after the fifteen style formats and the default one that every workbook begins with.
class Formats {
public:
    static constexpr std::size_t default_index = 15;

    std::size_t index_of(const Style& style) {
        const auto [entry, added] = indexes_.try_emplace(style, default_index + styles_.size());
        if (added)
            styles_.push_back(style);
        return entry->second;
    }

    QByteArray records() const {
        constexpr std::size_t first_custom_format = 164;
        constexpr std::size_t bold_font = 5; // the fifth font: number 4 is never used
        QByteArray formats;
        QByteArray cells =
            record(cell_format, words({0, 0, 0xFFF5, 0x20, 0, 0, 0, 0, 0, 0x20C0})).repeated(default_index);
        for (std::size_t index = 0; index < styles_.size(); ++index) {
            const auto& [pattern, bold] = styles_[index];
            const std::size_t format = pattern.isEmpty() ? 0 : first_custom_format + index;
            if (format != 0)
                formats += record(number_format, words({format, static_cast<std::size_t>(pattern.size())}) +
                                                     wide_characters + pack_utf16(pattern));
            cells += record(cell_format, words({bold ? bold_font : 0, format, 1, 0x20, 0x0C00, 0, 0, 0, 0, 0x20C0}));
        }
        return font_record(400).repeated(4) + font_record(700) + formats + cells +
               record(named_style, words({0x8000, 0xFF00}));
    }

private:
    static QByteArray font_record(std::size_t weight) {
        return record(font, words({200, 0, 0x7FFF, weight, 0, 0, 0}) + short_text("Arial"));
    }

    std::vector<Style> styles_{Style{}};
    std::map<Style, std::size_t> indexes_{{Style{}, default_index}};
};

QByteArray worksheet(const Sheet& sheet, const Page& page, SharedStrings& strings, Formats& formats) {
    QByteArray bytes = begin_of_stream(0x10);
    const std::vector<double> widths = column_widths(sheet);
    for (std::size_t column = 0; column < widths.size(); ++column)
        bytes += record(column_info, words({column, column, static_cast<std::size_t>(widths[column] * 256),
                                            Formats::default_index, 0, 0}));
    const auto rows = static_cast<quint32>(page.end_row - page.first_row + (page.has_titles ? 1 : 0));
    bytes += record(dimensions, pack<quint32>({0, rows}) + words({0, widths.size(), 0}));

    for_each_cell(sheet, page, [&](const Cell& cell) {
        const QByteArray place = words(
            {static_cast<std::size_t>(cell.row), static_cast<std::size_t>(cell.column), formats.index_of(cell.style)});
        if (const auto* text = std::get_if<QString>(&cell.value))
            bytes += record(text_cell, place + pack<quint32>({strings.index_of(*text)}));
        else
            bytes += record(number_cell, place + pack<quint64>({std::bit_cast<quint64>(std::get<double>(cell.value))}));
    });

    const std::size_t selected = page.first_row == 0 ? 0x0600 : 0;
    const std::size_t frozen = page.has_titles ? 0x0108 : 0;
    bytes += record(sheet_window, words({0x00B6 | selected | frozen, 0, 0, 0x40, 0, 0, 0, 0, 0}));
    if (page.has_titles)
        bytes += record(pane, words({0, 1, 1, 0, 2}));
    return bytes + record(eof);
}

} // namespace

void write_xls(const QString& path, const Sheet& sheet) {
    const std::vector<Page> pages = paginate(sheet, row_limit, column_limit);
    SharedStrings strings;
    Formats formats;
    QByteArrayList worksheets;
    for (const Page& page : pages)
        worksheets << worksheet(sheet, page, strings, formats);

    const QByteArray head = begin_of_stream(0x05) + record(code_page, words({1200})) +
                            record(workbook_window, words({0, 0, 0x4000, 0x2000, 0x38, 0, 0, 1, 600})) +
                            record(date_mode, words({0})) + formats.records();
    const QByteArray tail = strings.records() + record(eof);
    const auto sheet_entries = [&](qsizetype offset) {
        QByteArray bytes;
        for (qsizetype index = 0; index < worksheets.size(); offset += worksheets[index++].size())
            bytes += record(sheet_entry,
                            pack<quint32>({static_cast<quint32>(offset)}) + words({0}) + short_text(pages[index].name));
        return bytes;
    };
    const qsizetype first_offset = head.size() + sheet_entries(0).size() + tail.size();
    write_file(path, compound_file("Workbook", head + sheet_entries(first_offset) + tail + worksheets.join()));
}

} // namespace zt::io
