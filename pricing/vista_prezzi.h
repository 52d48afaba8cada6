#pragma once

#include "framework/GGFORMBASE.h"
#include "pricing/prezzo_scelto.h"

namespace zt {

/// The base of the views from which a document row takes a price: a read-only grid over `query`, on which Enter
/// without Shift, Ctrl or Alt hands the current row back (`assegna_prezzo`) and closes the view.
class vista_prezzi : public TFORMBASE, public virtual prezzo_scelto {
protected:
    /// The grid's options; its dataset is `query`, and without a double-click handler of its own a double click does
    /// what Enter does.
    explicit vista_prezzi(ui::DataGrid::Options griglia);

    trzdbgrid_zt& v_griglia;

    /// Before each list: nothing is handed back yet.
    virtual void azzera_prezzo();
    /// Copies the current row into the outputs; the list has a row.
    virtual void prendi_prezzo() = 0;
    /// Enter on the grid; by default assegna_prezzo().
    virtual void invio_griglia() { assegna_prezzo(); }
    /// With `modificabile`, hands the current row back. An empty list hands nothing back. The view closes in any case.
    void assegna_prezzo();

    /// True, after telling the user and closing the view, when the user's setting `impostazione` ("importi_vendite"
    /// or "importi_acquisti") hides the amounts that the view shows.
    bool importi_nascosti(const QString& impostazione);

    void FormKeyDown(ui::Key& key) override;
};

/// Opens a document's program on its header `progressivo`, positioned on the row `riga`, and waits for it.
void apri_documento_alla_riga(const QString& programma, int progressivo, int riga);

} // namespace zt
