-- Articles, their codes, bills of materials and work cycles.

create temporary table articoli (codice text, descrizione1 text, descrizione2 text, um text, categoria text,
    ubicazione text, lotti text, fornitore text, peso decimal(9, 3));

insert into articoli values
('TAV160', 'Tavolo Carnia 160x90', 'rovere massello oliato', 'PZ', 'FIN', 'C01', 'no', '', 42),
('TAV200', 'Tavolo Carnia 200x100', 'rovere massello oliato', 'PZ', 'FIN', 'C01', 'no', '', 56),
('SED01', 'Sedia Livenza', 'faggio naturale', 'PZ', 'FIN', 'C01', 'no', '', 4.8),
('SGA01', 'Sgabello Livenza', 'faggio naturale, altezza 65', 'PZ', 'FIN', 'C01', 'no', '', 3.9),
('LIB05', 'Libreria Sauris', 'cinque ripiani in rovere', 'PZ', 'FIN', 'C01', 'no', '', 38),
('PIANO160', 'Piano in rovere 160x90', '', 'PZ', 'SEMI', 'A01', 'no', '', 30),
('GAMBA72', 'Gamba in rovere altezza 72', '', 'PZ', 'SEMI', 'A01', 'no', '', 2.8),
('ROVERE30', 'Tavolame di rovere 30 mm', '', 'MQ', 'MAT', 'A01', 'si', 'F001', 21),
('FAGGIO25', 'Tavolame di faggio 25 mm', '', 'MQ', 'MAT', 'A01', 'si', 'F001', 18),
('OLIO', 'Olio naturale per legno', '', 'LT', 'MAT', 'VERN', 'si', 'F003', 0.9),
('COLLA', 'Colla vinilica D3', '', 'KG', 'MAT', 'VERN', 'si', 'F003', 1),
('VITE5X50', 'Vite per legno 5x50', 'acciaio zincato', 'PZ', 'FERR', 'B01', 'no', 'F002', 0.005),
('STAFFA', 'Staffa angolare per gambe', 'acciaio zincato', 'PZ', 'FERR', 'B01', 'no', 'F002', 0.12),
('FELTRO', 'Feltrino adesivo 25 mm', '', 'PZ', 'FERR', 'B01', 'no', 'F002', 0.001),
('TRASPORTO', 'Spese di trasporto', '', 'PZ', '0', '0', 'no', '', 0),
('INCASSO', 'Spese di incasso', '', 'PZ', '0', '0', 'no', '', 0),
('BOLLO', 'Imposta di bollo', '', 'PZ', '0', '0', 'no', '', 0),
('SPESE', 'Spese accessorie', '', 'PZ', '0', '0', 'no', '', 0),
('SCONTO', 'Sconti in fattura', '', 'PZ', '0', '0', 'no', '', 0);

insert into art (codice, descrizione1, descrizione2, tum_codice, tcm_codice, tub_codice, lotti, frn_codice, peso_netto,
    peso_lordo, tipo_articolo, materia_prima, tiv_codice_vendite, tiv_codice_acquisti,
    tgm_codice, tca_codice, taq_codice, ts3_codice, tp2_codice, tsa_codice, tin_codice, tni_codice, taa_codice)
select codice, descrizione1, descrizione2, um, categoria, ubicazione, lotti, fornitore, peso,
    peso, if(categoria = '0', 'fuori magazzino', 'fiscale'), if(fornitore = '', 'no', 'si'),
    if(codice = 'BOLLO', 'FC', '22'), '22', '0', '0', '0', '0', '0', '0', '0', '0', '0'
from articoli;

drop temporary table articoli;

update art set giorni_scadenza = 365 where codice in ('OLIO', 'COLLA');

-- The glue is bought and stocked by the kilogram, and weighed in grams in the bills of materials.
update art set tum_codice_dsb = 'GR', tum_coefficiente_dsb = 1000, operazione_coefficiente_dsb = '/'
where codice = 'COLLA';

