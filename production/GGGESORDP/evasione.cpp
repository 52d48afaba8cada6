// The end of an order's production: its fulfilment, closing it, and reversing what was fulfilled.

#include "core/arc.h"
#include "core/finestre.h"
#include "core/messaggi.h"
#include "core/programmi.h"
#include "core/sessione.h"
#include "core/transazioni.h"
#include "platform/base/scoped.h"
#include "production/GGCARLTMEVAPP.h"
#include "production/GGEVAORDP.h"
#include "production/GGEVAORDPINT.h"
#include "production/GGGESORDP.h"
#include "production/GGGESORDPEV.h"
#include "production/GGSTOORDP01.h"
#include "production/evasione_ordine.h"
#include "production/storno_evasione.h"

namespace zt {
namespace {

/// `quantita_prodotti` of the order's last completed phase, by descending sequence; 0 when none is completed.
double prodotti_ultima_fase(int progressivo) {
    return ARC.arcdit
        .value("select quantita_prodotti from opc where progressivo = :progressivo and situazione = 'completata'"
               " order by sequenza desc limit 1",
               progressivo)
        .number();
}

bool fasi_completate(int progressivo) {
    return !ARC.arcdit.exists("select id from opc where progressivo = :progressivo and situazione <> 'completata'"
                              " limit 1",
                              progressivo);
}

/// What the questions decided for one order: fulfil it, leave it out (No to its open references), or write nothing at
/// all (a dialog that the user may not run).
enum class risposta_evasione { evadere, saltare, abbandonare };

/// Asks, before anything is written, what the fulfilment of one order needs: whether to go on despite its open
/// purchase references, the component quantities of an interactive unload (`interattivo`), and the sharing out of
/// its prepared lots, which the answers put in `richiesta`.
risposta_evasione chiedi_prima_di_evadere(richiesta_evasione& richiesta, bool interattivo) {
    const domande_evasione domande = prepara_evasione(richiesta);
    if (!domande.riferimenti_aperti.isEmpty() && messaggio(msg::domanda_no, domande.riferimenti_aperti) != msg::si)
        return risposta_evasione::saltare;
    if (interattivo && domande.scarico_interattivo) {
        std::vector<materia_prima> materie_prime = domande.materie_prime;
        if (!modifica_quantita_materie_prime(materie_prime))
            return risposta_evasione::abbandonare;
        for (const materia_prima& materia : materie_prime)
            richiesta.quantita_interattive[materia.riga] = materia.quantita;
    }
    for (const lotti_da_scegliere& riga : lotti_da_ripartire(richiesta)) {
        auto scelti = ripartisci_lotti_approntati({.documento_origine = "ordine produzione",
                                                   .doc_progressivo_origine = richiesta.progressivo,
                                                   .doc_riga_origine = riga.riga},
                                                  riga.art_codice, riga.quantita, richiesta.saldo_acconto);
        if (!scelti)
            return risposta_evasione::abbandonare;
        richiesta.lotti_scelti[riga.riga] = std::move(*scelti);
    }
    return risposta_evasione::evadere;
}

} // namespace

/// Back on the key with the order as an action left it: the same record is shown again, so the buttons that its new
/// state enables are worked out here rather than on a change of record.
void TGESORDP::mostra_ordine_riletto() {
    abilita_codice();
    abilitazioni();
}

/// "evadi": the order shown, or its whole tree of sub-orders, is fulfilled in one transaction, once every question
/// has been asked; the form then shows the order as the fulfilment left it.
void TGESORDP::v_evasioneClick() {
    const int progressivo = tabella["progressivo"].integer();
    if (progressivo == 0)
        return;
    const auto tipo = ARC.arcdit.select("select conferma_evasione, scarico_componenti_interattivo from top"
                                        " where codice = :codice",
                                        tabella["top_codice"].text());
    if (tipo["conferma_evasione"] == "si" && tabella["abilita_evasione"] != "si") {
        messaggio(msg::errore, "l'ordine non è abilitato all'evasione");
        return;
    }
    if (sessione.esercizio_chiuso_magazzino) {
        messaggio(msg::errore, "l'esercizio di magazzino è chiuso");
        return;
    }
    if (tabella.editing())
        scrivi_record();
    const bool avanzamento_fasi = tabella["avanzamento_fasi"] == "si";
    if (avanzamento_fasi && !fasi_completate(progressivo)) {
        messaggio(msg::avviso, "non sono state completate tutte le fasi di lavorazione");
        abilita_codice();
        return;
    }

    const auto rileggi = [this] {
        tabella.refresh();
        apri_righe();
        assegna_codice();
        mostra_ordine_riletto();
    };
    const double residua = tabella["quantita"].number() - tabella["quantita_evasa"].number();
    double proposta = residua;
    if (avanzamento_fasi && tabella["situazione"] == "inserito")
        proposta = prodotti_ultima_fase(progressivo);
    if (proposta == 0)
        proposta = residua;

    const bool interattivo = tipo["scarico_componenti_interattivo"] == "si";
    const auto dialogo = crea_finestra<TGESORDPEV>("GESORDPEV");
    if (!dialogo)
        return rileggi();
    dialogo->quantita = proposta;
    dialogo->cifre_decimali_quantita = decimali_finito;
    dialogo->evasione_collegati_abilitata = !interattivo;
    dialogo.form->ShowModal();
    if (!dialogo->conferma)
        return rileggi();
    if (dialogo->quantita <= 0) {
        messaggio(msg::errore, "la quantità da evadere deve essere maggiore di zero");
        return rileggi();
    }

    const richiesta_evasione base{.modo = modo_evasione::ordine,
                                  .progressivo = progressivo,
                                  .quantita = dialogo->quantita,
                                  .saldo_acconto = dialogo->saldo_acconto,
                                  .saldo_materie_prime = dialogo->saldo_materie_prime,
                                  .scarti = dialogo->scarti,
                                  .data_registrazione = dialogo->data_registrazione};
    std::vector<richiesta_evasione> richieste;
    try {
        std::vector<ordine_collegato> ordini{{.progressivo = progressivo, .quantita = base.quantita}};
        if (dialogo->evasione_collegati && !interattivo)
            ordini = raccogli_ordini_collegati(progressivo, base.quantita);
        for (const ordine_collegato& ordine : ordini) {
            if (!ordine.frn_codice.isEmpty())
                continue;
            richiesta_evasione richiesta = base;
            richiesta.progressivo = ordine.progressivo;
            richiesta.quantita = ordine.quantita;
            const risposta_evasione risposta = chiedi_prima_di_evadere(richiesta, interattivo && ordini.size() == 1);
            if (risposta == risposta_evasione::abbandonare)
                return rileggi();
            if (risposta == risposta_evasione::evadere)
                richieste.push_back(std::move(richiesta));
        }
    } catch (const Error& errore) {
        messaggio(msg::errore, errore.message());
        return rileggi();
    }

    if (!richieste.empty()) {
        const ScopedValue in_evasione(esplosione, true);
        esegui_in_transazione([&] {
            for (const richiesta_evasione& richiesta : richieste)
                evadi_ordine(richiesta);
        });
    }
    rileggi();
}

/// "avanzamento fasi": the phases are recorded, and an order whose phases are all completed goes on to the batch
/// fulfilment with what its last phase produced.
void TGESORDP::v_evasione_fasiClick() {
    const int progressivo = tabella["progressivo"].integer();
    if (progressivo == 0)
        return;
    if (tabella.editing())
        scrivi_record();
    esegui_programma("EVAFAS", progressivo, true);
    if (fasi_completate(progressivo) &&
        messaggio(msg::domanda, "le fasi sono completate\rconferma per evadere l'ordine") == msg::si) {
        if (const auto batch = crea_finestra<TEVAORDP>("EVAORDP")) {
            batch->progressivo = progressivo;
            batch->quantita_evadere = prodotti_ultima_fase(progressivo);
            batch.form->ShowModal();
        }
    }
    tabella.refresh();
    apri_righe();
    mostra_ordine_riletto();
}

void TGESORDP::v_evasione_saldoClick() {
    const int progressivo = tabella["progressivo"].integer();
    if (progressivo == 0)
        return;
    esegui_in_transazione([progressivo] { chiudi_ordine(progressivo); });
    tabella.refresh();
    apri_righe();
    abilitazioni();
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
    mostra_ordine_riletto();
}

} // namespace zt
