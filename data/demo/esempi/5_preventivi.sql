-- Three customer quotes of this year; the first has a configured row, whose table is priced part by part.

insert into tcd (codice, descrizione, note) values
('APRE', 'Apertura dei preventivi',
    'Vi ringraziamo per la richiesta e vi sottoponiamo la nostra migliore offerta per gli articoli che seguono.'),
('COND', 'Condizioni dei preventivi', concat_ws('\r\n',
    'Offerta valida 30 giorni dalla data del documento.',
    'Consegna entro quattro settimane dalla conferma d''ordine.',
    'Il legno massello può presentare nodi e variazioni di tono.',
    '',
    'Per accettare, restituiteci una copia firmata.'));

insert into cnf (configurazione, sequenza, art_codice, quantita, prezzo, importo, prezzo_netto, prezzo_netto_listino,
    costo_unitario, costo_globale, stampa_documento, note) values
(1, 10, 'PIANO160', 1, 390, 390, 390, 390, 144, 144, 'si', 'bordo smussato'),
(1, 20, 'GAMBA72', 4, 48, 192, 48, 48, 15.7, 62.8, 'si', '');

-- Its labour, in hours and minutes, at the cost of the benches.
insert into cnl (configurazione, sequenza, fas_codice, quantita, prezzo, prezzo_netto, importo, costo_unitario) values
(1, 10, 'MONTAGGIO', 0.30, 40, 40, 20, 28),
(1, 20, 'FINITURA', 0.40, 40, 40, 26.67, 32);

insert into pvt (progressivo, numero_documento, data_documento, cli_codice, tpa_codice, tdo_codice, tipo_documento,
    ese_codice, tva_codice, cambio, tlv_codice, tma_codice, tcd_codice_apertura, tcd_codice_chiusura)
select numero, numero, least(makedate(@anno, 12 + numero), @oggi), cliente, pagamento, 'PREV', 'preventivo',
    @anno, 'EURO', 1, 'BASE', 'SEDE', 'APRE', 'COND'
from (select 1 numero, 'C003' cliente, 'BB30' pagamento
    union select 2, 'C001', 'RB3'
    union select 3, 'C002', 'BB60') preventivi;

create temporary table righe (progressivo int, riga int, articolo varchar(50) collate utf8_bin, quantita int,
    prezzo decimal(9, 2), sconto varchar(4), importo decimal(9, 2), configurazione int, note text);

insert into righe values
(1, 10, 'TAV160', 8, 640, '5', 4864, 1, ''),
(1, 20, 'TAV200', 2, 820, '5', 1558, 0, 'Per la saletta delle colazioni.'),
(1, 30, 'SED01', 44, 78.5, '10', 3108.6, 0, ''),
(1, 40, 'SGA01', 6, 64, '', 384, 0, ''),
(1, 50, 'LIB05', 1, 510, '', 510, 0, 'Fissaggio a parete compreso.'),
(1, 60, 'OLIO', 5, 21.9, '', 109.5, 0, ''),
(2, 10, 'TAV160', 4, 640, '10', 2304, 0, ''),
(2, 20, 'SED01', 24, 78.5, '10', 1695.6, 0, ''),
(3, 10, 'LIB05', 6, 510, '10+5', 2616.3, 0, '');

insert into pvr (progressivo, riga, art_codice, descrizione1, descrizione2, tum_codice, tma_codice, tiv_codice, quantita,
    tum_quantita_base, prezzo, tsm_codice, importo, importo_euro, configurazione, note)
select righe.progressivo, righe.riga, art.codice, art.descrizione1, art.descrizione2, art.tum_codice, 'SEDE', '22',
    righe.quantita, righe.quantita, righe.prezzo, righe.sconto, righe.importo, righe.importo, righe.configurazione,
    righe.note
from righe inner join art on art.codice = righe.articolo;

update pvi set importo_imponibile = importo, importo_iva = round(importo * 0.22, 2);

update pvt
inner join (select progressivo, sum(importo) merce from righe group by progressivo) somme using (progressivo)
set importo_merce = merce, importo_merce_euro = merce,
    importo_totale_imponibile = merce, importo_totale_imponibile_euro = merce,
    importo_totale_iva = round(merce * 0.22, 2),
    importo_totale = round(merce * 1.22, 2), importo_totale_euro = round(merce * 1.22, 2);

drop temporary table righe;

insert into cnt (anno, tipo, sottotipo, progressivo, data_aggiornamento)
values (@anno, 'PREVENTIVI CLIENTI', '', 3, least(makedate(@anno, 15), @oggi));

insert into arc.prs (codice, codice_ditta, valore) values ('S_PVT_PROGRESSIVO', 'DEMO', 3);

update arc.dit set cartella_pdf = 'cliente', stampa_pdf_parte_01 = 'tipo documento',
    stampa_pdf_parte_02 = 'numero documento', stampa_pdf_parte_03 = 'data documento', stampa_pdf_parte_04 = 'nessuno',
    stampa_pdf_parte_05 = 'nessuno'
where codice = 'DEMO';

update arc.dit03 set stampa_preventivi = 'marchio' where codice = 'DEMO';
