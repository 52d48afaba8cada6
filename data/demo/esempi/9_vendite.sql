-- The day's documents, entered and not yet issued: two DDTs, two immediate invoices and a quote, all of today and
-- unnumbered, for the menu "Vendite" to number, print and post. The oil is sold by lot, the fitting is a service.

update tdo set numerazione_fiscale = 'si', ttc_codice = 'DOC'
where codice in ('PREV', 'ORDV', 'BOLV', 'DDTV', 'DDTF', 'CORV', 'FAIV', 'FAAV', 'FADV', 'NOCV');

insert into ttc (codice, descrizione) values ('DOC', 'Documento emesso');

insert into art (codice, descrizione1, tum_codice, tcm_codice, tub_codice, tipo_articolo, tiv_codice_vendite,
    tiv_codice_acquisti, tgm_codice, tca_codice, taq_codice, ts3_codice, tp2_codice, tsa_codice, tin_codice, tni_codice,
    taa_codice)
values ('SERVPOSA', 'Montaggio presso il cliente', 'ORE', '0', '0', 'fuori magazzino', '22', '22', '0', '0', '0', '0', '0',
    '0', '0', '0', '0');

-- The oil that the documents sell, loaded by lot; a document prints the lot's description.
update lot set descrizione = 'olio di lino e cera d''api' where art_codice = 'OLIO' and lotto = 'ON-2291';

insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, ese_codice, tva_codice, cambio, cfg_tipo,
    cfg_codice, tipo_documento, numero_documento, serie_documento, data_documento)
values (5, 'ACQ', 'SEDE', least(makedate(@anno, 10), @oggi), @anno, 'EURO', 1, 'F', 'F003', 'ddt', 2291, '', least(makedate(@anno, 10), @oggi));

insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, prezzo, tsm_codice, importo, importo_euro,
    quantita_entrate, quantita_uscite, tipo_movimento)
values (5, 1, 'OLIO', 'SEDE', 40, 12.4, '', 496, 496, 40, 0, 'normale');

insert into ltm (progressivo, documento_origine, doc_progressivo_origine, doc_riga_origine, art_codice, tma_codice,
    lotto, quantita, esistenza, data_registrazione, cfg_tipo, cfg_codice, numero_documento, data_documento)
values (4, 'movimenti magazzino', 5, 1, 'OLIO', 'SEDE', 'ON-2291', 40, 'incrementa', least(makedate(@anno, 10), @oggi), 'F', 'F003',
    2291, least(makedate(@anno, 10), @oggi));

-- The headers, with the customer's terms.
create temporary table documenti (tabella varchar(3), progressivo int, tdo_codice varchar(4) collate utf8_bin,
    tipo_documento varchar(30), cli_codice varchar(8) collate utf8_bin, data_documento date);

insert into documenti values
('dvt', 1, 'DDTV', 'ddt', 'C003', @oggi),
('dvt', 2, 'DDTV', 'ddt', 'C001', @oggi),
('fvt', 1, 'FAIV', 'fattura immediata', 'C002', @oggi),
('fvt', 2, 'FAIV', 'fattura immediata', 'C003', @oggi),
-- Today, after the three quotes of January, which are never later than today: its number follows theirs in date order.
('pvt', 4, 'PREV', 'preventivo', 'C001', @oggi);

create temporary table righe (tabella varchar(3), progressivo int, riga int, articolo varchar(50) collate utf8_bin,
    quantita decimal(9, 2), prezzo decimal(9, 2), sconto varchar(4), lotto varchar(20));

insert into righe values
('dvr', 1, 10, 'TAV160', 2, 640, '', ''),
('dvr', 1, 20, 'SED01', 12, 78.5, '', ''),
('dvr', 1, 30, 'OLIO', 4, 21.9, '', 'ON-2291'),
('dvr', 1, 40, 'SERVPOSA', 3, 40, '', ''),
('dvr', 2, 10, 'SED01', 6, 78.5, '10', ''),
('dvr', 2, 20, 'OLIO', 2, 21.9, '10', 'ON-2291'),
('dvr', 2, 30, 'SERVPOSA', 2, 40, '', ''),
('fvr', 1, 10, 'LIB05', 2, 510, '10+5', ''),
('fvr', 1, 20, 'SGA01', 4, 64, '10+5', ''),
('fvr', 1, 30, 'OLIO', 4, 21.9, '10+5', 'ON-2291'),
('fvr', 1, 40, 'SERVPOSA', 4, 40, '', ''),
('fvr', 2, 10, 'TAV200', 2, 820, '', ''),
('fvr', 2, 20, 'SED01', 8, 78.5, '', ''),
('pvr', 4, 10, 'TAV200', 2, 820, '10', ''),
('pvr', 4, 20, 'SED01', 8, 78.5, '10', '');

