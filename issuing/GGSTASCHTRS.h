#pragma once

#include "forms/GGSTAMPA.h"
#include "issuing/GGSTAVEN.h"

namespace zt {

/// The lines of the transport schedule ("SCHEDA DI TRASPORTO") of one document, as its memo prints them: the carrier,
/// the commissioning party, the loader, the owner of the goods, the declarations, the goods and the places of loading
/// and unloading, remarks, instructions, place and date, the compiler and the signature. `scheda` is a row of the
/// issuing's schedule statement. A role left empty on the schedule is the company's (`ditta`, its row of `dit`); the
/// owner is the customer's unless the company's `merce_proprieta_ditta` is "si". `utente` is who compiles it when
/// the schedule names nobody. The first line is empty; a value that holds line breaks gives several lines.
QStringList righe_scheda_trasporto(const sql::Record& scheda, const sql::Record& ditta, const QString& utente);

/// Prints the transport schedule of one sales document for its carrier, on the document frame with the company's
/// brand: the issuing form hands it the schedule's statement and the document, shows it and frees it.
class TSTASCHTRS : public TSTAMPA, public finestra_scheda_trasporto {
protected:
    trzedit_zt& v_tipo_documento =
        add<trzedit_zt>("v_tipo_documento", {.label = "tipo documento", .width = 40, .read_only = true});
    trznumericedit_zt& v_numero_documento =
        add<trznumericedit_zt>("v_numero_documento", {.label = "numero documento", .width = 10, .read_only = true});
    trzedit_zt& v_serie_documento = add<trzedit_zt>("v_serie_documento", {.label = "/", .width = 8, .read_only = true});
    trzdatetimeedit_zt& v_data_documento =
        add<trzdatetimeedit_zt>("v_data_documento", {.label = "data documento", .read_only = true});

    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;
    void stampa() override;
};

} // namespace zt
