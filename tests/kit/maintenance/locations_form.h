#pragma once

#include "forms/GGGESARC.h"

namespace zt::test {

/// The plainest maintenance program: the locations (`tub`), with a typed key and F7. It refuses an empty code and an
/// empty description.
class TGESTUB : public TGESARC {
public:
    /// Under another program code it is an archive that has no replication procedure.
    explicit TGESTUB(QString program = {}) { programma = std::move(program); }

protected:
    trzdbedit_zt& v_codice =
        add<trzdbedit_zt>("v_codice", {.label = "codice",
                                       .data = {tabella, "codice"},
                                       .lookup = {.table = "tub", .visname = "TUB", .popupmenu = "pop_arc"}});
    trzdbedit_zt& v_descrizione =
        add<trzdbedit_zt>("v_descrizione", {.label = "descrizione", .data = {tabella, "descrizione"}});
    ui::CheckBox& v_obsoleto = add<ui::CheckBox>("v_obsoleto", {.caption = "obsoleto", .data = {tabella, "obsoleto"}});

    void FormCreate() override;
    void assegna_codice() override { codice = v_codice.text(); }
    void abilitazioni() override { tool_f7.set_enabled(esiste); }
    void controllo_codice() override { require(v_codice); }
    void controllo_campi() override { require(v_descrizione); }

private:
    static void require(ui::Field& field);
};

} // namespace zt::test
