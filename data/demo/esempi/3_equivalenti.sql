-- Articles that may stand for others: stainless screws for the zinc-plated ones, and a hard oil-wax that replaces
-- the oil on the Carnia table alone.

insert into art (codice, descrizione1, descrizione2, tum_codice, tcm_codice, tub_codice, lotti, frn_codice,
    peso_netto, peso_lordo, tipo_articolo, materia_prima, tiv_codice_vendite, tiv_codice_acquisti,
    tgm_codice, tca_codice, taq_codice, ts3_codice, tp2_codice, tsa_codice, tin_codice, tni_codice, taa_codice) values
('VITE5X50I', 'Vite per legno 5x50', 'acciaio inox A2', 'PZ', 'FERR', 'B01', 'no', 'F002', 0.005, 0.005, 'fiscale',
    'si', '22', '22', '0', '0', '0', '0', '0', '0', '0', '0', '0'),
('VERNOLIO', 'Olio-cera dura per legno', '', 'LT', 'MAT', 'VERN', 'no', 'F003', 0.9, 0.9, 'fiscale', 'si', '22',
    '22', '0', '0', '0', '0', '0', '0', '0', '0', '0');

insert into equ (art_codice, art_codice_equivalente, art_codice_finito) values
('VITE5X50', 'VITE5X50I', ''),
('VITE5X50I', 'VITE5X50', ''),
('OLIO', 'VERNOLIO', 'TAV160'),
('FAGGIO25', 'ROVERE30', 'SED01');

insert into lsa (tla_codice, art_codice, prezzo, data_inizio, data_fine) values
('BASE', 'VITE5X50I', 0.061, makedate(@anno - 1, 1), '2999-12-31'),
('BASE', 'VERNOLIO', 16.8, makedate(@anno - 1, 1), '2999-12-31');
