// The window: its fields, buttons and keys, its settings, and closing it.

#include "core/controlli.h"
#include "core/numeri.h"
#include "warehouse/GGGESMOV.h"
#include "warehouse/GGGESMOV/calcoli.h"
#include "warehouse/GGGESMOV01.h"
#include "warehouse/GGGESMOV02.h"
#include "warehouse/ZZTMA_TAG.h"
#include "warehouse/non_conformita.h"

namespace zt {
namespace {

const QString formato_importo = ",0.00;-,0.00;#";

} // namespace

ZT_REGISTER_FORM(TGESMOV);

TGESMOV::TGESMOV()
    : v_tmo_codice(
          add<trzdbedit_zt>("v_tmo_codice", {.label = "causale",
                                             .hint = "causale del movimento [F4=ricerca F5=gestione]",
                                             .data = {tabella, "tmo_codice"},
                                             .width = 5,
                                             .lookcoll = {.table = "tmo", .visname = "TMO", .program = "GESTMO"},
                                             .on_enter = [this] { valore_entrata = v_tmo_codice.text(); },
                                             .on_exit = [this] { v_tmo_codiceExit(); }})),
      v_tma_codice(
          add<trzdbedit_zt>("v_tma_codice", {.label = "deposito",
                                             .hint = "deposito principale del movimento [F4=ricerca F5=gestione]",
                                             .data = {tabella, "tma_codice"},
                                             .width = 5,
                                             .lookcoll = {.table = "tma", .visname = "TMA", .program = "GESTMA"},
                                             .on_exit = [this] { tma_controllo(true); }})),
      v_data_registrazione(
          add<trzdbdatetimeedit_zt>("v_data_registrazione", {.label = "data registrazione",
                                                             .hint = "data del movimento, nei limiti dell'esercizio",
                                                             .data = {tabella, "data_registrazione"},
                                                             .on_exit = [this] { data_registrazione_controllo(); }})),
      v_giorno(add<trzdbdatetimeedit_zt>(
          "v_giorno", {.data = {tabella, "data_registrazione"}, .width = 4, .format = "ddd", .read_only = true})),
      v_tipo_documento(add<trzdbcombobox_zt>(
          "v_tipo_documento",
          {.label = "tipo documento",
           .hint = "tipo del documento che accompagna la merce",
           .data = {tabella, "tipo_documento"},
           .width = 18,
           .items = {"", "assistenza tecnica", "bolla", "carico mercatino", "corrispettivo", "ddt", "fattura",
                     "inventario", "lavorazione", "manutenzioni", "nota credito", "produzione", "vendita negozio"}})),
      v_numero_documento(add<trzdbnumericedit_zt>("v_numero_documento", {.label = "numero",
                                                                         .hint = "numero del documento",
                                                                         .data = {tabella, "numero_documento"},
                                                                         .width = 8,
                                                                         .format = "0;0;0"})),
      v_serie_documento(add<trzdbedit_zt>("v_serie_documento", {.label = "serie",
                                                                .hint = "serie del documento",
                                                                .data = {tabella, "serie_documento"},
                                                                .width = 4,
                                                                .on_exit = [this] { v_serie_documentoExit(); }})),
      v_data_documento(add<trzdbdatetimeedit_zt>("v_data_documento",
                                                 {.label = "data documento",
                                                  .hint = "data del documento, non oltre quella di registrazione",
                                                  .data = {tabella, "data_documento"},
                                                  .on_enter = [this] { valore_entrata = v_data_documento.text(); },
                                                  .on_exit = [this] { data_documento_controllo(true); }})),
      v_cfg_tipo(add<trzdbcombobox_zt>(
          "v_cfg_tipo", {.label = "intestatario",
                         .hint = "C = cliente, F = fornitore, vuoto = nessuno",
                         .data = {tabella, "cfg_tipo"},
                         .width = 3,
                         .items = {"", "C", "F"},
                         .on_enter = [this] { valore_entrata = v_cfg_tipo.text() + "|" + v_cfg_codice.text(); },
                         .on_exit = [this] { v_cfg_tipoExit(); }})),
      v_cfg_codice(add<trzdbedit_zt>("v_cfg_codice", {.hint = "codice del cliente o del fornitore [F4=ricerca]",
                                                      .data = {tabella, "cfg_codice"},
                                                      .width = 10,
                                                      .on_enter = [this] { v_cfg_codiceEnter(); },
                                                      .on_exit = [this] { v_cfg_codiceExit(); }})),
      v_tmo_codice_collegato(add<trzdbedit_zt>("v_tmo_codice_collegato",
                                               {.label = "causale collegata",
                                                .hint = "causale del movimento collegato [F4=ricerca]",
                                                .data = {tabella, "tmo_codice_collegato"},
                                                .width = 8,
                                                .lookcoll = {.table = "tmo", .visname = "TMO", .program = "GESTMO"},
                                                .on_exit =
                                                    [this] {
                                                        svuota_deposito_collegato();
                                                        tmo_collegato_controllo(true);
                                                    }})),
      v_tma_codice_collegato(add<trzdbedit_zt>("v_tma_codice_collegato",
                                               {.label = "deposito collegato",
                                                .hint = "deposito del movimento collegato [F4=ricerca]",
                                                .data = {tabella, "tma_codice_collegato"},
                                                .width = 8,
                                                .lookcoll = {.table = "tma", .visname = "TMA", .program = "GESTMA"},
                                                .on_exit =
                                                    [this] {
                                                        svuota_deposito_collegato();
                                                        tma_collegato_controllo(true);
                                                    }})),
      v_tva_codice(add<trzdbedit_zt>(
          "v_tva_codice",
          {.label = "valuta",
           .hint = "valuta del documento [F4=ricerca]",
           .data = {tabella, "tva_codice"},
           .width = 8,
           .lookcoll = {.table = "tva", .visname = "TVA", .program = "GESTVA"},
           .on_enter = [this] { valore_entrata = v_tva_codice.text(); },
           .on_exit = [this] { v_tva_codiceExit(); },
           .on_change = [this] { imposta_abilitazione(v_cambio, v_tva_codice.text() != sessione.valuta_ditta); }})),
      v_cambio(add<trzdbnumericedit_zt>("v_cambio", {.label = "cambio",
                                                     .hint = "valuta per un euro",
                                                     .data = {tabella, "cambio"},
                                                     .width = 12,
                                                     .decimals = 6,
                                                     .format = ",0.000000",
                                                     .lookcoll = {.table = "tvf", .visname = "TVZ"},
                                                     .on_enter = [this] { visarc_filtro_01 = v_tva_codice.text(); },
                                                     .on_exit = [this] { v_cambioExit(); }})),
      v_ese_codice(add<trzdbedit_zt>(
          "v_ese_codice", {.label = "esercizio", .data = {tabella, "ese_codice"}, .width = 4, .read_only = true})),
      v_stampa_giornale(
          add<trzdbcombobox_zt>("v_stampa_giornale", {.label = "stampato sul registro",
                                                      .hint = "si: il movimento è già sul registro di magazzino",
                                                      .data = {tabella, "stampa_giornale"},
                                                      .width = 4,
                                                      .items = {"no", "si"},
                                                      .read_only = true})),
      v_totale_quantita(add<trzdbnumericedit_zt>("v_totale_quantita",
                                                 {.label = "quantità",
                                                  .hint = "totali del documento, aggiornati a ogni riga memorizzata",
                                                  .data = {tabella, "totale_quantita"},
                                                  .width = 11,
                                                  .read_only = true})),
      v_importo_totale_documento(
          add<trzdbnumericedit_zt>("v_importo_totale_documento", {.label = "importo",
                                                                  .data = {tabella, "importo_totale_documento"},
                                                                  .width = 11,
                                                                  .decimals = 2,
                                                                  .format = formato_importo,
                                                                  .read_only = true})),
      v_importo_totale_spese(
          add<trzdbnumericedit_zt>("v_importo_totale_spese", {.label = "spese",
                                                              .data = {tabella, "importo_totale_spese"},
                                                              .width = 11,
                                                              .decimals = 2,
                                                              .format = formato_importo,
                                                              .read_only = true})),
      tab_pagina_commessa(add<ui::Page>("tab_pagina_commessa", {.pages = tab_control, .caption = "commessa"})),
      v_cms_codice(
          add<trzdbedit_zt>("v_cms_codice", {.label = "commessa",
                                             .hint = "commessa del movimento [F4=ricerca]",
                                             .data = {tabella, "cms_codice"},
                                             .width = 10,
                                             .lookcoll = {.table = "cms", .visname = "CMS", .program = "GESCMS"},
                                             .on_enter = [this] { valore_entrata = v_cms_codice.text(); },
                                             .on_exit = [this] { v_cms_codiceExit(); }})),
      v_tipologia(add<trzdbedit_zt>("v_tipologia", {.label = "sottocommessa",
                                                    .hint = "sottocommessa della commessa [F4=ricerca]",
                                                    .data = {tabella, "tipologia"},
                                                    .width = 10,
                                                    .lookcoll = {.table = "cmt", .visname = "CMT", .program = "GESCMT"},
                                                    .on_enter =
                                                        [this] {
                                                            valore_entrata = v_tipologia.text();
                                                            visarc_filtro_01 = v_cms_codice.text();
                                                        },
                                                    .on_exit = [this] { v_tipologiaExit(); }})),

