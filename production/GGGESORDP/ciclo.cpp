// The life of an order: what may change it, and what follows the posting of its header and of its rows.

#include "core/contatori.h"
#include "core/controlli.h"
#include "core/importi.h"
#include "core/lotti.h"
#include "core/numeri.h"
#include "framework/GGIMPALF.h"
#include "production/GGGESORDP.h"
#include "production/GGGESORDP/quantita.h"
#include "production/ZZNCA.h"
#include "production/lotti_ordine.h"
#include "production/riferimenti_acquisto.h"

namespace zt {
namespace {

contatore_documenti contatore_ordine(const sql::Dataset& testata) {
    return {.tipo = "ORDINI PRODUZIONE",
            .serie = testata["serie_documento"].text(),
            .data = testata["data_documento"].date()};
}

} // namespace

ordine_produzione TGESORDP::ordine_corrente() const {
    return {.progressivo = tabella["progressivo"].integer(),
            .art_codice = tabella["art_codice"].text(),
            .art_codice_finito = tabella["art_codice_finito"].text(),
            .data_documento = tabella["data_documento"].date(),
            .avanzamento_fasi = tabella["avanzamento_fasi"] == "si",
            .tma_codice_materie_prime = tabella["tma_codice_materie_prime"].text()};
}

// The values on entry.

void TGESORDP::salva_valori_testata() {
    vecchio_data_documento = tabella["data_documento"].date();
    vecchio_numero_documento = static_cast<qint64>(tabella["numero_documento"].number());
    vecchio_tma_codice_finiti = tabella["tma_codice_finiti"].text();
    vecchio_tmo_codice_finiti = tabella["tmo_codice_finiti"].text();
    vecchio_art_codice_finiti = tabella["art_codice"].text();
    vecchio_frn_codice = tabella["frn_codice"].text();
    vecchio_quantita_finiti = tabella["quantita"].number();
    vecchio_tmo_codice_materie_prime = tabella["tmo_codice_materie_prime"].text();
    vecchio_tma_codice_materie_prime = tabella["tma_codice_materie_prime"].text();
}

void TGESORDP::azzera_valori_testata() {
    vecchio_data_documento = {};
    vecchio_numero_documento = 0;
    vecchio_tma_codice_finiti.clear();
    vecchio_tmo_codice_finiti.clear();
    vecchio_art_codice_finiti.clear();
    vecchio_frn_codice.clear();
    vecchio_quantita_finiti = 0;
    vecchio_tmo_codice_materie_prime.clear();
    vecchio_tma_codice_materie_prime.clear();
}

void TGESORDP::salva_valori_riga() {
    vecchio_art_codice_materie_prime = tabella_righe["art_codice"].text();
    vecchio_quantita_materie_prime = tabella_righe["quantita"].number();
    vecchio_tma_codice = tabella_righe["tma_codice"].text();
}

void TGESORDP::azzera_valori_riga() {
    vecchio_art_codice_materie_prime.clear();
    vecchio_quantita_materie_prime = 0;
    vecchio_tma_codice.clear();
}

// What may change.

bool TGESORDP::controllo_situazione(sql::Dataset& testata, sql::Dataset* righe) {
    const int progressivo = testata["progressivo"].integer();
    if (testata.state() == sql::State::insert || progressivo == 0)
        return false;
    const QString situazione =
        ARC.arcdit.value("select situazione from opt where progressivo = :progressivo", progressivo).text();
    if (situazione == "inserito" || v_frn_codice.focused()) {
        if (v_frn_codice.focused()) {
            const auto ordine = ARC.arcdit.select("select progressivo, doc_riga_origine from oar where"
                                                  " documento_origine = 'produzione' and doc_progressivo_origine ="
                                                  " :progressivo order by progressivo, riga limit 1",
                                                  progressivo);
            if (ordine.empty())
                return false;
            const QString testo =
                QString("è stato emesso un ordine a fornitore") +
                (ordine["doc_riga_origine"].integer() != 0 ? " per i componenti" : "") +
                "\rprogressivo: " + ordine["progressivo"].text() +
                "\r\rverificare la presenza anche di eventuali DDT di conto lavoro \r\rconferma per modificare l'ordine"
                " di produzione";
            return messaggio(msg::domanda_no, testo) != msg::si;
        }
        if (righe && !righe->empty() &&
            ARC.arcdit.exists("select id from opt where documento_origine = 'ordine produzione' and"
                              " doc_progressivo_origine = :progressivo and doc_riga_origine = :riga",
                              progressivo, (*righe)["riga"].integer()))
            messaggio(msg::errore, "esiste un ordine di produzione a livello successivo per la riga\nl'operazione"
                                   " potrebbe causare la perdita dei riferimenti necessari alla gestione");
        return false;
    }
    if (esplosione)
        return false;
    messaggio(msg::errore, "ordine non modificabile perché è già stato movimentato");
    return true;
}

void TGESORDP::controllo_edit() {
    TGESDOC::controllo_edit();
    if (controllo_cancella_edit && controllo_situazione(tabella, nullptr)) {
        controllo_cancella_edit = false;
        refresh_record();
        throw Abort{};
    }
}

void TGESORDP::controllo_edit_righe() {
    TGESDOC::controllo_edit_righe();
    if (controllo_cancella_edit && controllo_situazione(tabella, &tabella_righe))
        controllo_cancella_edit = false;
}

void TGESORDP::controllo_cancella() {
    TGESDOC::controllo_cancella();
    if (!controllo_cancella_edit)
        return;
    if (tabella["avanzamento_fasi"] == "si" &&
        ARC.arcdit.exists("select id from opc where progressivo = :progressivo and situazione <> 'inserita'",
                          tabella["progressivo"])) {
        messaggio(msg::errore, "ordine non cancellabile perché già in lavorazione");
        controllo_cancella_edit = false;
        return;
    }
    if (controllo_situazione(tabella, nullptr))
        controllo_cancella_edit = false;
}

void TGESORDP::controllo_cancella_righe() {
    TGESDOC::controllo_cancella_righe();
    if (controllo_cancella_edit && controllo_situazione(tabella, &tabella_righe))
        controllo_cancella_edit = false;
}

// Posting the header.

void TGESORDP::before_post() {
    TGESDOC::before_post();
    if (!riproporzione_in_corso)
        proponi_depositi_commessa();
    if (tabella["avanzamento_fasi"] != "si")
        tabella["fasi_non_sequenziali"] = "no";
    if (ARC.arcdit.value("select lotti from art where codice = :codice", tabella["art_codice"]) != "si")
        tabella["lot_codice"] = "";
    if (tabella.state() != sql::State::insert)
        return;

    if (top.empty() || top["codice"] != tabella["top_codice"])
        top.open(tabella["top_codice"].text());
    if (!top.empty() && top["controllo_articoli"] == "si" && !conferma_ordini_esistenti()) {
        refresh_record();
        abilita_codice();
        throw Abort{};
    }
    if (!codice_finito.isEmpty()) {
        tabella["progressivo_finito"] = progressivo_finito;
        tabella["art_codice_finito"] = codice_finito;
    }
    top_codice_precedente = tabella["top_codice"].text();
    data_documento_precedente = tabella["data_documento"].date();
    if (ARC.arcdit.exists("select id from arv where art_codice = :codice", tabella["art_codice"]))
        if (const auto formula = assegna_formula(ARC.arcdit, tabella["art_codice"].text(), tabella["formula"].text(),
                                                 formula_visualizza))
            tabella["formula"] = *formula;
    if (tabella["lot_codice"].text().isEmpty())
        assegna_lotto_automatico();
}

bool TGESORDP::conferma_ordini_esistenti() {
    const int ovr_progressivo = tabella["ovr_progressivo"].integer();
    QStringList chiavi;
    for (const auto& ordine : ARC.arcdit.select(
             "select opt.progressivo from opt left join ovt on ovt.progressivo = opt.ovr_progressivo"
             " where opt.situazione in ('inserito', 'evaso parziale') and opt.art_codice = :articolo"
             " and opt.documento_origine <> 'ordine produzione' and (:ordine_cliente = 0 or ovt.cli_codice ="
             " (select cli_codice from ovt where progressivo = :ordine_cliente)) order by opt.progressivo",
             tabella["art_codice"], ovr_progressivo, ovr_progressivo))
        chiavi << ordine["progressivo"].text();
    if (chiavi.isEmpty())
        return true;
    return messaggio(msg::domanda_no, "esistono già uno o più ordini di produzione per l'articolo " +
                                          tabella["art_codice"].text() + "\nai progressivi " + chiavi.join(" ; ") +
                                          "\nconferma per creare l'ordine") == msg::si;
}

void TGESORDP::assegna_lotto_automatico() {
    const QString articolo = tabella["art_codice"].text();
    if (ARC.arcdit.value("select lotti from art where codice = :codice", articolo) == "si" &&
        ARC.arcdit.value("select lotti from tmo where codice = :codice", tabella["tmo_codice_finiti"]) == "si")
        tabella["lot_codice"] = assegna_codice_lotto_automatico(today(), articolo);
}

/// A new quantity of a stored order is posted in the transaction that rescales what depends on it, so that a failure
/// leaves the header and its rows as they were. The questions, the job order's warehouses among them, are asked
/// before anything is written.
void TGESORDP::scrivi_record() {
    const double nuova_quantita = tabella["quantita"].number();
    const bool variata = esiste && tabella.state() == sql::State::edit &&
                         arrotonda(4, nuova_quantita) != arrotonda(4, vecchio_quantita_finiti);
    if (!variata ||
        messaggio(msg::domanda, "conferma per modificare le quantità dei componenti e dei livelli successivi\r"
                                "proporzionalmente alla nuova quantità da produrre") != msg::si)
        return TGESDOC::scrivi_record();

    rapporto_quantita = rapporto_riproporzione(nuova_quantita, vecchio_quantita_finiti);
    // The job order's warehouses are proposed now, since no question may wait inside the transaction.
    proponi_depositi_commessa();
    const ScopedValue in_riproporzione(riproporzione_in_corso, true);
    avvisi_riproporzione.clear();
    try {
        sql::Transaction transazione(ARC.arcdit);
        TGESDOC::scrivi_record();
        transazione.commit();
    } catch (const Error& errore) {
        tabella.refresh();
        messaggio(msg::errore, errore.message());
        throw Abort{};
    }
    for (const QString& avviso : std::exchange(avvisi_riproporzione, {}))
        messaggio(msg::avviso, avviso);
    dopo_modifica_testata();
    apri_righe();
}

void TGESORDP::after_post() {
    leggi_esistenze_finiti();
    if (!esiste)
        return dopo_inserimento_testata();
    if (riproporzione_in_corso)
        avvisi_riproporzione = modifica_quantita(tabella["progressivo"].integer(), 0, rapporto_quantita);
    else
        dopo_modifica_testata();
    TGESDOC::after_post();
    crea_lotto_finito();
}

/// A stored order whose subcontractor or raw-materials warehouse changed.
void TGESORDP::dopo_modifica_testata() {
    const QString frn_codice = tabella["frn_codice"].text();
    if (!frn_codice.isEmpty() && frn_codice != vecchio_frn_codice) {
        messaggio(msg::avviso, "verifica articoli non fiscali");
        std::vector<int> non_fiscali;
        for (const auto& riga : ARC.arcdit.select(
                 "select opr.riga from opr join art on art.codice = opr.art_codice where opr.progressivo = :progressivo"
                 " and art.tipo_articolo <> 'fiscale' order by opr.riga",
                 tabella["progressivo"]))
            non_fiscali.push_back(riga["riga"].integer());
        for (const int riga : non_fiscali)
            if (tabella_righe.locate("riga", riga))
                TGESDOC::cancella_record_righe();
    }
    vecchio_frn_codice = frn_codice;
    if (tabella["tma_codice_materie_prime"] != vecchio_tma_codice_materie_prime)
        riassegna_deposito_righe();
}

void TGESORDP::riassegna_deposito_righe() {
    messaggio(msg::avviso, "essendo cambiato il codice deposito\rviene riaggiornato l'impegno di tutte le righe");
    const QString nuovo = tabella["tma_codice_materie_prime"].text();
    const QString vecchio = vecchio_tma_codice_materie_prime;
    vecchio_tma_codice_materie_prime = nuovo;
    // The rows whose prepared lots must follow are aligned once the transaction is over, since that may ask.
    righe_da_allineare.emplace();
    const auto fine = qScopeGuard([this] { righe_da_allineare.reset(); });
    try {
        sql::Transaction transazione(ARC.arcdit);
        const ScopedValue senza_scorrimento(no_scroll, true);
        for (tabella_righe.first(); !tabella_righe.eof(); tabella_righe.next()) {
            if (!nuovo.isEmpty() && tabella_righe["tma_codice"] != vecchio)
                continue;
            salva_valori_riga();
            tabella_righe.edit();
            tabella_righe["tma_codice"] = nuovo;
            tabella_righe.post();
        }
        transazione.commit();
    } catch (const Error& errore) {
        messaggio(msg::errore, "transazione non eseguita\r" + errore.message());
        righe_da_allineare->clear();
    }
    apri_righe();
    for (const int riga : *righe_da_allineare) {
        if (!tabella_righe.locate("riga", riga))
            continue;
        messaggio(msg::informazione, "essendo cambiato il codice deposito i lotti approntati vanno allineati");
        realizza_lotti_riga();
    }
    tabella_righe.first();
}

/// The cycle, the explosion and what a new order leads to.
void TGESORDP::dopo_inserimento_testata() {
    const int progressivo = tabella["progressivo"].integer();
    if (tvr_codice_passato.isEmpty())
        scegli_variante();
    else {
        tvr_codice = tvr_codice_passato;
        art_codice_variante = art_codice_variante_passato;
    }
    // The variant passed by the caller is this order's: the next one typed here is asked for its own.
    tvr_codice_passato.clear();
    art_codice_variante_passato.clear();
    if (ovr_progressivo_gesven != 0 && primo_progressivo == 0)
        primo_progressivo = progressivo;
    genera_ciclo_lavorazione(ARC.arcdit, ordine_corrente(), tabella["art_codice"].text(), modo_ciclo::principale,
                             tabella["quantita"].number());
    if (tabella["tipo_esplosione"] != "nessuno" &&
        esiste_distinta_base(ARC.arcdit, tabella["art_codice"].text(), tabella["data_documento"].date())) {
        if (codice_finito.isEmpty())
            codice_finito = tabella["art_codice"].text();
        if (progressivo_finito == 0)
            progressivo_finito = progressivo;
        esplosione_distinta_base();
    }
    TGESDOC::after_post();
    crea_righe_rma(rma_collegato, ordine_corrente(),
                   {.numero_documento = static_cast<qint64>(tabella["numero_documento"].number()),
                    .serie_documento = tabella["serie_documento"].text(),
                    .lot_codice = tabella["lot_codice"].text()});
    crea_lotto_finito();
    if (documento_origine_gesven == "ordine produzione") {
        // A sub-order opened by its parent's explosion goes back to it.
        blocco_setfocus = true;
        tool_f8.set_enabled(false);
        chiudi_dopo_memorizzazione = true;
        return;
    }
    documento_origine_gesven.clear();
    doc_progressivo_origine_gesven = doc_riga_origine_gesven = 0;
}

void TGESORDP::scegli_variante() {
    tvr_codice.clear();
    art_codice_variante.clear();
    if (ARC.dit["utilizzo_varianti"] != "si")
        return;
    const QString articolo = tabella["art_codice_finito"].text().isEmpty() ? tabella["art_codice"].text()
                                                                           : tabella["art_codice_finito"].text();
    if (!ARC.arcdit.exists("select id from artv where art_codice = :articolo", articolo))
        return;
    for (;;) {
        const auto risposta = chiedi_valore({.v_form_caption = "Variante distinta base",
                                             .v_descrizione_caption = "variante",
                                             .v_width_campo = 8,
                                             .visarc_table = "tvr",
                                             .visarc_visname = "TVR"});
        const QString variante = risposta ? risposta->text().trimmed() : QString();
        if (variante.isEmpty())
            return;
        if (ARC.arcdit.exists("select id from artv where art_codice = :articolo and tvr_codice = :variante", articolo,
                              variante)) {
            tvr_codice = variante;
            art_codice_variante = articolo;
            return;
        }
        messaggio(msg::avviso, "la variante [" + variante + "] non è prevista per il finito [" + articolo + "]");
    }
}

/// A lot that does not exist yet is created by one incoming lot movement, posted and taken back at once: the lot
/// triggers leave its row, without stock, which is then opened.
void TGESORDP::crea_lotto_finito() {
    const QString lotto = tabella["lot_codice"].text();
    const QString articolo = tabella["art_codice"].text();
    if (lotto.isEmpty() ||
        ARC.arcdit.exists("select id from lot where art_codice = :articolo and lotto = :lotto", articolo, lotto))
        return;
    const int progressivo = setta_valore_generatore(ARC.arcdit, "ltm_progressivo");
    sql::Transaction transazione(ARC.arcdit);
    ARC.arcdit.execute("insert into ltm (progressivo, art_codice, lotto, data_registrazione, tma_codice, esistenza,"
                       " quantita) values (:progressivo, :articolo, :lotto, :data, :deposito, 'incrementa', 0)",
                       progressivo, articolo, lotto, today(), tabella["tma_codice_finiti"]);
    ARC.arcdit.execute("delete from ltm where progressivo = :progressivo", progressivo);
    ARC.arcdit.execute("update lot set chiuso = 'no' where art_codice = :articolo and lotto = :lotto", articolo, lotto);
    transazione.commit();
}

/// A sub-order opened by its parent's explosion closes once it is saved, and the parent goes on.
void TGESORDP::memorizza() {
    TGESDOC::memorizza();
    if (std::exchange(chiudi_dopo_memorizzazione, false))
        Close();
}

// Posting the rows.

void TGESORDP::after_post_righe() {
    const bool riga_esistente = esiste_righe;
    TGESDOC::after_post_righe();
    leggi_esistenze_materie_prime();
    crea_riga_non_conformita(nca_collegato, ordine_corrente(), tabella_righe["riga"].integer());
    if (!riga_esistente || creazione_automatica)
        return;
    const int progressivo = tabella_righe["progressivo"].integer();
    const int riga = tabella_righe["riga"].integer();
    const QString articolo = tabella_righe["art_codice"].text();
    const bool articolo_variato = articolo != vecchio_art_codice_materie_prime;

    if (articolo_variato && tabella["documento_origine"] == "ordine ven") {
        const int configurazione = ARC.arcdit
                                       .value("select configurazione from ovr where progressivo = :progressivo"
                                              " and riga = :riga",
                                              tabella["doc_progressivo_origine"], tabella["doc_riga_origine"])
                                       .integer();
        if (configurazione != 0 &&
            ARC.arcdit.exists("select id from cnf where configurazione = :configurazione and art_codice = :articolo",
                              configurazione, vecchio_art_codice_materie_prime) &&
            messaggio(msg::domanda_no, "conferma per modificare l'articolo anche nella configurazione dell'ordine di"
                                       " vendita di origine") == msg::si)
            ARC.arcdit.execute("update cnf set art_codice = :nuovo where configurazione = :configurazione"
                               " and art_codice = :vecchio",
                               articolo, configurazione, vecchio_art_codice_materie_prime);
    }

    if (!ARC.arcdit.exists("select id from ltm where documento_origine = 'ordine produzione' and"
                           " doc_progressivo_origine = :progressivo and doc_riga_origine = :riga",
                           progressivo, riga))
        return;
    if (articolo_variato) {
        messaggio(msg::informazione, "essendo cambiato il codice articolo i lotti approntati verranno cancellati");
        ARC.arcdit.execute("delete from ltm where documento_origine = 'ordine produzione' and"
                           " doc_progressivo_origine = :progressivo and doc_riga_origine = :riga",
                           progressivo, riga);
        return;
    }
    if (righe_da_allineare && tabella_righe["tma_codice"] != vecchio_tma_codice) {
        righe_da_allineare->push_back(riga);
        return;
    }
    if (arrotonda(4, tabella_righe["quantita"].number()) != arrotonda(4, vecchio_quantita_materie_prime))
        messaggio(msg::informazione, "essendo cambiata la quantità del componente i lotti approntati vanno allineati");
    else if (tabella_righe["tma_codice"] != vecchio_tma_codice)
        messaggio(msg::informazione, "essendo cambiato il codice deposito i lotti approntati vanno allineati");
    else
        return;
    realizza_lotti_riga();
}

void TGESORDP::realizza_lotti_riga() {
    approntamento_lotti(ARC.arcdit, {.progressivo = tabella_righe["progressivo"].integer(),
                                     .riga = tabella_righe["riga"].integer(),
                                     .art_codice = tabella_righe["art_codice"].text(),
                                     .tma_codice = tabella_righe["tma_codice"].text(),
                                     .numero_documento = tabella["numero_documento"].number(),
                                     .data_documento = tabella["data_documento"].date(),
                                     .modificabile = !controllo_situazione(tabella, nullptr)});
    apri_righe();
}

// Deleting.

void TGESORDP::before_delete() {
    TGESDOC::before_delete();
    if (tabella["numero_documento"].number() != 0)
        storna_numerazione(ARC.arcdit, contatore_ordine(tabella), tabella["numero_documento"].number());
}

void TGESORDP::before_delete_righe() {
    TGESDOC::before_delete_righe();
    const int progressivo = tabella_righe["progressivo"].integer();
    const int riga = tabella_righe["riga"].integer();
    aggiorna_riferimenti_acquisto(
        ARC.arcdit, {.progressivo = progressivo, .riga = riga, .azzeramento_lettore = azzeramento_lettore});
    avviso_carico_produzione();
    tnca nca;
    nca.documento_origine = "produzione";
    nca.doc_progressivo_origine = progressivo;
    nca.doc_riga_origine = riga;
    nca.cancella_ncr();
}

/// A component already moved into the production warehouse stays there: the user is told where to reverse it.
void TGESORDP::avviso_carico_produzione() {
    const auto movimento = ARC.arcdit.select(
        "select mmr.progressivo, mmr.riga, mmr.quantita from mmr join mmt on mmt.progressivo = mmr.progressivo"
        " where mmt.documento_origine = 'ordini produzione giro m.p.' and mmt.doc_progressivo_origine = :progressivo"
        " and mmr.doc_riga_origine = :riga order by mmr.progressivo, mmr.riga limit 1",
        tabella_righe["progressivo"], tabella_righe["riga"]);
    if (movimento.empty())
        return;
    messaggio(msg::avviso, "l'articolo è stato caricato sul deposito di produzione\ncon il movimento di magazzino\n"
                           "progressivo: [" +
                               movimento["progressivo"].text() + "]  riga: [" + movimento["riga"].text() +
                               "]  quantità: [" + movimento["quantita"].text() +
                               "]\n\nl'eventuale storno è eseguibile dai movimenti di magazzino");
}

// The rescaling of quantities.

QStringList TGESORDP::modifica_quantita(int progressivo, int riga, double rapporto) {
    QStringList avvisi;
    std::vector<int> ordini;
    if (riga == 0) {
        ordini.push_back(progressivo);
    } else {
        // Every open sub-order of the row, not only the first.
        for (const auto& sottordine : ARC.arcdit.select(
                 "select progressivo from opt where documento_origine = 'ordine produzione' and"
                 " doc_progressivo_origine = :progressivo and doc_riga_origine = :riga and situazione <> 'evaso'"
                 " order by progressivo for update",
                 progressivo, riga))
            ordini.push_back(sottordine["progressivo"].integer());
    }
    for (const int ordine : ordini) {
        if (riga != 0) {
            const auto testata = ARC.arcdit.select(
                "select quantita, art_codice from opt where progressivo = :progressivo for update", ordine);
            ARC.arcdit.execute("update opt set quantita = :quantita where progressivo = :progressivo",
                               riproporziona(testata["quantita"].number(), 0, rapporto,
                                             decimali_articolo(testata["art_codice"].text()))
                                   .quantita,
                               ordine);
        }
        const auto righe = ARC.arcdit.select("select riga, art_codice, quantita, quantita_approntata"
                                             " from opr where progressivo = :progressivo"
                                             " order by riga for update",
                                             ordine);
        for (const auto& componente : righe) {
            const QString articolo = componente["art_codice"].text();
            const quantita_riproporzionata nuova =
                riproporziona(componente["quantita"].number(), componente["quantita_approntata"].number(), rapporto,
                              decimali_articolo(articolo));
            if (nuova.approntata_ridotta)
                avvisi << "la quantità approntata del componente " + articolo +
                              "\rè superiore alla quantità modificata\r\rla quantità approntata verrà aggiornata a"
                              " quella modificata";
            ARC.arcdit.execute("update opr set quantita = :quantita, quantita_approntata = :approntata"
                               " where progressivo = :progressivo and riga = :riga",
                               nuova.quantita, nuova.approntata, ordine, componente["riga"]);
            avvisi << modifica_quantita(ordine, componente["riga"].integer(), rapporto);
        }
        aggiorna_costo_fasi(ARC.arcdit, ordine, rapporto);
    }
    return avvisi;
}

} // namespace zt
