#include "forms/details/GGCARCNF.h"

#include "core/controlli.h"
#include "core/finestre.h"
#include "core/importi.h"
#include "core/numeri.h"
#include "core/programmi.h"
#include "core/record.h"
#include "forms/details/GGCARCNL.h"
#include "forms/details/campi.h"
#include "framework/GGIMPALF.h"
#include "platform/base/number.h"
#include "pricing/GGANAEQU.h"
#include "pricing/GGULTPRZ.h"
#include "pricing/GGVISLSV.h"
#include "pricing/listini_acquisto.h"

namespace zt {

ZT_REGISTER_FORM(TCARCNF);
ZT_REGISTER_FORM(TCARCNFINH);

namespace {

QColor colore_giacenza(const char* campo, double valore) {
    if (qstrcmp(campo, "approntato") == 0)
        return {};
    const double segno = qstrcmp(campo, "ordinato") == 0 ? -valore : valore;
    if (segno == 0)
        return Qt::yellow;
    return segno > 0 ? QColor(Qt::green) : QColor(Qt::red);
}

} // namespace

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

// Filling a new configuration.

bool TCARCNF::esiste_distinta(const QString& art_codice) {
    return !ARC.arcdit.value("select 1 from dsb where art_codice_padre = :art_codice limit 1", art_codice).is_null();
}

QString TCARCNF::scegli_equivalente(const QString& art_codice) {
    if (ARC.arcdit.value("select 1 from equ where art_codice = :art_codice limit 1", art_codice).is_null())
        return art_codice;
    const auto equivalenti = crea_finestra<programma_eseguibile>("VISEQU");
    if (!equivalenti)
        return art_codice;
    equivalenti->codice = art_codice;
    equivalenti.form->ShowModal();
    const QString scelto = equivalenti->codice.text();
    return scelto.isEmpty() ? art_codice : scelto;
}

void TCARCNF::esplodi_configurazione() {
    try {
        const ScopedValue in_serie(salta_esegui_query_codice, true);
        const ScopedValue senza_totali(in_esplosione, true);
        esplodi_componenti();
        esplodi_manodopera();
    } catch (const Error& errore) {
        refresh_record();
        messaggio(msg::errore, errore.message());
    }
    refresh_record();
    esegui_query_codice();
}

void TCARCNF::esplodi_componenti() {
    esplosione_distinta.esplosione(documento.art_codice, 1, false);
    std::vector<std::pair<QString, double>> componenti;
    sql::Dataset& esplosi = esplosione_distinta.tabella_esplosione();
    for (esplosi.first(); !esplosi.eof(); esplosi.next())
        componenti.emplace_back(esplosi["art_codice"].text(), esplosi["quantita"].number());
    int sequenza = 0;
    for (const auto& [figlio, quantita_figlio] : componenti) {
        sequenza += 10;
        tabella.append();
        codice = Variant::List{configurazione, sequenza};
        inizializza_record();
        tabella["art_codice"] = scegli_equivalente(figlio);
        tabella["quantita"] = quantita_figlio;
        controllo_articolo(false);
        cerca_prezzo_costo();
        calcola_importo();
        calcola_costo_globale();
        scrivi_record();
    }
}

void TCARCNF::esplodi_manodopera() {
    const auto ciclo = ARC.arcdit.select(
        "select cla.fas_codice, cla.quantita, fas.art_codice, fas.tum_codice, art.frn_codice from cla "
        "inner join fas on fas.codice = cla.fas_codice left join art on art.codice = fas.art_codice "
        "where cla.art_codice = :art_codice order by cla.sequenza, cla.fas_codice",
        documento.art_codice);
    int sequenza = 0;
    for (const auto& fase : ciclo) {
        sequenza += 10;
        sql::Values linea{{"configurazione", configurazione},
                          {"sequenza", sequenza},
                          {"fas_codice", fase["fas_codice"]},
                          {"quantita", fase["quantita"]}};
        if (const QString articolo = fase["art_codice"].text(); !articolo.isEmpty()) {
            const prezzo_trovato trovato = cerca_prezzi.cerca_prezzo(
                documento.richiesta(articolo, fase["quantita"].number(), decimali_prezzo_documento));
            const linea_configurazione prezzata{.tum_codice = fase["tum_codice"].text(),
                                                .quantita = fase["quantita"].number(),
                                                .prezzo = trovato.prezzo,
                                                .tsm_codice = trovato.tsm_codice,
                                                .tsm_codice_art = trovato.tsm_codice_art};
            linea.insert(linea.end(),
                         {{"frn_codice", fase["frn_codice"]},
                          {"prezzo", trovato.prezzo},
                          {"tsm_codice", trovato.tsm_codice},
                          {"tsm_codice_art", trovato.tsm_codice_art},
                          {"prezzo_netto",
                           documento.prezzo_netto_sconti == "si" ? trovato.prezzo : prezzo_netto_linea(prezzata)},
                          {"importo", importo_linea(prezzata)}});
        }
        ARC.arcdit.insert("cnl", linea);
    }
}

// A component.

void TCARCNF::controlla_codici(bool blocco) {
    controllo_articolo(blocco);
    tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true, .blocco = blocco});
    tabella_controllo(tsm_art, v_tsm_codice_art, {.accetta_vuoto = true, .blocco = blocco});
}

