select opt.progressivo, opt.numero_documento, opt.data_documento, ovt.cli_codice,
    coalesce(nom.descrizione1, '') cli_descrizione1, coalesce(nom.descrizione2, '') cli_descrizione2,
    coalesce(nom.via, '') cli_via,
    trim(concat_ws(' ', nom.cap, nom.citta, if(nom.provincia = '', null, concat('(', nom.provincia, ')')))) cli_localita,
    coalesce(tna.descrizione, '') cli_nazione,
    if(ovt.descrizione1 <> '', ovt.descrizione1, coalesce(nom.descrizione1, '')) destinazione_descrizione1,
    if(ovt.descrizione1 <> '', ovt.descrizione2, coalesce(nom.descrizione2, '')) destinazione_descrizione2,
    if(concat(ovt.via, ovt.cap, ovt.citta, ovt.provincia) <> '', ovt.via, coalesce(nom.via, '')) destinazione_via,
    if(concat(ovt.via, ovt.cap, ovt.citta, ovt.provincia) <> '',
        trim(concat_ws(' ', ovt.cap, ovt.citta, if(ovt.provincia = '', null, concat('(', ovt.provincia, ')')))),
        trim(concat_ws(' ', nom.cap, nom.citta, if(nom.provincia = '', null, concat('(', nom.provincia, ')')))))
        destinazione_localita,
    coalesce(if(ovt.tna_codice <> '', tna_destinazione.descrizione, tna.descrizione), '') destinazione_nazione,
    opt.peso_lordo_etichetta, opt.peso_netto_etichetta, opt.numero_colli_etichetta,
    opt.art_codice, concat(trim(coalesce(art.descrizione1, '')), ' ', coalesce(art.descrizione2, '')) art_descrizione,
    coalesce(art.tum_codice, '') tum_codice,
    case when opt.quantita_etichetta <> 0 then opt.quantita_etichetta
        when opt.quantita_evasa <> 0 then opt.quantita_evasa
        else opt.quantita end quantita_etichetta,
    opt.progressivo_etichetta, opt.data_etichetta,
    concat(opt.progressivo_etichetta, '/', date_format(opt.data_etichetta, '%y%m%d')) numero_etichetta
from arc_ordinamento.tabella
inner join opt on opt.progressivo = tabella.campo_intero
left join art on art.codice = opt.art_codice
left join ovt on ovt.progressivo = opt.ovr_progressivo and opt.ovr_progressivo <> 0
left join nom on nom.codice = ovt.cli_codice
left join tna on tna.codice = nom.tna_codice
left join tna tna_destinazione on tna_destinazione.codice = ovt.tna_codice
where tabella.utn_codice = @utn_codice /*WHERE*/
