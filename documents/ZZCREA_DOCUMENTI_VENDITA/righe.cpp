#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"

#include "core/arc.h"
#include "core/contatori.h"
#include "core/importi.h"
#include "core/numeri.h"
#include "documents/ZZASSEGNA_IVA_VENDITE.h"
#include "documents/comuni_documenti.h"
#include "platform/base/error.h"
#include "platform/base/number.h"

namespace zt {

namespace {

bool dato(const QString& valore) {
    return !valore.isEmpty();
}

/// The old note, a carriage return when it was not empty, and the new one.
QString accoda_nota(const QString& vecchia, const QString& nuova) {
    return vecchia.isEmpty() ? nuova : vecchia + '\r' + nuova;
}

/// A value given as text, of the kind that the caller names.
Variant valore_extra(const QString& tipo, const QString& valore) {
    if (tipo == "data")
        return Date::parse(valore).value_or(Date{});
    if (tipo == "int")
        return valore.trimmed().toInt();
    if (tipo == "num")
        return parse_number(valore).value_or(0);
    return valore;
}

} // namespace

/// The price list's proposal, which the row keeps unless the caller gave a price or an amount.
struct tdocven::riga_scritta {
    prezzo_trovato listino;
    double importo_preimpostato = 0;
};

double tdocven::crea_riga() {
    posiziona_riga();
    auto& r = query_righe;
    const double quantita_prima = r["quantita"].number();
    const double importo_prima = r["importo"].number(), importo_euro_prima = r["importo_euro"].number();

    r["art_codice"] = art_codice;
    r["descrizione1"] = art_descrizione1;
    r["descrizione2"] = art_descrizione2;
    r["no_fattura"] = no_fattura == "si" ? "si" : "no";
    r["tipo_movimento"] = dato(tipo_movimento) ? tipo_movimento : QString("normale");

    const bool articolo = dato(art_codice);
    bool kit = false;
    if (articolo) {
        kit = assegna_articolo_riga();
        if (cfg_tipo != "F") {
            prezza_riga();
            assegna_conti_riga();
            calcola_importi();
            r["punto_vendita"] = punto_vendita;
            assegna_provvigioni_riga();
        } else {
            r["tiv_codice"] = query_art["tiv_codice_vendite"].text();
        }
        assegna_origine_riga();
    } else if (riga_esistente != 0) {
        r["note"] = accoda_nota(r["note"].text(), note_righe);
    } else {
        if (dato(note_righe))
            r["note"] = note_righe;
        if (dato(note_interne_righe))
            r["note_interne"] = note_interne_righe;
        if (dato(riga_ddt))
            r["riga_ddt"] = riga_ddt;
    }

    r["note_art"] = query_tdo["note_come_descrizioni"].text();
    r["id_origine"] = id_origine_righe;
    assegna_campi_extra();
    if (dato(situazione))
        r["situazione"] = situazione;
    r.post();
    if (riga_esistente != 0)
        r.refresh_record();
    const double risultato = r["importo"].number();

    if (articolo && !riga_derivata) {
        crea_movimento_riga(r["quantita"].number() - quantita_prima, risultato - importo_prima,
                            r["importo_euro"].number() - importo_euro_prima);
        if (kit)
            esplodi_kit();
        else
            crea_commessa_riga(r["quantita"].number() - quantita_prima, risultato - importo_prima);
    }

    azzera_riga();
    ++righe_scritte;
    return risultato;
}

void tdocven::posiziona_riga() {
    prepara_tipo_documento();
    if (!query_testata.is_open() || query_testata["progressivo"].integer() != progressivo) {
        query_testata.param("progressivo") = progressivo;
        query_testata.open();
    }
    const auto& t = query_testata;
    if (!query_parte.is_open() || query_parte.param("codice").text() != t["cli_codice"].text())
        leggi_parte(t["cli_codice"].text());

    const QString tabella_righe = famiglia.righe;
    if (!riga_fissa && (riga == 0 || progressivo != progressivo_riga))
        riga = ultima_riga(arcdit, tabella_righe, progressivo);
    progressivo_riga = progressivo;

    auto& r = query_righe;
    if (riga_esistente != 0) {
        if (!query_righe.open(progressivo, riga_esistente))
            throw Error(QString("la riga %1 del documento non esiste").arg(riga_esistente));
        r.edit();
    } else {
        // It holds the rows written to one document only.
        if (!r.is_open() || r.param("progressivo").integer() != progressivo)
            r.open(progressivo, -1);
        r.append();
        r["progressivo"] = progressivo;
        if (!riga_fissa)
            riga += 10;
        r["riga"] = riga;
    }
}

bool tdocven::assegna_articolo_riga() {
    auto& r = query_righe;
    const auto& t = query_testata;
    r["tma_codice"] = dato(tma_codice_righe) ? tma_codice_righe : t["tma_codice"].text();
    r["tma_codice_collegato"] =
        dato(tma_codice_collegato_righe) ? tma_codice_collegato_righe : t["tma_codice_collegato"].text();

    leggi_articolo(art_codice);
    const auto& art = query_art;
    const bool kit = art["kit"] == "si";
    if (dato(art["tipo_vendita"].text()) && tipo_movimento.isEmpty())
        r["tipo_movimento"] = art["tipo_vendita"].text();
    if (art_descrizione1.isEmpty() && art_descrizione2.isEmpty()) {
        r["descrizione1"] = art["descrizione1"].text();
        r["descrizione2"] = art["descrizione2"].text();
    }
    r["tum_codice"] = dato(tum_codice_righe)                   ? tum_codice_righe
                      : dato(art["tum_codice_vendite"].text()) ? art["tum_codice_vendite"].text()
                                                               : art["tum_codice"].text();

    r["iva_bloccata"] = query_tdo["iva_bloccata"].text();
    r["cen_codice"] = t["cen_codice"].text();
    r["cms_codice"] = dato(cms_codice_righe) ? cms_codice_righe : t["cms_codice"].text();
    r["tipologia"] = dato(tipologia_righe) ? tipologia_righe : t["tipologia"].text();

    r["numero_colli"] = r["numero_colli"].integer() + numero_colli;
    r["numero_confezioni"] = r["numero_confezioni"].integer() + numero_confezioni;
    r["quantita"] = r["quantita"].number() + quantita;
    r["tum_quantita_base"] = r["tum_quantita_base"].number() + quantita;
    r["quantita_approntata"] = r["quantita_approntata"].number() + quantita_approntata;
    r["tum_quantita_approntata_base"] = r["tum_quantita_approntata_base"].number() + quantita_approntata;
    return kit;
}

void tdocven::assegna_origine_riga() {
    auto& r = query_righe;
    if (riga_esistente != 0) {
        for (const char* campo : {"documento_origine", "id_ecommerce", "codice_ecommerce", "no_impegnato"})
            r[campo] = QString();
        r["doc_progressivo_origine"] = 0;
        r["doc_riga_origine"] = 0;
        r["data_consegna"] = Date{};
        r["note"] = accoda_nota(r["note"].text(), note_righe);
        r["riga_ddt"] = "no";
        return;
    }
    r["documento_origine"] = documento_origine;
    r["doc_progressivo_origine"] = doc_progressivo_origine;
    r["doc_riga_origine"] = doc_riga_origine;
    r["saldo_acconto"] = saldo_acconto;
    r["id_ecommerce"] = id_ecommerce_righe;
    r["codice_ecommerce"] = codice_ecommerce_righe;
    r["no_impegnato"] = dato(no_impegnato) ? no_impegnato : QString("no");
    r["data_consegna"] = !data_consegna_righe.empty() ? data_consegna_righe : query_testata["data_consegna"].date();
    if (!data_inizio_competenza_righe.empty())
        r["data_inizio_competenza"] = data_inizio_competenza_righe;
    if (!data_fine_competenza_righe.empty())
        r["data_fine_competenza"] = data_fine_competenza_righe;
    if (dato(note_righe))
        r["note"] = note_righe;
    if (dato(note_interne_righe))
        r["note_interne"] = note_interne_righe;
    if (dato(riga_ddt))
        r["riga_ddt"] = riga_ddt;
}

bool tdocven::leggi_agente(const QString& codice) {
    if (!query_tag.is_open() || query_tag.param("codice").text() != codice)
        query_tag.open(codice);
    return !query_tag.empty();
}

void tdocven::leggi_articolo(const QString& codice) {
    // A supplier has no VAT category, nor prices.
    const bool cliente = query_parte.has_field("tivart_codice");
    const QString categoria_iva = cliente ? query_parte["tivart_codice"].text() : "";
    // The price list and date that the price search takes.
    const auto& t = query_testata;
    const QString listino =
        t["tlv_codice"] != "" || !cliente ? t["tlv_codice"].text() : query_parte["tlv_codice"].text();
    const Date data = !data_documento.empty() ? data_documento : t["data_documento"].date();
    if (query_art.is_open() && query_art.param("codice").text() == codice &&
        query_art.param("tivart_codice").text() == categoria_iva && query_art.param("listino").text() == listino &&
        query_art.param("data").date() == data)
        return;
    query_art.param("codice") = codice;
    query_art.param("tivart_codice") = categoria_iva;
    query_art.param("listino") = listino;
    query_art.param("data") = data;
    query_art.open();
}

richiesta_prezzo tdocven::richiesta_prezzo_riga(double quantita_riga) const {
    const auto& r = query_righe;
    const auto& t = query_testata;
    return {.cfg_tipo = "C",
            .cfg_codice = t["cli_codice"].text(),
            .filiale = indirizzo,
            .tipo_prezzo = "listino vendita",
            .art_codice = r["art_codice"].text(),
            .tma_codice = t["tma_codice"].text(),
            .quantita = quantita_riga,
            .data_prezzo = t["data_documento"].date(),
            .tva_codice = t["tva_codice"].text(),
            .cambio = t["cambio"].number(),
            .cifre_decimali_prezzo = sessione.decimali_prezzo,
            .listino = t["tlv_codice"].text(),
            .tum_coefficiente = 1,
            .tum_codice = r["tum_codice"].text(),
            .tdo_codice = t["tdo_codice"].text(),
            .tre_per_due = true,
            .crea_scaglioni = true,
            .articolo = &query_art};
}

void tdocven::prezza_riga() {
    auto& r = query_righe;
    const auto& t = query_testata;
    richiesta_prezzo richiesta = richiesta_prezzo_riga(quantita);
    if (dato(tma_codice))
        richiesta.tma_codice = tma_codice;
    // A caller that only adds a row sets no date.
    if (!data_documento.empty())
        richiesta.data_prezzo = data_documento;
    richiesta.colli = numero_colli;
    richiesta.confezioni = numero_confezioni;
    const prezzo_trovato trovato = cerca_prezzi.cerca_prezzo(richiesta);
    if (prezzo != 0 || importo != 0) {
        r["prezzo"] = prezzo;
        if (dato(tsm_codice_sconto_righe))
            r["tsm_codice"] = tsm_codice_sconto_righe;
        else if (tsm_percentuale_righe != 0)
            r["tsm_codice"] = tsm_codice_percentuale(arcdit, tsm_percentuale_righe);
        else
            r["tsm_codice"] = tsm_codice_righe;
        r["tsm_codice_art"] = tsm_percentuale_righe_art != 0 ? tsm_codice_percentuale(arcdit, tsm_percentuale_righe_art)
                                                             : tsm_codice_righe_art;
    } else {
        r["prezzo"] = trovato.prezzo;
        r["tsm_codice"] = trovato.tsm_codice;
        r["tsm_codice_art"] = trovato.tsm_codice_art;
    }
    const double lordo = percentuale_totale_sconto(trovato.tsm_codice) * trovato.prezzo *
                         percentuale_totale_sconto(trovato.tsm_codice_art) / 10000;
    const double netto_listino =
        arrotonda(sessione.decimali_max_prezzo,
                  lordo - (quantita != 0 ? trovato.importo_sconto / quantita : trovato.importo_sconto));
    r["prezzo_netto_listino"] = netto_listino;
    if (prezzo_netto != 0)
        r["prezzo_netto"] = prezzo_netto;
    else if (leggi_agente(t["tag_codice"].text()) && query_tag["prezzo_netto_sconti"] == "si")
        r["prezzo_netto"] = trovato.prezzo;
    else
        r["prezzo_netto"] = netto_listino;

    r["importo_sconto"] = importo_sconto_righe != 0 ? importo_sconto_righe : trovato.importo_sconto;
    r["importo"] = importo;
}

void tdocven::assegna_conti_riga() {
    auto& r = query_righe;
    const auto& art = query_art;
    dati_iva_vendite iva{.tiv_codice_vendite = art["tiv_codice_vendite"].text(),
                         .tiv_codice_vendite_dettaglio = art["tiv_codice_vendite_dettaglio"].text(),
                         .vendite_dettaglio = query_parte["vendite_dettaglio"].text(),
                         .tiv_codice_testata = query_testata["tiv_codice"].text(),
                         .tipo_documento = query_testata["tipo_documento"].text()};
    if (!art["id_arttiv"].is_null())
        iva.arttiv = {.tiv_codice = art["tiv_codice_categoria"].text(), .prioritario = art["prioritario"] == "si"};
    r["tiv_codice"] = scegli_iva_vendite(iva);
    const QString tipo_documento = query_testata["tipo_documento"].text();
    if (tipo_documento != "ordine" && tipo_documento != "preventivo" &&
        query_conti.open(query_testata["tdo_codice"], query_parte["tcc_codice"], query_art["tca_codice"])) {
        r["gen_codice"] = query_conti["gen_codice"].text();
        r["gen_codice_storno"] =
            query_conti[r["tipo_movimento"] == "omaggio" ? "gen_codice_omaggi" : "gen_codice_sconti"].text();
    }
    if (dato(tiv_codice))
        r["tiv_codice"] = tiv_codice;
    if (dato(gen_codice)) {
        r["gen_codice"] = gen_codice;
        r["gen_codice_storno"] = gen_codice;
    }
}

void tdocven::calcola_importi() {
    auto& r = query_righe;
    const auto& t = query_testata;
    importi_riga importi{.importo = r["importo"].number()};
    calcola_importi_riga({.sconto_imponibile_lordo = "no",
                          .listino_con_iva = t["listino_con_iva"].text(),
                          .tum_codice = query_art["tum_codice"].text(),
                          .quantita = r["quantita"].number(),
                          .prezzo = r["prezzo"].number(),
                          .cambio = t["cambio"].number() != 0 ? t["cambio"].number() : 1,
                          .importo_sconto = r["importo_sconto"].number(),
                          .tiv_codice = r["tiv_codice"].text(),
                          .percentuale_iva = percentuale_iva_documento(r["tiv_codice"].text()),
                          .tsm_codice = r["tsm_codice"].text(),
                          .tsm_codice_art = r["tsm_codice_art"].text()},
                         importi);
    r["importo"] = importi.importo;
    r["importo_euro"] = importi.importo_euro;
    r["importo_iva"] = importi.importo_iva;
    r["importo_iva_euro"] = importi.importo_iva_euro;
}

const Variant& tdocven::percentuale_iva_documento(const QString& tiv_codice) {
    auto [letta, nuova] = percentuali_iva.try_emplace(tiv_codice);
    if (nuova)
        letta->second = percentuale_iva(tiv_codice);
    return letta->second;
}

void tdocven::assegna_campi_extra() {
    const std::tuple<const QString&, const QString&, const QString&> campi[] = {
        {campo_extra_righe_01, tipo_campo_extra_righe_01, valore_extra_righe_01},
        {campo_extra_righe_02, tipo_campo_extra_righe_02, valore_extra_righe_02}};
    for (const auto& [campo, tipo, valore] : campi)
        if (dato(campo))
            query_righe[campo] = valore_extra(tipo, valore);
}

void tdocven::assegna_provvigioni_riga() {
    auto& r = query_righe;
    const auto& t = query_testata;
    const QString tipo_documento = t["tipo_documento"].text();
    if (ARC.dit["provvigioni_multilivello"] != "no" || r["art_codice"].text().isEmpty() ||
        tipo_documento == "ddt fornitori")
        return;
    if ((tipo_documento == "ddt" || tipo_documento == "bolla") && t["tdo_codice_differite"].text().isEmpty())
        return;

    riga_provvigioni dati{.tag_codice = t["tag_codice"].text(),
                          .cli_codice = t["cli_codice"].text(),
                          .ind_codice = t["indirizzo"].text(),
                          .tp1_codice = query_parte["tp1_codice"].text(),
                          .art_codice = r["art_codice"].text(),
                          .tp2_codice = query_art["tp2_codice"].text(),
                          .tipo_vendita = r["tipo_movimento"].text(),
                          .tlv_codice = t["tlv_codice"].text(),
                          .quantita = r["tum_quantita_base"].number(),
                          .prezzo = r["prezzo"].number(),
                          .prezzo_netto = r["prezzo_netto"].number(),
                          .importo = r["importo"].number(),
                          .data_documento = t["data_documento"].date()};
    const provvigioni_riga agente = provv.assegna_provvigioni(dati);
    const auto scrivi = [&r](const char* campo, const Variant& valore) {
        if (r[campo].value() != valore)
            r[campo] = valore;
    };
    scrivi("conteggio_su_margine", agente.conteggio_su_margine);
    scrivi("percentuale_provvigioni", agente.provvigioni);
    scrivi("importo_provvigioni", agente.importo_provvigioni);
    if (const QString capo_area = t["tag_codice_ca"].text(); dato(capo_area)) {
        dati.tag_codice = capo_area;
        scrivi("percentuale_provvigioni_ca", provv.assegna_provvigioni(dati).provvigioni);
    } else {
        scrivi("percentuale_provvigioni_ca", agente.provvigioni_ca);
    }
}

void tdocven::crea_movimento_riga(double quantita_aggiunta, double importo_aggiunto, double importo_euro_aggiunto) {
    const auto& r = query_righe;
    if (!crea_movmag || progressivo_mmr == 0 || query_testata["tmo_codice"].text().isEmpty() ||
        query_testata["tma_codice"].text().isEmpty())
        return;
    movmag.progressivo = progressivo_mmr;
    movmag.riga = ++riga_mmr;
    movmag.art_codice = r["art_codice"].text();
    movmag.tma_codice_mmr = r["tma_codice"].text();
    movmag.quantita = quantita_aggiunta;
    movmag.prezzo = r["prezzo"].number();
    movmag.tsm_codice = r["tsm_codice"].text();
    movmag.tsm_codice_art = r["tsm_codice_art"].text();
    movmag.importo_sconto = r["importo_sconto"].number();
    movmag.importo = importo_aggiunto;
    movmag.importo_euro = importo_euro_aggiunto;
    movmag.tipo_movimento = "normale";
    movmag.importo_spese = movmag.importo_spese_euro = 0;
    movmag.descrizione_mmr.clear();
    movmag.opt_tipo_articolo.clear();
    movmag.olt_tipo_articolo.clear();
    movmag.mmr_doc_riga_origine = r["riga"].integer();
    movmag.crea_mmr(false, 0);
}

void tdocven::crea_commessa_riga(double quantita_aggiunta, double importo_aggiunto) {
    const auto& r = query_righe;
    const auto& t = query_testata;
    if (query_tdo["commesse"] != "si" || r["cms_codice"].text().isEmpty() || r["tipologia"].text().isEmpty())
        return;
    const QString tipo_documento = t["tipo_documento"].text();
    const int segno = tipo_documento == "nota credito" ? -1 : 1;
    arcdit.insert("cmm", {{"progressivo", setta_valore_generatore(arcdit, "CMM_PROGRESSIVO", sessione.ditta_corrente)},
                          {"cms_codice", r["cms_codice"].text()},
                          {"tipologia", r["tipologia"].text()},
                          {"data_registrazione", t["data_documento"].date()},
                          {"descrizione", r["descrizione1"].text()},
                          {"importo", segno * importo_aggiunto},
                          {"quantita", segno * quantita_aggiunta},
                          {"doc_progressivo_origine", progressivo},
                          {"doc_riga_origine", r["riga"].integer()},
                          {"documento_origine", tipo_documento + " ven"},
                          {"art_codice", r["art_codice"].text()},
                          {"cfg_tipo", cfg_tipo == "F" ? "F" : "C"},
                          {"cfg_codice", t["cli_codice"].text()},
                          {"numero_documento", t["numero_documento"].number()},
                          {"serie_documento", t["serie_documento"].text()},
                          {"data_documento", t["data_documento"].date()},
                          {"costo_ricavo", "ricavo"},
                          {"doc_riga_dettaglio_origine", 0}});
}

void tdocven::azzera_riga() {
    riga_fissa = false;
    riga_esistente = 0;
    static_cast<proprieta_riga&>(*this) = {};
    cms_codice.clear();
    tipologia.clear();
}

} // namespace zt