void TCARCNF::controllo_articolo(bool blocco) {
    tabella_controllo(art, v_art_codice, {.blocco = blocco});
    if (tabella.editing() && !in_esplosione)
        mostra_giacenze();
}

void TCARCNF::mostra_giacenze() {
    const QString articolo = tabella["art_codice"].text();
    mag_deposito.open(articolo, documento.tma_codice);
    mag_totale.open(articolo);
    for (giacenza& valori : giacenze) {
        const double deposito = mag_deposito[valori.campo].number();
        const double totale = mag_totale[valori.campo].number();
        valori.deposito.set_value(deposito);
        valori.totale.set_value(totale);
        valori.deposito.set_color(colore_giacenza(valori.campo, deposito));
        valori.totale.set_color(colore_giacenza(valori.campo, totale));
    }
}

void TCARCNF::cerca_prezzo_costo() {
    const QString articolo = tabella["art_codice"].text();
    const double quantita_riga = numero("quantita");
    const prezzo_trovato trovato =
        cerca_prezzi.cerca_prezzo(documento.richiesta(articolo, quantita_riga, decimali_prezzo_documento));
    if (modifica_riga())
        assegna_campi(tabella, {{"prezzo", trovato.prezzo},
                                {"tsm_codice", trovato.tsm_codice},
                                {"tsm_codice_art", trovato.tsm_codice_art}});
    tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true});
    tabella_controllo(tsm_art, v_tsm_codice_art, {.accetta_vuoto = true});
    calcola_prezzi_netti();
    const valore_inventario costo = przinv.przinv({.art_codice = articolo,
                                                   .tma_codice = documento.tma_codice,
                                                   .tipo_inventario = ARC.dit["costo_produzione"].text(),
                                                   .alla_data = today(),
                                                   .esistenza = quantita_riga});
    if (modifica_riga())
        tabella["costo_unitario"] = costo.prezzo_inventario;
}

void TCARCNF::calcola_importo() {
    if (modifica_riga())
        tabella["importo"] = importo_linea({.tum_codice = art["tum_codice"].text(),
                                            .quantita = numero("quantita"),
                                            .prezzo = numero("prezzo"),
                                            .tsm_codice = tabella["tsm_codice"].text(),
                                            .tsm_codice_art = tabella["tsm_codice_art"].text(),
                                            .importo = numero("importo")});
}

void TCARCNF::calcola_costo_globale() {
    if (numero("quantita") != 0 && numero("costo_unitario") != 0 && modifica_riga())
        tabella["costo_globale"] = arrotonda_importo(numero("quantita") * numero("costo_unitario"));
}

void TCARCNF::calcola_prezzi_netti() {
    if (!modifica_riga())
        return;
    const double netto = prezzo_netto_linea({.prezzo = numero("prezzo"),
                                             .tsm_codice = tabella["tsm_codice"].text(),
                                             .tsm_codice_art = tabella["tsm_codice_art"].text()});
    tabella["prezzo_netto_listino"] = netto;
    tabella["prezzo_netto"] = documento.prezzo_netto_sconti == "si" ? numero("prezzo") : netto;
}

void TCARCNF::abilita_importo() {
    imposta_abilitazione(v_importo, numero("prezzo") == 0 && !tabella["art_codice"].text().isEmpty() &&
                                        ARC.utn["importi_vendite"] != "visualizza");
}

