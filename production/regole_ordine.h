#pragma once

#include <QColor>
#include <QString>

#include <optional>

/// The rules of the production-order form over plain values: which controls an order's state enables, the defaults
/// that a document type or a job order brings, and the checks of its quantities. The form fetches the values, calls
/// these and stores or shows what they say.
namespace zt::regole_ordine {

/// The part of the form that has the focus.
enum class parte { codice, campi, griglia, righe };

/// What the enabling of the header and its buttons depends on.
struct stato_ordine {
    parte parte_attiva = parte::codice;
    bool nuovo = false;       ///< the header is being inserted
    bool memorizzato = false; ///< a saved order is shown (its `progressivo` is not 0)
    bool in_modifica = false; ///< the header dataset is in edit or insert
    /// The user may not write here: a read-only program (`abr_id`), a user with `vietata_modifica` "si", or the
    /// company's history year. The buttons that write by statements of their own stay disabled then.
    bool sola_lettura = false;
    QString situazione; ///< "inserito", "evaso parziale" or "evaso"
    bool avanzamento_fasi = false;
    bool fase_corrente = false; ///< a cycle line is started or completed (`fas_codice` not empty)
    bool conto_lavoro = false;  ///< the order has a subcontractor
    QString documento_origine;
    int ovr_progressivo = 0;
    double quantita_evasa = 0;
    bool con_articolo = false;        ///< the order names the article to produce
    bool variabili_formula = false;   ///< that article has formula variables (`arv`)
    bool lotti_materie_prime = false; ///< the raw-material movement kind manages lots
    bool usa_top_codice = true;       ///< company setting
    bool accettazione_ordini = false; ///< the user's `accettazione_ordini_produzione`
    bool conferma_evasione = false;   ///< the document type's `conferma_evasione`
};

/// The header's controls and buttons: true is enabled (editable, for a field).
struct abilitazioni_testata {
    bool tipo_esplosione = false; ///< also the tab stop of the finished article
    bool articolo_finito = false;
    bool quantita_finiti = false;
    bool movimenti_depositi = false; ///< the two movement kinds and the two warehouses
    bool lettore = false;
    bool fornitore = false;
    bool top_codice = false;
    bool abilita_evasione = false;
    bool abilita_evasione_visibile = false;
    bool cancella_con_collegati = false;
    bool carico_produzione = false; ///< also "storno movimenti"
    bool situazione_fasi = false;
    bool ordine_memorizzato = false; ///< the label prints and "ciclo lavorazione"
    bool varia_deposito_righe = false;
    bool assegna_date_lavoro = false;
    bool aggiorna_data_consegna = false;
    bool evadi = false;
    bool avanzamento = false;
    bool visualizza_variabili = false;
    bool aggiorna_dsb = false;
    bool strumenti_conto_lavoro = false;
    bool storno_evasione = false;
    bool chiusura_ordine = false;
    bool movimento_carico = false;
    bool documenti_conto_lavoro = false; ///< "ordine conto lavoro", "ddt conto lavoro"
    bool ordine_cliente = false;
    bool documento_origine = false;
    bool lotti_ordine = false;
    bool distinta_prelievo = false;
    bool documenti_allegati = false;
};

abilitazioni_testata abilitazioni(const stato_ordine& stato);

/// What the enabling of the row buttons adds to the order's state.
struct stato_riga {
    bool semilavorato = false;
    bool richieste_acquisto = false; ///< the row has purchase requests of kind "ordini produzione"
    bool lotti_articolo = false;     ///< the row article manages lots
    double quantita_evasa = 0;
    bool memorizzata = false; ///< the row is saved (for the equivalents buttons of the rows panel)
};

struct abilitazioni_righe {
    bool griglia = false; ///< the purchase requests, "crea non conformità", "cruscotto": the grid has the focus
    bool ordine_produzione = false;
    bool annulla_rda = false;
    bool lotti = false;
    bool movimenti_scarico = false;
    bool equivalenti = false; ///< the two equivalents buttons of the rows panel
};

abilitazioni_righe abilitazioni(const stato_ordine& ordine, const stato_riga& riga);

/// The header values that a document type, or without one the company, sets.
struct valori_testata {
    QString serie_documento;
    QString avanzamento_fasi;
    QString fasi_non_sequenziali;
    QString tipo_esplosione;
    QString tmo_codice_finiti;
    QString tma_codice_finiti;
    QString tmo_codice_materie_prime;
    QString tma_codice_materie_prime;
};

/// The header after a change of document type.
struct scelta_tipo_documento {
    const valori_testata* tipo = nullptr; ///< the document type's row; null when there is none
    /// The company's defaults, with the passed explosion kind and, for a sub-order, the passed finished-goods
    /// warehouse in their place.
    valori_testata ditta;
    bool sottordine = false; ///< a sub-order of a tree keeps its finished-goods warehouse
    QString tma_conto_terzi; ///< the subcontractor's warehouse, which then takes the raw materials
};

/// `attuali` with the values of the document type, or the company's without one. An empty warehouse, of finished
/// goods or of raw materials, takes the default finished-goods one.
valori_testata valori_tipo_documento(valori_testata attuali, const scelta_tipo_documento& scelta);

/// Whose warehouse a job order proposes.
enum class origine_deposito { commessa, sottocommessa };

struct proposta_deposito {
    QString tma_codice;
    origine_deposito origine = origine_deposito::commessa;
};

/// The warehouse that the job order (`deposito_commessa`) or its sub-job (`deposito_sottocommessa`, empty when it
/// has none) proposes in place of the order's, if any: the job order's when the sub-job has none, else the sub-job's.
std::optional<proposta_deposito> deposito_commessa(const QString& deposito_ordine, const QString& deposito_commessa,
                                                   const QString& deposito_sottocommessa);

/// The question that proposes it for the finished goods (`finiti`) or the raw materials.
QString domanda_deposito(bool finiti, origine_deposito origine);

/// A typed quantity in the article's unit: rounded to its decimals when that differs from rounding to 4.
double quantita_in_unita(double quantita, int decimali);

/// What a check says: nothing when the value passes; a refusal stops the save and puts the focus back.
struct esito {
    QString messaggio;
    bool rifiuta = false;
    explicit operator bool() const { return !messaggio.isEmpty(); }
};

/// The change of an order's finished quantity.
struct quantita_finito {
    double quantita = 0;
    double quantita_evasa = 0;
    double quantita_iniziata = 0; ///< the largest of its started cycle lines
    bool memorizzato = false;
    bool variata = false;
    bool evaso = false;
    bool fase_corrente = false; ///< phase progress with a current phase
};

esito controllo_quantita_finito(const quantita_finito& valori);

/// The row's used quantity against its quantity.
esito controllo_quantita_componente(double quantita, double quantita_evasa);

/// The row's prepared quantity against what is left to use.
esito controllo_quantita_approntata(double quantita, double quantita_evasa, double quantita_approntata);

/// Whether a component quantity per piece of the finished quantity is whole in the component's unit decimals
/// (3 for 7 at 2 decimals: 0,428571 against 0,43 is not). Without a finished quantity there is nothing to compare.
bool multiplo_del_finito(double quantita, double quantita_finiti, int decimali);

/// A stock figure: red below 0, yellow at 0, lime above.
QColor colore_esistenza(double esistenza);

/// The row's warehouse cell by its purchases (`oar` "si", `rda` "si" or "autorizzata"), for a row "inserito" or
/// "evaso parziale"; invalid where the grid's own colour stays.
QColor colore_deposito(const QString& situazione, const QString& oar, const QString& rda);

/// The row's article cell: a substitute picked, an open non-conformity, a planned article replaced.
QColor colore_articolo(const QString& art_codice_prelevato, const QString& nca, const QString& art_codice_standard);

} // namespace zt::regole_ordine
