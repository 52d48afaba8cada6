#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// Picks one of the actions allowed for a type of non-conformity.
class TEVATAC : public TSCELTA {
public:
    QString tnc_codice;
    /// Empty when nothing was chosen.
    QString tac_codice;

private:
    TMyQuery_zt query{ARC.arcdit, "select tncac.tac_codice, tac.descrizione from tncac"
                                  " left join tac on tac.codice = tncac.tac_codice"
                                  " where tncac.tnc_codice = :tnc_codice order by tncac.tac_codice"};

    void FormShow() override;
    void v_confermaClick() override;
};

} // namespace zt
