#include "production/ciclo_ordine.h"

#include "core/arc.h"
#include "core/importi.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "pricing/ZZCALFAS.h"
#include "pricing/ZZPRZINV.h"
#include "production/GGFORMULADSB.h"
#include "production/ZZNCA.h"
#include "production/ZZRMA.h"
#include "production/ZZTIPINV.h"

namespace zt {

ordine_produzione leggi_ordine_produzione(sql::Connection& arcdit, int progressivo) {
    const auto opt =
        arcdit.select("select progressivo, art_codice, art_codice_finito, data_documento, avanzamento_fasi,"
                      " tma_codice_materie_prime from opt where progressivo = :progressivo",
                      progressivo);
    if (opt.empty())
        return {};
    return {.progressivo = opt["progressivo"].integer(),
            .art_codice = opt["art_codice"].text(),
            .art_codice_finito = opt["art_codice_finito"].text(),
            .data_documento = opt["data_documento"].date(),
            .avanzamento_fasi = opt["avanzamento_fasi"].text() == "si",
            .tma_codice_materie_prime = opt["tma_codice_materie_prime"].text()};
}

double quantita_fase(const QString& tipo_operazione, double quantita_ciclo, const QString& operatore, double quantita) {
    if (tipo_operazione == "globale")
        return quantita_ciclo;
    if (tipo_operazione != "singola")
        return 0;
    if (operatore == "*")
        return arrotonda(4, quantita_ciclo * quantita);
    return quantita_ciclo == 0 ? 0 : arrotonda(4, quantita / quantita_ciclo);
}

int genera_ciclo_lavorazione(sql::Connection& arcdit, const ordine_produzione& ordine, const QString& art_codice,
                             modo_ciclo modo, double quantita) {
    const auto ciclo =
        arcdit.select("select cla.sequenza, cla.fas_codice, cla.frn_codice, cla.quantita, cla.operatore, cla.note,"
                      " coalesce(fas.tipo_operazione, '') tipo_operazione, coalesce(fas.mac_codice, '') mac_codice"
                      " from cla left join fas on fas.codice = cla.fas_codice where cla.art_codice = :art_codice"
                      " order by cla.sequenza, cla.id",
                      art_codice);
    const TCALFAS calfas;
    for (const auto& linea : ciclo) {
        const QString tipo_operazione = linea["tipo_operazione"].text();
        const double quantita_linea =
            quantita_fase(tipo_operazione, linea["quantita"].number(), linea["operatore"].text(), quantita);
        const double costo = calfas.calcola_costo({.frn_codice = linea["frn_codice"].text(),
                                                   .art_codice = ordine.art_codice,
                                                   .art_codice_finito = ordine.art_codice_finito,
                                                   .fas_codice = linea["fas_codice"].text(),
                                                   .mac_codice = linea["mac_codice"].text(),
                                                   .data = ordine.data_documento,
                                                   .quantita = quantita_linea});
        arcdit.insert("opc", {{"progressivo", ordine.progressivo},
                              {"sequenza", modo == modo_ciclo::principale ? linea["sequenza"].text()
                                                                          : prossima_sequenza_fase(ordine.progressivo)},
                              {"fas_codice", linea["fas_codice"]},
                              {"note", linea["note"]},
                              {"mac_codice", linea["mac_codice"]},
                              {"frn_codice", ordine.avanzamento_fasi ? linea["frn_codice"].text() : QString()},
                              {"tipo_operazione", tipo_operazione},
                              {"quantita", quantita_linea},
                              {"costo_totale", costo}});
    }
    if (modo == modo_ciclo::principale && !ciclo.empty())
        messaggio_dopo_transazione(
            msg::informazione,
            "è stato generato il ciclo di lavorazione\rper la gestione utilizzare il bottone apposito");
    return ciclo.record_count();
}

void aggiorna_costo_fasi(sql::Connection& arcdit, int progressivo, double rapporto) {
    const ordine_produzione ordine = leggi_ordine_produzione(arcdit, progressivo);
    // Locked, so that two rescalings in a row multiply each other instead of one undoing the other.
    const auto fasi = arcdit.select("select opc.id, opc.quantita, opc.frn_codice, opc.fas_codice, opc.mac_codice"
                                    " from opc join fas on fas.codice = opc.fas_codice"
                                    " where opc.progressivo = :progressivo and opc.situazione <> 'completata'"
                                    " and fas.tipo_operazione = 'singola' order by opc.sequenza for update",
                                    progressivo);
    const TCALFAS calfas;
    for (const auto& fase : fasi) {
        const double quantita = fase["quantita"].number() * rapporto;
        const double costo = calfas.calcola_costo({.frn_codice = fase["frn_codice"].text(),
                                                   .art_codice = ordine.art_codice,
                                                   .art_codice_finito = ordine.art_codice_finito,
                                                   .fas_codice = fase["fas_codice"].text(),
                                                   .mac_codice = fase["mac_codice"].text(),
                                                   .data = ordine.data_documento,
                                                   .quantita = quantita});
        arcdit.execute("update opc set quantita = :quantita, costo_totale = :costo where id = :id", quantita, costo,
                       fase["id"]);
    }
}

prezzo_trovato proposta_prezzo(sql::Connection& arcdit, const proposta_acquisto& proposta) {
    const auto articolo =
        arcdit.select("select art.frn_codice, art.tum_codice, coalesce(frn.tla_codice, '') tla_codice"
                      " from art left join frn on frn.codice = art.frn_codice where art.codice = :codice",
                      proposta.art_codice);
    if (articolo.empty() || articolo["frn_codice"].text().isEmpty())
        return {};
    const bool costo = proposta.tipo == "costo";
    TCERCA_PREZZO cerca_prezzi(arcdit);
    // Which list was used is not worth a message that would hold the caller's locks while the user reads it.
    if (arcdit.in_transaction())
        cerca_prezzi.notifica_listino_utilizzato = "blocca notifica";
    return cerca_prezzi.cerca_prezzo({.cfg_tipo = "F",
                                      .cfg_codice = articolo["frn_codice"].text(),
                                      .tipo_prezzo = costo ? "ultimo prezzo acquisto" : "listino acquisto",
                                      .art_codice = proposta.art_codice,
                                      .tma_codice = proposta.tma_codice,
                                      .quantita = 0,
                                      .data_prezzo = today(),
                                      .cambio = 1,
                                      .cifre_decimali_prezzo = sessione.decimali_max_prezzo_acq,
                                      .listino = costo ? articolo["tla_codice"].text() : proposta.tla_codice,
                                      .tum_coefficiente = 1,
                                      .tum_codice = articolo["tum_codice"].text(),
                                      .crea_scaglioni = false});
}

double prezzo_scontato(double prezzo, const QString& tsm_codice_art, const QString& tsm_codice) {
    return arrotonda(sessione.decimali_max_prezzo_acq, percentuale_totale_sconto(tsm_codice) * prezzo *
                                                           percentuale_totale_sconto(tsm_codice_art) / 10000);
}

double valore_produzione(sql::Connection& arcdit, const QString& art_codice, const QString& tma_codice_materie_prime) {
    return TPRZINV()
        .przinv({.art_codice = art_codice,
                 .tma_codice = tma_codice_materie_prime,
                 .tipo_inventario = TTIPINV(arcdit).tipo_inventario("produzione", art_codice),
                 .alla_data = today()})
        .prezzo_inventario;
}

double costo_componente(sql::Connection& arcdit, const QString& art_codice, const QString& tma_codice_materie_prime) {
    prezzo_trovato trovato =
        proposta_prezzo(arcdit, {.tipo = "costo", .art_codice = art_codice, .tma_codice = tma_codice_materie_prime});
    if (trovato.prezzo == 0)
        trovato.prezzo = valore_produzione(arcdit, art_codice, tma_codice_materie_prime);
    return prezzo_scontato(trovato.prezzo, trovato.tsm_codice_art, trovato.tsm_codice);
}

void crea_riga_non_conformita(non_conformita_in_attesa& in_attesa, const ordine_produzione& ordine, int riga) {
    if (in_attesa.progressivo_nca == 0)
        return;
    tnca nca;
    nca.progressivo = in_attesa.progressivo_nca;
    nca.data_registrazione = ordine.data_documento;
    nca.tac_codice = in_attesa.tac_codice_nca;
    nca.modulo_origine.clear();
    nca.documento_origine = "produzione";
    nca.doc_progressivo_origine = ordine.progressivo;
    nca.doc_riga_origine = riga;
    nca.crea_ncr();
    in_attesa = {};
}

void crea_righe_rma(rma_in_attesa& in_attesa, const ordine_produzione& ordine, const documento_ordine& documento) {
    if (in_attesa.progressivo_rma == 0)
        return;
    trma rma;
    rma.progressivo = in_attesa.progressivo_rma;
    rma.intestatario = "interno";
    rma.tipo_documento = rma.documento_origine = "produzione";
    rma.data_documento = ordine.data_documento;
    rma.numero_documento = static_cast<double>(documento.numero_documento);
    rma.serie_documento = documento.serie_documento;
    rma.doc_progressivo_origine = ordine.progressivo;
    rma.doc_riga_origine = 0;
    rma.lot_codice = documento.lot_codice;
    rma.crea_rmr();
    in_attesa = {};
}

std::optional<QString> assegna_formula(sql::Connection& arcdit, const QString& art_codice, const QString& formula,
                                       bool formula_visualizza) {
    return chiedi_formula_distinta(arcdit, art_codice, formula, formula_visualizza);
}

bool scambia_articolo_prelevato(sql::Dataset& righe) {
    if (righe.empty() || righe["art_codice_prelevato"].text().isEmpty())
        return false;
    if (!righe.editing())
        righe.edit();
    righe["art_codice_standard"] = righe["art_codice"].text();
    righe["art_codice"] = righe["art_codice_prelevato"].text();
    righe["art_codice_prelevato"] = QString();
    righe.post();
    return true;
}

} // namespace zt
