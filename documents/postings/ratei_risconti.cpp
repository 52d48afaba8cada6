#include "core/arc.h"
#include "core/contatori.h"
#include "core/numeri.h"
#include "documents/postings/ZZLIBRERIE.h"

namespace zt {
namespace {

/// The account's own adjustment account of that kind, or else the company's.
QString conto_rettifica(const char* tipo) {
    return QString("case when gen.gen_codice_%1 <> '' then gen.gen_codice_%1\n"
                   "else (select gen_codice_%1 from arc.dit02 where codice = @dit_codice)\n"
                   "end")
        .arg(tipo);
}

/// The shares of one side, "dare" or "avere", that belong to this year up to the date and to earlier years.
QString quote_competenza(const char* segno) {
    return QString(R"(round(importo_%1_euro *
f_giorni_competenze(:data, data_inizio, data_fine)
/ (datediff(data_fine, data_inizio) + 1), 2) importo_%1,
case
when data_inizio < @data_inizio then
  case
  when :data > data_fine then
    importo_%1_euro - round(importo_%1_euro *
    f_giorni_competenze(:data, data_inizio, data_fine)
    / (datediff(data_fine, data_inizio) + 1), 2)
  else
    round(importo_%1_euro *
    datediff(@data_inizio, data_inizio)
    / (datediff(data_fine, data_inizio) + 1), 2)
  end
else 0
end importo_%1_precedente)")
        .arg(segno);
}

/// The closed forecasts carry it in place of a journal row, and are no forecasts any more.
constexpr int rateo_chiuso_da_primanota = 999999999;

QString descrizione_rateo(int progressivo) {
    return "il rateo previsionale [" + QString::number(progressivo) + "]";
}

/// The forecast split at its own end. Under `bloccata` its row is locked first, and the split read as it stands:
/// otherwise an older snapshot of the caller's transaction could count a forecast that another user has just closed.
rateo_previsionale leggi_rateo(int progressivo, bool bloccata) {
    const QString blocco = bloccata ? " for update" : "";
    const auto rtr = ARC.arcdit.select(
        "select pnr_progressivo, data_fine from rtr where progressivo = :progressivo" + blocco, progressivo);
    if (rtr.empty())
        throw Error(descrizione_rateo(progressivo) + " non esiste più: un altro utente lo ha cancellato");
    if (rtr["pnr_progressivo"].integer() != 0)
        throw Error(descrizione_rateo(progressivo) + " è già stato chiuso da un altro utente");

    const auto quota = ARC.arcdit.select(testo_ratei_risconti(progressivo) + (bloccata ? " lock in share mode" : ""),
                                         sql::Values{{"data", rtr["data_fine"].value()}});
    rateo_previsionale rateo{.progressivo = progressivo,
                             .tipo = quota["tipo"].text(),
                             .gen_codice = quota["gen_codice"].text(),
                             .gen_codice_rtr = quota["gen_codice_rtr"].text(),
                             .cen_codice = quota["cen_codice"].text(),
                             .tvc_codice = quota["tvc_codice"].text(),
                             .importo_dare_euro = quota["importo_dare_euro"].number(),
                             .importo_avere_euro = quota["importo_avere_euro"].number(),
                             .importo_dare = quota["importo_dare"].number(),
                             .importo_avere = quota["importo_avere"].number()};
    // A forecast outside the current year is not in the split at all, and has nothing to give to it.
    if (quota.empty())
        return rateo;
    if (rateo.importo_dare_euro != 0)
        rateo.fuori_dare = arrotonda_importo(rateo.importo_dare_euro - rateo.importo_dare);
    else
        rateo.fuori_avere = arrotonda_importo(rateo.importo_avere_euro - rateo.importo_avere);
    return rateo;
}

QString causale_rateo(const QString& tipo) {
    if (tipo == "ratei attivi")
        return ARC.dit["tco_codice_ratei_attivi"].text();
    if (tipo == "ratei passivi")
        return ARC.dit["tco_codice_ratei_passivi"].text();
    return {};
}

void scrivi_riga_rateo(int progressivo, int riga, const QString& conto, double dare, double avere) {
    ARC.arcdit.insert("pnr", {{"progressivo", progressivo},
                              {"riga", riga},
                              {"cfg_tipo", "G"},
                              {"cfg_codice", conto},
                              {"importo_dare", dare},
                              {"importo_dare_euro", dare},
                              {"importo_avere", avere},
                              {"importo_avere_euro", avere},
                              {"descrizione", "Movimento derivato da assegnazione rateo"}});
}

} // namespace

