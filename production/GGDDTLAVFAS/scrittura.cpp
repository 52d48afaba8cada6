// The writing of the DDTs of external phases and of their subcontracting orders, inside the caller's transaction.

#include "production/GGDDTLAVFAS.h"

#include "core/arc.h"
#include "core/sessione.h"
#include "documents/ZZCREA_DOCUMENTI_ACQUISTO.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "platform/base/number.h"
#include "production/ddt_fornitore.h"

#include <algorithm>
#include <map>
#include <optional>

namespace zt {
namespace {

/// The price of a phase's purchase row: its cost over its quantity, 0 for a phase of quantity 0.
double prezzo_fase(double costo_totale, double quantita) {
    return quantita == 0 ? 0 : divide(costo_totale, quantita);
}

/// A phase to write, as read under lock.
struct fase_bloccata {
    const fase_esterna* fase = nullptr;
    /// The type orders the work with the DDT and the phase has no supplier-order row yet.
    bool riga_ordine = false;
};

/// What a supplier's phases are written to, as found under lock: today's open DDT of the reason and the open
/// subcontracting order, each 0 when there is none.
struct documenti_aperti {
    QString causale;
    int ddt = 0, ordine = 0;
    QString tda_ordine;
    bool ordine_cercato = false;
};

/// The run on one supplier: its DDT, and its subcontracting order once a phase needs one.
class ddt_fornitore {
public:
    ddt_fornitore(tdocven& docven, tdocacq& docacq, esito_ddt_fasi& esito, const documenti_aperti& aperti)
        : docven(docven), docacq(docacq), esito(esito), aperti(aperti) {}

    void apri(const fase_esterna& fase) {
        frn_codice = fase.frn_codice;
        docven.cfg_tipo = "F";
        docven.tdo_codice = aperti.causale;
        if (aperti.ddt != 0) {
            docven.progressivo = aperti.ddt;
        } else {
            const auto movimento = ARC.arcdit.select(
                "select tmo.tmo_codice_collegato, tmo.tma_codice_collegato from tdo inner join tmo on tmo.codice ="
                " tdo.tmo_codice where tdo.codice = :codice",
                aperti.causale);
            docven.tma_codice =
                !fase.tma_codice_conto_terzi.isEmpty() ? fase.tma_codice_conto_terzi : fase.tma_codice_finiti;
            docven.tmo_codice_collegato = movimento["tmo_codice_collegato"].text();
            docven.tma_codice_collegato = !movimento["tma_codice_collegato"].text().isEmpty()
                                              ? movimento["tma_codice_collegato"].text()
                                              : fase.tma_codice_finiti;
            docven.data_documento = today();
            docven.cli_codice = fase.frn_codice;
            docven.indirizzo = indirizzo_consegna_fornitore(ARC.arcdit, fase.frn_codice, fase.inf_codice);
            docven.avviso_numerazione = "no";
            docven.crea_testata();
            if (const QString avviso = avviso_movimenti_ddt(docven); !avviso.isEmpty())
                esito.avvisi.append(avviso);
        }
        ++esito.fornitori;
        esito.progressivo_ddt = docven.progressivo;
        esito.esiste_ordine = true;
        riga_testo_ddt(docven, fase.note_apertura);
    }

    void aggiungi(const fase_esterna& fase, bool riga_ordine) {
        if (riga_ordine && ordine == 0)
            apri_ordine(fase);
        if (prima_fase) {
            prima_fase = false;
            ordine_citato = ordine != 0 ? ordine_nominato
                                        : nome_ordine_ddt(fase.oat_numero_documento, fase.oat_serie_documento,
                                                          fase.oat_data_documento);
            riga_testo_ddt(
                docven,
                riferimento_ordine_ddt(ordine_citato, fase.art_codice, fase.art_descrizione1, fase.art_descrizione2),
                "si");
        }
        docven.art_codice = fase.art_codice;
        docven.art_descrizione1 = fase.art_descrizione1;
        docven.art_descrizione2 = fase.art_descrizione2;
        docven.quantita = fase.quantita;
        docven.documento_origine = "produzione";
        docven.doc_progressivo_origine = fase.progressivo;
        docven.doc_riga_origine = fase.id;
        docven.no_impegnato = "si";
        docven.note_righe.clear();
        docven.riga_ddt = "no";
        docven.crea_riga();
        if (riga_ordine)
            scrivi_riga_ordine(fase);
        note_chiusura = fase.note_chiusura;
    }

