-- The names of the PDFs of the documents sent one by one: kind, customer, number and series, each with its label,
-- such as documento_fatturaimmediata_intestatario_C002_..._numero_000000001_serie_A.pdf.

update arc.dit set stampa_pdf_parte_01 = 'tipo documento', stampa_pdf_parte_02 = 'intestatario',
    stampa_pdf_parte_03 = 'numero documento', stampa_pdf_parte_04 = 'serie documento',
    stampa_pdf_parte_05 = 'nessuno', descrizione_campi_pdf = 'si'
where codice = 'DEMO';

-- Where the immediate invoices and the DDTs go when the company sends its PDFs by FTP (`cartella_pdf` "ftp"): the
-- invoices to the customers' portal, the DDTs to the carrier's. The passwords are the user's to enter.
update tdo set server_ftp = 'ftp://ftp.fatture.example.it/', utente_ftp = 'valbruna', password_ftp = '',
    cartella_ftp = 'fatture/in_arrivo', modalita_passiva_ftp = 'si'
where codice = 'FAIV';

update tdo set server_ftp = 'ftp.trasporti.example.it', utente_ftp = 'valbruna_ddt', password_ftp = '',
    cartella_ftp = '', modalita_passiva_ftp = 'no'
where codice = 'DDTV';