void TCARCNF::azzera_prezzo_senza_quantita() {
    if (numero("quantita") != 0 || numero("prezzo") == 0 || !modifica_riga())
        return;
    tabella["prezzo"] = 0;
    calcola_importo();
    abilita_importo();
}

void TCARCNF::azzera_sconti_senza_prezzo() {
    if (numero("prezzo") != 0)
        return;
    for (const char* campo : {"tsm_codice", "tsm_codice_art"})
        if (!tabella[campo].text().isEmpty() && modifica_riga()) {
            tabella[campo] = "";
            calcola_importo();
        }
}

// The fields.

void TCARCNF::pannello_campiEnter() {
    TRIGHECNF::pannello_campiEnter();
    sconto_massimo = tlv["sconto_massimo"].number();
    blocco_sconto_massimo = tlv["blocco_sconto_massimo"].text();
    password_sconto_massimo = tlv["password_sconto_massimo"].text();
    abilita_importo();
    imposta_abilitazione(v_costo_globale, numero("costo_unitario") == 0);
    mostra_giacenze();
}

void TCARCNF::v_art_codiceExit() {
    if (!controllo)
        return;
    controllo_articolo(true);
    if (v_art_codice.text() == variato_stringa)
        return;
    cerca_prezzo_costo();
    calcola_importo();
    calcola_costo_globale();
    cifre_decimali_quantita = decimali_articolo(v_art_codice.text());
    abilita_importo();
}

void TCARCNF::v_quantitaEnter() {
    variato_importo = arrotonda(4, v_quantita.number());
}

void TCARCNF::v_quantitaExit() {
    if (!controllo)
        return;
    arrotonda_quantita(v_quantita, cifre_decimali_quantita);
    if (arrotonda(4, v_quantita.number()) == variato_importo)
        return;
    azzera_prezzo_senza_quantita();
    if (ARC.dit["listini_scaglioni"] == "si")
        cerca_prezzo_costo();
    calcola_importo();
    calcola_costo_globale();
}

void TCARCNF::v_prezzoEnter() {
    variato_importo = arrotonda(sessione.decimali_max_prezzo, v_prezzo.number());
    if (numero("quantita") != 0 && numero("prezzo") == 0 && !tabella["art_codice"].text().isEmpty()) {
        cerca_prezzo_costo();
        calcola_importo();
    }
}

void TCARCNF::v_prezzoExit() {
    if (!controllo)
        return;
    if (const double prezzo = arrotonda(decimali_prezzo_documento, v_prezzo.number());
        prezzo != arrotonda(sessione.decimali_max_prezzo, v_prezzo.number()))
        v_prezzo.set_value(prezzo);
    azzera_prezzo_senza_quantita();
    azzera_sconti_senza_prezzo();
    abilita_importo();
    if (arrotonda(sessione.decimali_max_prezzo, v_prezzo.number()) != variato_importo)
        calcola_importo();
}

void TCARCNF::scontoExit(trzdbedit_zt& campo, TMyQuery_zt& controllo_sconto) {
    if (!controllo || !abilita_controllo(campo, true))
        return;
    azzera_sconti_senza_prezzo();
    tabella_controllo(controllo_sconto, campo, {.accetta_vuoto = true, .blocco = true});
    if (campo.text() != variato_stringa)
        calcola_importo();
}

void TCARCNF::arrotonda_importo_campo() {
    if (const double importo_arrotondato = arrotonda(sessione.decimali_importo_documento, v_importo.number());
        importo_arrotondato != v_importo.number())
        v_importo.set_value(importo_arrotondato);
}

void TCARCNF::v_costo_unitarioExit() {
    if (v_costo_unitario.number() != variato_importo)
        calcola_costo_globale();
    imposta_abilitazione(v_costo_globale, v_costo_unitario.number() == 0);
}

// Storing.

void TCARCNF::before_post() {
    TRIGHECNF::before_post();
    controlla_sconto_massimo();
}

