#pragma once

#include "framework/GGBASE.h"

namespace zt {

/// A read-only copy of a grid that fills the screen. It moves the same dataset.
class TVISGRIDOC : public TBASE {
public:
    explicit TVISGRIDOC(const ui::DataGrid& griglia) : griglia(griglia) {}

private:
    const ui::DataGrid& griglia;
    trzdbgrid_zt& v_griglia = add<trzdbgrid_zt>("v_griglia", {.hint = "[Esc=chiude]"});

    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
};

} // namespace zt
