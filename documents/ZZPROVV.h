#pragma once

#include "core/database.h"

#include <map>
#include <optional>
#include <span>

namespace zt {

/// A sales row as its agent's commission sees it.
struct riga_provvigioni {
    QString tag_codice, cli_codice, ind_codice;
    /// The customer's and the article's commission categories.
    QString tp1_codice, art_codice, tp2_codice;
    /// "normale", "omaggio"...: only "normale" rows earn a commission.
    QString tipo_vendita = "normale";
    QString tlv_codice;
    /// In base units; the amount in the document's currency.
    double quantita = 0, prezzo = 0, prezzo_netto = 0, importo = 0;
    Date data_documento;
};

struct provvigioni_riga {
    double provvigioni = 0, provvigioni_ca = 0;
    /// Earned by selling above the net price, or lost below it (then negative).
    double importo_provvigioni = 0;
    QString conteggio_su_margine = "no";
};

/// The commission of a sales row: the article's own rule (`pva`) if it has one, else the first row of the agent's
/// table (`prv`) found by the key kinds of the company settings `provvigioni_01` to `_09`, then reduced for an agent
/// who has been inactive too long. The writer applies the area manager's share. Reads the current company; whether any
/// article has a rule, and whether an agent has any rate, is read once for the object's life.
class TPROVV {
public:
    TPROVV();
    provvigioni_riga assegna_provvigioni(const riga_provvigioni& riga);

private:
    bool cerca_provvigione(const QString& tipo_chiave, const riga_provvigioni& riga);
    void abbatti_per_inattivita(const riga_provvigioni& riga, provvigioni_riga& risultato);

    TMyQuery_zt prv, tag, documento;
    std::optional<bool> articoli_con_regole;
    std::map<QString, bool> agente_con_tariffe;
};

namespace provvigioni {

/// A threshold of discount or markup (%), and the commission percentage from it on.
struct fascia {
    double soglia = 0, percentuale = 0;
};

/// How far the price sold is below the net price, in percent of it: negative above it. 0 without price, net price
/// or quantity.
double scostamento(double prezzo, double prezzo_netto, double quantita, double importo);

/// The percentage of the last band whose threshold is neither 0 nor above the deviation: discount bands for a
/// positive deviation, markup bands (by its size) for a negative one. Without such a band, `base`.
double percentuale_fasce(double base, double scostamento, std::span<const fascia> sconti,
                         std::span<const fascia> maggiorazioni);

/// What `percentuale_abbattimento` leaves of the percentage, rounded to a whole number, halves to even.
double abbatti(double provvigioni, double percentuale_abbattimento);

} // namespace provvigioni
} // namespace zt
