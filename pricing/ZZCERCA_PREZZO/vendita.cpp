#include "pricing/ZZCERCA_PREZZO/vendita.h"

#include "core/arc.h"
#include "core/importi.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "platform/base/number.h"
#include "pricing/GGGENLSVSC.h"

#include <cmath>

namespace zt::prezzi {

namespace {

constexpr archivio_condizioni listini_cliente{
    "cls", controparte::cliente,
    "tum_prezzo, gestione_scaglioni, importo_extra, tum_importo_extra, tlv_codice, ignora_promozioni"};
constexpr archivio_condizioni promozioni{
    "pca", controparte::cliente, "tum_prezzo, gestione_scaglioni, operazione, quantita_venduta, quantita_addebitata"};

offerta offerta_di(const sql::Record& riga, bool unita_di_vendita) {
    return {riga[unita_di_vendita ? "tum_prezzo" : "prezzo"].number(), riga["tsm_codice"].text()};
}

QString testo_chiave(const sql::Record& riga) {
    return "\rcliente: " + riga["cli_codice"].text() + "\rfiliale: " + riga["ind_codice"].text() +
           "\rarticolo: " + riga["art_codice"].text() + "\rcategoria sconti clienti: " + riga["ts1_codice"].text() +
           "\rcategoria sconti articoli: " + riga["ts3_codice"].text();
}

/// A contract's general conditions give a discount, never a price.
offerta offerta_di_contratto(const sql::Record& ctc) {
    const bool generale = ctc["art_codice"] == "" && ctc["ts3_codice"] == "";
    return {generale ? 0 : ctc["prezzo"].number(), ctc["tsm_codice"].text()};
}

/// Conditions for the article come before those for its category, and those before the general ones; among equals
/// the customer's first contract wins. One that offers nothing is passed over.
bool scegli_contratto(sql::Dataset& ctc, const Variant::List& contratti, const chiave_condizione& chiave) {
    const std::pair<QString, QString> livelli[] = {{chiave.articolo, ""}, {"", chiave.categoria_articolo}, {"", ""}};
    for (const auto& [art_codice, ts3_codice] : livelli)
        for (const Variant& contratto : contratti) {
            if (!ctc.locate("tct_codice;art_codice;ts3_codice", Variant::List{contratto, art_codice, ts3_codice}))
                continue;
            const offerta proposta = offerta_di_contratto(ctc);
            if (proposta.prezzo != 0 || !proposta.tsm_codice.isEmpty())
                return true;
        }
    return false;
}

/// The customer as the engine kept it for this code and date, or as read now and kept.
cliente_vendita leggi_cliente(const ricerca& in_corso) {
    const richiesta_prezzo& richiesta = in_corso.richiesta;
    cliente_vendita* const ricordato = in_corso.cliente_ricordato;
    if (ricordato && ricordato->letto && ricordato->codice == richiesta.cfg_codice &&
        ricordato->data == richiesta.data_prezzo)
        return *ricordato;

    // A customer kept for a document's rows also says whether a special price or a promotion may apply at all,
    // as the key of either starts with the customer and its category; for one search, that would cost more than it
    // saves.
    const QString flags =
        ricordato ? ", exists(select 1 from cls where cls.cli_codice in (cli.codice, '')"
                    " and cls.ts1_codice in (cli.ts1_codice, '') and :data between cls.data_inizio and cls.data_fine)"
                    " personalizzati, exists(select 1 from pca where pca.cli_codice in (cli.codice, '')"
                    " and pca.ts1_codice in (cli.ts1_codice, '') and :data between pca.data_inizio and pca.data_fine)"
                    " promozioni"
                  : ", 1 personalizzati, 1 promozioni";
    const auto riga = in_corso.arcdit.select_prepared(
        "select cli.tlv_codice, cli.tsm_codice, cli.ts1_codice, nom.tva_codice, tct_codice_01, tct_codice_02,"
        " tct_codice_03" +
            flags + " from cli join nom on nom.codice = cli.codice where cli.codice = :codice",
        ricordato ? sql::Values{{"codice", richiesta.cfg_codice}, {"data", richiesta.data_prezzo}}
                  : sql::Values{{"codice", richiesta.cfg_codice}});
    cliente_vendita cliente{.letto = true, .codice = richiesta.cfg_codice, .data = richiesta.data_prezzo};
    if (!riga.empty()) {
        cliente.tlv_codice = riga["tlv_codice"].text();
        cliente.tsm_codice = riga["tsm_codice"].text();
        cliente.ts1_codice = riga["ts1_codice"].text();
        cliente.tva_codice = riga["tva_codice"].text();
        for (const char* colonna : {"tct_codice_01", "tct_codice_02", "tct_codice_03"})
            if (riga[colonna] != "")
                cliente.contratti.push_back(riga[colonna].value());
        cliente.personalizzati = riga["personalizzati"].integer() != 0;
        cliente.promozioni = riga["promozioni"].integer() != 0;
    }
    if (ricordato)
        *ricordato = cliente;
    return cliente;
}

QString listino_vendita(const richiesta_prezzo& richiesta, const cliente_vendita& cliente) {
    return richiesta.listino.isEmpty() ? cliente.tlv_codice : richiesta.listino;
}

/// Whether the caller's reading is of the article, list and date that the search is for.
bool articolo_letto(const richiesta_prezzo& richiesta, const cliente_vendita& cliente) {
    const sql::Dataset* const letto = richiesta.articolo;
    return letto && letto->is_open() && letto->has_field("codice_letto") &&
           (*letto)["codice_letto"].text() == richiesta.art_codice &&
           (*letto)["listino_letto"].text() == listino_vendita(richiesta, cliente) &&
           (*letto)["data_letta"].date() == richiesta.data_prezzo;
}

/// Nothing when the caller read it already.
TMyQuery_zt leggi_articolo(const ricerca& in_corso, const cliente_vendita& cliente) {
    const richiesta_prezzo& richiesta = in_corso.richiesta;
    if (articolo_letto(richiesta, cliente))
        return TMyQuery_zt{in_corso.arcdit};
    return in_corso.arcdit.select_prepared(lettura_articolo_vendita(),
                                           sql::Values{{"codice", richiesta.art_codice},
                                                       {"listino", listino_vendita(richiesta, cliente)},
                                                       {"data", richiesta.data_prezzo}});
}

} // namespace

prezzo_trovato cerca_condizioni_vendita(const ricerca& in_corso) {
    return in_corso.richiesta.cfg_tipo == "C" ? catena_vendita(in_corso).percorri() : prezzo_trovato{};
}

catena_vendita::catena_vendita(const ricerca& in_corso)
    : in_corso(in_corso), richiesta(in_corso.richiesta), cli(leggi_cliente(in_corso)),
      // The article comes with its row of the list that was asked for, or else of the customer's.
      art_letto(leggi_articolo(in_corso, cli)),
      art(art_letto.is_open() ? static_cast<const sql::Dataset&>(art_letto) : *richiesta.articolo),
      chiave{richiesta.cfg_codice, richiesta.filiale, cli.ts1_codice, art["codice"].text(), art["ts3_codice"].text()} {}

prezzo_trovato catena_vendita::percorri() {
    bool sconto_escluso = false;
    // Without the article, the list is searched for an empty code.
    if (art.empty())
        sconto_escluso = cerca_listino_vendita(listino_vendita(richiesta, cli));
    else if (!art["id"].is_null())
        sconto_escluso = applica_listino(art);
    if (!sconto_escluso && !cli.tsm_codice.isEmpty())
        trovato.tsm_codice = cli.tsm_codice;
    if (!cerca_listino_personalizzato())
        cerca_contratto();
    limita_sconto();
    if (!ignora_promozioni)
        cerca_listino_promozioni();
    return trovato;
}

double catena_vendita::quantita_contata(const sql::Record& riga) const {
    const QString conteggio = riga["gestione_scaglioni"].text();
    if (conteggio == "colli")
        return richiesta.colli;
    return conteggio == "confezioni" ? richiesta.confezioni : richiesta.quantita;
}

bool catena_vendita::in_unita_di_vendita(const sql::Record& riga) const {
    return !richiesta.tum_codice.isEmpty() && richiesta.tum_codice == art["tum_codice_vendite_listino"].text() &&
           riga["art_codice"] != "";
}

offerta catena_vendita::offerta_di_condizione(const char* tabella, const sql::Record& riga) const {
    if (riga["gestione_scaglioni"] != "nessuno")
        if (const auto scaglione = in_corso.scaglione(tabella, riga, quantita_contata(riga)); !scaglione.empty())
            return offerta_di(scaglione, in_unita_di_vendita(riga));
    return offerta_di(riga, in_unita_di_vendita(riga));
}

bool catena_vendita::cerca_listino_vendita(const QString& tlv_codice) {
    const auto lsv =
        in_corso.riga_listino("lsv", "tlv", tlv_codice, chiave.articolo,
                              ", r.art_codice, r.tlv_codice, r.data_inizio, r.tum_prezzo, r.gestione_scaglioni");
    return !lsv.empty() && applica_listino(lsv);
}

bool catena_vendita::applica_listino(const sql::Record& lsv) {
    const offerta proposta = offerta_di_listino(lsv);
    trovato.prezzo = in_corso.converti_da_valuta(proposta.prezzo, lsv["tva_codice"].text());
    trovato.tsm_codice = proposta.tsm_codice;
    return lsv["escludi_sconto_incondizionato"] == "si";
}

offerta catena_vendita::offerta_di_listino(const sql::Record& lsv) const {
    if (lsv["gestione_scaglioni"] == "nessuno")
        return offerta_di(lsv, in_unita_di_vendita(lsv));

    const double quantita = arrotonda(6, quantita_contata(lsv));
    const auto scaglione = in_corso.scaglione("lsv", lsv, quantita);
    const bool esatto = !scaglione.empty() && arrotonda(6, scaglione["quantita"].number()) == quantita;
    if (!esatto && puo_creare_scaglione(lsv))
        if (const std::optional<offerta> nuovo = crea_scaglione(lsv))
            return *nuovo;
    return offerta_di(scaglione.empty() ? lsv : sql::Record(scaglione), in_unita_di_vendita(lsv));
}

bool catena_vendita::puo_creare_scaglione(const sql::Record& lsv) const {
    const QString conteggio = lsv["gestione_scaglioni"].text();
    const bool ammesso =
        conteggio == "quantita" ? richiesta.crea_scaglioni : conteggio == "colli" || conteggio == "confezioni";
    return ammesso && quantita_contata(lsv) != 0 && !richiesta.tdo_codice.isEmpty() &&
           ARC.utn["blocco_modifica_prezzi_vendita"] == "no" &&
           in_corso.arcdit.exists("select 1 from tdo where codice = :codice and creazione_automatica_scaglioni = 'si'",
                                  richiesta.tdo_codice);
}

std::optional<offerta> catena_vendita::crea_scaglione(const sql::Record& lsv) const {
    const double soglia = quantita_contata(lsv);
    const QString testo_soglia = format_number(soglia, formato_numero(sessione.decimali_max_quantita));
    if (messaggio(msg::domanda, "creazione dello scaglione per la quantità: " + testo_soglia) != msg::si)
        return std::nullopt;

    std::optional<offerta> nuovo;
    if (const auto dialogo = ui::create<TGENLSVSC>(); dialogo->esegui_form) {
        const auto unita = in_corso.arcdit.select(
            "select tum_codice, tum_codice_vendite from art where codice = :codice", richiesta.art_codice);
        dialogo->tum_codice = unita["tum_codice"].text();
        dialogo->tum_codice_vendite = unita["tum_codice_vendite"].text();
        dialogo->ShowModal();
        if (dialogo->aggiorna) {
            in_corso.arcdit.insert("lsvsc", {{"id_lsv", lsv["id"]},
                                             {"quantita", soglia},
                                             {"prezzo", dialogo->v_prezzo.number()},
                                             {"tum_prezzo", dialogo->v_tum_prezzo.number()},
                                             {"tsm_codice", dialogo->v_tsm_codice.text()}});
            const auto& prezzo = in_unita_di_vendita(lsv) ? dialogo->v_tum_prezzo : dialogo->v_prezzo;
            nuovo = offerta{prezzo.number(), dialogo->v_tsm_codice.text()};
        }
    }
    esegui_programma("GESLSV", Variant::List{lsv["art_codice"], lsv["tlv_codice"], lsv["data_inizio"]});
    return nuovo;
}

bool catena_vendita::cerca_listino_personalizzato() {
    if (!cli.personalizzati)
        return false;
    const auto trovata = in_corso.condizione(listini_cliente, sessione.listini, chiave);
    if (!trovata)
        return false;
    const sql::Record cls = *trovata;
    if (cls["tlv_codice"] != "")
        cerca_listino_vendita(cls["tlv_codice"].text());
    in_corso.applica_personalizzato(trovato, offerta_di_condizione("cls", cls),
                                    cls[in_unita_di_vendita(cls) ? "tum_importo_extra" : "importo_extra"].number(),
                                    cli.tva_codice);
    ignora_promozioni = cls["ignora_promozioni"] == "si";
    in_corso.notifica("utilizzate le condizioni (prezzo o sconto) del listino personalizzato (tabella CLS)" +
                      testo_chiave(cls));
    return true;
}

void catena_vendita::cerca_contratto() {
    const Variant::List& contratti = cli.contratti;
    if (contratti.empty())
        return;

    auto ctc = in_corso.arcdit.select(
        "select tct_codice, art_codice, ts3_codice, ctc.prezzo, ctc.tsm_codice, tct.tva_codice from ctc"
        " join tct on tct.codice = ctc.tct_codice where tct_codice in (:contratti) and art_codice in (:art_codice, '')"
        " and ts3_codice in (:ts3_codice, '') and :data between ctc.data_inizio and ctc.data_fine"
        " and ctc.quantita <= :quantita order by ctc.quantita desc, ctc.data_inizio desc",
        contratti, chiave.articolo, chiave.categoria_articolo, richiesta.data_prezzo, richiesta.quantita);
    if (!scegli_contratto(ctc, contratti, chiave))
        return;

    const offerta proposta = offerta_di_contratto(ctc);
    if (proposta.prezzo != 0)
        trovato.prezzo = in_corso.converti_da_valuta(proposta.prezzo, ctc["tva_codice"].text());
    if (!proposta.tsm_codice.isEmpty())
        trovato.tsm_codice = proposta.tsm_codice;
    in_corso.notifica("utilizzate le condizioni (prezzo o sconto) del listino contratti (tabella CTC)"
                      "\rcodice contratto cliente: " +
                      ctc["tct_codice"].text() + "\rcategoria sconti articoli: " + ctc["ts3_codice"].text() +
                      "\rarticolo: " + ctc["art_codice"].text());
}

void catena_vendita::limita_sconto() {
    const QString massimo = art["sconto_massimo"].text();
    if (massimo.isEmpty() || trovato.tsm_codice.isEmpty())
        return;
    if (!in_corso.arcdit.exists(
            "select 1 from tsm massimo, tsm attuale where massimo.codice = :massimo and"
            " attuale.codice = :attuale and massimo.percentuale_totale > attuale.percentuale_totale",
            massimo, trovato.tsm_codice))
        return;
    trovato.tsm_codice = massimo;
    in_corso.notifica("applicata la riduzione sconto massimo (tabella PVA)");
}

void catena_vendita::cerca_listino_promozioni() {
    if (!cli.promozioni)
        return;
    const auto trovata = in_corso.condizione(promozioni, sessione.promozioni, chiave);
    if (!trovata)
        return;
    const sql::Record pca = *trovata;
    offerta promozione = offerta_di_condizione("pca", pca);
    promozione.prezzo = in_corso.converti_da_valuta(promozione.prezzo, cli.tva_codice);
    if (!applica_promozione(pca["operazione"].text(), promozione))
        return;
    if (richiesta.tre_per_due && pca["quantita_venduta"].integer() != 0)
        applica_tre_per_due(pca["quantita_venduta"].integer(), pca["quantita_addebitata"].integer());
    in_corso.notifica("utilizzate le condizioni (prezzo o sconto) del listino promozioni (tabella PCA)" +
                      testo_chiave(pca));
}

bool catena_vendita::applica_promozione(const QString& operazione, offerta promozione) {
    const bool somma = operazione == "somma";
    if (operazione == "ottimizza") {
        promozione.residuo = percentuale_totale_sconto(promozione.tsm_codice);
        const offerta attuale{trovato.prezzo, trovato.tsm_codice, percentuale_totale_sconto(trovato.tsm_codice)};
        if (!promozione_conviene(attuale, promozione))
            return false;
        // A price that won on its net stands without the discount that it beat.
        if (promozione.prezzo != 0)
            trovato.tsm_codice.clear();
    }
    if (promozione.prezzo != 0)
        trovato.prezzo =
            somma ? in_corso.arrotonda_prezzo(arrotonda(9, trovato.prezzo - promozione.prezzo)) : promozione.prezzo;
    if (!promozione.tsm_codice.isEmpty())
        (somma ? trovato.tsm_codice_art : trovato.tsm_codice) = promozione.tsm_codice;
    return true;
}

void catena_vendita::applica_tre_per_due(int venduta, int addebitata) {
    if (std::fmod(std::trunc(richiesta.quantita), venduta) != 0)
        in_corso.notifica(QString("è in corso una promozione %1 x %2\re la quantità venduta non è multiplo della "
                                  "promozione")
                              .arg(venduta)
                              .arg(addebitata));
    trovato.importo_sconto = sconto_tre_per_due({.quantita = richiesta.quantita,
                                                 .prezzo = trovato.prezzo,
                                                 .residuo = percentuale_totale_sconto(trovato.tsm_codice),
                                                 .residuo_art = percentuale_totale_sconto(trovato.tsm_codice_art),
                                                 .quantita_venduta = venduta,
                                                 .quantita_addebitata = addebitata});
}

} // namespace zt::prezzi
