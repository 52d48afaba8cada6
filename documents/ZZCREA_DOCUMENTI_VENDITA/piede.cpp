#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"

#include "core/numeri.h"
#include "platform/base/error.h"

namespace zt {

void tdocven::crea_piede() {
    prepara_tipo_documento();
    const QString tipo_documento = query_tdo["tipo_documento"].text();
    totven.movven_testata(arcdit, tipo_documento, progressivo, true);

    if (importo_totale_documento != 0) {
        // The difference from the total as the totals count it, which leaves out what gifts and goods discounts
        // do not add.
        const double totale =
            arcdit
                .value("select importo_totale from " + famiglia.testata + " where progressivo = :progressivo",
                       progressivo)
                .number();
        if (const double differenza = arrotonda_importo(importo_totale_documento - totale); differenza != 0) {
            auto linee = arcdit.select("select id, importo_iva_rettifica from " + famiglia.iva +
                                           " where progressivo = :progressivo order by id",
                                       progressivo);
            if (!linee.empty()) {
                linee.last();
                arcdit.update(famiglia.iva, linee["id"].value(),
                              {{"importo_iva_rettifica",
                                arrotonda_importo(linee["importo_iva_rettifica"].number() + differenza)}});
            }
        }
        totven.movven_testata(arcdit, tipo_documento, progressivo, true);
    }

    // The totals changed the header.
    query_testata.close();
    crea_movmag = false;
    situazione.clear();
    // What the header read back served its rows: the next document takes its own from its type.
    tmo_codice.clear();
    tma_codice.clear();
    tmo_codice_collegato.clear();
    tma_codice_collegato.clear();
}

void tdocven::scrivi_riga_agevolata(TMyConnection_zt& connessione, const riga_agevolata& agevolata) {
    if (&connessione != &arcdit)
        throw Error("la riga va scritta sulla connessione del documento");
    const int progressivo_salvato = progressivo, riga_salvata = riga, progressivo_riga_salvato = progressivo_riga;
    const QString tdo_salvato = tdo_codice, cms_salvato = cms_codice, tipologia_salvata = tipologia;
    const bool movmag_salvato = crea_movmag;
    const auto ripristina = [&] {
        progressivo = progressivo_salvato;
        riga = riga_salvata;
        progressivo_riga = progressivo_riga_salvato;
        tdo_codice = tdo_salvato;
        cms_codice = cms_salvato;
        tipologia = tipologia_salvata;
        crea_movmag = movmag_salvato;
        riga_derivata = false;
        azzera_riga();
    };

    progressivo = agevolata.progressivo;
    riga = agevolata.riga;
    riga_fissa = true;
    riga_esistente = 0;
    tdo_codice = agevolata.tdo_codice;
    crea_movmag = false;
    riga_derivata = true;
    art_codice = agevolata.art_codice;
    art_descrizione1 = agevolata.descrizione1;
    art_descrizione2 = agevolata.descrizione2;
    tma_codice_righe = agevolata.tma_codice;
    tma_codice_collegato_righe = agevolata.tma_codice_collegato;
    tipo_movimento = agevolata.tipo_movimento;
    gen_codice = agevolata.gen_codice;
    tum_codice_righe = agevolata.tum_codice;
    tiv_codice = agevolata.tiv_codice;
    importo = agevolata.importo;
    id_origine_righe = agevolata.id_origine;
    try {
        crea_riga();
    } catch (...) {
        ripristina();
        throw;
    }
    ripristina();
}

} // namespace zt
