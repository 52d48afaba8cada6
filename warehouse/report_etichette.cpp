#include "warehouse/report_etichette.h"

#include "core/arc.h"
#include "core/testi.h"
#include "platform/io/paths.h"
#include "warehouse/etichette.h"

namespace zt {

namespace {

constexpr std::array barcode = {"pp_DBBarCode1", "pp_DBBarCode2", "pp_DBBarCode3"};
constexpr std::array prezzo = {"ppDBText1", "ppDBText5", "ppDBText3"};
constexpr std::array immagine = {"pp_immagine_01", "pp_immagine_02", "pp_immagine_03"};
constexpr std::array prezzo_promozioni = {"pp_prezzo_promozioni_01", "pp_prezzo_promozioni_02",
                                          "pp_prezzo_promozioni_03"};

/// The columns of a field for the three labels: "codice_01", "codice_02", "codice_03".
std::array<QString, 3> colonne(const char* nome) {
    return {QString(nome) + "_01", QString(nome) + "_02", QString(nome) + "_03"};
}

} // namespace

report_etichette::report_etichette(report::Report& frame, const sql::Dataset& righe) : frame(frame), righe(righe) {
    frame.template_loaded.connect([this] {
        modello.reset();
        immagini_trovate.clear();
    });
    frame.before_print.connect([this] { prima_della_stampa(); });
    frame.on_before_print("ppDetailBand_eti", [this] { prima_della_riga(); });
}

void report_etichette::prima_della_stampa() {
    for (std::size_t n = 0; n < 3; ++n) {
        etichette.barcode[n] = frame.find(barcode[n]);
        etichette.prezzo[n] = frame.find(prezzo[n]);
        etichette.immagine[n] = frame.find(immagine[n]);
    }
    if (!modello) {
        originali salvati;
        for (std::size_t n = 0; n < 3; ++n) {
            if (const auto* codice = etichette.barcode[n])
                salvati.simbologie[n] = codice->symbology;
            if (const auto* testo = etichette.prezzo[n])
                salvati.stili_prezzo[n] = testo->font.style;
        }
        modello = salvati;
    }
    for (const auto& nomi : {prezzo, prezzo_promozioni})
        for (const char* nome : nomi)
            if (auto* testo = frame.find(nome))
                testo->format = formato_display;
    simbologia_ditta = simbologia_barcode(ARC.dit["codice_barre"].text());
    immagini_trovate.clear();
}

void report_etichette::prima_della_riga() {
    if (!modello)
        return;
    simbologie();
    immagini();
    prezzi_promossi();
}

void report_etichette::simbologie() {
    for (std::size_t n = 0; n < 3; ++n) {
        auto* codice = etichette.barcode[n];
        if (!codice)
            continue;
        static const auto tipi = colonne("tipo_barcode");
        const auto propria = simbologia_barcode(righe[tipi[n]].text());
        if (const auto scelta = propria ? propria : simbologia_ditta ? simbologia_ditta : modello->simbologie[n])
            codice->symbology = *scelta;
    }
}

void report_etichette::immagini() {
    for (std::size_t n = 0; n < 3; ++n) {
        auto* foto = etichette.immagine[n];
        if (!foto)
            continue;
        static const auto codici = colonne("codice");
        const QString file = file_immagine(righe[codici[n]].text());
        foto->visible = !file.isEmpty() && foto->load_picture(file);
    }
}

void report_etichette::prezzi_promossi() {
    for (std::size_t n = 0; n < 3; ++n) {
        auto* testo = etichette.prezzo[n];
        if (!testo || !modello->stili_prezzo[n])
            continue;
        testo->font.style = *modello->stili_prezzo[n];
        static const auto promozioni = colonne("promozioni");
        testo->font.style.strike_out = testo->font.style.strike_out || righe[promozioni[n]] == "si";
    }
}

QString report_etichette::file_immagine(const QString& codice) {
    if (codice.isEmpty())
        return {};
    const auto trovato = immagini_trovate.constFind(codice);
    if (trovato != immagini_trovate.cend())
        return *trovato;

    QString file = io::resolve_path(
        ARC.arcdit.value("select pathname_immagine from art where codice = :codice", codice).text().trimmed());
    if (file.isEmpty() || !io::file_exists(file)) {
        const QString base = io::join_path(sessione.cartella_documenti_ditta,
                                           "articoli/foto_degli_articoli/" + normalizza_codice(codice, true));
        file = io::file_exists(base + ".jpg") ? base + ".jpg" : io::file_exists(base + ".bmp") ? base + ".bmp" : "";
    }
    immagini_trovate.insert(codice, file);
    return file;
}

} // namespace zt
