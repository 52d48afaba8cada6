#pragma once

#include "platform/base/date.h"
#include "platform/sql/dataset.h"

#include <array>
#include <optional>

/// Units, currencies, discounts, mark-ups and row amounts, from the tables of the current company.
/// None of these touches `ARC.query_record_ditta`.
namespace zt {

/// The article's `tum_codice`; empty when there is no such article.
QString unita_misura_articolo(const QString& art_codice);
/// Both give 4 when the unit or the article does not exist.
int decimali_unita_misura(const QString& tum_codice);
int decimali_articolo(const QString& art_codice);
/// The VAT code's percentage; NULL when there is no such code.
Variant percentuale_iva(const QString& tiv_codice);

/// 6 when the currency does not exist.
int decimali_prezzo_valuta(const QString& tva_codice);
/// The rate of that day, else the currency's own, else 1; never 0. Company amount = amount / rate.
double cambio_valuta(const QString& tva_codice, Date data);

/// The percentage of a price that a discount code leaves: 90 for a 10% discount, 100 for an empty or unknown code.
double percentuale_totale_sconto(const QString& tsm_codice);

using percentuali_sconto = std::array<double, 8>;

/// What cascaded percentages leave of 100: taken off for `tipo` "sconto", added for any other ("maggiorazione").
double percentuale_totale(const QString& tipo, const percentuali_sconto& percentuali);
/// "10+5,5"
QString descrizione_sconto(const percentuali_sconto& percentuali);
/// The discount code with exactly these percentages; when there is none, a new one with the next four-digit code.
QString crea_tsm(const QString& tipo, const percentuali_sconto& percentuali);

/// The price raised by the mark-up category `trl_codice` and rounded to the step of its band (away from zero with
/// `superiore`). An unknown category leaves the price as it is.
double calcola_ricarico(const QString& trl_codice, double prezzo, int decimali, bool superiore = false);

/// The taxable part of an amount that includes VAT at `percentuale`.
double scorporo(double importo, double percentuale, int decimali);

struct dati_riga {
    /// "si" takes both discounts on the gross amount instead of one after the other.
    QString sconto_imponibile_lordo = "no";
    /// Anything but "no" means that the price includes VAT.
    QString listino_con_iva = "no";
    /// With a unit whose `gestione_minuti` is "si", 1.30 is an hour and a half.
    QString tum_codice;
    double quantita = 0;
    double prezzo = 0;
    double cambio = 1;
    double importo_sconto = 0;
    QString tiv_codice;
    /// The percentage of `tiv_codice` as its caller read it already, NULL for a code that does not exist; read by the
    /// code when unset.
    std::optional<Variant> percentuale_iva;
    QString tsm_codice;
    QString tsm_codice_art;
    /// Computes only the two VAT amounts, from the `importo` passed in.
    bool solo_iva = false;
};

struct importi_riga {
    double importo = 0;
    double importo_euro = 0;
    double importo_iva = 0;
    double importo_iva_euro = 0;
    /// After the two discount codes and before `importo_sconto`.
    double importo_scontato = 0;
};

/// Brings the amounts of a row up to date, each rounded by `arrotonda_importo`. With quantity or price 0 `importo`
/// stays as passed; an unknown VAT code leaves the VAT as passed. An amount that includes VAT stays gross.
/// Raises when `cambio` is 0.
void calcola_importi_riga(const dati_riga& riga, importi_riga& importi);

/// Sets `iva_sospensione` of a document header in edit to "no" when its accounting reason (`tco_codice`) or the
/// nation of the customer or supplier excludes deferred VAT.
void escludi_tco_tna_iva_sospensione(sql::Dataset& testata, const QString& cfg_codice);

/// One instalment of a payment.
struct scadenze {
    Date data_scadenza;
    double importo_scadenza = 0; ///< in the document's currency
    double importo_scadenza_euro = 0;
    QString tipo_pagamento; ///< a code of `tts`
};

} // namespace zt
