#pragma once

#include "core/arc.h"
#include "forms/details/dettagli.h"

namespace zt {

/// Inserts a posting of that row into `tabella`, under the next number of the counter "TABELLA_PROGRESSIVO", which it
/// gives. A `descrizione` is cut to the 40 characters that postings hold.
int inserisci_registrazione(const QString& tabella, const origine_riga& origine, sql::Values colonne);

/// A cost or revenue centre's share of an amount.
struct quota_centro {
    QString cen_codice;
    QString tvc_codice;
    double percentuale = 100;

    double di(double importo) const { return percentuale * importo / 100; }
};

/// The shares of an amount on the account `gen_codice`, when the account is split automatically: the article's
/// (`cac`), when it has any, else the account's own (`cgc`), in their order; none otherwise.
std::vector<quota_centro> ripartizione_automatica(TMyConnection_zt& connessione, const QString& gen_codice,
                                                  const QString& art_codice = {});

} // namespace zt