      v_art_codice(add<trzdbedit_zt>(
          "v_art_codice",
          {.label = "articolo",
           .hint = "codice articolo [F4=ricerca F5=gestione F9=codice del fornitore o cliente]",
           .data = {tabella_righe, "art_codice"},
           .width = 16,
           .lookcoll = {.table = "art", .visname = "ART", .program = "GESART", .popupmenu = pop_arc_art},
           .on_enter = [this] { valore_entrata = v_art_codice.text(); },
           .on_exit = [this] { v_art_codiceExit(); }})),
      v_tma_codice_righe(add<trzdbedit_zt>(
          "v_tma_codice_righe",
          {.label = "deposito",
           .hint = "deposito della riga [F4=ricerca]",
           .data = {tabella_righe, "tma_codice"},
           .width = 8,
           .lookcoll = {.table = "tma", .visname = "TMA", .program = "GESTMA"},
           .on_exit = [this] { tabella_controllo(tma_righe, v_tma_codice_righe, {.blocco = true}); }})),
      v_quantita(
          add<trzdbnumericedit_zt>("v_quantita", {.label = "quantità",
                                                  .hint = "quantità movimentata, nell'unità di misura dell'articolo",
                                                  .data = {tabella_righe, "quantita"},
                                                  .width = 11,
                                                  .decimals = sessione.decimali_max_quantita,
                                                  .format = formato_numero_vuoto(sessione.decimali_max_quantita),
                                                  .on_enter = [this] { v_quantitaEnter(); },
                                                  .on_exit = [this] { v_quantitaExit(true); }})),
      v_quantita_prelevata(add<trzdbnumericedit_zt>("v_quantita_prelevata",
                                                    {.label = "prelevata",
                                                     .hint = "quantità prelevata per l'imbottigliamento",
                                                     .data = {tabella_righe, "quantita_prelevata"},
                                                     .width = 11,
                                                     .decimals = sessione.decimali_max_quantita,
                                                     .format = formato_numero_vuoto(sessione.decimali_max_quantita),
                                                     .on_enter = [this] { v_quantitaEnter(); },
                                                     .on_exit = [this] { v_quantitaExit(false); }})),
      v_esistenza_deposito(add<trznumericedit_zt>("v_esistenza_deposito",
                                                  {.label = "esistenza",
                                                   .hint = "esistenza dell'articolo nel deposito della riga",
                                                   .width = 11,
                                                   .decimals = sessione.decimali_max_quantita,
                                                   .format = formato_numero_vuoto(sessione.decimali_max_quantita),
                                                   .read_only = true})),
      v_esistenza_totale(
          add<trznumericedit_zt>("v_esistenza_totale", {.label = "totale",
                                                        .hint = "esistenza dell'articolo nei depositi di proprietà",
                                                        .width = 11,
                                                        .decimals = sessione.decimali_max_quantita,
                                                        .format = formato_numero_vuoto(sessione.decimali_max_quantita),
                                                        .read_only = true})),
      v_prezzo(add<trzdbnumericedit_zt>("v_prezzo",
                                        {.label = "prezzo",
                                         .hint = "prezzo unitario [Ctrl+F9=listini acquisto Ctrl+F10=listini vendita]",
                                         .data = {tabella_righe, "prezzo"},
                                         .width = 11,
                                         .decimals = 6,
                                         .format = formato_numero_vuoto(6),
                                         .on_enter = [this] { v_prezzoEnter(); },
                                         .on_exit = [this] { v_prezzoExit(); }})),
      v_tsm_codice(
          add<trzdbedit_zt>("v_tsm_codice", {.label = "sconto",
                                             .hint = "sconto del cliente o fornitore [F4=ricerca Ctrl+F5=percentuali]",
                                             .data = {tabella_righe, "tsm_codice"},
                                             .width = 8,
                                             .lookcoll = {.table = "tsm", .visname = "TSM", .program = "GESTSM"},
                                             .on_enter = [this] { valore_entrata = v_tsm_codice.text(); },
                                             .on_exit = [this] { v_scontoExit(v_tsm_codice, tsm); }})),
      v_tsm_codice_art(
          add<trzdbedit_zt>("v_tsm_codice_art", {.label = "sconto articolo",
                                                 .hint = "sconto dell'articolo [F4=ricerca Ctrl+F5=percentuali]",
                                                 .data = {tabella_righe, "tsm_codice_art"},
                                                 .width = 8,
                                                 .lookcoll = {.table = "tsm", .visname = "TSM", .program = "GESTSM"},
                                                 .on_enter = [this] { valore_entrata = v_tsm_codice_art.text(); },
                                                 .on_exit = [this] { v_scontoExit(v_tsm_codice_art, tsm_art); }})),
      v_importo_sconto(add<trzdbnumericedit_zt>(
          "v_importo_sconto", {.label = "importo sconto",
                               .hint = "sconto in valore sull'intera riga",
                               .data = {tabella_righe, "importo_sconto"},
                               .width = 11,
                               .decimals = 2,
                               .format = formato_importo,
                               .on_enter = [this] { numero_entrata = arrotonda_importo(v_importo_sconto.number()); },
                               .on_exit =
                                   [this] {
                                       regola_prezzo_zero();
                                       if (arrotonda_importo(v_importo_sconto.number()) != numero_entrata)
                                           calcola_importi();
                                   }})),
      v_importo(add<trzdbnumericedit_zt>("v_importo",
                                         {.label = "importo",
                                          .hint = "importo della riga: si digita quando manca il prezzo",
                                          .data = {tabella_righe, "importo"},
                                          .width = 11,
                                          .decimals = 2,
                                          .format = formato_importo,
                                          .on_enter = [this] { numero_entrata = arrotonda(2, v_importo.number()); },
                                          .on_exit = [this] { v_importoExit(); }})),
      v_importo_spese(add<trzdbnumericedit_zt>(
          "v_importo_spese", {.label = "spese",
                              .hint = "costi accessori della riga",
                              .data = {tabella_righe, "importo_spese"},
                              .width = 11,
                              .decimals = 2,
                              .format = formato_importo,
                              .on_enter = [this] { numero_entrata = arrotonda(2, v_importo_spese.number()); },
                              .on_exit = [this] { v_importo_speseExit(); }})),
      v_tipo_movimento(add<trzdbcombobox_zt>("v_tipo_movimento", {.label = "tipo movimento",
                                                                  .hint = "normale, omaggio o sconto merce",
                                                                  .data = {tabella_righe, "tipo_movimento"},
                                                                  .width = 12,
                                                                  .items = {"normale", "omaggio", "sconto merce"}})),
      v_descrizione_riga(add<trzdbedit_zt>("v_descrizione_riga", {.label = "descrizione",
                                                                  .hint = "annotazione della riga",
                                                                  .data = {tabella_righe, "descrizione"},
                                                                  .width = 10,
                                                                  .grows = true})),

