#include "core/arc.h"
#include "core/numeri.h"
#include "pricing/ZZTOTVEN/passi.h"
#include "pricing/analitica_totali.h"

namespace zt::totali_vendita {

void aggiorna_analitica_piede(TMyConnection_zt& connessione, const sql::Dataset& testata, bool decrementa,
                              const scrittore_analitica& scrivi_analitica) {
    const auto colonna = [&](const char* nome) { return testata[nome].number(); };
    struct importo_footer {
        int riga;
        double importo;
        const char* gen_codice;
        const char* descrizione;
    };
    const importo_footer importi[] = {
        {900001, colonna("importo_spese_trasporto"), "gen_codice_trasporto", "Spese trasporto"},
        {900002, colonna("importo_bollo"), "gen_codice_bollo", "Spese bollo"},
        {900003, colonna("importo_spese_incasso"), "gen_codice_incasso", "Spese incasso"},
        {900004, colonna("importo_spese_extra"), "gen_codice_spese_extra", "Spese extra"},
        {900005, -colonna("importo_sconto_cassa"), "gen_codice_sconto_cassa", "Sconto cassa"},
        {900006, -(colonna("importo_sconto_finale") + colonna("importo_sconto")), "gen_codice_sconti_fattura",
         "Sconti finali"},
    };
    const double cambio = colonna("cambio") == 0 ? 1 : colonna("cambio");
    const double segno = decrementa ? -1 : 1;
    // Sales amounts are credits; a discount is a negative credit.
    for (const importo_footer& footer : importi)
        totali::aggiorna_analitica_piede(connessione,
                                         {.dit_codice = sessione.ditta_corrente,
                                          .documento_origine = testata["tipo_documento"].text() + " ven",
                                          .doc_progressivo_origine = testata["progressivo"].integer(),
                                          .doc_riga_origine = footer.riga,
                                          .gen_codice = testata[footer.gen_codice].text(),
                                          .descrizione = footer.descrizione,
                                          .cen_codice = testata["cen_codice"].text(),
                                          .tvc_codice = testata["tvc_codice"].text(),
                                          .cfg_tipo = "C",
                                          .cfg_codice = testata["cli_codice"].text(),
                                          .data_documento = testata["data_documento"].date(),
                                          .serie_documento = testata["serie_documento"].text(),
                                          .numero_documento = testata["numero_documento"].number(),
                                          .cambio = cambio,
                                          .importo_avere = segno * arrotonda_importo(footer.importo),
                                          .importo_avere_euro = segno * arrotonda_importo(footer.importo / cambio)},
                                         scrivi_analitica);
}

} // namespace zt::totali_vendita