-- What each row comes to, and its accounts. The price list prices the goods; the service has its price given.
create temporary table importi as
select righe.*, art.descrizione1, art.descrizione2, art.tum_codice, art.tiv_codice_vendite tiv_codice,
    if(lsv.id is null, 0, round(righe.prezzo * coalesce(tsm.percentuale_totale, 100) / 100, 4)) prezzo_netto,
    round(righe.quantita * righe.prezzo * coalesce(tsm.percentuale_totale, 100) / 100, 2) importo,
    cpv.gen_codice, cpv.gen_codice_sconti gen_codice_storno
from righe
inner join art on art.codice = righe.articolo
inner join documenti on documenti.tabella = concat(left(righe.tabella, 2), 't')
    and documenti.progressivo = righe.progressivo
inner join cli on cli.codice = documenti.cli_codice
inner join cpv on cpv.tcc_codice = cli.tcc_codice and cpv.tca_codice = art.tca_codice
left join lsv on lsv.art_codice = art.codice and lsv.tlv_codice = cli.tlv_codice
    and documenti.data_documento between lsv.data_inizio and lsv.data_fine
left join tsm on tsm.codice = righe.sconto;

alter table importi add importo_iva decimal(9, 2);
update importi inner join tiv on tiv.codice = importi.tiv_codice
set importo_iva = round(importo * tiv.percentuale / 100, 2);

-- The headers: the type's movement and warehouse, the customer's terms, and the VAT codes and accounts of the charges
-- that the company's charge articles give.
create temporary table testate as
select documenti.*, tdo.tmo_codice, tdo.tma_codice, tdo.tco_codice, tdo.tdo_codice_differite, cli.tpa_codice,
    cli.tlv_codice, cli.tag_codice, cli.tpo_codice, cli.tsp_codice, cli.tst_codice, coalesce(tpo.addebito, 'no') addebito,
    extra.tiv_codice_vendite tiv_extra, bollo.tiv_codice_vendite tiv_bollo, incasso.tiv_codice_vendite tiv_incasso,
    (select gen_codice from cpv where tcc_codice = cli.tcc_codice and tca_codice = extra.tca_codice) gen_extra,
    (select gen_codice from cpv where tcc_codice = cli.tcc_codice and tca_codice = trasporto.tca_codice) gen_trasporto,
    (select gen_codice from cpv where tcc_codice = cli.tcc_codice and tca_codice = bollo.tca_codice) gen_bollo,
    (select gen_codice from cpv where tcc_codice = cli.tcc_codice and tca_codice = incasso.tca_codice) gen_incasso,
    (select gen_codice from cpv where tcc_codice = cli.tcc_codice and tca_codice = cassa.tca_codice) gen_cassa,
    (select gen_codice from cpv where tcc_codice = cli.tcc_codice and tca_codice = sconti.tca_codice) gen_sconti
from documenti
inner join tdo on tdo.codice = documenti.tdo_codice
inner join cli on cli.codice = documenti.cli_codice
left join tpo on tpo.codice = cli.tpo_codice
inner join arc.dit03 on arc.dit03.codice = @dit_codice
left join art extra on extra.codice = arc.dit03.art_codice_spese_extra
left join art trasporto on trasporto.codice = arc.dit03.art_codice_spese_trasporto
left join art bollo on bollo.codice = arc.dit03.art_codice_bollo
left join art incasso on incasso.codice = arc.dit03.art_codice_spese_incasso
left join art cassa on cassa.codice = arc.dit03.art_codice_sconto_cassa
left join art sconti on sconti.codice = arc.dit03.art_codice_sconti_fattura;

insert into dvt (progressivo, numero_documento, data_documento, cli_codice, tdo_codice, tipo_documento, ese_codice,
    tva_codice, cambio, tmo_codice, tma_codice, tco_codice, tdo_codice_differite, tpa_codice, tlv_codice, tag_codice,
    tpo_codice, tsp_codice, tst_codice, addebito_spese_trasporto, tiv_codice_spese_extra, tiv_codice_spese_bollo,
    tiv_codice_spese_incasso, gen_codice_spese_extra, gen_codice_trasporto, gen_codice_bollo, gen_codice_incasso,
    gen_codice_sconto_cassa, gen_codice_sconti_fattura, situazione, stampa_prezzo, stampa_immagine)
