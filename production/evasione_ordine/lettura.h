#pragma once

#include "production/evasione_ordine.h"

#include <map>
#include <optional>
#include <vector>

/// The order and its component rows as a fulfilment reads them: without locks to ask the questions, under a row lock
/// to write.
namespace zt::evasione {

struct ordine_letto {
    int progressivo = 0;
    QString art_codice, situazione, top_codice, frn_codice, lot_codice;
    QString tmo_codice_finiti, tma_codice_finiti, tmo_codice_materie_prime, tma_codice_materie_prime;
    QString cms_codice, tipologia, serie_documento;
    QString abilita_evasione;
    double quantita = 0, quantita_evasa = 0;
    double numero_documento = 0;
    Date data_documento;
    int ovr_progressivo = 0, ovr_riga = 0;
    bool avanzamento_fasi = false;
    // Of its document type.
    bool conferma_evasione = false, scarico_componenti_interattivo = false, scarico_prima_fase = false;
    bool valorizzazione_finito_costo_standard = false;
    /// The standard-cost list: the finished-goods warehouse's, else the company's.
    QString tla_codice_costo_standard;
    /// The movement that unloaded its components at a phase, 0 when none did.
    int mmt_scarico_fase = 0;

    double residuo() const { return quantita - quantita_evasa; }
    /// Its components were unloaded at a phase, so that the fulfilment unloads none and loads what they cost.
    bool componenti_scaricati() const { return mmt_scarico_fase != 0; }
};

/// Raises, naming the order, when there is none. With `blocca` the row is locked and read as it stands.
ordine_letto leggi_ordine(int progressivo, bool blocca);

/// `progressivo` when that movement exists, else 0; with `blocca` read as it stands and kept from deletion.
int movimento_esistente(int progressivo, bool blocca);

struct riga_letta {
    int riga = 0;
    QString art_codice, art_codice_prelevato, tma_codice;
    double quantita = 0, quantita_evasa = 0, quantita_approntata = 0, quantita_prelevata = 0;
    /// Of its warehouse: anything but "no" keeps the component in it.
    QString ignora_articoli_produzione;
    /// As they stand, which the fulfilment records for its reversal.
    QString art_codice_standard, situazione;
    /// Of its article.
    QString tipo_articolo, lotti, scarico_lotti_automatico;
    QString art_descrizione;
    /// Its quantity decimals.
    int decimali = 4;

    /// The article that the row unloads: the substitute picked, when there is one.
    const QString& articolo() const { return art_codice_prelevato.isEmpty() ? art_codice : art_codice_prelevato; }
};

/// The component rows by `riga`, those whose warehouse is unknown left out. With `blocca` they are locked and read as
/// they stand. Without `sostituti` a substitute picked is left out, and each row is read with its planned article: the
/// interactive unload offers and unloads what was planned.
std::vector<riga_letta> leggi_righe(int progressivo, bool blocca, bool sostituti = true);

/// The quantity rule of one component row for this request.
quota_componente quota_di(const richiesta_evasione& richiesta, const ordine_letto& ordine, const riga_letta& riga);

/// The quantity that the row unloads for this request: the interactive one when there is one.
double quantita_da_scaricare(const richiesta_evasione& richiesta, const ordine_letto& ordine, const riga_letta& riga);

/// The row's movement row is written: its article is "fiscale", its warehouse does not keep it, and it moves.
bool riga_movimentata(const riga_letta& riga, double quantita);

/// The lot movements prepared for the row, `ltm` ids and quantities by id; with `blocca` locked.
struct lotto_approntato {
    int progressivo = 0;
    QString lotto;
    double quantita = 0;
};
std::vector<lotto_approntato> lotti_approntati(int progressivo, int riga, bool blocca);

/// The unload's movement kind asks for lots.
bool lotti_scarico(const ordine_letto& ordine);

/// The prepared lots of a row must be shared out by the user: some of them and an "acconto", or a "saldo" that
/// unloads another quantity than the row still needed while more than one lot movement is prepared.
bool ripartizione_necessaria(const richiesta_evasione& richiesta, const ordine_letto& ordine, const riga_letta& riga,
                             double quantita, std::size_t lotti);

/// Writes, inside the caller's transaction and under the lock of `ordine` that the caller holds, the one movement that
/// unloads every component row's whole quantity at its production cost, dated today, with the postings a fulfilment
/// makes and the row's prepared lots taken over as by a "saldo"; every row becomes "evaso", wholly used, nothing left
/// prepared. What it changed on the rows is recorded in `oer` under the movement's key for its reversal. Gives that
/// key. `ordine` must not ask for the interactive unload.
int scrivi_scarico_fase(const ordine_letto& ordine);

} // namespace zt::evasione
