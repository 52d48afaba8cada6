select opr.riga, oat.frn_codice, concat(trim(frn.descrizione1), ' ', frn.citta) frn_descrizione,
    oar.quantita - oar.quantita_evasa quantita_da_evadere, oar.data_consegna
from opr
inner join opt on opt.progressivo = opr.progressivo
inner join oar on oar.situazione in ('inserito', 'evaso parziale')
    and ((oar.ovr_tipo = 'produzione' and oar.ovr_progressivo = opr.progressivo and oar.ovr_riga = opr.riga)
    or (oar.ovr_tipo <> 'produzione' and oar.cms_codice <> '' and oar.art_codice = opr.art_codice
    and oar.cms_codice = opt.cms_codice and oar.tipologia = opt.tipologia))
inner join oat on oat.progressivo = oar.progressivo
left join frn on frn.codice = oat.frn_codice
where opr.progressivo = :progressivo
order by oar.progressivo, oar.riga
