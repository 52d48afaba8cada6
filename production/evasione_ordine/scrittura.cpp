#include "core/arc.h"
#include "core/importi.h"
#include "core/numeri.h"
#include "core/sessione.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "documents/postings/registrazione.h"
#include "platform/base/number.h"
#include "production/ZZVALDSB.h"
#include "production/evasione_ordine.h"
#include "production/evasione_ordine/lettura.h"
#include "warehouse/writer/ZZMOVMAG.h"

#include <algorithm>
#include <utility>

namespace zt {

using namespace evasione;

namespace {

/// Lot quantities are compared as the database keeps them.
constexpr int decimali_lotti = 4;

bool uguali(double a, double b) {
    return arrotonda(decimali_lotti, a) == arrotonda(decimali_lotti, b);
}

/// What the fulfilment changed on a component row, or (with `lotto`) the prepared lot quantity that it freed: one row
/// of `oer`, which the reversal reads back.
struct riga_evasione {
    int riga = 0;
    QString lotto, art_codice, art_codice_standard, tma_codice, cfg_tipo, cfg_codice, situazione;
    double quantita_evasa = 0, quantita_approntata = 0, quantita_prelevata = 0;
};

/// One fulfilment of one order, written under the locks that it takes at its start; or, alone, the unload of all the
/// order's components at a phase.
class scrittura_evasione {
public:
    explicit scrittura_evasione(const richiesta_evasione& richiesta)
        : richiesta(richiesta), ordine(leggi_ordine(richiesta.progressivo, true)),
          nome("l'ordine di produzione " + QString::number(ordine.progressivo)) {}
    /// The unload at a phase of `ordine`, read under its lock: each component row's whole quantity as a "saldo".
    scrittura_evasione(const richiesta_evasione& richiesta, ordine_letto ordine)
        : richiesta(richiesta), ordine(std::move(ordine)),
          nome("l'ordine di produzione " + QString::number(this->ordine.progressivo)), alla_fase(true) {}

    esito_evasione scrivi();
    /// The unload at a phase, recorded in `oer` under its own key; gives that key.
    int scrivi_scarico_fase();

private:
    /// The header fields that the unload and the load share.
    void imposta_movimenti();
    /// A fulfilment or a change made since the questions were asked, or an order that cannot be fulfilled.
    void controlla_stato() const;
    void leggi_riga_cliente();
    void imposta_testata(const QString& tmo_codice, const QString& tma_codice);
    void scarica_componenti();
    /// Records in `registrata` what it changes on the row.
    void scarica_componente(riga_letta& riga, double unitario, riga_evasione& registrata);
    /// True when the row had prepared lots.
    bool lotti_componente(const riga_letta& riga, double quantita);
    void lotti_scoperti(const riga_letta& riga, double quantita, double scoperta);
    double applica_scelta(const riga_letta& riga, const std::vector<lotto_approntato>& approntati,
                          const std::vector<lotto_scelto>& scelti, double quantita);
    /// The lot movement `progressivo` passes to the unload row, for `quantita`.
    void converti_lotto(int progressivo, const riga_letta& riga, double quantita);
    /// Records that `quantita` of the prepared lot movement `progressivo` is no longer prepared for the row.
    void libera_lotto(const riga_letta& riga, int progressivo, double quantita);
    /// A "saldo" leaves the row nothing prepared: its prepared lot movements that the unload did not take go.
    void libera_approntati(const riga_letta& riga);
    /// Records what the unload changed under the key `mmt_progressivo`.
    void registra_righe(int mmt_progressivo);
    void carica_finito();
    double costo_finito();
    void aggiorna_ordine();

    bool saldo() const { return richiesta.saldo_acconto == "saldo"; }
    bool batch() const { return richiesta.modo == modo_evasione::batch; }
    QString riga_testo(const riga_letta& riga) const { return QString::number(riga.riga); }

