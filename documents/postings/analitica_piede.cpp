#include "documents/postings/analitica_piede.h"

#include "core/arc.h"
#include "core/contatori.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/programmi.h"
#include "documents/postings/registrazione.h"
#include "forms/details/dettagli.h"
#include "pricing/ripartizione.h"

namespace zt {
namespace {

/// The four amounts of one entry.
struct importi_quota {
    double dare = 0, avere = 0, dare_euro = 0, avere_euro = 0;
};

void scrivi_quota(TMyConnection_zt& connessione, const importo_piede& importo, const quota_centro& quota,
                  const importi_quota& importi) {
    constexpr int lunghezza_descrizione = 40;
    const int progressivo = setta_valore_generatore(connessione, "CEM_PROGRESSIVO", importo.dit_codice);
    connessione.insert("cem", {{"progressivo", progressivo},
                               {"documento_origine", importo.documento_origine},
                               {"doc_progressivo_origine", importo.doc_progressivo_origine},
                               {"doc_riga_origine", importo.doc_riga_origine},
                               {"cen_codice", quota.cen_codice},
                               {"tvc_codice", quota.tvc_codice.isEmpty() ? importo.tvc_codice : quota.tvc_codice},
                               {"gen_codice", importo.gen_codice},
                               {"csp_codice", ""},
                               {"data_registrazione", importo.data_documento},
                               {"ese_codice", sessione.esercizio_corrente},
                               {"numero_documento", importo.numero_documento},
                               {"serie_documento", importo.serie_documento},
                               {"data_documento", importo.data_documento},
                               {"cfg_tipo", importo.cfg_tipo},
                               {"cfg_codice", importo.cfg_codice},
                               {"descrizione", importo.descrizione.left(lunghezza_descrizione)},
                               {"importo_dare", importi.dare},
                               {"importo_avere", importi.avere},
                               {"importo_dare_euro", importi.dare_euro},
                               {"importo_avere_euro", importi.avere_euro}});

    // The form of the entries works in the login's company only.
    if (importo.gen_codice.isEmpty() && &connessione == &ARC.arcdit) {
        dopo_transazione([progressivo] {
            messaggio(msg::avviso, "non è stato acquistito il sottoconto contabile\rinserirlo manualmente");
            esegui_programma("GESCEM", progressivo);
        });
    }
}

} // namespace

void scrivi_analitica_piede(TMyConnection_zt& connessione, const importo_piede& dati) {
    importo_piede importo = dati;
    if (importo.cambio == 1 && importo.importo_dare == 0)
        importo.importo_dare = importo.importo_dare_euro;
    if (importo.cambio == 1 && importo.importo_avere == 0)
        importo.importo_avere = importo.importo_avere_euro;

    if (const auto quote = ripartizione_automatica(connessione, importo.gen_codice); !quote.empty()) {
        // Shares of a whole add up to the amount to the cent; shares of less than 100 % are only rounded.
        std::vector<totali::quota_riga> pesi;
        double percentuale = 0;
        for (const quota_centro& quota : quote) {
            pesi.push_back({.base = quota.percentuale});
            percentuale += quota.percentuale;
        }
        const auto parti = [&](double valore) {
            return arrotonda_importo(percentuale) == 100 ? totali::ripartisci(valore, 100, pesi)
                                                         : totali::quote_proporzionali(valore, 100, pesi);
        };
        const auto dare = parti(importo.importo_dare), avere = parti(importo.importo_avere);
        const auto dare_euro = parti(importo.importo_dare_euro), avere_euro = parti(importo.importo_avere_euro);
        for (std::size_t i = 0; i < quote.size(); ++i)
            scrivi_quota(connessione, importo, quote[i], {dare[i], avere[i], dare_euro[i], avere_euro[i]});
        return;
    }
    // Without a centre the user shares the amount out; another company's amount, which that form cannot reach, is
    // written without a centre rather than lost.
    if (importo.cen_codice.isEmpty() && &connessione == &ARC.arcdit) {
        apri_centri_riga({importo.documento_origine, importo.doc_progressivo_origine, importo.doc_riga_origine},
                         {.data_registrazione = importo.data_documento,
                          .gen_codice = importo.gen_codice,
                          .cfg_tipo = importo.cfg_tipo,
                          .cfg_codice = importo.cfg_codice,
                          .descrizione = importo.descrizione,
                          .numero_documento = importo.numero_documento,
                          .serie_documento = importo.serie_documento,
                          .data_documento = importo.data_documento,
                          .importo_dare = importo.importo_dare_euro,
                          .importo_avere = importo.importo_avere_euro,
                          .importo_dare_valuta = importo.importo_dare,
                          .importo_avere_valuta = importo.importo_avere,
                          .cambio = importo.cambio});
        return;
    }
    scrivi_quota(connessione, importo, {.cen_codice = importo.cen_codice},
                 {importo.importo_dare, importo.importo_avere, importo.importo_dare_euro, importo.importo_avere_euro});
}

} // namespace zt
