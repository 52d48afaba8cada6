#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// Picks an open non-conformity.
class TEVANCA : public TSCELTA {
public:
    /// The caller's supplier, which does not narrow the list.
    QString frn_codice;
    /// Going in, the only article to list, if any; coming out, that of the choice.
    QString art_codice;
    /// 0 when nothing was chosen.
    int progressivo = 0;
    QString tnc_codice;
    double quantita_non_conforme = 0;

private:
    TMyQuery_zt query{ARC.arcdit};

    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;
};

} // namespace zt
