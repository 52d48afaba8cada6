#pragma once

#include "platform/report/report.h"

#include <QHash>

#include <array>

namespace zt::sql {
class Dataset;
}

namespace zt {

/// What the label report does for each row of `etiart` it prints: each barcode in its label's type, else in the
/// company's default (`codice_barre`), else in the template's; the picture of each label's article; and the price
/// of a promoted label struck out. The template names its components as ETIART_STANDARD.RTM does: the detail band
/// `ppDetailBand_eti`, the barcodes `pp_DBBarCode1` to `3`, the prices `ppDBText1`, `ppDBText5` and `ppDBText3`, the
/// promoted prices `pp_prezzo_promozioni_01` to `03` and the pictures `pp_immagine_01` to `03`. A template without some
/// of them prints without their work.
///
/// A picture is the file of the article's `pathname_immagine`, else `articoli/foto_degli_articoli/CODE.jpg` or
/// `.bmp` in the company's documents folder, CODE being the label code with the characters that a file name cannot
/// hold turned into "_"; a label without one shows none.
class report_etichette {
public:
    /// Hooks itself to the report's events. `righe` is the print query; both must outlive it.
    report_etichette(report::Report& frame, const sql::Dataset& righe);

    /// How the prices and the promoted prices print, ",0.00;-,0.00;#"; set before the print.
    QString formato_display;

private:
    struct originali {
        std::array<std::optional<report::Symbology>, 3> simbologie;
        std::array<std::optional<report::FontStyle>, 3> stili_prezzo;
    };
    /// The components of each label that the rows change, found once a print; null where the template has none.
    struct componenti {
        std::array<report::Component*, 3> barcode{}, prezzo{}, immagine{};
    };

    void prima_della_stampa();
    void prima_della_riga();
    void simbologie();
    void immagini();
    void prezzi_promossi();
    /// The picture file of a label code, looked for once a print.
    QString file_immagine(const QString& codice);

    report::Report& frame;
    const sql::Dataset& righe;
    /// As the template has them, before the first row changed them.
    std::optional<originali> modello;
    componenti etichette;
    std::optional<report::Symbology> simbologia_ditta;
    QHash<QString, QString> immagini_trovate;
};

} // namespace zt
