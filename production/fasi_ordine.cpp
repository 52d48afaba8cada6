#include "production/fasi_ordine.h"

#include "core/arc.h"
#include "core/sessione.h"
#include "production/evasione_ordine/lettura.h"
#include "production/storno_evasione.h"

namespace zt {
namespace {

/// The order's row, locked, as every change of its phases takes it before them.
evasione::ordine_letto blocca_ordine(int progressivo) {
    return evasione::leggi_ordine(progressivo, true);
}

bool scarica_alla_prima_fase(const evasione::ordine_letto& ordine) {
    return ordine.scarico_prima_fase || ARC.dit["scarico_prima_fase"] == "si";
}

/// The closing note of a phase closed by the work on another, after the notes it already has.
QString nota_chiusura(const QString& note, const QString& fas_codice, const QString& descrizione) {
    const QString nota = "chiusura automatica della fase:\r" + fas_codice + " " + descrizione;
    return note.trimmed().isEmpty() ? nota : note + "\r" + nota;
}

/// Movements dated today may still be written in the current fiscal year.
void controlla_esercizio_aperto() {
    const bool chiuso =
        sessione.esercizio_chiuso_magazzino || ARC.arc.value("select esercizio_chiuso_magazzino from ese"
                                                             " where dit_codice = :ditta and codice = :esercizio",
                                                             sessione.ditta_corrente, sessione.esercizio_corrente)
                                                       .text() == "si";
    if (chiuso)
        throw Error("l'esercizio di magazzino è chiuso");
}

} // namespace

int chiusura_fasi_precedenti(int id_opc) {
    const auto fase =
        ARC.arcdit.select("select opc.progressivo, opc.fas_codice, fas.descrizione,"
                          " fas.chiudi_fasi_precedenti from opc left join fas on fas.codice = opc.fas_codice"
                          " where opc.id = :id",
                          id_opc);
    if (fase.empty())
        throw Error("la fase " + QString::number(id_opc) + " non esiste più");
    if (fase["chiudi_fasi_precedenti"] != "si")
        return 0;
    const int progressivo = fase["progressivo"].integer();
    // The caller's transaction, or one of its own: every phase closes, or none.
    sql::Transaction transazione(ARC.arcdit);
    const Variant quantita_ordine =
        ARC.arcdit.value("select quantita from opt where progressivo = :progressivo for update", progressivo);
    if (quantita_ordine.is_null())
        throw Error("l'ordine di produzione " + QString::number(progressivo) + " non esiste più");
    const QString fas_codice = fase["fas_codice"].text();
    const QString descrizione = fase["descrizione"].text();

    int chiuse = 0;
    for (const auto& precedente : ARC.arcdit.select("select id, situazione, quantita, note_consuntivo from opc"
                                                    " where progressivo = :progressivo"
                                                    " order by sequenza, fas_codice for update",
                                                    progressivo)) {
        const int id = precedente["id"].integer();
        if (id == id_opc)
            break;
        if (precedente["situazione"] == "completata")
            continue;
        ARC.arcdit.execute("update opc set quantita_prodotti = :prodotti, quantita_consuntivo = :consuntivo,"
                           " situazione = 'completata', note_consuntivo = :note where id = :id",
                           quantita_ordine.number(), precedente["quantita"].number(),
                           nota_chiusura(precedente["note_consuntivo"].text(), fas_codice, descrizione), id);
        // The log row says that the phase was closed, not what was worked on it: the entry that caused the closing
        // is logged on its own phase.
        ARC.arcdit.execute("insert into movfas (id_opc, tipo_operazione, descrizione, dip_codice, mac_codice,"
                           " quantita_iniziata, quantita_prodotti, quantita_scarti, quantita_consuntivo,"
                           " costo_consuntivo) values (:id, '', '', '', '', 0, 0, 0, 0, 0)",
                           id);
        ++chiuse;
    }
    transazione.commit();
    return chiuse;
}

bool scarico_alla_prima_fase(int progressivo) {
    const Variant top =
        ARC.arcdit.value("select top.scarico_prima_fase from opt"
                         " join top on top.codice = opt.top_codice where opt.progressivo = :progressivo",
                         progressivo);
    return top == "si" || ARC.dit["scarico_prima_fase"] == "si";
}

int movimento_scarico_fase(int progressivo) {
    // Inside a transaction the order is read as it stands, not as the transaction's snapshot has it.
    const QString lettura = ARC.arcdit.in_transaction() ? " lock in share mode" : "";
    const int movimento =
        ARC.arcdit
            .value("select mmt_progressivo_scarico_fase from opt where progressivo = :progressivo" + lettura,
                   progressivo)
            .integer();
    return evasione::movimento_esistente(movimento, !lettura.isEmpty());
}

int scarico_componenti_fase(int progressivo) {
    sql::Transaction transazione(ARC.arcdit);
    evasione::ordine_letto ordine = blocca_ordine(progressivo);
    if (!scarica_alla_prima_fase(ordine) || ordine.mmt_scarico_fase != 0)
        return 0;
    if (!ARC.arcdit.exists("select id from opc where progressivo = :progressivo and frn_codice = ''"
                           " and situazione = 'completata' for update",
                           progressivo))
        return 0;
    // An order already partly fulfilled has had its components unloaded by the fulfilment, which goes on doing so.
    if (ordine.quantita_evasa != 0)
        return 0;
    controlla_esercizio_aperto();
    // Nobody is asked at a phase: each row unloads its whole quantity.
    ordine.scarico_componenti_interattivo = false;
    const int movimento = evasione::scrivi_scarico_fase(ordine);
    ARC.arcdit.execute("update opt set mmt_progressivo_scarico_fase = :movimento where progressivo = :progressivo",
                       movimento, progressivo);
    transazione.commit();
    return movimento;
}

bool storno_scarico_componenti_fase(int progressivo, int id_opc) {
    sql::Transaction transazione(ARC.arcdit);
    const evasione::ordine_letto ordine = blocca_ordine(progressivo);
    if (!scarica_alla_prima_fase(ordine) || ordine.mmt_scarico_fase == 0)
        return false;
    // Only an internal phase gave the unload.
    if (!ARC.arcdit.exists("select id from opc where id = :id and progressivo = :progressivo and frn_codice = ''",
                           id_opc, progressivo))
        return false;
    if (ARC.arcdit.exists("select id from opc where progressivo = :progressivo and frn_codice = ''"
                          " and situazione = 'completata' and id <> :id for update",
                          progressivo, id_opc))
        return false;
    // The loads written since were valued at the unload and took its components.
    if (ordine.quantita_evasa != 0)
        throw Error("l'ordine di produzione " + QString::number(progressivo) +
                    " è già stato evaso: lo scarico dei componenti non può essere stornato\r"
                    "stornare prima l'evasione");
    storna_scarico_componenti(progressivo, ordine.mmt_scarico_fase);
    ARC.arcdit.execute("update opt set mmt_progressivo_scarico_fase = 0 where progressivo = :progressivo", progressivo);
    transazione.commit();
    return true;
}

} // namespace zt
