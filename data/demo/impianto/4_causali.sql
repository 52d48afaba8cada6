-- Warehouses, movement kinds and document types.

insert into tma (codice, descrizione, proprieta, via, cap, citta, provincia) values
('SEDE', 'Magazzino di sede', 'si', 'Via dei Falegnami 12', '33044', 'Manzano', 'UD'),
('DEP', 'Deposito di Udine', 'si', 'Viale dei Depositi 40', '33100', 'Udine', 'UD');

insert into tmo (codice, descrizione, esistenza, valorizzazione, ultimi_valori, prezzo_proposto, lotti) values
('ACQ', 'Carico da fornitore', 'incrementa', 'incrementa', 'carico', 'listino acquisto', 'si'),
('RESF', 'Reso a fornitore', 'decrementa', 'decrementa', '', 'ultimo prezzo acquisto', 'si'),
('VEN', 'Scarico per vendita', 'decrementa', 'ignora', 'scarico', 'listino vendita', 'si'),
('RESC', 'Reso da cliente', 'incrementa', 'ignora', '', 'ultimo prezzo vendita', 'si'),
('CPRO', 'Carico da produzione', 'incrementa', 'incrementa', 'carico', 'costo standard', 'si'),
('SPRO', 'Scarico per produzione', 'decrementa', 'ignora', '', 'prezzo medio', 'si'),
('RETP', 'Rettifica in aumento', 'incrementa', 'ignora', '', '', 'si'),
('RETM', 'Rettifica in diminuzione', 'decrementa', 'ignora', '', '', 'si'),
('TRAE', 'Entrata per trasferimento', 'incrementa', 'ignora', '', '', 'si'),
('PREV', 'Preventivo, senza impegno né ordinato', 'ignora', 'ignora', '', '', 'no');

insert into tmo (codice, descrizione, esistenza, lotti, tma_codice, tmo_codice_collegato, tma_codice_collegato)
values ('TRAS', 'Trasferimento tra depositi', 'decrementa', 'si', 'SEDE', 'TRAE', 'DEP');

insert into tmo (codice, descrizione, esistenza, valorizzazione, tipo_movimento) values
('APE', 'Apertura inventario', 'incrementa', 'ignora', 'apertura inventario'),
('CHI', 'Chiusura inventario', 'decrementa', 'ignora', 'chiusura inventario');

insert into tdo (codice, descrizione, descrizione_documento, tipo_documento, tmo_codice, tma_codice, tco_codice,
    tdo_codice_differite, causale_trasporto) values
('PREV', 'Preventivo', 'Preventivo', 'preventivo', 'PREV', 'SEDE', '', '', ''),
('ORDV', 'Ordine cliente', 'Conferma d''ordine', 'ordine', '', 'SEDE', '', '', ''),
('BOLV', 'Bolla', 'Bolla di consegna', 'bolla', 'VEN', 'SEDE', '', 'FADV', 'Vendita'),
('DDTV', 'DDT di vendita', 'Documento di trasporto', 'ddt', 'VEN', 'SEDE', '', 'FADV', 'Vendita'),
('DDTF', 'DDT di reso a fornitore', 'Documento di trasporto', 'ddt fornitori', 'RESF', 'SEDE', '', '', 'Reso'),
('CORV', 'Corrispettivo', 'Corrispettivo', 'corrispettivo', 'VEN', 'SEDE', 'COR', '', ''),
('FAIV', 'Fattura immediata', 'Fattura', 'fattura immediata', 'VEN', 'SEDE', 'FTV', '', ''),
('FAAV', 'Fattura accompagnatoria', 'Fattura', 'fattura accompagnatoria', 'VEN', 'SEDE', 'FTV', '', 'Vendita'),
('FADV', 'Fattura differita', 'Fattura', 'fattura differita', '', 'SEDE', 'FTV', '', ''),
('NOCV', 'Nota di credito', 'Nota di credito', 'nota credito', 'RESC', 'SEDE', 'NCV', '', '');

insert into tda (codice, descrizione, tipo_documento, tmo_codice, tma_codice, tco_codice, tda_codice_differite) values
('PREA', 'Richiesta di preventivo', 'preventivo', 'PREV', 'SEDE', '', ''),
('ORDA', 'Ordine a fornitore', 'ordine', '', 'SEDE', '', ''),
('DDTA', 'DDT da fornitore', 'ddt', 'ACQ', 'SEDE', '', 'FADA'),
('FATA', 'Fattura di acquisto', 'fattura', 'ACQ', 'SEDE', 'FTA', ''),
('FADA', 'Fattura differita di acquisto', 'fattura differita', '', 'SEDE', 'FTA', ''),
('NOCA', 'Nota di credito da fornitore', 'nota credito', 'RESF', 'SEDE', 'NCA', '');

insert into top (codice, descrizione, tmo_codice_finiti, tma_codice_finiti, tmo_codice_materie_prime,
    tma_codice_materie_prime)
values ('ORDP', 'Ordine di produzione', 'CPRO', 'SEDE', 'SPRO', 'SEDE');
