#include "production/riferimenti_acquisto.h"

#include "core/contatori.h"
#include "core/messaggi.h"
#include "core/sessione.h"
#include "framework/GGBASE.h"

namespace zt {
namespace {

/// What purchasing raised for a component row: its requests, then the supplier-order rows bought for it.
TMyQuery_zt voci_acquisto(sql::Connection& connessione, int progressivo, int riga) {
    return connessione.select(R"(
        select 'rda' archivio, id, art_codice, progressivo, situazione, 0 riga from rda
        where tipo_richiesta = 'ordini produzione' and ovr_progressivo = :progressivo and ovr_riga = :riga
        union all
        select 'oar', id, art_codice, progressivo, situazione, riga from oar
        where ovr_tipo = 'produzione' and ovr_progressivo = :progressivo and ovr_riga = :riga
        order by archivio desc, progressivo, riga)",
                              progressivo, riga);
}

QString ordine_emesso(const QString& azione, const sql::Record& voce) {
    return "per la riga " + azione +
           " è stato emesso un ordine di acquisto \rcon il progressivo: " + voce["progressivo"].text() +
           "\rin situazione [" + voce["situazione"].text() + "]";
}

/// The note that a supplier-order row keeps of the component row it was bought for.
QString nota_riferimento(const sql::Record& oar, const QString& azione) {
    const QString precedente = oar["note_interne"].text();
    return (precedente.isEmpty() ? "" : precedente + "\r") + "l'ordine è stato emesso a fronte del documento\r" +
           oar["ovr_tipo"].text() + "\rprogressivo: " + oar["ovr_progressivo"].text() +
           "\rriga: " + oar["ovr_riga"].text() + "\rche è stata " + azione;
}

/// Tells the user who last changed the order, by an internal message, that a row ordered from a supplier has gone.
void crea_messaggio_acquisto(sql::Connection& connessione, const riga_cancellata& riga, const sql::Record& oar) {
    const QString descrizione = riga.azione + " riga ordine: " + QString::number(riga.progressivo) + "/" +
                                QString::number(riga.riga) + " ordinata in: " + oar["progressivo"].text() + "/" +
                                oar["riga"].text();
    const Variant destinatario =
        connessione.value("select utente from opt where progressivo = :progressivo", riga.progressivo);
    const int progressivo = setta_valore_generatore(ARC.arc, "MSG_PROGRESSIVO");
    sql::Transaction transazione(ARC.arc);
    const QString messaggi = ARC.tabella_riservata("msg");
    const qint64 id = ARC.scrittura_riservata("msg").insert_row(ARC.arc, {{"progressivo", progressivo},
                                                                          {"utn_codice_destinatario", destinatario},
                                                                          {"data_invio", now()},
                                                                          {"descrizione", descrizione},
                                                                          {"letto", "no"},
                                                                          {"mittente", sessione.utente_corrente}});
    aggiungi_risposta_messaggio(ARC.arc.select("select * from " + messaggi + " where id = :id", id), descrizione, true);
    transazione.commit();
}

void scollega_ordine_acquisto(sql::Connection& connessione, const riga_cancellata& riga, const sql::Record& voce) {
    const auto oar = connessione.select(
        "select id, progressivo, riga, note_interne, ovr_tipo, ovr_progressivo, ovr_riga from oar where id = :id",
        voce["id"]);
    if (oar.empty())
        return;
    connessione.execute("update oar set note_interne = :nota, ovr_tipo = '', ovr_progressivo = 0, ovr_riga = 0"
                        " where id = :id",
                        nota_riferimento(oar, riga.azione), oar["id"]);
    crea_messaggio_acquisto(connessione, riga, oar);
}

} // namespace

void aggiorna_riferimenti_acquisto(sql::Connection& connessione, const riga_cancellata& riga) {
    for (const auto& voce : voci_acquisto(connessione, riga.progressivo, riga.riga)) {
        if (voce["archivio"] == "rda") {
            messaggio(msg::informazione, "la riga " + riga.azione +
                                             " è presente nell'archivio\rdelle richieste di approvvigionamento\r"
                                             "in situazione [" +
                                             voce["situazione"].text() +
                                             "]\r\rla richiesta d'acquisto verrà cancellata");
            connessione.execute("delete from rda where progressivo = :progressivo", voce["progressivo"]);
        } else if (riga.azzeramento_lettore) {
            messaggio(msg::informazione, ordine_emesso(riga.azione, voce));
        } else {
            messaggio(msg::informazione, ordine_emesso(riga.azione, voce) + "\r\ril riferimento verrà cancellato");
            scollega_ordine_acquisto(connessione, riga, voce);
        }
    }
}

} // namespace zt