QString testo_ratei_risconti(int progressivo) {
    // For deferrals `tipo` names the opposite side of the account. Outside callers rely on it.
    const QString testo = QString(R"(select
case
when data_registrazione <= :data then
  case when importo_dare_euro <> 0 then 'risconti passivi' else 'risconti attivi' end
else
  case when importo_dare_euro <> 0 then 'ratei passivi' else 'ratei attivi' end
end tipo,
rtr.gen_codice, rtr.cen_codice,
case
when data_registrazione <= :data then
  case when importo_dare_euro <> 0 then %1 else %2 end
else
  case when importo_dare_euro <> 0 then %3 else %4 end
end gen_codice_rtr,
rtr.data_registrazione, rtr.pnr_progressivo, rtr.pnr_riga,
rtr.importo_dare_euro, rtr.importo_avere_euro,
rtr.progressivo, rtr.descrizione, rtr.cen_codice, rtr.tvc_codice,
f_giorni_competenze(:data, data_inizio, data_fine) giorni,
%5,
%6
from rtr
inner join gen on gen.codice = rtr.gen_codice
where ((rtr.data_fine >= @data_inizio and rtr.data_inizio <= @data_fine)
or (rtr.data_registrazione between @data_inizio and @data_fine and rtr.data_inizio > @data_fine)
or (rtr.data_registrazione < @data_inizio and rtr.data_inizio > @data_fine)))")
                              .arg(conto_rettifica("risconti_attivi"), conto_rettifica("risconti_passivi"),
                                   conto_rettifica("ratei_passivi"), conto_rettifica("ratei_attivi"),
                                   quote_competenza("dare"), quote_competenza("avere"));
    return progressivo == 0 ? testo : testo + "\nand rtr.progressivo = " + QString::number(progressivo);
}

void apri_ratei_risconti(TMyQuery_zt& query, int progressivo, Date data) {
    query.set_sql(testo_ratei_risconti(progressivo) + "\norder by 1,2,3");
    query.open(data);
}

rateo_previsionale leggi_rateo_previsionale(int progressivo) {
    return leggi_rateo(progressivo, false);
}

rateo_chiuso chiudi_rateo_previsionale(const chiusura_rateo& chiusura) {
    sql::Transaction transazione(ARC.arcdit);
    rateo_chiuso chiuso{.rateo = leggi_rateo(chiusura.progressivo, true)};
    const rateo_previsionale& rateo = chiuso.rateo;
    if (!rateo.ha_quota_fuori_esercizio())
        return chiuso;

    chiuso.pnt_progressivo = setta_valore_generatore(ARC.arcdit, "pnt_progressivo");
    ARC.arcdit.insert("pnt", {{"progressivo", chiuso.pnt_progressivo},
                              {"data_registrazione", chiusura.data_registrazione},
                              {"data_documento", chiusura.data_registrazione},
                              {"tco_codice", causale_rateo(rateo.tipo)},
                              {"tco_descrizione", "Movimento generato da chiusura rateo"},
                              {"tva_codice", sessione.valuta_ditta},
                              {"cambio", 1},
                              {"ese_codice", sessione.esercizio_corrente}});
    scrivi_riga_rateo(chiuso.pnt_progressivo, 1, rateo.gen_codice_rtr, rateo.fuori_dare, rateo.fuori_avere);
    scrivi_riga_rateo(chiuso.pnt_progressivo, 2, rateo.gen_codice, rateo.fuori_avere, rateo.fuori_dare);

    if (chiusura.sostituisci)
        ARC.arcdit.execute(
            "update rtr set data_registrazione = :data, data_inizio = :data_inizio, data_fine = :data, "
            "descrizione = :descrizione, importo_dare_euro = :dare, importo_avere_euro = :avere, "
            "pnr_progressivo = :chiuso, pnr_riga = :chiuso where progressivo = :progressivo",
            sql::Values{
                {"data", chiusura.data_registrazione},
                {"data_inizio", sessione.data_inizio},
                {"descrizione", "Chiusura rateo da primanota: " + QString::number(chiusura.pnr_progressivo)},
                {"dare", arrotonda_importo(chiusura.importo_dare - rateo.importo_dare_euro + rateo.importo_dare)},
                {"avere", arrotonda_importo(chiusura.importo_avere - rateo.importo_avere_euro + rateo.importo_avere)},
                {"chiuso", rateo_chiuso_da_primanota},
                {"progressivo", rateo.progressivo}});
    else
        ARC.arcdit.execute("delete from rtr where progressivo = :progressivo", rateo.progressivo);
    transazione.commit();
    return chiuso;
}

void scrivi_analitica_rateo(const rateo_chiuso& chiuso, Date data_registrazione) {
    const QString causale = causale_rateo(chiuso.rateo.tipo);
    if (chiuso.pnt_progressivo == 0 ||
        ARC.arcdit.value("select analitica from tco where codice = :codice", causale) != "si")
        return;
    const auto scrivi = [&](int riga, const QString& conto, double dare, double avere) {
        const Variant tipo = ARC.arcdit.value(
            "select tpc.tipo from gen inner join tpc on tpc.codice_01 = gen.tpc_codice_01 and tpc.codice_02 = '' "
            "and tpc.codice_03 = '' and tpc.codice_04 = '' where gen.codice = :codice",
            conto);
        if (tipo != "economico")
            return;
        scrivi_analitica({"primanota contabilita", chiuso.pnt_progressivo, riga},
                         {.data_registrazione = data_registrazione,
                          .gen_codice = conto,
                          .cfg_tipo = "G",
                          .cfg_codice = conto,
                          .descrizione = "Movimento derivato da assegnazione rateo",
                          .data_documento = data_registrazione,
                          .importo_dare = dare,
                          .importo_avere = avere},
                         {.cen_codice = chiuso.rateo.cen_codice, .tvc_codice = chiuso.rateo.tvc_codice});
    };
    const rateo_previsionale& rateo = chiuso.rateo;
    scrivi(1, rateo.gen_codice_rtr, rateo.fuori_dare, rateo.fuori_avere);
    scrivi(2, rateo.gen_codice, rateo.fuori_avere, rateo.fuori_dare);
}

} // namespace zt
