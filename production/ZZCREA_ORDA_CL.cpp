#include "production/ZZCREA_ORDA_CL.h"

#include "core/arc.h"
#include "core/importi.h"
#include "core/lookup.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/programmi.h"
#include "core/transazioni.h"
#include "framework/GGIMPALF.h"

#include <algorithm>
#include <map>
#include <utility>

namespace zt {

namespace {

/// The supplier's account class and discount flag, its price list, language and delivery address.
struct fornitore_letto {
    QString tcf_codice, tla_codice, lingua, sconto_imponibile_lordo;
    QString tsp_codice, tpo_codice;
    QString inf_codice;
    /// The delivery address: `frn.inf_codice`, else the one whose code is the supplier's; empty when neither exists.
    QString indirizzo;
};

fornitore_letto leggi_fornitore(const QString& frn_codice) {
    const auto frn =
        ARC.arcdit.select("select frn.tcf_codice, frn.tla_codice, frn.tsp_codice, frn.tpo_codice, frn.inf_codice,"
                          " frn.sconto_imponibile_lordo, nom.lingua from frn join nom on nom.codice = frn.codice"
                          " where frn.codice = :codice",
                          frn_codice);
    if (frn.empty())
        throw Error("fornitore [" + frn_codice + "] inesistente");
    fornitore_letto letto{.tcf_codice = frn["tcf_codice"].text(),
                          .tla_codice = frn["tla_codice"].text(),
                          .lingua = frn["lingua"].text(),
                          .sconto_imponibile_lordo = frn["sconto_imponibile_lordo"].text(),
                          .tsp_codice = frn["tsp_codice"].text(),
                          .tpo_codice = frn["tpo_codice"].text()};
    letto.inf_codice = frn["inf_codice"].text();
    return letto;
}

/// The delivery address of a new order, and its transport and shipping terms, which replace the supplier's.
void assegna_indirizzo(const QString& frn_codice, fornitore_letto& letto) {
    for (const QString& indirizzo : {letto.inf_codice, frn_codice}) {
        if (indirizzo.isEmpty())
            continue;
        const auto inf =
            ARC.arcdit.select("select indirizzo, tsp_codice, tpo_codice from inf where frn_codice = :frn_codice"
                              " and indirizzo = :indirizzo",
                              frn_codice, indirizzo);
        if (inf.empty())
            continue;
        letto.indirizzo = inf["indirizzo"].text();
        letto.tsp_codice = inf["tsp_codice"].text();
        letto.tpo_codice = inf["tpo_codice"].text();
        return;
    }
}

/// The account of the supplier's class and the article class `taq_codice`; empty when there is none.
QString contropartita(const QString& tcf_codice, const QString& taq_codice) {
    return ARC.arcdit
        .value("select gen_codice from cpa where tcf_codice = :tcf_codice and taq_codice = :taq_codice", tcf_codice,
               taq_codice)
        .text();
}

QString contropartita_articolo_acquisti(const QString& tcf_codice, const char* impostazione) {
    const auto articolo =
        ARC.arcdit.select("select taq_codice from art where codice = :codice", ARC.dit[impostazione].text());
    return articolo.empty() ? QString() : contropartita(tcf_codice, articolo["taq_codice"].text());
}

QString numero_in_chiaro(double numero) {
    return QString::number(numero, 'f', 0);
}

} // namespace

struct TCREA_ORDA_CL::fornitore_ordine : fornitore_letto {};

/// What a transaction that writes many rows reads once. The open orders that it found under lock stay locked by it,
/// and so open, until it ends. The supplier, the order's reason, the article and the phase prices are read without a
/// lock, which gives every read of one transaction the same snapshot of what others committed, and nothing here writes
/// them. It is dropped as soon as its transaction ends, committed or not.
struct TCREA_ORDA_CL::letture_transazione {
    bool valide = true;
    Subscription fine_transazione;
    /// By supplier and reason; only orders found, as a run may create one, which the next row then finds under lock.
    std::map<std::pair<QString, QString>, int> ordini_aperti;
    std::map<QString, fornitore_letto> fornitori;
    /// By supplier order.
    std::map<int, sql::Query> testate;
    std::map<QString, sql::Query> articoli;
    /// By supplier, article, finished article, phase, quantity and day.
    std::map<QStringList, double> prezzi_fase;
};

TCREA_ORDA_CL::TCREA_ORDA_CL() = default;
TCREA_ORDA_CL::~TCREA_ORDA_CL() = default;

TCREA_ORDA_CL::letture_transazione& TCREA_ORDA_CL::letture() {
    if (!letture_ || !letture_->valide || !ARC.arcdit.in_transaction()) {
        letture_ = std::make_unique<letture_transazione>();
        letture_->fine_transazione = ARC.arcdit.sending.subscribe([lette = letture_.get()](const QString& istruzione) {
            if (istruzione == "commit" || istruzione == "rollback" || istruzione == "start transaction")
                lette->valide = false;
        });
    }
    return *letture_;
}

double TCREA_ORDA_CL::quantita_ordinata(int progressivo) {
    return ARC.arcdit
        .value("select coalesce(sum(quantita), 0) from oar where documento_origine = 'produzione'"
               " and doc_progressivo_origine = :progressivo",
               progressivo)
        .number();
}

void TCREA_ORDA_CL::crea_ordine(int progressivo, double quantita) {
    const auto opt = ARC.arcdit.select("select * from opt where progressivo = :progressivo", progressivo);
    if (opt.empty())
        return;
    const double ordinata = quantita_ordinata(progressivo);
    if (ordinata >= quantita) {
        messaggio(msg::errore,
                  "sono già stati emessi ordini al fornitore per tutta la quantità dell'ordine di produzione");
        return;
    }
    if (ordinata != 0)
        messaggio(msg::errore,
                  "sono già stati emessi ordini al fornitore\rper la quantità di " + Variant(ordinata).text());

    // The reason: those the user may use, when some are listed for him, else any of supplier orders.
    Variant tda_codice = ARC.dit["tda_codice_produzione_presso_te"].text();
    if (!ARC.arcdit.exists("select id from utntda where utn_codice = :utente", sessione.utente_corrente))
        lookup_archivio(ARC.arcdit, "tda", "TDZ", tda_codice, {.filtro_01 = "ordine", .programma_gestione = "gestda"});
    else
        lookup_archivio(ARC.arcdit, "tda", "TDAUTN", tda_codice,
                        {.filtro_01 = "ordine", .filtro_02 = sessione.utente_corrente});
    if (!ARC.arcdit.exists("select id from tda where codice = :codice", tda_codice.text()))
        return;

    const double proposta = quantita - ordinata;
    const std::optional<Variant> scelta = chiedi_valore({.v_form_caption = "Quantità da ordinare",
                                                         .v_descrizione_caption = "quantità",
                                                         .tipo_campo = "numero",
                                                         .v_width_campo = 16,
                                                         .decimali = decimali_articolo(opt["art_codice"].text()),
                                                         .formattare = true,
                                                         .campo_password = false,
                                                         .valore_passato = proposta});
    if (!scelta)
        return;
    const double da_ordinare = std::min(scelta->number(), proposta);
    if (da_ordinare <= 0) {
        messaggio(msg::avviso, "la quantità da ordinare deve essere maggiore di zero\rordine non creato");
        return;
    }

    ordini_da_aprire.clear();
    const lavorazione_ordinata lavorazione{.frn_codice = opt["frn_codice"].text(),
                                           .tda_codice = tda_codice.text(),
                                           .art_codice = opt["art_codice"].text(),
                                           .art_codice_finito = opt["art_codice_finito"].text(),
                                           .note = opt["descrizione"].text(),
                                           .cms_codice = opt["cms_codice"].text(),
                                           .tipologia = opt["tipologia"].text(),
                                           .numero_documento = opt["numero_documento"].number(),
                                           .data_documento = opt["data_documento"].date(),
                                           .quantita_finito = da_ordinare,
                                           .progressivo = progressivo,
                                           .data_consegna = opt["data_consegna"].date(),
                                           .esegui_gestione = true};
    // Another user may have ordered for this order since the questions: read again under the order's lock.
    QString rifiuto;
    const auto scrivi = [&] {
        rifiuto = crea_ordine_entro(lavorazione, quantita);
        if (!rifiuto.isEmpty())
            throw Abort{};
    };
    bool scritto = false;
    try {
        scritto = esegui_in_transazione(scrivi);
    } catch (const Abort&) {
        messaggio(msg::avviso, rifiuto);
    }
    if (scritto)
        apri_ordini_emessi();
    ordini_da_aprire.clear();
}

QString TCREA_ORDA_CL::crea_ordine_entro(const lavorazione_ordinata& lavorazione, double quantita) {
    const int progressivo = lavorazione.progressivo;
    if (!ARC.arcdit.exists("select id from opt where progressivo = :progressivo for update", progressivo))
        throw Error("l'ordine di produzione " + QString::number(progressivo) + " non esiste più");
    blocca_ordini_aperti(lavorazione.tda_codice, {lavorazione.frn_codice});
    if (const double ordinata = quantita_ordinata(progressivo);
        ordinata + lavorazione.quantita_finito > quantita + 1e-9)
        return "nel frattempo sono stati emessi ordini al fornitore per la quantità di " + Variant(ordinata).text() +
               "\rordine non creato";
    crea_ordine(lavorazione);
    return {};
}

void TCREA_ORDA_CL::totalizza() {
    for (const int progressivo : std::exchange(da_totalizzare, {})) {
        documenti.progressivo = progressivo;
        documenti.crea_piede();
    }
    documenti.situazione.clear();
}

void TCREA_ORDA_CL::apri_ordini_emessi() {
    const auto ordini = std::exchange(ordini_da_aprire, {});
    for (const ordine_emesso& ordine : ordini) {
        sessione.valori_passati[29] = ordine.riga;
        esegui_programma("GESORDA", ordine.progressivo, true);
    }
}

/// A locking read of the order and of the supplier, whose price list it matches: it reads what others committed, and
/// taken before anything else of the transaction is read it lets what follows see it too. The supplier's row is
/// locked as well, also while there is no open order to lock, so that two users never each create one.
int TCREA_ORDA_CL::ordine_aperto(const QString& frn_codice, const QString& tda_codice) {
    auto& trovati = letture_->ordini_aperti;
    if (const auto trovato = trovati.find({frn_codice, tda_codice}); trovato != trovati.end())
        return trovato->second;
    const Variant aperto = ARC.arcdit.value(
        "select coalesce(oat.progressivo, 0) from frn left join oat on oat.frn_codice = frn.codice"
        " and oat.tla_codice = frn.tla_codice and oat.tda_codice = :tda_codice and oat.situazione = 'inserito'"
        " and coalesce(oat.stampato, '') = '' where frn.codice = :frn_codice"
        " order by oat.progressivo desc limit 1 for update",
        tda_codice, frn_codice);
    if (aperto.is_null())
        throw Error("fornitore [" + frn_codice + "] inesistente");
    if (aperto.integer() != 0)
        trovati[{frn_codice, tda_codice}] = aperto.integer();
    return aperto.integer();
}

void TCREA_ORDA_CL::blocca_ordini_aperti(const QString& tda_codice, const QStringList& fornitori) {
    // In the suppliers' order, so that two runs never wait on each other's suppliers.
    QStringList ordinati = fornitori;
    ordinati.sort();
    letture();
    for (const QString& frn_codice : ordinati)
        ordine_aperto(frn_codice, tda_codice);
}

int TCREA_ORDA_CL::crea_testata(const lavorazione_ordinata& lavorazione, fornitore_ordine fornitore,
                                const Date& data_consegna) {
    assegna_indirizzo(lavorazione.frn_codice, fornitore);
    documenti.tda_codice = lavorazione.tda_codice;
    documenti.cfg_tipo = "F";
    documenti.frn_codice = lavorazione.frn_codice;
    documenti.data_documento = documenti.data_registrazione = today();
    documenti.data_consegna = data_consegna;
    documenti.riferimento = "Ordine produzione: " + numero_in_chiaro(lavorazione.numero_documento);
    documenti.data_riferimento = lavorazione.data_documento.empty() ? QString() : lavorazione.data_documento.text();
    documenti.cms_codice = lavorazione.cms_codice;
    documenti.tipologia = lavorazione.tipologia;
    documenti.indirizzo = fornitore.indirizzo;
    documenti.tsp_codice = fornitore.tsp_codice;
    documenti.tpo_codice = fornitore.tpo_codice;
    documenti.situazione = "inserito";
    documenti.crea_testata({}, {});
    if (documenti.errore_generazione())
        throw Error("ordine al fornitore [" + lavorazione.frn_codice + "] non creato");
    const int progressivo = documenti.progressivo;

    // What the writer does not take from the reason and the supplier: the reason's texts, cost centre and value
    // class, the accounts of the footer discounts and the VAT code of gifts; an order names no warehouse.
    const auto tda = ARC.arcdit.select("select * from tda where codice = :codice", lavorazione.tda_codice);
    ARC.arcdit.execute("update oat set tma_codice = '', cen_codice = :cen_codice, tvc_codice = :tvc_codice,"
                       " tcd_codice_apertura = :apertura, tcd_codice_chiusura = :chiusura,"
                       " gen_codice_sconti_fattura = :sconti_fattura, gen_codice_sconto_cassa = :sconto_cassa,"
                       " tiv_codice_omaggi = :omaggi where progressivo = :progressivo",
                       tda["cen_codice"].text(), tda["tvc_codice"].text(), tda["tcd_codice_inizio"].text(),
                       tda["tcd_codice_fine"].text(),
                       contropartita_articolo_acquisti(fornitore.tcf_codice, "art_codice_sconti_fattura_acq"),
                       contropartita_articolo_acquisti(fornitore.tcf_codice, "art_codice_sconto_cassa_acq"),
                       ARC.dit["tiv_codice_omaggi_acquisto"].text(), progressivo);
    return progressivo;
}

prezzo_trovato TCREA_ORDA_CL::prezzo_listino(const QString& art_codice, int progressivo, double quantita) {
    const auto oat = ARC.arcdit.select("select frn_codice, tva_codice, cambio, tla_codice from oat"
                                       " where progressivo = :progressivo",
                                       progressivo);
    return cerca_prezzi.cerca_prezzo({.cfg_tipo = "F",
                                      .cfg_codice = oat["frn_codice"].text(),
                                      .tipo_prezzo = "listino acquisto",
                                      .art_codice = art_codice,
                                      .quantita = quantita,
                                      .data_prezzo = today(),
                                      .tva_codice = oat["tva_codice"].text(),
                                      .cambio = oat["cambio"].number(),
                                      .cifre_decimali_prezzo = sessione.decimali_max_prezzo_acq,
                                      .listino = oat["tla_codice"].text(),
                                      .tum_coefficiente = 1,
                                      .tum_codice = unita_misura_articolo(art_codice),
                                      .colli = 0,
                                      .confezioni = 0,
                                      .crea_scaglioni = true});
}

/// The article's notes, in the supplier's language when it is one of the five alternative languages.
QString TCREA_ORDA_CL::note_articolo(const sql::Record& articolo, const QString& lingua, bool note_art) {
    if (!note_art)
        return {};
    for (int numero = 1; numero <= 5; ++numero)
        if (const QString colonna = "lingua_" + intero_con_zeri(numero, 2);
            !lingua.isEmpty() && ARC.lin[colonna].text() == lingua)
            return articolo["note_lingua_" + intero_con_zeri(numero, 2)].text();
    return articolo["note"].text();
}

/// The supplier's price for the phase, else, unless the supplier has a subcontract article, the purchase list's.
prezzo_trovato TCREA_ORDA_CL::prezzo_riga(const lavorazione_ordinata& lavorazione, int progressivo) {
    auto& prezzi = letture_->prezzi_fase;
    const QStringList chiave{lavorazione.frn_codice,
                             lavorazione.art_codice,
                             lavorazione.art_codice_finito,
                             lavorazione.fas_codice,
                             QString::number(lavorazione.quantita_finito, 'g', 17),
                             today().text()};
    auto letto = prezzi.find(chiave);
    if (letto == prezzi.end())
        letto = prezzi
                    .emplace(chiave, flsfas.assegna_prezzo({.frn_codice = lavorazione.frn_codice,
                                                            .art_codice = lavorazione.art_codice,
                                                            .art_codice_finito = lavorazione.art_codice_finito,
                                                            .fas_codice = lavorazione.fas_codice,
                                                            .data = today(),
                                                            .quantita = lavorazione.quantita_finito}))
                    .first;
    prezzo_trovato fase{.prezzo = letto->second};
    if (fase.prezzo != 0 ||
        ARC.arcdit.exists("select id from arf where frn_codice = :frn_codice and art_codice = :art_codice"
                          " and art_codice_conto_lavoro <> ''",
                          lavorazione.frn_codice, lavorazione.art_codice))
        return fase;
    return prezzo_listino(ARC.dit["utilizza_listino_finito"] == "si" ? lavorazione.art_codice_finito
                                                                     : lavorazione.art_codice,
                          progressivo, lavorazione.quantita_finito);
}

/// The sum of the processing services of the article's bill of materials at their purchase prices, each service
/// listed in the note.
double TCREA_ORDA_CL::prezzo_servizi(const lavorazione_ordinata& lavorazione, int progressivo, QString& note) {
    const auto servizi =
        ARC.arcdit.select("select dsb.art_codice_figlio, dsb.quantita, art.descrizione1, art.descrizione2 from dsb"
                          " join art on art.codice = dsb.art_codice_figlio where dsb.art_codice_padre = :art_codice"
                          " and art.tipo_articolo = 'non fiscale' order by dsb.sequenza, dsb.id",
                          lavorazione.art_codice);
    if (!servizi.empty())
        note = note.isEmpty() ? QString("LAVORAZIONI:") : note + "\r\rLAVORAZIONI";
    double totale = 0;
    for (const auto& servizio : servizi) {
        const double prezzo =
            prezzo_listino(servizio["art_codice_figlio"].text(), progressivo, lavorazione.quantita_finito).prezzo;
        totale = arrotonda(sessione.decimali_max_prezzo_acq, servizio["quantita"].number() * prezzo + totale);
        note += "\r" + servizio["descrizione1"].text().trimmed() + " " + servizio["descrizione2"].text().trimmed();
    }
    return totale;
}

/// The order's phases, with their notes, after the note.
void TCREA_ORDA_CL::note_ciclo(int progressivo, QString& note) {
    const auto fasi = ARC.arcdit.select("select fas.descrizione, opc.note from opc left join fas on fas.codice ="
                                        " opc.fas_codice where opc.progressivo = :progressivo order by opc.sequenza",
                                        progressivo);
    if (fasi.empty())
        return;
    if (!note.isEmpty())
        note += "\r";
    for (const auto& fase : fasi) {
        note += "\rtipo lavorazione: " + fase["descrizione"].text() + "\r";
        if (!fase["note"].text().isEmpty())
            note += "note\r" + fase["note"].text() + "\r";
    }
}

void TCREA_ORDA_CL::crea_ordine(const lavorazione_ordinata& lavorazione) {
    // The open order first, so that its lock is taken before anything else is read.
    auto& lette = letture();
    int progressivo = ordine_aperto(lavorazione.frn_codice, lavorazione.tda_codice);
    auto letto = lette.fornitori.find(lavorazione.frn_codice);
    if (letto == lette.fornitori.end())
        letto = lette.fornitori.emplace(lavorazione.frn_codice, leggi_fornitore(lavorazione.frn_codice)).first;
    const fornitore_ordine fornitore{letto->second};

    // The order's phase progress, and the delivery date of a new header: the order's, or the phase's.
    const auto ordine = ARC.arcdit.select(
        "select avanzamento_fasi, if(:id = 0, data_consegna, (select data_consegna from opc where id = :id))"
        " data_consegna from opt where progressivo = :progressivo",
        lavorazione.id, lavorazione.progressivo);
    const bool avanzamento_fasi = ordine["avanzamento_fasi"] == "si";
    const Date consegna_testata = ordine["data_consegna"].date();

    if (progressivo == 0)
        progressivo = crea_testata(lavorazione, fornitore, consegna_testata);
    auto testata = lette.testate.find(progressivo);
    if (testata == lette.testate.end())
        testata = lette.testate
                      .emplace(progressivo, ARC.arcdit.select("select tda.codice, tda.proporre_contropartita,"
                                                              " tda.note_art, oat.cen_codice cen_codice_testata,"
                                                              " oat.tvc_codice tvc_codice_testata from oat"
                                                              " join tda on tda.codice = oat.tda_codice"
                                                              " where oat.progressivo = :progressivo",
                                                              progressivo))
                      .first;
    const sql::Query& tda = testata->second;
    auto letto_articolo = lette.articoli.find(lavorazione.art_codice);
    if (letto_articolo == lette.articoli.end())
        letto_articolo =
            lette.articoli
                .emplace(lavorazione.art_codice,
                         ARC.arcdit.select("select tum_codice, taq_codice, note, note_lingua_01, note_lingua_02,"
                                           " note_lingua_03, note_lingua_04, note_lingua_05 from art"
                                           " where codice = :codice",
                                           lavorazione.art_codice))
                .first;
    const sql::Query& articolo = letto_articolo->second;

    prezzo_trovato prezzo = prezzo_riga(lavorazione, progressivo);

    QString gen_codice;
    if (tda["proporre_contropartita"] == "si") {
        gen_codice = contropartita(fornitore.tcf_codice, articolo["taq_codice"].text());
        if (gen_codice.isEmpty())
            messaggio_dopo_transazione(msg::avviso, "non è stata assegnata la contropartita contabile");
    }

    QString note = note_articolo(articolo, fornitore.lingua, tda["note_art"] == "si");
    if (avanzamento_fasi) {
        note = "tipo lavorazione: " + lavorazione.fas_codice + " " + lavorazione.fas_descrizione + "\r\n" +
               lavorazione.note + "\r\n" + note;
    } else {
        note = note.isEmpty() ? lavorazione.note : note + "\r" + lavorazione.note;
        if (prezzo.prezzo == 0)
            prezzo = {.prezzo = prezzo_servizi(lavorazione, progressivo, note)};
        if (ARC.dit["genera_descrizione_cicli"] == "si")
            note_ciclo(lavorazione.progressivo, note);
    }
    documenti.progressivo = progressivo;
    documenti.tda_codice = tda["codice"].text();
    documenti.cfg_tipo = "F";
    documenti.frn_codice = lavorazione.frn_codice;
    documenti.situazione = "inserito";
    documenti.art_codice = lavorazione.art_codice;
    documenti.quantita = documenti.tum_quantita_base = lavorazione.quantita_finito;
    documenti.tum_codice_righe = articolo["tum_codice"].text();
    documenti.tipo_movimento = "normale";
    documenti.prezzo = prezzo.prezzo;
    documenti.prezzo_dato = true;
    documenti.tsm_codice_righe = prezzo.tsm_codice;
    documenti.tsm_codice_righe_art = prezzo.tsm_codice_art;
    documenti.sconto_imponibile_lordo = fornitore.sconto_imponibile_lordo;
    documenti.gen_codice_righe = gen_codice;
    documenti.cen_codice_righe = tda["cen_codice_testata"].text();
    documenti.tvc_codice_righe = tda["tvc_codice_testata"].text();
    documenti.cms_codice_righe = lavorazione.cms_codice;
    documenti.tipologia_righe = lavorazione.tipologia;
    documenti.note_righe = note;
    documenti.documento_origine = "produzione";
    documenti.doc_progressivo_origine = lavorazione.progressivo;
    documenti.doc_riga_origine = lavorazione.id;
    documenti.data_consegna_righe = lavorazione.data_consegna;
    documenti.crea_riga({}, {});
    const int riga = documenti.riga;
    // A row of quantity 0 keeps the coefficient of its unit, which the writer computes only for a quantity.
    if (lavorazione.quantita_finito == 0)
        ARC.arcdit.execute("update oar set tum_coefficiente = 1 where progressivo = :progressivo and riga = :riga",
                           progressivo, riga);
    if (std::ranges::find(da_totalizzare, progressivo) == da_totalizzare.end())
        da_totalizzare.push_back(progressivo);
    if (!totali_alla_fine)
        totalizza();

    progressivo_passato = progressivo;
    if (lavorazione.esegui_gestione)
        ordini_da_aprire.push_back({progressivo, riga});
}

} // namespace zt
