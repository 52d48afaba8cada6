-- The company, its fiscal years and its user. @oggi is today by the program's clock and @anno its year: the demo takes
-- both from there, never from the server's clock. A day of January that has not come yet is written as today.

insert ignore into arc.dit (codice) values ('DEMO');
insert ignore into arc.dit01 (codice) values ('DEMO');
insert ignore into arc.dit02 (codice) values ('DEMO');
insert ignore into arc.dit03 (codice) values ('DEMO');
insert ignore into arc.dit04 (codice) values ('DEMO');
insert ignore into arc.dit05 (codice) values ('DEMO');

update arc.dit set
    descrizione1 = 'Arredi Valbruna S.r.l.', descrizione2 = 'tavoli, sedie e librerie in legno',
    via = 'Via dei Falegnami 12', cap = '33044', citta = 'Manzano', provincia = 'UD', tna_codice = 'IT',
    via_fiscale = 'Via dei Falegnami 12', cap_fiscale = '33044', citta_fiscale = 'Manzano', provincia_fiscale = 'UD',
    partita_iva = '09054329991', codice_fiscale = '09054329991', registro_imprese = 'UD 09054329991',
    capitale_sociale = 50000, capitale_interamente_versato = 'si',
    telefono = '0432 000100', e_mail = 'info@valbruna.example', web = 'www.valbruna.example',
    tva_codice = 'EURO', gestione_valuta = 'si', colonne_etichette = 3,
    decimali_max_quantita = 4, decimali_max_prezzo = 4, decimali_max_prezzo_acq = 4
where codice = 'DEMO';

-- What a new customer, supplier or article starts with.
update arc.dit01 set
    gen_codice_cli = '110001', tpa_codice_cli = 'RD', tcc_codice_cli = '0', tlv_codice_cli = 'BASE',
    ts1_codice_cli = '0', tzo_codice_cli = '0', tsc_codice_cli = '0', tsp_codice_cli = 'MITT', tpo_codice_cli = 'FRAN',
    tag_codice_cli = '0', tp1_codice_cli = '0', tpf_codice_cli = '0', tst_codice_cli = '0', tar_codice_cli = '0',
    tcg_codice_cli = '0',
    gen_codice_frn = '210001', tpa_codice_frn = 'RD', tcf_codice_frn = '0', tla_codice_frn = 'BASE',
    ts2_codice_frn = '0', tzo_codice_frn = '0', tsc_codice_frn = '0', tsp_codice_frn = 'MITT', tpo_codice_frn = 'FRAN',
    tub_codice_art = '0', tiv_codice_vendite_art = '22', tiv_codice_acquisti_art = '22', tca_codice_art = '0',
    tni_codice_art = '0', tgm_codice_art = '0', tin_codice_art = '0', ts3_codice_art = '0', tp2_codice_art = '0',
    tum_codice_art = 'PZ', tsa_codice_art = '0', tcm_codice_art = '0', taa_codice_art = '0', taq_codice_art = '0'
where codice = 'DEMO';

-- The lots of timber, oil and glue are quantities, not serial numbers: a row with lots opens their list at once.
update arc.dit01 set gestione_manuale_matricole = 'si' where codice = 'DEMO';

update arc.dit03 set
    tdo_codice_preventivi = 'PREV', tdo_codice_ordini = 'ORDV', tdo_codice_bolle = 'BOLV', tdo_codice_ddt = 'DDTV',
    tdo_codice_fatture_accompagna = 'FAAV', tdo_codice_fatture_immediate = 'FAIV', tdo_codice_corrispettivi = 'CORV',
    tdo_codice_note_credito = 'NOCV'
where codice = 'DEMO';

update arc.dit04 set
    tda_codice_preventivi = 'PREA', tda_codice_ordini = 'ORDA', tda_codice_ddt = 'DDTA', tda_codice_fatture = 'FATA',
    tda_codice_fatture_differite = 'FADA', tda_codice_note_credito = 'NOCA'
where codice = 'DEMO';

update arc.dit05 set
    tma_codice_principale = 'SEDE', tmo_codice_apertura = 'APE', tmo_codice_chiusura = 'CHI',
    tmo_codice_rettifica_inventario = 'RETP', tmo_codice_finiti = 'CPRO', tma_codice_finiti = 'SEDE',
    tmo_codice_materie_prime = 'SPRO', tma_codice_materie_prime = 'SEDE', top_codice = 'ORDP',
    tla_codice_costo_standard = 'STD'
where codice = 'DEMO';

insert into arc.ese (dit_codice, codice, descrizione, data_inizio, data_fine, data_bilancio)
select 'DEMO', anno, concat('Esercizio ', anno), makedate(anno, 1), concat(anno, '-12-31'), concat(anno, '-12-31')
from (select @anno - 1 anno union select @anno union select @anno + 1) anni;

insert into arc.utn (codice, descrizione, supervisore, manutentore, salta_password, dit_codice)
values ('DEMO', 'Utente dimostrativo', 'si', 'si', 'si', 'DEMO');
