#include "core/arc.h"
#include "production/evasione_ordine.h"
#include "production/evasione_ordine/lettura.h"

#include <algorithm>
#include <functional>

namespace zt {

using namespace evasione;

namespace {

/// The open purchase requests and supplier orders placed for the order.
std::vector<riferimento_aperto> riferimenti_aperti(int progressivo) {
    const auto aperti =
        ARC.arcdit.select("select 'progressivo rda:' etichetta, progressivo, art_codice_richiesta art_codice from rda"
                          " where tipo_richiesta = 'ordini produzione' and ovr_progressivo = :progressivo"
                          " and situazione not in ('evaso', 'respinto')"
                          " union all"
                          " select 'progressivo ordine fornitore:', progressivo, art_codice from oar"
                          " where ovr_tipo = 'produzione' and ovr_progressivo = :progressivo"
                          " and situazione in ('inserito', 'evaso parziale')",
                          progressivo);
    std::vector<riferimento_aperto> riferimenti;
    for (const auto& riga : aperti)
        riferimenti.push_back({riga["etichetta"].text(), riga["progressivo"].integer(), riga["art_codice"].text()});
    return riferimenti;
}

} // namespace

void controlla_quantita_evasione(double quantita) {
    if (!(quantita > 0))
        throw Error("la quantità da evadere deve essere maggiore di zero");
}

domande_evasione prepara_evasione(richiesta_evasione& richiesta) {
    controlla_quantita_evasione(richiesta.quantita);
    const ordine_letto ordine = leggi_ordine(richiesta.progressivo, false);
    if (ordine.situazione == "evaso")
        throw Error("l'ordine di produzione " + QString::number(ordine.progressivo) + " è già evaso");
    if (ordine.conferma_evasione && ordine.abilita_evasione != "si")
        throw Error("l'ordine non è abilitato all'evasione");
    richiesta.quantita_evasa_letta = ordine.quantita_evasa;
    richiesta.situazione_letta = ordine.situazione;

    domande_evasione domande;
    if (richiesta.modo == modo_evasione::ordine)
        domande.riferimenti_aperti = domanda_riferimenti_aperti(riferimenti_aperti(ordine.progressivo));
    domande.scarico_interattivo = ordine.scarico_componenti_interattivo && !ordine.componenti_scaricati();
    if (!domande.scarico_interattivo)
        return domande;
    for (const riga_letta& riga : leggi_righe(ordine.progressivo, false, false)) {
        if (riga.tipo_articolo.isEmpty())
            continue;
        const double proposta = quantita_componente_proposta(quota_di(richiesta, ordine, riga));
        domande.materie_prime.push_back({.progressivo = ordine.progressivo,
                                         .riga = riga.riga,
                                         .art_codice_finito = ordine.art_codice,
                                         .art_codice = riga.articolo(),
                                         .art_descrizione = riga.art_descrizione,
                                         .quantita_calcolata = proposta,
                                         .quantita = proposta,
                                         .quantita_evasa = riga.quantita_evasa,
                                         .tma_codice = riga.tma_codice,
                                         .ignora_articoli_produzione = riga.ignora_articoli_produzione});
    }
    return domande;
}

std::vector<lotti_da_scegliere> lotti_da_ripartire(const richiesta_evasione& richiesta) {
    const ordine_letto ordine = leggi_ordine(richiesta.progressivo, false);
    std::vector<lotti_da_scegliere> scelte;
    if (ordine.componenti_scaricati() || !lotti_scarico(ordine))
        return scelte;
    for (const riga_letta& riga : leggi_righe(ordine.progressivo, false, !ordine.scarico_componenti_interattivo)) {
        if (ordine.scarico_componenti_interattivo && riga.tipo_articolo.isEmpty())
            continue;
        const double quantita = quantita_da_scaricare(richiesta, ordine, riga);
        if (riga.lotti != "si" || !riga_movimentata(riga, quantita))
            continue;
        const std::size_t lotti = lotti_approntati(ordine.progressivo, riga.riga, false).size();
        if (ripartizione_necessaria(richiesta, ordine, riga, quantita, lotti))
            scelte.push_back({.riga = riga.riga, .art_codice = riga.articolo(), .quantita = quantita});
    }
    return scelte;
}

std::vector<ordine_collegato> raccogli_ordini_collegati(int progressivo, double quantita) {
    std::vector<ordine_collegato> ordini;
    const auto raccogli = [&ordini](const auto& self, int padre, double quota) -> void {
        const auto opt = ARC.arcdit.select(
            "select frn_codice, quantita - quantita_evasa residuo from opt where progressivo = :progressivo", padre);
        if (opt.empty())
            throw Error("l'ordine di produzione " + QString::number(padre) + " non esiste");
        ordini.push_back({padre, quota, opt["frn_codice"].text()});
        const double residuo_padre = opt["residuo"].number();
        const auto figli = ARC.arcdit.select("select distinct progressivo, quantita - quantita_evasa residuo from opt"
                                             " where documento_origine = 'ordine produzione'"
                                             " and doc_progressivo_origine = :progressivo and situazione <> 'evaso'",
                                             padre);
        for (const auto& figlio : figli) {
            if (residuo_padre <= 0)
                throw Error("l'ordine di produzione " + QString::number(padre) +
                            " non ha più quantità da evadere per i suoi ordini collegati");
            self(self, figlio["progressivo"].integer(),
                 quota_ordine_collegato(quota, figlio["residuo"].number(), residuo_padre));
        }
    };
    raccogli(raccogli, progressivo, quantita);
    // A sub-order is made after its parent: the highest key first fulfils each before the order that uses it.
    std::ranges::sort(ordini, std::greater{}, &ordine_collegato::progressivo);
    return ordini;
}

} // namespace zt
