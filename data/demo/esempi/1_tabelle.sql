-- The code tables that the sample articles and names use.

insert into tcm (codice, descrizione) values
('FIN', 'Prodotti finiti'),
('SEMI', 'Semilavorati'),
('MAT', 'Materie prime'),
('FERR', 'Ferramenta');

insert into tum (codice, descrizione, decimali) values ('GR', 'Grammi', 0);

insert into tub (codice, descrizione, ubicazione_unica) values
('A01', 'Corsia A, legnami', 'no'),
('B01', 'Corsia B, ferramenta', 'no'),
('C01', 'Corsia C, prodotti finiti', 'no'),
('VERN', 'Locale vernici', 'no');

insert into tzo (codice, descrizione) values
('NE', 'Nord-est'),
('NO', 'Nord-ovest'),
('CS', 'Centro e Sud'),
('EST', 'Estero');

insert into tag (codice, descrizione) values ('MF', 'Marta Fabbro'), ('PG', 'Paolo Gentili');

insert into tsm (codice, descrizione, percentuale_01, percentuale_02, percentuale_totale) values
('5', '5%', 5, 0, 95),
('10', '10%', 10, 0, 90),
('10+5', '10% + 5%', 10, 5, 85.5),
('20', '20%', 20, 0, 80);

insert into tlv (codice, descrizione, tva_codice, iva_inclusa) values ('PUB', 'Listino al pubblico', 'EURO', 'si');

insert into tva (codice, descrizione, simbolo_valuta, cambio, decimali_prezzo, decimali_prezzo_acq, decimali_importo)
values ('CHF', 'Franco svizzero', 'CHF', 0.94, 2, 4, 2), ('USD', 'Dollaro USA', '$', 1.08, 2, 4, 2);

insert into tab (codice, descrizione) values ('CART', 'Cartoni'), ('PALL', 'Pallet');

-- The company's account, which its invoices name for the customers' transfers.
insert into tba (codice, descrizione, cin, codice_abi, codice_cab, conto_corrente, iban, bic) values
('BCV', 'Banca di Cividale, Manzano', 'X', '05428', '11101', '000000123456', 'IT60X0542811101000000123456', 'CIVIIT2C');

insert into tsp (codice, descrizione, tipo, descrizione1, via, cap, citta, provincia, partita_iva)
values ('VETT', 'Corriere Natisone', 'vettore', 'Corriere Natisone S.n.c.', 'Via dello Scalo 3', '33100', 'Udine', 'UD',
    '09954329992');

insert into cen (codice, descrizione1) values
('FALEGN', 'Falegnameria'),
('VERNIC', 'Verniciatura'),
('UFFICI', 'Uffici');

insert into tvc (codice, descrizione) values ('MAT', 'Materiali'), ('SERV', 'Servizi');
