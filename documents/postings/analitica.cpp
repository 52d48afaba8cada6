#include "core/messaggi.h"
#include "core/programmi.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "documents/postings/registrazione.h"

namespace zt {
namespace {

void scrivi_quota(const origine_riga& origine, const dati_centri& dati, const quota_centro& quota,
                  const QString& csp_codice) {
    const int progressivo = inserisci_registrazione(
        "cem", origine,
        {{"cen_codice", quota.cen_codice},
         {"tvc_codice", quota.tvc_codice},
         {"gen_codice", dati.gen_codice},
         {"csp_codice", csp_codice},
         {"data_registrazione", dati.data_registrazione},
         {"ese_codice", dati.ese_codice.isEmpty() ? sessione.esercizio_corrente : dati.ese_codice},
         {"numero_documento", dati.numero_documento},
         {"serie_documento", dati.serie_documento},
         {"data_documento", dati.data_documento},
         {"cfg_tipo", dati.cfg_tipo},
         {"cfg_codice", dati.cfg_codice},
         {"descrizione", dati.descrizione},
         {"importo_dare", quota.di(dati.importo_dare_valuta)},
         {"importo_avere", quota.di(dati.importo_avere_valuta)},
         {"importo_dare_euro", quota.di(dati.importo_dare)},
         {"importo_avere_euro", quota.di(dati.importo_avere)}});

    if (dati.gen_codice.isEmpty()) {
        dopo_transazione([progressivo] {
            messaggio(msg::avviso, "non è stato acquistito il sottoconto contabile\rinserirlo manualmente");
            esegui_programma("GESCEM", progressivo);
        });
    }
}

void scrivi_ripartizione(const origine_riga& origine, const dati_centri& dati, std::vector<quota_centro> quote,
                         const opzioni_analitica& opzioni) {
    if (!opzioni.cen_codice.isEmpty())
        quote = {{.cen_codice = opzioni.cen_codice}};
    if (quote.empty())
        throw Error("per la ripartizione fissa va indicato il centro di costo o ricavo");

    const QString voce_articolo =
        ARC.arcdit.value("select tvc_codice from art where codice = :codice", dati.art_codice).text();
    for (quota_centro& quota : quote) {
        if (!voce_articolo.isEmpty())
            quota.tvc_codice = voce_articolo;
        else if (quota.tvc_codice.isEmpty())
            quota.tvc_codice = opzioni.tvc_codice;
        scrivi_quota(origine, dati, quota, opzioni.csp_codice);
    }
}

} // namespace

void scrivi_analitica(const origine_riga& origine, dati_centri dati, const opzioni_analitica& opzioni) {
    if (dati.cambio == 1 && dati.importo_dare_valuta == 0)
        dati.importo_dare_valuta = dati.importo_dare;
    if (dati.cambio == 1 && dati.importo_avere_valuta == 0)
        dati.importo_avere_valuta = dati.importo_avere;

    std::vector<quota_centro> quote;
    if (!opzioni.esiste_documento_origine && !opzioni.ripartizione_fissa)
        quote = ripartizione_automatica(ARC.arcdit, dati.gen_codice, dati.art_codice);

    if (!quote.empty() || opzioni.ripartizione_fissa)
        scrivi_ripartizione(origine, dati, std::move(quote), opzioni);
    else if (opzioni.solo_automatica)
        return;
    else if (opzioni.cen_codice.isEmpty() || opzioni.esiste_documento_origine)
        apri_centri_riga(origine, dati);
    else
        scrivi_quota(origine, dati, {opzioni.cen_codice, opzioni.tvc_codice}, opzioni.csp_codice);
}

} // namespace zt
