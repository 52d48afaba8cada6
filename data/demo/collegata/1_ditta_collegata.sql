-- CASA, the shop of the customer C001 of DEMO, which buys from DEMO: its code tables, its supplier F001 (DEMO), the
-- purchase types that DEMO's documents become, and the accounts of its purchases. Its calendar is DEMO's.

insert into tva (codice, descrizione, simbolo_valuta, cambio, decimali_prezzo, decimali_prezzo_acq, decimali_importo)
values ('EURO', 'Euro', '€', 1, 2, 4, 2);
insert into tna (codice, descrizione, codice_iso, intra) values ('IT', 'Italia', 'IT', 'no');
insert into tiv (codice, descrizione, percentuale, tipo) values ('22', 'IVA 22%', 22, 'imponibile');
insert into tum (codice, descrizione, decimali) values ('PZ', 'Pezzi', 0);

insert into tpc (codice_01, descrizione, tipo) values ('1', 'Attività', 'patrimoniale'), ('2', 'Passività', 'patrimoniale'),
    ('4', 'Costi', 'economico');
insert into gen (codice, descrizione1, tpc_codice_01) values
('120001', 'IVA su acquisti', '1'),
('210001', 'Debiti verso fornitori', '2'),
('410001', 'Acquisti di merci', '4'),
('410002', 'Omaggi da fornitori', '4'),
('410003', 'Sconti su acquisti', '4');
insert into tco (codice, descrizione, tipo_registro_iva, segno_registro_iva, gen_codice_iva)
values ('FTA', 'Fattura di acquisto', 'acquisti', 'incrementa', '120001');

insert into tts (codice, descrizione) values ('bonifico bancario', 'Bonifico bancario');
insert into tpa (codice, descrizione, tts_codice_fisse, numero_rate, giorni_prima_rata_fisse, giorni_rate_fisse,
    fine_mese_fisse) values ('BB60', 'Bonifico 60 giorni', 'bonifico bancario', 1, 60, 0, 'no');

insert into taa (codice, descrizione) values ('0', 'Generica');
insert into taq (codice, descrizione) values ('0', 'Generica'), ('ARR', 'Arredi');
insert into tca (codice, descrizione) values ('0', 'Generica');
insert into tcf (codice, descrizione) values ('0', 'Generica');
insert into tcm (codice, descrizione) values ('0', 'Generica');
insert into tgm (codice, descrizione) values ('0', 'Generico');
insert into tin (codice, descrizione) values ('0', 'Generico');
insert into tni (codice, descrizione) values ('0', 'Generica');
insert into tp2 (codice, descrizione) values ('0', 'Generica');
insert into ts2 (codice, descrizione) values ('0', 'Generica');
insert into ts3 (codice, descrizione) values ('0', 'Generica');
insert into tsa (codice, descrizione) values ('0', 'Generico');
insert into tsc (codice, descrizione) values ('0', 'Generico');
insert into tub (codice, descrizione, ubicazione_unica) values ('0', 'Non assegnata', 'no');
insert into tzo (codice, descrizione) values ('0', 'Generica');
insert into tla (codice, descrizione, tva_codice) values ('BASE', 'Listino acquisti', 'EURO');
insert into tpo (codice, descrizione, addebito) values ('FRAN', 'Porto franco', 'no');
insert into tsp (codice, descrizione, tipo) values ('MITT', 'A cura del mittente', 'mittente');

insert into tma (codice, descrizione, proprieta, via, cap, citta, provincia)
values ('NEG', 'Negozio di Padova', 'si', 'Corso del Popolo 85', '35131', 'Padova', 'PD');
insert into tmo (codice, descrizione, esistenza, valorizzazione, ultimi_valori, prezzo_proposto, lotti)
values ('ACQ', 'Carico da fornitore', 'incrementa', 'incrementa', 'carico', 'listino acquisto', 'no');

insert into tda (codice, descrizione, tipo_documento, tmo_codice, tma_codice, tco_codice, tda_codice_differite,
    numerazione) values
('ORDA', 'Ordine a fornitore', 'ordine', '', 'NEG', '', '', 'A'),
('DDTA', 'DDT da fornitore', 'ddt', 'ACQ', 'NEG', '', '', ''),
('FATA', 'Fattura di acquisto', 'fattura', 'ACQ', 'NEG', 'FTA', '', '');

insert into cpa (tcf_codice, taq_codice, gen_codice, gen_codice_omaggi, gen_codice_sconti) values
('0', '0', '410001', '410002', '410003'),
('0', 'ARR', '410001', '410002', '410003');

-- Arredi Valbruna, which is DEMO.
insert into nom (codice, descrizione1, via, cap, citta, provincia, tna_codice, tna_codice_legale, tva_codice, lingua,
    partita_iva, codice_fiscale, e_mail_amministrazione)
values ('F001', 'Arredi Valbruna S.r.l.', 'Via dei Falegnami 12', '33044', 'Manzano', 'UD', 'IT', 'IT', 'EURO',
    'italiano', '09054329991', '09054329991', 'info@valbruna.example');
update nom set via_legale = via, cap_legale = cap, citta_legale = citta, provincia_legale = provincia;
insert into frn (codice, tpa_codice, tzo_codice, tsp_codice, tpo_codice, gen_codice, tcf_codice, tla_codice, ts2_codice,
    tsc_codice)
values ('F001', 'BB60', '0', 'MITT', 'FRAN', '210001', '0', 'BASE', '0', '0');

-- The furniture that it buys from DEMO, under DEMO's codes.
insert into art (codice, descrizione1, descrizione2, tum_codice, tcm_codice, tub_codice, frn_codice, tipo_articolo,
    tiv_codice_vendite, tiv_codice_acquisti, tgm_codice, tca_codice, taq_codice, ts3_codice, tp2_codice, tsa_codice,
    tin_codice, tni_codice, taa_codice) values
('TAV160', 'Tavolo Carnia 160x90', 'rovere massello oliato', 'PZ', '0', '0', 'F001', 'fiscale', '22', '22', '0', '0',
    'ARR', '0', '0', '0', '0', '0', '0'),
('SED01', 'Sedia Livenza', 'faggio naturale', 'PZ', '0', '0', 'F001', 'fiscale', '22', '22', '0', '0', 'ARR', '0',
    '0', '0', '0', '0', '0'),
('SCONTO', 'Sconti in fattura', '', 'PZ', '0', '0', '', 'fuori magazzino', '22', '22', '0', '0', '0', '0', '0', '0',
    '0', '0', '0');

