#pragma once

#include "core/importi.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

/// The arithmetic of the sales totals, over values that `TTOTVEN` has read. Every amount is rounded by
/// `arrotonda_importo` (R) where docs/totals.md says, each running total after each addition.
namespace zt::totali_vendita {

/// What the totals need of a VAT code (`tiv`).
struct codice_iva {
    bool esiste = false;
    double percentuale = 0;
    bool fuori_campo = false;
    bool bollo = false;
    bool soggetto_ritenuta = false;
    bool sconto_testata = false;
    /// The code that carries the split-payment reversal of this one; may be empty.
    QString codice_split_payment;
};

using codici_iva = std::map<QString, codice_iva>;

/// The amounts that a recompute writes on a VAT line; all 0 before it starts.
struct importi_calcolati {
    double importo_sconto_percentuale = 0;
    double importo_sconto = 0;
    double importo_sconto_cassa = 0;
    double importo_cassa_professionisti = 0;
    double importo_extra = 0;
    double importo_trasporto = 0;
    double importo_bollo = 0;
    double importo_incasso = 0;
    double importo_imponibile = 0;
    double importo_iva = 0;

    bool operator==(const importi_calcolati&) const = default;
};

/// A VAT line (`fvi`...): one per code and movement.
struct riga_iva {
    /// 0 for a line that the recompute adds.
    qint64 id = 0;
    QString tiv_codice;
    QString tipo_movimento = "normale";
    /// Kept by the database from the rows.
    double importo = 0;
    double importo_imponibile_trasporto = 0;
    /// Kept by the document writer.
    double importo_iva_rettifica = 0;
    /// The "normale" rows of this code whose articles keep out of the header discounts, and of the cash discount.
    /// A returnable container that is kept out takes the whole line out.
    double escluso_sconti_testata = 0;
    double escluso_sconto_cassa = 0;
    codice_iva iva;
    /// As stored before this recompute.
    importi_calcolati letti;
    importi_calcolati calcolati;
    /// Empty, and so deleted at the end.
    bool cancellata = false;

    bool normale() const { return tipo_movimento == "normale"; }
    bool omaggio() const { return tipo_movimento == "omaggio"; }
    /// The amount after the three discounts.
    double netto() const;
    /// Takes a spread charge. A line without goods, which only carries charges, never does.
    bool ammessa_spese() const { return normale() && !iva.fuori_campo && importo != 0; }
};

/// A transport tariff (`tti` with its brackets).
struct tariffa_trasporto {
    double importo_minimo = 0;
    double importo_soglia_addebito_globale = 0;
    double importo_assoluto = 0;
    double importo_percentuale = 0;
    /// (`importo_scaglione`, `importo_addebito`), ascending.
    std::vector<std::pair<double, double>> scaglioni_importo;
    struct scaglione_peso {
        double peso = 0, importo_fisso = 0, importo_unitario = 0;
    };
    /// Ascending by weight.
    std::vector<scaglione_peso> scaglioni_peso;
};

/// An extra-charge tariff (`tabadd`).
struct tariffa_extra {
    double importo_percentuale = 0;
    double importo_assoluto = 0;
    /// "globale", "colli" or "confezioni".
    QString tipo_addebito;
};

/// A collection charge per instalment of a payment type (`tsi`).
struct spesa_incasso {
    double importo_assoluto = 0;
    double importo_percentuale = 0;
};

/// Everything about the document that the arithmetic reads.
struct documento {
    /// The kind passed by the caller, which picks the steps, and the header's own.
    QString tipo_documento;
    QString tipo_documento_testata;
    /// "no": prices without VAT.
    QString listino_con_iva = "no";

    /// The percentages that the header's discount codes leave, when the header names a code.
    std::optional<double> percentuale_sconto;
    std::optional<double> percentuale_sconto_cassa;
    /// The header's amount discount.
    double importo_sconto = 0;
    /// A deferred invoice's discounts taken over from its delivery notes, by code and movement.
    struct sconti_riportati {
        QString tiv_codice, tipo_movimento;
        double importo_sconto_percentuale = 0, importo_sconto = 0, importo_sconto_cassa = 0;
    };
    std::vector<sconti_riportati> riportati;

    /// Professional fund, Enasarco and withholding.
    bool fattura_professionisti = false;
    bool ritenuta_manuale = false;
    double cassa_digitata = 0, enasarco_digitato = 0, ritenuta_digitata = 0;
    double percentuale_cassa = 0;
    bool cassa_soggetta_ritenuta = false;
    /// The sum of the rows' contributions, when Enasarco applies.
    double enasarco = 0;
    /// `abbattimento_irpef` and `percentuale_ritenuta` of the header's withholding code.
    std::optional<std::pair<double, double>> ritenuta;
    QString tiv_codice_cassa_professionisti;

    bool addebito_spese_fattura = false;

    /// Extras: the tariff, when it applies and exists; the header's amount as stored.
    std::optional<tariffa_extra> tariffa_spese_extra;
    int numero_colli = 0, numero_confezioni = 0;
    double importo_spese_extra = 0;
    bool ripartizione_spese_extra = false;
    QString tiv_codice_spese_extra;

    /// Transport: typed, or computed from the article's price, else the tariff.
    bool trasporto_manuale = false;
    double importo_spese_trasporto = 0;
    bool trasporto_calcolato = false;
    double prezzo_articolo_trasporto = 0;
    std::optional<tariffa_trasporto> tariffa_spese_trasporto;
    double peso_netto = 0;
    /// Another document of the customer on that day charges transport already, and the customer pays once a day.
    bool trasporto_gia_addebitato = false;

    /// Stamp duty: typed, or computed above the threshold (`tbo`: `importo_minimo`, `importo_addebito`).
    bool bollo_manuale = false;
    double importo_bollo = 0;
    std::optional<std::pair<double, double>> tariffa_bollo;
    QString tiv_codice_spese_bollo;

    /// Collection: typed, or computed per instalment when the terms charge it and the month allows it.
    bool incasso_manuale = false;
    double importo_spese_incasso = 0;
    bool incasso_calcolato = false;
    bool ripartizione_spese_incasso = false;
    QString tiv_codice_spese_incasso;
    /// The instalments of a total with VAT (`importo`) and its VAT.
    std::function<std::vector<scadenze>(double importo, double imposta)> rate;
    /// By payment type.
    std::map<QString, spesa_incasso> spese_incasso;

    /// Split payment, and the code that carries its reversal when a code names none.
    bool split_payment = false;
    QString tiv_codice_storno_enti_pubblici;

    codici_iva codici;
    std::vector<riga_iva> righe;
};

/// The header columns that a recompute writes.
struct totali_testata {
    double importo_totale = 0, importo_totale_imponibile = 0, importo_totale_iva = 0;
    double importo_sconto_finale = 0, importo_sconto = 0, importo_sconto_cassa = 0;
    double importo_spese_extra = 0, importo_spese_trasporto = 0, importo_bollo = 0, importo_spese_incasso = 0;
    double importo_cassa_professionisti = 0, importo_enasarco = 0, importo_ritenuta = 0;
    /// The total with the VAT that the public body pays itself.
    double importo_totale_pa = 0;
    /// Split payment was applied.
    bool split_payment = false;
};

/// Works out every VAT line of `documento.righe`, adding the lines that charges need, and the header totals. Lines
/// left empty are marked `cancellata`, except the last one.
totali_testata calcola(documento& documento);

/// A line's VAT and taxable amount from its amount, discounts and charges.
void calcola_iva(riga_iva& riga, const QString& listino_con_iva);

} // namespace zt::totali_vendita
