-- Types of non-conformity with the actions that each allows, and three cases: two open, one closed by its last action.

insert into ttn (codice, descrizione) values ('FORN', 'Forniture'), ('PROD', 'Produzione');

insert into tnc (codice, descrizione, ttn_codice) values
('UMID', 'Legno troppo umido', 'FORN'),
('DIME', 'Misure fuori tolleranza', 'FORN'),
('FINI', 'Difetto di finitura', 'PROD');

insert into tac (codice, descrizione) values
('SEGN', 'Segnalazione e isolamento della merce'),
('RILA', 'Rilavorazione'),
('RESO', 'Reso al fornitore'),
('ROTT', 'Rottamazione'),
('DERO', 'Accettazione in deroga');

insert into tncac (tnc_codice, tac_codice, chiusura) values
('UMID', 'SEGN', 'no'), ('UMID', 'RESO', 'si'), ('UMID', 'DERO', 'si'),
('DIME', 'SEGN', 'no'), ('DIME', 'RESO', 'si'), ('DIME', 'ROTT', 'si'),
('FINI', 'SEGN', 'no'), ('FINI', 'RILA', 'no'), ('FINI', 'ROTT', 'si'), ('FINI', 'DERO', 'si');

insert into nct (progressivo, data_registrazione, tnc_codice, art_codice, frn_codice, quantita_lotto,
    quantita_non_conforme, note) values
(1, least(makedate(@anno, 16), @oggi), 'DIME', 'STAFFA', 'F002', 200, 24, 'Interasse dei fori di 62 mm anziché 60.'),
(2, least(makedate(@anno, 20), @oggi), 'UMID', 'ROVERE30', 'F001', 40, 6.5, 'Umidità al 16 %, contro un massimo del 12 %.'),
(3, least(makedate(@anno, 23), @oggi), 'FINI', 'SED01', '', 44, 3, 'Aloni d''olio sullo schienale.');

-- The brackets of case 1 were set apart by the load that brought them in (movement 1, row 2).
insert into ncr (progressivo, riga, data_registrazione, tac_codice, note, documento_origine, doc_progressivo_origine,
    doc_riga_origine) values
(1, 1, least(makedate(@anno, 16), @oggi), 'SEGN', '', 'movimenti magazzino', 1, 2),
(1, 2, least(makedate(@anno, 19), @oggi), 'RESO', 'Il fornitore le sostituisce con la prossima consegna.', '', 0, 0),
(2, 1, least(makedate(@anno, 20), @oggi), 'SEGN', 'Tavole accantonate in corsia A.', '', 0, 0),
(3, 1, least(makedate(@anno, 23), @oggi), 'SEGN', '', '', 0, 0),
(3, 2, least(makedate(@anno, 24), @oggi), 'RILA', 'Carteggiare e ripassare.', '', 0, 0);

insert into arc.prs (codice, codice_ditta, valore) values ('S_NCT_PROGRESSIVO', 'DEMO', 3);
