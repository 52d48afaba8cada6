#pragma once

#include "core/arc.h"
#include "core/contatori.h"
#include "tests/kit/company/company.h"

namespace zt::bench {

/// `count` loads of SEDE of 2 pieces of `article` at 5, in movements of 100 rows each, whose headers are the
/// documents 0, 1, ... of `origin` (empty: of none). The rows' triggers are set aside meanwhile, since the stock
/// they keep plays no part in what is timed, and put back as they were.
inline void add_movements(const test::Company& company, int count, const QString& article, const QString& origin = {}) {
    company.without_triggers("mmr", [&] {
        ARC.arcdit.send("set max_recursive_iterations = 100000");
        const int headers = count / 100;
        const int first = setta_valore_generatore(ARC.arcdit, "MMT_PROGRESSIVO");
        for (int header = 0; header < headers; ++header)
            setta_valore_generatore(ARC.arcdit, "MMT_PROGRESSIVO");
        const bool of_origin = !origin.isEmpty();
        const QString headers_statement =
            QString("insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, ese_codice, tva_codice,"
                    " cambio%1) with recursive n(i) as (select 0 union all select i + 1 from n where i < %2) select"
                    " %3 + i, 'ACQ', 'SEDE', curdate(), @ese_codice, 'EURO', 1%4 from n")
                .arg(of_origin ? ", documento_origine, doc_progressivo_origine" : "")
                .arg(headers - 1)
                .arg(first)
                .arg(of_origin ? ", :origin, i" : "");
        if (of_origin)
            ARC.arcdit.execute(headers_statement, origin);
        else
            ARC.arcdit.send(headers_statement);
        for (int header = 0; header < headers; header += 10)
            ARC.arcdit.execute(
                QString("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, quantita_entrate,"
                        " prezzo, importo, importo_euro, tipo_movimento) with recursive n(i) as (select 0 union all"
                        " select i + 1 from n where i < 999) select %1 + i div 100, i mod 100 + 1, :article,"
                        " 'SEDE', 2, 2, 5, 10, 10, 'normale' from n")
                    .arg(first + header),
                article);
    });
}

} // namespace zt::bench
