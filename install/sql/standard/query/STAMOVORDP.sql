select opt.progressivo, opt.data_documento, opt.numero_documento,
    opt.art_codice art_codice_finito, concat(trim(finito.descrizione1), ' ', finito.descrizione2) art_descrizione_finito,
    finito.tum_codice tum_codice_finito, opt.quantita quantita_finito, opt.quantita_evasa quantita_evasa_finito,
    opr.riga, opr.art_codice, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione, art.tum_codice,
    opr.quantita, opr.quantita_disposta, opr.quantita - opr.quantita_disposta quantita_mancante,
    coalesce((select sum(mag.esistenza) from mag where mag.art_codice = opr.art_codice
        and mag.tma_codice = :tma_codice_principale), 0) esistenza
from opr
inner join opt on opt.progressivo = opr.progressivo
left join art finito on finito.codice = opt.art_codice
left join art on art.codice = opr.art_codice
where opr.progressivo = :progressivo /*WHERE*/