select progressivo, 0, data_documento, cli_codice, tdo_codice, tipo_documento, @anno, 'EURO', 1, tmo_codice,
    tma_codice, 'FTV', tdo_codice_differite, tpa_codice, tlv_codice, tag_codice, tpo_codice, tsp_codice, tst_codice,
    addebito, tiv_extra, tiv_bollo, tiv_incasso, gen_extra, gen_trasporto, gen_bollo, gen_incasso, gen_cassa,
    gen_sconti, 'inserito', 'si', 'si'
from testate where tabella = 'dvt';

insert into fvt (progressivo, numero_documento, data_documento, cli_codice, tdo_codice, tipo_documento, ese_codice,
    tva_codice, cambio, tmo_codice, tma_codice, tco_codice, tpa_codice, tlv_codice, tag_codice, tpo_codice,
    tsp_codice, tst_codice, addebito_spese_trasporto, tiv_codice_spese_extra, tiv_codice_spese_bollo,
    tiv_codice_spese_incasso, gen_codice_spese_extra, gen_codice_trasporto, gen_codice_bollo, gen_codice_incasso,
    gen_codice_sconto_cassa, gen_codice_sconti_fattura, situazione, stampa_prezzo, stampa_immagine, situazione_sdi)
select progressivo, 0, data_documento, cli_codice, tdo_codice, tipo_documento, @anno, 'EURO', 1, tmo_codice,
    tma_codice, tco_codice, tpa_codice, tlv_codice, tag_codice, tpo_codice, tsp_codice, tst_codice, addebito,
    tiv_extra, tiv_bollo, tiv_incasso, gen_extra, gen_trasporto, gen_bollo, gen_incasso, gen_cassa, gen_sconti,
    'inserito', 'si', 'si', 'in attesa invio'
from testate where tabella = 'fvt';

insert into pvt (progressivo, numero_documento, data_documento, cli_codice, tdo_codice, tipo_documento, ese_codice,
    tva_codice, cambio, tmo_codice, tma_codice, tpa_codice, tlv_codice, tag_codice, tpo_codice, tsp_codice,
    tst_codice, addebito_spese_trasporto, tiv_codice_spese_extra, tiv_codice_spese_bollo, tiv_codice_spese_incasso,
    gen_codice_spese_extra, gen_codice_trasporto, gen_codice_bollo, gen_codice_incasso, gen_codice_sconto_cassa,
    gen_codice_sconti_fattura, situazione, tcd_codice_apertura, tcd_codice_chiusura)
select progressivo, 0, data_documento, cli_codice, tdo_codice, tipo_documento, @anno, 'EURO', 1, tmo_codice,
    tma_codice, tpa_codice, tlv_codice, tag_codice, tpo_codice, tsp_codice, tst_codice, addebito, tiv_extra, tiv_bollo,
    tiv_incasso, gen_extra, gen_trasporto, gen_bollo, gen_incasso, gen_cassa, gen_sconti, 'inserito', 'APRE', 'COND'
from testate where tabella = 'pvt';

-- The rows; their triggers add each amount to the VAT line of its code.
insert into dvr (progressivo, riga, art_codice, descrizione1, descrizione2, tum_codice, tma_codice, tiv_codice,
    tsm_codice, quantita, prezzo, prezzo_netto, prezzo_netto_listino, importo, importo_euro, importo_iva,
    importo_iva_euro, gen_codice, gen_codice_storno, tipo_movimento, situazione)
select progressivo, riga, articolo, descrizione1, descrizione2, tum_codice, 'SEDE', tiv_codice, sconto, quantita, prezzo,
    prezzo_netto, prezzo_netto, importo, importo, importo_iva, importo_iva, gen_codice, gen_codice_storno, 'normale',
    'inserito'
from importi where tabella = 'dvr' order by progressivo, riga;

insert into fvr (progressivo, riga, art_codice, descrizione1, descrizione2, tum_codice, tma_codice, tiv_codice,
    tsm_codice, quantita, prezzo, prezzo_netto, prezzo_netto_listino, importo, importo_euro, importo_iva,
    importo_iva_euro, gen_codice, gen_codice_storno, tipo_movimento, situazione)
select progressivo, riga, articolo, descrizione1, descrizione2, tum_codice, 'SEDE', tiv_codice, sconto, quantita, prezzo,
    prezzo_netto, prezzo_netto, importo, importo, importo_iva, importo_iva, gen_codice, gen_codice_storno, 'normale',
    'inserito'
