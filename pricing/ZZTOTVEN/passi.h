#pragma once

#include "pricing/famiglie.h"
#include "pricing/servizi_totali.h"

#include <vector>

/// The steps of the sales totals that work on the stored rows and entries rather than on the VAT lines.
namespace zt::totali_vendita {

/// A row as the reduced rate on significant goods sees it.
struct riga_agevolabile {
    qint64 id = 0;
    int riga = 0;
    int id_origine = 0;
    QString art_codice;
    /// `bene_significativo_iva_agevolata` of its article: "si", "no" or anything else.
    QString significativo;
    QString tiv_codice;
    double importo = 0;

    /// What the step did to it.
    bool modificata = false;
    bool cancellata = false;
    /// Its price and discounts are cleared: it is the excess of a significant good.
    bool eccedenza = false;
};

/// A reduced-rate row to write, split from the row of `riga` (an index into the rows).
struct riga_da_aggiungere {
    std::size_t da = 0;
    int riga = 0;
    double importo = 0;
};

/// Undoes the split of a previous recompute, then gives the reduced code to the work rows and to the significant goods
/// within what the work is worth, splitting off the first one that exceeds it. Rows in `riga` order.
std::vector<riga_da_aggiungere> ripartisci_agevolata(std::vector<riga_agevolabile>& righe, const QString& agevolata);

/// The step on the stored rows of a document, within the caller's transaction.
void iva_agevolata(TMyConnection_zt& connessione, const famiglia_documenti& famiglia, const sql::Dataset& testata,
                   const QString& tdo_codice, const QString& agevolata, const scrittore_riga& crea_riga);

/// Keeps one set of analytic entries for each footer amount of a stored header.
void aggiorna_analitica_piede(TMyConnection_zt& connessione, const sql::Dataset& testata, bool decrementa,
                              const scrittore_analitica& scrivi_analitica);

} // namespace zt::totali_vendita
