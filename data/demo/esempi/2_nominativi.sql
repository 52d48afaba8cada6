-- Customers (C...) and suppliers (F...). Triggers copy name and address from nom to cli and frn.

insert into nom (codice, descrizione1, via, cap, citta, provincia, tna_codice, tna_codice_legale, tva_codice, lingua,
    partita_iva, e_mail_amministrazione) values
('C001', 'Casa & Stile S.r.l.', 'Corso del Popolo 85', '35131', 'Padova', 'PD', 'IT', 'IT', 'EURO', 'italiano',
    '09154329990', 'amministrazione@casaestile.example'),
('C002', 'Mobili Ferraris S.n.c.', 'Via Nizza 210', '10126', 'Torino', 'TO', 'IT', 'IT', 'EURO', 'italiano',
    '09254329999', 'ufficio@mobiliferraris.example'),
('C003', 'Albergo Tre Larici', 'Via delle Terme 7', '33022', 'Arta Terme', 'UD', 'IT', 'IT', 'EURO', 'italiano',
    '09354329998', 'direzione@trelarici.example'),
('C004', 'Trattoria dell''Orso', 'Piazza del Mercato 2', '06049', 'Spoleto', 'PG', 'IT', 'IT', 'EURO', 'italiano',
    '09454329997', 'info@trattoriadellorso.example'),
('C005', 'Wohnhaus Lindner GmbH', 'Ahornstraße 14', '83022', 'Rosenheim', '', 'DE', 'DE', 'EURO', 'inglese',
    '999999999', 'einkauf@lindner.example'),
('F001', 'Segheria Val Degano S.r.l.', 'Località Chialina 5', '33025', 'Ovaro', 'UD', 'IT', 'IT', 'EURO', 'italiano',
    '09554329996', 'ordini@valdegano.example'),
('F002', 'Viterie Brianza S.p.A.', 'Via dell''Industria 31', '20851', 'Lissone', 'MB', 'IT', 'IT', 'EURO', 'italiano',
    '09654329995', 'vendite@viteriebrianza.example'),
('F003', 'Colorificio Adriatico S.r.l.', 'Via del Porto 18', '61122', 'Pesaro', 'PU', 'IT', 'IT', 'EURO', 'italiano',
    '09754329994', 'commerciale@coloradriatico.example');

update nom set via_legale = via, cap_legale = cap, citta_legale = citta, provincia_legale = provincia,
    codice_fiscale = if(tna_codice = 'IT', partita_iva, '');

insert into cli (codice, tpa_codice, tlv_codice, tsm_codice, tag_codice, tzo_codice, tsp_codice, tpo_codice, tiv_codice,
    gen_codice, tcc_codice, ts1_codice, tsc_codice, tar_codice, tcg_codice, tp1_codice, tpf_codice, tst_codice) values
('C001', 'RB3', 'BASE', '10', 'MF', 'NE', 'MITT', 'FRAN', '', '110001', '0', '0', '0', '0', '0', '0', '0', '0'),
('C002', 'BB60', 'BASE', '10+5', 'PG', 'NO', 'VETT', 'ADD', '', '110001', '0', '0', '0', '0', '0', '0', '0', '0'),
('C003', 'BB30', 'BASE', '', 'MF', 'NE', 'MITT', 'FRAN', '', '110001', '0', '0', '0', '0', '0', '0', '0', '0'),
('C004', 'RD', 'PUB', '', '0', 'CS', 'DEST', 'ASS', '', '110001', '0', '0', '0', '0', '0', '0', '0', '0'),
('C005', 'BB30', 'BASE', '5', '0', 'EST', 'VETT', 'ASS', 'N41', '110001', '0', '0', '0', '0', '0', '0', '0', '0');
update cli set tba_codice = 'BCV';

insert into ind (cli_codice, indirizzo, descrizione1, via, cap, citta, provincia, tna_codice)
values ('C001', 'TV', 'Casa & Stile, negozio di Treviso', 'Viale della Repubblica 9', '31100', 'Treviso', 'TV', 'IT');

insert into frn (codice, tpa_codice, tzo_codice, tsp_codice, tpo_codice, gen_codice, tcf_codice, tla_codice, ts2_codice,
    tsc_codice) values
('F001', 'BB60', 'NE', 'MITT', 'FRAN', '210001', '0', 'BASE', '0', '0'),
('F002', 'RB3', 'NO', 'VETT', 'ADD', '210001', '0', 'BASE', '0', '0'),
('F003', 'BB30', 'CS', 'VETT', 'FRAN', '210001', '0', 'BASE', '0', '0');
