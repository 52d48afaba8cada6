-- Currencies, VAT, accounts and payment terms.

insert into tva (codice, descrizione, simbolo_valuta, cambio, decimali_prezzo, decimali_prezzo_acq, decimali_importo)
values ('EURO', 'Euro', '€', 1, 2, 4, 2);

insert into tna (codice, descrizione, codice_iso, intra) values
('IT', 'Italia', 'IT', 'no'),
('DE', 'Germania', 'DE', 'si'),
('FR', 'Francia', 'FR', 'si'),
('CH', 'Svizzera', 'CH', 'no');

insert into tiv (codice, descrizione, percentuale, tipo) values
('22', 'IVA 22%', 22, 'imponibile'),
('10', 'IVA 10%', 10, 'imponibile'),
('04', 'IVA 4%', 4, 'imponibile'),
('E10', 'Esente art. 10', 0, 'esente'),
('N8', 'Non imponibile art. 8', 0, 'non imponibile'),
('N41', 'Non imponibile art. 41', 0, 'non imponibile'),
('FC', 'Fuori campo IVA', 0, 'fuori campo');

insert into tpc (codice_01, descrizione, tipo) values
('1', 'Attività', 'patrimoniale'),
('2', 'Passività', 'patrimoniale'),
('3', 'Ricavi', 'economico'),
('4', 'Costi', 'economico');

insert into gen (codice, descrizione1, tpc_codice_01) values
('110001', 'Crediti verso clienti', '1'),
('120001', 'IVA su acquisti', '1'),
('210001', 'Debiti verso fornitori', '2'),
('220001', 'IVA su vendite', '2'),
('310001', 'Vendite di prodotti', '3'),
('310002', 'Omaggi a clienti', '3'),
('310003', 'Sconti su vendite', '3'),
('410001', 'Acquisti di materiali', '4'),
('410002', 'Omaggi da fornitori', '4'),
('410003', 'Sconti su acquisti', '4');

insert into tco (codice, descrizione, tipo_registro_iva, segno_registro_iva, gen_codice_iva) values
('FTV', 'Fattura di vendita', 'vendite', 'incrementa', '220001'),
('NCV', 'Nota di credito a cliente', 'vendite', 'decrementa', '220001'),
('COR', 'Corrispettivo', 'corrispettivi', 'incrementa', '220001'),
('FTA', 'Fattura di acquisto', 'acquisti', 'incrementa', '120001'),
('NCA', 'Nota di credito da fornitore', 'acquisti', 'decrementa', '120001');

insert into cpv (tcc_codice, tca_codice, gen_codice, gen_codice_omaggi, gen_codice_sconti)
values ('0', '0', '310001', '310002', '310003');

insert into cpa (tcf_codice, taq_codice, gen_codice, gen_codice_omaggi, gen_codice_sconti)
values ('0', '0', '410001', '410002', '410003');

insert into tts (codice, descrizione) values
('rimessa diretta', 'Rimessa diretta'),
('bonifico bancario', 'Bonifico bancario'),
('ricevuta bancaria', 'Ricevuta bancaria');

insert into tpa (codice, descrizione, tts_codice_fisse, numero_rate, giorni_prima_rata_fisse, giorni_rate_fisse,
    fine_mese_fisse) values
('RD', 'Rimessa diretta', 'rimessa diretta', 1, 0, 0, 'no'),
('BB30', 'Bonifico 30 giorni', 'bonifico bancario', 1, 30, 0, 'no'),
('BB60', 'Bonifico 60 giorni fine mese', 'bonifico bancario', 1, 60, 0, 'si'),
('RB3', 'Ri.Ba. 30/60/90 giorni fine mese', 'ricevuta bancaria', 3, 30, 30, 'si');
