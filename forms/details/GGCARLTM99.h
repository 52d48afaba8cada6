#pragma once

#include "forms/details/lotti_riga.h"
#include "framework/GGFORMBASE.h"

namespace zt {

/// The serial numbers of a document row, typed or scanned one after another. Each is stored at once, as a lot
/// movement of quantity 1. The caller passes the row in `codice` (see `origine_riga`).
class TCARLTM99 : public TFORMBASE {
public:
    dati_lotti dati;
    /// The document row, from FormShow on.
    origine_riga origine;
    /// It was left by "Manuale".
    bool manuale = false;

private:
    lotti_riga lotti{dati};

    trzedit_zt& v_art_codice =
        add<trzedit_zt>("v_art_codice", {.label = "codice articolo", .width = 30, .read_only = true});
    trzedit_zt& v_art_descrizione1 = descrizione("v_art_descrizione1", lotti.art, "descrizione1");
    trzedit_zt& v_art_descrizione2 = descrizione("v_art_descrizione2", lotti.art, "descrizione2");
    trzedit_zt& v_valore_base =
        add<trzedit_zt>("v_valore_base", {.label = "lotto",
                                          .hint = "lotto [F9 = caricamento veloce]",
                                          .max_length = 30,
                                          .lookcoll = {.table = "lot", .visname = "LOT001", .program = "GESLOT"},
                                          .on_key_down = [this](ui::Key& key) { v_valore_baseKeyDown(key); }});
    /// The codes entered since the form showed.
    trznumericedit_zt& v_quantita_totale =
        add<trznumericedit_zt>("v_quantita_totale", {.label = "quantità totale", .read_only = true});
    trznumericedit_zt& v_quantita_riga_documento =
        add<trznumericedit_zt>("v_quantita_riga_documento", {.label = "quantità riga documento", .read_only = true});
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "memorizza il codice [Invio]",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); }});
    ui::Button& v_lettore = add<ui::Button>("v_lettore", {.caption = "lettore",
                                                          .hint = "legge i codici da un lettore o da un file",
                                                          .icon = "upc-scan",
                                                          .on_click = [this] { v_lettoreClick(); }});
    ui::Button& v_manuale = add<ui::Button>("v_manuale", {.caption = "Manuale",
                                                          .hint = "passa all'inserimento dei lotti con la quantità",
                                                          .icon = "pencil",
                                                          .on_click = [this] { v_manualeClick(); }});
    ui::Button& v_annulla = add<ui::Button>("v_annulla", {.caption = "Annulla",
                                                          .hint = "esce; i codici già memorizzati restano",
                                                          .icon = "x-lg",
                                                          .on_click = [this] { Close(); }});

    void FormCreate() override;
    void FormShow() override;
    bool FormCloseQuery() override;
    void visualizza_collegato(bool obbligatorio) override;

    void v_valore_baseKeyDown(ui::Key& key);
    void v_confermaClick();
    void v_lettoreClick();
    void v_manualeClick();
    bool conferma_lotto(const QString& lotto) const;
    void genera_matricole();
    void acquisisci(const QStringList& letti);
    void scrivi_matricola(const QString& lotto);
    void conta_matricola();
    bool quadra() const;
};

class TCARLTM99INH : public TCARLTM99 {};

} // namespace zt
