#include "core/excel.h"

#include "core/configurazione.h"
#include "core/programmi.h"
#include "core/sessione.h"
#include "core/testi.h"
#include "platform/io/paths.h"
#include "platform/io/spreadsheet.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace zt {

namespace {

QString scegli_file(const QString& nome_esportazione, bool usa_cartella_esportazione) {
    const QString& cartella = installazione.cartella_esporta;
    if (usa_cartella_esportazione) {
        io::make_folder(cartella);
        return io::join_path(cartella, io::safe_file_name(nome_esportazione, "_" + today().text("yyyyMMdd") + ".xlsx"));
    }
    return ui::choose_file_to_save({.path = io::join_path(cartella, io::safe_file_name(nome_esportazione, ".xlsx")),
                                    .filter = "file Excel (*.xlsx)",
                                    .default_suffix = "xlsx"});
}

io::Sheet componi_foglio(const sql::Dataset& dataset, const std::vector<colonna_esportata>& griglia) {
    io::Sheet foglio;
    std::vector<int> campi;
    for (const auto& [campo, titolo] : griglia) {
        campi.push_back(dataset.column_index(campo));
        foglio.columns.push_back({.title = titolo});
    }
    for (int campo = 0; griglia.empty() && campo < dataset.column_count(); ++campo) {
        campi.push_back(campo);
        foglio.columns.push_back({.title = dataset.columns()[campo].name});
    }

    foglio.rows.reserve(dataset.record_count());
    for (const auto& riga : dataset) {
        io::SheetRow& celle = foglio.rows.emplace_back();
        celle.reserve(campi.size());
        for (const int campo : campi) {
            const sql::Cell cella = riga.field(campo);
            celle.push_back(cella.column().kind == sql::FieldKind::blob ? Variant() : cella.value());
        }
    }
    return foglio;
}

void scrivi_foglio(const QString& file, const sql::Dataset& dataset, const QString& titolo,
                   const std::vector<colonna_esportata>& griglia) {
    const ui::WaitCursor attesa;
    io::Sheet foglio = componi_foglio(dataset, griglia);
    foglio.title = titolo;
    foglio.author = sessione.utente_corrente;
    io::write_spreadsheet(file, foglio);
}

} // namespace

QString esporta_xls(const sql::Dataset& dataset, const QString& nome_esportazione,
                    const opzioni_esportazione& opzioni) {
    QString file = scegli_file(nome_esportazione, opzioni.usa_cartella_esportazione);
    if (file.isEmpty())
        return {};
    scrivi_foglio(file, dataset, nome_esportazione, opzioni.griglia);
    if (opzioni.apri)
        apri_documento(file);
    return file;
}

QString esporta_in_formato(const QString& nome, const QString& estensione,
                           const std::function<void(const QString& file)>& scrivi) {
    QString file = ui::choose_file_to_save(
        {.path = io::join_path(installazione.cartella_esporta, normalizza_codice(nome, true) + '.' + estensione),
         .filter = QString("file %1(*.%2)").arg(estensione.toUpper(), estensione),
         .default_suffix = estensione});
    if (file.isEmpty())
        return {};
    scrivi(file);
    apri_documento(file);
    return file;
}

foglio_xls::foglio_xls(const QString& file, int foglio) : righe(io::read_spreadsheet(file, foglio)) {}

QString foglio_xls::testo(int colonna, int riga) const {
    if (riga < 0 || riga > ultima_riga() || colonna < 0 || colonna >= std::ssize(righe[riga]))
        return {};
    return righe[riga][colonna].text();
}

} // namespace zt
