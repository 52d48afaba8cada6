#include "platform/io/spreadsheet/compound_file.h"

#include <algorithm>

// The file is a header and then sectors: the stream, the directory, the allocation table, and the index of that
// table's own sectors where the header has no room for it.
namespace zt::io::workbook {
namespace {

constexpr quint32 sector_size = 512;
constexpr quint32 links_per_sector = sector_size / 4;
constexpr quint32 links_in_header = 109;
constexpr quint32 directory_entry_size = 128;
/// Shorter streams would belong in the mini stream; padding them avoids it.
constexpr quint32 shortest_stream = 4096;

constexpr quint32 none = 0xFFFFFFFF;
constexpr quint32 end_of_chain = 0xFFFFFFFE;
constexpr quint32 table_sector = 0xFFFFFFFD;
constexpr quint32 index_sector = 0xFFFFFFFC;

enum EntryType : char { unused = 0, stream_entry = 2, root_entry = 5 };

struct Layout {
    quint32 stream_sectors = 0;
    quint32 table_sectors = 0;
    quint32 index_sectors = 0;

    quint32 directory() const { return stream_sectors; }
    quint32 table() const { return directory() + 1; }
    quint32 index() const { return table() + table_sectors; }
    quint32 total() const { return index() + index_sectors; }
    quint32 table_link(quint32 position) const { return position < table_sectors ? table() + position : none; }
};

Layout lay_out(quint32 stream_sectors) {
    Layout layout{.stream_sectors = stream_sectors};
    while (layout.table_sectors * links_per_sector < layout.total()) {
        ++layout.table_sectors;
        if (layout.table_sectors > links_in_header + layout.index_sectors * (links_per_sector - 1))
            ++layout.index_sectors;
    }
    return layout;
}

QByteArray header(const Layout& layout) {
    QByteArray bytes = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, 0);
    bytes += pack<quint16>({0x3E, 3, 0xFFFE, 9, 6, 0, 0, 0}); // version 3, byte order, sector sizes as powers of two
    bytes += pack<quint32>({0, layout.table_sectors, layout.directory(), 0, shortest_stream, end_of_chain, 0,
                            layout.index_sectors > 0 ? layout.index() : end_of_chain, layout.index_sectors});
    for (quint32 position = 0; position < links_in_header; ++position)
        bytes += pack<quint32>({layout.table_link(position)});
    return bytes;
}

QByteArray directory_entry(const QString& name, EntryType type, quint32 child, quint32 start, quint32 size) {
    constexpr char black = 1;
    const auto name_bytes = static_cast<quint16>(type == unused ? 0 : 2 * (name.size() + 1));
    const QByteArray entry = pack_utf16(name).leftJustified(64, 0) + pack<quint16>({name_bytes}) + char(type) + black +
                             pack<quint32>({none, none, child}) + QByteArray(36, 0) + pack<quint32>({start, size});
    return entry.leftJustified(directory_entry_size, 0);
}

QByteArray allocation_table(const Layout& layout) {
    QByteArray bytes;
    for (quint32 sector = 0; sector < layout.table_sectors * links_per_sector; ++sector)
        bytes += pack<quint32>({sector + 1 < layout.directory() ? sector + 1
                                : sector < layout.table()       ? end_of_chain
                                : sector < layout.index()       ? table_sector
                                : sector < layout.total()       ? index_sector
                                                                : none});
    return bytes;
}

QByteArray table_index(const Layout& layout) {
    QByteArray bytes;
    quint32 position = links_in_header;
    for (quint32 sector = layout.index(); sector < layout.total(); ++sector) {
        for (quint32 link = 1; link < links_per_sector; ++link)
            bytes += pack<quint32>({layout.table_link(position++)});
        bytes += pack<quint32>({sector + 1 < layout.total() ? sector + 1 : end_of_chain});
    }
    return bytes;
}

} // namespace

QByteArray pack_utf16(QStringView text) {
    // An empty view may have no characters to point at, which the copy must not be given.
    if (text.isEmpty())
        return {};
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

QByteArray compound_file(const QString& stream_name, QByteArray stream) {
    const quint32 sectors = (std::max<quint32>(stream.size(), shortest_stream) + sector_size - 1) / sector_size;
    const Layout layout = lay_out(sectors);
    stream.append(qsizetype{sectors} * sector_size - stream.size(), 0);
    return header(layout) + stream + directory_entry("Root Entry", root_entry, 1, end_of_chain, 0) +
           directory_entry(stream_name, stream_entry, none, 0, sectors * sector_size) +
           directory_entry({}, unused, none, 0, 0).repeated(2) + allocation_table(layout) + table_index(layout);
}

} // namespace zt::io::workbook
