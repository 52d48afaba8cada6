#pragma once

#include "core/lookup.h"
#include "framework/GGELABORA.h"
#include "tests/kit/company/company.h"
#include "tests/kit/installed/rows.h"
#include "tests/kit/user/user.h"

namespace zt::test {

/// Takes the place of the lookup grid, which a higher layer builds.
class TVISINH : public ui::Form, public finestra_lookup {};

/// A small batch program with a field of each kind.
class TPROVA : public TELABORA {
public:
    TMyQuery_zt tma{ARC.arcdit, "select descrizione from tma where codice = :codice"};
    TMyQuery_zt art{ARC.arcdit, "select descrizione1, obsoleto from art where codice = :codice"};
    TMyQuery_zt lot{ARC.arcdit, "select descrizione from lot where art_codice = :art_codice and lotto = :lotto"};

    trzedit_zt& v_tma_codice = add<trzedit_zt>(
        "v_tma_codice", {.label = "deposito",
                         .hint = "codice del deposito [F4 F5 F6]",
                         .max_length = 4,
                         .text = "SEDE",
                         .lookcoll = {.table = "TMA", .visname = "TMA", .program = "GESPROVA", .popupmenu = pop_arc},
                         .on_enter = [this] { visarc_filtro_01 = "si"; },
                         .on_exit = [this] { controlla_deposito(true); }});
    trzedit_zt& v_tma_descrizione = descrizione("v_tma_descrizione", tma);
    trzedit_zt& v_art_codice = add<trzedit_zt>("v_art_codice", {.label = "articolo",
                                                                .width = 20,
                                                                .lookcoll = {.table = "art", .visname = "ART"},
                                                                .on_exit = [this] { controlla_articolo(true); }});
    trzedit_zt& v_art_descrizione = descrizione("v_art_descrizione", art, "descrizione1");
    trzedit_zt& v_lotto = add<trzedit_zt>(
        "v_lotto", {.label = "lotto", .width = 20, .on_exit = [this] {
                        tabella_controllo(lot, v_lotto,
                                          {.accetta_vuoto = true, .blocco = true, .chiavi = {v_art_codice.value()}});
                    }});
    trznumericedit_zt& v_quantita = add<trznumericedit_zt>("v_quantita", {.label = "quantità", .format = ",0"});
    trzdatetimeedit_zt& v_data = add<trzdatetimeedit_zt>("v_data", {.label = "data"});
    trzcombobox_zt& v_tipo = add<trzcombobox_zt>("v_tipo", {.label = "tipo", .items = {"carico", "scarico"}});
    ui::CheckBox& v_obsoleti = add<ui::CheckBox>("v_obsoleti", {.caption = "anche obsoleti"});
    trzdbgrid_zt& v_griglia = add<trzdbgrid_zt>("v_griglia", {.dataset = &query});

    using TELABORA::barcode, TELABORA::entra_numero_documento, TELABORA::esci_numero_documento;
    using TELABORA::messaggio_interattivo_progressivo_documento, TELABORA::messaggio_interattivo_tipo_documento;

private:
    void FormCreate() override {
        tab_pagina2_abilitata = true;
        TELABORA::FormCreate();
        pannello_parametri.set_layout(Column{Row{v_tma_codice, v_tma_descrizione}, Row{v_art_codice, v_art_descrizione},
                                             v_lotto, Row{v_quantita, v_data, v_tipo}, v_obsoleti});
        pannello_esposizione.set_layout(v_griglia);
    }
    void controlla_deposito(bool blocco) { tabella_controllo(tma, v_tma_codice, {.blocco = blocco}); }
    void controlla_articolo(bool blocco) {
        tabella_controllo(art, v_art_codice, {.accetta_vuoto = true, .blocco = blocco});
    }
    void visualizza_stampa_elabora() override {
        controlla_deposito(false);
        controlla_articolo(false);
    }
    void controllo_campi() override { controlla_deposito(true); }
    void v_confermaClick() override {
        query.set_sql("select codice, descrizione from tmo order by codice");
        query.open();
        TELABORA::v_confermaClick();
    }
};

class ProgramTest : public CompanyTest {
protected:
    /// The next lookup is that one, and ends on `choice`; null leaves it with Esc.
    void expect_lookup(const QString& name, const Variant& choice = {}) {
        user.expect_form<TVISINH>([=](TVISINH& lookup) {
            EXPECT_EQ(lookup.nomelookup, name);
            if (!choice.is_null())
                sessione.risultato_lookup = choice;
            lookup.Close();
        });
    }

    User user;
};

} // namespace zt::test
