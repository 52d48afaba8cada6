-- The classifications that articles, customers and suppliers must name. Each has the catch-all code 0.

insert into taa (codice, descrizione) values ('0', 'Generica');
insert into tag (codice, descrizione) values ('0', 'Vendita diretta');
insert into taq (codice, descrizione) values ('0', 'Generica');
insert into tar (codice, descrizione) values ('0', 'Generica');
insert into tca (codice, descrizione) values ('0', 'Generica');
insert into tcc (codice, descrizione) values ('0', 'Generica');
insert into tcf (codice, descrizione) values ('0', 'Generica');
insert into tcg (codice, descrizione) values ('0', 'Generica');
insert into tcm (codice, descrizione) values ('0', 'Generica');
insert into tgm (codice, descrizione) values ('0', 'Generico');
insert into tin (codice, descrizione) values ('0', 'Generico');
insert into tni (codice, descrizione) values ('0', 'Generica');
insert into tp1 (codice, descrizione) values ('0', 'Generica');
insert into tp2 (codice, descrizione) values ('0', 'Generica');
insert into tpf (codice, descrizione) values ('0', 'Generico');
insert into ts1 (codice, descrizione) values ('0', 'Generica');
insert into ts2 (codice, descrizione) values ('0', 'Generica');
insert into ts3 (codice, descrizione) values ('0', 'Generica');
insert into tsa (codice, descrizione) values ('0', 'Generico');
insert into tsc (codice, descrizione) values ('0', 'Generico');
insert into tst (codice, descrizione) values ('0', 'Nessuna spesa');
insert into tub (codice, descrizione, ubicazione_unica) values ('0', 'Non assegnata', 'no');
insert into tzo (codice, descrizione) values ('0', 'Generica');

insert into tum (codice, descrizione, decimali) values
('PZ', 'Pezzi', 0),
('KG', 'Chilogrammi', 3),
('LT', 'Litri', 2),
('MT', 'Metri', 2),
('MQ', 'Metri quadrati', 2),
('ORE', 'Ore', 2);

insert into tlv (codice, descrizione, tva_codice) values ('BASE', 'Listino rivenditori', 'EURO');

insert into tla (codice, descrizione, tva_codice) values
('BASE', 'Listino acquisti', 'EURO'),
('STD', 'Costi standard', 'EURO');

insert into tpo (codice, descrizione, addebito) values
('FRAN', 'Porto franco', 'no'),
('ADD', 'Franco con addebito in fattura', 'si'),
('ASS', 'Porto assegnato', 'no');

insert into tsp (codice, descrizione, tipo) values
('MITT', 'A cura del mittente', 'mittente'),
('DEST', 'A cura del destinatario', 'destinatario');

-- The calendar of this year and the next.
insert into gio (giorno, giorno_settimana)
select giorno, dayofweek(giorno)
from (select makedate(@anno, 1 + a.n + 9 * b.n + 81 * c.n) giorno
    from (select 0 n union select 1 union select 2 union select 3 union select 4 union select 5 union select 6
            union select 7 union select 8) a,
        (select 0 n union select 1 union select 2 union select 3 union select 4 union select 5 union select 6
            union select 7 union select 8) b,
        (select 0 n union select 1 union select 2 union select 3 union select 4 union select 5 union select 6
            union select 7 union select 8 union select 9) c) giorni
where year(giorno) <= @anno + 1
order by giorno;
