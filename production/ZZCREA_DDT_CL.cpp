#include "production/ZZCREA_DDT_CL.h"

#include "core/arc.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/programmi.h"
#include "core/transazioni.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "platform/base/number.h"
#include "production/GGDDTCLAV.h"
#include "production/ddt_fornitore.h"

#include <cmath>

namespace zt {

double quantita_da_spedire(double quantita, double quantita_spedita, int decimali) {
    return std::max(arrotonda(decimali, quantita - quantita_spedita), 0.0);
}

double quantita_entro_esistenza(double quantita, double esistenza) {
    return std::max(std::min(quantita, esistenza), 0.0);
}

bool confezioni_intere(double valore, double per_confezione) {
    if (per_confezione == 0)
        return true;
    // Rounded first, so that 0.3 in packs of 0.1 counts as three.
    const double confezioni = arrotonda(6, divide(valore, per_confezione));
    return confezioni == arrotonda(0, confezioni);
}

double allinea_a_confezioni(double valore, double per_confezione) {
    return per_confezione * (std::trunc(arrotonda(6, divide(valore, per_confezione))) + 1);
}

riserva_materiali_conto_lavoro::riserva_materiali_conto_lavoro(TMyConnection_zt& arcdit, int progressivo)
    : blocco(arcdit, QString("ddtclav %1 %2").arg(arcdit.database()).arg(progressivo), portata_blocco::condivisa),
      progressivo(progressivo) {}

bool riserva_materiali_conto_lavoro::prendi() {
    const bool presa = blocco.prendi();
    if (!presa)
        messaggio(msg::avviso, QString("un altro utente sta scegliendo i materiali da spedire per l'ordine di "
                                       "produzione %1\rriprovare quando avrà terminato")
                                   .arg(progressivo));
    return presa;
}

namespace {

/// The subcontracting purchase order that the note refers to, with its supplier's and reason's settings.
struct ordine_fornitore {
    QString frn_codice;
    double numero_documento = 0;
    QString serie_documento;
    Date data_documento;
    QString tdo_codice_presso_terzi, tma_codice_conto_terzi, inf_codice;
    QString tsp_codice, tpo_codice, descrizione1, descrizione2, via, cap, citta, provincia, tna_codice;
    QString note_apertura, note_chiusura;
    QString art_codice, art_descrizione1, art_descrizione2;

