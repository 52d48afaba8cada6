-- Warehouse movements entered by hand: two supplier loads, and a transfer to the Udine depot with its linked entry.

insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, ese_codice, tva_codice, cambio, cfg_tipo,
    cfg_codice, tipo_documento, numero_documento, serie_documento, data_documento, tmo_codice_collegato,
    tma_codice_collegato, documento_origine, doc_progressivo_origine) values
(1, 'ACQ', 'SEDE', least(makedate(@anno, 8), @oggi), @anno, 'EURO', 1, 'F', 'F002', 'ddt', 418, '', least(makedate(@anno, 7), @oggi), '', '', '', 0),
(2, 'ACQ', 'SEDE', least(makedate(@anno, 9), @oggi), @anno, 'EURO', 1, 'F', 'F001', 'ddt', 73, '', least(makedate(@anno, 9), @oggi), '', '', '', 0),
(3, 'TRAS', 'SEDE', least(makedate(@anno, 14), @oggi), @anno, 'EURO', 1, '', '', '', 0, '', null, 'TRAE', 'DEP', '', 0),
(4, 'TRAE', 'DEP', least(makedate(@anno, 14), @oggi), @anno, 'EURO', 1, '', '', '', 0, '', null, '', '', 'movimenti magazzino', 3);

insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, prezzo, tsm_codice, importo, importo_euro,
    quantita_entrate, quantita_uscite, tipo_movimento) values
(1, 1, 'VITE5X50', 'SEDE', 2000, 0.045, '', 90, 90, 2000, 0, 'normale'),
(1, 2, 'STAFFA', 'SEDE', 400, 0.62, '', 248, 248, 400, 0, 'normale'),
(1, 3, 'FELTRO', 'SEDE', 500, 0.03, '', 15, 15, 500, 0, 'normale'),
(2, 1, 'ROVERE30', 'SEDE', 60, 48.5, '', 2910, 2910, 60, 0, 'normale'),
(2, 2, 'FAGGIO25', 'SEDE', 45, 31.2, '', 1404, 1404, 45, 0, 'normale'),
(3, 1, 'STAFFA', 'SEDE', 100, 0.62, '', 62, 62, 0, 100, 'normale'),
(4, 1, 'STAFFA', 'DEP', 100, 0.62, '', 62, 62, 100, 0, 'normale');

-- The lots of the timber delivery.
insert into ltm (progressivo, documento_origine, doc_progressivo_origine, doc_riga_origine, art_codice, tma_codice,
    lotto, quantita, esistenza, data_registrazione, cfg_tipo, cfg_codice, numero_documento, data_documento) values
(1, 'movimenti magazzino', 2, 1, 'ROVERE30', 'SEDE', 'RV-118', 24, 'incrementa', least(makedate(@anno, 9), @oggi), 'F', 'F001', 73,
    least(makedate(@anno, 9), @oggi)),
(2, 'movimenti magazzino', 2, 1, 'ROVERE30', 'SEDE', 'RV-124', 36, 'incrementa', least(makedate(@anno, 9), @oggi), 'F', 'F001', 73,
    least(makedate(@anno, 9), @oggi)),
(3, 'movimenti magazzino', 2, 2, 'FAGGIO25', 'SEDE', 'FG-061', 45, 'incrementa', least(makedate(@anno, 9), @oggi), 'F', 'F001', 73,
    least(makedate(@anno, 9), @oggi));

insert into arc.prs (codice, codice_ditta, valore)
values ('S_MMT_PROGRESSIVO', 'DEMO', 4), ('S_LTM_PROGRESSIVO', 'DEMO', 3);
