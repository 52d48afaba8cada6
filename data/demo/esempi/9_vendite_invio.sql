-- Where the issued documents go by mail: an address for invoices and one for certified mail, a customer who has not
-- consented to mail (its documents go on paper), and the contacts who get a copy of each invoice: Casa & Stile's shop
-- in Treviso for the invoices it receives there.

update nom set e_mail_fatture = 'fatture@casaestile.example', e_mail_pec = 'casaestile@pec.example',
    email_conoscenza_vendite = 'commercialista@studioberti.example'
where codice = 'C001';
update nom set e_mail_fatture = 'contabilita@mobiliferraris.example', e_mail_vendite = 'ordini@mobiliferraris.example'
where codice = 'C002';
update cli set autorizzazione_email = 'si' where codice in ('C001', 'C002');
update cli set autorizzazione_email = 'no' where codice = 'C003';

-- Invoices to Casa & Stile go by certified mail when the user or the type has a certified server.
update tdo set invio_pec = 'si' where codice = 'FAIV';

insert into nml (nom_codice, ind_codice, descrizione, mansione, email) values
('C001', 'TV', 'Marco Zen', 'negozio di Treviso', 'treviso@casaestile.example'),
('C002', '', 'Piero Ferraris', 'titolare', 'piero@mobiliferraris.example');

insert into nmldoc (id_nml, tipo_documento, descrizione)
select id, 'fattura immediata', 'copia della fattura' from nml
where email in ('treviso@casaestile.example', 'piero@mobiliferraris.example');
