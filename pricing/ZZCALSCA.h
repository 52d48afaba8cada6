#pragma once

#include "core/database.h"
#include "pricing/scadenze.h"

namespace zt {

struct richiesta_scadenze {
    /// "C" or "F": the party's excluded months, if it has any, replace those of the terms.
    QString cfg_tipo;
    QString cfg_codice;
    QString tpa_codice;
    /// The total with VAT, and the VAT in it.
    double importo = 0, importo_euro = 0;
    double imposta = 0, imposta_euro = 0;
    /// The day from which the terms count.
    Date data_documento;
    /// The document's own instalments (`fvp`...), in order. When it has rows they replace those of the terms.
    const sql::Dataset* pagamento_personalizzato = nullptr;
};

/// Payment due dates. It only reads, and shows no messages.
class TCALSCA {
public:
    /// On the current company.
    TCALSCA();
    explicit TCALSCA(sql::Connection& connessione) : connessione(connessione) {}

    /// The instalments, which add up to the total. None for unknown terms, or terms of no instalments.
    std::vector<scadenze> calsca(const richiesta_scadenze& richiesta) const;

    /// The terms that `calsca` applies; the amounts and the date of the request play no part.
    condizioni_pagamento condizioni(const richiesta_scadenze& richiesta) const;

private:
    sql::Connection& connessione;
};

} // namespace zt
