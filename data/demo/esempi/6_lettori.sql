-- Acquisition modes of the code reader: typed codes, and "code;quantity;price;lot" in a text file or a spreadsheet;
-- and the terminal's file of production: "order;article;quantity;kind", for the batch fulfilment of the orders.

insert ignore into arc.las (codice, descrizione, periferica_lettura, nome_file, file_excel, separatore, mantieni_file,
    codice_articolo_colonna, inizio_codice_articolo, lunghezza_codice_articolo,
    quantita_colonna, inizio_quantita, lunghezza_quantita,
    prezzo_colonna, inizio_prezzo, lunghezza_prezzo,
    codice_lotto_colonna, inizio_codice_lotto, lunghezza_codice_lotto)
values
('TASTIERA', 'Codici digitati o letti come da tastiera', 'file da lettore', 'c:\\zt\\lettore.txt', 'no', ';', 'no',
    1, 1, 30, 2, 31, 12, 3, 43, 14, 4, 57, 30),
('TERMINALE', 'File di testo del terminale portatile', 'file', 'c:\\zt\\terminale.txt', 'no', ';', 'si',
    1, 1, 30, 2, 31, 12, 3, 43, 14, 4, 57, 30),
('FOGLIO', 'Foglio di calcolo', 'file', 'c:\\zt\\terminale.xlsx', 'si', ';', 'no',
    1, 1, 30, 2, 31, 12, 3, 43, 14, 4, 57, 30);

insert ignore into arc.las (codice, descrizione, periferica_lettura, nome_file, file_excel, separatore, mantieni_file,
    progressivo_evasione_colonna, inizio_progressivo_evasione, lunghezza_progressivo_evasione,
    codice_articolo_colonna, inizio_codice_articolo, lunghezza_codice_articolo,
    quantita_colonna, inizio_quantita, lunghezza_quantita,
    tipo_evasione_colonna, inizio_tipo_evasione, lunghezza_tipo_evasione)
values
('EVAORDP', 'Produzione rilevata dal terminale portatile', 'file', 'c:\\zt\\produzione.txt', 'no', ';', 'si',
    1, 1, 10, 2, 11, 30, 3, 41, 12, 4, 53, 10);
