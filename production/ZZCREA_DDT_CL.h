#pragma once

#include "core/blocchi.h"

#include <QString>

namespace zt {

/// The claim of one user on the raw materials of a production order while they choose what to send to its
/// subcontractor: the shared named lock of the company database for that order, held by this connection and freed
/// with the claim or when the link drops. `opr.ddtclav_quantita` is one column for every user, so a second choice for
/// the same order is refused rather than mixed into the first.
class riserva_materiali_conto_lavoro {
public:
    riserva_materiali_conto_lavoro(TMyConnection_zt& arcdit, int progressivo);
    riserva_materiali_conto_lavoro(const riserva_materiali_conto_lavoro&) = delete;
    riserva_materiali_conto_lavoro& operator=(const riserva_materiali_conto_lavoro&) = delete;
    ~riserva_materiali_conto_lavoro() = default;

    /// Takes the claim without waiting, or tells the user that somebody else holds it and gives false. The same
    /// connection may take it again while it holds it.
    bool prendi();

private:
    blocco_nominato blocco;
    int progressivo = 0;
};

/// The delivery note that sends a production order's raw materials to the supplier who works it, under the order's
/// subcontracting purchase order. The user chooses the quantities in the selection form (DDTCLAV); the note is then
/// written in one transaction through the sales writer, appended to the supplier's open note of today with the same
/// reason, kinds and warehouses when there is one, and opened in the supplier-note program.
class TCREA_DDT_CL {
public:
    explicit TCREA_DDT_CL(TMyConnection_zt& arcdit);

    /// Builds the note of order `progressivo`. From phase recording (`emissione_evafas`) `id_opc` names the phase,
    /// whose own purchase-order row gives the supplier and the reference; otherwise the order's first purchase-order
    /// row does, and a second note for the order is asked for. Every refusal is told before anything is written;
    /// the choice is made with no transaction open, and the note, its rows and the components' shipped quantities
    /// are written together or not at all. Gives the note written to, 0 when none.
    int crea_ddt(int progressivo, bool emissione_evafas, int id_opc = 0);

private:
    TMyConnection_zt& arcdit;
};

/// A component's quantity still to send: what it needs less what was shipped, rounded to `decimali`; 0 once it was
/// all sent, or more.
double quantita_da_spedire(double quantita, double quantita_spedita, int decimali);

/// Whether `valore` is a whole number of packs of `per_confezione`; always for packs of 0.
bool confezioni_intere(double valore, double per_confezione);
/// `valore` raised to the next whole number of packs: `per_confezione` times one more than the whole packs in it.
double allinea_a_confezioni(double valore, double per_confezione);

/// The quantity that a note may carry when stock `esistenza` is short and the reason forbids going below it: the
/// stock, never less than 0.
double quantita_entro_esistenza(double quantita, double esistenza);

} // namespace zt
