-- Production. Bills of materials, work cycles, phases, machines and variants are kept here, not by a program of the
-- suite. The table made to measure shows the explosion of an order by its measures: 12 tables with
-- "L=1,2;H=0,8;" gives 192 screws, 11,52 square metres of panel, 48 legs and 1,8 kg of glue, and the phases 2,4
-- (1,20 euro) and 180 (108,00 euro).

insert into art (codice, descrizione1, descrizione2, tum_codice, tcm_codice, tub_codice, lotti, frn_codice,
    peso_netto, peso_lordo, tipo_articolo, materia_prima, tiv_codice_vendite, tiv_codice_acquisti,
    tgm_codice, tca_codice, taq_codice, ts3_codice, tp2_codice, tsa_codice, tin_codice, tni_codice, taa_codice) values
('TAVRES', 'Tavolo Resia su misura', 'rovere, piano alle misure del cliente', 'PZ', 'FIN', 'C01', 'no', '', 30, 30,
    'fiscale', 'no', '22', '22', '0', '0', '0', '0', '0', '0', '0', '0', '0'),
('RVPAN30', 'Pannello di rovere a misura', 'spessore 30 mm', 'MQ', 'MAT', 'A01', 'no', 'F001', 21, 21, 'fiscale',
    'si', '22', '22', '0', '0', '0', '0', '0', '0', '0', '0', '0'),
('SETGAMBE', 'Fissaggio di due gambe', 'le sue viti vanno nell''ordine', 'PZ', 'FERR', 'B01', 'no',
    '', 0, 0, 'livello distinta', 'no', '22', '22', '0', '0', '0', '0', '0', '0', '0', '0', '0');

-- The panel's area follows the measures typed on the order, in metres.
insert into arv (art_codice, variabile, descrizione) values
('TAVRES', 'L', 'lunghezza del piano in metri'),
('TAVRES', 'H', 'larghezza del piano in metri');

insert into dsb (art_codice_padre, sequenza, art_codice_figlio, quantita, formula, descrizione, data_fine) values
('TAVRES', 10, 'RVPAN30', 1, 'L*H', 'piano tagliato a misura', '2999-12-31'),
('TAVRES', 20, 'GAMBA72', 4, '', '', '2999-12-31'),
('TAVRES', 30, 'SETGAMBE', 2, '', '', '2999-12-31'),
('TAVRES', 40, 'COLLA', 150, '', '', '2999-12-31'),
('SETGAMBE', 10, 'VITE5X50', 8, '', '', '2999-12-31');

-- Cutting takes a minute for every five tables, oiling fifteen minutes for each.
insert into cla (art_codice, sequenza, fas_codice, operatore, quantita) values
('TAVRES', '0010', 'TAGLIO', '/', 5),
('TAVRES', '0020', 'FINITURA', '*', 15);

-- The Carnia table may be finished with the hard oil-wax in place of the oil.
insert into tvr (codice, descrizione, art_codice) values ('CERA', 'Finitura a olio-cera', 'TAV160');
insert into artv (art_codice, tvr_codice, descrizione) values ('TAV160', 'CERA', 'finitura a olio-cera dura');
insert into dsbv (id_dsb, tvr_codice, art_codice, sequenza, quantita)
select id, 'CERA', 'VERNOLIO', '0010', 0.25 from dsb where art_codice_padre = 'TAV160' and art_codice_figlio = 'OLIO';

insert into dip (codice, descrizione) values
('ZANIN', 'Marco Zanin, falegname'),
('CANDOTTI', 'Lucia Candotti, montaggio'),
('PITTINO', 'Andrea Pittino, finitura');

-- The oil for the finish is unloaded from its lot that expires first, without asking: a fulfilment of the Carnia table
-- takes it from the lot of its last delivery.
update art set scarico_lotti_automatico = 'data scadenza' where codice = 'OLIO';

-- A new order fills its components from the first level of the bill as it is saved.
update top set tipo_esplosione = 'solo primo livello' where codice = 'ORDP';

-- The components kept at the Udine depot reach the workshop, the orders' raw-materials warehouse, by a transfer with
-- its linked entry: the kind that an order's raw materials are moved with, as the company proposes it.
insert into tmo (codice, descrizione, esistenza, lotti, tma_codice, tmo_codice_collegato, tma_codice_collegato)
values ('TRPR', 'Trasferimento a produzione', 'decrementa', 'si', 'DEP', 'TRAE', 'SEDE');

update arc.dit05 set tipo_esplosione = 'solo primo livello', utilizzo_varianti = 'si', tmo_codice_movordp = 'TRPR'
where codice = 'DEMO';
