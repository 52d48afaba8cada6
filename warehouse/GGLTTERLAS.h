#pragma once

#include "forms/details/finestra_lettore.h"
#include "framework/GGFORMBASE.h"
#include "platform/io/serial_port.h"
#include "warehouse/GGLTTERLAS/tracciato.h"

namespace zt {

/// Acquires codes with their quantities, prices and lots from a barcode reader or a hand-held terminal, in one of the
/// modes of `las` (docs/code-reader.md).
///
///     const auto lettore = ui::create<TLTTERLASINH>();
///     lettore->frn_codice = fornitore;
///     if (lettore->esegui_form)
///         lettore->ShowModal();
///     if (lettore->conferma)
///         for (const voce_letta& voce : lettore->voci) ...
class TLTTERLAS : public TFORMBASE, public finestra_lettore {
public:
    /// Names the mode when `codice_terlas` is empty, and lets unknown codes be recorded as this supplier's.
    QString frn_codice;
    /// The codes come back as read, with no search for an article.
    bool codice_sscc = false;
    /// Empty and zero quantities come back as read, not as 1.
    bool quantita_zero = false;
    /// Lines that agree in article, lot, price and descriptions add up into one entry.
    bool somma_voci_uguali = false;

    /// What was read, in order. It counts only when `conferma` is true.
    std::vector<voce_letta> voci;

    QStringList lotti_letti() const override;

private:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;

    /// The acquisition, once for each showing.
    void Panel1Enter();
    QString scegli_modalita();
    void leggi_file();
    void apri_porta_seriale();
    void porta_serialeRxChar(const QByteArray& ricevuti);
    void mostra_anomalie(const QStringList& righe);
    void abilita_conferma();
    /// Shows the error and leaves the user only "Annulla".
    void blocca_conferma(const QString& errore);
    void v_confermaClick();

    void acquisisci_riga(const QString& riga);
    bool cerca_articolo(voce_letta& voce) const;
    void gestisci_codice_mancante(voce_letta& voce) const;
    /// The article to which the user ties that supplier's code; the code itself when there is none.
    QString assegna_codice_fornitore(const QString& codice_letto) const;
    void aggiungi_voce(voce_letta voce);
    void assegna_quantita_predefinita(voce_letta& voce) const;

    TMyQuery_zt las{ARC.arc, "select * from las where codice = :codice"};
    tracciato formato;
    /// What the serial reader has sent so far.
    QString stringa;

    ui::Panel& Panel1 = add<ui::Panel>("Panel1", {.on_enter = [this] { Panel1Enter(); }});
    trzcombobox_zt& v_porta_seriale =
        add<trzcombobox_zt>("v_porta_seriale", {.label = "porta seriale lettore", .width = 20});
    trzedit_zt& v_nome_file =
        add<trzedit_zt>("v_nome_file", {.label = "file lettura dati", .width = 60, .grows = true, .read_only = true});
    trzmemo_zt& Memo1 = add<trzmemo_zt>(
        "Memo1", {.hint = "righe lette", .width = 80, .lines = 16, .on_change = [this] { stringa = Memo1.text(); }});
    ui::Label& v_anomalie = add<ui::Label>("v_anomalie", {.bold = true, .wrap = true, .visible = false});
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "conferma l'elaborazione",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); }});
    ui::Button& v_annulla = add<ui::Button>(
        "v_annulla",
        {.caption = "Annulla", .hint = "esci dal programma", .icon = "x-lg", .on_click = [this] { Close(); }});

    std::optional<io::SerialPort> porta_seriale;
};

class TLTTERLASINH : public TLTTERLAS {};

} // namespace zt
