// What a row says of the document it comes from, its exchange oscillation, and the emptying of a line.
#include "core/arc.h"
#include "issuing/GGSTAVEN.h"

namespace zt {

namespace {

// The row columns, listed once: the row step writes them all on every record, and an extra line empties them.
// `tub_codice` stays, so that an extra line takes its row's place in the sort by location.
const QStringList colonne_riga =
    QString("art_codice art_descrizione1 art_descrizione2 tum_codice tum_descrizione tum_codice_base quantita "
            "tum_quantita_base quantita_conai prezzo importo importo_sconto peso_lordo_riga peso_netto_riga "
            "volume_riga formula tsm_codice tsm_percentuale tsm_descrizione descrizione_listino_scontato "
            "tipo_articolo note codice_articolo_cliente descrizione_articolo_cliente codice_barre_cliente "
            "codice_barre tiv_righe_percentuale nomenclatura_combinata tmr_descrizione art_codice_alternativo "
            "pezzi_confezione costo_standard tipo_movimento lotti_matricole lot_codice quantita_lotto "
            "documento_origine riferimento_origine note_riferimento dettaglio_righe_bolla_ddt "
            "documento_conto_terzi riferimento_interno_conto_terzi pezzatura_conto_terzi "
            "data_produzione_conto_terzi fct_descrizione_conto_terzi pezzi_conto_terzi "
            "numero_certificato_conto_terzi data_certificato_conto_terzi tva_codice_oscillazione_cambio "
            "percentuale_oscillazione_cambio prezzo_ordine_oscill_cambio cambio_documento_oscill_cambio "
            "cambio_ordine_oscill_cambio spd_data_carico spd_cap_carico spd_citta_carico spd_data_scarico "
            "spd_cap_scarico spd_citta_scarico spd_cli_descrizione spd_data_documento_mittente "
            "spd_numero_documento_mittente spd_serie_documento_mittente")
        .split(' ');

/// The header table of a source document kind; empty for one that prints no reference.
QString testata_origine(const QString& tipo_origine) {
    if (tipo_origine == "preventivo ven")
        return "pvt";
    if (tipo_origine == "ordine ven")
        return "ovt";
    if (tipo_origine == "bolla ven")
        return "bvt";
    if (tipo_origine == "ddt ven")
        return "dvt";
    return {};
}

/// The text, when it is not the one printed last; that one is then remembered.
QString se_diverso(const QString& testo, QString& ultimo) {
    if (testo == ultimo)
        return {};
    ultimo = testo;
    return testo;
}

} // namespace

void TSTAVEN::riferimenti_documento_origine(const QString& tipo_origine, int progressivo_origine) {
    const QString tabella = testata_origine(tipo_origine);
    if (tabella.isEmpty())
        return;
    // The rows of one source come one after the other: its header is read at the first of them.
    auto& origine = documento_origine;
    const QString chiave = tabella + ' ' + QString::number(progressivo_origine);
    if (chiave != chiave_documento_origine) {
        origine.set_sql(
            "select o.tdo_codice, o.data_documento, o.numero_documento, o.serie_documento, o.note, o.riferimento, "
            "o.data_riferimento, o.nostro_riferimento, tdo.note_documenti_derivati, tdo.descrizione_documento, "
            "tdo.descrizione_documento_lingua_01, tdo.descrizione_documento_lingua_02, "
            "tdo.descrizione_documento_lingua_03, tdo.descrizione_documento_lingua_04, "
            "tdo.descrizione_documento_lingua_05 from " +
            tabella + " o inner join tdo on tdo.codice = o.tdo_codice where o.progressivo = :progressivo");
        origine.open(progressivo_origine);
        chiave_documento_origine = chiave;
    }
    if (origine.empty())
        return;

    QString descrizione = origine["descrizione_documento"].text();
    const QString lingua = (*riga)["codice_lingua"].text();
    static const QStringList lingue{"01", "02", "03", "04", "05"};
    if (lingue.contains(lingua) && !origine["descrizione_documento_lingua_" + lingua].text().isEmpty())
        descrizione = origine["descrizione_documento_lingua_" + lingua].text();
    const QString numero = QString::number(origine["numero_documento"].value().integer64());
    const QString serie = origine["serie_documento"].text();
    const QString data = origine["data_documento"].date().text();
    const QString riferimento = origine["riferimento"].text();
    const Date data_riferimento = origine["data_riferimento"].date();
    const QString nostro_riferimento = origine["nostro_riferimento"].text();
    const QString note = origine["note"].text();
    const bool note_derivati = origine["note_documenti_derivati"].text() != "no";

    QString documento, riferimenti;
    const bool differita = tipo_documento == "fattura differita";
    if (differita) {
        // The invoice names the document that its delivery note came from, and the customer's reference.
        if (query["riga_ddt"].text() != "si" && !query["fadv_documento_origine"].text().isEmpty())
            documento = descrizione + ' ' + numero + ' ' + serie + " del " + data;
        if (!riferimento.isEmpty()) {
            riferimenti = parola_lingua("rif") + " - " + riferimento;
            if (!data_riferimento.empty())
                riferimenti += "   " + data_riferimento.text();
            riferimenti += "  " + nostro_riferimento;
            riferimenti = se_diverso(riferimenti, test_riferimento_origine);
        }
        documento = se_diverso(documento, test_documento_origine);
    } else if (tipo_origine != "bolla ven") {
        documento = riferimento;
        if (!data_riferimento.empty())
            documento += "  " + data_riferimento.text();
        riferimenti = descrizione + "  n. " + numero;
        riferimenti += serie.isEmpty() ? "   " + data : '/' + serie + "   " + data;
        if (!nostro_riferimento.isEmpty())
            riferimenti += "  " + nostro_riferimento;
        documento = se_diverso(documento, test_documento_origine);
        riferimenti = se_diverso(riferimenti, test_riferimento_origine);
    }
    const bool con_note = differita || tipo_origine != "bolla ven";
    const QString note_riferimento = con_note && note_derivati ? se_diverso(note, test_note_origine) : QString();

    // One of the two texts is printed where the other is missing.
    if (!differita && documento.isEmpty())
        std::swap(documento, riferimenti);
    if (differita && riferimenti.isEmpty())
        std::swap(documento, riferimenti);
    (*riga)["documento_origine"] = documento;
    (*riga)["riferimento_origine"] = riferimenti;
    (*riga)["note_riferimento"] = note_riferimento;
}

void TSTAVEN::oscillazione_cambio_riga() {
    if (query["tva_codice_oc"].text().isEmpty())
        return;
    auto& r = *riga;
    r["tva_codice_oscillazione_cambio"] = query["tva_codice_oc"].text();
    r["percentuale_oscillazione_cambio"] = query["perc_oscillazione_cambio_oc"].number();
    r["prezzo_ordine_oscill_cambio"] = query["prezzo_oc"].number();
    r["cambio_documento_oscill_cambio"] = query["cambio_documento_oscill_cambio"].number();
    const double cambio_ordine = query["cambio_ordine_oscill_cambio_tva"].number();
    r["cambio_ordine_oscill_cambio"] =
        cambio_ordine != 0 ? cambio_ordine : query["cambio_ordine_oscill_cambio"].number();
}

void TSTAVEN::azzera_parametri_riga() {
    riga->azzera(colonne_riga);
}

} // namespace zt
