// "aggiorna fasi": the questions about postponed delivery dates first, then the stored plan in one transaction.

#include "production/GGDATCONFAS.h"

#include "core/messaggi.h"
#include "core/sessione.h"
#include "core/transazioni.h"
#include "platform/sql/insert_rows.h"

namespace zt {

namespace {

constexpr std::size_t righe_per_istruzione = 1000;

/// The days of one phase to store, in date order.
struct piano_fase {
    int progressivo = 0;
    std::vector<std::pair<Date, qint64>> giorni;
};

QString elenco(const auto& numeri) {
    QStringList testo;
    for (const auto& numero : numeri)
        testo << QString::number(numero);
    return testo.join(',');
}

/// The end of the work of each order once `piani` is stored and, with `completate_ora`, the completed phases that
/// ended in the future end now. `fasi` holds the order's phases with `id`, `progressivo`, `sequenza`,
/// `situazione`, `data_ora_fine`.
std::map<int, Date> fine_ordini(const sql::Query& fasi, const std::map<int, piano_fase>& piani, bool completate_ora) {
    const DateTime adesso = now();
    std::map<int, std::vector<fine_fase>> per_ordine;
    for (const auto& fase : fasi) {
        Date fine = fase["data_ora_fine"].date();
        if (const auto piano = piani.find(fase["id"].integer()); piano != piani.end())
            fine = piano->second.giorni.back().first;
        else if (completate_ora && fase["situazione"] == "completata" && fase["data_ora_fine"].date_time() > adesso)
            fine = adesso.date();
        per_ordine[fase["progressivo"].integer()].push_back({fase["sequenza"].text(), fine});
    }
    std::map<int, Date> fine;
    for (const auto& [ordine, fine_fasi] : per_ordine)
        fine[ordine] = fine_lavorazione(fine_fasi);
    return fine;
}

QString domanda_consegna(const sql::Record& ordine, Date fine) {
    return QStringList{"la data di fine lavorazione [" + fine.text() +
                           "]  è superiore alla data di consegna prevista per l'ordine [" +
                           ordine["data_consegna"].date().text() + "]",
                       "",
                       "ordine: " + ordine["numero_documento"].text() + " " + ordine["serie_documento"].text() +
                           " del " + ordine["data_documento"].date().text(),
                       "articolo: " + ordine["art_codice"].text() + " " + ordine["art_descrizione"].text(),
                       "",
                       "conferma per aggiornare la data di consegna"}
        .join("\r\n");
}

/// The listed days of the phases that are not running, of the order passed or of all, less those the comparison
/// added.
std::map<int, piano_fase> righe_da_memorizzare(int progressivo, const std::set<std::pair<int, Date>>& aggiunti) {
    QString selezione = "select d.id_opc, d.data, d.quantita, d.progressivo from arc_ordinamento.datconfas d"
                        " join opc on opc.id = d.id_opc"
                        " where d.utn_codice = :utn_codice and opc.situazione <> 'iniziata'";
    sql::Values valori{{"utn_codice", sessione.utente_corrente}};
    if (progressivo != 0) {
        selezione += " and d.progressivo = :progressivo";
        valori.emplace_back("progressivo", progressivo);
    }
    std::map<int, piano_fase> piani;
    for (const auto& riga : ARC.arcdit.select(selezione + " order by d.id_opc, d.data", valori)) {
        const int id_opc = riga["id_opc"].integer();
        if (aggiunti.contains({id_opc, riga["data"].date()}))
            continue;
        piano_fase& piano = piani[id_opc];
        piano.progressivo = riga["progressivo"].integer();
        piano.giorni.emplace_back(riga["data"].date(), riga["quantita"].value().integer64());
    }
    return piani;
}

/// The orders whose delivery date follows the plan: all those the user's rows name, also those whose rows are the
/// stored days they keep.
std::set<int> ordini_da_aggiornare() {
    std::set<int> ordini;
    for (const auto& riga : ARC.arcsor.select("select distinct progressivo from datconfas"
                                              " where utn_codice = :utn_codice order by progressivo",
                                              sessione.utente_corrente))
        ordini.insert(riga["progressivo"].integer());
    return ordini;
}

/// The statements that read the orders and their phases.
struct letture_ordini {
    /// What is asked about; the delivery dates, under lock; the phases.
    QString testate, consegne, fasi;

