#pragma once

#include "core/chiamanti.h"
#include "framework/GGDIALOGO.h"

namespace zt {

/// The base codes that have details; Enter or a double click chooses one.
class TVISGRI : public TSCELTA, public solo_da_chiamante {
public:
    QString si_apre_da() const override { return "da GESFLT, con \"visualizza i codici base presenti in archivio\""; }
    TMyConnection_zt* connessione = &ARC.arcdit;
    /// Selects `codice` and `descrizione`, in this order. Its "order by" is replaced.
    QString testo_query;
    /// No search by typing.
    bool disabilita_input = false;
    /// The chosen code; empty when there is none.
    QString codice_base;

private:
    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;
    void ordina_query(int colonna);
    void colora_ordinamento(int colonna);

    TMyQuery_zt query;
};

} // namespace zt