    /// "12" or "12/B".
    QString numero() const {
        QString testo = QString::number(static_cast<qint64>(numero_documento));
        if (!serie_documento.isEmpty())
            testo += '/' + serie_documento;
        return testo;
    }
};

/// The order's purchase-order row: that of the phase `id_opc`, or when it is 0 the order's first.
std::optional<ordine_fornitore> leggi_ordine_fornitore(TMyConnection_zt& arcdit, int progressivo, int id_opc) {
    const auto oat = arcdit.select(
        "select oat.frn_codice, oar.progressivo, oat.numero_documento, oat.serie_documento, oat.data_documento,"
        " oar.doc_riga_origine, tda.tdo_codice_presso_terzi, frn.tma_codice_conto_terzi, oat.tsp_codice,"
        " oat.tpo_codice, frn.inf_codice, oat.descrizione1, oat.descrizione2, oat.via, oat.cap, oat.citta,"
        " oat.provincia, oat.tna_codice, apertura.note note_apertura, chiusura.note note_chiusura, oar.art_codice,"
        " oar.descrizione1 art_descrizione1, oar.descrizione2 art_descrizione2"
        " from oar"
        " inner join oat on oat.progressivo = oar.progressivo"
        " inner join tda on tda.codice = oat.tda_codice"
        " left join frn on frn.codice = oat.frn_codice"
        " left join tcd apertura on apertura.codice = tda.tcd_codice_apertura_presso_ter"
        " left join tcd chiusura on chiusura.codice = tda.tcd_codice_chiusura_presso_ter"
        " where oar.documento_origine = 'produzione' and oar.doc_progressivo_origine = :progressivo"
        " and (:id_opc = 0 or oar.doc_riga_origine = :id_opc)"
        " order by oar.progressivo, oar.riga limit 1",
        sql::Values{{"progressivo", progressivo}, {"id_opc", id_opc}});
    if (oat.empty())
        return std::nullopt;
    return ordine_fornitore{.frn_codice = oat["frn_codice"].text(),
                            .numero_documento = oat["numero_documento"].number(),
                            .serie_documento = oat["serie_documento"].text(),
                            .data_documento = oat["data_documento"].date(),
                            .tdo_codice_presso_terzi = oat["tdo_codice_presso_terzi"].text(),
                            .tma_codice_conto_terzi = oat["tma_codice_conto_terzi"].text(),
                            .inf_codice = oat["inf_codice"].text(),
                            .tsp_codice = oat["tsp_codice"].text(),
                            .tpo_codice = oat["tpo_codice"].text(),
                            .descrizione1 = oat["descrizione1"].text(),
                            .descrizione2 = oat["descrizione2"].text(),
                            .via = oat["via"].text(),
                            .cap = oat["cap"].text(),
                            .citta = oat["citta"].text(),
                            .provincia = oat["provincia"].text(),
                            .tna_codice = oat["tna_codice"].text(),
                            .note_apertura = oat["note_apertura"].text(),
                            .note_chiusura = oat["note_chiusura"].text(),
                            .art_codice = oat["art_codice"].text(),
                            .art_descrizione1 = oat["art_descrizione1"].text(),
                            .art_descrizione2 = oat["art_descrizione2"].text()};
}

/// The kinds and warehouses that the note moves goods with, and the warehouse whose stock the choice is tested on.
struct movimenti_ddt {
    QString tdo_codice, tmo_codice, tma_codice, tmo_codice_collegato, tma_codice_collegato;
    QString tma_codice_controllo;
};

movimenti_ddt leggi_movimenti(TMyConnection_zt& arcdit, const ordine_fornitore& ordine, const sql::Record& opt,
                              bool emissione_evafas) {
    const auto tdo =
        arcdit.select("select tmo_codice, tma_codice from tdo where codice = :codice", ordine.tdo_codice_presso_terzi);
    movimenti_ddt m{.tdo_codice = ordine.tdo_codice_presso_terzi, .tmo_codice = tdo["tmo_codice"].text()};
    if (emissione_evafas)
        m.tma_codice = opt["tma_codice_materie_prime"].text();
    else if (!ordine.tma_codice_conto_terzi.isEmpty())
        m.tma_codice = ordine.tma_codice_conto_terzi;
    else
        m.tma_codice = opt["tma_codice_finiti"].text();
    const auto tmo = arcdit.select(
        "select tmo_codice_collegato, tma_codice_collegato, esistenza from tmo where codice = :codice", m.tmo_codice);
    m.tmo_codice_collegato = tmo["tmo_codice_collegato"].text();
    m.tma_codice_collegato = tmo["tma_codice_collegato"].text();
    if (m.tma_codice_collegato.isEmpty())
        m.tma_codice_collegato = opt["tma_codice_finiti"].text();
    m.tma_codice_controllo = tmo["esistenza"] != "decrementa" ? m.tma_codice_collegato : tdo["tma_codice"].text();
    return m;
}

/// Writes the note of one choice, in the caller's transaction.
class scrittura_ddt {
public:
    scrittura_ddt(TMyConnection_zt& arcdit, const ordine_fornitore& ordine, const movimenti_ddt& movimenti,
                  sql::Record opt)
        : arcdit(arcdit), docven(arcdit), ordine(ordine), movimenti(movimenti), opt(opt) {}

    /// Gives the note written to.
    int scrivi() {
        docven.tdo_codice = movimenti.tdo_codice;
        docven.cfg_tipo = "F";
        const auto esistente = arcdit.select(
            "select progressivo, tdo_codice from dvt where cli_codice = :cli_codice and tdo_codice = :tdo_codice"
            " and data_documento = :data_documento and tmo_codice = :tmo_codice and tma_codice = :tma_codice"
            " and tmo_codice_collegato = :tmo_codice_collegato and tma_codice_collegato = :tma_codice_collegato"
            " and situazione = 'inserito' order by progressivo desc limit 1 for update",
            sql::Values{{"cli_codice", ordine.frn_codice},
                        {"tdo_codice", movimenti.tdo_codice},
                        {"data_documento", today()},
                        {"tmo_codice", movimenti.tmo_codice},
                        {"tma_codice", movimenti.tma_codice},
                        {"tmo_codice_collegato", movimenti.tmo_codice_collegato},
                        {"tma_codice_collegato", movimenti.tma_codice_collegato}});
        const bool nuovo = esistente.empty();
        if (nuovo) {
            crea_testata();
            riga_testo_ddt(docven, ordine.note_apertura);
        } else {
            docven.progressivo = esistente["progressivo"].integer();
            docven.tdo_codice = esistente["tdo_codice"].text();
        }
        riga_testo_ddt(docven,
                       riferimento_ordine_ddt(
                           nome_ordine_ddt(ordine.numero_documento, ordine.serie_documento, ordine.data_documento),
                           ordine.art_codice, ordine.art_descrizione1, ordine.art_descrizione2),
                       "si");
        righe_materiali();
        if (nuovo)
            riga_testo_ddt(docven, ordine.note_chiusura);
        docven.crea_piede();
        return docven.progressivo;
    }

