#pragma once

#include "core/arc.h"
#include "documents/ZZCREA_DOCUMENTI_ACQUISTO.h"
#include "pricing/ZZCERCA_PREZZO.h"
#include "pricing/ZZFLSFAS.h"

#include <memory>
#include <vector>

namespace zt {

/// One row of a subcontracting order: what a supplier is asked to make for a production order, whole or one phase.
struct lavorazione_ordinata {
    QString frn_codice, tda_codice;
    /// The article sent for processing, and the order's top finished article.
    QString art_codice, art_codice_finito;
    /// The phase; empty for a whole order.
    QString fas_codice, fas_descrizione;
    /// Free text for the row.
    QString note;
    QString cms_codice, tipologia;
    /// Of the production order.
    double numero_documento = 0;
    Date data_documento;
    double quantita_finito = 0;
    /// The production order, and the phase's `opc.id` or 0 for a whole order.
    int progressivo = 0, id = 0;
    /// The empty date takes the header's.
    Date data_consegna;
    /// Opens the supplier-order program on the row once the caller's transaction is committed (`apri_ordini_emessi`).
    bool esegui_gestione = false;
};

/// Writes subcontracting orders to suppliers through the purchase writer. A row goes onto the open order ("inserito",
/// not printed, the highest) of the same supplier, reason and price list, locked for the caller's transaction, or
/// onto a new order numbered by the supplier-order counter; it is priced, described, linked to the production order
/// (`documento_origine` "produzione") and the order's totals are computed again.
///
/// The full `crea_ordine` starts no transaction and asks nothing: the caller holds the transaction, in which a
/// database error raises. The short one asks what it needs first and then writes in one transaction of its own.
class TCREA_ORDA_CL {
public:
    TCREA_ORDA_CL();
    ~TCREA_ORDA_CL();

    /// For the order form: a subcontracting order for a whole production order made by its supplier, for at most
    /// `quantita`. It checks what was ordered already, asks the reason and the quantity (proposing what is left), and
    /// writes in one transaction, in which the order is locked and what was ordered is read again; then it opens the
    /// supplier order. Nothing is written when the user leaves either question, or types a quantity of 0 or less.
    void crea_ordine(int progressivo, double quantita);

    /// Appends one row, in the caller's transaction.
    void crea_ordine(const lavorazione_ordinata& lavorazione);

    /// The same for a whole production order, within its quantity `quantita`: the order and the supplier's open order
    /// are locked first and what was ordered for it is read again; the row is written only when it stays within.
    /// Empty when it was written, else why not.
    QString crea_ordine_entro(const lavorazione_ordinata& lavorazione, double quantita);

    /// Locks, in the caller's transaction, the open orders of these suppliers under the reason, so that a run of
    /// many rows holds them before it reads anything of theirs.
    void blocca_ordini_aperti(const QString& tda_codice, const QStringList& fornitori);

    /// The supplier order written last.
    int progressivo_passato = 0;

    /// For a run of many rows: the totals of the orders written are computed by `totalizza`, once each, rather than
    /// after every row. The caller calls it before its transaction ends.
    bool totali_alla_fine = false;
    void totalizza();

    /// The supplier orders, with their rows, that asked to be opened (`esegui_gestione`) since the last call; the
    /// caller shows them once its transaction is committed, and forgets them after a rollback.
    struct ordine_emesso {
        int progressivo = 0, riga = 0;
    };
    std::vector<ordine_emesso> ordini_da_aprire;
    void apri_ordini_emessi();

    /// The sum of `oar.quantita` ordered for the whole production order.
    static double quantita_ordinata(int progressivo);

private:
    struct fornitore_ordine;
    struct letture_transazione;
    /// What the caller's transaction has read already, which the entry points renew once it has ended; outside a
    /// transaction it lasts for one call.
    letture_transazione& letture();
    /// The open order to extend, locked; 0 when there is none.
    int ordine_aperto(const QString& frn_codice, const QString& tda_codice);
    int crea_testata(const lavorazione_ordinata& lavorazione, fornitore_ordine fornitore, const Date& data_consegna);
    prezzo_trovato prezzo_listino(const QString& art_codice, int progressivo, double quantita);
    prezzo_trovato prezzo_riga(const lavorazione_ordinata& lavorazione, int progressivo);
    double prezzo_servizi(const lavorazione_ordinata& lavorazione, int progressivo, QString& note);
    static void note_ciclo(int progressivo, QString& note);
    QString note_articolo(const sql::Record& articolo, const QString& lingua, bool note_art);

    /// The orders whose totals `totalizza` is to compute.
    std::vector<int> da_totalizzare;
    std::unique_ptr<letture_transazione> letture_;

    tdocacq documenti{ARC.arcdit};
    TFLSFAS flsfas;
    TCERCA_PREZZO cerca_prezzi{ARC.arcdit};
};

} // namespace zt
