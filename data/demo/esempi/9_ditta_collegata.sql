-- Casa & Stile S.r.l., the customer C001, is a company of this installation too, CASA: the DDTs that it receives from
-- DEMO are copied into CASA as DDTs of its supplier F001. Its database is made after these rows, and filled by the
-- scripts of data/demo/collegata.

insert ignore into arc.dit (codice) values ('CASA');
insert ignore into arc.dit01 (codice) values ('CASA');
insert ignore into arc.dit02 (codice) values ('CASA');
insert ignore into arc.dit03 (codice) values ('CASA');
insert ignore into arc.dit04 (codice) values ('CASA');
insert ignore into arc.dit05 (codice) values ('CASA');

update arc.dit set
    descrizione1 = 'Casa & Stile S.r.l.', descrizione2 = 'arredamento per la casa',
    via = 'Corso del Popolo 85', cap = '35131', citta = 'Padova', provincia = 'PD', tna_codice = 'IT',
    via_fiscale = 'Corso del Popolo 85', cap_fiscale = '35131', citta_fiscale = 'Padova', provincia_fiscale = 'PD',
    partita_iva = '09154329990', codice_fiscale = '09154329990',
    e_mail = 'amministrazione@casaestile.example', tva_codice = 'EURO', gestione_valuta = 'si',
    decimali_max_quantita = 4, decimali_max_prezzo = 4, decimali_max_prezzo_acq = 4
where codice = 'CASA';

update arc.dit04 set
    tda_codice_ordini = 'ORDA', tda_codice_ddt = 'DDTA', tda_codice_fatture = 'FATA',
    art_codice_sconti_fattura_acq = 'SCONTO', art_codice_sconto_cassa_acq = 'SCONTO'
where codice = 'CASA';

insert into arc.ese (dit_codice, codice, descrizione, data_inizio, data_fine, data_bilancio)
select 'CASA', anno, concat('Esercizio ', anno), makedate(anno, 1), concat(anno, '-12-31'), concat(anno, '-12-31')
from (select @anno - 1 anno union select @anno union select @anno + 1) anni;

insert into tdocoll (tdo_codice, cli_codice, dit_codice, codice_documento, codice_fornitore)
values ('DDTV', 'C001', 'CASA', 'DDTA', 'F001');
