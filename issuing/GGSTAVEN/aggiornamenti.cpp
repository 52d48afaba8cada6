#include "core/arc.h"
#include "core/contatori.h"
#include "core/messaggi.h"
#include "core/sessione.h"
#include "core/transazioni.h"
#include "issuing/GGSTAVEN.h"
#include "platform/base/number.h"

namespace zt {
namespace {

/// The number of a document row that a print line stands for; none for the lines of the CONAI summary (whose
/// number is out of range) and for the note lines of consignment invoices, which have no number at all.
std::optional<int> riga_documento(const QString& riga) {
    constexpr int prima_riservata = 999999990;
    bool numero = false;
    const int valore = riga.trimmed().toInt(&numero);
    if (!numero || valore <= 0 || valore >= prima_riservata)
        return std::nullopt;
    return valore;
}

QString testo_documento(const QString& tipo_documento, const sql::Record& testata) {
    return "il documento " + tipo_documento + " " + number_text(testata["numero_documento"].number()) + " " +
           testata["serie_documento"].text() + " del " + testata["data_documento"].date().text() + "\r\n" +
           "intestatario " + testata["cli_codice"].text() + "\r\n";
}

constexpr const char* verificare_stampa =
    "\r\n\r\nVERIFICARE CHE LA STAMPA PRODOTTA CORRISPONDA ALL'EFFETTIVO CONTENUTO DEL DOCUMENTO";

} // namespace

std::vector<TSTAVEN::documento_stampato> TSTAVEN::documenti_stampati() {
    const auto linee = ARC.arcsor.select(
        "select progressivo, riga, numero_documento, serie_documento, data_documento, cli_codice, tdo_codice,"
        " tipo_articolo, data_inizio_trasporto, ora_inizio_trasporto, minuto_inizio_trasporto,"
        " data_inizio_trasporto_vettore, ora_inizio_trasporto_vettore, minuto_inizio_trasporto_vettore"
        " from staven where utn_codice = :utn_codice and progressivo <> 0 order by id",
        sessione.utente_corrente);
    std::vector<documento_stampato> documenti;
    std::map<int, std::size_t> posizioni;
    for (const auto& linea : linee) {
        const int progressivo = linea["progressivo"].integer();
        auto [trovato, nuovo] = posizioni.try_emplace(progressivo, documenti.size());
        if (nuovo) {
            // The print holds the dates of the transport start as they are printed.
            const auto data = [&linea](const QString& colonna) {
                return Date::parse(linea[colonna].text().trimmed()).value_or(Date());
            };
            const bool vettore = !data("data_inizio_trasporto_vettore").empty();
            const QString inizio = vettore ? "_inizio_trasporto_vettore" : "_inizio_trasporto";
            documenti.push_back({.progressivo = progressivo,
                                 .numero_documento = linea["numero_documento"].number(),
                                 .serie_documento = linea["serie_documento"].text(),
                                 .cli_codice = linea["cli_codice"].text(),
                                 .tdo_codice = linea["tdo_codice"].text(),
                                 .data_documento = linea["data_documento"].date(),
                                 .data_inizio_trasporto = data("data" + inizio),
                                 .ora_inizio_trasporto = linea["ora" + inizio].integer(),
                                 .minuto_inizio_trasporto = linea["minuto" + inizio].integer()});
        }
        // Lots and configuration lines carry their row's number too, but only the row's own line is "fiscale".
        auto& righe = documenti[trovato->second].righe;
        const auto riga = riga_documento(linea["riga"].text());
        if (riga && linea["tipo_articolo"] == "fiscale" && std::ranges::find(righe, *riga) == righe.end())
            righe.push_back(*riga);
    }
    return documenti;
}

void TSTAVEN::aggiornamenti_dopo_stampa() {
    avvisi_aggiornamento.clear();
    // The kinds may have changed since the last run.
    causali_lette.clear();
    const bool completati = aggiorna_documenti_stampati(documenti_stampati());
    azzera_progress_bar();
    if (!avvisi_aggiornamento.isEmpty())
        messaggio(msg::avviso, avvisi_aggiornamento.join("\r\n\r\n"));
    // The carrier's schedule once every document is committed, so that leaving it undoes none of them; a run that
    // a failure stopped has none.
    if (completati && v_scheda_trasporto.text() == "al termine del documento")
        apri_scheda_trasporto();
}

bool TSTAVEN::aggiorna_documenti_stampati(const std::vector<documento_stampato>& documenti) {
    if (tipo->preventivo_od_ordine())
        return esegui_in_transazione([&] {
            for (const auto& documento : documenti)
                aggiorna_preventivo_ordine(documento);
        });

    // A reprint shows documents issued already: there is nothing left to do for them.
    if (v_tipo_stampa.text() == "ristampa")
        return true;
    for (const auto& documento : documenti) {
        if (documento.numero_documento == 0)
            continue;
        progressivo_mmt = progressivo_mmt_collegato = progressivo_mmt_dsb = 0;
        riga_mmt = riga_mmt_collegato = riga_mmt_dsb = 0;
        try {
            // A failure has been shown, and stops the run: the documents before it stay issued.
            if (!esegui_in_transazione([&] { aggiorna_documento(documento); }))
                return false;
        } catch (const documento_escluso& escluso) {
            // Rolled back on its way out: the document stays as it was, to be completed and printed again.
            avvisi_aggiornamento << "il documento " + tipo_documento + " " + number_text(documento.numero_documento) +
                                        " " + documento.serie_documento + " del " + documento.data_documento.text() +
                                        "\r\n" + escluso.motivo + "\r\n" +
                                        "e verrà escluso dall'aggiornamento degli archivi";
            continue;
        }
        if (v_cancella_mmt_vuoti.checked() && !esegui_in_transazione([this] { cancella_movimenti_vuoti(); }))
            return false;
        avanza_progress_bar();
    }
    return true;
}

void TSTAVEN::aggiorna_documento(const documento_stampato& documento) {
    const auto testata_documento = ARC.arcdit.select(
        "select * from " + tipo->testata() + " where progressivo = :progressivo for update", documento.progressivo);
    // Another user's print may have issued it since this one was confirmed: his is the update, and this print
    // may show the document as it was before.
    if (testata_documento["situazione"] != "inserito") {
        avvisi_aggiornamento << testo_documento(tipo_documento, testata_documento) + "è in situazione [" +
                                    testata_documento["situazione"].text() + "]\r\n" +
                                    "diversa da quella di [inserito] presente al momento della conferma della stampa" +
                                    "\r\n" + "perché è stato stampato da un altro utente" + verificare_stampa;
        return;
    }
    if (ARC.dit["avviso_documento_in_modifica"] == "si") {
        const Variant utente =
            ARC.arcdit.value("select utente_modifica from dcm where tabella = :tabella and progressivo = :progressivo"
                             " and utente_modifica <> :utente order by id limit 1",
                             tipo->testata(), documento.progressivo, sessione.utente_corrente);
        if (!utente.is_null()) {
            avvisi_aggiornamento << testo_documento(tipo_documento, testata_documento) + "è in gestione dall'utente " +
                                        utente.text() + "\r\n" + "e verrà escluso dall'aggiornamento degli archivi" +
                                        verificare_stampa;
            return;
        }
    }

    // A pro-forma invoice stays "inserito": printed again, it was issued already if it has its movements or contact.
    const bool pro_forma = testata_documento["fattura_pro_forma"] != "no";
    if (pro_forma) {
        const sql::Values origine{{"documento_origine", tipo->documento_origine()},
                                  {"tipo_documento", tipo_documento},
                                  {"progressivo", documento.progressivo}};
        if (!ARC.arcdit
                 .value("select 1 from mmt where documento_origine = :documento_origine and"
                        " doc_progressivo_origine = :progressivo union all select 1 from ccf"
                        " where documento_collegato = :tipo_documento and"
                        " doc_progressivo_collegato = :progressivo limit 1",
                        origine)
                 .is_null())
            return;
    }

    const auto righe_documento = ARC.arcdit.select(
        "select * from " + tipo->righe() + " where progressivo = :progressivo", documento.progressivo);
    std::map<int, int> posizioni;
    for (int posizione = 0; posizione < righe_documento.record_count(); ++posizione)
        posizioni.emplace(righe_documento.row(posizione)["riga"].integer(), posizione);
    for (const int riga : documento.righe) {
        const auto posizione = posizioni.find(riga);
        if (posizione == posizioni.end())
            continue;
        const sql::Record riga_documento = righe_documento.row(posizione->second);
        if (!riga_documento["art_codice"].text().isEmpty())
            registra_movimenti_riga(testata_documento, riga_documento);
    }

    QStringList assegnazioni;
    sql::Values valori{{"progressivo", documento.progressivo}};
    if (!pro_forma)
        assegnazioni << "situazione = 'evaso'";
    if (tipo->inizio_trasporto) {
        assegnazioni << "data_inizio_trasporto = :data"
                     << "ora_inizio_trasporto = :ora"
                     << "minuto_inizio_trasporto = :minuto";
        valori.emplace_back("data", documento.data_inizio_trasporto);
        valori.emplace_back("ora", documento.ora_inizio_trasporto);
        valori.emplace_back("minuto", documento.minuto_inizio_trasporto);
    }
    if (!assegnazioni.isEmpty())
        ARC.arcdit.execute("update " + tipo->testata() + " set " + assegnazioni.join(", ") +
                               " where progressivo = :progressivo and situazione = 'inserito'",
                           valori);

    const QString ttc_codice =
        ARC.arcdit.value("select ttc_codice from tdo where codice = :codice", documento.tdo_codice).text();
    if (!ttc_codice.isEmpty())
        registra_contatto(documento, ttc_codice);
    if (!pro_forma)
        ARC.arcdit.execute("update " + tipo->righe() +
                               " set situazione = 'evaso' where progressivo = :progressivo and situazione = 'inserito'",
                           documento.progressivo);
}

void TSTAVEN::aggiorna_preventivo_ordine(const documento_stampato& documento) {
    const auto testata_documento = ARC.arcdit.select("select numero_documento, stampato from " + tipo->testata() +
                                                         " where progressivo = :progressivo for update",
                                                     documento.progressivo);
    if (testata_documento.empty())
        return;
    if (testata_documento["numero_documento"].number() == 0 && documento.numero_documento != 0)
        ARC.arcdit.execute("update " + tipo->testata() +
                               " set numero_documento = :numero where progressivo = :progressivo"
                               " and numero_documento = 0",
                           documento.numero_documento, documento.progressivo);
    if (testata_documento["stampato"] == "stampato" || !v_stampa_cliente.checked())
        return;
    ARC.arcdit.execute("update " + tipo->testata() +
                           " set stampato = 'stampato', data_conferma = :adesso where progressivo = :progressivo",
                       now(), documento.progressivo);
    const QString ttc_codice =
        ARC.arcdit.value("select ttc_codice from tdo where codice = :codice", documento.tdo_codice).text();
    if (!ttc_codice.isEmpty())
        registra_contatto(documento, ttc_codice);
}

void TSTAVEN::registra_contatto(const documento_stampato& documento, const QString& ttc_codice) {
    QString note = "Emesso documento " + tipo_documento + "  n. " + number_text(documento.numero_documento) + "  del " +
                   documento.data_documento.text();
    if (!oggetto_mail.isEmpty())
        note += "\r\r" + oggetto_mail;
    const QString oggetto = tipo->per_fornitori() ? "fornitore" : tipo->per_nominativi() ? "potenziale" : "cliente";
    ARC.arcdit.insert("ccf", {{"progressivo", setta_valore_generatore(ARC.arcdit, "ccf_progressivo")},
                              {"cfg_codice", documento.cli_codice},
                              {"utn_codice", sessione.utente_corrente},
                              {"data", documento.data_documento},
                              {"ora", now().text("hh:mm:ss")},
                              {"ttc_codice", ttc_codice},
                              {"oggetto_contatto", oggetto},
                              {"note", note},
                              {"documento_collegato", tipo_documento},
                              {"doc_progressivo_collegato", documento.progressivo}});
}

} // namespace zt
