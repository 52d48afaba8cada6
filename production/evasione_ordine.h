#pragma once

#include "core/database.h"

#include <map>
#include <vector>

/// The fulfilment of a production order: what was produced is loaded at its cost, the components are unloaded with
/// their lots, locations and job orders, and the order, its rows, its cycle and the customer-order row it serves are
/// brought up to date. The order form (one order, or its whole tree of sub-orders) and the batch (EVAORDP) run the same
/// routine; they differ only where `modo_evasione` says.
///
/// Everything that is asked is asked before the transaction: the open references of each order, the interactive
/// component quantities and the sharing out of prepared lots. evadi_ordine() then runs inside the caller's transaction,
/// locks the order, its rows and its customer-order row, checks again that nobody has fulfilled or changed it since it
/// was read, and writes; the forms of postings it cannot make alone (a job order, a lot or a location to choose) open
/// once the transaction has ended.
namespace zt {

/// Who fulfils: the order form or the batch. They differ in the component share, the cost date, the party and job
/// order of the movements, the picked quantity, the rounding of the produced quantity and the open-references
/// question.
enum class modo_evasione { ordine, batch };

/// A component row in the interactive unload, as TEVAORDPINT shows it: the user changes `quantita`.
struct materia_prima {
    int progressivo = 0, riga = 0;
    QString art_codice_finito, art_codice, art_descrizione;
    /// Proposed, and to unload.
    double quantita_calcolata = 0, quantita = 0;
    /// What the row had used before.
    double quantita_evasa = 0;
    QString tma_codice;
    QString ignora_articoli_produzione;
};

/// A lot movement prepared ("approntato") for a component row, and how much of it the new unload row takes.
struct lotto_scelto {
    /// The `ltm` row.
    int progressivo = 0;
    QString lotto;
    /// What it held when it was read. With "acconto" the rest stays prepared for the row; with "saldo" it is freed.
    double approntato = 0;
    /// Taken by the unload row; 0 takes none of it.
    double quantita = 0;
};

/// One fulfilment of one order.
struct richiesta_evasione {
    modo_evasione modo = modo_evasione::ordine;
    int progressivo = 0;
    /// The quantity produced; more than 0.
    double quantita = 0;
    /// "saldo" closes the order, "acconto" leaves it open.
    QString saldo_acconto = "saldo";
    /// Unload each component's whole remaining quantity.
    bool saldo_materie_prime = false;
    /// "non considerare il valore dello scarto": the cost is spread over the whole remaining quantity.
    bool scarti = false;
    /// Of the movements.
    Date data_registrazione;
    /// The batch's work row offers this quantity, which its component share compares with `quantita`.
    double quantita_offerta = 0;
    /// The interactive unload's quantities by component row, as TEVAORDPINT left them; empty otherwise.
    std::map<int, double> quantita_interattive;
    /// The prepared lots shared out by the user (TCARLTMEVAPP), by component row.
    std::map<int, std::vector<lotto_scelto>> lotti_scelti;
    /// The order's `quantita_evasa` and `situazione` as read when the questions were asked (prepara_evasione() sets
    /// them): evadi_ordine() refuses an order that has moved on since.
    double quantita_evasa_letta = 0;
    QString situazione_letta;
};

/// A component row whose prepared lots the user must share out before the order is written.
struct lotti_da_scegliere {
    int riga = 0;
    QString art_codice;
    /// What the unload row takes, and so what the lots may cover at most.
    double quantita = 0;
};

/// What must be asked before the order is written.
struct domande_evasione {
    /// The text of the open-references question ("sono presenti i seguenti riferimenti aperti..."), empty when the
    /// order has none; only the order form asks it.
    QString riferimenti_aperti;
    /// The document type asks for the component quantities (`scarico_componenti_interattivo`): these are the
    /// proposals for TEVAORDPINT, one per component row whose article and warehouse are known.
    bool scarico_interattivo = false;
    std::vector<materia_prima> materie_prime;
};

/// Raises "la quantità da evadere deve essere maggiore di zero" unless `quantita` is more than 0.
void controlla_quantita_evasione(double quantita);

/// Reads the order as it stands, without locks, records in `richiesta` what evadi_ordine() will check again, and says
/// what must be asked. Raises, writing nothing, when the order does not exist, is "evaso", or its document type asks
/// for a confirmation (`conferma_evasione`) that it has not (`abilita_evasione`): "l'ordine non è abilitato
/// all'evasione"; and when `quantita` is not more than 0.
domande_evasione prepara_evasione(richiesta_evasione& richiesta);

/// The component rows whose prepared lots cannot be taken over as they stand, with the quantity their unload row
/// takes: call it once the interactive quantities are in `richiesta`, and put the user's answers in `lotti_scelti`.
std::vector<lotti_da_scegliere> lotti_da_ripartire(const richiesta_evasione& richiesta);

/// The keys of what one fulfilment wrote.
struct esito_evasione {
    /// The component unload; 0 when none was written (components unloaded at the first phase).
    int mmt_scarico = 0;
    /// The finished-goods load.
    int mmt_carico = 0;
};

/// Fulfils one order inside the caller's transaction: locks the order, its component rows and its customer-order row,
/// refuses, raising, an order that has been fulfilled, closed or changed since prepara_evasione() read it, or a shared
/// out lot that has changed, then writes the two movements with their postings and updates `opr`, `opt`, `opc` and
/// `ovr`. It shows nothing: a posting that needs the user opens its form once the transaction has ended.
esito_evasione evadi_ordine(const richiesta_evasione& richiesta);

/// An order of a tree fulfilled together with its parent.
struct ordine_collegato {
    int progressivo = 0;
    double quantita = 0;
    /// Its subcontractor: such an order is not fulfilled, its own sub-orders are.
    QString frn_codice;
};

/// The order and, recursively, its sub-orders not yet "evaso", each with its share of `quantita` (its remaining
/// quantity over its parent's), in the order in which they are fulfilled: the highest key first, so that a sub-order
/// comes before its parent. Raises when a parent has nothing left to produce.
std::vector<ordine_collegato> raccogli_ordini_collegati(int progressivo, double quantita);

// The arithmetic of a fulfilment, over plain values. Q is the quantity produced, R the order's remaining quantity
// (`quantita` less `quantita_evasa`), r a component row's. A division by Q or by a remaining quantity raises on 0.

/// A component row, as its quantity to unload is worked out.
struct quota_componente {
    modo_evasione modo = modo_evasione::ordine;
    bool saldo_materie_prime = false;
    /// The component's quantity decimals.
    int decimali = 0;
    /// Q, the order's `quantita` and its `quantita_evasa`.
    double quantita = 0, quantita_ordine = 0, quantita_evasa_ordine = 0;
    /// The row's `quantita`, `quantita_evasa` and `quantita_prelevata`.
    double quantita_riga = 0, quantita_evasa_riga = 0, quantita_prelevata = 0;
    /// The batch's work row: the quantity it offered.
    double quantita_offerta = 0;
};

/// The quantity proposed to the user in the interactive unload: r with "saldo materie prime", else r × Q / R rounded
/// when Q < R, else r.
double quantita_componente_proposta(const quota_componente& quota);
/// The quantity unloaded without the interactive unload. The form: r with "saldo materie prime", else Q / R × r
/// rounded when R > Q, else r; then the picked quantity when there is one. The batch: r with "saldo materie prime";
/// else the row's quantity / the order's × Q rounded when the work row offered more than Q, else r, and then the
/// picked quantity when there is one.
double quantita_componente(const quota_componente& quota);

/// The cost C of an order whose components were unloaded with its first phase: what its component movements cost,
/// less what earlier loads took (`importo` of their "finito" rows), and for an "acconto" only the share Q / R of it,
/// rounded to `decimali`.
double costo_componenti_prima_fase(double costo_componenti, double costo_caricato, bool acconto, double quantita,
                                   double residuo, int decimali);

/// The unit price of the finished goods: the cost C over R with `scarti` (the scrap carries no value), else over Q,
/// rounded to `decimali`.
double prezzo_finito(double costo, double quantita, double residuo, bool scarti, int decimali);

/// A customer-order row's prepared quantity, in its unit and in the base unit.
struct approntato_cliente {
    double quantita = 0, quantita_evasa = 0, quantita_approntata = 0;
    double tum_quantita_base = 0, tum_quantita_approntata_base = 0;
};

/// The customer-order row once Q more pieces (base unit) are produced for it: its prepared quantity grows by Q in its
/// unit, up to what it still has to deliver, and the base by the conversion of the real increase.
struct approntamento_cliente {
    double quantita_approntata = 0, tum_quantita_approntata_base = 0;
    /// The increases, which the load records for the reversal.
    double incremento = 0, incremento_base = 0;
    /// Everything still to deliver is prepared: "saldo" and `evadere_approntato` "si".
    bool saldo = false;
};
approntamento_cliente approntamento_riga_cliente(const approntato_cliente& riga, double quantita, int decimali);

/// The quantity produced as the order records it: to the article's decimals in the form, to 4 in the batch.
double quantita_evasa_ordine(modo_evasione modo, double quantita_evasa, double quantita, int decimali_articolo);

/// A sub-order's share of its parent's quantity: `quantita` × its remaining quantity / its parent's.
double quota_ordine_collegato(double quantita, double residuo, double residuo_padre);

/// The open-references question of an order, from its open purchase requests and supplier orders: each a label
/// ("progressivo rda:" or "progressivo ordine fornitore:"), a key and an article. Empty when there are none.
struct riferimento_aperto {
    QString etichetta;
    int progressivo = 0;
    QString art_codice;
};
QString domanda_riferimenti_aperti(const std::vector<riferimento_aperto>& riferimenti);

} // namespace zt
