#include "core/arc.h"
#include "pricing/ZZTOTVEN/passi.h"
#include "pricing/analitica_totali.h"

#include <iterator>

namespace zt::totali_vendita {

void aggiorna_analitica_piede(TMyConnection_zt& connessione, const sql::Dataset& testata, bool decrementa,
                              const scrittore_analitica& scrivi_analitica) {
    const auto voce = [&](int riga, const char* importo, const char* gen_codice, const char* descrizione) {
        return totali::voce_piede{riga, testata[importo].number(), testata[gen_codice].text(), descrizione};
    };
    std::vector<totali::voce_piede> voci{
        voce(900001, "importo_spese_trasporto", "gen_codice_trasporto", "Spese trasporto"),
        voce(900002, "importo_bollo", "gen_codice_bollo", "Spese bollo"),
        voce(900003, "importo_spese_incasso", "gen_codice_incasso", "Spese incasso"),
        voce(900004, "importo_spese_extra", "gen_codice_spese_extra", "Spese extra"),
    };
    std::ranges::copy(totali::sconti_piede(testata), std::back_inserter(voci));
    totali::aggiorna_analitica_piedi(connessione,
                                     {.dit_codice = sessione.ditta_corrente,
                                      .documento_origine = testata["tipo_documento"].text() + " ven",
                                      .doc_progressivo_origine = testata["progressivo"].integer(),
                                      .cen_codice = testata["cen_codice"].text(),
                                      .tvc_codice = testata["tvc_codice"].text(),
                                      .cfg_tipo = "C",
                                      .cfg_codice = testata["cli_codice"].text(),
                                      .data_documento = testata["data_documento"].date(),
                                      .serie_documento = testata["serie_documento"].text(),
                                      .numero_documento = testata["numero_documento"].number(),
                                      .cambio = testata["cambio"].number() == 0 ? 1 : testata["cambio"].number()},
                                     voci, decrementa, scrivi_analitica, totali::senza_conto::voce_da_completare);
}

} // namespace zt::totali_vendita
