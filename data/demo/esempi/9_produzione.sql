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
values (90, 53, @oggi, @oggi + interval 30 day, 'ORDF', 'TAV160', 'TAV160', 4, 'inserito', 'si',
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
-- Subcontracting. The turnery of Paluzza turns the oak legs from the company's own beams: an order made entirely
-- outside (order 50, 65 legs) and the external turning phase of a phase-tracked order (order 51). Its orders go out
-- under the subcontracting reason, and the oak goes to it by the subcontracting DDT, which moves it from the head
-- office to the warehouse kept at the turnery: the DDT's own kind loads the turnery's warehouse, the DDT's main one,
-- and its linked kind takes the goods out of the head office.
insert into nom (codice, descrizione1, via, cap, citta, provincia, tna_codice, tna_codice_legale, tva_codice, lingua,
    partita_iva, e_mail_amministrazione) values
('F004', 'Tornerie Carniche S.n.c.', 'Via Roma 54', '33026', 'Paluzza', 'UD', 'IT', 'IT', 'EURO', 'italiano',
    '09854329993', 'officina@tornerie-carniche.example');
update nom set via_legale = via, cap_legale = cap, citta_legale = citta, provincia_legale = provincia,
    codice_fiscale = partita_iva where codice = 'F004';

insert into tma (codice, descrizione, proprieta, via, cap, citta, provincia) values
('TCAR', 'Presso Tornerie Carniche, conto lavoro', 'no', 'Via Roma 54', '33026', 'Paluzza', 'UD');

insert into frn (codice, tpa_codice, tzo_codice, tsp_codice, tpo_codice, gen_codice, tcf_codice, tla_codice, ts2_codice,
    tsc_codice, tma_codice_conto_terzi) values
('F004', 'BB60', 'NE', 'MITT', 'FRAN', '210001', '0', 'BASE', '0', '0', 'TCAR');

insert into tmo (codice, descrizione, esistenza, lotti, tma_codice) values
('ICLV', 'Invio in conto lavoro', 'decrementa', 'si', 'SEDE');
insert into tmo (codice, descrizione, esistenza, lotti, tma_codice, tmo_codice_collegato, tma_codice_collegato)
values ('ECLV', 'Entrata presso il terzista', 'incrementa', 'si', 'TCAR', 'ICLV', 'SEDE');

insert into tdo (codice, descrizione, descrizione_documento, tipo_documento, tmo_codice, tma_codice, tco_codice,
    tdo_codice_differite, causale_trasporto) values
('DDCL', 'DDT di conto lavoro', 'Documento di trasporto', 'ddt fornitori', 'ECLV', 'TCAR', '', '',
    'Conto lavorazione');

insert into tda (codice, descrizione, tipo_documento, tmo_codice, tma_codice, tco_codice, tda_codice_differite,
    tdo_codice_presso_terzi) values
('ORCL', 'Ordine di conto lavoro', 'ordine', '', 'SEDE', '', '', 'DDCL');

update arc.dit05 set tda_codice_produzione_presso_te = 'ORCL' where codice = 'DEMO';

-- Turning is done outside; a leg costs 2,75 euro made whole, 3,10 euro as a phase of an order.
insert into fas (codice, descrizione, tum_codice, tipo_operazione, ignora_sabato, ignora_domenica) values
('TORNITURA', 'Tornitura esterna', 'PZ', 'singola', 'si', 'si');

insert into fls (progressivo, frn_codice, art_codice, data_inizio, data_fine, prezzo) values
(1, 'F004', 'GAMBA72', makedate(@anno - 1, 1), '2999-12-31', 2.75);
insert into flsfas (id_fls, fas_codice, prezzo)
select id, 'TORNITURA', 3.10 from fls where progressivo = 1;

insert into opt (progressivo, top_codice, numero_documento, data_documento, data_consegna, art_codice,
    art_codice_finito, descrizione, quantita, frn_codice, situazione, tmo_codice_finiti, tma_codice_finiti,
    tmo_codice_materie_prime, tma_codice_materie_prime, avanzamento_fasi) values
(50, 'ORDP', 50, makedate(@anno, 1), makedate(@anno, 31), 'GAMBA72', 'GAMBA72', 'Gambe tornite in conto lavoro', 65,
    'F004', 'inserito', 'CPRO', 'SEDE', 'SPRO', 'SEDE', 'no'),
(51, 'ORDP', 51, makedate(@anno, 1), makedate(@anno, 45), 'GAMBA72', 'GAMBA72', 'Gambe con tornitura esterna', 40,
    '', 'inserito', 'CPRO', 'SEDE', 'SPRO', 'SEDE', 'si');
insert into opr (progressivo, riga, art_codice, tma_codice, quantita) values
(50, 1, 'ROVERE30', 'SEDE', 10.4),
(51, 1, 'ROVERE30', 'SEDE', 6.4);
insert into opc (progressivo, sequenza, fas_codice, frn_codice, fornitore_modificabile, quantita, data_consegna) values
(51, '0010', 'TAGLIO', '', 'no', 5.33, makedate(@anno, 20)),
(51, '0020', 'TORNITURA', 'F004', 'si', 40, makedate(@anno, 40));

update arc.prs set valore = greatest(valore, 51) where codice = 'S_OPT_PROGRESSIVO' and codice_ditta = 'DEMO';
insert into arc.prs (codice, codice_ditta, valore)
select 'S_OPT_PROGRESSIVO', 'DEMO', 51 from dual
where not exists (select 1 from arc.prs where codice = 'S_OPT_PROGRESSIVO' and codice_ditta = 'DEMO');
insert into arc.prs (codice, codice_ditta, valore)
select 'S_FLS_PROGRESSIVO', 'DEMO', 1 from dual
where not exists (select 1 from arc.prs where codice = 'S_FLS_PROGRESSIVO' and codice_ditta = 'DEMO');

-- External phases sent with their orders. Orders of type ORFT follow their phases and write the turnery's order
-- together with the DDT of the legs to turn (order 52, 24 legs at 3,10 euro the turning); the subcontracting reason
-- opens and closes its DDTs with the terms of the work.
insert into top (codice, descrizione, tmo_codice_finiti, tma_codice_finiti, tmo_codice_materie_prime,
    tma_codice_materie_prime, avanzamento_fasi, creazione_ddt_ordini) values
('ORFT', 'Ordini a fasi con ordine al terzista', 'CPRO', 'SEDE', 'SPRO', 'SEDE', 'si', 'si');

insert into tcd (codice, descrizione, note) values
('CLAP', 'Apertura conto lavoro', 'Merce inviata per lavorazione in conto terzi, da restituire lavorata.'),
('CLCH', 'Chiusura conto lavoro', 'Restituire la merce con DDT di reso citando il nostro DDT.');
update tda set tcd_codice_apertura_presso_ter = 'CLAP', tcd_codice_chiusura_presso_ter = 'CLCH'
where codice = 'ORCL';

insert into opt (progressivo, top_codice, numero_documento, data_documento, data_consegna, art_codice,
    art_codice_finito, descrizione, quantita, frn_codice, situazione, tmo_codice_finiti, tma_codice_finiti,
    tmo_codice_materie_prime, tma_codice_materie_prime, avanzamento_fasi) values
(52, 'ORFT', 52, makedate(@anno, 1), makedate(@anno, 50), 'GAMBA72', 'GAMBA72', 'Gambe tornite a fasi', 24,
    '', 'inserito', 'CPRO', 'SEDE', 'SPRO', 'SEDE', 'si');
insert into opr (progressivo, riga, art_codice, tma_codice, quantita) values
(52, 1, 'ROVERE30', 'SEDE', 3.84);
insert into opc (progressivo, sequenza, fas_codice, frn_codice, fornitore_modificabile, quantita, costo_totale,
    data_consegna) values
(52, '0010', 'TAGLIO', '', 'no', 3.2, 0, makedate(@anno, 25)),
(52, '0020', 'TORNITURA', 'F004', 'si', 24, 74.40, makedate(@anno, 45));

update arc.prs set valore = greatest(valore, 52) where codice = 'S_OPT_PROGRESSIVO' and codice_ditta = 'DEMO';

-- The turnery keeps the legs a working week, whatever their number.
update fas set ore_giornaliere = 8, giorni_fissi = 5 where codice = 'TORNITURA';

-- The orders above are numbered in the order of their dates; the next one takes the number after the last.
insert into cnt (anno, tipo, sottotipo, progressivo) values (@anno, 'ORDINI PRODUZIONE', '', 53)
on duplicate key update progressivo = greatest(progressivo, 53);
