#include "pricing/analitica_totali.h"

#include "pricing/righe_iva.h"

namespace zt::totali {

void aggiorna_analitica_piede(TMyConnection_zt& connessione, const importo_piede& importo,
                              const scrittore_analitica& scrivi_analitica) {
    const auto voci =
        connessione.select("select * from cem where documento_origine = :documento_origine and "
                           "doc_progressivo_origine = :doc_progressivo_origine and "
                           "doc_riga_origine = :doc_riga_origine order by id",
                           importo.documento_origine, importo.doc_progressivo_origine, importo.doc_riga_origine);
    const bool vuoto =
        (importo.importo_dare_euro == 0 && importo.importo_avere_euro == 0) || importo.gen_codice.isEmpty();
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

} // namespace zt::totali
