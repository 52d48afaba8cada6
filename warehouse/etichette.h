#pragma once

#include "platform/base/date.h"
#include "platform/report/component.h"

#include <QHash>
#include <QStringList>

#include <optional>

/// The article labels of a print: the per-user table `arc_ordinamento.etiart`, one row for each line of up to three
/// labels side by side, each in its columns `_01`, `_02` or `_03`. A print program fills it through a
/// `foglio_etichette` and prints it with `report_etichette` (report_etichette.h).
namespace zt {

/// The barcode types of a label, as the manual rows offer them: "UPC-A", "UPC-E", "EAN-13", ... "MSI".
const QStringList& tipi_barcode();

/// The label type of the company's default barcode, setting `codice_barre`: "code 128" gives "Code 128", "code 39"
/// "Code 39", "ean 13" "EAN-13", "ean 8" "EAN-8"; any other setting gives "".
QString tipo_barcode_ditta(const QString& codice_barre);

/// The symbology that prints a label type or a company default; nothing for an empty or unknown text.
std::optional<report::Symbology> simbologia_barcode(const QString& tipo);

/// Where a print takes its articles from; the document modes read their rows from a label list.
enum class selezione_etichette {
    manuale,
    automatica,
    documenti_vendita,
    documenti_acquisto,
    movimenti_magazzino,
    giacenza_deposito,
    lettore,
};

/// What holds for all the labels of one print.
struct parametri_etichette {
    selezione_etichette selezione = selezione_etichette::manuale;
    /// The sales price list, and the day on which its price must be valid.
    QString tlv_codice;
    Date data_riferimento;
    /// Prices with VAT.
    bool con_iva = false;
    /// Looks up each article's active promotion.
    bool promozioni = false;
    /// Labels in a row, 1 to 3.
    int colonne = 3;
    /// How prices and the cost are written: ",0.00;-,0.00;#".
    QString formato_display;
    /// A cost handed by the caller for one article, which its labels print in place of the last load price.
    QString art_codice_costo;
    double prezzo_costo = 0;
    /// A customer whose own article codes the labels carry.
    QString cli_codice;
};

/// The row of a label list that gave an article, in the document and movement modes.
struct voce_elenco_etichette {
    /// "vendite", "acquisti" or "magazzino".
    QString modulo;
    /// The kind of document: "ddt", "bolla", "fattura immediata", ...
    QString tipo_documento;
    int progressivo = 0;
    int riga = 0;
};

/// One article to label.
struct articolo_etichette {
    QString art_codice;
    /// How many labels; none below 1.
    int numero = 0;
    QString note;
    /// Printed in place of the article's own barcode, in its type.
    QString codice_barre, tipo_barcode;
    QString lot_codice;
    /// In the document and movement modes.
    std::optional<voce_elenco_etichette> voce;
};

/// The labels of one print, written into the current user's rows of `etiart`. The rows are numbered 1, 2, 3 ... in
/// the order they start, and the rows written are sent in batches; `chiudi` writes the rest. A text longer than its
/// column is cut to it. An article without a price, a location or a VAT code still gets its labels, with what it has.
///
///     foglio_etichette foglio(parametri);           // the user's labels of the last print are gone
///     foglio.inizio(riga_inizio, colonna_inizio);   // only when there is something to label
///     foglio.scrivi({.art_codice = "A1", .numero = 2});
///     foglio.chiudi();
class foglio_etichette {
public:
    explicit foglio_etichette(parametri_etichette parametri);
    foglio_etichette(const foglio_etichette&) = delete;
    foglio_etichette& operator=(const foglio_etichette&) = delete;
    ~foglio_etichette();

    /// Leaves the rows before `riga` empty and the first label at `colonna` of that row (both from 1; a column
    /// beyond `colonne` is the last).
    void inizio(int riga, int colonna);
    /// Writes the labels of one article, after those written so far.
    void scrivi(const articolo_etichette& articolo);
    /// Writes the row still open and whatever waits to be sent.
    void chiudi();

    /// The rows started so far.
    int righe() const { return autoinc; }

private:
    struct dati_articolo;
    struct riga_documento;

    dati_articolo leggi_articolo(const articolo_etichette& articolo) const;
    void riempi_documento(dati_articolo& dati, const voce_elenco_etichette& voce) const;
    void promozione(dati_articolo& dati) const;
    void scrivi_etichetta(const dati_articolo& dati, const articolo_etichette& articolo);
    QString costo_codificato(double costo) const;
    void nuova_riga();
    void chiudi_riga();
    void invia();

    parametri_etichette parametri;
    /// The list exists, and whether its prices include VAT.
    bool listino_esiste = false, listino_con_iva = false;
    /// The substitute of each digit and of the comma in the printed cost; empty when the cost is not coded.
    QHash<QChar, QString> codifica_costo;
    bool codice_articolo_etiart = false;

    int autoinc = 0;
    int posizione = 1;
    /// The open row, by column, and the rows waiting to be sent.
    QHash<QString, Variant> riga;
    bool riga_aperta = false;
    std::vector<Variant::List> in_attesa;
    /// Every column that a label writes, with its empty value and its length (0: no limit).
    struct colonna {
        QString nome;
        Variant vuoto;
        int lunghezza = 0;
    };
    std::vector<colonna> colonne_tabella;
    /// Those of `etiart` in the order of a row's values.
    QStringList nomi_colonne;
};

} // namespace zt