    void chiudi() {
        riga_testo_ddt(docven, note_chiusura);
        docven.crea_piede();
        if (righe_ordine)
            docacq.crea_piede();
        const auto ddt = ARC.arcdit.select(
            "select numero_documento, data_documento from dvt where progressivo = :progressivo", docven.progressivo);
        const double numero = ddt["numero_documento"].number();
        esito.documenti.append("fornitore " + frn_codice + ": ddt" +
                               (numero != 0 ? " n. " + number_text(numero, 0) : QString()) + " del " +
                               ddt["data_documento"].date().text() + ", " + ordine_citato);
    }

private:
    tdocven& docven;
    tdocacq& docacq;
    esito_ddt_fasi& esito;
    const documenti_aperti& aperti;
    bool prima_fase = true, righe_ordine = false;
    QString frn_codice;
    /// The supplier's order that this run writes to, and its reference.
    int ordine = 0;
    QString ordine_nominato;
    /// The order named by the DDT's reference row.
    QString ordine_citato;
    QString note_chiusura;

    /// The supplier's open subcontracting order, else a new one of the company's subcontracting reason.
    void apri_ordine(const fase_esterna& fase) {
        docacq.cfg_tipo = "F";
        docacq.frn_codice = fase.frn_codice;
        if (aperti.ordine != 0) {
            docacq.progressivo = aperti.ordine;
            docacq.tda_codice = aperti.tda_ordine;
        } else {
            const QString causale = ARC.dit["tda_codice_produzione_presso_te"].text();
            if (causale.isEmpty())
                throw Error("in anagrafica ditta non è stato indicato il codice dell'ordine a fornitore di conto "
                            "lavoro\rl'ordine del fornitore [" +
                            fase.frn_codice + "] non può essere generato");
            docacq.tda_codice = causale;
            docacq.data_documento = docacq.data_registrazione = today();
            docacq.crea_testata({}, {});
            if (docacq.errore_generazione())
                throw Error("l'ordine del fornitore [" + fase.frn_codice + "] non è stato generato");
            esito.esiste_ordine = false;
            esito.progressivo_ordine = docacq.progressivo;
        }
        ordine = docacq.progressivo;
        const auto testata = ARC.arcdit.select(
            "select numero_documento, serie_documento, data_documento from oat where progressivo = :progressivo",
            ordine);
        ordine_nominato = nome_ordine_ddt(testata["numero_documento"].number(), testata["serie_documento"].text(),
                                          testata["data_documento"].date());
    }