    explicit letture_ordini(const std::set<int>& ordini) {
        const QString lista = ordini.empty() ? QString("0") : elenco(ordini);
        testate = "select opt.progressivo, opt.data_consegna, opt.numero_documento, opt.serie_documento,"
                  " opt.data_documento, opt.art_codice,"
                  " concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione"
                  " from opt left join art on art.codice = opt.art_codice"
                  " where opt.situazione <> 'evaso' and opt.progressivo in (" +
                  lista + ") order by opt.progressivo";
        consegne = "select progressivo, data_consegna from opt where situazione <> 'evaso' and progressivo in (" +
                   lista + ") order by progressivo for update";
        fasi = "select id, progressivo, sequenza, situazione, data_ora_fine from opc where progressivo in (" + lista +
               ") order by progressivo, id";
    }
};

/// Asks, before any lock, about each order whose work would end after its delivery date; the orders confirmed.
std::set<int> chiedi_posticipi(const letture_ordini& letture, const std::map<int, piano_fase>& piani, bool tutti) {
    std::set<int> confermati;
    const std::map<int, Date> fine = fine_ordini(ARC.arcdit.select(letture.fasi), piani, tutti);
    for (const auto& ordine : ARC.arcdit.select(letture.testate)) {
        const auto calcolata = fine.find(ordine["progressivo"].integer());
        if (calcolata == fine.end() ||
            confronta_consegna(calcolata->second, ordine["data_consegna"].date()) != esito_consegna::chiedi)
            continue;
        if (messaggio(msg::domanda_no, domanda_consegna(ordine, calcolata->second)) == msg::si)
            confermati.insert(ordine["progressivo"].integer());
    }
    return confermati;
}

/// Of the phases, those still not started once locked.
std::set<int> blocca_fasi(const std::map<int, piano_fase>& piani) {
    std::set<int> inserite;
    if (piani.empty())
        return inserite;
    std::vector<int> fasi;
    fasi.reserve(piani.size());
    for (const auto& voce : piani)
        fasi.push_back(voce.first);
    for (const auto& fase :
         ARC.arcdit.select("select id, situazione from opc where id in (" + elenco(fasi) + ") order by id for update"))
        if (fase["situazione"] == "inserita")
            inserite.insert(fase["id"].integer());
    return inserite;
}

/// Replaces the stored days of the phases, and their start, end and delivery dates.
void memorizza_fasi(const std::set<int>& fasi, const std::map<int, piano_fase>& piani) {
    if (fasi.empty())
        return;
    const QString lista = elenco(fasi);
    ARC.arcdit.send("delete from opcdatfas where id_opc in (" + lista + ")");
    const QStringList colonne{"id_opc", "data", "secondi"};
    std::vector<Variant::List> righe;
    for (const int id_opc : fasi) {
        for (const auto& [giorno, quantita] : piani.at(id_opc).giorni) {
            righe.push_back({id_opc, giorno, quantita});
            if (righe.size() == righe_per_istruzione) {
                sql::insert_rows(ARC.arcdit, "opcdatfas", colonne, righe);
                righe.clear();
            }
        }
    }
    sql::insert_rows(ARC.arcdit, "opcdatfas", colonne, righe);
    ARC.arcdit.send("update opc join (select id_opc, min(data) inizio, max(data) fine from opcdatfas"
                    " where id_opc in (" +
                    lista +
                    ") group by id_opc) piano on piano.id_opc = opc.id"
                    " set opc.data_ora_inizio = piano.inizio, opc.data_ora_fine = piano.fine,"
                    " opc.data_consegna = piano.fine");
}

/// The delivery dates from what is now stored, on the locked orders; a later end only where it was confirmed.
void aggiorna_consegne(const sql::Query& consegne, const letture_ordini& letture, const std::set<int>& confermati) {
    const std::map<int, Date> fine = fine_ordini(ARC.arcdit.select(letture.fasi + " for update"), {}, false);
    for (const auto& ordine : consegne) {
        const int numero = ordine["progressivo"].integer();
        const auto calcolata = fine.find(numero);
        if (calcolata == fine.end())
            continue;
        const esito_consegna esito = confronta_consegna(calcolata->second, ordine["data_consegna"].date());
        if (esito == esito_consegna::aggiorna || (esito == esito_consegna::chiedi && confermati.contains(numero)))
            ARC.arcdit.execute("update opt set data_consegna = :data_consegna where progressivo = :progressivo",
                               {{"data_consegna", calcolata->second}, {"progressivo", numero}});
    }
}

} // namespace

void TDATCONFAS::v_aggiornaClick() {
    if (elaborazione.isEmpty() || elaborazione == elaborazione_precedente)
        return;
    dettaglio.post();
    const bool tutti = elaborazione == elabora_tutti;
    const std::map<int, piano_fase> piani = righe_da_memorizzare(progressivo, aggiunti_dal_confronto);
    const letture_ordini letture(ordini_da_aggiornare());
    const std::set<int> confermati = chiedi_posticipi(letture, piani, tutti);

    std::size_t fasi_scritte = 0;
    const bool scritto = esegui_in_transazione([&] {
        // The orders, then their phases, locked before anything of theirs is written.
        const auto consegne = ARC.arcdit.select(letture.consegne);
        const std::set<int> fasi = blocca_fasi(piani);
        if (tutti)
            ARC.arcdit.execute(
                "update opc join opt on opt.progressivo = opc.progressivo set opc.data_ora_fine = :adesso"
                " where opc.situazione = 'completata' and opc.data_ora_fine > :adesso"
                " and opt.avanzamento_fasi = 'si'",
                {{"adesso", now()}});
        for (const auto& [ordine, priorita] : nuove_priorita())
            ARC.arcdit.execute("update opt set priorita_datconfas = :priorita where progressivo = :progressivo"
                               " and not priorita_datconfas <=> :priorita",
                               {{"priorita", priorita}, {"progressivo", ordine}});
        memorizza_fasi(fasi, piani);
        aggiorna_consegne(consegne, letture, confermati);
        fasi_scritte = fasi.size();
    });
    if (scritto)
        messaggio(msg::informazione, fasi_scritte == 1
                                         ? QString("aggiornata la pianificazione di 1 fase")
                                         : QString("aggiornata la pianificazione di %1 fasi").arg(fasi_scritte));
    controllo_uscita = true;
    Close();
}

} // namespace zt