      v_commesse(
          add<ui::ToolButton>("v_commesse", {.caption = "commesse [F1]",
                                             .hint = "movimenti di commessa della riga",
                                             .icon = "briefcase",
                                             .enabled = false,
                                             .on_click = [this] { crea_commesse_riga("", tabella, tabella_righe); }})),
      v_conto_terzi(add<ui::ToolButton>("v_conto_terzi", {.caption = "conto terzi [F2]",
                                                          .hint = "lavorazione conto terzi della merce del cliente",
                                                          .icon = "people",
                                                          .enabled = false,
                                                          .on_click = [this] { gestione_conto_terzi_riga(); }})),
      v_lettore(add<ui::ToolButton>("v_lettore", {.caption = "lettore [F4]",
                                                  .hint = "carica le righe dal lettore di codici a barre",
                                                  .icon = "upc-scan",
                                                  .enabled = false,
                                                  .on_click = [this] { carica_righe_lettore(); }})),
      v_crea_listino_vendita(
          add<ui::ToolButton>("v_crea_listino_vendita", {.caption = "listini vendite [F5]",
                                                         .hint = "aggiorna i listini di vendita dal prezzo della riga",
                                                         .icon = "cash-stack",
                                                         .enabled = false,
                                                         .on_click = [this] { listini_vendita(true); }})),
      v_crea_listino_fornitore(add<ui::ToolButton>("v_crea_listino_fornitore",
                                                   {.caption = "listino fornitore [F6]",
                                                    .hint = "aggiorna i listini di acquisto dal prezzo della riga",
                                                    .icon = "tags",
                                                    .enabled = false,
                                                    .on_click = [this] { aggiorna_listini_riga(); }})),
      v_lotti(add<ui::ToolButton>("v_lotti", {.caption = "lotti [F7]",
                                              .hint = "movimenti dei lotti della riga",
                                              .icon = "boxes",
                                              .enabled = false,
                                              .on_click = [this] { crea_lotti_riga(tabella, tabella_righe, true); }})),
      v_trasporto(add<ui::ToolButton>("v_trasporto", {.caption = "spese accessorie [F8]",
                                                      .hint = "ripartisce costi accessori sulle righe del movimento",
                                                      .icon = "truck",
                                                      .enabled = false,
                                                      .on_click = [this] { ripartisci_spese_accessorie(); }})),
      v_ubicazioni(
          add<ui::ToolButton>("v_ubicazioni", {.caption = "ubicazioni",
                                               .hint = "movimenti delle ubicazioni della riga",
                                               .icon = "grid-3x3",
                                               .enabled = false,
                                               .on_click = [this] { crea_ubicazioni_riga(tabella, tabella_righe); }})),

