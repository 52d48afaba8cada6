// "Conferma": the plan in memory against the fixed load, shown as the user's rows; and the comparison with the
// stored plan.

#include "production/GGDATCONFAS.h"

#include "core/controlli.h"
#include "core/messaggi.h"
#include "platform/sql/insert_rows.h"

namespace zt {

namespace {

/// Rows a statement, so that none grows past what the server takes.
constexpr std::size_t righe_per_istruzione = 1000;

const QStringList colonne_datconfas = {"utn_codice", "fas_codice",  "data",     "quantita_lavoro",
                                       "quantita",   "progressivo", "sequenza", "id_opc"};

} // namespace

void TDATCONFAS::v_confermaClick() {
    TELABORA::v_confermaClick();
    set_maximized(true);
    pagina_riepilogo.set_visible(false);
    tab_griglie.set_active_page(pagina_dettaglio);
    svuota_tabella_utente("datconfas");
    aggiunti_dal_confronto.clear();
    priorita_calcolate.clear();
    elaborazione = v_tipo_elaborazione.text();
    flag_in_esecuzione = true;
    const QScopeGuard fine{[this] { flag_in_esecuzione = false; }};

    QStringList non_pianificate;
    if (elaborazione == elaborazione_precedente) {
        disabilita_controllo(v_precedente);
        disabilita_controllo(v_aggiorna);
        scrivi_righe(piano_memorizzato("opc.situazione <> 'completata'"));
    } else {
        const bool tutti = elaborazione == elabora_tutti;
        imposta_abilitazione(v_precedente, tutti);
        imposta_abilitazione(v_aggiorna, true);
        priorita_calcolate = nuove_priorita();
        // Opened for one order, the others keep their stored days, against which it is planned.
        const QString carico_fisso =
            !tutti ? "opc.situazione <> 'completata'"
            : progressivo == 0
                ? "opc.situazione = 'iniziata'"
                : "(opc.situazione = 'iniziata' or (opc.situazione <> 'completata' and opc.progressivo <> " +
                      QString::number(progressivo) + "))";
        non_pianificate = pianifica(piano_memorizzato(carico_fisso), progressivo != 0, !tutti);
    }
    azzera_progress_bar();
    visualizza_dettaglio();
    pagina_riepilogo.set_visible(true);
    if (progressivo != 0)
        dettaglio.locate("progressivo", progressivo);
    v_griglia.set_focus();
    if (!non_pianificate.empty())
        messaggio(msg::avviso, "fasi non pianificate perché la loro fase non ha ore giornaliere:\r\n" +
                                   non_pianificate.join("\r\n"));
}

std::map<int, qint64> TDATCONFAS::nuove_priorita() const {
    QString selezione = "select progressivo, documento_origine, doc_progressivo_origine, priorita from opt"
                        " where situazione <> 'evaso' and avanzamento_fasi = 'si'";
    // The whole tree of orders headed by the one passed, itself included.
    sql::Values valori;
    if (progressivo != 0) {
        selezione += " and (progressivo = :progressivo or progressivo_finito = :progressivo)";
        valori.emplace_back("progressivo", progressivo);
    }
    std::vector<ordine_priorita> ordini;
    for (const auto& riga : ARC.arcdit.select(selezione + " order by progressivo", valori))
        ordini.push_back({.progressivo = riga["progressivo"].integer(),
                          .documento_origine = riga["documento_origine"].text(),
                          .doc_progressivo_origine = riga["doc_progressivo_origine"].integer(),
                          .priorita = riga["priorita"].integer()});
    std::map<int, qint64> memorizzate;
    for (const auto& riga :
         ARC.arcdit.select("select progressivo, priorita_datconfas from opt where progressivo in"
                           " (select doc_progressivo_origine from opt where documento_origine = 'ordine produzione')"
                           " order by progressivo"))
        memorizzate[riga["progressivo"].integer()] = riga["priorita_datconfas"].value().integer64();
    return calcola_priorita(ordini, std::move(memorizzate));
}

std::vector<prenotazione> TDATCONFAS::piano_memorizzato(const QString& condizione_fase) const {
    std::vector<prenotazione> righe;
    for (const auto& riga : ARC.arcdit.select(
             "select opc.fas_codice, d.data, fas.ore_giornaliere, d.secondi, opc.progressivo, opc.sequenza, opc.id"
             " from opcdatfas d join opc on opc.id = d.id_opc left join fas on fas.codice = opc.fas_codice where " +
             condizione_fase + " order by opc.id, d.data"))
        righe.push_back({.fas_codice = riga["fas_codice"].text(),
                         .data = riga["data"].date(),
                         .quantita_lavoro = capacita_giornaliera(riga["ore_giornaliere"].integer(), unita),
                         .quantita = riga["secondi"].value().integer64(),
                         .progressivo = riga["progressivo"].integer(),
                         .sequenza = riga["sequenza"].text(),
                         .id_opc = riga["id"].integer()});
    return righe;
}

QStringList TDATCONFAS::pianifica(const std::vector<prenotazione>& carico_fisso, bool solo_ordine, bool senza_piano) {
    const Date oggi = today();
    std::vector<Date> calendario;
    for (const auto& riga : ARC.arcdit.select("select giorno from gio where giorno > :oggi order by giorno", oggi))
        calendario.push_back(riga["giorno"].date());
    std::map<int, std::vector<int>> sotto_ordini;
    for (const auto& riga : ARC.arcdit.select("select progressivo, doc_progressivo_origine from opt"
                                              " where documento_origine = 'ordine produzione' order by progressivo"))
        sotto_ordini[riga["doc_progressivo_origine"].integer()].push_back(riga["progressivo"].integer());

    piano_fasi piano(std::move(calendario), oggi, std::move(sotto_ordini));
    for (const prenotazione& riga : carico_fisso)
        piano.aggiungi_carico_fisso(riga);

    QString selezione =
        "select opc.id, opc.progressivo, opc.sequenza, opc.fas_codice, opc.quantita, fas.ore_giornaliere,"
        " fas.ignora_sabato, fas.ignora_domenica, fas.giorni_fissi, fas.tipo_operazione, fas.specifica_tum,"
        " opt.quantita quantita_ordine, opt.quantita_evasa, opt.priorita_datconfas"
        " from opc join opt on opt.progressivo = opc.progressivo join fas on fas.codice = opc.fas_codice"
        " where opc.situazione = 'inserita' and opt.situazione <> 'evaso' and opt.avanzamento_fasi = 'si'"
        " and fas.tipo_operazione <> 'ignora'";
    sql::Values valori;
    if (solo_ordine) {
        selezione += " and opc.progressivo = :progressivo";
        valori.emplace_back("progressivo", progressivo);
    }
    if (senza_piano)
        selezione += " and not exists (select 1 from opcdatfas where opcdatfas.id_opc = opc.id)";
    std::vector<fase_da_pianificare> fasi;
    for (const auto& riga : ARC.arcdit.select(selezione + " order by opc.id", valori)) {
        const int ordine = riga["progressivo"].integer();
        const auto priorita = priorita_calcolate.find(ordine);
        fasi.push_back({.id_opc = riga["id"].integer(),
                        .progressivo = ordine,
                        .sequenza = riga["sequenza"].text(),
                        .fas_codice = riga["fas_codice"].text(),
                        .priorita = priorita != priorita_calcolate.end()
                                        ? priorita->second
                                        : riga["priorita_datconfas"].value().integer64(),
                        .capacita = capacita_giornaliera(riga["ore_giornaliere"].integer(), unita),
                        .ignora_sabato = riga["ignora_sabato"] == "si",
                        .ignora_domenica = riga["ignora_domenica"] == "si",
                        .giorni_fissi = riga["giorni_fissi"].integer(),
                        .lavoro = lavoro_fase({.tipo_operazione = riga["tipo_operazione"].text(),
                                               .specifica_tum = riga["specifica_tum"].text(),
                                               .quantita_fase = riga["quantita"].number(),
                                               .quantita_ordine = riga["quantita_ordine"].number(),
                                               .quantita_evasa = riga["quantita_evasa"].number()},
                                              unita)});
    }
    ordina_fasi(fasi);

    ProgressBar.set_maximum(static_cast<int>(fasi.size()));
    QStringList non_pianificate;
    for (const fase_da_pianificare& fase : fasi) {
        if (!piano.pianifica(fase))
            non_pianificate
                << QString("ordine %1, sequenza %2, fase %3").arg(fase.progressivo).arg(fase.sequenza, fase.fas_codice);
        controllo_interrompi();
    }
    scrivi_righe(piano.prenotazioni());
    return non_pianificate;
}

void TDATCONFAS::scrivi_righe(const std::vector<prenotazione>& righe) const {
    sql::Transaction scrittura{ARC.arcsor};
    std::vector<Variant::List> valori;
    valori.reserve(std::min(righe.size(), righe_per_istruzione));
    for (const prenotazione& riga : righe) {
        valori.push_back({sessione.utente_corrente, riga.fas_codice, riga.data, riga.quantita_lavoro, riga.quantita,
                          riga.progressivo, riga.sequenza, riga.id_opc});
        if (valori.size() == righe_per_istruzione) {
            sql::insert_rows(ARC.arcsor, "datconfas", colonne_datconfas, valori);
            valori.clear();
        }
    }
    sql::insert_rows(ARC.arcsor, "datconfas", colonne_datconfas, valori);
    scrittura.commit();
}

void TDATCONFAS::v_precedenteClick() {
    dettaglio.post();
    std::map<std::tuple<int, QString, QString, Date>, qint64> righe_utente;
    for (const auto& riga : ARC.arcsor.select("select id, progressivo, sequenza, fas_codice, data from datconfas"
                                              " where utn_codice = :utn_codice order by id",
                                              sessione.utente_corrente))
        righe_utente[{riga["progressivo"].integer(), riga["sequenza"].text(), riga["fas_codice"].text(),
                      riga["data"].date()}] = riga["id"].value().integer64();

    // The stored days of the listed phases that are not running.
    const auto memorizzati = ARC.arcdit.select(
        "select s.id_opc, s.data, s.secondi, opc.progressivo, opc.sequenza, opc.fas_codice, fas.ore_giornaliere"
        " from opcdatfas s join opc on opc.id = s.id_opc left join fas on fas.codice = opc.fas_codice"
        " where opc.situazione <> 'iniziata'"
        " and s.id_opc in (select id_opc from arc_ordinamento.datconfas where utn_codice = :utn_codice)"
        " order by s.id_opc, s.data",
        sessione.utente_corrente);
    sql::Transaction scrittura{ARC.arcsor};
    for (const auto& riga : memorizzati) {
        const auto trovata = righe_utente.find(
            {riga["progressivo"].integer(), riga["sequenza"].text(), riga["fas_codice"].text(), riga["data"].date()});
        if (trovata != righe_utente.end()) {
            ARC.arcsor.execute("update datconfas set quantita_precedente = :secondi where id = :id",
                               riga["secondi"].value().integer64(), trovata->second);
            continue;
        }
        ARC.arcsor.insert("datconfas",
                          {{"utn_codice", sessione.utente_corrente},
                           {"fas_codice", riga["fas_codice"].text()},
                           {"data", riga["data"].date()},
                           {"quantita_lavoro", capacita_giornaliera(riga["ore_giornaliere"].integer(), unita)},
                           {"quantita", 0},
                           {"progressivo", riga["progressivo"].integer()},
                           {"sequenza", riga["sequenza"].text()},
                           {"quantita_precedente", riga["secondi"].value().integer64()},
                           {"id_opc", riga["id_opc"].integer()}});
        aggiunti_dal_confronto.insert({riga["id_opc"].integer(), riga["data"].date()});
    }
    scrittura.commit();
    const int id = dettaglio.empty() ? 0 : dettaglio["id"].integer();
    visualizza_dettaglio();
    if (id != 0)
        dettaglio.locate("id", id);
}

} // namespace zt
