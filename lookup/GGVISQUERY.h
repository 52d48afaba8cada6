#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// The editor of a custom lookup's SQL.
class TVISQUERY : public TDIALOGO {
public:
    /// Added to the caption.
    QString titolo;
    /// In and out; it changes only on "Conferma".
    QString testo;

protected:
    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;

private:
    trzmemo_zt& v_testo_query = add<trzmemo_zt>("v_testo_query", {.width = 90, .lines = 22});
};

} // namespace zt
