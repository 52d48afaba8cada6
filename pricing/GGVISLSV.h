#pragma once

#include "pricing/ZZLSVCOL.h"
#include "pricing/campi_prezzo.h"
#include "pricing/vista_prezzi.h"

namespace zt {

/// The sales lists of an article that are valid on a date. It hands one of their prices back, opens their
/// maintenance, or writes a list price worked out from a purchase price. Show it modally when `esegui_form` is true;
/// it closes at once for a user whose sales amounts are hidden.
class TVISLSV : public vista_prezzi {
public:
    TVISLSV();

    QString art_codice;
    Date data_validita;
    /// Shows the panels that update a list from the purchase price.
    bool aggiorna = false;
    /// Enter hands the row back; otherwise it opens GESLSV on it.
    using prezzo_scelto::modificabile;

    /// The purchase price going in (with `aggiorna`), the list price coming out.
    using prezzo_scelto::prezzo;
    /// The supplier's discount on the purchase price.
    QString tsm_codice;
    /// The article's discount on the purchase price going in, the list row's discount coming out.
    using prezzo_scelto::tsm_codice_art;
    /// "si" takes both discounts on the gross purchase price instead of one after the other.
    QString sconto_imponibile_lordo;
    /// The decimals of the net purchase price.
    using TFORMBASE::cifre_decimali_prezzo;

    /// "si" or "no": whether the caller's prices include VAT. The price handed back is converted to match, at the
    /// article's rate for `tipo_documento` ("vendite" or "acquisti"). Left empty, nothing is converted.
    QString listino_con_iva, tipo_documento;

    /// Those of the list handed back, and its code, by which `F_PASSWORD_SCONTO_MASSIMO` checks the password that
    /// lets a sale pass its maximum discount: nobody reads the password itself.
    double sconto_massimo = 0;
    QString blocco_sconto_massimo, tlv_codice;

protected:
    /// The price decimals of the current row's currency; the company's when there is no row.
    int cifre_decimali() const;

private:
    TLSVCOL lsvcol;
    TMyQuery_zt art{ARC.arcdit, "select art.codice, concat(trim(art.descrizione1), ' ', art.descrizione2) descrizione,"
                                " art.tum_codice, art.obsoleto, tiv.percentuale tiv_percentuale from art"
                                " left join tiv on tiv.codice = art.tiv_codice_vendite where art.codice = :codice"};
    TMyQuery_zt tsm{ARC.arcdit, "select codice, descrizione, percentuale_totale from tsm where codice = :codice"};
    TMyQuery_zt tsm_01{ARC.arcdit, tsm.sql()}, tsm_02{ARC.arcdit, tsm.sql()};
    TMyQuery_zt tlv{ARC.arcdit, "select codice, descrizione, trl_codice, iva_inclusa from tlv where codice = :codice"};
    TMyQuery_zt trl{ARC.arcdit, "select codice, descrizione from trl where codice = :codice"};

    ui::GroupBox& Panel1 = add<ui::GroupBox>("Panel1", {.caption = "acquisto"});
    trzedit_zt& v_art_codice =
        add<trzedit_zt>("v_art_codice", {.label = "codice articolo", .width = 18, .read_only = true});
    trzedit_zt& v_art_descrizione = descrizione("v_art_descrizione", art);
    trzedit_zt& v_art_tum_codice =
        add<trzdbeditdescrizione_zt>("v_art_tum_codice", {.data = {art, "tum_codice"}, .width = 4, .grows = false});
    trznumericedit_zt& v_prezzo_acquisto =
        aggiungi_prezzo(*this, "v_prezzo_acquisto", {.label = "prezzo acquisto", .read_only = true});
    trzedit_zt& v_tsm_codice_frn =
        add<trzedit_zt>("v_tsm_codice_frn", {.label = "sconto fornitore", .max_length = 4, .read_only = true});
    trzedit_zt& v_tsm_01_descrizione = descrizione("v_tsm_01_descrizione", tsm_01);
    trzedit_zt& v_tsm_codice_art =
        add<trzedit_zt>("v_tsm_codice_art", {.label = "sconto articolo", .max_length = 4, .read_only = true});
    trzedit_zt& v_tsm_02_descrizione = descrizione("v_tsm_02_descrizione", tsm_02);
    trznumericedit_zt& v_prezzo_acquisto_netto =
        aggiungi_prezzo(*this, "v_prezzo_acquisto_netto", {.label = "prezzo acquisto netto", .read_only = true});