      tool_etiart(strumento("tool_etiart", "upc", "stampa etichette articoli della riga o del movimento",
                            [this] { etichette_riga(); })),
      tool_assegna_immagine(strumento("tool_assegna_immagine", "file-earmark-image", "associa un'immagine al movimento",
                                      [this] { assegna_immagine(); })),
      tool_visualizza_immagine(strumento("tool_visualizza_immagine", "card-image",
                                         "visualizza l'immagine associata al movimento",
                                         [this] { visualizza_immagine(); })),
      v_documento_origine(azione("v_documento_origine", "documento origine",
                                 "esegue la gestione del documento da cui deriva il movimento", "box-arrow-up-right",
                                 [this] { apri_documento_origine(); })),
      v_articolo_fornitore(azione("v_articolo_fornitore", "articolo fornitore [F3]",
                                  "codice e descrizione dell'articolo della riga presso il fornitore", "person-vcard",
                                  [this] { articolo_fornitore(); })),
      v_crea_non_conformita(azione("v_crea_non_conformita", "crea non conformità",
                                   "registra una non conformità della merce della riga", "exclamation-triangle",
                                   [this] { crea_non_conformita(); })),
      v_cruscotto_articolo(azione("v_cruscotto_articolo", "cruscotto articolo", "situazione dell'articolo della riga",
                                  "speedometer2", [this] { apri_programma_articolo("CRUART"); })),
      v_scheda_articolo(azione("v_scheda_articolo", "scheda articolo", "scheda dell'articolo della riga", "card-text",
                               [this] { apri_programma_articolo("SCHART"); })),
      v_carico_mercatino(azione("v_carico_mercatino", "carico mercatino",
                                "stampa il documento di carico del movimento per il fornitore", "shop",
                                [this] { stampa_carico_mercatino(); })) {}

void TGESMOV::componi_finestra() {
    // Five lines of header and five of row leave the grid room for several rows on a 1024 x 768 screen. The codes
    // of causali and warehouses have four characters, so that the first line leaves the causale's description room
    // for its whole text at that width too.
    tab_pagina1.set_layout(Column{
        Row{v_tmo_codice, v_tmo_descrizione, v_tma_codice, v_tma_descrizione, v_ese_codice},
        Row{v_data_registrazione, v_giorno, v_data_documento, v_numero_documento, v_serie_documento, Stretch{}},
        Row{v_tipo_documento, v_cfg_tipo, v_cfg_codice, v_cfg_descrizione},
        Row{v_tmo_codice_collegato, v_tmo_descrizione_collegato, v_tma_codice_collegato, v_tma_descrizione_collegato},
        Row{v_tva_codice, v_tva_descrizione, v_cambio, Stretch{}, v_stampa_giornale},
        Row{"totali documento", v_totale_quantita, v_importo_totale_documento, v_importo_totale_spese, Stretch{}},
    });
    tab_pagina_commessa.set_layout(
        Column{Row{v_cms_codice, v_cms_descrizione}, Row{v_tipologia, v_cmt_descrizione}, Stretch{}});

    v_griglia_righe.set_columns(
        {{.field = "riga", .width = 4},
         {.field = "art_codice", .title = "articolo", .width = 12},
         {.field = "art_descrizione", .title = "descrizione", .width = 24},
         {.field = "quantita", .title = "quantità", .width = 10},
         {.field = "prezzo", .title = "prezzo", .width = 10},
         {.field = "tsm_codice", .title = "sconto", .width = 6},
         {.field = "tsm_codice_art", .title = "sc. art.", .width = 6},
         {.field = "importo", .title = "importo", .width = 10, .format = formato_importo},
         {.field = "importo_spese", .title = "spese", .width = 8, .format = formato_importo},
         {.field = "importo_euro", .title = "importo euro", .width = 10, .format = formato_importo},
         {.field = "tma_codice", .title = "deposito", .width = 7}});
    // The row has a single page: its tab would only take room from the grid.
    tab_control_righe.set_tabs_visible(false);
    tab_pagina_righe.set_layout(Column{
        Row{v_art_codice, v_art_descrizione, v_art_tum_codice, v_art_tub_codice},
        Row{v_tma_codice_righe, v_tma_descrizione_righe, v_esistenza_deposito, v_esistenza_totale},
        Row{v_quantita, v_quantita_prelevata, v_prezzo, Stretch{}},
        Row{v_tsm_codice, v_tsm_descrizione, v_tsm_codice_art, v_tsm_descrizione_art, v_importo_sconto},
        Row{v_importo, v_importo_spese, v_tipo_movimento, Grow{v_descrizione_riga}},
    });
    for (ui::ToolButton* bottone : {&v_lettore, &v_lotti, &v_ubicazioni, &v_commesse, &v_conto_terzi, &v_trasporto,
                                    &v_crea_listino_vendita, &v_crea_listino_fornitore})
        tab_pannello_bottoni_nuovi_base.append(*bottone);
    for (ui::ToolButton* bottone : {&v_articolo_fornitore, &v_crea_non_conformita, &v_cruscotto_articolo,
                                    &v_scheda_articolo, &v_documento_origine, &v_carico_mercatino})
        tab_pannello_bottoni_nuovi_extra.append(*bottone);
    toolbar.append_separator();
    toolbar.append(Row{tool_etiart, tool_assegna_immagine, tool_visualizza_immagine});
    for (ui::ToolButton* spento : {&tool_etiart, &tool_assegna_immagine, &tool_visualizza_immagine})
        spento->set_enabled(false);
}

void TGESMOV::FormCreate() {
    tabella.set_sql("select * from mmt where progressivo = :progressivo");
    tabella_righe.set_sql("select mmr.*, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione "
                          "from mmr inner join art on art.codice = mmr.art_codice "
                          "where mmr.progressivo = :progressivo order by mmr.riga");
    v_progressivo.lookup = {.table = "mmt", .visname = "MMT", .popupmenu = pop_arc};
    campi_navigatore = "data_registrazione,registrazione;tmo_codice,causale;data_documento,data;numero_documento,"
                       "numero;cfg_tipo,tipo;cfg_codice,intestatario";
    filtro_base.clear();
    tma_codice_agente = zt::tma_codice_agente();
    if (ARC.utn["tag_filtro"] == "si" && !tma_codice_agente.isEmpty())
        filtro_base = movimenti::filtro_deposito(tma_codice_agente);
    componi_finestra();
    // The grid gets what the header and the row leave: about eight rows on a 1024 x 768 screen.
    set_window_size(1100, 720);
    TGESDOC::FormCreate();
    sessione.filtro_gesarc = filtro_base;

    tmo_codice_proposto.clear();
    data_registrazione_proposta = today();
    gestione_lotto_singolo = ARC.dit["gestione_lotto_singolo"].text();
    listini_scaglioni = ARC.dit["listini_scaglioni"].text();
    if (ARC.dit["gestione_valuta"] == "no")
        for (ui::Field* campo : std::initializer_list<ui::Field*>{&v_tva_codice, &v_cambio})
            campo->set_tab_stop(false);
    if (ARC.dit["magazzino_ridimensiona_griglia"] == "si")
        tool_altezza_righe.set_down(true);
    const int decimali_prezzo_massimi = std::max(sessione.decimali_max_prezzo_acq, sessione.decimali_max_prezzo);
    v_prezzo.set_decimals(decimali_prezzo_massimi);
    v_prezzo.set_format(formato_numero_vuoto(decimali_prezzo_massimi));
    v_totale_quantita.set_decimals(sessione.decimali_max_quantita);
    v_totale_quantita.set_format(formato_numero_vuoto(sessione.decimali_max_quantita));
    applica_importi_magazzino();
}

/// "nascondi" hides every value of the movement, "visualizza" shows them without letting them change.
void TGESMOV::applica_importi_magazzino() {
    const QString importi = ARC.utn["importi_magazzino"].text();
    const std::initializer_list<ui::Field*> valori{&v_prezzo,  &v_tsm_codice,    &v_tsm_codice_art, &v_importo_sconto,
                                                   &v_importo, &v_importo_spese, &v_tipo_movimento};
    if (importi == "nascondi") {
        for (ui::Control* campo : valori)
            campo->set_visible(false);
        for (ui::Control* campo : std::initializer_list<ui::Control*>{
                 &v_tsm_descrizione, &v_tsm_descrizione_art, &v_importo_totale_documento, &v_importo_totale_spese,
                 &v_commesse, &v_trasporto, &v_crea_listino_vendita, &v_crea_listino_fornitore})
            campo->set_visible(false);
        for (int colonna = 4; colonna <= 9; ++colonna)
            v_griglia_righe.edit_column(colonna).visible = false;
    } else if (importi == "visualizza") {
        for (ui::Control* campo : valori)
            disabilita_controllo(*campo);
    }
}

void TGESMOV::FormKeyDown(ui::Key& key) {
    if (v_griglia_righe.focused() && !(key.modifiers() & ui::Shift)) {
        const std::pair<Qt::Key, ui::ToolButton*> tasti[] = {{Qt::Key_F1, &v_commesse},
                                                             {Qt::Key_F2, &v_conto_terzi},
                                                             {Qt::Key_F3, &v_articolo_fornitore},
                                                             {Qt::Key_F4, &v_lettore},
                                                             {Qt::Key_F5, &v_crea_listino_vendita},
                                                             {Qt::Key_F6, &v_crea_listino_fornitore},
                                                             {Qt::Key_F7, &v_lotti},
                                                             {Qt::Key_F8, &v_trasporto}};
        for (const auto& [tasto, bottone] : tasti)
            if (bottone->enabled() && bottone->visible() && key.take(tasto))
                return bottone->click();
    }
    if (v_art_codice.focused() && key.take(Qt::Key_F9))
        return cerca_codice_partner();
    if (v_art_codice.focused() && key.take(Qt::Key_F8, ui::Alt))
        return assegna_non_conformita();
    if (v_prezzo.focused() && key.take(Qt::Key_F9, ui::Ctrl))
        return listini_acquisto();
    if (v_prezzo.focused() && key.take(Qt::Key_F10, ui::Ctrl))
        return listini_vendita(false);
    if ((v_tsm_codice.focused() || v_tsm_codice_art.focused()) && key.take(Qt::Key_F5, ui::Ctrl)) {
        sconti_percentuale(*static_cast<ui::Field*>(active_control()));
        focus_next();
        return;
    }
    TGESDOC::FormKeyDown(key);
}

/// A new movement closed before the code panel was reached again still gets its linked movement.
void TGESMOV::FormClose() {
    if (progressivo_da_collegare != 0)
        crea_movimento_collegato();
    TGESDOC::FormClose();
}

void TGESMOV::abilitazioni_righe() {
    TGESDOC::abilitazioni_righe();
    const bool in_griglia = parte_attiva == "griglia_righe";
    const bool con_articolo = !tabella_righe["art_codice"].text().isEmpty();
    const bool carico_valorizzato = tmo_esistenza == "incrementa" && tmo_valorizzazione == "incrementa";
    art.open(tabella_righe["art_codice"].text());
    v_commesse.set_enabled(in_griglia && commesse == "si");
    v_conto_terzi.set_enabled(in_griglia && conto_terzi == "si");
    v_lettore.set_enabled(in_griglia && !sola_lettura());
    v_crea_listino_vendita.set_enabled(in_griglia && con_articolo && carico_valorizzato);
    v_crea_listino_fornitore.set_enabled(in_griglia && con_articolo && carico_valorizzato &&
                                         tabella["cfg_tipo"] == "F" && !tabella["cfg_codice"].text().isEmpty());
    v_lotti.set_enabled(in_griglia && tabella_righe["quantita"].number() != 0 && art["lotti"] == "si" && lotti == "si");
    v_trasporto.set_enabled(in_griglia && tabella_righe["riga"].integer() != 0 && tmo_valorizzazione != "ignora");
    v_ubicazioni.set_enabled(in_griglia && con_articolo && ARC.dit["ubicazione_multipla"] == "si");
    const bool riga_memorizzata = in_griglia && tabella_righe["riga"].integer() != 0;
    tool_etiart.set_enabled(riga_memorizzata);
    v_articolo_fornitore.set_enabled(in_griglia && con_articolo && tabella["cfg_tipo"] == "F" &&
                                     !tabella["cfg_codice"].text().isEmpty());
    v_crea_non_conformita.set_enabled(riga_memorizzata && fabbrica_nca != nullptr);
    v_cruscotto_articolo.set_enabled(in_griglia);
    v_scheda_articolo.set_enabled(in_griglia);
}

void TGESMOV::v_griglia_righeEnter() {
    TGESDOC::v_griglia_righeEnter();
    abilitazioni_righe();
    abilitazioni_testata();
}

void TGESMOV::v_griglia_righeExit() {
    TGESDOC::v_griglia_righeExit();
    for (ui::ToolButton* bottone :
         {&v_commesse, &v_conto_terzi, &v_lettore, &v_crea_listino_vendita, &v_crea_listino_fornitore, &v_lotti,
          &v_trasporto, &v_ubicazioni, &tool_etiart, &v_articolo_fornitore, &v_crea_non_conformita,
          &v_cruscotto_articolo, &v_scheda_articolo})
        bottone->set_enabled(false);
}

/// The row actions follow the row that the grid is on.
void TGESMOV::tabella_righeAfterScroll() {
    TGESDOC::tabella_righeAfterScroll();
    if (parte_attiva == "griglia_righe" && v_griglia_righe.focused())
        abilitazioni_righe();
}

void TGESMOV::tabellaAfterScroll() {
    TGESDOC::tabellaAfterScroll();
    abilitazioni_testata();
}

void TGESMOV::stampa() {
    codice_archivio = tabella["progressivo"];
    TGESDOC::stampa();
}

void TGESMOV::dati_extra_testata() {
    apri_dati_extra_testata_movimento(*this);
}

void TGESMOV::dati_extra_riga() {
    apri_dati_extra_riga_movimento(*this);
}

/// The sub-order's lookup starts from the pair of job order and sub-order.
void TGESMOV::set_codice_archivio() {
    TGESDOC::set_codice_archivio();
    if (v_tipologia.focused())
        codice_archivio = Variant::List{v_cms_codice.text(), v_tipologia.text()};
}

void TGESMOV::apri_righe() {
    TGESDOC::apri_righe();
    v_griglia_righe.edit_column(3).format = formato_numero_vuoto(sessione.decimali_max_quantita);
    v_griglia_righe.edit_column(4).format = formato_numero_vuoto(sessione.decimali_max_prezzo_acq);
}

} // namespace zt
