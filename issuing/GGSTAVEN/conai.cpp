// The CONAI rows and their summary, and the lines that follow a row: the consignment note, further lots and the
// components of a configuration.
#include "core/arc.h"
#include "core/numeri.h"
#include "core/record.h"
#include "issuing/GGSTAVEN.h"
#include "issuing/GGSTAVEN/sconti_riga.h"
#include "platform/base/number.h"

namespace zt {

namespace {

/// The rows of the CONAI summary sort after every row of their document: first the heading, then one line for each
/// CONAI article.
constexpr int riga_titolo_conai = 999999990;
constexpr int riga_riepilogo_conai = 999999999;

} // namespace

void TSTAVEN::annota_data_riferimento_conai() {
    if (query["riga_origine_conai"].integer() != 0)
        return;
    const Date data = query["data_riferimento_conai"].date();
    data_riferimento_conai = data.empty() ? query["data_documento"].date() : data;
}

double TSTAVEN::prezzo_conai() {
    if (!tr0.is_open() || tr0.empty())
        return 0;
    return ARC.arcdit
        .value("select prezzo from lsv where art_codice = :art_codice and tlv_codice = :tlv_codice "
               "and data_inizio <= :data_documento and data_fine >= :data_riferimento "
               "order by data_inizio desc, id desc limit 1",
               {{"art_codice", query["art_codice"].text()},
                {"tlv_codice", tr0["tlv_codice"].text()},
                {"data_documento", query["data_documento"].date()},
                {"data_riferimento", data_riferimento_conai}})
        .number();
}

void TSTAVEN::conai_riga() {
    auto& r = *riga;
    r["quantita_conai"] = query["quantita_conai"].number();
    if (query["riga_origine_conai"].integer() == 0)
        return;
    // A summarised row gets its note and price on the summary line.
    if (query["riepilogo_conai"].text() == "si" && tipo_documento != "nota credito")
        return;
    const double quantita_unitaria = query["quantita_unitaria_conai"].number();
    if (quantita_unitaria == 0)
        return;
    QString note = r["note"].text();
    if (!note.isEmpty())
        note += '\r';
    const QString unita = r["tum_codice_base"].text();
    note += "conai - quantità unitaria: " + unita + format_number(quantita_unitaria, u" ,0.000000");
    const double esenzione = query["percentuale_esenzione_conai"].number();
    if (esenzione != 0)
        note += "\rtotale: " + unita + format_number(query["quantita_conai"].number(), u" ,0.000") +
                format_number(esenzione, u" esenzione: ,0.00%");
    r["note"] = note;
    r["prezzo"] = prezzo_conai();
}

void TSTAVEN::riepilogo_conai() {
    auto& r = *riga;
    const double quantita_conai = r["quantita_conai"].number();
    quantita_conai_riepilogata += quantita_conai;

    // A line of the document is found by its `codice` alone: the sort key of a sort by location differs from row to
    // row, and an article still gets one summary line.
    const QString utente = sessione.utente_corrente;
    const int codice = query["progressivo"].integer();
    auto riepilogo =
        ARC.arcsor.select("select id, quantita_conai from staven where utn_codice = :utente and codice = :codice "
                          "and art_codice = :art_codice and sequenza = :sequenza and riga = :riga order by id limit 1",
                          {{"utente", utente},
                           {"codice", codice},
                           {"art_codice", r["art_codice"].text()},
                           {"sequenza", riga_riepilogo_conai},
                           {"riga", QString::number(riga_riepilogo_conai)}});

    // The note tells the unit quantity and the total of the article's line; with a variable quantity, the row's own.
    const double totale_conai = quantita_conai + (riepilogo.empty() ? 0 : riepilogo["quantita_conai"].number());
    QString note = r["note"].text();
    if (tr0.is_open() && !tr0.empty() && tr0["quantita_variabile"].text() == "no") {
        const QString unita = r["tum_codice"].text();
        note = "quantità unitaria: " + unita + format_number(query["quantita_unitaria_conai"].number(), u" ,0.000000") +
               "   totale: " + unita + format_number(totale_conai, u" ,0.0000");
    }
    const double esenzione = query["percentuale_esenzione_conai"].number();
    if (esenzione != 0)
        note += '\r' + format_number(esenzione, u"esenzione: ,0.00%");

    if (!riepilogo.empty()) {
        ARC.arcsor.execute("update staven set quantita = quantita + :quantita, "
                           "quantita_conai = quantita_conai + :quantita_conai, importo = importo + :importo, "
                           "note = :note where id = :id",
                           {{"quantita", r["quantita"].number()},
                            {"quantita_conai", quantita_conai},
                            {"importo", r["importo"].number()},
                            {"note", note},
                            {"id", riepilogo["id"].value()}});
    } else {
        r["sequenza"] = riga_riepilogo_conai;
        r["riga"] = QString::number(riga_riepilogo_conai);
        r["riga_dettaglio"] = query["riga"].integer();
        r["note"] = note;
        r["prezzo"] = prezzo_conai();
        inserisci_riga();
    }

    const auto titolo = ARC.arcsor.select("select id from staven where utn_codice = :utente and codice = :codice "
                                          "and sequenza = :sequenza and riga = :riga",
                                          {{"utente", utente},
                                           {"codice", codice},
                                           {"sequenza", riga_titolo_conai},
                                           {"riga", QString::number(riga_titolo_conai)}});
    if (!titolo.empty())
        return;
    azzera_parametri_riga();
    r["progressivo"] = codice;
    r["codice"] = codice;
    r["art_descrizione1"] = "----------RIEPILOGO CONAI----------";
    r["sequenza"] = riga_titolo_conai;
    r["riga"] = QString::number(riga_titolo_conai);
    r["riga_dettaglio"] = 0;
    inserisci_riga();
}

void TSTAVEN::nuova_riga_aggiuntiva(const QString& riga_stampa) {
    auto& r = *riga;
    azzera_parametri_riga();
    r["ordinamento"] = QString();
    r["data_documento"] = query["data_documento"].date();
    r["serie_documento"] = query["serie_documento"].text();
    r["numero_documento"] = numero_documento;
    r["progressivo"] = query["progressivo"].integer();
    r["codice"] = query["progressivo"].integer();
    r["sequenza"] = query["sequenza"].integer();
    r["riga"] = riga_stampa;
    r["riga_dettaglio"] = 0;
}

void TSTAVEN::righe_aggiuntive() {
    auto& r = *riga;
    const QString numero_riga = intero_con_zeri(query["riga"].integer(), 6);

    // Consignment invoices print each note once, where it changes; the line sorts before its row.
    if (v_fattura_conto_vendita.checked() && query["note"].text() != test_note_conto_vendita) {
        test_note_conto_vendita = query["note"].text();
        nuova_riga_aggiuntiva(QString());
        r["art_descrizione1"] = test_note_conto_vendita.left(120);
        inserisci_riga();
    }

    // With one lot a line, the row showed the first lot.
    if (ARC.dit["stampa_lotto_singolo"].text() == "si" && !query["art_codice"].text().isEmpty()) {
        const auto movimenti = movimenti_lotti_riga();
        for (size_t i = 1; i < movimenti.size(); ++i) {
            nuova_riga_aggiuntiva(numero_riga);
            r["lot_codice"] = movimenti[i]["lotto"].text();
            r["quantita_lotto"] = movimenti[i]["quantita"].number();
            inserisci_riga();
        }
    }

    if (query["stampa_configurazioni"].text() != "si" || query["configurazione"].integer() == 0)
        return;
    auto componenti = ARC.arcdit.select(
        "select cnf.art_codice, cnf.quantita, cnf.prezzo, cnf.importo, cnf.tsm_codice, cnf.tsm_codice_art, "
        "art.descrizione1, art.descrizione2, art.tum_codice, art.tipo_articolo, "
        "tsm.descrizione tsm_descrizione, tsm.percentuale_totale tsm_percentuale_totale, "
        "tsm_art.descrizione tsm_art_descrizione, tsm_art.percentuale_totale tsm_art_percentuale_totale "
        "from cnf inner join art on art.codice = cnf.art_codice "
        "left join tsm on tsm.codice = cnf.tsm_codice left join tsm tsm_art on tsm_art.codice = cnf.tsm_codice_art "
        "where cnf.configurazione = :configurazione and cnf.stampa_documento = 'si' order by cnf.sequenza, cnf.id",
        query["configurazione"].integer());
    if (componenti.empty())
        return;
    nuova_riga_aggiuntiva(numero_riga);
    const QString titolo = parola_lingua("configurazione");
    r["art_descrizione1"] = titolo.isEmpty() ? QString("___Configurazione prodotto___") : titolo;
    inserisci_riga();

    const bool prezzi = query["prezzi_configurazione"].text() == "si";
    for (componenti.first(); !componenti.eof(); componenti.next()) {
        nuova_riga_aggiuntiva(numero_riga);
        r["art_codice"] = ("    " + componenti["art_codice"].text()).left(50);
        r["tipo_articolo"] = componenti["tipo_articolo"].text() == "fiscale" ? "fuori magazzino" : "";
        r["art_descrizione1"] = componenti["descrizione1"].text();
        r["art_descrizione2"] = componenti["descrizione2"].text();
        r["tum_codice"] = componenti["tum_codice"].text();
        r["quantita"] = componenti["quantita"].number();
        if (prezzi) {
            const sconti_riga sconti{.codice = componenti["tsm_codice"].text(),
                                     .descrizione = componenti["tsm_descrizione"].text(),
                                     .percentuale_totale = componenti["tsm_percentuale_totale"].number(),
                                     .codice_articolo = componenti["tsm_codice_art"].text(),
                                     .descrizione_articolo = componenti["tsm_art_descrizione"].text(),
                                     .percentuale_totale_articolo = componenti["tsm_art_percentuale_totale"].number()};
            r["prezzo"] = componenti["prezzo"].number();
            r["tsm_descrizione"] = sconti.testo();
            r["tsm_percentuale"] = sconti.percentuale();
            r["tipo_movimento"] = query["tipo_movimento"].text();
            r["importo"] = componenti["importo"].number();
        }
        inserisci_riga();
    }
}

} // namespace zt
