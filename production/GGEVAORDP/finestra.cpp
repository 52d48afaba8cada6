// The window, how it is opened, and the parameters page with its checks.

#include "production/GGEVAORDP.h"

#include "core/lookup.h"
#include "core/messaggi.h"
#include "core/numeri.h"

#include <QWidget>

namespace zt {

ZT_REGISTER_FORM(TEVAORDP);

namespace {

ui::GridColumn colonna(QString campo, QString titolo, int larghezza = 0, QString formato = {}) {
    return {.field = std::move(campo),
            .title = std::move(titolo),
            .width = larghezza,
            .format = std::move(formato),
            .title_color = TEVAORDP::titolo_colonna};
}

} // namespace

TEVAORDP::TEVAORDP()
    : v_griglia_righe(add<trzdbgrid_zt>(
          "v_griglia_righe",
          {.hint = "ordini di produzione a terzisti, da evadere con i loro documenti [doppio click=ordine]",
           .dataset = &conto_lavoro,
           .columns = {{.field = "art_codice", .title = "articolo", .width = 16},
                       {.field = "art_descrizione", .title = "descrizione", .width = 30},
                       {.field = "tum_codice", .title = "um", .width = 4},
                       {.field = "avanzamento_fasi", .title = "fasi", .width = 4},
                       {.field = "progressivo", .title = "ordine", .width = 8},
                       {.field = "frn_descrizione", .title = "terzista", .width = 24},
                       {.field = "quantita",
                        .title = "da produrre",
                        .format = formato_numero_vuoto(sessione.decimali_max_quantita)},
                       {.field = "data_consegna", .title = "consegna"},
                       {.field = "ovr_progressivo", .title = "ordine cliente", .width = 8, .format = "0;0;#"},
                       {.field = "tmo_codice_finiti", .title = "mov. finiti", .width = 5},
                       {.field = "tma_codice_finiti", .title = "dep. finiti", .width = 5},
                       {.field = "tmo_codice_materie_prime", .title = "mov. materie", .width = 5},
                       {.field = "tma_codice_materie_prime", .title = "dep. materie", .width = 5},
                       {.field = "data_documento", .title = "data ordine"},
                       {.field = "top_codice", .title = "tipo", .width = 5},
                       {.field = "numero_documento", .title = "numero", .width = 8},
                       {.field = "serie_documento", .title = "serie", .width = 5}},
           .rows = 4,
           .tab_stop = false,
           .on_double_click = [this] { v_griglia_righeDoubleClick(); }})),
      v_griglia(add<trzdbgrid_zt>(
          "v_griglia",
          {.hint = "[INVIO=asegnazione automatica quantità residua] [TAB=imputazione manuale quantità prodotta]",
           .dataset = &evaordp,
           .columns = {colonna("art_codice", "articolo", 16),
                       colonna("art_descrizione", "descrizione", 30),
                       colonna("tum_codice", "um", 4),
                       colonna("quantita", "da produrre", 0, formato_numero(sessione.decimali_max_quantita)),
                       colonna("quantita_evasa", "prodotta", 0, formato_numero_vuoto(sessione.decimali_max_quantita)),
                       colonna("data_consegna", "consegna"),
                       colonna("data_documento", "data ordine"),
                       colonna("top_codice", "tipo", 5),
                       colonna("numero_documento", "numero", 8),
                       colonna("serie_documento", "serie", 5),
                       colonna("numero_ordine_cliente", "ordine cliente", 8, "0;0;#"),
                       colonna("data_ordine_cliente", "data ord. cliente"),
                       colonna("descrizione_cliente", "cliente", 24),
                       colonna("avanzamento_fasi", "fasi", 4),
                       {.field = "saldo_acconto", .title = "evasione", .width = 8, .title_color = titolo_colonna},
                       {.field = "progressivo", .title = "ordine", .width = 8, .title_color = titolo_colonna}},
           .rows = 10,
           .on_enter = [this] { v_grigliaEnter(); },
           .on_exit = [this] { v_grigliaExit(); },
           .on_double_click = [this] { v_grigliaDoubleClick(); },
           .on_title_click = [this](int colonna) { v_grigliaTitleClick(colonna); },
           .on_key_down = [this](ui::Key& key) { v_grigliaKeyDown(key); }})),
      v_quantita(add<trzdbnumericedit_zt>("v_quantita", {.label = "quantità prodotta",
                                                         .hint = "quantità prodotta da evadere [0=riga non evasa]",
                                                         .data = {evaordp, "quantita_evasa"},
                                                         .width = 14,
                                                         .decimals = sessione.decimali_max_quantita,
                                                         .format = formato_numero_vuoto(sessione.decimali_max_quantita),
                                                         .on_exit = [this] { v_quantitaExit(); }})),
      v_saldo_acconto(
          add<trzdbcombobox_zt>("v_saldo_acconto", {.label = "evasione",
                                                    .hint = "saldo chiude l'ordine, acconto lo lascia aperto",
                                                    .data = {evaordp, "saldo_acconto"},
                                                    .width = 8,
                                                    .items = {"acconto", "saldo"},
                                                    .on_exit = [this] { v_saldo_accontoExit(); },
                                                    .on_change = [this] { v_saldo_accontoChange(); }})),
      v_saldo_materie_prime(
          add<ui::CheckBox>("v_saldo_materie_prime", {.caption = "saldo materie prime",
                                                      .hint = "scarica tutta la quantità residua di ogni componente",
                                                      .data = {evaordp, "saldo_materie_prime"}})),
      v_scarti(add<ui::CheckBox>("v_scarti", {.caption = "non considerare valore dello scarto",
                                              .hint = "il costo va sull'intera quantità residua dell'ordine",
                                              .data = {evaordp, "scarti"},
                                              .on_click = [this] { v_scartiClick(); }})) {}

void TEVAORDP::FormCreate() {
    tab_pagina2_abilitata = true;
    TELABORA::FormCreate();
    pannello_parametri.set_layout(Column{
        Row{v_art_codice, v_art_descrizione},
        Row{v_alla_data, v_data_registrazione, Stretch{}},
        Row{v_progressivo, v_opt_descrizione},
        Row{v_cms_codice, v_cms_descrizione},
    });
    Panel4.set_layout(Row{v_lettore, Stretch{}, v_conferma, v_esci});
    // Two lines, so that the page fits a screen of 1024 pixels: what was produced, then how it closes the order.
    pannello_quantita.set_layout(Column{Row{v_quantita, v_saldo_acconto, Stretch{}, v_memorizza},
                                        Row{v_saldo_materie_prime, v_scarti, Stretch{}}});
    // The subcontracted orders are only shown: they keep their few rows, and the room goes to the orders to fulfil.
    v_griglia_righe.widget().setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pannello_esposizione.set_layout(
        Column{v_titolo_conto_lavoro, v_griglia_righe, v_titolo_ordini, Grow(v_griglia), pannello_quantita});
    apri_righe();
}

void TEVAORDP::FormShow() {
    // The caller's 30th value goes with the others when the base shows.
    da_rilprod = !sessione.valori_passati[29].is_null();
    TELABORA::FormShow();
    if (sessione.esercizio_chiuso_magazzino) {
        messaggio(msg::errore, "l'esercizio di magazzino è chiuso\r\nchiudere il rpogramma e variare l'esercizio");
        Close();
        return;
    }
    const Date oggi = today();
    v_data_registrazione.set_value(oggi < sessione.data_inizio || oggi > sessione.data_fine ? sessione.data_fine
                                                                                            : oggi);
    if (progressivo != 0) {
        v_progressivo.set_value(progressivo);
        v_alla_data.set_value(data_fine_illimitata);
        svuota_righe();
        if (!seleziona_ordini())
            messaggio(msg::informazione, "nessun ordine da evadere");
        mostra_risultati();
        if (evaordp.locate("progressivo", progressivo)) {
            evaordp.edit();
            evaordp["quantita_evasa"] = quantita_evadere;
            evaordp["saldo_acconto"] = "saldo";
            evaordp.post();
            evaso_uno = true;
            v_memorizza.set_enabled(true);
        }
        v_saldo_acconto.set_read_only(true);
        v_quantita.set_focus();
    } else if (da_rilprod) {
        v_alla_data.set_value(data_fine_illimitata);
        evaordp.open(sessione.utente_corrente);
        mostra_risultati();
        for (ui::Field* campo :
             std::initializer_list<ui::Field*>{&v_quantita, &v_saldo_acconto, &v_saldo_materie_prime, &v_scarti})
            campo->set_read_only(true);
        v_memorizza.set_enabled(true);
        v_griglia.set_focus();
    } else {
        v_art_codice.set_focus();
    }
}

void TEVAORDP::pannello_parametriEnter() {
    TELABORA::pannello_parametriEnter();
    if (maximized()) {
        set_maximized(false);
        fit_window();
    }
    v_memorizza.set_enabled(false);
    if (!da_rilprod)
        svuota_righe();
}

void TEVAORDP::svuota_righe() {
    svuota_tabella_utente("evaordp");
    evaso_uno = false;
    apri_righe();
}

void TEVAORDP::pannello_parametriExit() {
    TELABORA::pannello_parametriExit();
    if (evaso_uno)
        v_memorizza.set_enabled(true);
}

void TEVAORDP::controllo_campi() {
    controllo_articolo(true);
    completa_alla_data();
    controllo_data_registrazione();
    controllo_ordine(true);
    controllo_commessa(true);
}

void TEVAORDP::visualizza_stampa_elabora() {
    controllo_articolo(false);
    controllo_ordine(false);
    controllo_commessa(false);
}

void TEVAORDP::controllo_articolo(bool blocco) {
    tabella_controllo(art, v_art_codice, {.accetta_vuoto = true, .blocco = blocco});
}

void TEVAORDP::controllo_ordine(bool blocco) {
    if (v_progressivo.integer() == 0) {
        opt.close();
        return;
    }
    tabella_controllo(opt, v_progressivo, {.accetta_vuoto = true, .blocco = blocco});
}

void TEVAORDP::controllo_commessa(bool blocco) {
    tabella_controllo(cms, v_cms_codice, {.accetta_vuoto = true, .blocco = blocco});
}

void TEVAORDP::completa_alla_data() {
    if (v_alla_data.date().empty())
        v_alla_data.set_value(data_fine_illimitata);
}

void TEVAORDP::controllo_data_registrazione() {
    if (!controllo)
        return;
    const Date data = v_data_registrazione.date();
    if (data.empty() || data < sessione.data_inizio || data > sessione.data_bilancio) {
        messaggio(msg::errore, "data fuori dai limiti dell'esercizio fiscale");
        v_data_registrazione.set_focus();
        throw Abort{};
    }
}

void TEVAORDP::v_art_codiceKeyDown(ui::Key& key) {
    if (!key.take(Qt::Key_F9))
        return;
    Variant scelta;
    lookup_archivio(ARC.arcdit, "opt", "OPTEVA", scelta);
    if (scelta.is_null() || scelta.integer() == 0)
        return;
    const QString articolo =
        ARC.arcdit.value("select art_codice from opt where progressivo = :progressivo", scelta).text();
    v_art_codice.set_text(articolo);
    controllo_articolo(false);
}

} // namespace zt
