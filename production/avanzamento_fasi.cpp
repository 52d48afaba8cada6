#include "production/avanzamento_fasi.h"

#include "core/arc.h"
#include "core/numeri.h"
#include "core/transazioni.h"
#include "platform/base/error.h"
#include "pricing/ZZCALFAS.h"
#include "production/fasi_ordine.h"

#include <cmath>

namespace zt {
namespace {

/// The phase and what its cost needs of the order, read under the locks of the order and then of the phase.
struct fase_bloccata {
    int id = 0;
    int progressivo = 0;
    QString sequenza, fas_codice, frn_codice, situazione, note_consuntivo;
    double quantita_iniziata = 0, quantita_prodotti = 0, quantita_scarti = 0, quantita_consuntivo = 0,
           costo_consuntivo = 0;
    DateTime inizio_lavorazione;
    QString art_codice, art_codice_finito;
    Date data_documento;

    bool interna() const { return frn_codice.isEmpty(); }
};

/// Locks the order of the phase and then the phase, the order that every writer of phases keeps, and reads them.
fase_bloccata blocca_fase(int id_opc) {
    const Variant progressivo = ARC.arcdit.value("select progressivo from opc where id = :id", id_opc);
    if (progressivo.is_null())
        throw Error("la fase " + QString::number(id_opc) + " non esiste più");
    const auto ordine = ARC.arcdit.select("select progressivo, art_codice, art_codice_finito, data_documento from opt"
                                          " where progressivo = :progressivo for update",
                                          progressivo);
    if (ordine.empty())
        throw Error("l'ordine di produzione " + progressivo.text() + " non esiste più");
    const auto fase = ARC.arcdit.select("select * from opc where id = :id for update", id_opc);
    // A phase moved to another order between the two reads would be locked under the wrong order.
    if (fase.empty() || fase["progressivo"].integer() != progressivo.integer())
        throw Error("la fase " + QString::number(id_opc) + " non esiste più");
    return {.id = id_opc,
            .progressivo = progressivo.integer(),
            .sequenza = fase["sequenza"].text(),
            .fas_codice = fase["fas_codice"].text(),
            .frn_codice = fase["frn_codice"].text(),
            .situazione = fase["situazione"].text(),
            .note_consuntivo = fase["note_consuntivo"].text(),
            .quantita_iniziata = fase["quantita_iniziata"].number(),
            .quantita_prodotti = fase["quantita_prodotti"].number(),
            .quantita_scarti = fase["quantita_scarti"].number(),
            .quantita_consuntivo = fase["quantita_consuntivo"].number(),
            .costo_consuntivo = fase["costo_consuntivo"].number(),
            .inizio_lavorazione = fase["data_ora_inizio_lavorazione"].date_time(),
            .art_codice = ordine["art_codice"].text(),
            .art_codice_finito = ordine["art_codice_finito"].text(),
            .data_documento = ordine["data_documento"].date()};
}

/// Refuses an entry whose questions saw the phase in a state that another terminal has changed since.
void controlla_stato(const fase_bloccata& fase, const stato_letto& letto) {
    if (fase.situazione == "completata" && letto.situazione != "completata")
        throw Error("la fase è stata completata da un altro utente\rl'operazione non è stata registrata");
    if (fase.situazione == "inserita" && letto.situazione != "inserita" && !letto.situazione.isEmpty())
        throw Error("la situazione della fase è stata stornata da un altro utente\rl'operazione non è stata "
                    "registrata");
}

double costo_tempo(const fase_bloccata& fase, const QString& mac_codice, double tempo) {
    if (tempo == 0)
        return 0;
    return TCALFAS().calcola_costo({.frn_codice = fase.frn_codice,
                                    .art_codice = fase.art_codice,
                                    .art_codice_finito = fase.art_codice_finito,
                                    .fas_codice = fase.fas_codice,
                                    .mac_codice = mac_codice,
                                    .data = fase.data_documento,
                                    .quantita = tempo});
}

struct riga_movfas {
    QString tipo_operazione;
    double quantita_iniziata = 0, quantita_prodotti = 0, quantita_scarti = 0, quantita_consuntivo = 0,
           costo_consuntivo = 0;
    QString descrizione, dip_codice, mac_codice;
    DateTime data_ora_lavorazione;
};

void scrivi_movfas(int id_opc, const riga_movfas& riga) {
    ARC.arcdit.insert("movfas", {{"id_opc", id_opc},
                                 {"tipo_operazione", riga.tipo_operazione},
                                 {"quantita_iniziata", riga.quantita_iniziata},
                                 {"quantita_prodotti", riga.quantita_prodotti},
                                 {"quantita_scarti", riga.quantita_scarti},
                                 {"quantita_consuntivo", riga.quantita_consuntivo},
                                 {"costo_consuntivo", riga.costo_consuntivo},
                                 {"descrizione", riga.descrizione.left(80)},
                                 {"dip_codice", riga.dip_codice},
                                 {"mac_codice", riga.mac_codice},
                                 {"data_ora_lavorazione",
                                  riga.data_ora_lavorazione.empty() ? Variant() : Variant(riga.data_ora_lavorazione)}});
}

/// The phases just closed automatically complete the order as a recorded completion does: the order unloads its
/// components, once, when one of them is in house.
int scarico_dopo_chiusura(int progressivo) {
    if (!ARC.arcdit.exists("select id from opc where progressivo = :progressivo and frn_codice = ''"
                           " and situazione = 'completata' limit 1",
                           progressivo))
        return 0;
    return scarico_componenti_fase(progressivo);
}

} // namespace

double tempo_rilevato(DateTime inizio, DateTime fine, const QString& specifica_tum) {
    const auto secondi = static_cast<double>(fine - inizio);
    if (specifica_tum == "minuti")
        return arrotonda_importo(secondi / 60);
    return secondi;
}

double sessantesimi_in_centesimi(double valore) {
    double intera = 0;
    const double frazione = std::modf(valore, &intera);
    // Two decimals are what a sexagesimal time can hold: 0,45 is 45 minutes, not 44,999...
    return intera + std::round(frazione * 100) / 60;
}

QString avviso_superamento_tempo(double tempo, double pezzi, double tempo_unitario, int percentuale_soft,
                                 int percentuale_hard) {
    // With no pieces nothing was planned to measure the time against: a timer stopped, or time alone recorded.
    if (pezzi == 0)
        return {};
    const double previsto = pezzi * tempo_unitario;
    if (tempo > (100 + percentuale_hard) * previsto / 100)
        return "**************** ATTENZIONE ****************\r"
               "superato gravemente il tempo di lavoro previsto\r"
               "**************** ATTENZIONE ****************";
    if (tempo > (100 + percentuale_soft) * previsto / 100)
        return "superato il tempo di lavoro previsto";
    return {};
}

esito_movimento_fase registra_movimento_fase(const movimento_fase& movimento) {
    esito_movimento_fase esito;
    sql::Transaction transazione(ARC.arcdit);
    fase_bloccata fase = blocca_fase(movimento.id_opc);
    controlla_stato(fase, movimento.letto);
    const bool in_corso = !fase.inizio_lavorazione.empty();

    riga_movfas riga{.tipo_operazione = movimento.tipo_operazione,
                     .descrizione = movimento.descrizione.trimmed(),
                     .dip_codice = movimento.dip_codice,
                     .mac_codice = movimento.mac_codice,
                     .data_ora_lavorazione =
                         movimento.data_ora_inizio.empty() ? movimento.data_ora_fine : movimento.data_ora_inizio};
    sql::Values valori;
    QString situazione = fase.situazione;
    const auto aggiungi_tempo = [&] {
        riga.quantita_consuntivo = movimento.quantita_consuntivo;
        riga.costo_consuntivo = costo_tempo(fase, movimento.mac_codice, movimento.quantita_consuntivo);
        valori.push_back({"quantita_consuntivo", fase.quantita_consuntivo + riga.quantita_consuntivo});
        valori.push_back({"costo_consuntivo", fase.costo_consuntivo + riga.costo_consuntivo});
    };

    switch (movimento.tipo) {
    case tipo_movimento_fase::inizio:
    case tipo_movimento_fase::produzione:
        if (!movimento.data_ora_inizio.empty() && in_corso)
            throw Error("l'operazione non è stata terminata\rè necessario rilevare l'ora di chiusura");
        if (!movimento.data_ora_fine.empty() && !in_corso)
            throw Error("l'operazione non è stata iniziata\rè necessario rilevare l'ora di inizio");
        if (movimento.tipo == tipo_movimento_fase::inizio) {
            riga.quantita_iniziata = movimento.quantita_iniziata;
            situazione = "iniziata";
            valori.push_back({"quantita_iniziata", fase.quantita_iniziata + movimento.quantita_iniziata});
        } else {
            riga.quantita_prodotti = movimento.quantita_prodotti;
            riga.quantita_scarti = movimento.quantita_scarti;
            const double prodotti = fase.quantita_prodotti + movimento.quantita_prodotti;
            const double scarti = fase.quantita_scarti + movimento.quantita_scarti;
            valori.push_back({"quantita_prodotti", prodotti});
            valori.push_back({"quantita_scarti", scarti});
            aggiungi_tempo();
            if (movimento.completa) {
                situazione = "completata";
            } else if (situazione != "completata") {
                if (situazione == "inserita")
                    situazione = "iniziata";
                if (fase.quantita_iniziata <= prodotti + scarti)
                    valori.push_back({"quantita_iniziata", prodotti + scarti});
            }
        }
        if (!movimento.data_ora_inizio.empty())
            valori.push_back({"data_ora_inizio_lavorazione", movimento.data_ora_inizio});
        if (!movimento.data_ora_fine.empty())
            valori.push_back({"data_ora_inizio_lavorazione", Variant()});
        break;
    case tipo_movimento_fase::inizio_rilevazione:
        if (in_corso)
            throw Error("la rilevazione della fase è già stata iniziata da un altro utente il " +
                        fase.inizio_lavorazione.text());
        if (fase.situazione != "iniziata")
            throw Error("la fase non è più iniziata\rl'operazione non è stata registrata");
        valori.push_back({"data_ora_inizio_lavorazione", movimento.data_ora_inizio});
        break;
    case tipo_movimento_fase::fine_rilevazione:
        if (!in_corso)
            throw Error("la rilevazione della fase è già stata terminata da un altro utente");
        // The time was worked out from the start that the form read; another start means another run.
        if (fase.inizio_lavorazione != movimento.letto.inizio_lavorazione)
            throw Error("la rilevazione della fase è stata ripresa da un altro utente il " +
                        fase.inizio_lavorazione.text() + "\rl'operazione non è stata registrata");
        aggiungi_tempo();
        valori.push_back({"data_ora_inizio_lavorazione", Variant()});
        break;
    }
    valori.push_back({"situazione", situazione});
    ARC.arcdit.update("opc", fase.id, valori);
    scrivi_movfas(fase.id, riga);

    esito.completata = situazione == "completata";
    if (situazione == "completata" && fase.situazione != "completata" && fase.interna())
        esito.movimento_scarico = scarico_componenti_fase(fase.progressivo);
    if (movimento.tipo == tipo_movimento_fase::inizio || movimento.tipo == tipo_movimento_fase::produzione)
        esito.fasi_chiuse = chiusura_fasi_precedenti(fase.id);
    if (esito.fasi_chiuse > 0 && esito.movimento_scarico == 0)
        esito.movimento_scarico = scarico_dopo_chiusura(fase.progressivo);
    transazione.commit();
    return esito;
}

int chiudi_fasi_precedenti(int id_opc) {
    sql::Transaction transazione(ARC.arcdit);
    const fase_bloccata fase = blocca_fase(id_opc);
    const int chiuse = chiusura_fasi_precedenti(id_opc);
    if (chiuse > 0)
        scarico_dopo_chiusura(fase.progressivo);
    transazione.commit();
    return chiuse;
}

int riga_ddt_fase(int id_opc) {
    return ARC.arcdit
        .value("select dvr.id from opc join opt on opt.progressivo = opc.progressivo"
               " join dvr on dvr.documento_origine = 'produzione' and dvr.doc_progressivo_origine = opc.progressivo"
               " and dvr.doc_riga_origine = opc.id and dvr.art_codice = opt.art_codice"
               " where opc.id = :id order by dvr.id limit 1",
               id_opc)
        .integer();
}

void storna_fase(int id_opc, const stato_letto& letto) {
    sql::Transaction transazione(ARC.arcdit);
    const fase_bloccata fase = blocca_fase(id_opc);
    if (fase.situazione != letto.situazione)
        throw Error("la situazione della fase è stata cambiata da un altro utente\rla fase non è stata stornata");
    if (ARC.arcdit.exists("select id from opc where progressivo = :progressivo and sequenza > :sequenza"
                          " and situazione <> 'inserita' limit 1",
                          fase.progressivo, fase.sequenza))
        throw Error("sono presenti fasi iniziate successive a quella selezionata");
    // Deleting those rows later takes their pieces off the phase again, which a reset phase no longer has.
    if (!fase.interna() && riga_ddt_fase(id_opc) != 0)
        throw Error("la fase ha un ddt di conto lavoro\reliminare le righe del ddt prima di stornare la situazione");
    if (fase.interna() && fase.situazione == "completata")
        storno_scarico_componenti_fase(fase.progressivo, id_opc);
    ARC.arcdit.update("opc", id_opc,
                      {{"quantita_iniziata", 0},
                       {"quantita_prodotti", 0},
                       {"quantita_scarti", 0},
                       {"quantita_lavorazione_consuntivo", 0},
                       {"quantita_consuntivo", 0},
                       {"costo_consuntivo", 0},
                       {"data_ora_inizio_lavorazione", Variant()},
                       {"situazione", "inserita"}});
    scrivi_movfas(id_opc, {.tipo_operazione = operazione_fase::storno});
    transazione.commit();
}

void cambia_fornitore_fase(int id_opc, const QString& frn_codice) {
    sql::Transaction transazione(ARC.arcdit);
    blocca_fase(id_opc);
    ARC.arcdit.update("opc", id_opc, {{"frn_codice", frn_codice}});
    scrivi_movfas(id_opc, {});
    transazione.commit();
}

void aggiungi_nota_fase(int id_opc, const QString& testo) {
    sql::Transaction transazione(ARC.arcdit);
    const fase_bloccata fase = blocca_fase(id_opc);
    const QString note = fase.note_consuntivo.trimmed().isEmpty() ? testo : fase.note_consuntivo + "\r" + testo;
    ARC.arcdit.update("opc", id_opc, {{"note_consuntivo", note}});
    transazione.commit();
}

} // namespace zt
