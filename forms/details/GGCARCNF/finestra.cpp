#include "forms/details/GGCARCNF.h"

#include "core/controlli.h"
#include "core/importi.h"
#include "core/numeri.h"
#include "core/record.h"

namespace zt {

ZT_REGISTER_FORM(TCARCNF);
ZT_REGISTER_FORM(TCARCNFINH);

TCARCNF::TCARCNF()
    : TRIGHECNF("cnf",
                "select cnf.configurazione, cnf.sequenza, cnf.art_codice, "
                "concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione, cnf.quantita, cnf.prezzo, "
                "cnf.tsm_codice, tsm.descrizione tsm_descrizione, cnf.tsm_codice_art, "
                "tsm_art.descrizione tsm_descrizione_art, cnf.importo, cnf.costo_unitario, cnf.costo_globale, "
                "if(:progressivo <> 0 and exists(select 1 from oar where oar.ovr_progressivo = :progressivo "
                "and oar.ovr_riga = :riga and oar.ovr_riga_cnf = cnf.sequenza), 'si', 'no') ordinato "
                "from cnf inner join art on art.codice = cnf.art_codice "
                "left join tsm on tsm.codice = cnf.tsm_codice "
                "left join tsm tsm_art on tsm_art.codice = cnf.tsm_codice_art"),
      v_art_codice_configurato(add<trzedit_zt>("v_art_codice_configurato",
                                               {.label = "articolo configurato", .width = 20, .read_only = true})),
      v_art_descrizione_configurato(add<trzdbeditdescrizione_zt>("v_art_descrizione_configurato",
                                                                 {.data = {articolo_configurato, "descrizione"}})),
      v_quantita_configurato(
          add<trznumericedit_zt>("v_quantita_configurato", {.label = "quantità", .width = 12, .read_only = true})),
      v_margine(add<trzedit_zt>("v_margine", {.label = "margine", .width = 10, .read_only = true})),
      v_art_codice(add<trzdbedit_zt>(
          "v_art_codice", {.label = "articolo",
                           .hint = "codice articolo [F4 F5 F6] [F9=codice cliente] [Ctrl+F8=articoli equivalenti] "
                                   "[Ctrl+F9=ultimi prezzi] [Ctrl+F11=ultimi prezzi cliente]",
                           .data = {tabella, "art_codice"},
                           .width = 22,
                           .lookcoll = {.table = "art", .visname = "ART", .program = "GESART"},
                           .on_enter = [this] { variato_stringa = v_art_codice.text(); },
                           .on_exit = [this] { v_art_codiceExit(); }})),
      v_quantita(add<trzdbnumericedit_zt>("v_quantita", {.label = "quantità",
                                                         .data = {tabella, "quantita"},
                                                         .on_enter = [this] { v_quantitaEnter(); },
                                                         .on_exit = [this] { v_quantitaExit(); }})),
      v_prezzo(add<trzdbnumericedit_zt>("v_prezzo",
                                        {.label = "prezzo",
                                         .hint = "prezzo di vendita [Ctrl+F8=ultimi prezzi] [Ctrl+F9=listini acquisto] "
                                                 "[Ctrl+F10=listini vendita] [Ctrl+F11=ultimi prezzi cliente]",
                                         .data = {tabella, "prezzo"},
                                         .on_enter = [this] { v_prezzoEnter(); },
                                         .on_exit = [this] { v_prezzoExit(); }})),
      v_tsm_codice(sconto("v_tsm_codice", "tsm_codice", "sconti o maggiorazioni", tsm)),
      v_tsm_codice_art(sconto("v_tsm_codice_art", "tsm_codice_art", "sconto listino", tsm_art)),
      v_importo(add<trzdbnumericedit_zt>("v_importo", {.label = "importo",
                                                       .data = {tabella, "importo"},
                                                       .on_enter = [this] { arrotonda_importo_campo(); },
                                                       .on_exit = [this] { arrotonda_importo_campo(); }})),
      v_costo_unitario(add<trzdbnumericedit_zt>(
          "v_costo_unitario", {.label = "costo",
                               .hint = "costo unitario [Ctrl+F8=ultimi prezzi] [Ctrl+F9=listini acquisto]",
                               .data = {tabella, "costo_unitario"},
                               .on_enter = [this] { variato_importo = v_costo_unitario.number(); },
                               .on_exit = [this] { v_costo_unitarioExit(); }})),
      v_costo_globale(
          add<trzdbnumericedit_zt>("v_costo_globale", {.label = "costo globale", .data = {tabella, "costo_globale"}})),
      v_stampa_documento(
          add<ui::CheckBox>("v_stampa_documento", {.caption = "stampa su documento",
                                                   .hint = "stampa il componente sui documenti di vendita",
                                                   .data = {tabella, "stampa_documento"}})),
      v_note(add<trzdbmemo_zt>("v_note", {.label = "note",
                                          .hint = "note del componente [F4=note articolo] [doppio click=editor]",
                                          .data = {tabella, "note"},
                                          .lines = 3})),
      giacenze{riquadro_giacenza("esistenza", "esistenza", "esistenza deposito e totale"),
               riquadro_giacenza("impegnato", "impegnato", "impegnato deposito e totale"),
               riquadro_giacenza("approntato", "approntato", "approntato deposito e totale"),
               riquadro_giacenza("ordinato", "ordinato", "ordinato deposito e totale"),
               riquadro_giacenza("disponibilita", "disponibilità", "disponibilità deposito e totale")},
      v_manodopera(strumento("v_manodopera", "tools", "manodopera", [this] { v_manodoperaClick(); })),
      v_prezzo_da_costo(strumento("v_prezzo_da_costo", "percent",
                                  "assegnazione prezzo con incremento percentuale del costo",
                                  [this] { v_prezzo_da_costoClick(); })),
      v_forzatura_prezzo(
          add<ui::ToolButton>("v_forzatura_prezzo", {.hint = "assegna il totale al prezzo del documento di origine",
                                                     .icon = "box-arrow-in-up-left",
                                                     .toggle = true,
                                                     .on_click = [this] { v_forzatura_prezzoClick(); }})) {
    v_note.on_double_click.connect([this] { edit_note(tabella, "note", !sola_lettura()); });
}

TCARCNF::giacenza TCARCNF::riquadro_giacenza(const char* campo, const QString& etichetta, const QString& titolo) {
    const QString nome = QString("v_") + campo;
    const auto valore = [&](const QString& suffisso, const QString& testo) -> trznumericedit_zt& {
        return add<trznumericedit_zt>(nome + suffisso, {.label = testo, .hint = titolo, .width = 9, .read_only = true});
    };
    return {campo, valore("_deposito", etichetta), valore("_totale", {})};
}

trzdbedit_zt& TCARCNF::sconto(QString nome, const char* campo, QString etichetta, TMyQuery_zt& controllo_sconto) {
    auto& edit =
        add<trzdbedit_zt>(std::move(nome), {.label = std::move(etichetta),
                                            .hint = "codice sconto [F4 F5 F6] [Ctrl+F5=percentuali di sconto]",
                                            .data = {tabella, campo},
                                            .width = 6,
                                            .max_length = 4,
                                            .lookcoll = {.table = "tsm", .visname = "TSM", .program = "GESTSM"}});
    edit.on_enter.connect([this, &edit] { variato_stringa = edit.text(); });
    edit.on_exit.connect([this, &edit, &controllo_sconto] { scontoExit(edit, controllo_sconto); });
    edit.on_key_down.connect([&edit](ui::Key& key) {
        if (!key.take(Qt::Key_F5, ui::Ctrl))
            return;
        sconti_percentuale(edit);
        edit.form().focus_next(edit);
    });
    return edit;
}

// The window.

void TCARCNF::FormCreate() {
    query.set_sql(totale_importo_materiale.sql());
    v_griglia.set_columns({{.field = "sequenza", .title = "riga", .width = 6},
                           {.field = "art_codice", .title = "articolo", .width = 14},
                           {.field = "art_descrizione", .title = "descrizione", .width = 20},
                           {.field = "quantita", .title = "quantità"},
                           {.field = "prezzo"},
                           {.field = "tsm_descrizione", .title = "s/m", .width = 6},
                           {.field = "tsm_descrizione_art", .title = "s/m", .width = 6},
                           {.field = "importo"},
                           {.field = "costo_unitario", .title = "costo"},
                           {.field = "costo_globale", .title = "costo globale"}});
    pannello_parametri.set_layout(Row{v_art_codice_configurato, v_art_descrizione_configurato, v_quantita_configurato});
    pannello_totali.set_layout(
        Column{Row{v_importo_materiale, v_importo_manodopera, v_totale_importo, v_profitto, Stretch{}},
               Row{v_costo_materiale, v_costo_manodopera, v_totale_costo, v_margine, Stretch{}}});
    Table giacenze_componente;
    for (giacenza& valori : giacenze)
        giacenze_componente.add(Row{valori.deposito, valori.totale});
    tab_pagina1.set_layout(
        Row{Grow{Column{Row{v_art_codice, v_art_descrizione}, Row{v_quantita, v_prezzo, v_importo, Stretch{}},
                        Row{v_costo_unitario, v_costo_globale, Stretch{}}, Row{v_tsm_codice, v_tsm_descrizione},
                        Row{v_tsm_codice_art, v_tsm_art_descrizione}, Row{v_note, v_stampa_documento}}},
            Group{"deposito e totale", giacenze_componente}});
    tab_pannello_bottoni_nuovi_base.append(Column{v_manodopera, v_prezzo_da_costo, v_forzatura_prezzo});
    TRIGHECNF::FormCreate();
    set_window_size(1100, 720);

    const QString quantita = formato_numero_vuoto(sessione.decimali_max_quantita);
    const QString prezzo = formato_numero_vuoto(sessione.decimali_max_prezzo);
    const QString importi = formato_numero_vuoto(2);
    for (trznumericedit_zt* campo : {static_cast<trznumericedit_zt*>(&v_quantita), &v_quantita_configurato}) {
        campo->set_decimals(sessione.decimali_max_quantita);
        campo->set_format(quantita);
    }
    for (auto* campo : {&v_prezzo, &v_costo_unitario}) {
        campo->set_decimals(sessione.decimali_max_prezzo);
        campo->set_format(prezzo);
    }
    for (auto* campo : {&v_importo, &v_costo_globale}) {
        campo->set_decimals(sessione.decimali_max_prezzo);
        campo->set_format(importi);
    }
    for (giacenza& valori : giacenze)
        for (auto* campo : {&valori.deposito, &valori.totale}) {
            campo->set_decimals(sessione.decimali_max_quantita);
            campo->set_format(formato_numero(sessione.decimali_max_quantita));
        }
    formato_colonna("quantita", quantita);
    formato_colonna("prezzo", prezzo);
    formato_colonna("costo_unitario", prezzo);
    formato_colonna("importo", importi);
    formato_colonna("costo_globale", importi);
}

void TCARCNF::FormShow() {
    configurazione = codice[0].integer();
    v_art_codice_configurato.set_value(documento.art_codice);
    apri_query(articolo_configurato, documento.art_codice);
    v_quantita_configurato.set_value(quantita);
    leggi_documento();
    TRIGHECNF::FormShow();
    if (!esiste_cnf && esiste_distinta(documento.art_codice))
        esplodi_configurazione();
    aggiorna_totali();
    importo_iniziale = arrotonda_importo(totali.totale_importo());
    costo_iniziale = arrotonda_importo(totali.totale_costo());
    v_griglia.set_focus();
}

void TCARCNF::leggi_documento() {
    decimali_prezzo_documento = decimali_prezzo_valuta(documento.tva_codice);
    const Variant decimali_importo =
        ARC.arcdit.value("select decimali_importo from tva where codice = :codice", documento.tva_codice);
    if (!decimali_importo.is_null())
        sessione.decimali_importo_documento = decimali_importo.integer();
    apri_query(tlv, documento.tlv_codice);
}

void TCARCNF::esegui_query_codice() {
    query_codice.bind_named({{"progressivo", progressivo}, {"riga", riga}});
    TRIGHECNF::esegui_query_codice();
}

void TCARCNF::v_grigliaDrawColumnCell(ui::GridCell& cella) {
    TRIGHECNF::v_grigliaDrawColumnCell(cella);
    if (cella.column.field == "quantita" && cella.record["ordinato"] == "si") {
        cella.color = st_Aqua;
        cella.text_color = Qt::black;
    }
}

void TCARCNF::FormClose() {
    TRIGHECNF::FormClose();
    const bool cambiati = arrotonda_importo(totali.totale_importo()) != importo_iniziale ||
                          arrotonda_importo(totali.totale_costo()) != costo_iniziale;
    if (cambiati && !v_forzatura_prezzo.down() &&
        messaggio(msg::domanda, "i totali della configurazione sono stati modificati\r\n"
                                "conferma per aggiornare la riga del documento") == msg::si)
        v_forzatura_prezzo.set_down(true);
    forzatura_prezzo = v_forzatura_prezzo.down();
    importo = totali.importo_materiale + totali.importo_manodopera;
}

void TCARCNF::FormKeyDown(ui::Key& key) {
    TRIGHECNF::FormKeyDown(key);
    if (v_art_codice.focused()) {
        if (key.take(Qt::Key_F9))
            codice_articolo_cliente();
        else if (key.take(Qt::Key_F8, ui::Ctrl))
            articoli_equivalenti();
        else if (key.take(Qt::Key_F9, ui::Ctrl))
            ultimi_prezzi("articoli");
        else if (key.take(Qt::Key_F11, ui::Ctrl))
            ultimi_prezzi("vendite");
    } else if (v_prezzo.focused()) {
        if (key.take(Qt::Key_F11, ui::Ctrl))
            ultimi_prezzi("vendite", true);
        else if (key.take(Qt::Key_F8, ui::Ctrl))
            ultimi_prezzi("articoli");
        else if (key.take(Qt::Key_F9, ui::Ctrl))
            listini_acquisto(false);
        else if (key.take(Qt::Key_F10, ui::Ctrl))
            listini_vendita();
    } else if (v_costo_unitario.focused()) {
        if (key.take(Qt::Key_F8, ui::Ctrl))
            ultimi_prezzi("articoli");
        else if (key.take(Qt::Key_F9, ui::Ctrl))
            listini_acquisto(true);
    } else if (v_note.focused() && key.take(Qt::Key_F4)) {
        aggiungi_note_articolo();
    }
}

} // namespace zt
