#include "forms/details/GGCARCNL.h"

#include "core/controlli.h"
#include "core/importi.h"
#include "core/numeri.h"
#include "core/record.h"
#include "forms/details/campi.h"

namespace zt {

ZT_REGISTER_FORM(TCARCNL);

TCARCNL::TCARCNL()
    : TRIGHECNF("cnl", "select cnl.configurazione, cnl.sequenza, cnl.fas_codice, fas.descrizione fas_descrizione, "
                       "frn.descrizione1 frn_descrizione, cnl.quantita, cnl.prezzo, cnl.importo, cnl.costo_unitario "
                       "from cnl left join fas on fas.codice = cnl.fas_codice "
                       "left join frn on frn.codice = cnl.frn_codice"),
      v_fas_codice(
          add<trzdbedit_zt>("v_fas_codice", {.label = "fase",
                                             .hint = "fase di lavorazione [F4 F5 F6]",
                                             .data = {tabella, "fas_codice"},
                                             .width = 14,
                                             .lookcoll = {.table = "fas", .visname = "FAS", .program = "GESFAS"},
                                             .on_enter = [this] { variato_stringa = v_fas_codice.text(); },
                                             .on_exit = [this] { codiceExit(v_fas_codice, fas); }})),
      v_fas_tum_codice(add<trzdbeditdescrizione_zt>(
          "v_fas_tum_codice", {.label = "u.m.", .data = {fas, "tum_codice"}, .width = 4, .grows = false})),
      v_frn_codice(
          add<trzdbedit_zt>("v_frn_codice", {.label = "fornitore",
                                             .hint = "fornitore della lavorazione [F4 F5 F6]",
                                             .data = {tabella, "frn_codice"},
                                             .width = 10,
                                             .lookcoll = {.table = "frn", .visname = "FRN", .program = "GESFRN"},
                                             .on_enter = [this] { variato_stringa = v_frn_codice.text(); },
                                             .on_exit = [this] { codiceExit(v_frn_codice, frn); }})),
      v_quantita(add<trzdbnumericedit_zt>("v_quantita", {.label = "quantità",
                                                         .data = {tabella, "quantita"},
                                                         .on_enter = [this] { variato_importo = v_quantita.number(); },
                                                         .on_exit = [this] { numeroExit(v_quantita); }})),
      v_prezzo(add<trzdbnumericedit_zt>("v_prezzo", {.label = "prezzo",
                                                     .data = {tabella, "prezzo"},
                                                     .on_enter = [this] { variato_importo = v_prezzo.number(); },
                                                     .on_exit = [this] { numeroExit(v_prezzo); }})),
      v_tsm_codice(sconto("v_tsm_codice", "sconto", tsm)),
      v_tsm_codice_art(sconto("v_tsm_codice_art", "extra sconto", tsm_art)),
      v_importo(add<trzdbnumericedit_zt>("v_importo", {.label = "importo", .data = {tabella, "importo"}})),
      v_costo_unitario(add<trzdbnumericedit_zt>(
          "v_costo_unitario",
          {.label = "costo manuale", .hint = "costo unitario forzato", .data = {tabella, "costo_unitario"}})) {}

trzdbedit_zt& TCARCNL::sconto(QString nome, QString etichetta, TMyQuery_zt& controllo_sconto) {
    const char* colonna = nome == "v_tsm_codice" ? "tsm_codice" : "tsm_codice_art";
    auto& campo =
        add<trzdbedit_zt>(std::move(nome), {.label = std::move(etichetta),
                                            .hint = "codice sconto [F4 F5 F6] [Ctrl+F5=percentuali di sconto]",
                                            .data = {tabella, colonna},
                                            .width = 6,
                                            .max_length = 4,
                                            .lookcoll = {.table = "tsm", .visname = "TSM", .program = "GESTSM"}});
    campo.on_enter.connect([this, &campo] { variato_stringa = campo.text(); });
    campo.on_exit.connect([this, &campo, &controllo_sconto] { scontoExit(campo, controllo_sconto); });
    campo.on_key_down.connect([&campo](ui::Key& key) {
        if (!key.take(Qt::Key_F5, ui::Ctrl))
            return;
        sconti_percentuale(campo);
        campo.form().focus_next(campo);
    });
    return campo;
}

void TCARCNL::FormCreate() {
    v_griglia.set_columns({{.field = "sequenza", .title = "riga", .width = 6},
                           {.field = "fas_codice", .title = "fase", .width = 12},
                           {.field = "fas_descrizione", .title = "descrizione", .width = 22},
                           {.field = "frn_descrizione", .title = "fornitore", .width = 18},
                           {.field = "quantita", .title = "quantità"},
                           {.field = "prezzo"},
                           {.field = "importo"},
                           {.field = "costo_unitario", .title = "costo"}});
    pannello_totali.set_layout(
        Column{Row{v_importo_materiale, v_importo_manodopera, v_totale_importo, v_margine, Stretch{}},
               Row{v_costo_materiale, v_costo_manodopera, v_totale_costo, Stretch{}}});
    tab_pagina1.set_layout(Column{Row{v_fas_codice, v_fas_descrizione, v_fas_tum_codice},
                                  Row{v_frn_codice, v_frn_descrizione},
                                  Row{v_quantita, v_prezzo, v_importo, v_costo_unitario, Stretch{}},
                                  Row{v_tsm_codice, v_tsm_descrizione, v_tsm_codice_art, v_tsm_art_descrizione}});
    TRIGHECNF::FormCreate();
    set_window_size(1000, 600);
    const QString quantita = formato_numero_vuoto(sessione.decimali_max_quantita);
    const QString prezzo = formato_numero_vuoto(sessione.decimali_max_prezzo);
    v_quantita.set_decimals(sessione.decimali_max_quantita);
    v_quantita.set_format(quantita);
    for (trzdbnumericedit_zt* campo : {&v_prezzo, &v_costo_unitario, &v_importo}) {
        campo->set_decimals(sessione.decimali_max_prezzo);
        campo->set_format(campo == &v_importo ? formato_numero_vuoto(2) : prezzo);
    }
    formato_colonna("quantita", quantita);
    formato_colonna("prezzo", prezzo);
    formato_colonna("importo", formato_numero_vuoto(2));
    formato_colonna("costo_unitario", prezzo);
}

void TCARCNL::FormShow() {
    configurazione = codice[0].integer();
    decimali_prezzo_documento = decimali_prezzo_valuta(documento.tva_codice);
    aggiorna_totali_manodopera();
    aggiorna_totali_materiale();
    TRIGHECNF::FormShow();
    v_griglia.set_focus();
}

void TCARCNL::pannello_campiEnter() {
    TRIGHECNF::pannello_campiEnter();
    // The discounts come from the price search alone.
    disabilita_controllo(v_tsm_codice);
    disabilita_controllo(v_tsm_codice_art);
}

void TCARCNL::controlla_codici(bool blocco) {
    tabella_controllo(fas, v_fas_codice, {.accetta_vuoto = true, .blocco = blocco});
    tabella_controllo(frn, v_frn_codice, {.accetta_vuoto = true, .blocco = blocco});
    tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true, .blocco = blocco});
    tabella_controllo(tsm_art, v_tsm_codice_art, {.accetta_vuoto = true, .blocco = blocco});
}

