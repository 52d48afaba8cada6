#pragma once

#include <QString>

#include <array>
#include <vector>

namespace zt {

/// What the issuing of one kind of sales document needs to know about it, in one place: its tables, its counter, the
/// company settings that head and caption its pages, how its mail and attachments are found.
struct tipo_stampa_vendita {
    /// "preventivo", "preventivo nominativi", "ordine", "bolla", "ddt", "ddt fornitori", "fattura accompagnatoria",
    /// "fattura immediata", "fattura differita", "nota credito", "corrispettivo".
    QString tipo_documento;
    /// The family's letter: p, o, b, d, f or c.
    QChar lettera;
    /// The counter of its numbers (`cnt.tipo`).
    QString tipo_numerazione;
    /// The company setting whose value heads the pages ("marchio", "descrizione", or pre-printed paper).
    QString impostazione_intestazione;
    /// Of the company settings `prima_copia_X` to `quarta_copia_X`; empty when the kind has no copy captions.
    QString suffisso_copie;
    /// Which of the holder's addresses its mail goes to, and the kind's key in the contacts per document (`nmldoc`).
    QString indirizzo_documento_email, tipo_documento_nmldoc;
    /// The suffix of the article's model column (`art.template_X`), and the one of the professional variant.
    QString suffisso_modello, suffisso_modello_professionisti;
    /// The source text of the RMA rows that follow its number; empty when none do.
    QString documento_origine_rmr;
    /// The flag of the customer's attachments (`cld`) and of the article's (`ara`); empty when there are none.
    QString allegati_cliente, allegati_articolo;
    /// The party's column of the sending mode ("stampa", "mail diretta", "mail interattiva").
    QString modalita_invio;
    /// The lookup of the documents of this kind, and its view.
    QString lookup, lookup_vista;
    /// The issued document may be copied into a linked company.
    bool copia_collegata = true;
    /// The selection's column of the customer's note code for the kind (`cli_tcd_codice_ddt`...); empty for none.
    QString note_cliente;

    /// Its issue records when the goods set off: the header takes the transport start that was printed.
    bool inizio_trasporto = false;
    /// The `tipo_documento` of the warehouse movements that its issue writes.
    QString tipo_documento_movimenti = "fattura";
    /// The party's address column that its dispatch by mail tries first; empty for none.
    QString email_invio = "e_mail_fatture";

    /// The header, rows, VAT lines, instalments, attachments and transport schedule of the family: `fvt`, `fvr`...
    QString testata() const { return tabella('t'); }
    QString righe() const { return tabella('r'); }
    QString righe_iva() const { return tabella('i'); }
    QString rate() const { return tabella('p'); }
    QString allegati_righe() const { return tabella('d'); }
    QString scheda_trasporto() const { return tabella('s'); }
    /// The header table searched for a number already used.
    QString tipo_esistenza() const { return testata(); }
    /// The source text of the postings made from its rows: "fattura immediata ven".
    QString documento_origine() const { return tipo_documento + " ven"; }
    /// The party is a name of `nom`, or a supplier, rather than a customer.
    bool per_nominativi() const { return tipo_documento == "preventivo nominativi"; }
    bool per_fornitori() const { return tipo_documento == "ddt fornitori"; }
    /// The groups of kinds that the rules name: both quote kinds, the four invoice kinds, both DDT kinds.
    bool preventivo() const { return tipo_documento.startsWith("preventivo"); }
    bool fattura() const { return tipo_documento.startsWith("fattura") || tipo_documento == "nota credito"; }
    bool ddt() const { return tipo_documento.startsWith("ddt"); }
    /// Quotes and orders: printed with "stampa" only, written for the run in one transaction.
    bool preventivo_od_ordine() const { return preventivo() || tipo_documento == "ordine"; }
    /// "stampa prezzo" prints the prices on the delivery notes of a customer who has them left out.
    bool prezzo_facoltativo() const { return tipo_documento == "bolla" || tipo_documento == "ddt"; }
    /// The carrier's transport schedule may follow the document: a DDT, to a customer or a supplier, a bill or an
    /// accompanying invoice.
    bool con_scheda_trasporto() const {
        return ddt() || tipo_documento == "bolla" || tipo_documento == "fattura accompagnatoria";
    }
    /// "aggiorna numerazione" starts ticked: deferred invoices have their numbers from the run that makes them.
    bool numera_in_stampa() const { return tipo_documento != "fattura differita"; }

    /// Documents that travel with the goods: their legal address is the one that prints when both are the same.
    bool accompagna_merce() const {
        return ddt() || tipo_documento == "bolla" || tipo_documento == "fattura accompagnatoria";
    }
    /// The article model column for this run.
    QString colonna_modello(bool professionisti) const {
        return "template_" + (professionisti ? suffisso_modello_professionisti : suffisso_modello);
    }

private:
    QString tabella(char ultima) const { return QString(lettera) + 'v' + ultima; }
};

/// The eleven kinds.
const std::vector<tipo_stampa_vendita>& tipi_stampa_vendita();
/// The kind of that name; an unknown name is an error.
const tipo_stampa_vendita& tipo_stampa(const QString& tipo_documento);

/// A program that opens the issuing form on one kind: its form class is "T" followed by the code.
struct programma_stampa_vendita {
    const char* classe;
    const char* tipo_documento;
    /// The professional (withholding-tax) variant.
    bool professionisti = false;
};

/// The fourteen programs.
inline constexpr std::array<programma_stampa_vendita, 14> programmi_stampa_vendita{{
    {"TSTAPREV", "preventivo"},
    {"TSTAPREVNOM", "preventivo nominativi"},
    {"TSTAORDV", "ordine"},
    {"TSTAORDVP", "ordine", true},
    {"TSTABOLV", "bolla"},
    {"TSTADDTV", "ddt"},
    {"TSTADDTF", "ddt fornitori"},
    {"TSTAFAAV", "fattura accompagnatoria"},
    {"TSTAFAIV", "fattura immediata"},
    {"TSTAFAIVP", "fattura immediata", true},
    {"TSTAFADV", "fattura differita"},
    {"TSTANOCV", "nota credito"},
    {"TSTANOCVP", "nota credito", true},
    {"TSTACORV", "corrispettivo"},
}};

} // namespace zt