    /// The kinds or warehouses that a new note was left without, for the user to check once it is committed.
    QString avviso_movimenti;

private:
    void crea_testata() {
        docven.data_documento = today();
        docven.cli_codice = ordine.frn_codice;
        docven.tmo_codice = movimenti.tmo_codice;
        docven.tma_codice = movimenti.tma_codice;
        docven.tmo_codice_collegato = movimenti.tmo_codice_collegato;
        docven.tma_codice_collegato = movimenti.tma_codice_collegato;
        docven.indirizzo = indirizzo_consegna_fornitore(arcdit, ordine.frn_codice, ordine.inf_codice);
        docven.descrizione1 = ordine.descrizione1;
        docven.descrizione2 = ordine.descrizione2;
        docven.via = ordine.via;
        docven.cap = ordine.cap;
        docven.citta = ordine.citta;
        docven.provincia = ordine.provincia;
        docven.tna_codice = ordine.tna_codice;
        docven.tsp_codice = ordine.tsp_codice;
        docven.tpo_codice = ordine.tpo_codice;
        docven.riferimento = "Nostro ordine: " + ordine.numero();
        docven.data_riferimento = ordine.data_documento.text();
        docven.cms_codice = opt["cms_codice"].text();
        docven.tipologia = opt["tipologia"].text();
        if (ARC.dit["accorpa_ddt_conto_lavoro"] == "si")
            docven.note = nota_testata();
        docven.crea_testata();
        avviso_movimenti = avviso_movimenti_ddt(docven);
    }

    QString nota_testata() const {
        QString nota = "ordine fornitore n. " + ordine.numero() + "  del " + ordine.data_documento.text() +
                       "\rordine produzione n. " +
                       QString::number(static_cast<qint64>(opt["numero_documento"].number())) + "  del " +
                       opt["data_documento"].date().text() + "\rcodice articolo: " + opt["art_codice"].text();
        const auto art =
            arcdit.select("select descrizione1, descrizione2 from art where codice = :codice", opt["art_codice"]);
        nota += '\r' + art["descrizione1"].text();
        if (!art["descrizione2"].text().isEmpty())
            nota += '\r' + art["descrizione2"].text();
        return nota;
    }

    /// The rows chosen, read under their lock: each goes on the note, and its shipped quantity grows by what it
    /// sent, once, whether or not the note's row did it.
    void righe_materiali() {
        const int progressivo = opt["progressivo"].integer();
        const auto tdo =
            arcdit.select("select blocco_mancanza_esistenza from tdo where codice = :codice", movimenti.tdo_codice);
        const bool blocco = tdo["blocco_mancanza_esistenza"] == "si";
        const bool accorpa = ARC.dit["accorpa_ddt_conto_lavoro"] == "si";
        for (const sql::Record& riga :
             arcdit.select("select opr.riga, opr.art_codice, opr.ddtclav_quantita, opr.quantita_spedita,"
                           " art.descrizione1, art.descrizione2, art.tipo_articolo, art.kit from opr"
                           " left join art on art.codice = opr.art_codice"
                           " where opr.progressivo = :progressivo and opr.ddtclav_quantita <> 0"
                           " order by opr.riga for update",
                           progressivo)) {
            double quantita = riga["ddtclav_quantita"].number();
            if (blocco && riga["tipo_articolo"] == "fiscale" && riga["kit"] == "no")
                quantita = quantita_entro_esistenza(quantita, esistenza(riga["art_codice"].text()));
            if (quantita > 0)
                riga_materiale(riga, quantita, accorpa);
            arcdit.execute("update opr set ddtclav_quantita = 0, quantita_spedita = :quantita_spedita"
                           " where progressivo = :progressivo and riga = :riga",
                           riga["quantita_spedita"].number() + std::max(quantita, 0.0), progressivo, riga["riga"]);
        }
    }

    /// The stock of the tested warehouse as it stands in this transaction, locked.
    double esistenza(const QString& art_codice) const {
        return arcdit
            .value("select coalesce(sum(esistenza), 0) from mag where art_codice = :art_codice"
                   " and tma_codice = :tma_codice for update",
                   art_codice, movimenti.tma_codice_controllo)
            .number();
    }

