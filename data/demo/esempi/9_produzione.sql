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

-- The shop floor. Each phase fills a working day of so many hours, in minutes as the company plans them; the final
-- check closes the phases before it that nobody recorded.
update fas set ore_giornaliere = 8 where codice in ('TAGLIO', 'MONTAGGIO');
update fas set ore_giornaliere = 6 where codice = 'FINITURA';
insert into fas (codice, descrizione, mac_codice, tum_codice, specifica_tum, tipo_operazione, ignora_sabato,
    ignora_domenica, chiudi_fasi_precedenti, ore_giornaliere) values
('COLLAUDO', 'Collaudo e imballo', 'BANCO', 'ORE', 'minuti', 'globale', 'si', 'si', 'si', 4);
update arc.dit05 set um_datconfas = 'minuti' where codice = 'DEMO';

-- Orders of this kind follow their phases on the shop floor, where the operator names himself and the machine, and
-- the first phase completed unloads the components.
insert into top (codice, descrizione, tmo_codice_finiti, tma_codice_finiti, tmo_codice_materie_prime,
    tma_codice_materie_prime, tipo_esplosione, avanzamento_fasi, acquisizione_dip_mac, scarico_prima_fase)
values ('ORDF', 'Ordine di produzione in reparto', 'CPRO', 'SEDE', 'SPRO', 'SEDE', 'solo primo livello', 'si', 'si',
    'si');

-- The demo user works at the bench.
update arc.utn set dip_codice = 'ZANIN' where codice = 'DEMO';

-- Four Carnia tables ordered today for delivery in a month: assembly, finishing, then the final check.
insert into opt (progressivo, numero_documento, data_documento, data_consegna, top_codice, art_codice,
    art_codice_finito, quantita, situazione, avanzamento_fasi, tipo_esplosione, tmo_codice_finiti, tma_codice_finiti,
    tmo_codice_materie_prime, tma_codice_materie_prime, progressivo_finito)
values (90, 1, curdate(), curdate() + interval 30 day, 'ORDF', 'TAV160', 'TAV160', 4, 'inserito', 'si',
    'solo primo livello', 'CPRO', 'SEDE', 'SPRO', 'SEDE', 90);
insert into opr (progressivo, riga, art_codice, tma_codice, quantita)
select 90, row_number() over (order by sequenza), art_codice_figlio, 'SEDE', 4 * quantita
from dsb where art_codice_padre = 'TAV160';
insert into opc (progressivo, sequenza, fas_codice, mac_codice, tipo_operazione, quantita, costo_totale, situazione)
values
(90, '0010', 'MONTAGGIO', 'BANCO', 'singola', 120, 56, 'inserita'),
(90, '0020', 'FINITURA', 'CABINA', 'singola', 160, 96, 'inserita'),
(90, '0030', 'COLLAUDO', 'BANCO', 'globale', 30, 14, 'inserita');
insert into arc.prs (codice, codice_ditta, valore) values ('S_OPT_PROGRESSIVO', 'DEMO', 90)
on duplicate key update valore = greatest(valore, 90);
insert into cnt (anno, tipo, sottotipo, progressivo) values (year(curdate()), 'ORDINI PRODUZIONE', '', 1)
on duplicate key update progressivo = greatest(progressivo, 1);