/// The list's password is compared as the list's maintenance stored it.
void TCARCNF::controlla_sconto_massimo() {
    if (tabella["art_codice"].text().isEmpty() || numero("prezzo_netto_listino") == 0 || sconto_massimo == 0)
        return;
    const double listino = arrotonda_importo(numero("prezzo_netto_listino") * numero("quantita"));
    if (arrotonda_importo((100 - sconto_massimo) * listino / 100) <= arrotonda_importo(numero("importo")))
        return;
    messaggio(msg::avviso, "è stato applicato uno sconto superiore al massimo consentito");
    if (blocco_sconto_massimo != "si")
        return;
    const auto rifiuta = [this] {
        v_art_codice.set_focus();
        throw Abort{};
    };
    if (password_sconto_massimo.isEmpty())
        rifiuta();
    const auto digitata = chiedi_valore({.v_form_caption = "Password per accettazione vendita",
                                         .v_descrizione_caption = "password",
                                         .tipo_campo = "alfa",
                                         .v_width_campo = 8,
                                         .campo_password = true,
                                         .valore_passato = QString()});
    if (!digitata || digitata->text() != password_sconto_massimo)
        rifiuta();
}

void TCARCNF::after_post() {
    if (!in_esplosione) {
        aggiorna_totali();
        mostra_giacenze();
    }
    TRIGHECNF::after_post();
}

void TCARCNF::after_delete() {
    TRIGHECNF::after_delete();
    aggiorna_totali();
}

// The totals.

void TCARCNF::aggiorna_totali() {
    apri_query(query, configurazione);
    totali.importo_materiale = query["importo_materiale"].number();
    leggi_costo_materiale();
    aggiorna_totali_manodopera();
}

void TCARCNF::calcola_margine() {
    TRIGHECNF::calcola_margine();
    v_profitto.set_value(totali.profitto());
    v_margine.set_value(format_number(totali.margine(), formato_numero(2)) + " %");
    const QColor colore = colore_margine(totali.profitto());
    v_profitto.set_color(colore);
    v_margine.set_color(colore);
}

// The buttons.

void TCARCNF::v_manodoperaClick() {
    auto manodopera = ui::create_form_as<TCARCNL>("TCARCNL");
    if (!manodopera || !manodopera->esegui_form)
        return;
    manodopera->codice = Variant::List{configurazione, 0};
    manodopera->documento = documento;
    manodopera->ShowModal();
    aggiorna_totali_manodopera();
}

void TCARCNF::v_prezzo_da_costoClick() {
    if (query_codice.empty() && !tabella.editing())
        return;
    const auto percentuale = chiedi_valore({.v_form_caption = "Assegnazione prezzo vendita",
                                            .v_descrizione_caption = "percentuale",
                                            .tipo_campo = "numero",
                                            .v_width_campo = 6,
                                            .decimali = 2,
                                            .valore_passato = 0});
    const double p = percentuale ? percentuale->number() : 0;
    if (p == 0 || !modifica_riga())
        return;
    tabella["tsm_codice"] = "";
    tabella["tsm_codice_art"] = "";
    if (const double costo = numero("costo_unitario"); costo != 0) {
        tabella["prezzo"] = arrotonda(decimali_prezzo_valuta(documento.tva_codice), costo * (1 + p / 100));
        calcola_importo();
    } else {
        tabella["prezzo"] = 0;
        tabella["importo"] = arrotonda_importo(numero("costo_globale") * (1 + p / 100));
    }
    scrivi_record();
}

void TCARCNF::v_forzatura_prezzoClick() {
    messaggio(msg::informazione, v_forzatura_prezzo.down() ? "il totale verrà assegnato al prezzo del documento"
                                                           : "il totale non verrà assegnato al prezzo del documento");
}

// The keys.

void TCARCNF::codice_articolo_cliente() {
    const Variant articolo = ARC.arcdit.value("select art_codice from arcl where cli_codice = :cli_codice "
                                              "and codice_articolo_cliente like :codice order by id limit 1",
                                              documento.cli_codice, v_art_codice.text());
    if (modifica_riga())
        tabella["art_codice"] = articolo.text();
}

/// A component's article with stock in the document's warehouse: a chosen one takes its place and is priced as a
/// typed one, once the focus moves on.
void TCARCNF::articoli_equivalenti() {
    const QString articolo = v_art_codice.text().trimmed();
    if (articolo.isEmpty())
        return;
    auto equivalenti = ui::create_form_as<TANAEQU>("TANAEQU");
    if (!equivalenti || !equivalenti->esegui_form)
        return;
    equivalenti->art_codice = articolo;
    equivalenti->tma_codice = documento.tma_codice;
    equivalenti->ShowModal();
    if (equivalenti->art_codice_assegnato.isEmpty() || !modifica_riga())
        return;
    tabella["art_codice"] = equivalenti->art_codice_assegnato;
    focus_next(v_art_codice);
}