-- The lots of the last deliveries; their stock comes from the movements.
insert into lot (art_codice, lotto, descrizione, data_scadenza) values
('ROVERE30', 'RV-118', 'rovere di Slavonia, essiccato in forno', null),
('ROVERE30', 'RV-124', 'rovere di Slavonia, essiccato in forno', null),
('FAGGIO25', 'FG-061', 'faggio evaporato della Carnia', null),
('OLIO', 'ON-2291', '', makedate(@anno + 1, 120)),
('COLLA', 'D3-7740', '', makedate(@anno + 1, 60));

-- The footer charges of a document take their accounts and VAT codes from these articles.
update arc.dit03 set art_codice_spese_trasporto = 'TRASPORTO', art_codice_spese_incasso = 'INCASSO',
    art_codice_bollo = 'BOLLO', art_codice_spese_extra = 'SPESE', art_codice_sconto_cassa = 'SCONTO',
    art_codice_sconti_fattura = 'SCONTO'
where codice = 'DEMO';

update arc.dit04 set art_codice_spese_acq = 'SPESE', art_codice_sconto_cassa_acq = 'SCONTO',
    art_codice_sconti_fattura_acq = 'SCONTO'
where codice = 'DEMO';

insert into bar (art_codice, codice_barre, quantita) values
('TAV160', '2001234000017', 1),
('TAV200', '2001234000024', 1),
('SED01', '2001234000031', 1),
('SGA01', '2001234000048', 1),
('LIB05', '2001234000055', 1),
('OLIO', '2001234000062', 5),
('VITE5X50', '2001234000079', 200);

insert into arf (frn_codice, art_codice, codice_articolo_fornitore) values
('F001', 'ROVERE30', 'RV-30-A'),
('F001', 'FAGGIO25', 'FG-25-A'),
('F002', 'VITE5X50', '7505.050'),
('F002', 'STAFFA', '8810.120'),
('F003', 'OLIO', 'ON500');

insert into arcl (cli_codice, art_codice, codice_articolo_cliente) values
('C001', 'TAV160', 'CS-4410'),
('C001', 'SED01', 'CS-2205');

insert into dsb (art_codice_padre, sequenza, art_codice_figlio, quantita, data_fine) values
('TAV160', 10, 'PIANO160', 1, '2999-12-31'),
('TAV160', 20, 'GAMBA72', 4, '2999-12-31'),
('TAV160', 30, 'STAFFA', 4, '2999-12-31'),
('TAV160', 40, 'VITE5X50', 16, '2999-12-31'),
('TAV160', 50, 'OLIO', 0.3, '2999-12-31'),
('PIANO160', 10, 'ROVERE30', 1.7, '2999-12-31'),
('PIANO160', 20, 'COLLA', 250, '2999-12-31'),
('GAMBA72', 10, 'ROVERE30', 0.16, '2999-12-31'),
('SED01', 10, 'FAGGIO25', 0.35, '2999-12-31'),
('SED01', 20, 'COLLA', 50, '2999-12-31'),
('SED01', 30, 'VITE5X50', 8, '2999-12-31'),
('SED01', 40, 'FELTRO', 4, '2999-12-31');

insert into mac (codice, descrizione, costo_orario) values
('SEGA', 'Sezionatrice', 30),
('BANCO', 'Banco di montaggio', 28),
('CABINA', 'Cabina di finitura', 36);

insert into fas (codice, descrizione, mac_codice, tum_codice, specifica_tum, tipo_operazione, ignora_sabato,
    ignora_domenica) values
('TAGLIO', 'Taglio e piallatura', 'SEGA', 'ORE', 'minuti', 'singola', 'si', 'si'),
('MONTAGGIO', 'Montaggio', 'BANCO', 'ORE', 'minuti', 'singola', 'si', 'si'),
('FINITURA', 'Levigatura e oliatura', 'CABINA', 'ORE', 'minuti', 'singola', 'si', 'si');

insert into cla (art_codice, sequenza, fas_codice, quantita) values
('PIANO160', '0010', 'TAGLIO', 45),
('GAMBA72', '0010', 'TAGLIO', 8),
('TAV160', '0010', 'MONTAGGIO', 30),
('TAV160', '0020', 'FINITURA', 40),
('SED01', '0010', 'TAGLIO', 15),
('SED01', '0020', 'MONTAGGIO', 20);
