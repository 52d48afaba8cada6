-- Shelf and price labels: a load of second-hand furniture taken on consignment, whose labels print as soon as it is
-- stored, the public list as the labels' price list, the finished pieces' own barcodes and pictures, a promotion on
-- the chair, and the cost printed in letters.

insert into tmo (codice, descrizione, esistenza, valorizzazione, ultimi_valori, prezzo_proposto, lotti,
    stampa_immediata_etichette, stampa_lotto_etichette) values
('CMER', 'Carico mercatino in conto vendita', 'incrementa', 'incrementa', 'carico', 'ultimo prezzo acquisto', 'si',
    'si', 'si');

insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, ese_codice, tva_codice, cambio, cfg_tipo,
    cfg_codice, tipo_documento, numero_documento, serie_documento, data_documento)
values (6, 'CMER', 'SEDE', makedate(@anno, 11), @anno, 'EURO', 1, 'F', 'F001', 'carico mercatino', 12, '',
    makedate(@anno, 11));

insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, prezzo, tsm_codice, importo, importo_euro,
    quantita_entrate, quantita_uscite, tipo_movimento) values
(6, 1, 'SED01', 'SEDE', 4, 30.5, '', 122, 122, 4, 0, 'normale'),
(6, 2, 'SGA01', 'SEDE', 2, 25.8, '', 51.6, 51.6, 2, 0, 'normale'),
(6, 3, 'LIB05', 'SEDE', 1, 210, '', 210, 210, 1, 0, 'normale');

update arc.prs set valore = 6 where codice = 'S_MMT_PROGRESSIVO' and codice_ditta = 'DEMO';

-- The cost on a label is written in letters: 1 to 9 as A to I, 0 as L and the comma as X, so 30,50 reads "CLXEL".
update arc.dit01 set tlv_codice_etiart = 'PUB',
    etiart_carattere_1 = 'A', etiart_carattere_2 = 'B', etiart_carattere_3 = 'C', etiart_carattere_4 = 'D',
    etiart_carattere_5 = 'E', etiart_carattere_6 = 'F', etiart_carattere_7 = 'G', etiart_carattere_8 = 'H',
    etiart_carattere_9 = 'I', etiart_carattere_0 = 'L', etiart_carattere_virgola = 'X'
where codice = 'DEMO';

-- The finished pieces carry the company's own EAN codes, and their pictures are in the company's documents folder.
update bar set codice_interno = 'si' where art_codice in ('TAV160', 'TAV200', 'SED01', 'SGA01', 'LIB05');

update art set pathname_immagine = concat('c:\\zt\\documenti_demo\\articoli\\foto_degli_articoli\\', codice, '.png')
where codice in ('TAV160', 'TAV200', 'SED01', 'SGA01', 'LIB05');

-- The chair is 10% off all year.
insert into pca (progressivo, cli_codice, ind_codice, ts1_codice, art_codice, ts3_codice, data_inizio, data_fine,
    tsm_codice, operazione, prezzo)
values (1, '', '', '', 'SED01', '', makedate(@anno, 1), makedate(@anno + 1, 0), '10', '', 0);