/// The last prices of the component; with `modificabile` the price and discounts of a chosen row come into it.
void TCARCNF::ultimi_prezzi(const QString& tipo_modulo, bool modificabile) {
    auto ultimi = ui::create_form_as<TULTPRZ>("TULTPRZ");
    if (!ultimi || !ultimi->esegui_form)
        return;
    ultimi->tipo_modulo = tipo_modulo;
    ultimi->programma_chiamante = programma;
    ultimi->cfg_codice = tipo_modulo == "vendite" ? documento.cli_codice : QString();
    ultimi->art_codice = v_art_codice.text().trimmed();
    ultimi->modificabile = modificabile;
    ultimi->ShowModal();
    if (!modificabile || !ultimi->modificato)
        return;
    prendi_prezzo_scelto([&] {
        assegna_campi(tabella, {{"prezzo", ultimi->prezzo},
                                {"tsm_codice", ultimi->tsm_codice},
                                {"tsm_codice_art", ultimi->tsm_codice_art}});
        tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true});
        tabella_controllo(tsm_art, v_tsm_codice_art, {.accetta_vuoto = true});
        calcola_importo();
        calcola_prezzi_netti();
    });
}

void TCARCNF::prendi_prezzo_scelto(const std::function<void()>& prendi) {
    const bool gia_in_modifica = tabella.editing();
    if (!modifica_riga())
        return;
    sql::Values prima;
    for (const char* campo :
         {"prezzo", "tsm_codice", "tsm_codice_art", "importo", "prezzo_netto", "prezzo_netto_listino"})
        prima.emplace_back(campo, tabella[campo].value());
    try {
        prendi();
    } catch (const Error&) {
        if (gia_in_modifica)
            assegna_campi(tabella, prima);
        else
            tabella.cancel();
    }
}

/// With `per_costo` a chosen list gives the unit cost, net of its discount; otherwise the lists are only shown.
void TCARCNF::listini_acquisto(bool per_costo) {
    const auto listini = crea_finestra<finestra_listini_acquisto>("VISLSA");
    if (!listini)
        return;
    listini->art_codice = v_art_codice.text().trimmed();
    listini->data_validita = today();
    listini->modificabile = per_costo;
    listini.form->ShowModal();
    if (!per_costo || !listini->modificato || !modifica_riga())
        return;
    const double prezzo = listini->prezzo;
    tabella["costo_unitario"] = listini->tsm_codice_art.isEmpty()
                                    ? prezzo
                                    : arrotonda(sessione.decimali_prezzo_acq,
                                                prezzo * percentuale_totale_sconto(listini->tsm_codice_art) / 100);
    calcola_costo_globale();
    imposta_abilitazione(v_costo_globale, numero("costo_unitario") == 0);
}

void TCARCNF::listini_vendita() {
    auto listini = ui::create_form_as<TVISLSV>("TVISLSV");
    if (!listini || !listini->esegui_form)
        return;
    listini->art_codice = v_art_codice.text();
    listini->data_validita = documento.data_documento;
    listini->modificabile = true;
    listini->sconto_imponibile_lordo = "no";
    listini->tipo_documento = "vendite";
    listini->listino_con_iva = listino_con_iva;
    listini->ShowModal();
    if (!listini->modificato)
        return;
    prendi_prezzo_scelto([&] {
        tabella["prezzo"] = listini->prezzo;
        tabella["tsm_codice_art"] = listini->tsm_codice_art;
        tabella_controllo(tsm_art, v_tsm_codice_art, {.accetta_vuoto = true});
        calcola_importo();
        calcola_prezzi_netti();
        sconto_massimo = listini->sconto_massimo;
        blocco_sconto_massimo = listini->blocco_sconto_massimo;
        password_sconto_massimo = listini->password_sconto_massimo;
    });
}

void TCARCNF::aggiungi_note_articolo() {
    const QString note =
        ARC.arcdit.value("select note from art where codice = :codice", query_codice["art_codice"]).text();
    if (note.isEmpty() || !modifica_riga())
        return;
    const QString attuali = tabella["note"].text();
    tabella["note"] = attuali.isEmpty() ? note : attuali + "\r\n" + note;
}

} // namespace zt
