// The row columns of a printed line: identity, origin, descriptions, notes, prices, lots, toll-processing goods,
// subtotals and CONAI.
#include "core/arc.h"
#include "core/numeri.h"
#include "core/record.h"
#include "issuing/GGSTAVEN.h"
#include "issuing/GGSTAVEN/sconti_riga.h"
#include "platform/base/number.h"

namespace zt {

namespace {

/// "01" to "05" for the five alternative languages, or empty for the main one.
QString suffisso_lingua(const QString& codice_lingua) {
    static const QStringList lingue{"01", "02", "03", "04", "05"};
    return lingue.contains(codice_lingua) ? codice_lingua : QString();
}

/// Fills the placeholders of a formula such as "l=120;h=80;": every "<l>" of the texts becomes 120. A pair without
/// its closing ";" is not applied, nor a piece without "=".
void applica_formula(QString formula, QString& descrizione1, QString& descrizione2) {
    while (formula.contains(';')) {
        const qsizetype fine = formula.indexOf(';');
        const QString coppia = formula.left(fine);
        formula = formula.mid(fine + 1).trimmed();
        const qsizetype uguale = coppia.indexOf('=');
        if (uguale < 0)
            continue;
        const QString segnaposto = '<' + coppia.left(uguale).trimmed() + '>';
        const QString valore = coppia.mid(uguale + 1).trimmed();
        descrizione1.replace(segnaposto, valore);
        descrizione2.replace(segnaposto, valore);
    }
}

} // namespace

void TSTAVEN::righe_documento() {
    auto& r = *riga;
    const bool articolo = !query["art_codice"].text().isEmpty();

    r["sequenza"] = query["sequenza"].integer();
    r["riga"] = intero_con_zeri(query["riga"].integer(), 6);
    r["riga_dettaglio"] = query["riga"].integer();
    const bool codice_cliente = query["stampa_codice_articolo_cliente"].text() == "si";
    r["codice_articolo_cliente"] = codice_cliente ? query["arc_codice_articolo_cliente"].text() : QString();
    r["descrizione_articolo_cliente"] = codice_cliente ? query["arc_descrizione_art_cli"].text() : QString();
    r["codice_barre_cliente"] = codice_cliente ? query["arc_codice_barre"].text() : QString();

    documento_origine_riga();
    descrizioni_riga(articolo);
    articolo_riga(articolo);
    note_riga(articolo);
    if (query["tdo_descrizioni_articolo_unite"].text() == "si" || fattura_professionisti == "si") {
        r["art_descrizione1"] = r["art_descrizione1"].text().trimmed() + ' ' + r["art_descrizione2"].text();
        r["art_descrizione2"] = QString();
    }

    prezzi_riga(articolo);

    // The reference line of a delivery note inside a deferred invoice shows the next reference in full.
    if (!articolo && query["riga_ddt"].text() == "si") {
        r["importo"] = query["importo"].number();
        test_riferimento_origine.clear();
        test_documento_origine.clear();
    }

    r.azzera({"tva_codice_oscillazione_cambio", "percentuale_oscillazione_cambio", "prezzo_ordine_oscill_cambio",
              "cambio_documento_oscill_cambio", "cambio_ordine_oscill_cambio"});
    if (articolo && query["art_perc_oscillazione_cambio"].number() != 0)
        oscillazione_cambio_riga();

    QString tipo_movimento = articolo ? query["tipo_movimento"].text() : QString();
    const QString parola = tipo_movimento == "omaggio"        ? parola_lingua("omaggio")
                           : tipo_movimento == "sconto merce" ? parola_lingua("sconto_merce")
                                                              : QString();
    r["tipo_movimento"] = parola.isEmpty() ? tipo_movimento : parola;

    lotti_riga(articolo);
    if (query["note_art"].text() == "si")
        r.azzera({"art_descrizione1", "art_descrizione2"});

    conto_terzi_riga();

    // A subtotal line shows the amount, and maybe the quantity, of the rows since the previous one.
    if (!articolo && query["totale_progressivo"].text() == "si") {
        r["importo"] = totale_progressivo;
        if (ARC.dit["subtotale_quantita_vendite"].text() == "si")
            r["quantita"] = totale_progressivo_quantita;
        totale_progressivo = 0;
        totale_progressivo_quantita = 0;
    } else {
        totale_progressivo_quantita += r["quantita"].number();
        totale_progressivo += query["importo_subtotale"].number();
    }

    r["importo_conai"] = importo_conai;
    conai_riga();

    if (query["riga_origine_conai"].integer() != 0 && query["riepilogo_conai"].text() == "si" &&
        tipo_documento != "nota credito") {
        riepilogo_conai();
        return;
    }
    inserisci_riga();
    righe_aggiuntive();
}

void TSTAVEN::documento_origine_riga() {
    // The source document, or the shipment that the row bills.
    auto& r = *riga;
    r.azzera({"spd_data_carico", "spd_cap_carico", "spd_citta_carico", "spd_data_scarico", "spd_cap_scarico",
              "spd_citta_scarico", "spd_cli_descrizione", "spd_data_documento_mittente",
              "spd_numero_documento_mittente", "spd_serie_documento_mittente", "documento_origine",
              "riferimento_origine", "note_riferimento"});
    const QString origine = query["documento_origine"].text();
    if (origine == "spedizioni") {
        auto spd = ARC.arcdit.select(
            "select spd.*, trim(nom.descrizione1) descrizione1_mittente, nom.descrizione2 descrizione2_mittente "
            "from spd left join nom on nom.codice = spd.cli_codice_mittente where spd.progressivo = :progressivo",
            query["doc_progressivo_origine"].integer());
        if (!spd.empty()) {
            r["spd_data_carico"] = spd["data_carico"].date();
            r["spd_cap_carico"] = spd["cap_carico"].text();
            r["spd_citta_carico"] = spd["citta_carico"].text();
            r["spd_data_scarico"] = spd["data_scarico"].date();
            r["spd_cap_scarico"] = spd["cap"].text();
            r["spd_citta_scarico"] = spd["citta"].text();
            r["spd_cli_descrizione"] = spd["descrizione1_mittente"].text() + ' ' + spd["descrizione2_mittente"].text();
            r["spd_data_documento_mittente"] = spd["data_documento_mittente"].date();
            r["spd_numero_documento_mittente"] = spd["numero_documento_mittente"].number();
            r["spd_serie_documento_mittente"] = spd["serie_documento_mittente"].text();
        }
    } else if (!origine.isEmpty() && tipo_documento != "fattura differita") {
        if (origine == "preventivo ven" || origine == "ordine ven" || origine == "ddt ven")
            riferimenti_documento_origine(origine, query["doc_progressivo_origine"].integer());
    } else if (!origine.isEmpty()) {
        const QString origine_ddt = query["fadv_documento_origine"].text();
        if (!origine_ddt.isEmpty())
            riferimenti_documento_origine(origine_ddt, query["fadv_doc_progressivo_origine"].integer());
        else
            riferimenti_documento_origine(origine, query["doc_progressivo_origine"].integer());
    }
}

void TSTAVEN::articolo_riga(bool articolo) {
    auto& r = *riga;
    const QString lingua = suffisso_lingua(r["codice_lingua"].text());
    r["codice_barre"] = query["codice_barre"].text();
    r["tiv_righe_percentuale"] = query["tiv_righe_percentuale"].number();
    r["art_codice"] = query["art_codice"].text();
    QString descrizione_unita = query["tum_descrizione"].text();
    if (!lingua.isEmpty() && !query["tum_descrizione_" + lingua].text().isEmpty())
        descrizione_unita = query["tum_descrizione_" + lingua].text();
    r["tum_codice"] = articolo ? query["tum_codice"].text() : QString();
    r["tum_descrizione"] = articolo ? descrizione_unita : QString();
    r["nomenclatura_combinata"] = articolo ? query["nomenclatura_combinata"].text() : QString();
    r["tmr_descrizione"] = articolo ? query["tmr_descrizione"].text() : QString();
    r["tipo_articolo"] = articolo ? query["art_tipo_articolo"].text() : QString();
    r["art_codice_alternativo"] = articolo ? query["art_codice_alternativo"].text() : QString();
    r["pezzi_confezione"] = articolo ? query["art_pezzi_confezione"].number() : 0.0;
    r["tub_codice"] = articolo ? query["art_tub_codice"].text() : QString();
    r["costo_standard"] = articolo ? query["valore_costo_standard"].number() : 0.0;
}

void TSTAVEN::descrizioni_riga(bool articolo) {
    QString descrizione1 = query["doc_descrizione1"].text();
    QString descrizione2 = query["doc_descrizione2"].text();
    const QString lingua = suffisso_lingua((*riga)["codice_lingua"].text());
    if (articolo) {
        const QString formula = query["formula"].text();
        if (!lingua.isEmpty()) {
            const QString lingua1 = query["art_descrizione1_lingua_" + lingua].text();
            const QString lingua2 = query["art_descrizione2_lingua_" + lingua].text();
            // A description changed by hand on the row stays as it was written.
            const bool tradotta = !lingua1.isEmpty() || !lingua2.isEmpty();
            if (tradotta && (descrizione1 == query["art_descrizione1"].text() || !formula.isEmpty()))
                descrizione1 = lingua1;
            if (tradotta && (descrizione2 == query["art_descrizione2"].text() || !formula.isEmpty()))
                descrizione2 = lingua2;
        }
        applica_formula(formula, descrizione1, descrizione2);
    }
    (*riga)["art_descrizione1"] = descrizione1;
    (*riga)["art_descrizione2"] = descrizione2;
}

void TSTAVEN::note_riga(bool articolo) {
    // With consignment invoices the row's note is a line of its own.
    const bool conto_vendita = v_fattura_conto_vendita.checked();
    QString note = conto_vendita ? QString() : query["note"].text();
    if (articolo && query["tdo_note_articolo"].text() == "si" && query["art_stampa_note_vendite"].text() == "si" &&
        query["ignora_note_art"].text() != "si") {
        const QString lingua = suffisso_lingua((*riga)["codice_lingua"].text());
        QString nota_articolo = lingua.isEmpty() ? QString() : query["art_note_lingua_" + lingua].text();
        if (nota_articolo.trimmed().isEmpty())
            nota_articolo = query["art_note"].text();
        if (!nota_articolo.trimmed().isEmpty())
            note = conto_vendita ? nota_articolo : query["note"].text() + '\r' + nota_articolo;
    }
    // Line breaks written as text: a note of breaks alone prints nothing.
    note = QString(note).remove("#13#10").trimmed().isEmpty() ? QString() : note.remove("#13").trimmed();
    (*riga)["note"] = note;
}

void TSTAVEN::prezzi_riga(bool articolo) {
    auto& r = *riga;
    r.azzera({"formula", "quantita", "tum_quantita_base", "tum_codice_base", "prezzo", "importo", "importo_sconto",
              "tsm_codice", "tsm_descrizione", "tsm_percentuale", "descrizione_listino_scontato", "peso_lordo_riga",
              "peso_netto_riga", "volume_riga"});
    if (!articolo)
        return;

    const double quantita = query["quantita"].number();
    double prezzo = query["prezzo"].number();
    r["formula"] = query["formula"].text();
    r["quantita"] = quantita;
    r["tum_quantita_base"] = query["tum_quantita_base"].number();
    r["tum_codice_base"] = query["tum_codice_base"].text();
    r["peso_lordo_riga"] = arrotonda(4, quantita * query["art_peso_lordo"].number());
    const double peso_netto = query["peso_netto_riga"].number();
    r["peso_netto_riga"] = peso_netto != 0 ? peso_netto : arrotonda(4, quantita * query["art_peso_netto"].number());
    r["volume_riga"] = arrotonda(4, quantita * query["art_volume"].number());
    double importo_sconto = query["importo_sconto_riga"].number();

    // The header's discount H and the article's A, as the percentages that they leave.
    const sconti_riga sconti{.codice = query["tsm_codice"].text(),
                             .descrizione = query["tsm_descrizione"].text(),
                             .percentuale_totale = query["tsm_percentuale_totale"].number(),
                             .codice_articolo = query["tsm_codice_art"].text(),
                             .descrizione_articolo = query["tsm_art_descrizione"].text(),
                             .percentuale_totale_articolo = query["tsm_art_percentuale_totale"].number()};
    const double h = sconti.fattore();
    const double a = sconti.fattore_articolo();
    QString descrizione_sconto = sconti.testo();
    double percentuale = sconti.percentuale();

    const bool prezzo_netto = v_stampa_prezzo_netto.checked() ||
                              (!v_stampa_prezzo_netto.enabled() && query["stampa_prezzo_netto"].text() == "si");
    if (prezzo_netto && query["stampa_prezzo_netto_tsm_codice"].text() == "si") {
        // The header's discount goes into the price; the article's stays shown.
        prezzo = arrotonda(6, prezzo * h / 100);
        percentuale = -(100 - a);
        descrizione_sconto = query["tsm_art_descrizione"].text();
    } else if (prezzo_netto) {
        const bool minuti =
            !cerca_campi_record(ARC.arcdit, "tum", "codice", query["tum_codice"].text(), "gestione_minuti") ||
            ARC.query_record_ditta["gestione_minuti"].text() != "no";
        if (quantita == 0)
            prezzo = 0;
        else if (!minuti)
            prezzo = arrotonda(5, query["importo"].number() / quantita);
        else
            prezzo = arrotonda(6, prezzo * h / 100);
        percentuale = 0;
        descrizione_sconto.clear();
        importo_sconto = 0;
    }
    double importo = query["importo"].number();
    QString listino;
    if (percentuale != 0)
        listino = "LIST. " + format_number(prezzo, u"###,##0.00") + " SC. " + format_number(-percentuale, u"-##%");

    // Delivery notes may hide every value; then no price shows in the list line or the discount either.
    if ((tipo_documento == "ddt" || tipo_documento == "bolla") && query["gestione_alimentari"].text() == "no" &&
        (query["stampa_prezzo"].text() == "no" ||
         (query["valori_in_bolla"].text() == "no" && !v_prezzo_ddt.checked()))) {
        prezzo = 0;
        percentuale = 0;
        importo = 0;
        importo_sconto = 0;
        descrizione_sconto.clear();
        listino.clear();
    }

    r["prezzo"] = prezzo;
    r["importo"] = importo;
    r["importo_sconto"] = importo_sconto;
    r["tsm_codice"] = sconti.codice;
    r["tsm_descrizione"] = descrizione_sconto;
    r["tsm_percentuale"] = percentuale;
    r["descrizione_listino_scontato"] = listino;
}

std::vector<sql::Record> TSTAVEN::movimenti_lotti_riga() {
    // A deferred invoice prints the lots of the delivery-note row that it bills.
    const bool differita = tipo_documento == "fattura differita";
    const QString documento = differita ? query["documento_origine"].text() : tipo->documento_origine();
    const int progressivo = differita ? query["doc_progressivo_origine"].integer() : query["progressivo"].integer();
    const int riga_origine = differita ? query["doc_riga_origine"].integer() : query["riga"].integer();
    if (documento.isEmpty())
        return {};
    const QString chiave = documento + '|' + QString::number(progressivo);
    if (chiave != chiave_lotti_documento) {
        lotti_documento.set_sql(
            "select ltm.doc_riga_origine, ltm.lotto, ltm.quantita, lot.id lot_id, lot.descrizione, lot.data_scadenza "
            "from ltm left join lot on lot.art_codice = ltm.art_codice and lot.lotto = ltm.lotto "
            "where ltm.documento_origine = :documento and ltm.doc_progressivo_origine = :progressivo "
            "order by ltm.doc_riga_origine, ltm.lotto, ltm.id");
        lotti_documento.open(documento, progressivo);
        chiave_lotti_documento = chiave;
    }
    std::vector<sql::Record> movimenti;
    for (const auto& movimento : lotti_documento)
        if (movimento["doc_riga_origine"].integer() == riga_origine)
            movimenti.push_back(movimento);
    return movimenti;
}

void TSTAVEN::lotti_riga(bool articolo) {
    auto& r = *riga;
    r.azzera({"lotti_matricole", "lot_codice", "quantita_lotto"});
    if (!articolo)
        return;
    const auto movimenti = movimenti_lotti_riga();
    if (movimenti.empty())
        return;
    if (ARC.dit["stampa_lotto_singolo"].text() == "si") {
        r["lot_codice"] = movimenti.front()["lotto"].text();
        r["quantita_lotto"] = movimenti.front()["quantita"].number();
        return;
    }
    QString testo = parola_lingua("lotto_matricola");
    if (query["stampa_lotti_consecutivi"].text() == "si") {
        testo += ' ' + movimenti.front()["lotto"].text() + '-' + movimenti.back()["lotto"].text();
    } else {
        const bool scadenza = ARC.dit["stampa_scadenza_quantita"].text() == "si";
        const bool matricole_manuali = ARC.dit["gestione_manuale_matricole"].text() != "no";
        const bool senza_quantita = ARC.dit["stampa_lotto_senza_quantita"].text() == "si";
        for (size_t i = 0; i < movimenti.size(); ++i) {
            const auto& movimento = movimenti[i];
            if (i > 0 && query["tdo_lotti_singola_riga"].text() == "si")
                testo += '\r';
            testo += "  " + movimento["descrizione"].text().trimmed();
            if (!movimento["data_scadenza"].date().empty() && scadenza)
                testo += "  " + movimento["data_scadenza"].date().text();
            // A serial number, one piece of one, needs no quantity.
            const bool matricola =
                !matricole_manuali && movimento["quantita"].number() == 1 && query["quantita"].number() == 1;
            if (!matricola && !senza_quantita && scadenza)
                testo += ":  " + format_number(movimento["quantita"].number(), u"qtà=####.####");
            testo += "  -";
        }
    }
    r["lotti_matricole"] = testo;
}

void TSTAVEN::conto_terzi_riga() {
    auto& r = *riga;
    r.azzera({"documento_conto_terzi", "riferimento_interno_conto_terzi", "pezzatura_conto_terzi",
              "data_produzione_conto_terzi", "fct_descrizione_conto_terzi", "pezzi_conto_terzi",
              "numero_certificato_conto_terzi", "data_certificato_conto_terzi"});
    const int progressivo = query["progressivo"].integer();
    const QString chiave = QString::number(progressivo);
    if (chiave != chiave_carichi_documento) {
        carichi_documento.set_sql(
            "select lcr.doc_riga_origine, lcr.quantita_tum, lct.numero_documento, lct.serie_documento, "
            "lct.data_documento, lct.riferimento_interno, lct.pezzatura, lct.data_produzione, lct.numero_certificato, "
            "lct.data_certificato, fct.descrizione1 fct_descrizione1 "
            "from lcr inner join lct on lct.progressivo = lcr.progressivo "
            "left join fct on fct.codice = lct.fct_codice "
            "where lcr.documento_origine = :documento and lcr.doc_progressivo_origine = :progressivo "
            "order by lcr.doc_riga_origine, lcr.progressivo, lcr.riga");
        carichi_documento.open(tipo->documento_origine(), progressivo);
        chiave_carichi_documento = chiave;
    }
    const int numero_riga = query["riga"].integer();
    for (const auto& carico : carichi_documento) {
        if (carico["doc_riga_origine"].integer() != numero_riga)
            continue;
        QString documento = "documento di carico: " + QString::number(carico["numero_documento"].value().integer64());
        if (!carico["serie_documento"].text().isEmpty())
            documento += '/' + carico["serie_documento"].text();
        r["documento_conto_terzi"] = documento + " del " + carico["data_documento"].date().text();
        r["riferimento_interno_conto_terzi"] = carico["riferimento_interno"].text();
        r["pezzatura_conto_terzi"] = carico["pezzatura"].text();
        r["data_produzione_conto_terzi"] = carico["data_produzione"].date().text();
        r["fct_descrizione_conto_terzi"] = carico["fct_descrizione1"].text();
        r["pezzi_conto_terzi"] = carico["quantita_tum"].number();
        r["numero_certificato_conto_terzi"] = carico["numero_certificato"].text();
        r["data_certificato_conto_terzi"] = carico["data_certificato"].date().text();
        break;
    }
}

void TSTAVEN::inserisci_riga() {
    query_sorBeforeExecute();
    riga->inserisci();
}

void TSTAVEN::azzera_stato_righe() {
    test_documento_origine.clear();
    test_riferimento_origine.clear();
    test_note_origine.clear();
    test_note_conto_vendita.clear();
    totale_progressivo = 0;
    totale_progressivo_quantita = 0;
    data_riferimento_conai = Date();
    quantita_conai_riepilogata = 0;
    chiave_lotti_documento.clear();
    chiave_carichi_documento.clear();
    chiave_documento_origine.clear();
}

} // namespace zt
