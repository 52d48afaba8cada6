#pragma once

#include "forms/GGSTAMPA.h"

namespace zt {

/// Prints one customer quote, with the components of each row's configuration.
class TSTAPREVCLI : public TSTAMPA {
public:
    /// The quote. When it is 0 the form takes `codice`, or else asks from the list of quotes; then Esc goes back to the
    /// list, for the next quote, and Esc on the list closes the form.
    int progressivo = 0;

private:
    QString tipo_documento;
    bool scelto_da_elenco = false;
    ui::Label& Label7 = add<ui::Label>("Label7", {.caption = "Stampa preventivo per cliente:", .bold = true});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void v_confermaClick() override;
    void stampa() override;
    void ppReport_documentiBeforePrint() override;
    void ppGroupHeaderBand4BeforePrint();

    bool scegli_preventivo();
    /// Reads the quote `progressivo`, its customer and the name of its PDF.
    void carica_preventivo();
    void imposta_intestatario();
};

} // namespace zt
