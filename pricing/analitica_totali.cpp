#include "pricing/analitica_totali.h"

#include "core/numeri.h"
#include "platform/base/number.h"
#include "pricing/righe_iva.h"

namespace zt::totali {

void aggiorna_analitica_piede(TMyConnection_zt& connessione, const importo_piede& importo,
                              const scrittore_analitica& scrivi_analitica, senza_conto regola) {
    const auto voci =
        connessione.select("select * from cem where documento_origine = :documento_origine and "
                           "doc_progressivo_origine = :doc_progressivo_origine and "
                           "doc_riga_origine = :doc_riga_origine order by id",
                           importo.documento_origine, importo.doc_progressivo_origine, importo.doc_riga_origine);
    const bool vuoto = (importo.importo_dare_euro == 0 && importo.importo_avere_euro == 0) ||
                       (regola == senza_conto::nessuna_voce && importo.gen_codice.isEmpty());
    if (voci.empty()) {
        if (!vuoto)
            scrivi_analitica(connessione, importo);
        return;
    }
    if (vuoto) {
        for (const auto& voce : voci)
            connessione.execute("delete from cem where id = :id", voce["id"].value());
        return;
    }

    const auto nuove = [&](const char* colonna, double totale) {
        std::vector<double> vecchie;
        for (const auto& voce : voci)
            vecchie.push_back(voce[colonna].number());
        return riproporziona(vecchie, totale);
    };
    const auto dare = nuove("importo_dare", importo.importo_dare);
    const auto avere = nuove("importo_avere", importo.importo_avere);
    const auto dare_euro = nuove("importo_dare_euro", importo.importo_dare_euro);
    const auto avere_euro = nuove("importo_avere_euro", importo.importo_avere_euro);
    for (int i = 0; i < voci.record_count(); ++i) {
        sql::Values colonne{{"data_registrazione", importo.data_documento},
                            {"data_documento", importo.data_documento},
                            {"serie_documento", importo.serie_documento},
                            {"numero_documento", importo.numero_documento},
                            {"importo_dare", dare[i]},
                            {"importo_avere", avere[i]},
                            {"importo_dare_euro", dare_euro[i]},
                            {"importo_avere_euro", avere_euro[i]},
                            {"cfg_codice", importo.cfg_codice}};
        // The shares of a split keep their own centres and items.
        if (voci.record_count() == 1) {
            colonne.emplace_back("tvc_codice", importo.tvc_codice);
            if (!importo.cen_codice.isEmpty())
                colonne.emplace_back("cen_codice", importo.cen_codice);
        }
        connessione.update("cem", voci.row(i)["id"].value(), colonne);
    }
}

std::vector<voce_piede> sconti_piede(const sql::Dataset& testata) {
    return {
        {900005, -testata["importo_sconto_cassa"].number(), testata["gen_codice_sconto_cassa"].text(), "Sconto cassa"},
        {900006, -(testata["importo_sconto_finale"].number() + testata["importo_sconto"].number()),
         testata["gen_codice_sconti_fattura"].text(), "Sconti finali"}};
}

void aggiorna_analitica_piedi(TMyConnection_zt& connessione, const importo_piede& documento,
                              std::span<const voce_piede> voci, bool decrementa,
                              const scrittore_analitica& scrivi_analitica, senza_conto regola) {
    const double segno = decrementa ? -1 : 1;
    for (const voce_piede& voce : voci) {
        importo_piede importo = documento;
        importo.doc_riga_origine = voce.riga;
        importo.gen_codice = voce.gen_codice;
        importo.descrizione = voce.descrizione;
        const double valore = segno * arrotonda_importo(voce.importo);
        const double euro = segno * arrotonda_importo(divide(voce.importo, documento.cambio));
        // Sales amounts are credits and purchase amounts debits; a discount is a negative one.
        (documento.cfg_tipo == "C" ? importo.importo_avere : importo.importo_dare) = valore;
        (documento.cfg_tipo == "C" ? importo.importo_avere_euro : importo.importo_dare_euro) = euro;
        aggiorna_analitica_piede(connessione, importo, scrivi_analitica, regola);
    }
}

} // namespace zt::totali
