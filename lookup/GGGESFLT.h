#pragma once

#include "forms/GGGESGRI.h"

namespace zt {

/// Maintains the stored filters of the lookups (`flt`): for each company table, named filters of up to three terms.
/// Only supervisors and maintainers open it, as the lookups offer it; any other user is told so, and it does not show.
class TGESFLT : public TGESGRI {
    trzdbedit_zt& v_filtro =
        add<trzdbedit_zt>("v_filtro", {.label = "descrizione filtro", .data = {tabella, "filtro"}});
    /// The column lists of the three terms.
    std::vector<trzdbcombobox_zt*> v_tbl_campo;

    void FormCreate() override;
    void assegna_codice() override;
    void codice_base_controllo(bool blocco) override;
    void controllo_codice() override;
    void get_codice_archivio() override;
    /// Also fills the column lists for the table.
    void esegui_query() override;

    ui::Layout crea_termine(int numero);
    void controlla_tabella();
};

} // namespace zt
