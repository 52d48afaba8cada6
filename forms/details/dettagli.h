#pragma once

#include "platform/base/variant.h"

/// Opening the forms in which the user edits the postings of one document row.
///
/// Each function shows its form modally, or nothing to a user who may not run it. The forms store record by record on
/// `ARC.arcdit`, so inside the caller's transaction when there is one, which they neither commit nor roll back.
namespace zt {

/// The document row that a posting belongs to.
struct origine_riga {
    /// The kind of document: "movimenti magazzino", "ddt ven"...
    QString documento_origine;
    int doc_progressivo_origine = 0;
    int doc_riga_origine = 0;

    /// As a form's `codice` holds it, and as the parameters of `condizione_origine`: a list of the three.
    Variant codice() const;
    static origine_riga da_codice(const Variant& codice);
    /// The three columns, for an insert.
    std::vector<std::pair<QString, Variant>> colonne() const;
};

/// The where clause that finds a row's postings: `select("... where " + condizione_origine("ltm"), origine.colonne())`.
QString condizione_origine(const QString& tabella);

struct dati_centri {
    Date data_registrazione;
    QString gen_codice;
    QString art_codice;
    QString cfg_tipo, cfg_codice;
    QString descrizione;
    double numero_documento = 0;
    QString serie_documento;
    Date data_documento;
    /// In the company's currency.
    double importo_dare = 0, importo_avere = 0;
    /// In the document's; one that is 0 counts as its amount in the company's.
    double importo_dare_valuta = 0, importo_avere_valuta = 0;
    double cambio = 1;
    /// Empty for the current fiscal year.
    QString ese_codice;
};
/// Cost and revenue centres (`cem`), in TCARCEMINH. A row that has none is first shared out by the percentages of its
/// article, or else of its account.
void apri_centri_riga(const origine_riga& origine, const dati_centri& dati);

struct dati_commesse {
    double numero_documento = 0;
    Date data_documento, data_registrazione;
    QString serie_documento;
    QString cfg_tipo, cfg_codice;
    QString art_codice;
    QString descrizione;
    /// Offered by F7.
    QString descrizione_passata;
    QString costo_ricavo;
    /// Proposed; they may be empty.
    QString cms_codice, tipologia;
    /// With their sign.
    double quantita = 0, importo = 0;
};
/// Job orders (`cmm`), in TCARCMMINH.
void apri_commesse_riga(const origine_riga& origine, const dati_commesse& dati);

/// With the company's `controllo_commesse_ordini`, warns when no customer or production order of the job order has the
/// article. Nothing for an empty article.
void controlla_articolo_commessa(const QString& art_codice, const QString& cms_codice);

struct dati_ubicazioni {
    QString tmo_codice;
    QString art_codice;
    /// Proposed.
    QString tub_codice;
    Date data_registrazione;
    /// "carico", "scarico", "impegnato" or "ordinato".
    QString tipo_movimento;
    double quantita = 0;
};
/// Locations (`ubm`), in TCARUBMINH, which stays open until they add up to the quantity.
void apri_ubicazioni_riga(const origine_riga& origine, const dati_ubicazioni& dati);

struct dati_lotti {
    QString cfg_tipo, cfg_codice;
    QString art_codice, tma_codice, tmo_codice;
    /// The effect on stock: "incrementa", "decrementa", "approntato"...
    QString esistenza;
    /// Of the movements, when `tmo_codice` has none to give them.
    QString descrizione;
    QString serie_documento;
    Date data_registrazione, data_documento;
    double numero_documento = 0;
    double quantita = 0;
    /// The row of a sales delivery note whose lots are coming back; 0 for none.
    int progressivo_ddt = 0, riga_ddt = 0;
};
/// Lots with their quantities (`ltm`), in TCARLTMINH.
void apri_lotti_riga(const origine_riga& origine, const dati_lotti& dati);
/// Serial numbers one after another, in TCARLTM99INH. True when the user left it by "Manuale", asking for the other.
[[nodiscard]] bool apri_matricole_riga(const origine_riga& origine, const dati_lotti& dati);

struct dati_lavorazione {
    /// True creates the job; false opens `lct_progressivo`.
    bool creazione_modifica = true;
    QString cli_codice;
    QString serie_documento;
    int lct_progressivo = 0;
    Date data_registrazione, data_documento;
    QString art_codice;
    double numero_documento = 0;
    double quantita = 0;
};
/// The toll-processing job (`lct`) of a load, in TCRELCTINH. A new one is stored as soon as the form shows.
void apri_lavorazione_riga(const origine_riga& origine, const dati_lavorazione& dati);

} // namespace zt
