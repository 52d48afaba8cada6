-- Prices, valid from the start of last year.

set @dal = makedate(@anno - 1, 1), @al = '2999-12-31';

insert into lsv (tlv_codice, art_codice, prezzo, data_inizio, data_fine) values
('BASE', 'TAV160', 640, @dal, @al),
('BASE', 'TAV200', 820, @dal, @al),
('BASE', 'SED01', 78.5, @dal, @al),
('BASE', 'SGA01', 64, @dal, @al),
('BASE', 'LIB05', 510, @dal, @al),
('BASE', 'OLIO', 21.9, @dal, @al),
('BASE', 'PIANO160', 390, @dal, @al),
('BASE', 'GAMBA72', 48, @dal, @al),
('PUB', 'TAV160', 1090, @dal, @al),
('PUB', 'TAV200', 1390, @dal, @al),
('PUB', 'SED01', 135, @dal, @al),
('PUB', 'SGA01', 109, @dal, @al),
('PUB', 'LIB05', 870, @dal, @al);

insert into lsa (tla_codice, art_codice, prezzo, data_inizio, data_fine) values
('BASE', 'ROVERE30', 68, @dal, @al),
('BASE', 'FAGGIO25', 31.5, @dal, @al),
('BASE', 'OLIO', 12.4, @dal, @al),
('BASE', 'COLLA', 4.85, @dal, @al),
('BASE', 'VITE5X50', 0.0325, @dal, @al),
('BASE', 'STAFFA', 1.15, @dal, @al),
('BASE', 'FELTRO', 0.042, @dal, @al),
('STD', 'TAV160', 255, @dal, @al),
('STD', 'TAV200', 330, @dal, @al),
('STD', 'SED01', 30, @dal, @al),
('STD', 'SGA01', 24.5, @dal, @al),
('STD', 'LIB05', 205, @dal, @al),
('STD', 'PIANO160', 144, @dal, @al),
('STD', 'GAMBA72', 15.7, @dal, @al);
