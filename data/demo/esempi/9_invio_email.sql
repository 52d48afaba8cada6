-- Where the issued documents go by mail. Mobili Ferraris and Albergo Tre Larici, who receive today's two invoices,
-- take their documents by mail: the hotel by certified mail, which the invoice type sends through its own server;
-- Casa & Stile has not authorised mail and gets paper. Mobili Ferraris wants its invoices mailed as soon as they are
-- issued, and a copy of each to its buyer.

update nom set e_mail_fatture = 'fatture@mobiliferraris.example', e_mail_vendite = 'ordini@mobiliferraris.example'
where codice = 'C002';
update nom set e_mail_fatture = 'amministrazione@trelarici.example', e_mail_pec = 'trelarici@pec.trelarici.example'
where codice = 'C003';
update nom set e_mail_fatture = 'contabilita@casaestile.example', e_mail_pec = 'casaestile@pec.casaestile.example'
where codice = 'C001';

update cli set autorizzazione_email = if(codice in ('C002', 'C003'), 'si', 'no')
where codice in ('C001', 'C002', 'C003');
update cli set modalita_invio_fvtimm = 'mail diretta' where codice = 'C002';

-- Certified mail leaves from the company's PEC box, for the invoices of the types that ask for it.
update tdo set invio_pec = 'si', user_host_pec = 'pec.valbruna.example', porta_smtp_pec = 465,
    user_id_pec = 'valbruna@pec.valbruna.example', user_e_mail_pec = 'valbruna@pec.valbruna.example'
where codice in ('FAIV', 'FAAV', 'FADV', 'NOCV');

-- The customers' contacts, and the documents that each of them receives a copy of.
insert into nml (nom_codice, ind_codice, descrizione, mansione, telefono, email) values
('C002', '', 'Giulia Ferraris', 'ufficio acquisti', '011 5550142', 'giulia.ferraris@mobiliferraris.example'),
('C003', '', 'Marco Dal Mas', 'magazzino', '0433 555027', 'magazzino@trelarici.example'),
('C001', 'TV', 'Elena Zanin', 'negozio di Treviso', '0422 555310', 'treviso@casaestile.example');

insert into nmldoc (id_nml, tipo_documento, descrizione) values
((select id from nml where nom_codice = 'C002' and descrizione = 'Giulia Ferraris'), 'fattura immediata',
    'copia delle fatture'),
((select id from nml where nom_codice = 'C002' and descrizione = 'Giulia Ferraris'), 'nota credito',
    'copia delle note di credito'),
((select id from nml where nom_codice = 'C003' and descrizione = 'Marco Dal Mas'), 'ddt', 'avviso di spedizione'),
((select id from nml where nom_codice = 'C001' and descrizione = 'Elena Zanin'), 'ddt',
    'avviso di spedizione al negozio');
