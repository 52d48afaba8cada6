#pragma once

#include "forms/GGSTAMPA.h"
#include "results/finestra_query.h"

namespace zt {

/// The print of a query's rows, in the order that the result grid shows them. Its model is `codice` + ".RTM": the
/// template "STAQUERY_" + `codice` + ".RTM", which is made from "STAQUERY_STANDARD.RTM" the first time, and whose
/// columns are the fields of the statement.
class TSTAQUERY : public TSTAMPA, public finestra_query {
protected:
    void FormShow() override;
    void v_confermaClick() override;

private:
    /// Copies the standard template to the program's own, unless one exists in some template folder.
    void prepara_modello(const QString& file) const;
};

} // namespace zt
