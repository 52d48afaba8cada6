// What the order actually uses, written back into the bill of materials and the work cycle of the article it
// produces. Every question is asked first; then one transaction writes all the answers.

#include "core/messaggi.h"
#include "core/sessione.h"
#include "core/transazioni.h"
#include "platform/base/number.h"
#include "production/GGGESORDP.h"
#include "production/formula.h"

#include <functional>
#include <optional>
#include <set>

namespace zt {
namespace {

constexpr auto descrizione_articolo = "concat(trim(art.descrizione1), ' ', art.descrizione2)";

/// What the user decided for each line, before anything is written.
struct decisioni_distinta {
    std::set<qint64> linee_da_cancellare;
    /// The order rows that had a bill-of-materials line when asked, and those whose line is left as it is.
    std::set<int> righe_con_linea;
    std::set<int> righe_da_non_aggiornare;
    std::set<qint64> fasi_da_cancellare;
    /// The order's cycle lines, by `opc.id`, that had an article's line when asked, those left out, and those that
    /// write their recorded quantity.
    std::set<qint64> fasi_con_linea;
    std::set<qint64> fasi_da_non_aggiornare;
    std::set<qint64> fasi_a_consuntivo;
};

/// How the component's stock unit turns into that of the bill of materials.
struct unita_distinta {
    QString tum_codice_dsb;
    double tum_coefficiente_dsb = 0;
    QString operazione_coefficiente_dsb;
};

/// The quantity of a bill-of-materials line for one piece of the parent, from the quantity of the order row: the
/// explosion's steps undone. The row is in the stock unit and holds the line's formula coefficient for this order, so
/// it is divided by that (when not 0) and by the order's quantity, and converted back to the bill's unit.
double quantita_linea_distinta(double quantita_riga, double quantita_ordine, double coefficiente_formula,
                               const unita_distinta& unita) {
    double quantita = quantita_riga;
    if (!unita.tum_codice_dsb.isEmpty() && unita.tum_coefficiente_dsb != 0)
        quantita = unita.operazione_coefficiente_dsb == "*" ? divide(quantita, unita.tum_coefficiente_dsb)
                                                            : quantita * unita.tum_coefficiente_dsb;
    if (coefficiente_formula != 0)
        quantita = divide(quantita, coefficiente_formula);
    return divide(quantita, quantita_ordine);
}

/// The quantity of a cycle line from the order's phase: 1 for a subcontracted phase; for a phase per piece, the time
/// of one piece, or the pieces per unit of time when the line divides; the phase's own quantity for the others.
/// Nothing when a dividing line would divide by 0.
std::optional<double> quantita_linea_ciclo(double quantita_fase, double quantita_ordine, bool conto_lavoro,
                                           bool singola, const QString& operatore) {
    if (conto_lavoro)
        return 1;
    if (!singola)
        return quantita_fase;
    if (operatore != "*") {
        if (quantita_fase == 0)
            return std::nullopt;
        return divide(quantita_ordine, quantita_fase);
    }
    return divide(quantita_fase, quantita_ordine);
}

/// Asks about each line in turn, as the four-option questions do: 1 keeps it, 2 deletes it, 3 keeps it and all the
/// following, 4 deletes it and all the following; a box closed without a choice asks again.
void scegli_linee_mancanti(sql::Dataset& linee, const std::function<QString()>& testo, const QString& opzioni,
                           std::set<qint64>& da_cancellare) {
    int per_tutte = 0;
    for (linee.first(); !linee.eof(); linee.next()) {
        int scelta = per_tutte;
        while (scelta == 0)
            scelta = messaggio_nuovo(msg::domanda, testo(), 1, opzioni);
        if (scelta >= 3)
            per_tutte = scelta;
        if (scelta == 2 || scelta == 4)
            da_cancellare.insert(linee["id"].integer());
    }
}

sql::Query linee_distinta_mancanti(const QString& art_codice, int progressivo) {
    return ARC.arcdit.select(QString("select dsb.id, dsb.sequenza, dsb.art_codice_figlio, %1 descrizione from dsb"
                                     " left join art on art.codice = dsb.art_codice_figlio where dsb.art_codice_padre ="
                                     " :articolo and not exists (select id from opr where opr.progressivo ="
                                     " :progressivo and opr.art_codice = dsb.art_codice_figlio and opr.sequenza_dsb ="
                                     " dsb.sequenza) order by dsb.sequenza, dsb.id")
                                 .arg(descrizione_articolo),
                             art_codice, progressivo);
}

/// The order's rows with the bill-of-materials line each came from, if it is still there. Of a line with several
/// validity periods, the one valid at the order's date, from which the explosion took the row; else the latest.
sql::Query righe_con_linea(const QString& art_codice, int progressivo) {
    return ARC.arcdit.select(
        QString("select opr.riga, opr.sequenza, opr.sequenza_dsb, opr.art_codice, opr.quantita, opr.note,"
                " %1 descrizione, art.tum_codice_dsb, art.tum_coefficiente_dsb, art.operazione_coefficiente_dsb,"
                " (select dsb.id from dsb where dsb.art_codice_padre = :articolo and dsb.art_codice_figlio ="
                " opr.art_codice and dsb.sequenza = opr.sequenza_dsb order by coalesce(dsb.data_inizio <="
                " opt.data_documento, true) and dsb.data_fine >= opt.data_documento desc, dsb.data_inizio desc,"
                " dsb.id desc limit 1) dsb_id from opr join opt on opt.progressivo = opr.progressivo left join art"
                " on art.codice = opr.art_codice where opr.progressivo = :progressivo order by opr.riga")
            .arg(descrizione_articolo),
        art_codice, progressivo);
}

sql::Query fasi_ciclo_mancanti(const QString& art_codice, int progressivo) {
    return ARC.arcdit.select("select cla.id, cla.sequenza, cla.fas_codice, fas.descrizione from cla left join fas on"
                             " fas.codice = cla.fas_codice where cla.art_codice = :articolo and not exists (select id"
                             " from opc where opc.progressivo = :progressivo and opc.fas_codice = cla.fas_codice and"
                             " opc.sequenza = cla.sequenza) order by cla.sequenza, cla.id",
                             art_codice, progressivo);
}

/// The order's cycle with the kind of each phase and the article's cycle line of the same phase and sequence. An
/// order without phase progress names no subcontractor on its phases, so a line's own one stays unless the order
/// gives another.
sql::Query fasi_con_linea(const QString& art_codice, int progressivo) {
    return ARC.arcdit.select(
        "select opc.id, opc.sequenza, opc.fas_codice, if(opc.frn_codice <> '' or opt.avanzamento_fasi = 'si' or"
        " cla.id is null, opc.frn_codice, cla.frn_codice) frn_codice, opc.note, opc.situazione, opc.quantita,"
        " opc.quantita_consuntivo, fas.descrizione, fas.tipo_operazione, cla.id cla_id, cla.operatore from opc"
        " join opt on opt.progressivo = opc.progressivo left join fas on fas.codice = opc.fas_codice left join cla"
        " on cla.art_codice = :articolo and cla.fas_codice = opc.fas_codice and cla.sequenza = opc.sequenza where"
        " opc.progressivo = :progressivo order by opc.sequenza",
        art_codice, progressivo);
}

/// The question about one line: what it is, its sequence, its code and description, then where it is found.
QString testo_linea(const QString& soggetto, const QString& sequenza, const QString& codice, const QString& descrizione,
                    const QString& dove) {
    return soggetto + "\rsequenza: " + sequenza + "\r" + codice + "\r" + descrizione + dove + "sequenza: " + sequenza +
           "\r";
}

decisioni_distinta chiedi_decisioni(const QString& art_codice, int progressivo) {
    decisioni_distinta decisioni;

    auto mancanti = linee_distinta_mancanti(art_codice, progressivo);
    scegli_linee_mancanti(
        mancanti,
        [&] {
            return testo_linea("l'articolo", mancanti["sequenza"].text(), mancanti["art_codice_figlio"].text(),
                               mancanti["descrizione"].text(),
                               "\r\rè presente in distinta base e non\rnell'ordine di produzione\r\r");
        },
        "mantieni l'articolo in distinta base;cancella l'articolo dalla distinta base;mantieni tutti;cancella tutti",
        decisioni.linee_da_cancellare);

    for (auto righe = righe_con_linea(art_codice, progressivo); !righe.eof(); righe.next()) {
        if (righe["dsb_id"].is_null())
            continue;
        decisioni.righe_con_linea.insert(righe["riga"].integer());
        if (messaggio_nuovo(msg::domanda,
                            testo_linea("l'articolo", righe["sequenza_dsb"].text(), righe["art_codice"].text(),
                                        righe["descrizione"].text(), "\r\rè già presente in distinta base\r\r"),
                            1, "aggiorna la distinta base;non aggiornare la distinta base") != 1)
            decisioni.righe_da_non_aggiornare.insert(righe["riga"].integer());
    }

    auto fasi_mancanti = fasi_ciclo_mancanti(art_codice, progressivo);
    scegli_linee_mancanti(
        fasi_mancanti,
        [&] {
            return QString("la fase\rsequenza: %1\r%2\r%3\rè presente nel ciclo di lavorazione\re non nell'ordine di"
                           " produzione\r\r")
                .arg(fasi_mancanti["sequenza"].text(), fasi_mancanti["fas_codice"].text(),
                     fasi_mancanti["descrizione"].text());
        },
        "mantieni la fase nel ciclo di lavorazione;cancella la fase dal ciclo di lavorazione;mantieni tutte;cancella"
        " tutte",
        decisioni.fasi_da_cancellare);

    for (auto fasi = fasi_con_linea(art_codice, progressivo); !fasi.eof(); fasi.next()) {
        const qint64 id = fasi["id"].integer();
        if (!fasi["cla_id"].is_null())
            decisioni.fasi_con_linea.insert(id);
        if (!fasi["cla_id"].is_null() &&
            messaggio_nuovo(msg::domanda,
                            testo_linea("la fase", fasi["sequenza"].text(), fasi["fas_codice"].text(),
                                        fasi["descrizione"].text(), "\r\rè già presente nel ciclo di lavorazione \r\r"),
                            1, "aggiorna il ciclo;non aggiornare il ciclo") != 1) {
            decisioni.fasi_da_non_aggiornare.insert(id);
            continue;
        }
        if (fasi["frn_codice"].text().isEmpty() && fasi["situazione"] == "completata" &&
            fasi["quantita_consuntivo"].number() != fasi["quantita"].number() &&
            messaggio_nuovo(msg::domanda,
                            "la fase è completata\rselezionare la quantità da utilizzare\rper l'aggiornamento", 2,
                            "quantità a preventivo;quantità a consuntivo") == 2)
            decisioni.fasi_a_consuntivo.insert(id);
    }
    return decisioni;
}

/// The coefficient that the line's formula gave this order's rows, 1 when either has no formula.
double coefficiente_formula(const QString& formula_linea, const QString& formula_ordine) {
    if (formula_linea.isEmpty() || formula_ordine.isEmpty())
        return 1;
    return valuta_formula(lega_variabili(formula_linea, leggi_variabili_formula(formula_ordine)));
}

/// Writes the decisions, inside the caller's transaction; every line written is read under lock first. A line that
/// another user deleted or added meanwhile, so that an answer no longer fits, stops it all.
void scrivi_decisioni(const QString& art_codice, int progressivo, const decisioni_distinta& decisioni) {
    // The locks come first, so that what follows reads what they hold.
    ARC.arcdit.select("select id from dsb where art_codice_padre = :articolo for update", art_codice);
    ARC.arcdit.select("select id from cla where art_codice = :articolo for update", art_codice);
    const auto ordine =
        ARC.arcdit.select("select quantita, formula from opt where progressivo = :progressivo", progressivo);
    const double quantita_ordine = ordine["quantita"].number();
    const QString formula_ordine = ordine["formula"].text();
    const auto cambiata = [] {
        return Error("la distinta base o il ciclo dell'articolo sono stati modificati nel frattempo da un altro"
                     " utente: ripetere l'aggiornamento");
    };

    const int ultima_sequenza =
        ARC.arcdit.value("select coalesce(max(sequenza), 0) from dsb where art_codice_padre = :articolo", art_codice)
            .integer();
    for (const qint64 id : decisioni.linee_da_cancellare)
        if (ARC.arcdit.execute("delete from dsb where id = :id", id) == 0)
            throw cambiata();

    for (auto righe = righe_con_linea(art_codice, progressivo); !righe.eof(); righe.next()) {
        const unita_distinta unita{.tum_codice_dsb = righe["tum_codice_dsb"].text(),
                                   .tum_coefficiente_dsb = righe["tum_coefficiente_dsb"].number(),
                                   .operazione_coefficiente_dsb = righe["operazione_coefficiente_dsb"].text()};
        if (righe["dsb_id"].is_null() == decisioni.righe_con_linea.contains(righe["riga"].integer()))
            throw cambiata();
        if (righe["dsb_id"].is_null()) {
            const int sequenza_dsb = righe["sequenza_dsb"].integer();
            ARC.arcdit.insert(
                "dsb", {{"art_codice_padre", art_codice},
                        {"sequenza", sequenza_dsb != 0 ? sequenza_dsb : ultima_sequenza + righe["sequenza"].integer()},
                        {"art_codice_figlio", righe["art_codice"].text()},
                        {"quantita", quantita_linea_distinta(righe["quantita"].number(), quantita_ordine, 1, unita)},
                        {"data_fine", data_fine_illimitata},
                        {"descrizione", righe["note"].text()}});
            continue;
        }
        if (decisioni.righe_da_non_aggiornare.contains(righe["riga"].integer()))
            continue;
        const auto linea = ARC.arcdit.select("select id, formula from dsb where id = :id", righe["dsb_id"]);
        if (linea.empty())
            throw cambiata();
        const double k = coefficiente_formula(linea["formula"].text(), formula_ordine);
        ARC.arcdit.execute("update dsb set quantita = :quantita, sequenza_dsb = sequenza where id = :id",
                           quantita_linea_distinta(righe["quantita"].number(), quantita_ordine, k, unita), linea["id"]);
    }

    for (const qint64 id : decisioni.fasi_da_cancellare)
        if (ARC.arcdit.execute("delete from cla where id = :id", id) == 0)
            throw cambiata();

    for (auto fasi = fasi_con_linea(art_codice, progressivo); !fasi.eof(); fasi.next()) {
        const qint64 id = fasi["id"].integer();
        if (decisioni.fasi_da_non_aggiornare.contains(id))
            continue;
        const bool esistente = !fasi["cla_id"].is_null();
        if (esistente != decisioni.fasi_con_linea.contains(id))
            throw cambiata();
        const double quantita_fase =
            decisioni.fasi_a_consuntivo.contains(id) ? fasi["quantita_consuntivo"].number() : fasi["quantita"].number();
        const std::optional<double> quantita = quantita_linea_ciclo(
            quantita_fase, quantita_ordine, !fasi["frn_codice"].text().isEmpty(), fasi["tipo_operazione"] == "singola",
            esistente ? fasi["operatore"].text() : QString("*"));
        if (!esistente) {
            ARC.arcdit.insert("cla", {{"art_codice", art_codice},
                                      {"sequenza", fasi["sequenza"].text()},
                                      {"fas_codice", fasi["fas_codice"].text()},
                                      {"frn_codice", fasi["frn_codice"].text()},
                                      {"note", fasi["note"].text()},
                                      {"quantita", quantita.value_or(0)},
                                      {"operatore", QString("*")}});
            continue;
        }
        ARC.arcdit.execute("update cla set frn_codice = :fornitore, note = :note, quantita = coalesce(:quantita,"
                           " quantita) where id = :id",
                           fasi["frn_codice"].text(), fasi["note"].text(), quantita ? Variant(*quantita) : Variant(),
                           fasi["cla_id"]);
    }
}

} // namespace

void TGESORDP::v_aggiorna_dsbClick() {
    const int progressivo = tabella["progressivo"].integer();
    const QString art_codice = tabella["art_codice"].text();
    if (progressivo == 0 || art_codice.isEmpty())
        return;
    const QString descrizione =
        ARC.arcdit.value(QString("select %1 from art where codice = :codice").arg(descrizione_articolo), art_codice)
            .text();
    if (messaggio(msg::domanda, "conferma aggiornamento distinta base e ciclo\rdell'articolo " + art_codice + " " +
                                    descrizione) != msg::si)
        return;
    // A piece of the bill is the order's quantity divided by itself: without one there is nothing to write.
    if (tabella["quantita"].number() <= 0) {
        messaggio(msg::errore, "la quantità dell'ordine è zero: la distinta base non si può aggiornare");
        return;
    }
    const decisioni_distinta decisioni = chiedi_decisioni(art_codice, progressivo);
    esegui_in_transazione([&] { scrivi_decisioni(art_codice, progressivo, decisioni); });
    tabella_righe.first();
}

} // namespace zt
