#include "production/lotti_ordine.h"

#include "core/messaggi.h"
#include "core/programmi.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "platform/base/number.h"
#include "warehouse/GGLTTERLAS.h"

#include <QSet>

#include <algorithm>

namespace zt {
namespace {

origine_riga origine_di(const riga_approntamento& riga) {
    return {.documento_origine = "ordine produzione",
            .doc_progressivo_origine = riga.progressivo,
            .doc_riga_origine = riga.riga};
}

/// The row as it stands now, locked until the transaction ends, and what it has still to use. It must be the row that
/// the form shows: another user may have changed or deleted it since.
double da_usare_bloccata(sql::Connection& connessione, const riga_approntamento& riga) {
    const auto opr = connessione.select("select art_codice, tma_codice, quantita - quantita_evasa da_usare from opr"
                                        " where progressivo = :progressivo and riga = :riga for update",
                                        riga.progressivo, riga.riga);
    const QString numero = QString::number(riga.riga);
    if (opr.empty())
        throw Error("la riga " + numero + " dell'ordine di produzione non esiste più");
    if (opr["art_codice"] != riga.art_codice || opr["tma_codice"] != riga.tma_codice)
        throw Error("la riga " + numero +
                    " dell'ordine di produzione è stata modificata da un altro utente\r"
                    "rileggere l'ordine prima di approntarne i lotti");
    return opr["da_usare"].number();
}

/// Gives the total of the row's prepared lots, which becomes its prepared quantity where the order allows it.
double registra_approntato(sql::Connection& connessione, const riga_approntamento& riga) {
    const double approntato =
        connessione
            .value("select coalesce(sum(quantita), 0) from ltm where documento_origine = 'ordine produzione'"
                   " and doc_progressivo_origine = :progressivo and doc_riga_origine = :riga"
                   " and esistenza = 'approntato'",
                   riga.progressivo, riga.riga)
            .number();
    if (riga.modificabile)
        connessione.execute("update opr set quantita_approntata = :approntato"
                            " where progressivo = :progressivo and riga = :riga",
                            approntato, riga.progressivo, riga.riga);
    return approntato;
}

dati_lotti lotti_da_approntare(const riga_approntamento& riga, double quantita) {
    return {.art_codice = riga.art_codice,
            .tma_codice = riga.tma_codice,
            .esistenza = "approntato",
            .descrizione = "APPRONTATO",
            .data_registrazione = riga.data_documento,
            .data_documento = riga.data_documento,
            .numero_documento = riga.numero_documento,
            .quantita = quantita};
}

QString scarto_articolo(const voce_letta& voce) {
    return "il codice  " + voce.art_codice.trimmed() + "  non è presente nell'anagrafica articoli\r" +
           "la riga della quantità di  " + voce.quantita.trimmed() + "  non verrà generata ";
}

QString scarto_quantita(const voce_letta& voce) {
    return "la quantità  " + voce.quantita.trimmed() + "  del codice  " + voce.art_codice.trimmed() +
           "  non è un numero\rla riga non verrà generata ";
}

} // namespace

double approntamento_lotti(sql::Connection& connessione, const riga_approntamento& riga) {
    const origine_riga origine = origine_di(riga);
    sql::Transaction transazione(connessione);
    const double quantita = da_usare_bloccata(connessione, riga);
    const bool da_prelevare = quantita > 0;
    const bool assegnata = da_prelevare && assegna_lotti_automatici(origine, lotti_da_approntare(riga, quantita));
    double approntato = registra_approntato(connessione, riga);
    transazione.commit();
    // With nothing left to use no lot is taken, as the first one would still get a movement of 0; but the lots
    // prepared for a quantity since lowered or used are shown, to be released.
    const bool sistemata = da_prelevare ? assegnata : approntato == 0;
    if (!sistemata) {
        // The user chooses with no lock held; the total is then read again under one.
        apri_finestra_lotti(origine, lotti_da_approntare(riga, std::max(quantita, 0.0)));
        sql::Transaction dopo_la_scelta(connessione);
        da_usare_bloccata(connessione, riga);
        approntato = registra_approntato(connessione, riga);
        dopo_la_scelta.commit();
    }
    return approntato;
}

std::vector<int> righe_con_lotti(sql::Connection& connessione, int progressivo) {
    std::vector<int> righe;
    for (const auto& opr : connessione.select("select opr.riga from opr join art on art.codice = opr.art_codice"
                                              " where opr.progressivo = :progressivo and art.lotti = 'si'"
                                              " order by opr.riga",
                                              progressivo))
        righe.push_back(opr["riga"].integer());
    return righe;
}

lettura_lettore controlla_righe_lettore(sql::Connection& connessione, const std::vector<voce_letta>& voci) {
    lettura_lettore lettura;
    if (voci.empty())
        return lettura;
    Variant::List codici;
    for (const voce_letta& voce : voci)
        codici.emplace_back(voce.art_codice);
    QSet<QString> esistenti;
    for (const auto& art : connessione.select("select codice from art where codice in (:codici)", codici))
        esistenti << art["codice"].text();

    for (const voce_letta& voce : voci) {
        const std::optional<double> quantita = parse_number(voce.quantita);
        if (!esistenti.contains(voce.art_codice))
            lettura.scarti << scarto_articolo(voce);
        else if (!quantita)
            lettura.scarti << scarto_quantita(voce);
        else
            lettura.righe.push_back({.art_codice = voce.art_codice, .quantita = *quantita});
    }
    return lettura;
}

esito_importazione importa_righe_lettore(sql::Connection& connessione, const importazione_lettore& importazione) {
    esito_importazione esito;
    auto lettore = ui::create_form_as<TLTTERLAS>("TLTTERLASINH");
    if (!lettore)
        return esito;
    lettore->codice_terlas = "GESORDP";
    if (lettore->esegui_form)
        lettore->ShowModal();
    if (!lettore->conferma || lettore->voci.empty())
        return esito;
    esito.letto = true;

    // Every line is judged before a row goes, and the user hears of those left out before choosing to replace them.
    const lettura_lettore lettura = controlla_righe_lettore(connessione, lettore->voci);
    for (const QString& scarto : lettura.scarti)
        messaggio(msg::errore, scarto);
    // With no line to import, replacing the rows would only lose them.
    if (lettura.righe.empty())
        return esito;
    if (messaggio(msg::domanda_no, "azzera il contenuto della tabella") == msg::si) {
        esito.azzerate = true;
        importazione.cancella_righe();
    }
    int riga = importazione.ultima_riga();
    for (const riga_lettore& letta : lettura.righe) {
        importazione.aggiungi_riga(++riga, importazione.tma_codice_materie_prime, letta);
        ++esito.righe_aggiunte;
    }
    if (esito.azzerate)
        esegui_programma("DIFFORDP", importazione.progressivo);
    return esito;
}

} // namespace zt
