#include "production/GGGESORDPC.h"

#include "core/controlli.h"
#include "core/finestre.h"
#include "core/importi.h"
#include "core/lookup.h"
#include "core/numeri.h"
#include "core/programmi.h"
#include "core/record.h"
#include "platform/base/number.h"
#include "pricing/listini_acquisto.h"

namespace zt {
namespace {

/// The phase with its order's settings, its per-piece values and the order's highest sequence.
const QString record_fase =
    "select opc.*, opt.avanzamento_fasi, coalesce(top.conferma_evasione, 'no') conferma_evasione,"
    " opt.situazione opt_situazione,"
    " if(exists(select 1 from oar where oar.documento_origine = 'produzione'"
    "  and oar.doc_progressivo_origine = opc.progressivo and oar.doc_riga_origine = opc.id), 'si', 'no') esiste_oat,"
    " if(opt.quantita = 0 or coalesce(fas.specifica_tum, '') = '', 0, opc.quantita / opt.quantita) quantita_unitaria,"
    " if(opt.quantita = 0, 0, round(opc.costo_totale / opt.quantita, 6)) costo_unitario,"
    " if(opt.quantita = 0 or coalesce(fas.specifica_tum, '') = '', 0, opc.quantita_consuntivo / opt.quantita)"
    "  quantita_unitaria_consuntivo,"
    " if(opt.quantita = 0, 0, round(opc.costo_consuntivo / opt.quantita, 6)) costo_unitario_consuntivo,"
    " (select max(ultima.sequenza) from opc ultima where ultima.progressivo = opc.progressivo) ultima_riga"
    " from opc join opt on opt.progressivo = opc.progressivo left join top on top.codice = opt.top_codice"
    " left join fas on fas.codice = opc.fas_codice"
    " where opc.progressivo = :progressivo and opc.sequenza = :sequenza and opc.fas_codice = :fas_codice";

const QString ordine_base =
    "select opt.progressivo codice, concat(opt.art_codice, '  ', trim(coalesce(art.descrizione1, '')), ' ',"
    " coalesce(art.descrizione2, '')) descrizione, opt.numero_documento, opt.art_codice,"
    " opt.quantita, opt.quantita_evasa, coalesce(art.tum_codice, '') tum_codice, opt.data_consegna,"
    " opt.avanzamento_fasi, opt.situazione, opt.data_documento, opt.art_codice_finito"
    " from opt left join art on art.codice = opt.art_codice where opt.progressivo = :codice";

const QString griglia_fasi =
    "select opc.*, opc.quantita quantita_totale, coalesce(fas.descrizione, '') fas_descrizione,"
    " coalesce(fas.tipo_operazione, '') fas_tipo_operazione, coalesce(fas.specifica_tum, '') specifica_tum,"
    " coalesce(concat(trim(frn.descrizione1), ' ', frn.citta), '') frn_descrizione,"
    " coalesce((select min(oar.id) from oar where oar.documento_origine = 'produzione'"
    "  and oar.doc_progressivo_origine = opc.progressivo and oar.doc_riga_origine = opc.id), 0) id_oar"
    " from opc left join fas on fas.codice = opc.fas_codice left join frn on frn.codice = opc.frn_codice"
    " where opc.progressivo = :parametro";

const QColor verde_lime(0x00, 0xFF, 0x00);
const QColor azzurro(0x00, 0xFF, 0xFF);

} // namespace

ZT_REGISTER_FORM(TGESORDPC);
ZT_REGISTER_FORM(TGESORDPCINH);

namespace {

QString formato_quantita() {
    return formato_numero_vuoto(sessione.decimali_max_quantita);
}

} // namespace

TGESORDPC::TGESORDPC()
    : v_sequenza(add<trzdbedit_zt>("v_sequenza", {.label = "sequenza",
                                                  .hint = "posizione della fase nel ciclo [F4=cicli dell'articolo]",
                                                  .data = {tabella, "sequenza"},
                                                  .width = 6,
                                                  .lookcoll = {.table = "cla", .visname = "CLA"}})),
      v_fas_codice(
          add<trzdbedit_zt>("v_fas_codice", {.label = "fase",
                                             .hint = "fase di lavorazione [F4=ricerca]",
                                             .data = {tabella, "fas_codice"},
                                             .width = 12,
                                             .upper_case = true,
                                             .lookcoll = {.table = "fas", .visname = "FAS", .program = "GESFAS"},
                                             .on_exit = [this] { controllo_fas_codice(true); }})),
      v_frn_codice(add<trzdbedit_zt>(
          "v_frn_codice",
          {.label = "fornitore",
           .hint = "terzista della fase presso terzi [F4=ricerca Ctrl+F9=listini di acquisto]",
           .data = {tabella, "frn_codice"},
           .width = 8,
           .upper_case = true,
           .lookcoll = {.table = "frn", .visname = "FRN", .program = "GESFRN", .popupmenu = pop_arc_frn},
           .on_enter = [this] { v_frn_codiceEnter(); },
           .on_exit = [this] { v_frn_codiceExit(); }})),
      v_fornitore_modificabile(add<ui::CheckBox>(
          "v_fornitore_modificabile", {.caption = "fornitore modificabile",
                                       .hint = "il fornitore si può cambiare all'emissione dell'ordine di lavorazione",
                                       .data = {tabella, "fornitore_modificabile"}})),
      v_esiste_oat(add<ui::CheckBox>("v_esiste_oat", {.caption = "c/lav",
                                                      .hint = "esiste l'ordine di lavorazione al fornitore",
                                                      .data = {tabella, "esiste_oat"},
                                                      .enabled = false})),
      v_mac_codice(
          add<trzdbedit_zt>("v_mac_codice", {.label = "macchina",
                                             .hint = "macchina su cui si esegue la fase [F4=ricerca]",
                                             .data = {tabella, "mac_codice"},
                                             .width = 8,
                                             .upper_case = true,
                                             .lookcoll = {.table = "mac", .visname = "MAC", .program = "GESMAC"},
                                             .on_enter = [this] { v_mac_codiceEnter(); },
                                             .on_exit = [this] { v_mac_codiceExit(); }})),
      v_quantita(add<trzdbnumericedit_zt>("v_quantita", {.label = "quantità",
                                                         .hint = "quantità della fase per l'intero ordine",
                                                         .data = {tabella, "quantita"},
                                                         .width = 8,
                                                         .decimals = sessione.decimali_max_quantita,
                                                         .format = formato_quantita(),
                                                         .on_enter = [this] { v_quantitaEnter(); },
                                                         .on_exit = [this] { v_quantitaExit(); }})),
      v_quantita_unitaria(add<trzdbnumericedit_zt>("v_quantita_unitaria", {.label = "tempo unitario",
                                                                           .hint = "quantità della fase per pezzo",
                                                                           .data = {tabella, "quantita_unitaria"},
                                                                           .width = 9,
                                                                           .decimals = 6,
                                                                           .format = formato_numero_vuoto(6),
                                                                           .read_only = true})),
      v_costo_totale(add<trzdbnumericedit_zt>("v_costo_totale", {.label = "costo",
                                                                 .hint = "costo previsto della fase",
                                                                 .data = {tabella, "costo_totale"},
                                                                 .width = 8,
                                                                 .decimals = 2,
                                                                 .format = formato_numero_vuoto(2)})),
      v_costo_unitario(add<trzdbnumericedit_zt>("v_costo_unitario", {.label = "costo unitario",
                                                                     .hint = "costo previsto per pezzo",
                                                                     .data = {tabella, "costo_unitario"},
                                                                     .width = 9,
                                                                     .decimals = 6,
                                                                     .format = formato_numero_vuoto(6),
                                                                     .read_only = true})),
      v_situazione(add<trzdbcombobox_zt>("v_situazione", {.label = "situazione",
                                                          .hint = "stato della fase",
                                                          .data = {tabella, "situazione"},
                                                          .width = 12,
                                                          .items = {"inserita", "iniziata", "completata"},
                                                          .on_exit = [this] { azzera_consuntivo(); }})),
      v_data_ora_inizio(
          add<trzdbdatetimeedit_zt>("v_data_ora_inizio", {.label = "data inizio fase",
                                                          .hint = "primo giorno previsto per la fase",
                                                          .data = {tabella, "data_ora_inizio"},
                                                          .on_enter = [this] { v_data_ora_inizioEnter(); },
                                                          .on_exit = [this] { v_data_ora_inizioExit(); }})),
      v_data_ora_fine(add<trzdbdatetimeedit_zt>("v_data_ora_fine", {.label = "data fine fase",
                                                                    .hint = "ultimo giorno previsto per la fase",
                                                                    .data = {tabella, "data_ora_fine"}})),
      v_data_consegna(add<trzdbdatetimeedit_zt>(
          "v_data_consegna",
          {.label = "consegna", .hint = "data di consegna della fase", .data = {tabella, "data_consegna"}})),
      v_data_ora_inizio_lavorazione(
          add<trzdbdatetimeedit_zt>("v_data_ora_inizio_lavorazione", {.label = "lavorazione dal",
                                                                      .hint = "inizio della lavorazione in corso",
                                                                      .data = {tabella, "data_ora_inizio_lavorazione"},
                                                                      .read_only = true})),
      v_quantita_iniziata(
          add<trzdbnumericedit_zt>("v_quantita_iniziata", {.label = "pezzi iniziati",
                                                           .hint = "pezzi del finito messi in lavorazione nella fase",
                                                           .data = {tabella, "quantita_iniziata"},
                                                           .width = 8,
                                                           .decimals = sessione.decimali_max_quantita})),
      v_quantita_prodotti(
          add<trzdbnumericedit_zt>("v_quantita_prodotti", {.label = "pezzi prodotti",
                                                           .hint = "pezzi prodotti dalla fase",
                                                           .data = {tabella, "quantita_prodotti"},
                                                           .width = 8,
                                                           .decimals = sessione.decimali_max_quantita})),
      v_quantita_scarti(add<trzdbnumericedit_zt>("v_quantita_scarti", {.label = "scarti",
                                                                       .hint = "pezzi scartati nella fase",
                                                                       .data = {tabella, "quantita_scarti"},
                                                                       .width = 8,
                                                                       .decimals = sessione.decimali_max_quantita})),
      v_quantita_consuntivo(
          add<trzdbnumericedit_zt>("v_quantita_consuntivo", {.label = "consuntivo",
                                                             .hint = "tempo effettivo della fase",
                                                             .data = {tabella, "quantita_consuntivo"},
                                                             .width = 8,
                                                             .decimals = sessione.decimali_max_quantita,
                                                             .format = formato_quantita(),
                                                             .on_enter = [this] { v_quantita_consuntivoEnter(); },
                                                             .on_exit = [this] { v_quantita_consuntivoExit(); }})),
      v_quantita_unitaria_consuntivo(
          add<trzdbnumericedit_zt>("v_quantita_unitaria_consuntivo", {.label = "tempo unitario",
                                                                      .hint = "tempo effettivo per pezzo",
                                                                      .data = {tabella, "quantita_unitaria_consuntivo"},
                                                                      .width = 9,
                                                                      .decimals = 6,
                                                                      .format = formato_numero_vuoto(6),
                                                                      .read_only = true})),
      v_costo_consuntivo(add<trzdbnumericedit_zt>("v_costo_consuntivo", {.label = "costo consuntivo",
                                                                         .hint = "costo effettivo della fase",
                                                                         .data = {tabella, "costo_consuntivo"},
                                                                         .width = 8,
                                                                         .decimals = 2,
                                                                         .format = formato_numero_vuoto(2)})),
      v_costo_unitario_consuntivo(
          add<trzdbnumericedit_zt>("v_costo_unitario_consuntivo", {.label = "costo unitario",
                                                                   .hint = "costo effettivo per pezzo",
                                                                   .data = {tabella, "costo_unitario_consuntivo"},
                                                                   .width = 9,
                                                                   .decimals = 6,
                                                                   .format = formato_numero_vuoto(6),
                                                                   .read_only = true})),
      v_quantita_rilevata(add<trzdbnumericedit_zt>("v_quantita_rilevata",
                                                   {.label = "rilevata",
                                                    .hint = "tempo effettivo come fu rilevato, prima delle correzioni",
                                                    .data = {tabella, "quantita_rilevata"},
                                                    .width = 8,
                                                    .decimals = sessione.decimali_max_quantita,
                                                    .format = formato_quantita(),
                                                    .read_only = true})),
      v_note(add<trzdbmemo_zt>("v_note", {.label = "note", .data = {tabella, "note"}, .lines = 2})),
      v_note_consuntivo(add<trzdbmemo_zt>(
          "v_note_consuntivo", {.label = "note di chiusura", .data = {tabella, "note_consuntivo"}, .lines = 2})),
      v_totale_costo(add<trznumericedit_zt>("v_totale_costo", {.label = "costo ciclo",
                                                               .hint = "somma dei costi previsti delle fasi",
                                                               .width = 9,
                                                               .decimals = 2,
                                                               .format = formato_numero_vuoto(2),
                                                               .read_only = true,
                                                               .tab_stop = false})),
      v_totale_costo_unitario(add<trznumericedit_zt>("v_totale_costo_unitario", {.label = "per pezzo",
                                                                                 .hint = "costo del ciclo per pezzo",
                                                                                 .width = 9,
                                                                                 .decimals = 6,
                                                                                 .format = formato_numero_vuoto(6),
                                                                                 .read_only = true,
                                                                                 .tab_stop = false})),
      v_ordine_data_consegna(
          add<trzdbdatetimeedit_zt>("v_ordine_data_consegna", {.label = "consegna ordine",
                                                               .data = {tabella_righe, "data_consegna"},
                                                               .read_only = true,
                                                               .tab_stop = false})),
      v_ordine_quantita(add<trzdbnumericedit_zt>("v_ordine_quantita", {.label = "quantità ordine",
                                                                       .data = {tabella_righe, "quantita"},
                                                                       .width = 9,
                                                                       .format = formato_quantita(),
                                                                       .read_only = true,
                                                                       .tab_stop = false})),
      v_ordine_quantita_evasa(
          add<trzdbnumericedit_zt>("v_ordine_quantita_evasa", {.label = "prodotta",
                                                               .data = {tabella_righe, "quantita_evasa"},
                                                               .width = 9,
                                                               .format = formato_quantita(),
                                                               .read_only = true,
                                                               .tab_stop = false})),
      v_note_ciclo(add<ui::ToolButton>("v_note_ciclo", {.caption = "archivia note su ciclo",
                                                        .hint = "aggiunge le note di chiusura alle note del ciclo "
                                                                "dell'articolo",
                                                        .enabled = false,
                                                        .on_click = [this] { v_note_cicloClick(); }})),
      v_gesopcdatfas(add<ui::ToolButton>("v_gesopcdatfas", {.caption = "date lavoro fase",
                                                            .hint = "date di accupazione fase",
                                                            .enabled = false,
                                                            .on_click = [this] { v_gesopcdatfasClick(); }})),
      tab_x(add<ui::Page>("tab_x", {.pages = tab_pannello_bottoni_nuovi, .caption = "X", .hint = "storni"})),
      v_storno_evasione(add<ui::ToolButton>("v_storno_evasione", {.caption = "storno situazione",
                                                                  .hint = "riporta a \"inserita\" la fase completata",
                                                                  .enabled = false,
                                                                  .on_click = [this] { v_storno_evasioneClick(); }})),
      v_storno_lavorazione(
          add<ui::ToolButton>("v_storno_lavorazione", {.caption = "storno ora inizio lavoro",
                                                       .hint = "cancella l'inizio della lavorazione in corso",
                                                       .enabled = false,
                                                       .on_click = [this] { v_storno_lavorazioneClick(); }})) {}

void TGESORDPC::FormCreate() {
    tabella.set_sql(record_fase);
    tabella_righe.set_sql(ordine_base);
    query_codice_base.set_sql(ordine_base);
    codice_base_tipo = "numero";

    v_codice_base.set_label("progressivo ordine");
    v_codice_base.set_hint("ordine di produzione [F2=fasi F4=ordini]");
    v_codice_base.set_width(9);
    v_codice_base.lookup = {.table = "opc", .visname = "OPC"};
    v_codice_base.lookcoll = {.table = "opt", .visname = "OPT", .program = "GESORDP"};

    const QString quantita = formato_quantita();
    v_griglia.set_columns({{.field = "sequenza", .width = 6},
                           {.field = "fas_codice", .title = "fase", .width = 10},
                           {.field = "fas_descrizione", .title = "descrizione", .width = 22},
                           {.field = "fas_tipo_operazione", .title = "operazione", .width = 8},
                           {.field = "specifica_tum", .title = "u.m.", .width = 7},
                           {.field = "quantita_totale", .title = "qtà ciclo", .width = 9, .format = quantita},
                           {.field = "quantita_consuntivo", .title = "cons. ciclo", .width = 9, .format = quantita},
                           {.field = "quantita_prodotti", .title = "qtà prodotta", .width = 9, .format = quantita},
                           {.field = "situazione", .width = 10},
                           {.field = "data_ora_inizio", .title = "inizio", .width = 9, .format = "dd/MM/yyyy"},
                           {.field = "data_ora_fine", .title = "fine", .width = 9, .format = "dd/MM/yyyy"},
                           {.field = "frn_codice", .title = "fornitore", .width = 8},
                           {.field = "frn_descrizione", .title = "descrizione fornitore", .width = 20}});
    // The order's totals under the grid, then the phase's key.
    pannello_codice.append(Row{v_ordine_data_consegna, v_ordine_quantita, v_ordine_quantita_evasa, v_totale_costo,
                               v_totale_costo_unitario, Stretch{}});
    pannello_codice.append(Row{v_sequenza, v_fas_codice, v_fas_descrizione});
    tab_pagina1.set_layout(Column{
        Row{v_frn_codice, Grow{v_frn_descrizione}, v_fornitore_modificabile, v_esiste_oat},
        Row{v_mac_codice, Grow{v_mac_descrizione}, v_situazione},
        Row{LabelsAbove{v_quantita, v_quantita_unitaria, v_costo_totale, v_costo_unitario}, Stretch{},
            LabelsAbove{v_data_ora_inizio, v_data_ora_fine, v_data_consegna}},
        Group{"consuntivo", Column{Row{LabelsAbove{v_quantita_iniziata, v_quantita_prodotti, v_quantita_scarti},
                                       Stretch{}, LabelsAbove{v_data_ora_inizio_lavorazione}},
                                   Row{LabelsAbove{v_quantita_consuntivo, v_quantita_unitaria_consuntivo,
                                                   v_costo_consuntivo, v_costo_unitario_consuntivo},
                                       Stretch{}, LabelsAbove{v_quantita_rilevata}}}},
        Row{LabelsAbove{Grow{v_note}, Grow{v_note_consuntivo}}},
    });
    tab_pannello_bottoni_nuovi_base.append(Column{v_note_ciclo, v_gesopcdatfas});
    tab_x.set_layout(Column{v_storno_evasione, v_storno_lavorazione, Stretch{}});
    TGESGRI::FormCreate();
    testo_query = griglia_fasi;
    ordinamento = "sequenza";

    if (const QString importi = ARC.utn["importi_magazzino"].text(); importi == "nascondi") {
        for (ui::Control* costo : std::initializer_list<ui::Control*>{&v_costo_totale, &v_costo_unitario,
                                                                      &v_costo_consuntivo, &v_costo_unitario_consuntivo,
                                                                      &v_totale_costo, &v_totale_costo_unitario})
            costo->set_visible(false);
    } else if (importi == "visualizza") {
        for (ui::Control* costo : std::initializer_list<ui::Control*>{&v_costo_totale, &v_costo_consuntivo})
            disabilita_controllo(*costo);
    }
}

void TGESORDPC::FormShow() {
    // The order form passes the order number alone.
    if (!codice.is_null() && !codice.is_list())
        codice = Variant::List{codice.text(), QString(), QString()};
    TGESGRI::FormShow();
}

void TGESORDPCINH::FormShow() {
    programma_stampa = "STAORDPC";
    TGESORDPC::FormShow();
}

void TGESORDPC::set_codice_archivio() {
    TGESGRI::set_codice_archivio();
    // The cycle lines of the order's article.
    visarc_filtro_01 = v_sequenza.focused() ? Variant(tabella_righe["art_codice"].text()) : Variant();
    if (v_sequenza.focused())
        codice_archivio = Variant::List{tabella_righe["art_codice"].text(), v_sequenza.text()};
}

void TGESORDPC::FormKeyDown(ui::Key& key) {
    if (v_frn_codice.focused() && key.take(Qt::Key_F9, ui::Ctrl))
        return listini_fornitore();
    TGESGRI::FormKeyDown(key);
}

// The base code: the order.

void TGESORDPC::codice_base_controllo(bool blocco) {
    TGESGRI::codice_base_controllo(blocco);
    if (!blocco || !controllo || v_codice_base.text().isEmpty())
        return;
    const QString articolo = query_codice_base["art_codice"].text();
    if (!articolo.isEmpty() &&
        !ARC.arcdit.exists("select id from dsb where art_codice_padre = :articolo limit 1", articolo))
        messaggio(msg::avviso, "l'articolo è privo di distinta base");
}

void TGESORDPC::esegui_query() {
    TGESGRI::esegui_query();
    const int decimali = decimali_unita_misura(tabella_righe["tum_codice"].text());
    for (trzdbnumericedit_zt* campo : {&v_quantita_iniziata, &v_quantita_prodotti, &v_quantita_scarti})
        campo->set_format(formato_numero_vuoto(decimali));
    calcola_totali();
}

void TGESORDPC::calcola_totali() {
    const double totale =
        arrotonda(2, ARC.arcdit
                         .value("select coalesce(sum(costo_totale), 0) from opc where progressivo = :progressivo",
                                tabella_righe["codice"].integer())
                         .number());
    const double quantita = tabella_righe["quantita"].number();
    v_totale_costo.set_value(totale);
    v_totale_costo_unitario.set_value(quantita == 0 ? 0.0 : divide(totale, quantita));
}

// The phase's key.

void TGESORDPC::assegna_codice() {
    codice = Variant::List{v_codice_base.text(), v_sequenza.text(), v_fas_codice.text()};
}

void TGESORDPC::controllo_codice() {
    controllo_fas_codice(true);
    controllo_sequenza();
}

void TGESORDPC::controllo_fas_codice(bool blocco) {
    const bool esiste = !v_fas_codice.text().isEmpty() && fas.open(v_fas_codice.text());
    if (!esiste)
        fas.close();
    etichette_quantita();
    if (!blocco || !controllo)
        return;
    tabella_controllo(fas, v_fas_codice, {.blocco = true});
}

void TGESORDPC::etichette_quantita() {
    const QString unita = fas.is_open() && !fas.empty() ? fas["specifica_tum"].text() : QString();
    if (fas.is_open() && !fas.empty()) {
        v_quantita.set_label("quantità (" + unita + ")");
        v_quantita_unitaria.set_label("tempo unitario (" + unita.left(3) + ")");
    } else {
        v_quantita.set_label("quantità");
        v_quantita_unitaria.set_label("tempo unitario");
    }
}

void TGESORDPC::controllo_sequenza() {
    if (!controllo || v_sequenza.text().isEmpty())
        return;
    const int progressivo = v_codice_base.text().toInt();
    const bool nuova = !ARC.arcdit.exists(
        "select id from opc where progressivo = :progressivo and sequenza = :sequenza and fas_codice = :fas_codice",
        progressivo, v_sequenza.text(), v_fas_codice.text());
    if (!nuova)
        return;
    if (ARC.arcdit.exists("select id from opc where progressivo = :progressivo and sequenza = :sequenza", progressivo,
                          v_sequenza.text())) {
        messaggio(msg::errore, "sequenza già presente nel ciclo");
        v_sequenza.set_focus();
        throw Abort{};
    }
    if (ordine_evaso()) {
        messaggio(msg::errore, "l'ordine è stato evaso e non è modificabile");
        v_sequenza.set_focus();
        throw Abort{};
    }
}

void TGESORDPC::nuovo_record(const ui::Key& tasto) {
    if (ordine_evaso()) {
        messaggio(msg::errore, "l'ordine è stato evaso e non è modificabile");
        throw Abort{};
    }
    TGESGRI::nuovo_record(tasto);
}

void TGESORDPC::inizializza_record() {
    TGESGRI::inizializza_record();
    tabella["progressivo"] = tabella_righe["codice"].integer();
    tabella["situazione"] = "inserita";
    tabella["avanzamento_fasi"] = tabella_righe["avanzamento_fasi"];
    tabella["opt_situazione"] = tabella_righe["situazione"];
    if (fas.is_open() && !fas.empty()) {
        tabella["mac_codice"] = fas["mac_codice"];
        tabella["tipo_operazione"] = fas["tipo_operazione"];
    }
}

// The fields.

void TGESORDPC::tabella_locate_extra() {
    if (tabella.empty())
        fas.close();
    else
        fas.open(tabella["fas_codice"].text());
    etichette_quantita();
    abilita_tab_x();
    v_note_ciclo.set_enabled(v_griglia.focused() && tabella["situazione"] == "completata");
}

void TGESORDPC::visualizza_descrizioni() {
    tabella_controllo(frn, v_frn_codice, {.accetta_vuoto = true});
    tabella_controllo(mac, v_mac_codice, {.accetta_vuoto = true, .chiavi = {tabella["fas_codice"]}});
}

void TGESORDPC::controllo_campi() {
    tabella_controllo(frn, v_frn_codice, {.accetta_vuoto = true, .blocco = true});
    tabella_controllo(mac, v_mac_codice, {.accetta_vuoto = true, .blocco = true, .chiavi = {tabella["fas_codice"]}});
}

bool TGESORDPC::correzione_autorizzata() const {
    return ARC.utn["accettazione_ordini_produzione"] == "si" && tabella["situazione"] == "completata" &&
           tabella["conferma_evasione"] == "si";
}

bool TGESORDPC::campo_di_fase_lavorata(const QString& campo) const {
    if (campo == "v_note_consuntivo" || campo == "v_quantita_consuntivo")
        return true;
    // Without phase progress the user keeps the state and the actuals of a worked phase here.
    static const QStringList consuntivo{"v_situazione", "v_quantita_iniziata", "v_quantita_prodotti",
                                        "v_quantita_scarti", "v_costo_consuntivo"};
    return !avanzamento_fasi() && consuntivo.contains(campo);
}

bool TGESORDPC::fase_modificabile() const {
    return !ordine_evaso() && tabella["situazione"] == "inserita";
}

void TGESORDPC::controllo_edit() {
    TGESGRI::controllo_edit();
    if (!controllo_cancella_edit)
        return;
    const ui::Control* campo = active_control();
    const QString nome = campo ? campo->name() : QString();
    QString rifiuto;
    if (ordine_evaso())
        rifiuto = "l'ordine è stato evaso e non è modificabile";
    else if (tabella.state() != sql::State::insert && tabella["situazione"].old_value() != "inserita" &&
             !campo_di_fase_lavorata(nome))
        rifiuto = "la fase è lavorata e non è modificabile";
    if (rifiuto.isEmpty())
        return;
    messaggio(msg::errore, rifiuto);
    controllo_cancella_edit = false;
    refresh_record();
    throw Abort{};
}

void TGESORDPC::cancella() {
    if (nei_campi() && tabella["situazione"] != "inserita") {
        messaggio(msg::errore, "la fase è movimentata e non è cancellabile");
        throw Abort{};
    }
    TGESGRI::cancella();
}

void TGESORDPC::controllo_cancella() {
    TGESGRI::controllo_cancella();
    if (!controllo_cancella_edit || tabella["situazione"] == "inserita")
        return;
    messaggio(msg::errore, "la fase è movimentata e non è cancellabile");
    controllo_cancella_edit = false;
    throw Abort{};
}

void TGESORDPC::stampa() {
    // The cycle of the order shown.
    codice_archivio = tabella_righe["codice"];
    TGESGRI::stampa();
}

void TGESORDPC::abilitazioni() {
    imposta_campi_consuntivo();
    v_note_ciclo.set_enabled(v_griglia.focused() && tabella["situazione"] == "completata");
    abilita_tab_x();
}

void TGESORDPC::imposta_campi_consuntivo() {
    const bool da_officina = avanzamento_fasi();
    imposta_abilitazione(v_frn_codice, da_officina);
    for (ui::Control* campo : std::initializer_list<ui::Control*>{
             &v_situazione, &v_quantita_iniziata, &v_quantita_prodotti, &v_quantita_scarti, &v_costo_consuntivo})
        imposta_abilitazione(
            *campo, !da_officina && !(campo == &v_costo_consuntivo && ARC.utn["importi_magazzino"] == "visualizza"));
    imposta_abilitazione(v_quantita_consuntivo, false);
}

void TGESORDPC::pannello_campiEnter() {
    TGESGRI::pannello_campiEnter();
    imposta_campi_consuntivo();
    imposta_abilitazione(v_quantita_consuntivo, correzione_autorizzata());
    if (tabella.state() == sql::State::insert && fas.is_open() && !fas.empty() && tabella["mac_codice"] == "")
        tabella["mac_codice"] = fas["mac_codice"];
    v_gesopcdatfas.set_enabled(tabella["id"].integer() != 0 && avanzamento_fasi());
}

void TGESORDPC::pannello_campiExit() {
    TGESGRI::pannello_campiExit();
    imposta_abilitazione(v_quantita_consuntivo, false);
    v_gesopcdatfas.set_enabled(false);
}

void TGESORDPC::v_grigliaEnter() {
    TGESGRI::v_grigliaEnter();
    v_note_ciclo.set_enabled(tabella["situazione"] == "completata");
}

void TGESORDPC::v_grigliaExit() {
    v_note_ciclo.set_enabled(false);
    TGESGRI::v_grigliaExit();
}

void TGESORDPC::v_grigliaDrawColumnCell(ui::GridCell& cella) {
    const QString& campo = cella.column.field;
    if (campo == "frn_codice" && !cella.record["frn_codice"].text().isEmpty() && cella.record["id_oar"].integer() != 0)
        cella.color = verde_lime;
    else if (campo == "situazione" && cella.record["situazione"] == "completata")
        cella.color = verde_lime;
    else if (campo == "situazione" && cella.record["situazione"] == "iniziata")
        cella.color = azzurro;
    TGESGRI::v_grigliaDrawColumnCell(cella);
}

// The cost and the actuals.

void TGESORDPC::calcola_costo_fase() {
    if (!controllo || !fase_modificabile())
        return;
    if (!modifica_dataset(tabella))
        return;
    tabella["costo_totale"] = calfas.calcola_costo({.frn_codice = tabella["frn_codice"].text(),
                                                    .art_codice = tabella_righe["art_codice"].text(),
                                                    .art_codice_finito = tabella_righe["art_codice_finito"].text(),
                                                    .fas_codice = tabella["fas_codice"].text(),
                                                    .mac_codice = tabella["mac_codice"].text(),
                                                    .data = tabella_righe["data_documento"].date(),
                                                    .quantita = tabella["quantita"].number()});
}

void TGESORDPC::azzera_consuntivo() {
    if (avanzamento_fasi() || tabella["situazione"] == "completata")
        return;
    for (const char* colonna : {"quantita_consuntivo", "costo_consuntivo", "quantita_prodotti", "quantita_scarti"})
        if (tabella[colonna].number() != 0 && modifica_dataset(tabella))
            tabella[colonna] = 0;
}

void TGESORDPC::before_post() {
    TGESGRI::before_post();
    azzera_consuntivo();
    const double pezzi = tabella_righe["quantita"].number();
    if (!tabella["frn_codice"].text().isEmpty() && tabella["quantita"].number() != pezzi) {
        messaggio(msg::avviso, "per le fasi di lavorazione presso terzi la quantità deve essere uguale al numero "
                               "pezzi del finito\r\nil valore verrà aggiornato automaticamente");
        tabella["quantita"] = pezzi;
        calcola_costo_fase();
    }
}

void TGESORDPC::v_quantitaEnter() {
    quantita_entrata = tabella["quantita"].number();
}

void TGESORDPC::v_quantitaExit() {
    if (tabella["quantita"].number() != quantita_entrata)
        calcola_costo_fase();
}

void TGESORDPC::v_mac_codiceEnter() {
    mac_codice_entrata = tabella["mac_codice"].text();
}

void TGESORDPC::v_mac_codiceExit() {
    if (controllo)
        tabella_controllo(mac, v_mac_codice,
                          {.accetta_vuoto = true, .blocco = true, .chiavi = {tabella["fas_codice"]}});
    if (tabella["mac_codice"].text() != mac_codice_entrata)
        calcola_costo_fase();
}

void TGESORDPC::v_frn_codiceEnter() {
    frn_codice_entrata = tabella["frn_codice"].text();
}

void TGESORDPC::v_frn_codiceExit() {
    if (controllo)
        tabella_controllo(frn, v_frn_codice, {.accetta_vuoto = true, .blocco = true});
    if (tabella["frn_codice"].text() != frn_codice_entrata)
        calcola_costo_fase();
}

void TGESORDPC::v_data_ora_inizioEnter() {
    data_ora_inizio_entrata = tabella["data_ora_inizio"].date();
}

void TGESORDPC::v_data_ora_inizioExit() {
    if (!controllo || tabella["data_ora_inizio"].date() == data_ora_inizio_entrata ||
        tabella["frn_codice"].text().isEmpty() || !fase_modificabile() || !fas.is_open() || fas.empty() ||
        fas["giorni_fissi"].integer() == 0)
        return;
    const Date inizio = tabella["data_ora_inizio"].date();
    if (inizio.empty() || !modifica_dataset(tabella))
        return;
    const Date fine = inizio + fas["giorni_fissi"].integer();
    tabella["data_ora_fine"] = fine;
    tabella["data_consegna"] = fine;
}

void TGESORDPC::v_quantita_consuntivoEnter() {
    quantita_consuntivo_entrata = tabella["quantita_consuntivo"].number();
}

void TGESORDPC::v_quantita_consuntivoExit() {
    if (tabella["quantita_consuntivo"].number() == quantita_consuntivo_entrata || !correzione_autorizzata() ||
        tabella["quantita_rilevata"].number() != 0)
        return;
    tabella["quantita_rilevata"] = quantita_consuntivo_entrata;
}

// The buttons.

void TGESORDPC::abilita_tab_x() {
    const bool completata_a_mano =
        !avanzamento_fasi() && tabella["frn_codice"].text().isEmpty() && tabella["situazione"] == "completata";
    const bool in_lavorazione = !tabella["data_ora_inizio_lavorazione"].date().empty();
    v_storno_evasione.set_enabled(completata_a_mano);
    v_storno_lavorazione.set_enabled(!completata_a_mano && in_lavorazione);
    tab_x.set_color(completata_a_mano ? verde_lime : in_lavorazione ? azzurro : QColor());
}

void TGESORDPC::rileggi() {
    esegui_query();
    leggi_record_di(query);
    tabella_locate_extra();
}

void TGESORDPC::v_storno_evasioneClick() {
    ARC.arcdit.execute("update opc set situazione = 'inserita' where id = :id and situazione = 'completata'",
                       tabella["id"].integer());
    rileggi();
}

void TGESORDPC::v_storno_lavorazioneClick() {
    ARC.arcdit.execute("update opc set data_ora_inizio_lavorazione = null where id = :id", tabella["id"].integer());
    rileggi();
}

void TGESORDPC::v_note_cicloClick() {
    const QString note = tabella["note_consuntivo"].text();
    if (note.isEmpty())
        return;
    const sql::Values chiave{{"articolo", tabella_righe["art_codice"].text()},
                             {"sequenza", tabella["sequenza"].text()},
                             {"fase", tabella["fas_codice"].text()}};
    const auto linea = ARC.arcdit.select(
        "select id, note from cla where art_codice = :articolo and sequenza = :sequenza and fas_codice = :fase",
        chiave);
    if (linea.empty())
        return;
    if (messaggio(msg::domanda, "note ciclo\r\r" + linea["note"].text() + "\r\rconferma per aggiornare note") !=
        msg::si)
        return;
    // Appended where the line stands now, so that what another user added meanwhile stays.
    ARC.arcdit.execute("update cla set note = concat(coalesce(note, ''), '\r', :note) where id = :id",
                       {{"note", note}, {"id", linea["id"].integer()}});
}

void TGESORDPC::v_gesopcdatfasClick() {
    const int fase = tabella["id"].integer();
    if (fase == 0)
        return;
    esegui_programma("GESOPCDATFAS", Variant::List{QString::number(fase), 0}, true);
    rileggi();
}

void TGESORDPC::listini_fornitore() {
    const auto listini = crea_finestra<finestra_listini_acquisto>("VISLSA");
    if (!listini)
        return;
    listini->art_codice = tabella_righe["art_codice"].text();
    listini->data_validita = today();
    listini->solo_fls = true;
    listini->modificabile = false;
    listini.form->ShowModal();
}

} // namespace zt
