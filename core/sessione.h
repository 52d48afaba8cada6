#pragma once

#include "platform/base/variant.h"

#include <QStringList>

#include <array>
#include <map>

namespace zt {

/// 31/12/2999, the end of a validity period that is still open.
inline constexpr Date data_fine_illimitata = Date::from_serial(401'768);

/// What the selection routines filtered on, in words, for the selection page of a print. Empty for no filter.
struct testi_filtro {
    QString testo_filtro_articoli, testo_filtro_centri, testo_filtro_clienti, testo_filtro_commesse,
        testo_filtro_cespiti, testo_filtro_fornitori, testo_filtro_piano_conti, testo_filtro_filiali_clienti,
        testo_filtro_nominativi, testo_filtro_agenti, testo_filtro_causali_produzione,
        testo_filtro_categorie_contabili_clienti, testo_filtro_causali_contabili, testo_filtro_documenti_entrata,
        testo_filtro_documenti_uscita, testo_filtro_gruppi_merceologici, testo_filtro_depositi,
        testo_filtro_causali_movimenti_magazzino, testo_filtro_codice_pagamento, testo_filtro_scadenze_pagamento,
        testo_filtro_voci_analitica, testo_filtro_vuoti;

    /// All of them in this order, each with the name of its report column ("filtro_articoli").
    std::vector<std::pair<QString, QString>> elenco() const;
};

/// The last filter typed in a lookup.
struct filtro_ricordato {
    QString testo;
    QString tipo;
};

/// The values of the current login. Those of the user, company and year are loaded by `ARC` and only read elsewhere;
/// any other setting is in `ARC.utn` and `ARC.dit`. Display formats come from the decimals: see `formato_numero`.
struct valori_sessione {
    // The user.
    QString utente_corrente;
    bool supervisore = false;

    // The company.
    QString ditta_corrente;
    bool storico = false; ///< the login works on the company's history database
    QString valuta_ditta;
    int decimali_importo = 2;    ///< of the company currency
    int decimali_prezzo = 6;     ///< of sale prices in the company currency
    int decimali_prezzo_acq = 6; ///< of purchase prices in the company currency
    int decimali_max_quantita = 4;
    int decimali_max_prezzo = 6;
    int decimali_max_prezzo_acq = 6;
    bool codice_nom_numerico = false;
    bool codice_articolo_numerico = false;
    bool codice_matricola_numerico = false;
    bool codice_cespite_numerico = false;
    /// The key combinations of special prices, promotions and supplier special prices, in search order.
    QStringList listini, promozioni, listini_frn;
    QString cartella_documenti_ditta;
    QString marchio_ditta; ///< the path of the company's brand image

    // The fiscal year, and the one before it (empty and closed when there is none).
    QString esercizio_corrente;
    Date data_inizio, data_fine, data_bilancio;
    bool esercizio_chiuso = false;
    bool esercizio_chiuso_magazzino = false;
    QString esercizio_precedente;
    Date data_inizio_precedente, data_fine_precedente, data_bilancio_precedente;
    bool esercizio_chiuso_magazzino_precedente = true;

    // From the command line. Whoever takes one of the first three clears it.
    QString codice_gesarc;      ///< the record that an archive program opens on
    QString progressivo_gesven; ///< the document that a document program opens on
    bool stampa_diretta_pdf = false;
    bool schedulato = false; ///< nobody is at the keyboard

    /// Filled before `esegui_programma` and read by the opened form before its base's show clears them. Index 29 is
    /// the row that a document form starts on, 30 the document to open, 31 "inserimento" or "modifica".
    std::array<Variant, 32> valori_passati;

    // Lookups.
    Variant risultato_lookup;   ///< the start key going in, the chosen key coming out
    bool lookup_aperto = false; ///< raised by every lookup when it shows
    bool stampa_dopo_lookup = false;
    QString ultimo_testo_ricerca;
    /// By lookup name; present only when the user's `automatismo_vis` is "si".
    std::optional<std::map<QString, filtro_ricordato>> memoria_lookup;

    // Shared by the form bases.
    double fattore_risoluzione = 1;
    bool layout_touch = false;
    bool campi_in_controllo = false;
    bool memorizzazione_in_corso = false;
    QString filtro_gesarc;
    Variant codice_record_inserito;
    int pagina_iniziale_gesarc = 0;
    int decimali_importo_documento = 2; ///< of the currency of the document being edited
    bool avviso_numerazione = true;     ///< lowered when the user asks not to be warned of gaps again
    testi_filtro filtri;
};

extern valori_sessione sessione;

/// The value of "<nome>value</nome>" or "[nome]value[/nome]" among the arguments, trimmed; empty when absent.
/// The name may be in any case, and a value with blanks may span several arguments.
QString valore_tag(const QString& nome, const QStringList& argomenti);
/// The same on the command line of this process.
QString valore_tag(const QString& nome);

/// "<nome>valore</nome>"
QString componi_tag(const QString& nome, const QString& valore);

/// Copies into `sessione` the tags codice_gesarc, progressivo_gesven, stampa_diretta_pdf and schedulato.
void leggi_tag_sessione(const QStringList& argomenti);

} // namespace zt
