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

} // namespace zt
