#pragma once

#include "platform/sql/dataset.h"

#include <functional>
#include <utility>

namespace zt {

struct colonna_esportata {
    QString campo;
    QString titolo;
};

struct opzioni_esportazione {
    /// The columns that a grid shows; none exports every field under its own name.
    std::vector<colonna_esportata> griglia;
    /// Writes name + "_" + today + ".xlsx" into the export folder instead of asking for a file.
    bool usa_cartella_esportazione = false;
    /// Then opens the file in its program.
    bool apri = true;
};

/// Writes the rows that the dataset shows to a workbook, without moving in it. Gives the file's path, or "" when the
/// user cancelled the dialog. Raises when the file cannot be written.
QString esporta_xls(const sql::Dataset& dataset, const QString& nome_esportazione,
                    const opzioni_esportazione& opzioni = {});

/// The exports that the grids offer on their menus: the format and its menu item.
inline constexpr std::pair<const char*, const char*> voci_esportazione[] = {
    {"xls", "esportazione dati in formato Excel / Open Office [XLS]"},
    {"xlsx", "esportazione dati in formato Excel / Open Office [XLSX]"},
    {"html", "esportazione dati in formato HTML"},
    {"xml", "esportazione dati in formato XML"},
    {"txt", "esportazione dati in formato TXT"}};

/// Asks where to export in a grid's format ("xls", "html", "xml", "txt" ...), proposing `nome`, normalised, in the
/// export folder; writes the file through `scrivi` and opens it in its program. Gives the file, or "" when the user
/// cancelled. What `scrivi` raises reaches the caller, and nothing is opened.
QString esporta_in_formato(const QString& nome, const QString& estensione,
                           const std::function<void(const QString& file)>& scrivi);

/// One sheet of an xls or xlsx file, read as texts. Sheets, rows and columns count from 0.
class foglio_xls {
public:
    /// Raises when the file or the sheet cannot be read.
    explicit foglio_xls(const QString& file, int foglio = 0);

    /// -1 for an empty sheet.
    int ultima_riga() const { return static_cast<int>(righe.size()) - 1; }
    /// Numbers and dates in Italian; "" for an empty cell and outside the sheet.
    QString testo(int colonna, int riga) const;

private:
    std::vector<Variant::List> righe;
};

} // namespace zt