void TCARCNL::codiceExit(trzdbedit_zt& campo, TMyQuery_zt& controllo_codice) {
    if (!controllo)
        return;
    tabella_controllo(controllo_codice, campo, {.accetta_vuoto = true, .blocco = true});
    if (campo.text() != variato_stringa)
        cerca_prezzo_costo();
}

void TCARCNL::numeroExit(trzdbnumericedit_zt& campo) {
    if (controllo && campo.number() != variato_importo)
        calcola_importo();
}

void TCARCNL::scontoExit(trzdbedit_zt& campo, TMyQuery_zt& controllo_sconto) {
    if (!controllo || !abilita_controllo(campo, true))
        return;
    tabella_controllo(controllo_sconto, campo, {.accetta_vuoto = true, .blocco = true});
    if (campo.text() != variato_stringa)
        calcola_importo();
}

void TCARCNL::cerca_prezzo_costo() {
    apri_query(fas, v_fas_codice.text());
    const QString articolo = fas["art_codice"].text();
    const prezzo_trovato trovato =
        cerca_prezzi.cerca_prezzo(documento.richiesta(articolo, v_quantita.number(), decimali_prezzo_documento));
    if (modifica_riga())
        assegna_campi(tabella, {{"prezzo", trovato.prezzo},
                                {"tsm_codice", trovato.tsm_codice},
                                {"tsm_codice_art", trovato.tsm_codice_art}});
    tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true});
    tabella_controllo(tsm_art, v_tsm_codice_art, {.accetta_vuoto = true});
    calcola_prezzi_netti();
    const double costo = calfas.calcola_costo({.frn_codice = v_frn_codice.text(),
                                               .art_codice = articolo,
                                               .art_codice_finito = articolo,
                                               .fas_codice = v_fas_codice.text(),
                                               .mac_codice = fas["mac_codice"].text(),
                                               .data = today(),
                                               .quantita = 1});
    if (modifica_riga())
        tabella["costo_unitario"] = costo;
    calcola_importo();
}

void TCARCNL::calcola_importo() {
    calcola_importo_linea(fas["tum_codice"].text());
}

void TCARCNL::calcola_prezzi_netti() {
    if (!modifica_riga())
        return;
    tabella["prezzo_netto"] = documento.prezzo_netto_sconti == "si"
                                  ? numero("prezzo")
                                  : prezzo_netto_linea({.prezzo = numero("prezzo"),
                                                        .tsm_codice = tabella["tsm_codice"].text(),
                                                        .tsm_codice_art = tabella["tsm_codice_art"].text()});
}

void TCARCNL::after_post() {
    aggiorna_totali_manodopera();
    TRIGHECNF::after_post();
}

void TCARCNL::after_delete() {
    TRIGHECNF::after_delete();
    aggiorna_totali_manodopera();
}

void TCARCNL::aggiorna_totali_materiale() {
    apri_query(totale_materiale, configurazione);
    totali.importo_materiale = totale_materiale["importo_materiale"].number();
    leggi_costo_materiale();
    calcola_margine();
}

void TCARCNL::calcola_margine() {
    TRIGHECNF::calcola_margine();
    v_margine.set_value(totali.profitto());
    v_margine.set_color(colore_margine(totali.profitto()));
}

} // namespace zt
