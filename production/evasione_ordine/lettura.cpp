#include "production/evasione_ordine/lettura.h"

#include "core/arc.h"

namespace zt::evasione {
namespace {

QString blocco(bool blocca) {
    return blocca ? " for update" : "";
}

} // namespace

ordine_letto leggi_ordine(int progressivo, bool blocca) {
    const auto opt =
        ARC.arcdit.select("select art_codice, situazione, top_codice, frn_codice, lot_codice,"
                          " tmo_codice_finiti, tma_codice_finiti, tmo_codice_materie_prime,"
                          " tma_codice_materie_prime, cms_codice, tipologia, serie_documento, abilita_evasione,"
                          " quantita, quantita_evasa, numero_documento, data_documento,"
                          " ovr_progressivo, ovr_riga, avanzamento_fasi, mmt_progressivo_scarico_fase"
                          " from opt where progressivo = :progressivo" +
                              blocco(blocca),
                          progressivo);
    if (opt.empty())
        throw Error("l'ordine di produzione " + QString::number(progressivo) + " non esiste");

    ordine_letto ordine{.progressivo = progressivo,
                        .art_codice = opt["art_codice"].text(),
                        .situazione = opt["situazione"].text(),
                        .top_codice = opt["top_codice"].text(),
                        .frn_codice = opt["frn_codice"].text(),
                        .lot_codice = opt["lot_codice"].text(),
                        .tmo_codice_finiti = opt["tmo_codice_finiti"].text(),
                        .tma_codice_finiti = opt["tma_codice_finiti"].text(),
                        .tmo_codice_materie_prime = opt["tmo_codice_materie_prime"].text(),
                        .tma_codice_materie_prime = opt["tma_codice_materie_prime"].text(),
                        .cms_codice = opt["cms_codice"].text(),
                        .tipologia = opt["tipologia"].text(),
                        .serie_documento = opt["serie_documento"].text(),
                        .abilita_evasione = opt["abilita_evasione"].text(),
                        .quantita = opt["quantita"].number(),
                        .quantita_evasa = opt["quantita_evasa"].number(),
                        .numero_documento = opt["numero_documento"].number(),
                        .data_documento = opt["data_documento"].date(),
                        .ovr_progressivo = opt["ovr_progressivo"].integer(),
                        .ovr_riga = opt["ovr_riga"].integer(),
                        .avanzamento_fasi = opt["avanzamento_fasi"] == "si"};

    const auto top = ARC.arcdit.select("select conferma_evasione, scarico_componenti_interattivo, scarico_prima_fase,"
                                       " valorizzazione_finito_costo_standard from top where codice = :codice",
                                       ordine.top_codice);
    if (!top.empty()) {
        ordine.conferma_evasione = top["conferma_evasione"] == "si";
        ordine.scarico_componenti_interattivo = top["scarico_componenti_interattivo"] == "si";
        ordine.scarico_prima_fase = top["scarico_prima_fase"] == "si";
        ordine.valorizzazione_finito_costo_standard = top["valorizzazione_finito_costo_standard"] == "si";
    }
    ordine.tla_codice_costo_standard =
        ARC.arcdit.value("select tla_codice_costo_standard from tma where codice = :codice", ordine.tma_codice_finiti)
            .text();
    if (ordine.tla_codice_costo_standard.isEmpty())
        ordine.tla_codice_costo_standard = ARC.dit["tla_codice_costo_standard"].text();
    ordine.mmt_scarico_fase = movimento_esistente(opt["mmt_progressivo_scarico_fase"].integer(), blocca);
    return ordine;
}

int movimento_esistente(int progressivo, bool blocca) {
    // By its key alone: the lock takes the movement's row, and no range that others insert into.
    if (progressivo == 0 || !ARC.arcdit.exists("select progressivo from mmt where progressivo = :progressivo" +
                                                   QString(blocca ? " lock in share mode" : ""),
                                               progressivo))
        return 0;
    return progressivo;
}

std::vector<riga_letta> leggi_righe(int progressivo, bool blocca, bool sostituti) {
    // The rows alone are locked, and read as they stand; their warehouses and articles are only looked up.
    const auto opr =
        ARC.arcdit.select("select riga, art_codice, art_codice_prelevato, tma_codice, quantita,"
                          " quantita_evasa, quantita_approntata, quantita_prelevata, art_codice_standard, situazione"
                          " from opr where progressivo = :progressivo order by riga" +
                              blocco(blocca),
                          progressivo);
    TMyQuery_zt tma(ARC.arcdit, "select ignora_articoli_produzione from tma where codice = :codice");
    TMyQuery_zt art(ARC.arcdit, "select art.tipo_articolo, art.lotti, art.scarico_lotti_automatico,"
                                " trim(art.descrizione1) descrizione1, art.descrizione2, tum.decimali"
                                " from art left join tum on tum.codice = art.tum_codice where art.codice = :codice");
    std::map<QString, std::optional<QString>> magazzini;
    std::vector<riga_letta> righe;
    for (const auto& riga : opr) {
        const QString tma_codice = riga["tma_codice"].text();
        auto magazzino = magazzini.find(tma_codice);
        if (magazzino == magazzini.end()) {
            tma.open(tma_codice);
            magazzino = magazzini
                            .emplace(tma_codice, tma.empty() ? std::nullopt
                                                             : std::optional(tma["ignora_articoli_produzione"].text()))
                            .first;
        }
        if (!magazzino->second)
            continue;
        riga_letta letta{.riga = riga["riga"].integer(),
                         .art_codice = riga["art_codice"].text(),
                         .art_codice_prelevato = sostituti ? riga["art_codice_prelevato"].text() : QString(),
                         .tma_codice = tma_codice,
                         .quantita = riga["quantita"].number(),
                         .quantita_evasa = riga["quantita_evasa"].number(),
                         .quantita_approntata = riga["quantita_approntata"].number(),
                         .quantita_prelevata = riga["quantita_prelevata"].number(),
                         .ignora_articoli_produzione = *magazzino->second,
                         .art_codice_standard = riga["art_codice_standard"].text(),
                         .situazione = riga["situazione"].text()};
        art.open(letta.articolo());
        if (!art.empty()) {
            letta.tipo_articolo = art["tipo_articolo"].text();
            letta.lotti = art["lotti"].text();
            letta.scarico_lotti_automatico = art["scarico_lotti_automatico"].text();
            letta.art_descrizione = art["descrizione1"].text() + " " + art["descrizione2"].text();
            if (!art["decimali"].is_null())
                letta.decimali = art["decimali"].integer();
        }
        righe.push_back(std::move(letta));
    }
    return righe;
}

quota_componente quota_di(const richiesta_evasione& richiesta, const ordine_letto& ordine, const riga_letta& riga) {
    return {.modo = richiesta.modo,
            .saldo_materie_prime = richiesta.saldo_materie_prime,
            .decimali = riga.decimali,
            .quantita = richiesta.quantita,
            .quantita_ordine = ordine.quantita,
            .quantita_evasa_ordine = ordine.quantita_evasa,
            .quantita_riga = riga.quantita,
            .quantita_evasa_riga = riga.quantita_evasa,
            .quantita_prelevata = riga.quantita_prelevata,
            .quantita_offerta = richiesta.quantita_offerta};
}

double quantita_da_scaricare(const richiesta_evasione& richiesta, const ordine_letto& ordine, const riga_letta& riga) {
    if (ordine.scarico_componenti_interattivo) {
        const auto confermata = richiesta.quantita_interattive.find(riga.riga);
        if (confermata != richiesta.quantita_interattive.end())
            return confermata->second;
        return quantita_componente_proposta(quota_di(richiesta, ordine, riga));
    }
    return quantita_componente(quota_di(richiesta, ordine, riga));
}

bool riga_movimentata(const riga_letta& riga, double quantita) {
    return riga.tipo_articolo == "fiscale" && quantita != 0 && riga.ignora_articoli_produzione == "no";
}

std::vector<lotto_approntato> lotti_approntati(int progressivo, int riga, bool blocca) {
    const auto ltm = ARC.arcdit.select("select progressivo, lotto, quantita from ltm"
                                       " where documento_origine = 'ordine produzione'"
                                       " and doc_progressivo_origine = :progressivo and doc_riga_origine = :riga"
                                       " and esistenza = 'approntato' order by id" +
                                           blocco(blocca),
                                       progressivo, riga);
    std::vector<lotto_approntato> lotti;
    for (const auto& lotto : ltm)
        lotti.push_back({lotto["progressivo"].integer(), lotto["lotto"].text(), lotto["quantita"].number()});
    return lotti;
}

bool lotti_scarico(const ordine_letto& ordine) {
    return ARC.arcdit.value("select lotti from tmo where codice = :codice", ordine.tmo_codice_materie_prime) == "si";
}

bool ripartizione_necessaria(const richiesta_evasione& richiesta, const ordine_letto& ordine, const riga_letta& riga,
                             double quantita, std::size_t lotti) {
    if (lotti == 0)
        return false;
    if (richiesta.saldo_acconto != "saldo")
        return true;
    const quota_componente quota = quota_di(richiesta, ordine, riga);
    const double necessaria = ordine.scarico_componenti_interattivo ? quantita_componente_proposta(quota)
                                                                    : riga.quantita - riga.quantita_evasa;
    return quantita != necessaria && lotti > 1;
}

} // namespace zt::evasione
