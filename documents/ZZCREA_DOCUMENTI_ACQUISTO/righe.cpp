#include "core/arc.h"
#include "core/importi.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "documents/ZZCREA_DOCUMENTI_ACQUISTO.h"
#include "documents/comuni_documenti.h"
#include "documents/postings/ZZLIBRERIE.h"

namespace zt {

namespace {

const QStringList tipi_movimento{"normale", "omaggio", "sconto merce"};

} // namespace

void tdocacq::crea_riga(const QString&, const QString& tipo) {
    if (!errore) {
        if (tipo == "verifica") {
            if (!verifica_riga())
                errore = true;
        } else {
            scrivi_riga();
        }
    }
    azzera_riga();
}

bool tdocacq::verifica_riga() {
    const auto fallito = [](const QString& testo) {
        messaggio(msg::avviso, testo);
        return false;
    };
    if (!art_codice.isEmpty() && !arcdit.exists("select id from art where codice = :codice", art_codice))
        return fallito("articolo [" + art_codice + "] inesistente");
    if (!tsm_codice_righe.isEmpty() && !esiste("tsm", tsm_codice_righe))
        return fallito("primo sconto riga [" + tsm_codice_righe + "] inesistente");
    if (!tsm_codice_righe_art.isEmpty() && !esiste("tsm", tsm_codice_righe_art))
        return fallito("secondo sconto riga [" + tsm_codice_righe_art + "] inesistente");
    if (!tipo_movimento.isEmpty() && !tipi_movimento.contains(tipo_movimento))
        return fallito("tipo movimento [" + tipo_movimento + "] non consentito");
    return true;
}

void tdocacq::scrivi_riga() {
    // Rows that follow one another under the same type keep the queries the first one set.
    if (query_assegnate != tda_codice + "|" + cfg_tipo)
        assegna_query();
    if (fornitore.empty() || fornitore["codice"].text() != frn_codice)
        apri_fornitore();
    testata.open(progressivo);
    // Read under lock, so that two users appending to one document do not take the same row.
    riga = arcdit
               .value("select max(riga) riga from " + sql::quote_name(famiglia.righe) +
                          " where progressivo = :progressivo for update",
                      progressivo)
               .integer() +
           passo_righe;

    righe.append();
    righe["progressivo"] = progressivo;
    righe["riga"] = riga;
    righe["art_codice"] = art_codice;
    righe["descrizione1"] = art_descrizione1;
    righe["descrizione2"] = art_descrizione2;
    righe["tipo_movimento"] = !tipo_movimento.isEmpty() ? tipo_movimento : QString("normale");
    if (!art_codice.isEmpty())
        assegna_articolo();
    if (!data_consegna_righe.empty())
        righe["data_consegna"] = data_consegna_righe;
    else
        righe["data_consegna"] = testata["data_consegna"].value();
    if (!note_righe.isEmpty())
        righe["note"] = note_righe;
    if (!note_interne_righe.isEmpty())
        righe["note_interne"] = note_interne_righe;
    if (!riga_ddt.isEmpty())
        righe["riga_ddt"] = riga_ddt;
    if (!situazione.isEmpty())
        righe["situazione"] = situazione;
    // Only its key is read back: what follows reads the row as posted, not what triggers gave it.
    righe.post();

    scrivi_movimento_riga();
    if (crea_analitica && tda["analitica"] == "si")
        scrivi_analitica_riga();
    if (crea_commesse && tda["commesse"] == "si")
        scrivi_commessa_riga();
    ++numero_righe;
}

void tdocacq::assegna_articolo() {
    righe["tma_codice"] = !tma_codice_righe.isEmpty() ? tma_codice_righe : testata["tma_codice"].text();
    righe["tma_codice_collegato"] =
        !tma_codice_collegato_righe.isEmpty() ? tma_codice_collegato_righe : testata["tma_codice_collegato"].text();
    articolo.open(art_codice);
    if (art_descrizione1.isEmpty() && art_descrizione2.isEmpty()) {
        righe["descrizione1"] = articolo["descrizione1"].text();
        righe["descrizione2"] = articolo["descrizione2"].text();
    }
    if (!tum_codice_righe.isEmpty())
        righe["tum_codice"] = tum_codice_righe;
    else if (!articolo["tum_codice_acquisti"].text().isEmpty())
        righe["tum_codice"] = articolo["tum_codice_acquisti"].text();
    else
        righe["tum_codice"] = articolo["tum_codice"].text();

    righe["quantita"] = quantita;
    const double quantita_base = tum_quantita_base != 0 ? tum_quantita_base : quantita;
    righe["tum_quantita_base"] = quantita_base;
    if (quantita != 0)
        righe["tum_coefficiente"] = quantita_base / quantita;
    righe["numero_colli"] = numero_colli;
    righe["numero_confezioni"] = numero_confezioni;
    if (!cen_codice_righe.isEmpty())
        righe["cen_codice"] = cen_codice_righe;
    if (!tvc_codice_righe.isEmpty())
        righe["tvc_codice"] = tvc_codice_righe;

    if (cfg_tipo != "C")
        assegna_prezzo_e_importi();

    const bool commessa_riga = !cms_codice_righe.isEmpty();
    righe["cms_codice"] = commessa_riga ? cms_codice_righe : testata["cms_codice"].text();
    righe["tipologia"] = commessa_riga ? tipologia_righe : testata["tipologia"].text();

    righe["documento_origine"] = documento_origine;
    righe["doc_progressivo_origine"] = doc_progressivo_origine;
    righe["doc_riga_origine"] = doc_riga_origine;
    righe["saldo_acconto"] = saldo_acconto;
    righe["ovr_tipo"] = ovr_tipo;
    righe["ovr_progressivo"] = ovr_progressivo;
    righe["ovr_riga"] = ovr_riga;
    righe["ovr_riga_cnf"] = ovr_riga_cnf;
}

void tdocacq::assegna_prezzo_e_importi() {
    assegna_prezzo_riga();

    righe["importo_sconto"] = importo_sconto_righe;
    // A given amount, negative ones too, is where the computation starts, and stays when quantity or price is 0.
    importi_riga importi;
    righe["importo"] = importo;
    if (importo != 0) {
        righe["importo_euro"] = importo;
        importi.importo = importi.importo_euro = importo;
    }

    if (!tiv_codice.isEmpty())
        righe["tiv_codice"] = tiv_codice;
    else if (!testata["tiv_codice"].text().isEmpty())
        righe["tiv_codice"] = testata["tiv_codice"].text();
    else
        righe["tiv_codice"] = articolo["tiv_codice_acquisti"].text();

    assegna_conti_riga();

    calcola_importi_riga({.sconto_imponibile_lordo = sconto_imponibile_lordo,
                          .listino_con_iva = testata["listino_con_iva"].text(),
                          .tum_codice = articolo["tum_codice"].text(),
                          .quantita = righe["quantita"].number(),
                          .prezzo = righe["prezzo"].number(),
                          .cambio = testata["cambio"].number(),
                          .importo_sconto = righe["importo_sconto"].number(),
                          .tiv_codice = righe["tiv_codice"].text(),
                          .tsm_codice = righe["tsm_codice"].text(),
                          .tsm_codice_art = righe["tsm_codice_art"].text()},
                         importi);
    righe["importo"] = importi.importo;
    righe["importo_euro"] = importi.importo_euro;
    righe["importo_iva"] = importi.importo_iva;
    righe["importo_iva_euro"] = importi.importo_iva_euro;
}

void tdocacq::assegna_prezzo_riga() {
    if (prezzo_dato || prezzo != 0 || importo != 0) {
        righe["prezzo"] = prezzo;
        if (!tsm_codice_sconto_righe.isEmpty())
            righe["tsm_codice"] = tsm_codice_sconto_righe;
        else if (tsm_percentuale_righe != 0)
            righe["tsm_codice"] = tsm_codice_residuo(arcdit, tsm_percentuale_righe);
        else
            righe["tsm_codice"] = tsm_codice_righe;
        righe["tsm_codice_art"] = tsm_percentuale_righe_art != 0 ? tsm_codice_residuo(arcdit, tsm_percentuale_righe_art)
                                                                 : tsm_codice_righe_art;
    } else {
        const prezzo_trovato trovato = cerca_prezzi.cerca_prezzo({
            .cfg_tipo = "F",
            .cfg_codice = frn_codice,
            .filiale = indirizzo,
            .tipo_prezzo = "ultimo prezzo acquisto",
            .art_codice = art_codice,
            .tma_codice = tma_codice,
            .quantita = quantita,
            .data_prezzo = testata["data_documento"].date(),
            .tva_codice = testata["tva_codice"].text(),
            .cambio = testata["cambio"].number(),
            .cifre_decimali_prezzo = sessione.decimali_max_prezzo_acq,
            .listino = testata["tla_codice"].text(),
            .tum_coefficiente = 1,
            .tum_codice = righe["tum_codice"].text(),
            .tdo_codice = testata["tda_codice"].text(),
            .colli = 0,
            .confezioni = 0,
            .crea_scaglioni = true,
        });
        righe["prezzo"] = trovato.prezzo;
        righe["tsm_codice"] = trovato.tsm_codice;
        righe["tsm_codice_art"] = trovato.tsm_codice_art;
    }
}

void tdocacq::assegna_conti_riga() {
    const QString tipo_documento = tda["tipo_documento"].text();
    if (tipo_documento == "ordine" || tipo_documento == "preventivo") {
        righe["gen_codice"] = gen_codice_righe;
    } else {
        const auto conti = arcdit.select(
            "select case when cpatda.gen_codice is null then cpa.gen_codice else cpatda.gen_codice end gen_codice, "
            "case when cpatda.gen_codice_omaggi is null then cpa.gen_codice_omaggi else cpatda.gen_codice_omaggi end "
            "gen_codice_omaggi, "
            "case when cpatda.gen_codice_sconti is null then cpa.gen_codice_sconti else cpatda.gen_codice_sconti end "
            "gen_codice_sconti "
            "from cpa left join cpatda on cpatda.id_cpa = cpa.id and cpatda.tda_codice = :tda_codice "
            "where tcf_codice = :tcf_codice and taq_codice = :taq_codice",
            tda["codice"].text(), fornitore["tcf_codice"].text(), articolo["taq_codice"].text());
        righe["gen_codice"] = !gen_codice_righe.isEmpty() ? gen_codice_righe : conti["gen_codice"].text();
        if (tipo_movimento == "omaggio")
            righe["gen_codice_storno"] = conti["gen_codice_omaggi"].text();
        else if (tipo_movimento == "sconto merce")
            righe["gen_codice_storno"] = conti["gen_codice_sconti"].text();
    }
}

void tdocacq::scrivi_movimento_riga() {
    if (!crea_movmag || testata["tmo_codice"].text().isEmpty() || testata["tma_codice"].text().isEmpty())
        return;
    movmag.progressivo = progressivo_mmr;
    movmag.riga = ++riga_mmr;
    movmag.art_codice = righe["art_codice"].text();
    movmag.tma_codice_mmr = righe["tma_codice"].text();
    movmag.quantita = righe["quantita"].number();
    movmag.prezzo = righe["prezzo"].number();
    movmag.tsm_codice = righe["tsm_codice"].text();
    movmag.tsm_codice_art = righe["tsm_codice_art"].text();
    movmag.importo_sconto = righe["importo_sconto"].number();
    movmag.importo = righe["importo"].number();
    movmag.importo_euro = righe["importo_euro"].number();
    movmag.tipo_movimento = "normale";
    movmag.importo_spese = movmag.importo_spese_euro = 0;
    movmag.descrizione_mmr.clear();
    movmag.opt_tipo_articolo.clear();
    movmag.olt_tipo_articolo.clear();
    movmag.mmr_doc_riga_origine = riga;
    movmag.crea_mmr(false, 0);
}

QString tdocacq::tipo_conto_riga() {
    return arcdit
        .value("select tpc.tipo from gen left join tpc on tpc.codice_01 = gen.tpc_codice_01 and tpc.codice_02 = '' "
               "and tpc.codice_03 = '' and tpc.codice_04 = '' where gen.codice = :gen_codice",
               righe["gen_codice"].text())
        .text();
}

namespace {

/// The row's amounts as the postings take them: 0 for free goods and goods discounts, net of VAT when the prices
/// include it.
struct importi_posting {
    double importo = 0, importo_euro = 0;
};

importi_posting importi_netti(const sql::Dataset& righe, const QString& listino_con_iva) {
    if (righe["tipo_movimento"] != "normale")
        return {};
    if (listino_con_iva != "no")
        return {righe["importo"].number() - righe["importo_iva"].number(),
                righe["importo_euro"].number() - righe["importo_iva_euro"].number()};
    return {righe["importo"].number(), righe["importo_euro"].number()};
}

/// Whether the accounting reason of the header takes amounts off the VAT register (a credit note).
bool registro_decrementato(TMyConnection_zt& arcdit, const QString& tco_codice) {
    return arcdit.value("select segno_registro_iva from tco where codice = :codice", tco_codice) == "decrementa";
}

} // namespace

void tdocacq::scrivi_analitica_riga() {
    if (righe["cen_codice"].text().isEmpty())
        return;
    if (tipo_conto_riga() == "patrimoniale") {
        messaggio(msg::avviso, "aggiornamento analitica non eseguibile perché\ril sottoconto contabile è patrimoniale");
        return;
    }
    importi_posting importi = importi_netti(righe, testata["listino_con_iva"].text());
    if (!righe["tiv_codice"].text().isEmpty()) {
        const double indetraibile =
            arcdit.value("select indetraibile from tiv where codice = :codice", righe["tiv_codice"].text()).number();
        importi.importo_euro += arrotonda_importo(indetraibile * righe["importo_iva_euro"].number() / 100);
        importi.importo += arrotonda_importo(indetraibile * righe["importo_iva"].number() / 100);
    }
    if (registro_decrementato(arcdit, testata["tco_codice"].text())) {
        importi.importo = -importi.importo;
        importi.importo_euro = -importi.importo_euro;
    }
    const origine_riga origine{testata["tipo_documento"].text() + " acq", progressivo, riga};
    scrivi_analitica(origine,
                     {.data_registrazione = testata["data_registrazione"].date(),
                      .gen_codice = righe["gen_codice"].text(),
                      .art_codice = righe["art_codice"].text(),
                      .cfg_tipo = "F",
                      .cfg_codice = testata["frn_codice"].text(),
                      .descrizione = righe["descrizione1"].text(),
                      .numero_documento = testata["numero_documento"].number(),
                      .serie_documento = testata["serie_documento"].text(),
                      .data_documento = testata["data_documento"].date(),
                      .importo_dare = importi.importo_euro,
                      .importo_avere = 0,
                      .importo_dare_valuta = importi.importo,
                      .importo_avere_valuta = 0,
                      .cambio = testata["cambio"].number(),
                      .ese_codice = sessione.esercizio_corrente},
                     {.cen_codice = righe["cen_codice"].text(),
                      .tvc_codice = righe["tvc_codice"].text(),
                      .csp_codice = {},
                      .esiste_documento_origine = false,
                      .solo_automatica = false,
                      .ripartizione_fissa = false});
}

void tdocacq::scrivi_commessa_riga() {
    if (righe["cms_codice"].text().isEmpty() || righe["tipologia"].text().isEmpty())
        return;
    if (tipo_conto_riga() == "patrimoniale" && ARC.dit["commesse_patrimoniali"] != "si") {
        messaggio(msg::avviso, "aggiornamento commesse non eseguibile perché\ril sottoconto contabile è patrimoniale");
        return;
    }
    double quantita_commessa = righe["tum_quantita_base"].number();
    double importo_commessa = arrotonda_importo(importi_netti(righe, testata["listino_con_iva"].text()).importo_euro);
    const QString tco_codice = testata["tco_codice"].text();
    QString costo_ricavo;
    bool negativo = false;
    if (!tco_codice.isEmpty() && arcdit.exists("select id from tco where codice = :codice", tco_codice)) {
        costo_ricavo = "costo";
        negativo = registro_decrementato(arcdit, tco_codice);
    } else {
        costo_ricavo = "ricavo";
        negativo = arcdit.value("select esistenza from tmo where codice = :codice", testata["tmo_codice"].text()) ==
                   "incrementa";
    }
    if (negativo) {
        quantita_commessa = -quantita_commessa;
        importo_commessa = -importo_commessa;
    }
    const origine_riga origine{testata["tipo_documento"].text() + " acq", progressivo, riga};
    crea_cmm(origine,
             {.numero_documento = testata["numero_documento"].number(),
              .data_documento = testata["data_documento"].date(),
              .data_registrazione = testata["data_registrazione"].date(),
              .serie_documento = testata["serie_documento"].text(),
              .cfg_tipo = testata["tipo_documento"] == "ddt clienti" ? "C" : "F",
              .cfg_codice = testata["frn_codice"].text(),
              .art_codice = righe["art_codice"].text(),
              .descrizione = righe["descrizione1"].text(),
              .descrizione_passata = righe["descrizione1"].text(),
              .costo_ricavo = costo_ricavo,
              .cms_codice = righe["cms_codice"].text(),
              .tipologia = righe["tipologia"].text(),
              .quantita = quantita_commessa,
              .importo = importo_commessa},
             {.mostra_dialogo = false, .segno = 1});
}

void tdocacq::azzera_riga() {
    for (QString* testo : {&art_codice,
                           &art_descrizione1,
                           &art_descrizione2,
                           &tma_codice_righe,
                           &tma_codice_collegato_righe,
                           &cen_codice_righe,
                           &tvc_codice_righe,
                           &gen_codice_righe,
                           &tsm_codice_righe,
                           &tsm_codice_righe_art,
                           &tsm_codice_sconto_righe,
                           &tum_codice_righe,
                           &note_righe,
                           &note_interne_righe,
                           &documento_origine,
                           &saldo_acconto,
                           &ovr_tipo,
                           &riga_ddt,
                           &tiv_codice,
                           &cms_codice_righe,
                           &tipologia_righe,
                           &cms_codice,
                           &tipologia})
        testo->clear();
    tipo_movimento = "normale";
    quantita = tum_quantita_base = prezzo = tsm_percentuale_righe = tsm_percentuale_righe_art = 0;
    importo_sconto_righe = importo = 0;
    prezzo_dato = false;
    numero_colli = numero_confezioni = 0;
    doc_progressivo_origine = doc_riga_origine = ovr_progressivo = ovr_riga = ovr_riga_cnf = 0;
}

} // namespace zt