    void scrivi_riga_ordine(const fase_esterna& fase) {
        docacq.progressivo = ordine;
        docacq.art_codice = fase.art_codice;
        docacq.art_descrizione1 = fase.art_descrizione1;
        docacq.art_descrizione2 = fase.art_descrizione2;
        docacq.quantita = fase.quantita;
        docacq.prezzo = prezzo_fase(fase.costo_totale, fase.quantita);
        docacq.prezzo_dato = true;
        docacq.cms_codice_righe = fase.cms_codice;
        docacq.tipologia_righe = fase.cmt_codice;
        docacq.note_righe = "tipo lavorazione: " + fase.fas_codice + " " + fase.fas_descrizione;
        docacq.data_consegna_righe = fase.data_consegna;
        docacq.documento_origine = "produzione";
        docacq.doc_progressivo_origine = fase.progressivo;
        docacq.doc_riga_origine = fase.id;
        docacq.crea_riga({}, {});
        righe_ordine = true;
    }
};

/// Read under lock: false when the phase is gone, completed, or sent by another user since it was listed.
bool da_spedire(const fase_esterna& fase) {
    const auto opc = ARC.arcdit.select("select situazione from opc where id = :id for update", fase.id);
    if (opc.empty() || opc["situazione"] == "completata")
        return false;
    return ARC.arcdit
        .select("select id from dvr where documento_origine = 'produzione' and doc_progressivo_origine = :progressivo"
                " and doc_riga_origine = :id and art_codice = :art_codice limit 1 lock in share mode",
                fase.progressivo, fase.id, fase.art_codice)
        .empty();
}

/// Another user's run may have ordered the phase since it was listed.
bool ha_riga_ordine(const fase_esterna& fase) {
    return !ARC.arcdit
                .select("select id from oar where documento_origine = 'produzione' and doc_progressivo_origine ="
                        " :progressivo and doc_riga_origine = :id limit 1 lock in share mode",
                        fase.progressivo, fase.id)
                .empty();
}

int ddt_aperto(const QString& frn_codice, const QString& causale) {
    return ARC.arcdit
        .value("select progressivo from dvt where tdo_codice = :tdo_codice and cli_codice = :cli_codice and"
               " tipo_documento = 'ddt fornitori' and ese_codice = :ese_codice and situazione = 'inserito' and"
               " data_documento = :oggi order by progressivo desc limit 1 for update",
               causale, frn_codice, sessione.esercizio_corrente, today())
        .integer();
}

/// The supplier's latest subcontracting order still open and not printed.
void ordine_aperto(const QString& frn_codice, documenti_aperti& aperti) {
    const auto ordine = ARC.arcdit.select(
        "select oat.progressivo, oat.tda_codice from oat where oat.frn_codice = :frn_codice and oat.situazione ="
        " 'inserito' and coalesce(oat.stampato, '') <> 'stampato' and exists (select 1 from oar where"
        " oar.progressivo = oat.progressivo and oar.documento_origine = 'produzione')"
        " order by oat.progressivo desc limit 1 for update",
        frn_codice);
    aperti.ordine_cercato = true;
    aperti.ordine = ordine["progressivo"].integer();
    aperti.tda_ordine = ordine["tda_codice"].text();
}

} // namespace

esito_ddt_fasi scrivi_ddt_fasi(const richiesta_ddt_fasi& richiesta) {
    esito_ddt_fasi esito;
    // Every lock comes before the first plain read, which fixes the transaction's snapshot: what the users who held
    // them committed is then read as it stands (the rows of a DDT or an order that both extend, their totals).
    std::vector<const fase_esterna*> per_id;
    for (const fase_esterna& fase : richiesta.fasi)
        per_id.push_back(&fase);
    // Phases are locked in the order of their ids, as any other run locks them.
    std::ranges::sort(per_id, {}, [](const fase_esterna* fase) { return fase->id; });
    std::map<int, bool> righe_ordine;
    for (const fase_esterna* fase : per_id)
        if (da_spedire(*fase))
            righe_ordine[fase->id] = fase->creazione_ddt_ordini == "si" && !ha_riga_ordine(*fase);

    std::vector<fase_bloccata> fasi;
    std::map<QString, documenti_aperti> aperti;
    for (const fase_esterna& fase : richiesta.fasi) {
        const auto riga_ordine = righe_ordine.find(fase.id);
        if (riga_ordine == righe_ordine.end()) {
            esito.saltate.push_back(fase);
            continue;
        }
        fasi.push_back({.fase = &fase, .riga_ordine = riga_ordine->second});
        if (aperti.contains(fase.frn_codice))
            continue;
        const auto causale = richiesta.causali.find(fase.frn_codice);
        documenti_aperti& documenti = aperti[fase.frn_codice];
        documenti.causale = causale != richiesta.causali.end() ? causale->second : fase.tdo_codice_presso_terzi;
        if (documenti.causale.isEmpty())
            throw Error(causale_mancante(fase.frn_codice));
        documenti.ddt = ddt_aperto(fase.frn_codice, documenti.causale);
    }
    for (const fase_bloccata& bloccata : fasi)
        if (bloccata.riga_ordine && !aperti[bloccata.fase->frn_codice].ordine_cercato)
            ordine_aperto(bloccata.fase->frn_codice, aperti[bloccata.fase->frn_codice]);

    tdocven docven(ARC.arcdit);
    tdocacq docacq(ARC.arcdit);
    std::optional<ddt_fornitore> fornitore;
    QString fornitore_corrente;
    for (const fase_bloccata& bloccata : fasi) {
        const fase_esterna& fase = *bloccata.fase;
        if (!fornitore || fase.frn_codice != fornitore_corrente) {
            if (fornitore)
                fornitore->chiudi();
            fornitore.emplace(docven, docacq, esito, aperti.at(fase.frn_codice));
            fornitore_corrente = fase.frn_codice;
            fornitore->apri(fase);
        }
        fornitore->aggiungi(fase, bloccata.riga_ordine);
    }
    if (fornitore)
        fornitore->chiudi();
    return esito;
}

} // namespace zt
