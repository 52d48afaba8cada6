// The end of an order's production: its fulfilment, closing it, and reversing what was fulfilled.

#include "core/arc.h"
#include "core/programmi.h"
#include "core/sessione.h"
#include "core/transazioni.h"
#include "production/GGGESORDP.h"
#include "production/GGSTOORDP01.h"
#include "production/storno_evasione.h"

namespace zt {

void TGESORDP::v_chiusura_ordineClick() {
    const int progressivo = tabella["progressivo"].integer();
    if (progressivo == 0)
        return;
    const bool chiuso = esegui_in_transazione([progressivo] { chiudi_ordine(progressivo); });
    tabella.refresh();
    apri_righe();
    if (chiuso)
        v_chiusura_ordine.set_enabled(false);
}

/// The fulfilment to reverse: the only one at once, else the one the user picks from the order's finished-goods
/// loads. STOORDP then reverses it, or every one when none is named.
void TGESORDP::v_storno_evasioneClick() {
    const int progressivo = tabella["progressivo"].integer();
    if (progressivo == 0)
        return;
    TMyQuery_zt mmt_ordp{
        ARC.arcdit,
        "select mmt.data_registrazione, mmt.progressivo, mmt.tmo_codice, tmo.descrizione tmo_descrizione,"
        " mmt.tma_codice, tma.descrizione tma_descrizione, mmt.numero_documento, mmt.serie_documento,"
        " mmt.data_documento, coalesce((select sum(mmr.quantita) from mmr where mmr.progressivo = mmt.progressivo"
        " and mmr.art_codice = :art_codice and mmr.doc_riga_origine = 0), 0) quantita"
        " from mmt left join tmo on tmo.codice = mmt.tmo_codice left join tma on tma.codice = mmt.tma_codice"
        " where mmt.documento_origine = 'ordini produzione' and mmt.doc_progressivo_origine = :progressivo"
        " and exists (select 1 from mmr where mmr.progressivo = mmt.progressivo and mmr.art_codice = :art_codice"
        " and mmr.doc_riga_origine = 0)"
        " order by mmt.data_registrazione, mmt.progressivo"};
    mmt_ordp.open(tabella["art_codice"].text(), progressivo);
    int movimento = 0;
    if (mmt_ordp.record_count() != 1) {
        const auto scelta = ui::create<TSTOORDP01>();
        scelta->movimenti = &mmt_ordp;
        scelta->opt_situazione = tabella["situazione"].text();
        scelta->ShowModal();
        if (scelta->mmt_progressivo == 0) {
            abilita_codice();
            return;
        }
        movimento = std::max(scelta->mmt_progressivo, 0);
    }
    sessione.valori_passati.fill({});
    if (movimento != 0)
        sessione.valori_passati[1] = movimento;
    esegui_programma("STOORDP", progressivo, true);
    tabella.refresh();
    apri_righe();
    abilita_codice();
}

} // namespace zt
