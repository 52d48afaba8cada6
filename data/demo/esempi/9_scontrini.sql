-- The shop's fiscal register and a cash sale of today still to issue. Its type issues a receipt: the sale handed to
-- the issuing of cash sales is written for register 1 in the company's folder "scontrini", where the register's
-- driver takes it and answers with the receipt's number.

update tdo set emissione_scontrino = 'si', scontrino_totale = 'no' where codice = 'CORV';

update tng set registratore = 'registratore', cartella_scontrini = 'c:\\zt\\documenti_demo\\scontrini',
    reparto_registratore_cassa = 1, numero_decimali_prezzo_scontrino = 2, stampa_prezzo_netto = 'no',
    stampa_codice_articolo = 'no', scontrino_raggruppato_iva = 'no', cli_codice = 'C004'
where codice = 'TNG';

update arc.utn set registratore_fiscale = 1 where codice = 'DEMO';

-- The register's payment kinds and departments.
update tts set tipo_venneg = '1' where codice = 'rimessa diretta';
update tts set tipo_venneg = '2' where codice = 'bonifico bancario';
update tts set tipo_venneg = '3' where codice = 'ricevuta bancaria';
update tiv set reparto_registratore_cassa = 1 where codice = '22';
update tiv set reparto_registratore_cassa = 2 where codice = '10';
update tiv set reparto_registratore_cassa = 3 where codice = '04';

update art set descrizione_scontrino = 'Sedia Livenza faggio' where codice = 'SED01';

-- Trattoria dell'Orso buys at the counter, paying cash, at the public prices, which include VAT.
insert into cvt (progressivo, numero_documento, data_documento, cli_codice, tdo_codice, tipo_documento, ese_codice,
    tva_codice, cambio, tmo_codice, tma_codice, tco_codice, tpa_codice, tlv_codice, listino_con_iva, tag_codice,
    tpo_codice, tsp_codice, tst_codice, situazione, stampa_prezzo, note)
select 1, 0, @oggi, cli.codice, tdo.codice, tdo.tipo_documento, @anno, 'EURO', 1, tdo.tmo_codice, tdo.tma_codice,
    tdo.tco_codice, cli.tpa_codice, cli.tlv_codice, 'si', cli.tag_codice, cli.tpo_codice, cli.tsp_codice,
    cli.tst_codice, 'inserito', 'si', 'ritiro al banco'
from cli inner join tdo on tdo.codice = 'CORV'
where cli.codice = 'C004';

-- Its rows; their triggers add each amount to the VAT line of its code.
insert into cvr (progressivo, riga, art_codice, descrizione1, descrizione2, tum_codice, tma_codice, tiv_codice,
    quantita, prezzo, prezzo_netto, prezzo_netto_listino, importo, importo_euro, gen_codice, gen_codice_storno,
    tipo_movimento, situazione)
select 1, righe.riga, art.codice, art.descrizione1, art.descrizione2, art.tum_codice, 'SEDE', art.tiv_codice_vendite,
    righe.quantita, lsv.prezzo, lsv.prezzo, lsv.prezzo, righe.quantita * lsv.prezzo, righe.quantita * lsv.prezzo,
    cpv.gen_codice, cpv.gen_codice_sconti, 'normale', 'inserito'
from (select 10 riga, 'SED01' articolo, 4 quantita union all select 20, 'SGA01', 2) righe
inner join art on art.codice = righe.articolo
inner join lsv on lsv.art_codice = art.codice and lsv.tlv_codice = 'PUB'
    and @oggi between lsv.data_inizio and lsv.data_fine
inner join cli on cli.codice = 'C004'
inner join cpv on cpv.tcc_codice = cli.tcc_codice and cpv.tca_codice = art.tca_codice;

-- The VAT taken out of the prices, and the totals.
update cvi inner join tiv on tiv.codice = cvi.tiv_codice
set importo_imponibile = round(importo * 100 / (100 + tiv.percentuale), 2),
    importo_iva = importo - round(importo * 100 / (100 + tiv.percentuale), 2)
where progressivo = 1;

update cvt inner join (select progressivo, sum(importo_imponibile) merce, sum(importo_iva) iva from cvi
        group by progressivo) somme using (progressivo)
set importo_merce = merce, importo_merce_euro = merce, importo_totale_imponibile = merce,
    importo_totale_imponibile_euro = merce, importo_totale_iva = iva, importo_totale = merce + iva,
    importo_totale_euro = merce + iva, importo_totale_pa = merce + iva;

insert into arc.prs (codice, codice_ditta, valore) values ('S_CVT_PROGRESSIVO', 'DEMO', 1);