from importi where tabella = 'fvr' order by progressivo, riga;

-- A quote is no sale yet, and names no accounts.
insert into pvr (progressivo, riga, art_codice, descrizione1, descrizione2, tum_codice, tma_codice, tiv_codice,
    tsm_codice, quantita, prezzo, prezzo_netto, prezzo_netto_listino, importo, importo_euro, importo_iva,
    importo_iva_euro, tipo_movimento, situazione)
select progressivo, riga, articolo, descrizione1, descrizione2, tum_codice, 'SEDE', tiv_codice, sconto, quantita, prezzo,
    prezzo_netto, prezzo_netto, importo, importo, importo_iva, importo_iva, 'normale', 'inserito'
from importi where tabella = 'pvr' order by progressivo, riga;

-- The lots that the oil rows take, as the document form records them.
insert into ltm (progressivo, documento_origine, doc_progressivo_origine, doc_riga_origine, art_codice, tma_codice,
    lotto, quantita, esistenza, data_registrazione, cfg_tipo, cfg_codice, data_documento)
select 4 + row_number() over (order by importi.tabella, importi.progressivo, importi.riga),
    concat(documenti.tipo_documento, ' ven'), importi.progressivo, importi.riga, importi.articolo, 'SEDE', importi.lotto,
    importi.quantita, 'decrementa', documenti.data_documento, 'C', documenti.cli_codice, documenti.data_documento
from importi inner join documenti on documenti.tabella = concat(left(importi.tabella, 2), 't')
    and documenti.progressivo = importi.progressivo
where importi.lotto <> '';

-- The VAT lines and totals as the document form leaves them.
update dvi inner join tiv on tiv.codice = dvi.tiv_codice
set importo_imponibile = importo, importo_iva = round(importo * tiv.percentuale / 100, 2);
update fvi inner join tiv on tiv.codice = fvi.tiv_codice
set importo_imponibile = importo, importo_iva = round(importo * tiv.percentuale / 100, 2);
update pvi inner join tiv on tiv.codice = pvi.tiv_codice
set importo_imponibile = importo, importo_iva = round(importo * tiv.percentuale / 100, 2)
where progressivo = 4;

update dvt inner join (select progressivo, sum(importo_imponibile) merce, sum(importo_iva) iva from dvi
        group by progressivo) somme using (progressivo)
set importo_merce = merce, importo_merce_euro = merce, importo_totale_imponibile = merce,
    importo_totale_imponibile_euro = merce, importo_totale_iva = iva, importo_totale = merce + iva,
    importo_totale_euro = merce + iva, importo_totale_pa = merce + iva;
update fvt inner join (select progressivo, sum(importo_imponibile) merce, sum(importo_iva) iva from fvi
        group by progressivo) somme using (progressivo)
set importo_merce = merce, importo_merce_euro = merce, importo_totale_imponibile = merce,
    importo_totale_imponibile_euro = merce, importo_totale_iva = iva, importo_totale = merce + iva,
    importo_totale_euro = merce + iva, importo_totale_pa = merce + iva;
update pvt inner join (select progressivo, sum(importo_imponibile) merce, sum(importo_iva) iva from pvi
        group by progressivo) somme using (progressivo)
set importo_merce = merce, importo_merce_euro = merce, importo_totale_imponibile = merce,
    importo_totale_imponibile_euro = merce, importo_totale_iva = iva, importo_totale = merce + iva,
    importo_totale_euro = merce + iva, importo_totale_pa = merce + iva
where progressivo = 4;

drop temporary table documenti;
drop temporary table testate;
drop temporary table righe;
drop temporary table importi;

-- The counters: the year's first DDT and invoice are yet to be issued.
insert into cnt (anno, tipo, sottotipo, progressivo, data_aggiornamento) values
(@anno, 'DDT CLIENTI', '', 0, makedate(@anno, 1)),
(@anno, 'FATTURE DI VENDITA', '', 0, makedate(@anno, 1));

update arc.prs set valore = 4 where codice = 'S_PVT_PROGRESSIVO' and codice_ditta = 'DEMO';
update arc.prs set valore = 5 where codice = 'S_MMT_PROGRESSIVO' and codice_ditta = 'DEMO';
update arc.prs set valore = 7 where codice = 'S_LTM_PROGRESSIVO' and codice_ditta = 'DEMO';
insert into arc.prs (codice, codice_ditta, valore) values ('S_DVT_PROGRESSIVO', 'DEMO', 2), ('S_FVT_PROGRESSIVO', 'DEMO', 2);