    const richiesta_evasione& richiesta;
    const ordine_letto ordine;
    const QString nome;
    /// The unload at a phase: every row's whole quantity, at the order's production cost.
    const bool alla_fase = false;
    std::vector<riga_letta> righe;
    std::optional<approntato_cliente> cliente;
    approntamento_cliente approntamento;
    QString cfg_tipo, cfg_codice;
    /// The date at which components and cycle are valued: the movements' in the form, the order's in the batch.
    Date data_costo;
    /// The unload kind's effect on stock and description, which the lots passed to its rows take.
    QString esistenza_scarico, descrizione_scarico;
    bool lotti_tmo = false;
    TMOVMAG movmag{ARC.arcdit};
    TVALDSB valdsb{ARC.arcdit};
    double costo = 0;
    esito_evasione esito;
    /// The component rows as the unload found them and what it changed on them, one for each row read; the
    /// prepared lot quantities it freed.
    std::vector<riga_evasione> registrate, liberati;
};

void scrittura_evasione::controlla_stato() const {
    if (ordine.situazione == "evaso")
        throw Error(nome + " è già evaso");
    if (ordine.situazione != richiesta.situazione_letta || ordine.quantita_evasa != richiesta.quantita_evasa_letta)
        throw Error(nome + " è stato evaso o modificato da un altro utente dopo la richiesta di evasione" +
                    "\rrieseguire l'evasione");
    if (ordine.conferma_evasione && ordine.abilita_evasione != "si")
        throw Error("l'ordine non è abilitato all'evasione");
}

void scrittura_evasione::leggi_riga_cliente() {
    if (ordine.ovr_progressivo == 0 || ordine.ovr_riga == 0)
        return;
    const auto ovr = ARC.arcdit.select("select quantita, quantita_evasa, quantita_approntata, tum_quantita_base,"
                                       " tum_quantita_approntata_base from ovr"
                                       " where progressivo = :progressivo and riga = :riga for update",
                                       ordine.ovr_progressivo, ordine.ovr_riga);
    if (ovr.empty())
        return;
    cliente = approntato_cliente{.quantita = ovr["quantita"].number(),
                                 .quantita_evasa = ovr["quantita_evasa"].number(),
                                 .quantita_approntata = ovr["quantita_approntata"].number(),
                                 .tum_quantita_base = ovr["tum_quantita_base"].number(),
                                 .tum_quantita_approntata_base = ovr["tum_quantita_approntata_base"].number()};
    approntamento = approntamento_riga_cliente(*cliente, richiesta.quantita, decimali_articolo(ordine.art_codice));
}

esito_evasione scrittura_evasione::scrivi() {
    controlla_stato();
    righe = leggi_righe(ordine.progressivo, true, !ordine.scarico_componenti_interattivo);
    leggi_riga_cliente();
    imposta_movimenti();

    if (ordine.componenti_scaricati())
        costo = costo_finito();
    else
        scarica_componenti();
    carica_finito();
    aggiorna_ordine();
    registra_righe(esito.mmt_carico);
    return esito;
}

int scrittura_evasione::scrivi_scarico_fase() {
    righe = leggi_righe(ordine.progressivo, true);
    imposta_movimenti();
    scarica_componenti();
    registra_righe(esito.mmt_scarico);
    return esito.mmt_scarico;
}

void scrittura_evasione::imposta_movimenti() {
    // The batch values at the order's date, the form at the movements'; the unload at a phase at today's, which an
    // empty date means to the valuation.
    if (batch())
        data_costo = ordine.data_documento;
    else if (!alla_fase)
        data_costo = richiesta.data_registrazione;
    if ((batch() || alla_fase) && ordine.ovr_progressivo != 0) {
        const Variant cliente_ordine =
            ARC.arcdit.value("select cli_codice from ovt where progressivo = :progressivo", ordine.ovr_progressivo);
        if (!cliente_ordine.is_null()) {
            cfg_tipo = "C";
            cfg_codice = cliente_ordine.text();
        }
    }

    movmag.data_registrazione = richiesta.data_registrazione;
    movmag.tipo_documento = "produzione";
    movmag.tva_codice = sessione.valuta_ditta;
    movmag.cambio = 1;
    movmag.ese_codice = sessione.esercizio_corrente;
    movmag.documento_origine = "ordini produzione";
    movmag.doc_progressivo_origine = movmag.opt_progressivo = ordine.progressivo;
    movmag.data_documento = ordine.data_documento;
    movmag.numero_documento = ordine.numero_documento;
    // The unload at a phase carries the order's series too.
    if (alla_fase)
        movmag.serie_documento = ordine.serie_documento;
    movmag.cfg_tipo = cfg_tipo;
    movmag.cfg_codice = cfg_codice;
    // The form's movements carry the order's job order; the batch's rows do, and so their postings.
    movmag.cms_codice = batch() ? QString() : ordine.cms_codice;
    movmag.tipologia = batch() ? QString() : ordine.tipologia;
    movmag.cms_codice_righe = batch() ? ordine.cms_codice : QString();
    movmag.tipologia_righe = batch() ? ordine.tipologia : QString();
    movmag.tipo_movimento = "normale";
}

void scrittura_evasione::imposta_testata(const QString& tmo_codice, const QString& tma_codice) {
    movmag.tmo_codice = tmo_codice;
    movmag.tma_codice = tma_codice;
    movmag.crea_mmt();
}

void scrittura_evasione::scarica_componenti() {
    imposta_testata(ordine.tmo_codice_materie_prime, ordine.tma_codice_materie_prime);
    esito.mmt_scarico = movmag.progressivo_mmt;
    const auto tmo = ARC.arcdit.select("select esistenza, descrizione, lotti from tmo where codice = :codice",
                                       ordine.tmo_codice_materie_prime);
    esistenza_scarico = tmo.empty() ? "ignora" : tmo["esistenza"].text();
    descrizione_scarico = tmo["descrizione"].text();
    lotti_tmo = tmo["lotti"] == "si";

    movmag.opt_tipo_articolo = "componente";
    movmag.importo_spese = movmag.importo_spese_euro = 0;
    movmag.tum_quantita_approntata_base = 0;
    // What each row is before the unload, for the reversal.
    for (const riga_letta& riga : righe)
        registrate.push_back({.riga = riga.riga,
                              .art_codice = riga.art_codice,
                              .art_codice_standard = riga.art_codice_standard,
                              .situazione = riga.situazione,
                              .quantita_prelevata = riga.quantita_prelevata});
    // A substitute picked replaces the planned article for good, and is valued.
    for (riga_letta& riga : righe) {
        if (ordine.scarico_componenti_interattivo || riga.art_codice_prelevato.isEmpty())
            continue;
        ARC.arcdit.execute("update opr set art_codice_standard = art_codice, art_codice = :prelevato,"
                           " art_codice_prelevato = '' where progressivo = :progressivo and riga = :riga",
                           riga.art_codice_prelevato, ordine.progressivo, riga.riga);
        riga.art_codice = std::exchange(riga.art_codice_prelevato, QString());
    }
    const std::map<int, double> costi = valdsb.costi_componenti(ordine.progressivo, 0, data_costo);
    for (std::size_t i = 0; i < righe.size(); ++i) {
        riga_letta& riga = righe[i];
        // The interactive unload has only the rows whose article is known.
        if (ordine.scarico_componenti_interattivo && riga.tipo_articolo.isEmpty())
            continue;
        const auto costo_riga = costi.find(riga.riga);
        scarica_componente(riga, costo_riga == costi.end() ? 0 : costo_riga->second, registrate[i]);
    }
}

void scrittura_evasione::scarica_componente(riga_letta& riga, double unitario, riga_evasione& registrata) {
    const double quantita = alla_fase ? riga.quantita : quantita_da_scaricare(richiesta, ordine, riga);
    costo = arrotonda(sessione.decimali_max_prezzo_acq, quantita * unitario + costo);
    // A "saldo" consumes what is left prepared for the row, an "acconto" what it unloads.
    double approntata = saldo() ? 0.0 : std::max(0.0, riga.quantita_approntata - quantita);

    if (riga_movimentata(riga, quantita)) {
        movmag.art_codice = riga.art_codice;
        movmag.tma_codice_mmr = riga.tma_codice;
        movmag.quantita = quantita;
        movmag.prezzo = unitario;
        movmag.importo = movmag.importo_euro = arrotonda_importo(quantita * unitario);
        movmag.mmr_doc_riga_origine = riga.riga;
        movmag.quantita_approntata = riga.quantita_approntata - approntata;
        if (movmag.crea_mmr()) {
            movmag.crea_commessa_riga();
            movmag.crea_ubicazioni_riga();
            if (riga.lotti == "si" && lotti_tmo && lotti_componente(riga, quantita)) {
                // A row prepared in lots keeps prepared what its lots still hold, and the unload row records the
                // lots it took over, which its reversal prepares again: the user's share may take less of them
                // than the unload, and a "saldo" frees the rest.
                const auto lotti = ARC.arcdit.select(
                    "select coalesce(sum(if(esistenza = 'approntato', quantita, 0)), 0) rimasto,"
                    " coalesce(sum(if(documento_origine = 'movimenti magazzino', quantita, 0)), 0) preso from ltm"
                    " where (documento_origine = 'ordine produzione' and doc_progressivo_origine = :ordine"
                    " and doc_riga_origine = :riga and esistenza = 'approntato')"
                    " or (documento_origine = 'movimenti magazzino' and doc_progressivo_origine = :movimento"
                    " and doc_riga_origine = :riga_movimento and documento_origine_approntato = 'ordine produzione'"
                    " and doc_progressivo_origine_approntato = :ordine and doc_riga_origine_approntato = :riga)",
                    sql::Values{{"ordine", ordine.progressivo},
                                {"riga", riga.riga},
                                {"movimento", movmag.progressivo_mmt},
                                {"riga_movimento", movmag.riga_mmr}});
                approntata = arrotonda(decimali_lotti, lotti["rimasto"].number());
                ARC.arcdit.execute("update mmr set quantita_approntata = :preso"
                                   " where progressivo = :progressivo and riga = :riga",
                                   arrotonda(decimali_lotti, lotti["preso"].number()), movmag.progressivo_mmt,
                                   movmag.riga_mmr);
            }
        }
    }
    if (saldo()) {
        libera_approntati(riga);
        approntata = 0;
    }

    const double evasa = alla_fase ? riga.quantita : arrotonda(riga.decimali, riga.quantita_evasa + quantita);
    ARC.arcdit.execute("update opr set quantita_evasa = :evasa, quantita_approntata = :approntata,"
                       " situazione = :situazione" +
                           QString(ordine.scarico_componenti_interattivo ? "" : ", quantita_prelevata = 0") +
                           " where progressivo = :progressivo and riga = :riga",
                       evasa, approntata, saldo() ? "evaso" : "evaso parziale", ordine.progressivo, riga.riga);
    registrata.quantita_evasa = evasa - riga.quantita_evasa;
    registrata.quantita_approntata = riga.quantita_approntata - approntata;
}

void scrittura_evasione::libera_lotto(const riga_letta& riga, int progressivo, double quantita) {
    if (arrotonda(decimali_lotti, quantita) <= 0)
        return;
    const auto ltm = ARC.arcdit.select("select lotto, art_codice, tma_codice, cfg_tipo, cfg_codice from ltm"
                                       " where progressivo = :progressivo",
                                       progressivo);
    riga_evasione liberata{.riga = riga.riga,
                           .lotto = ltm["lotto"].text(),
                           .art_codice = ltm["art_codice"].text(),
                           .tma_codice = ltm["tma_codice"].text(),
                           .cfg_tipo = ltm["cfg_tipo"].text(),
                           .cfg_codice = ltm["cfg_codice"].text()};
    // Two movements of one lot prepared for the row free into one line.
    const auto uguale = std::ranges::find_if(liberati, [&](const riga_evasione& r) {
        return r.riga == liberata.riga && r.lotto == liberata.lotto && r.art_codice == liberata.art_codice &&
               r.tma_codice == liberata.tma_codice && r.cfg_tipo == liberata.cfg_tipo &&
               r.cfg_codice == liberata.cfg_codice;
    });
    if (uguale != liberati.end()) {
        uguale->quantita_approntata = arrotonda(decimali_lotti, uguale->quantita_approntata + quantita);
        return;
    }
    liberata.quantita_approntata = arrotonda(decimali_lotti, quantita);
    liberati.push_back(std::move(liberata));
}

void scrittura_evasione::libera_approntati(const riga_letta& riga) {
    for (const lotto_approntato& lotto : lotti_approntati(ordine.progressivo, riga.riga, true)) {
        libera_lotto(riga, lotto.progressivo, lotto.quantita);
        ARC.arcdit.execute("delete from ltm where progressivo = :progressivo", lotto.progressivo);
    }
}

void scrittura_evasione::registra_righe(int mmt_progressivo) {
    for (const std::vector<riga_evasione>* elenco : {&registrate, &liberati})
        for (const riga_evasione& r : *elenco)
            ARC.arcdit.execute("insert into oer (mmt_progressivo, progressivo, riga, lotto, art_codice,"
                               " art_codice_standard, tma_codice, cfg_tipo, cfg_codice, situazione, quantita_evasa,"
                               " quantita_approntata, quantita_prelevata) values (:carico, :progressivo, :riga, :lotto,"
                               " :art_codice, :art_codice_standard, :tma_codice, :cfg_tipo, :cfg_codice, :situazione,"
                               " :evasa, :approntata, :prelevata)",
                               sql::Values{{"carico", mmt_progressivo},
                                           {"progressivo", ordine.progressivo},
                                           {"riga", r.riga},
                                           {"lotto", r.lotto},
                                           {"art_codice", r.art_codice},
                                           {"art_codice_standard", r.art_codice_standard},
                                           {"tma_codice", r.tma_codice},
                                           {"cfg_tipo", r.cfg_tipo},
                                           {"cfg_codice", r.cfg_codice},
                                           {"situazione", r.situazione},
                                           {"evasa", r.quantita_evasa},
                                           {"approntata", r.quantita_approntata},
                                           {"prelevata", r.quantita_prelevata}});
}

bool scrittura_evasione::lotti_componente(const riga_letta& riga, double quantita) {
    const std::vector<lotto_approntato> approntati = lotti_approntati(ordine.progressivo, riga.riga, true);
    double scoperta = quantita;
    if (const auto scelti = richiesta.lotti_scelti.find(riga.riga); scelti != richiesta.lotti_scelti.end()) {
        scoperta = applica_scelta(riga, approntati, scelti->second, quantita);
    } else if (ripartizione_necessaria(richiesta, ordine, riga, quantita, approntati.size())) {
        throw Error(nome + ": i lotti approntati della riga " + riga_testo(riga) +
                    " sono cambiati dopo la richiesta di evasione\rrieseguire l'evasione");
    } else {
        // Each prepared lot passes to the unload row, cut to what the row still has without lots.
        for (const lotto_approntato& lotto : approntati) {
            const double presa = std::min(lotto.quantita, scoperta);
            libera_lotto(riga, lotto.progressivo, lotto.quantita - std::max(presa, 0.0));
            if (presa <= 0)
                ARC.arcdit.execute("delete from ltm where progressivo = :progressivo", lotto.progressivo);
            else
                converti_lotto(lotto.progressivo, riga, presa);
            scoperta = arrotonda(decimali_lotti, scoperta - std::max(presa, 0.0));
        }
    }
    if (scoperta != 0)
        lotti_scoperti(riga, quantita, scoperta);
    return !approntati.empty();
}

void scrittura_evasione::lotti_scoperti(const riga_letta& riga, double quantita, double scoperta) {
    // What no prepared lot covers is taken from the lots prepared for nobody, read under a lock, when the article
    // takes its lots automatically; the form of the row's lots opens otherwise, or for a shortfall, once the
    // transaction has ended.
    const origine_riga origine{"movimenti magazzino", movmag.progressivo_mmt, movmag.riga_mmr};
    dati_lotti dati{.cfg_tipo = cfg_tipo,
                    .cfg_codice = cfg_codice,
                    .art_codice = riga.art_codice,
                    .tma_codice = riga.tma_codice,
                    .tmo_codice = ordine.tmo_codice_materie_prime,
                    .esistenza = esistenza_scarico,
                    .descrizione = descrizione_scarico,
                    .data_registrazione = richiesta.data_registrazione,
                    .data_documento = ordine.data_documento,
                    .numero_documento = ordine.numero_documento,
                    .quantita = scoperta};
    const bool automatico = ARC.arcdit.value("select scarico_lotti_automatico from art where codice = :codice",
                                             riga.art_codice) != "nessuno";
    if (automatico && assegna_lotti_automatici(origine, dati, {.forza_automatico = true, .escludi_approntato = true}))
        return;
    dati.quantita = quantita;
    apri_finestra_riga(origine, "mmr", [origine, dati] { apri_finestra_lotti(origine, dati); });
}

double scrittura_evasione::applica_scelta(const riga_letta& riga, const std::vector<lotto_approntato>& approntati,
                                          const std::vector<lotto_scelto>& scelti, double quantita) {
    const QString cambiato = nome + ": il lotto %1 approntato per la riga " + riga_testo(riga) +
                             " è cambiato dopo la richiesta di evasione\rrieseguire l'evasione";
    double totale = 0;
    for (const lotto_scelto& scelto : scelti) {
        const auto approntato = std::ranges::find(approntati, scelto.progressivo, &lotto_approntato::progressivo);
        if (approntato == approntati.end() || !uguali(approntato->quantita, scelto.approntato))
            throw Error(cambiato.arg(scelto.lotto));
        if (scelto.quantita < 0 ||
            arrotonda(decimali_lotti, scelto.quantita) > arrotonda(decimali_lotti, scelto.approntato))
            throw Error("non è consentito indicare una quantità superiore all'approntato");
        totale += scelto.quantita;
    }
    if (arrotonda(decimali_lotti, totale) > arrotonda(decimali_lotti, quantita))
        throw Error("la quantità totale inserita per i lotti: " + number_text(totale) +
                    "\rè maggiore di quella evasa: " + number_text(quantita));

    for (const lotto_approntato& approntato : approntati) {
        const auto scelto = std::ranges::find(scelti, approntato.progressivo, &lotto_scelto::progressivo);
        const double presa = scelto == scelti.end() ? 0 : scelto->quantita;
        // With an "acconto" what is not taken stays prepared for the row; with a "saldo" it is freed.
        if (!saldo() && presa == 0)
            continue;
        if (!saldo() && presa < approntato.quantita) {
            const auto ltm = ARC.arcdit.select("select art_codice, tma_codice, lotto, cfg_tipo, cfg_codice,"
                                               " data_registrazione, data_documento, serie_documento,"
                                               " numero_documento, descrizione from ltm where progressivo = :p",
                                               approntato.progressivo);
            inserisci_registrazione("ltm", {"ordine produzione", ordine.progressivo, riga.riga},
                                    {{"art_codice", ltm["art_codice"].value()},
                                     {"tma_codice", ltm["tma_codice"].value()},
                                     {"lotto", ltm["lotto"].value()},
                                     {"cfg_tipo", ltm["cfg_tipo"].value()},
                                     {"cfg_codice", ltm["cfg_codice"].value()},
                                     {"data_registrazione", ltm["data_registrazione"].value()},
                                     {"data_documento", ltm["data_documento"].value()},
                                     {"serie_documento", ltm["serie_documento"].value()},
                                     {"numero_documento", ltm["numero_documento"].value()},
                                     {"descrizione", ltm["descrizione"].value()},
                                     {"esistenza", "approntato"},
                                     {"quantita", arrotonda(decimali_lotti, approntato.quantita - presa)}});
        }
        if (saldo())
            libera_lotto(riga, approntato.progressivo, approntato.quantita - presa);
        if (presa != 0)
            converti_lotto(approntato.progressivo, riga, presa);
        else
            ARC.arcdit.execute("delete from ltm where progressivo = :progressivo", approntato.progressivo);
    }
    return arrotonda(decimali_lotti, quantita - totale);
}

void scrittura_evasione::converti_lotto(int progressivo, const riga_letta& riga, double quantita) {
    ARC.arcdit.execute(
        "update ltm set quantita = :quantita, data_registrazione = :data_registrazione,"
        " data_documento = :data_documento, numero_documento = :numero_documento, serie_documento = '',"
        " tma_codice = :tma_codice, cfg_tipo = :cfg_tipo, cfg_codice = :cfg_codice,"
        " documento_origine = 'movimenti magazzino', doc_progressivo_origine = :mmt, doc_riga_origine = :mmr,"
        " esistenza = :esistenza, descrizione = :descrizione,"
        " documento_origine_approntato = 'ordine produzione', doc_progressivo_origine_approntato = :opt,"
        " doc_riga_origine_approntato = :opr where progressivo = :progressivo",
        sql::Values{{"quantita", quantita},
                    {"data_registrazione", richiesta.data_registrazione},
                    {"data_documento", ordine.data_documento},
                    {"numero_documento", ordine.numero_documento},
                    {"tma_codice", riga.tma_codice},
                    {"cfg_tipo", cfg_tipo},
                    {"cfg_codice", cfg_codice},
                    {"mmt", movmag.progressivo_mmt},
                    {"mmr", movmag.riga_mmr},
                    {"esistenza", esistenza_scarico},
                    {"descrizione", descrizione_scarico.left(40)},
                    {"opt", ordine.progressivo},
                    {"opr", riga.riga},
                    {"progressivo", progressivo}});
}

double scrittura_evasione::costo_finito() {
    // Components unloaded with the first phase: what they cost, less what earlier loads of the order took.
    const auto totali = ARC.arcdit.select(
        "select coalesce(sum(if(mmr.opt_tipo_articolo = 'finito', 0, mmr.importo + mmr.importo_spese)), 0) componenti,"
        " coalesce(sum(if(mmr.opt_tipo_articolo = 'finito', mmr.importo, 0)), 0) caricato"
        " from mmt join mmr on mmr.progressivo = mmt.progressivo"
        " where mmt.documento_origine = 'ordini produzione' and mmt.doc_progressivo_origine = :progressivo",
        ordine.progressivo);
    return costo_componenti_prima_fase(totali["componenti"].number(), totali["caricato"].number(), !saldo(),
                                       richiesta.quantita, ordine.residuo(), sessione.decimali_max_prezzo_acq);
}

void scrittura_evasione::carica_finito() {
    movmag.progressivo_componenti = esito.mmt_scarico;
    imposta_testata(ordine.tmo_codice_finiti, ordine.tma_codice_finiti);
    movmag.progressivo_componenti = 0;
    esito.mmt_carico = movmag.progressivo_mmt;

    const int decimali = sessione.decimali_max_prezzo_acq;
    const double quantita = richiesta.quantita;
    bool standard = false;
    if (ordine.valorizzazione_finito_costo_standard && !ordine.tla_codice_costo_standard.isEmpty()) {
        const Variant prezzo = ARC.arcdit.value("select prezzo from lsa where art_codice = :art_codice"
                                                " and tla_codice = :tla_codice and data_inizio <= :oggi"
                                                " and data_fine >= :oggi order by data_inizio desc limit 1",
                                                ordine.art_codice, ordine.tla_codice_costo_standard, today());
        if (!prezzo.is_null()) {
            costo = arrotonda(decimali, quantita * prezzo.number());
            standard = true;
        }
    }
    const bool scarti = richiesta.scarti && !ordine.valorizzazione_finito_costo_standard;
    const double prezzo = standard ? prezzo_finito(costo, quantita, ordine.residuo(), false, decimali)
                                   : prezzo_finito(costo, quantita, ordine.residuo(), scarti, decimali);
    const double ciclo = valdsb.calcola_costo_produzione(ordine.progressivo, 0, true, data_costo);

    movmag.art_codice = ordine.art_codice;
    movmag.tma_codice_mmr = ordine.tma_codice_finiti;
    movmag.quantita = quantita;
    movmag.prezzo = prezzo;
    movmag.importo = movmag.importo_euro = arrotonda_importo(prezzo * quantita);
    movmag.importo_spese = movmag.importo_spese_euro = arrotonda_importo(quantita * ciclo);
    movmag.opt_tipo_articolo = "finito";
    movmag.mmr_doc_riga_origine = 0;
    movmag.quantita_approntata = cliente ? approntamento.incremento : 0;
    movmag.tum_quantita_approntata_base = cliente ? approntamento.incremento_base : 0;
    // What was produced is loaded whatever its article, as the order records it.
    movmag.anche_non_fiscali = true;
    if (movmag.crea_mmr()) {
        movmag.crea_commessa_riga();
        movmag.crea_lotti_riga(ordine.lot_codice);
        movmag.crea_ubicazioni_riga();
    }
}

void scrittura_evasione::aggiorna_ordine() {
    const double evasa = quantita_evasa_ordine(richiesta.modo, ordine.quantita_evasa, richiesta.quantita,
                                               decimali_articolo(ordine.art_codice));
    sql::Values valori{{"evasa", evasa}, {"situazione", saldo() ? "evaso" : "evaso parziale"}};
    QString scarto;
    if (saldo() && richiesta.scarti) {
        scarto = ", quantita_scarto = :scarto, mmt_progressivo_scarto = :carico";
        valori.emplace_back("scarto", ordine.quantita - evasa);
        valori.emplace_back("carico", esito.mmt_carico);
    }
    valori.emplace_back("progressivo", ordine.progressivo);
    ARC.arcdit.execute("update opt set quantita_evasa = :evasa, situazione = :situazione" + scarto +
                           " where progressivo = :progressivo",
                       valori);

    if (!ordine.avanzamento_fasi)
        ARC.arcdit.execute("update opc set situazione = :situazione where progressivo = :progressivo",
                           saldo() ? "completata" : "iniziata", ordine.progressivo);

    if (cliente)
        ARC.arcdit.execute("update ovr set doc_quantita_approntata = quantita_approntata,"
                           " doc_tum_quantita_approntata_base = tum_quantita_approntata_base,"
                           " doc_saldo_acconto_approntato = saldo_acconto_approntato,"
                           " quantita_approntata = :approntata, tum_quantita_approntata_base = :base,"
                           " saldo_acconto_approntato = :saldo, evadere_approntato = :evadere"
                           " where progressivo = :progressivo and riga = :riga",
                           sql::Values{{"approntata", approntamento.quantita_approntata},
                                       {"base", approntamento.tum_quantita_approntata_base},
                                       {"saldo", approntamento.saldo ? "saldo" : "acconto"},
                                       {"evadere", approntamento.saldo ? "si" : "no"},
                                       {"progressivo", ordine.ovr_progressivo},
                                       {"riga", ordine.ovr_riga}});
}

} // namespace

esito_evasione evadi_ordine(const richiesta_evasione& richiesta) {
    controlla_quantita_evasione(richiesta.quantita);
    // The caller's transaction, or one of its own: the locks hold until the order is written whole.
    sql::Transaction transazione(ARC.arcdit);
    scrittura_evasione scrittura(richiesta);
    const esito_evasione esito = scrittura.scrivi();
    transazione.commit();
    return esito;
}

namespace evasione {

int scrivi_scarico_fase(const ordine_letto& ordine) {
    const richiesta_evasione richiesta{.progressivo = ordine.progressivo,
                                       .quantita = ordine.residuo(),
                                       .saldo_materie_prime = true,
                                       .data_registrazione = today()};
    scrittura_evasione scrittura(richiesta, ordine);
    return scrittura.scrivi_scarico_fase();
}

} // namespace evasione

} // namespace zt