    void riga_materiale(const sql::Record& riga, double quantita, bool accorpa) {
        docven.riga_esistente = 0;
        if (accorpa)
            docven.riga_esistente = arcdit
                                        .value("select riga from dvr where progressivo = :progressivo"
                                               " and art_codice = :art_codice order by riga limit 1",
                                               docven.progressivo, riga["art_codice"])
                                        .integer();
        docven.art_codice = riga["art_codice"].text();
        docven.art_descrizione1 = riga["descrizione1"].text();
        docven.art_descrizione2 = riga["descrizione2"].text();
        docven.quantita = quantita;
        docven.documento_origine = "produzione";
        docven.doc_progressivo_origine = opt["progressivo"].integer();
        docven.doc_riga_origine = riga["riga"].integer();
        docven.no_impegnato = "si";
        docven.note_righe.clear();
        docven.riga_ddt = "no";
        docven.crea_riga();
    }

    TMyConnection_zt& arcdit;
    tdocven docven;
    const ordine_fornitore& ordine;
    const movimenti_ddt& movimenti;
    sql::Record opt;
};

} // namespace

TCREA_DDT_CL::TCREA_DDT_CL(TMyConnection_zt& arcdit) : arcdit(arcdit) {}

int TCREA_DDT_CL::crea_ddt(int progressivo, bool emissione_evafas, int id_opc) {
    if (today() < sessione.data_inizio || today() > sessione.data_fine) {
        messaggio(msg::errore, "la data odierna non fa parte dell'esercizio attivo\ril ddt non può essere generato");
        return 0;
    }
    const std::optional<ordine_fornitore> ordine =
        leggi_ordine_fornitore(arcdit, progressivo, emissione_evafas ? id_opc : 0);
    if (!ordine) {
        messaggio(msg::errore, "non è stato ancora emesso nessun ordine di lavorazione");
        return 0;
    }
    if (ordine->tdo_codice_presso_terzi.isEmpty()) {
        messaggio(msg::errore, "nel codice documento ordine a fornitore o in anagrafica ditta non è stato indicato "
                               "il codice del ddt di conto/lavoro");
        return 0;
    }
    if (!emissione_evafas) {
        const Variant emesso =
            arcdit.value("select progressivo from dvr where documento_origine = 'produzione'"
                         " and doc_progressivo_origine = :progressivo order by progressivo, riga limit 1",
                         progressivo);
        if (!emesso.is_blank() &&
            messaggio(msg::domanda_no, "è già stato emesso un ddt di conto lavorazione\rprogressivo: " + emesso.text() +
                                           "\rconfermi la creazione del nuovo ddt?") != msg::si)
            return 0;
    }

    // The claim is held from the choice to the commit, and given back before the note is shown.
    int progressivo_ddt = 0;
    QString avviso;
    {
        riserva_materiali_conto_lavoro riserva(arcdit, progressivo);
        if (!riserva.prendi())
            return 0;
        const auto opt = arcdit.select("select * from opt where progressivo = :progressivo", progressivo);
        if (opt.empty())
            throw Error("l'ordine di produzione " + QString::number(progressivo) + " non esiste più");
        const movimenti_ddt movimenti = leggi_movimenti(arcdit, *ordine, opt, emissione_evafas);

        const auto scelta = ui::create<TDDTCLAV>();
        if (!scelta->esegui_form)
            return 0;
        scelta->progressivo = progressivo;
        scelta->tdo_codice = movimenti.tdo_codice;
        scelta->tma_codice_controllo = movimenti.tma_codice_controllo;
        scelta->ShowModal();
        if (scelta->evasione == "nessuna")
            return 0;

        const bool scritto = esegui_in_transazione([&] {
            if (arcdit.select("select progressivo from opt where progressivo = :progressivo for update", progressivo)
                    .empty())
                throw Error("l'ordine di produzione " + QString::number(progressivo) + " non esiste più");
            scrittura_ddt scrittura(arcdit, *ordine, movimenti, opt);
            progressivo_ddt = scrittura.scrivi();
            avviso = scrittura.avviso_movimenti;
        });
        if (!scritto)
            return 0;
    }
    // What was written is said first, so the user knows what to print also where the note's own program is not at
    // hand.
    const auto ddt =
        arcdit.select("select numero_documento, data_documento, cli_codice from dvt where progressivo = :progressivo",
                      progressivo_ddt);
    const double numero = ddt["numero_documento"].number();
    messaggio(msg::informazione, "emesso il ddt di conto lavoro" +
                                     (numero != 0 ? " n. " + number_text(numero, 0) : QString()) + " del " +
                                     ddt["data_documento"].date().text() + " al fornitore " + ddt["cli_codice"].text());
    if (!avviso.isEmpty())
        messaggio(msg::informazione, avviso);
    esegui_programma("GESDDTF", progressivo_ddt, true);
    return progressivo_ddt;
}

} // namespace zt
