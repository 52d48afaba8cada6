-- A carrier, and the transport schedule of the day's second DDT, which it carries to Casa & Stile: the loader is a
-- logistics firm, the other roles and the places are left to the company, the customer and the warehouse.

insert into tsp (codice, descrizione, descrizione1, descrizione2, tipo, via, cap, citta, provincia, telefono,
    partita_iva, iscrizione_albo)
values ('FRIULTR', 'Friul Trasporti', 'Friul Trasporti S.n.c.', 'di Zanin G. & C.', 'vettore', 'Via dell''Industria 40',
    '33050', 'Pavia di Udine', 'UD', '0432 675210', '02871530307', 'UD/1234567/A');

-- The customer's own carrier, so that its documents take it as the sales writer does.
update cli set tsp_codice = 'FRIULTR' where codice = 'C001';
update dvt set tsp_codice = 'FRIULTR' where progressivo = 2;
update pvt set tsp_codice = 'FRIULTR' where progressivo = 4;

insert into dvs (progressivo, descrizione_caricatore, via_caricatore, cap_citta_pr_caricatore, telefono_caricatore,
    partita_iva_caricatore, dichiarazioni, istruzioni)
select progressivo, 'Logistica Manzanese S.r.l.', 'Via Natisone 3', '33044 Manzano UD', '0432 754400', '02998710306',
    'Merce imballata su pallet, non sovrapponibile.',
    'Consegna al piano terra, dalle 8.30 alle 12.30.\r\nAvvisare il negozio mezz''ora prima dell''arrivo.'
from dvt
where progressivo = 2;
