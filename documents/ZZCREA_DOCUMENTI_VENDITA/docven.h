#pragma once

#include "platform/base/date.h"

#include <QStringList>

/// The records of a DOCVEN.TXT file, as typed values, apart from checking them and from writing documents. The format
/// is described in docs/docven.md.
namespace zt::docven {

enum class tipo_record { cliente, articolo, testata, riga, piede, altro };

/// A customer to create or update, and its name.
struct record_cliente {
    QString codice, descrizione1, descrizione2, via, cap, citta, provincia;
    /// The suite's own code of the nation, not the ISO one.
    QString tna_codice;
    QString partita_iva, codice_fiscale, tva_codice, tpa_codice, codice_abi, codice_cab, iban, telefono, cellulare;
    QString e_mail_fatture, e_mail_amministrazione, tzo_codice, tsc_codice, codice_ufficio_pa, e_mail_pec, tar_codice;
    QString tiv_codice;
    Date data_esenzione_iva;
    QString invio_mail, fattura_elettronica;
};

struct record_articolo {
    QString codice, descrizione1, descrizione2, tum_codice, tca_codice, tsa_codice;
    double peso_netto = 0, volume = 0;
    QString codice_alternativo, note;
};

struct record_testata {
    QString tdo_codice, tmo_codice, tma_codice, tmo_codice_collegato, tma_codice_collegato;
    Date data_documento;
    double numero_documento = 0;
    QString cli_codice, riferimento, data_riferimento, nostro_riferimento;
    /// The percentage that the file gives beside it is read and dropped: the header takes its discount from the code.
    QString tsm_codice_sconto;
    double importo_sconto = 0, importo_bollo = 0, importo_spese_incasso = 0, importo_spese_trasporto = 0;
    double importo_spese_extra = 0;
    QString codice_cup, codice_cig;
    /// The delivery address.
    QString descrizione1, descrizione2, via, cap, citta, provincia;
    /// The ISO code of the delivery nation, as the file gives it.
    QString tna_codice;
    QString tpa_codice, indirizzo, tcc_codice, cli_codice_fatturazione, note;
};

struct record_riga {
    /// Empty for a description row.
    QString art_codice, art_descrizione1, art_descrizione2;
    double quantita = 0, prezzo = 0;
    QString tsm_codice_righe;
    double tsm_percentuale_righe = 0;
    QString tsm_codice_righe_art;
    double tsm_percentuale_righe_art = 0, importo_sconto_righe = 0;
    QString tipo_movimento;
    double importo = 0;
    QString tiv_codice, gen_codice, note_righe;
};

/// The fields of a line: the texts between each pair of double quotes from the fifth character on, trimmed.
struct campi_letti {
    QStringList testi;
    /// The last quote opens a field that the line does not close: the line was cut inside it.
    bool interrotta = false;
};

/// The kind of a line, from its first three characters (`"T"` ...), and its fields. A line of another kind has no
/// fields.
tipo_record tipo_riga(const QString& riga);
campi_letti campi_riga(const QString& riga);

/// The first number, in size, that the amount and quantity columns cannot hold.
inline constexpr double numero_massimo = 1e12;

/// Reads the lines of a file one after the other. A record with fewer fields than its kind has leaves the others
/// empty, so that the checks of the first pass judge what the second pass writes. Numbers are Italian ("1.234,5";
/// "7.35" too) and an empty one counts as 0; one that does not convert, or of `numero_massimo` or more, is an error,
/// and so is a line cut inside a field. Dates are "31/12/2026".
class lettore {
public:
    /// Reads a line into the record of its kind, and gives the kind.
    tipo_record leggi(const QString& riga);

    const record_cliente& cliente() const { return cliente_; }
    const record_articolo& articolo() const { return articolo_; }
    const record_testata& testata() const { return testata_; }
    const record_riga& riga() const { return riga_; }

    /// What did not convert in the last line read, as messages for the user that name the field:
    /// "data documento [31/02/2026] non valida", "quantità [1x] non è un numero", "quantità [1000000000000] fuori dai
    /// limiti", "prezzo senza le virgolette di chiusura: la linea è interrotta".
    const QStringList& errori() const { return errori_; }

    /// Forgets the last record of every kind.
    void azzera();

private:
    record_cliente cliente_;
    record_articolo articolo_;
    record_testata testata_;
    record_riga riga_;
    QStringList errori_;
};

} // namespace zt::docven
