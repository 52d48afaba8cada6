select pvr.configurazione, pvt.progressivo, pvr.riga, cnf.sequenza,
    tdo.descrizione tdo_descrizione, pvt.cli_codice,
    nom.descrizione1 nom_descrizione1, nom.descrizione2 nom_descrizione2, nom.via nom_via,
    concat(nom.cap, '  ', nom.citta, if(nom.provincia = '', '', concat('  (', nom.provincia, ')'))) nom_localita,
    tna.descrizione tna_descrizione,
    concat('num. ', pvt.numero_documento, ' ', pvt.serie_documento, ' del ',
        date_format(pvt.data_documento, '%d/%m/%Y')) documento,
    pvr.art_codice, concat(trim(pvr.descrizione1), ' ', pvr.descrizione2) art_descrizione, pvr.tum_codice,
    pvr.quantita, pvr.prezzo, pvr.tsm_codice, pvr.tsm_codice_art, pvr.importo_sconto, pvr.importo, pvr.note,
    tpa.descrizione tpa_descrizione, pvt.tva_codice,
    cnf.art_codice art_codice_cnf, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione_cnf,
    art.tum_codice tum_codice_cnf, cnf.quantita quantita_cnf, cnf.prezzo prezzo_cnf, cnf.tsm_codice tsm_codice_cnf,
    cnf.tsm_codice_art tsm_codice_art_cnf, cnf.importo importo_cnf, cnf.note note_cnf,
    (select sum(righe.importo) from pvr righe
        where righe.progressivo = pvt.progressivo and righe.tipo_movimento = 'normale') importo_righe,
    pvt.importo_sconto_finale, pvt.importo_sconto_cassa, pvt.importo_spese_trasporto, pvt.importo_bollo,
    pvt.importo_spese_incasso, pvt.importo_spese_extra, pvt.importo_totale_imponibile, pvt.importo_totale_iva,
    pvt.importo_totale, apertura.note note_apertura, chiusura.note note_chiusura
from arc_ordinamento.tabella
inner join pvt on pvt.progressivo = tabella.campo_intero
inner join pvr on pvr.progressivo = pvt.progressivo
inner join tdo on tdo.codice = pvt.tdo_codice
inner join nom on nom.codice = pvt.cli_codice
left join tna on tna.codice = nom.tna_codice
left join tpa on tpa.codice = pvt.tpa_codice
left join tcd apertura on apertura.codice = pvt.tcd_codice_apertura
left join tcd chiusura on chiusura.codice = pvt.tcd_codice_chiusura
left join cnf on cnf.configurazione = pvr.configurazione and pvr.configurazione <> 0
left join art on art.codice = cnf.art_codice
where tabella.utn_codice = @utn_codice /*WHERE*/
