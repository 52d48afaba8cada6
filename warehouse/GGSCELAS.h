#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// The choice of the code reader's acquisition mode.
class TSCELAS : public TSCELTA {
public:
    static constexpr const char* rinuncia = "zzzzzzzzzz";

    /// The mode to start on, if there is one of that code.
    QString frn_codice;
    /// The mode chosen; `rinuncia` after Esc, and empty when the window was just closed.
    QString las_codice;

private:
    void FormShow() override;
    void FormClose() override;

    TMyQuery_zt las{ARC.arc, "select * from las order by codice"};
};

} // namespace zt
