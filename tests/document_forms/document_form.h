#pragma once

#include "core/lookup.h"
#include "forms/GGGESDOC.h"
#include "forms/details/dettagli.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

namespace zt::test {

/// The least document program: loads into the main warehouse, in rows numbered by tens.
class TGESCARICHI : public TGESDOC {
public:
    /// The row hooks that ran, each with its row number.
    QStringList hooks;
    /// Runs once a row is stored.
    std::function<void()> after_row;

    using TGESDOC::ordinamento_righe, TGESDOC::v_griglia_righe, TGESDOC::v_progressivo;

private:
    TMyQuery_zt art{ARC.arcdit, "select descrizione1 descrizione from art where codice = :codice"};

    trzedit_zt& v_numero =
        add<trzdbnumericedit_zt>("v_numero", {.label = "numero", .data = {tabella, "numero_documento"}});
    trzedit_zt& v_totale = add<trzdbnumericedit_zt>(
        "v_totale", {.label = "quantità totale", .data = {tabella, "totale_quantita"}, .read_only = true});
    trzedit_zt& v_art_codice = add<trzdbedit_zt>("v_art_codice", {.label = "articolo",
                                                                  .data = {tabella_righe, "art_codice"},
                                                                  .width = 20,
                                                                  .lookcoll = {.table = "art", .visname = "ART"}});
    trzedit_zt& v_art_descrizione = descrizione("v_art_descrizione", art);
    trzedit_zt& v_quantita =
        add<trzdbnumericedit_zt>("v_quantita", {.label = "quantità", .data = {tabella_righe, "quantita"}});

    void FormCreate() override {
        tabella.set_sql("select * from mmt where progressivo = :progressivo");
        tabella_righe.set_sql("select mmr.* from mmr where mmr.progressivo = :progressivo order by mmr.riga");
        v_progressivo.lookup = {.table = "mmt", .visname = "MMT", .popupmenu = pop_arc};
        tab_pagina1.set_layout(Column{v_numero, v_totale});
        v_griglia_righe.set_columns({{.field = "riga"},
                                     {.field = "art_codice", .title = "articolo"},
                                     {.field = "quantita", .title = "quantità"},
                                     {.field = "tma_codice", .title = "deposito"}});
        tab_pagina_righe.set_layout(Column{Row{v_art_codice, v_art_descrizione}, v_quantita});
        TGESDOC::FormCreate();
        incremento_righe = 10;
    }
    void pannello_codiceExit() override {
        TGESDOC::pannello_codiceExit();
        if (torna_progressivo)
            abilita_codice();
    }
    void azzera_valori_testata() override {
        if (tabella.state() != sql::State::insert)
            return;
        tabella["tmo_codice"] = "ACQ";
        tabella["tma_codice"] = "SEDE";
        tabella["tva_codice"] = "EURO";
        tabella["cambio"] = 1;
        tabella["data_registrazione"] = today();
        tabella["ese_codice"] = sessione.esercizio_corrente;
    }
    void abilitazioni() override { tool_f7.set_enabled(esiste); }
    void stampa() override {
        codice_archivio = tabella["progressivo"];
        TGESDOC::stampa();
    }
    void visualizza_descrizioni_righe() override { tabella_controllo(art, v_art_codice); }
    void controllo_campi_righe() override { tabella_controllo(art, v_art_codice, {.blocco = true}); }
    void before_post_righe() override {
        TGESDOC::before_post_righe();
        tabella_righe["tma_codice"] = "SEDE";
        tabella_righe["quantita_entrate"] = tabella_righe["quantita"];
    }
    void after_post_righe() override {
        TGESDOC::after_post_righe();
        hooks << (esiste_righe ? "changed " : "added ") + tabella_righe["riga"].text();
        if (after_row)
            after_row();
    }
    void before_delete_righe() override {
        TGESDOC::before_delete_righe();
        hooks << "deleted " + tabella_righe["riga"].text();
    }
};

class DocumentTest : public CompanyTest {
protected:
    DocumentTest() {
        for (const char* code : {"A", "B"})
            add_article(ARC.arcdit, code);
    }

    /// A stored document with one piece of article A in each of those rows; gives its number.
    static int add_document(const std::vector<int>& numbers) {
        const int progressivo = setta_valore_generatore(ARC.arcdit, "MMT_PROGRESSIVO");
        insert("mmt", "progressivo, tmo_codice, tma_codice, tva_codice, cambio, data_registrazione, ese_codice",
               {{progressivo, "ACQ", "SEDE", "EURO", 1, today(), sessione.esercizio_corrente}});
        for (const int riga : numbers)
            insert("mmr", "progressivo, riga, art_codice, tma_codice, quantita, quantita_entrate",
                   {{progressivo, riga, "A", "SEDE", 1, 1}});
        return progressivo;
    }

    /// The form in the rows' grid of that document.
    TGESCARICHI& open_rows(int progressivo) {
        auto& form = user.open<TGESCARICHI>();
        user.type(QString::number(progressivo)).press("Ctrl+Enter Ctrl+Enter");
        EXPECT_EQ(user.focus(), "v_griglia_righe");
        return form;
    }

    User user;
};

} // namespace zt::test
