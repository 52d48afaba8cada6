select opt.progressivo, opt.data_documento, opt.numero_documento, opt.data_consegna data_consegna_ordine,
    opt.art_codice art_codice_finito, concat(trim(finito.descrizione1), ' ', coalesce(finito.descrizione2, ''))
        art_descrizione_finito,
    finito.tum_codice tum_codice_finito, opt.quantita quantita_finito, opt.quantita_evasa quantita_evasa_finito,
    opc.sequenza, opc.fas_codice, coalesce(fas.descrizione, '') fas_descrizione, opc.mac_codice,
    coalesce(fas.specifica_tum, '') specifica_tum, opc.quantita, opc.quantita_consuntivo, opc.quantita_prodotti,
    opc.situazione, opc.costo_totale,
    concat_ws('   ',
        if(opc.data_ora_inizio is null, null, concat('dal ', date_format(opc.data_ora_inizio, '%d/%m/%Y'))),
        if(opc.data_ora_fine is null, null, concat('al ', date_format(opc.data_ora_fine, '%d/%m/%Y'))),
        if(coalesce(opc.frn_codice, '') = '', null,
            concat('presso ', opc.frn_codice, ' ', trim(coalesce(frn.descrizione1, '')), ' ', coalesce(frn.citta, ''))),
        nullif(trim(opc.note), '')) dettaglio_fase
from opc
inner join opt on opt.progressivo = opc.progressivo
left join art finito on finito.codice = opt.art_codice
left join fas on fas.codice = opc.fas_codice
left join frn on frn.codice = opc.frn_codice
where opc.progressivo = :progressivo /*WHERE*/
