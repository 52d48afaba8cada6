-- Shelf and price labels: two second-hand pieces taken on consignment, whose labels print as soon as the load is
-- stored, the public list as the labels' price list, the company's own barcodes and the pictures of its furniture, a
-- promotion on the armchair, and the cost printed in letters.

insert into tmo (codice, descrizione, esistenza, valorizzazione, ultimi_valori, prezzo_proposto, lotti,
    stampa_immediata_etichette, stampa_lotto_etichette) values
('CMER', 'Carico mercatino in conto vendita', 'incrementa', 'incrementa', 'carico', 'ultimo prezzo acquisto', 'si',
    'si', 'si');

-- Their codes sort after ROVERE30, whose place in the articles lookup the README's road test counts.
insert into art (codice, descrizione1, descrizione2, tum_codice, tcm_codice, tub_codice, tipo_articolo,
    tiv_codice_vendite, tiv_codice_acquisti, tgm_codice, tca_codice, taq_codice, ts3_codice, tp2_codice, tsa_codice,
    tin_codice, tni_codice, taa_codice) values
('USATO01', 'Cassettiera in noce', 'usato, quattro cassetti', 'PZ', 'FIN', 'C01', 'fiscale', '22', '22', '0', '0', '0',
    '0', '0', '0', '0', '0', '0'),
('USATO02', 'Poltrona in faggio', 'usato, seduta in paglia', 'PZ', 'FIN', 'C01', 'fiscale', '22', '22', '0', '0', '0',
    '0', '0', '0', '0', '0', '0');

insert into lsv (tlv_codice, art_codice, prezzo, data_inizio, data_fine) values
('PUB', 'USATO01', 280, makedate(@anno - 1, 1), '2999-12-31'),
('PUB', 'USATO02', 145, makedate(@anno - 1, 1), '2999-12-31');

insert into bar (art_codice, codice_barre, quantita) values
('USATO01', '2001234000086', 1),
('USATO02', '2001234000093', 1);

insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, ese_codice, tva_codice, cambio, cfg_tipo,
    cfg_codice, tipo_documento, numero_documento, serie_documento, data_documento)
values (6, 'CMER', 'SEDE', least(makedate(@anno, 11), @oggi), @anno, 'EURO', 1, 'F', 'F001', 'carico mercatino', 12, '',
    least(makedate(@anno, 11), @oggi));

insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, prezzo, tsm_codice, importo, importo_euro,
    quantita_entrate, quantita_uscite, tipo_movimento) values
(6, 1, 'USATO01', 'SEDE', 1, 150.5, '', 150.5, 150.5, 1, 0, 'normale'),
(6, 2, 'USATO02', 'SEDE', 2, 68, '', 136, 136, 2, 0, 'normale');

update arc.prs set valore = 6 where codice = 'S_MMT_PROGRESSIVO' and codice_ditta = 'DEMO';

-- The cost on a label is written in letters: 1 to 9 as A to I, 0 as L and the comma as X, so 150,50 reads "AELXEL".
update arc.dit01 set tlv_codice_etiart = 'PUB',
    etiart_carattere_1 = 'A', etiart_carattere_2 = 'B', etiart_carattere_3 = 'C', etiart_carattere_4 = 'D',
    etiart_carattere_5 = 'E', etiart_carattere_6 = 'F', etiart_carattere_7 = 'G', etiart_carattere_8 = 'H',
    etiart_carattere_9 = 'I', etiart_carattere_0 = 'L', etiart_carattere_virgola = 'X'
where codice = 'DEMO';

-- The company's own EAN codes are the ones its labels print; the pictures are in its documents folder.
update bar set codice_interno = 'si'
where art_codice in ('TAV160', 'TAV200', 'SED01', 'SGA01', 'LIB05', 'USATO01', 'USATO02');

update art set pathname_immagine = concat('c:\\zt\\documenti_demo\\articoli\\foto_degli_articoli\\', codice, '.png')
where codice in ('TAV160', 'TAV200', 'SED01', 'SGA01', 'LIB05', 'USATO01', 'USATO02');

-- The armchair is 10% off until the end of the year.
insert into pca (progressivo, cli_codice, ind_codice, ts1_codice, art_codice, ts3_codice, data_inizio, data_fine,
    tsm_codice, operazione, prezzo)
values (1, '', '', '', 'USATO02', '', makedate(@anno, 1), makedate(@anno + 1, 1) - interval 1 day, '10', '', 0);