    ui::GroupBox& Panel2 = add<ui::GroupBox>(
        "Panel2",
        {.caption = "listino di vendita", .on_enter = [this] { Panel2Enter(); }, .on_exit = [this] { Panel2Exit(); }});
    trzedit_zt& v_tlv_codice =
        add<trzedit_zt>("v_tlv_codice", {.label = "codice listino",
                                         .hint = "codice listino da variare [F4 F5 F6]",
                                         .max_length = 4,
                                         .lookcoll = {.table = "tlv", .visname = "TLV", .program = "GESTLV"},
                                         .on_exit = [this] { v_tlv_codiceExit(); }});
    trzedit_zt& v_tlv_descrizione = descrizione("v_tlv_descrizione", tlv);
    trzedit_zt& v_trl_codice =
        add<trzedit_zt>("v_trl_codice", {.label = "categoria ricarico",
                                         .hint = "ricarico da applicare al prezzo di acquisto [F4 F5 F6]",
                                         .max_length = 4,
                                         .lookcoll = {.table = "trl", .visname = "TRL", .program = "GESTRL"},
                                         .on_exit = [this] { v_trl_codiceExit(); }});
    trzedit_zt& v_trl_descrizione = descrizione("v_trl_descrizione", trl);
    ui::CheckBox& v_prezzo_netto =
        add<ui::CheckBox>("v_prezzo_netto", {.caption = "prezzo acquisto netto",
                                             .hint = "applica il ricarico al prezzo di acquisto al netto degli sconti",
                                             .checked = true,
                                             .on_exit = [this] { v_prezzo_nettoExit(); }});
    trznumericedit_zt& v_prezzo_listino = aggiungi_prezzo(
        *this, "v_prezzo_listino",
        {.label = "prezzo", .hint = "prezzo di listino", .on_exit = [this] { calcola_prezzo_netto(); }});
    trzedit_zt& v_tsm_codice =
        aggiungi_sconto(*this, "v_tsm_codice", {.label = "sconto listino", .on_exit = [this] { v_tsm_codiceExit(); }});
    trzedit_zt& v_tsm_descrizione = descrizione("v_tsm_descrizione", tsm);
    trzdatetimeedit_zt& v_data_inizio = add<trzdatetimeedit_zt>(
        "v_data_inizio", {.label = "data inizio validità", .hint = "data da cui vale il prezzo", .on_exit = [this] {
                              v_data_inizioExit();
                          }});
    trznumericedit_zt& v_prezzo_listino_netto =
        aggiungi_prezzo(*this, "v_prezzo_listino_netto", {.label = "prezzo netto", .read_only = true});
    trznumericedit_zt& v_tum_prezzo =
        aggiungi_prezzo(*this, "v_tum_prezzo", {.label = "prezzo", .data = {query, "tum_prezzo"}, .read_only = true});
    trznumericedit_zt& v_tum_prezzo_netto =
        aggiungi_prezzo(*this, "v_tum_prezzo_netto", {.label = "prezzo netto", .read_only = true});
    ui::Button& v_aggiorna = add<ui::Button>(
        "v_aggiorna",
        {.caption = "aggiorna", .hint = "aggiorna listino", .icon = "check-lg", .primary = true, .on_click = [this] {
             v_aggiornaClick();
         }});

    /// What the field being edited held when it was entered.
    Variant valore_in_entrata;

    void FormCreate() override;
    void FormShow() override;
    void visualizza_stampa_elabora() override;
    /// Enter or a double click on a row.
    void invio_griglia() override;
    void prendi_prezzo() override;

    void componi_finestra();
    void carica_listini();
    void mostra_acquisto();
    void mostra_unita_misura();
    /// Takes the mark-up category of the list just checked, when it has one, and proposes a price.
    void proponi_per_listino();
    void calcola_prezzo_listino();
    void calcola_prezzo_netto();
    double prezzo_per_il_chiamante() const;
    void scrivi_listino();

    void v_grigliaExit();
    void Panel2Enter();
    void Panel2Exit();
    void v_tlv_codiceExit();
    void v_trl_codiceExit();
    void v_prezzo_nettoExit();
    void v_tsm_codiceExit();
    void v_data_inizioExit();
    void v_aggiornaClick();
};

} // namespace zt
