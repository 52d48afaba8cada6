// The orders linked to a semi-finished row: a new one for what earlier ones leave uncovered, the deletion of an order
// together with its sub-orders, and the warning when a row that has some stops being semi-finished.

#include "core/messaggi.h"
#include "core/programmi.h"
#include "core/record.h"
#include "core/transazioni.h"
#include "platform/base/number.h"
#include "production/GGGESORDP.h"

namespace zt {
namespace {

/// The sub-orders of a row, how many and for how much.
struct ordini_derivati {
    int numero = 0;
    double quantita = 0;
};

ordini_derivati leggi_ordini_derivati(int progressivo, int riga) {
    const auto derivati = ARC.arcdit.select("select count(*) numero, coalesce(sum(quantita), 0) quantita from opt"
                                            " where documento_origine = 'ordine produzione' and"
                                            " doc_progressivo_origine = :progressivo and doc_riga_origine = :riga",
                                            progressivo, riga);
    return {.numero = derivati["numero"].integer(), .quantita = derivati["quantita"].number()};
}

/// The sub-orders of a row still "inserito", the only ones that a deletion of the tree looks at.
std::vector<int> sottordini_inseriti(int progressivo, int riga, const QString& blocco = {}) {
    std::vector<int> sottordini;
    for (const auto& sottordine :
         ARC.arcdit.select("select progressivo from opt where documento_origine = 'ordine produzione' and"
                           " doc_progressivo_origine = :progressivo and doc_riga_origine = :riga and situazione ="
                           " 'inserito' order by progressivo" +
                               blocco,
                           progressivo, riga))
        sottordini.push_back(sottordine["progressivo"].integer());
    return sottordini;
}

std::vector<int> righe_ordine(int progressivo, const QString& blocco = {}) {
    std::vector<int> righe;
    for (const auto& riga :
         ARC.arcdit.select("select riga from opr where progressivo = :progressivo order by riga" + blocco, progressivo))
        righe.push_back(riga["riga"].integer());
    return righe;
}

} // namespace

bool TGESORDP::esistono_ordini_derivati() {
    return !tabella_righe.empty() &&
           leggi_ordini_derivati(tabella_righe["progressivo"].integer(), tabella_righe["riga"].integer()).numero > 0;
}

QString TGESORDP::deposito_finiti_sottordine() const {
    if (tabella["frn_codice"].text().isEmpty())
        return tabella["tma_codice_materie_prime"].text();
    const QString deposito =
        ARC.arcdit.value("select tma_codice_materie_prime from top where codice = :codice", tabella["top_codice"])
            .text();
    return deposito.isEmpty() ? tma_codice_materie_prime : deposito;
}

/// A new order for the current semi-finished row, for what the row's earlier sub-orders do not cover yet. It stays
/// in the tree of this order: the same top article and top order, so it keeps the customer of the tree.
void TGESORDP::v_genera_ordine_produzioneClick() {
    if (tabella_righe.empty())
        return;
    double quantita = tabella_righe["quantita"].number();
    const ordini_derivati derivati =
        leggi_ordini_derivati(tabella_righe["progressivo"].integer(), tabella_righe["riga"].integer());
    if (derivati.numero > 0) {
        if (messaggio(msg::domanda_no, "sono già stati emessi " + QString::number(derivati.numero) +
                                           " ordini di produzione \rper la quantità di " +
                                           number_text(derivati.quantita) + "\r\rconferma l'operazione") != msg::si)
            return;
        quantita -= derivati.quantita;
    }

    auto& passati = sessione.valori_passati;
    passati.fill({});
    passati[0] = tabella_righe["art_codice"].text();
    passati[1] = quantita;
    passati[2] = 0;
    passati[3] = 0;
    passati[4] = tabella["data_consegna"].value();
    passati[5] = tabella_righe["note"].text();
    passati[6] = QString();
    passati[7] = QString();
    passati[8] = tabella["cms_codice"].text();
    passati[9] = tabella["tipologia"].text();
    passati[10] = QString("ordine produzione");
    passati[11] = tabella_righe["progressivo"].integer();
    passati[12] = tabella_righe["riga"].integer();
    passati[13] = tabella["art_codice"].text();
    passati[14] = tabella["tipo_esplosione"].text();
    passati[15] = tabella["lot_codice"].text();
    // A top order keeps no top of its own: it is the top.
    const QString art_codice_finito = tabella["art_codice_finito"].text();
    const int progressivo_finito = tabella["progressivo_finito"].integer();
    passati[16] = art_codice_finito.isEmpty() ? tabella["art_codice"].text() : art_codice_finito;
    passati[17] = deposito_finiti_sottordine();
    passati[18] = progressivo_finito == 0 ? tabella["progressivo"].integer() : progressivo_finito;
    passati[19] = tabella["top_codice"].text();
    passati[20] = QString();
    passati[21] = QString();
    esegui_programma("GESORDP", {}, true);
    apri_righe();
}

/// Unticking "semilavorato" on a row that has sub-orders leaves them where they are; the user is told so.
void TGESORDP::v_semilavoratoClick() {
    if (!v_semilavorato.focused() || v_semilavorato.checked() || !esistono_ordini_derivati())
        return;
    messaggio(msg::avviso, "sono presenti ordini di produzione derivati dalla riga in gestione");
}

/// Deletes the order shown with, deepest first, the sub-orders of its rows that are still "inserito", in one
/// transaction. What the state check would ask is asked first, for the whole tree; the warnings for the orders that
/// stay and the notice of each one deleted are shown once the transaction is committed, in the order they arose.
void TGESORDP::v_cancella_collegatiClick() {
    const int progressivo = tabella["progressivo"].integer();
    if (progressivo == 0)
        return;
    if (messaggio(msg::conferma_cancellazione, "\re degli ordini collegati\rnon verranno ripristinate le numerazioni"
                                               " degli ordini cancellati") != msg::si)
        return;

    cancellazione_collegati cancellazione;
    verifica_ordine_collegati(progressivo, cancellazione);
    const bool confermata = esegui_in_transazione([&] {
        cancellazione.messaggi.clear();
        cancella_ordine_collegati(progressivo, cancellazione);
    });
    if (confermata)
        for (const auto& [codice, testo] : cancellazione.messaggi)
            messaggio(codice, testo);
    // Back to the key, with nothing left to check on the way; once the order is gone no order is shown, as after the
    // deletion of a record, and none of its buttons stays enabled.
    controllo = false;
    refresh_record();
    if (confermata && !ARC.arcdit.exists("select progressivo from opt where progressivo = :progressivo", progressivo))
        apri_query(tabella, 0);
    apri_righe();
    visualizza_descrizioni();
    abilita_codice();
    abilitazioni();
}

/// Runs the form's state check, which may ask, on every order of the tree that the deletion will reach, and notes
/// those it refuses.
void TGESORDP::verifica_ordine_collegati(int progressivo, cancellazione_collegati& cancellazione) {
    auto ordine =
        ARC.arcdit.select("select progressivo, situazione from opt where progressivo = :progressivo", progressivo);
    if (ordine.empty() || ordine["situazione"] != "inserito")
        return;
    if (controllo_situazione(ordine, nullptr)) {
        cancellazione.rifiutati.insert(progressivo);
        return;
    }
    for (const int riga : righe_ordine(progressivo))
        for (const int sottordine : sottordini_inseriti(progressivo, riga))
            verifica_ordine_collegati(sottordine, cancellazione);
}

void TGESORDP::cancella_ordine_collegati(int progressivo, cancellazione_collegati& cancellazione) {
    const auto ordine = ARC.arcdit.select("select progressivo, art_codice, situazione, avanzamento_fasi from opt"
                                          " where progressivo = :progressivo for update",
                                          progressivo);
    if (ordine.empty())
        return;
    const QString intestazione =
        "l'ordine con progressivo " + QString::number(progressivo) + "\rarticolo " + ordine["art_codice"].text() + "\r";
    const auto rifiuta = [&](const QString& motivo) {
        cancellazione.messaggi.emplace_back(msg::avviso, intestazione + motivo);
    };

    if (ordine["situazione"] != "inserito")
        return rifiuta("è " + ordine["situazione"].text() + "  e non si può cancellare");
    if (ordine["avanzamento_fasi"] == "si" &&
        ARC.arcdit.exists("select id from opc where progressivo = :progressivo and situazione <> 'inserita'",
                          progressivo))
        return rifiuta("non è cancellabile perché già in lavorazione");
    if (cancellazione.rifiutati.contains(progressivo))
        return rifiuta("non è cancellabile");
    if (ARC.arcdit.exists("select id from ncr where documento_origine = 'produzione' and doc_progressivo_origine ="
                          " :progressivo",
                          progressivo))
        return rifiuta("non è cancellabile perché ha collegata una non conformità");
    if (ARC.arcdit.exists("select id from rda where tipo_richiesta = 'ordini produzione' and ovr_progressivo ="
                          " :progressivo union all select id from oar where ovr_tipo = 'produzione' and"
                          " ovr_progressivo = :progressivo",
                          progressivo))
        return rifiuta("non è cancellabile perché ha collegata una richiesta d'acquisto o un ordine a fornitore");

    for (const int riga : righe_ordine(progressivo, " for update")) {
        for (const int sottordine : sottordini_inseriti(progressivo, riga, " for update"))
            cancella_ordine_collegati(sottordine, cancellazione);
        ARC.arcdit.execute("delete from opr where progressivo = :progressivo and riga = :riga", progressivo, riga);
    }
    cancellazione.messaggi.emplace_back(msg::informazione, "cancellato l'ordine con progressivo " +
                                                               QString::number(progressivo) + "\rarticolo " +
                                                               ordine["art_codice"].text());
    ARC.arcdit.execute("delete from opt where progressivo = :progressivo", progressivo);
}

} // namespace zt
