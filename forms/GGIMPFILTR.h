#pragma once

#include "framework/GGIMPALF.h"

namespace zt {

/// The prompt for a column filter: a value and the comparison with it.
class TIMPFILTR : public TIMPALF {
public:
    /// The symbol to start with ("=" when it is none of the six) and, once confirmed, the one chosen.
    QString operazione;

private:
    trzcombobox_zt& v_operazione =
        add<trzcombobox_zt>("v_operazione", {.label = "tipo filtro", .hint = "tipo elaborazione"});

    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;
};

} // namespace zt
