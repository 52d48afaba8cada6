// The window: its fields, buttons and keys, the company's defaults, the caller's values, and closing it.

#include "core/controlli.h"
#include "core/numeri.h"
#include "core/programmi.h"
#include "forms/details/lotti_riga.h"
#include "production/GGGESORDP.h"
#include "production/GGGESORDP1.h"
#include "production/GGGESORDP2.h"

namespace zt {
namespace {

const QString formato_prezzo_acquisti() {
    return formato_numero_vuoto(sessione.decimali_max_prezzo_acq);
}

/// The order with what its header query computes: the current and the last phase, whether a supplier order points
/// to it, and the customer it is made for (of its job order, else of the customer order of the top order).
const QString testata_ordine =
    "select opt.*,"
    " coalesce((select fas_codice from opc where opc.progressivo = opt.progressivo and situazione = 'iniziata'"
    "  order by sequenza desc limit 1), (select fas_codice from opc where opc.progressivo = opt.progressivo"
    "  and situazione = 'completata' order by sequenza desc limit 1), '') fas_codice,"
    " coalesce((select fas_codice from opc where opc.progressivo = opt.progressivo order by sequenza desc limit 1),"
    "  '') fas_codice_ultima,"
    " if(exists(select 1 from oar where oar.documento_origine = 'produzione'"
    "  and oar.doc_progressivo_origine = opt.progressivo), 'si', 'no') esiste_oat,"
    " coalesce(if(opt.cms_codice <> '',"
    "  (select concat(trim(cli.descrizione1), ' ', cli.citta) from cms join cli on cli.codice = cms.cli_codice"
    "   where cms.codice = opt.cms_codice),"
    "  (select concat(trim(cli.descrizione1), ' ', cli.citta) from opt finito join ovt on ovt.progressivo ="
    "   finito.ovr_progressivo join cli on cli.codice = ovt.cli_codice where finito.progressivo ="
    "   opt.progressivo_finito)), '') cli_descrizione"
    " from opt";

/// The rows with their article, purchase requests, supplier orders, open non-conformities, packages and packs.
const QString righe_ordine =
    "select opr.*, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione, art.lotti,"
    " coalesce((select if(max(rda.autorizzata = 'si'), 'autorizzata', 'si') from rda where rda.tipo_richiesta ="
    "  'ordini produzione' and rda.ovr_progressivo = opr.progressivo and rda.ovr_riga = opr.riga"
    "  and rda.situazione not in ('evaso', 'annullato', 'respinto') having count(*) > 0), 'no') rda,"
    " if(exists(select 1 from oar where oar.ovr_tipo = 'produzione' and oar.ovr_progressivo = opr.progressivo"
    "  and oar.ovr_riga = opr.riga), 'si', 'no') oar,"
    " if(exists(select 1 from ncr join nct on nct.progressivo = ncr.progressivo where nct.chiusa = 'no'"
    "  and ncr.documento_origine = 'produzione' and ncr.doc_progressivo_origine = opr.progressivo"
    "  and ncr.doc_riga_origine = opr.riga), 'si', 'no') nca,"
    " if(art.quantita_collo > 0, ceil(opr.quantita / art.quantita_collo), 0) numero_colli,"
    " if(art.pezzi_confezione > 0, ceil(opr.quantita / art.pezzi_confezione), 0) numero_confezioni"
    " from opr left join art on art.codice = opr.art_codice"
    " where opr.progressivo = :progressivo";

} // namespace

ZT_REGISTER_FORM(TGESORDP);

TGESORDP::TGESORDP()
    : v_top_codice(campo_codice("v_top_codice", tabella, "top_codice",
                                {.label = "tipo documento",
                                 .hint = "tipo dell'ordine di produzione, che ne propone i valori [F4=ricerca]",
                                 .width = 5,
                                 .lookcoll = {.table = "top", .visname = "TOP", .program = "GESTOP"},
                                 .on_enter = [this] { v_top_codiceEnter(); },
                                 .on_exit = [this] { v_top_codiceExit(); }})),
      v_serie_documento(campo_codice("v_serie_documento", tabella, "serie_documento",
                                     {.label = "serie", .hint = "serie della numerazione", .width = 5})),
      v_data_documento(add<trzdbdatetimeedit_zt>("v_data_documento", {.label = "data",
                                                                      .hint = "data dell'ordine",
                                                                      .data = {tabella, "data_documento"},
                                                                      .on_exit = [this] { v_data_documentoExit(); }})),
      v_numero_documento(
          add<trzdbnumericedit_zt>("v_numero_documento", {.label = "numero",
                                                          .hint = "numero dell'ordine: 0 prende il successivo",
                                                          .data = {tabella, "numero_documento"},
                                                          .width = 7,
                                                          .format = "0;0;0",
                                                          .on_enter = [this] { v_numero_documentoEnter(); },
                                                          .on_exit = [this] { v_numero_documentoExit(); }})),
      v_tipo_esplosione(add<trzdbcombobox_zt>(
          "v_tipo_esplosione", {.label = "esplosione distinta",
                                .hint = "come la distinta base dell'articolo diventa righe al primo salvataggio",
                                .data = {tabella, "tipo_esplosione"},
                                .width = 30,
                                .items = {"nessuno", "solo primo livello", "tutti i livelli fino alle materie prime",
                                          "generazione ordini per tutti i semilavorati"}})),
      v_tmo_codice_finiti(campo_codice("v_tmo_codice_finiti", tabella, "tmo_codice_finiti",
                                       {.label = "causale carico",
                                        .hint = "causale del carico del prodotto finito [F4=ricerca]",
                                        .width = 6,
                                        .lookcoll = {.table = "tmo", .visname = "TMO", .program = "GESTMO"},
                                        .on_exit = [this] { controllo_tmo_codice_finiti(true); }})),
      v_tma_codice_finiti(campo_codice("v_tma_codice_finiti", tabella, "tma_codice_finiti",
                                       {.label = "deposito finiti",
                                        .hint = "deposito in cui si carica il prodotto finito [F4=ricerca]",
                                        .width = 6,
                                        .lookcoll = {.table = "tma", .visname = "TMA", .program = "GESTMA"},
                                        .on_exit = [this] { controllo_tma_codice_finiti(true); }})),
      v_tmo_codice_materie_prime(campo_codice("v_tmo_codice_materie_prime", tabella, "tmo_codice_materie_prime",
                                              {.label = "causale scarico",
                                               .hint = "causale dello scarico delle materie prime [F4=ricerca]",
                                               .width = 6,
                                               .lookcoll = {.table = "tmo", .visname = "TMO", .program = "GESTMO"},
                                               .on_exit = [this] { controllo_tmo_codice_materie_prime(true); }})),
      v_tma_codice_materie_prime(
          campo_codice("v_tma_codice_materie_prime", tabella, "tma_codice_materie_prime",
                       {.label = "deposito materie prime",
                        .hint = "deposito da cui si prelevano i componenti; vuoto: quello dei finiti [F4=ricerca]",
                        .width = 6,
                        .lookcoll = {.table = "tma", .visname = "TMA", .program = "GESTMA"},
                        .on_exit = [this] { controllo_tma_codice_materie_prime(true); }})),
      v_art_codice_finiti(
          campo_codice("v_art_codice_finiti", tabella, "art_codice",
                       {.label = "articolo",
                        .hint = "articolo da produrre [F4=ricerca F9=equivalenti Alt+F9=resi]",
                        .width = 16,
                        .lookcoll = {.table = "art", .visname = "ART", .program = "GESART", .popupmenu = pop_arc_art},
                        .on_enter = [this] { v_art_codice_finitiEnter(); },
                        .on_exit = [this] { v_art_codice_finitiExit(); }})),
      v_quantita_finiti(
          campo_quantita("v_quantita_finiti", tabella, "quantita", "quantità", [this] { v_quantita_finitiExit(); })),
      v_data_consegna(add<trzdbdatetimeedit_zt>(
          "v_data_consegna",
          {.label = "consegna", .hint = "data di consegna prevista", .data = {tabella, "data_consegna"}})),
      v_frn_codice(
          campo_codice("v_frn_codice", tabella, "frn_codice",
                       {.label = "terzista",
                        .hint = "fornitore che produce l'intero ordine in conto lavoro [F4=ricerca]",
                        .width = 8,
                        .lookcoll = {.table = "frn", .visname = "FRN", .program = "GESFRN", .popupmenu = pop_arc_frn},
                        .on_enter = [this] { v_frn_codiceEnter(); },
                        .on_exit = [this] { v_frn_codiceExit(); }})),
      v_lot_codice(campo_codice("v_lot_codice", tabella, "lot_codice",
                                {.label = "lotto",
                                 .hint = "lotto da assegnare al prodotto finito",
                                 .width = 14,
                                 .lookcoll = {.table = "lot", .visname = "LOT", .program = "GESLOT"},
                                 .on_enter = [this] { v_lot_codiceEnter(); }})),
      v_quantita_evasa(campo_quantita("v_quantita_evasa", tabella, "quantita_evasa", "prodotta",
                                      [this] { controllo_quantita_materie_prime(); })),
      v_quantita_ordinata(
          add<trznumericedit_zt>("v_quantita_ordinata", {.label = "ordinata",
                                                         .hint = "quantità ordinata ai terzisti per l'ordine",
                                                         .width = 11,
                                                         .decimals = sessione.decimali_max_quantita,
                                                         .format = formato_numero_vuoto(sessione.decimali_max_quantita),
                                                         .read_only = true})),
      v_avanzamento_fasi(casella("v_avanzamento_fasi", tabella, "avanzamento_fasi", "avanzamento fasi",
                                 "le fasi si rilevano in officina")),
      v_esiste_oat(casella("v_esiste_oat", tabella, "esiste_oat", "emesso ordine conto lavoro",
                           "esistono ordini di lavorazione a fornitore per l'ordine")),
      v_fasi_non_sequenziali(casella("v_fasi_non_sequenziali", tabella, "fasi_non_sequenziali", "fasi non sequenziali",
                                     "le fasi si possono evadere in qualsiasi ordine")),
      v_abilita_evasione(casella("v_abilita_evasione", tabella, "abilita_evasione", "abilitata evasione ",
                                 "l'ordine può essere evaso")),
      v_priorita(add<trzdbcombobox_zt>("v_priorita", {.label = "priorità",
                                                      .hint = "priorità nella pianificazione delle fasi",
                                                      .data = {tabella, "priorita"},
                                                      .width = 3,
                                                      .items = {"0", "1", "2", "3"}})),
      v_fas_codice(add<trzdbedit_zt>("v_fas_codice", {.label = "fase in corso",
                                                      .hint = "ultima fase iniziata, altrimenti ultima completata",
                                                      .data = {tabella, "fas_codice"},
                                                      .width = 16,
                                                      .read_only = true,
                                                      .tab_stop = false})),
      v_descrizione(
          add<trzdbmemo_zt>("v_descrizione", {.label = "note", .data = {tabella, "descrizione"}, .lines = 2})),
      v_esistenza_finiti(campo_esistenza("v_esistenza_finiti", "deposito")),
      v_esistenza_totale_finiti(campo_esistenza("v_esistenza_totale_finiti", "totale")),
      v_esistenza_principale_finiti(campo_esistenza("v_esistenza_principale_finiti", "principale")),
      tab_pagina_commessa(add<ui::Page>("tab_pagina_commessa", {.pages = tab_control, .caption = "commessa"})),
      v_cms_codice(campo_codice("v_cms_codice", tabella, "cms_codice",
                                {.label = "commessa",
                                 .hint = "commessa dell'ordine [F4=ricerca]",
                                 .width = 10,
                                 .lookcoll = {.table = "cms", .visname = "CMS", .program = "GESCMS"},
                                 .on_enter = [this] { v_cms_codiceEnter(); },
                                 .on_exit = [this] { v_cms_codiceExit(); }})),
      v_tipologia(campo_codice("v_tipologia", tabella, "tipologia",
                               {.label = "sottocommessa",
                                .hint = "sottocommessa della commessa [F4=ricerca]",
                                .width = 10,
                                .lookcoll = {.table = "cmt", .visname = "CMT", .program = "GESCMT"},
                                .on_enter = [this] { v_tipologiaEnter(); },
                                .on_exit = [this] { v_tipologiaExit(); }})),
      v_documento_origine(add<trzdbedit_zt>("v_documento_origine", {.label = "documento",
                                                                    .hint = "documento da cui deriva l'ordine",
                                                                    .data = {tabella, "documento_origine"},
                                                                    .width = 18,
                                                                    .read_only = true})),
      v_doc_progressivo_origine(
          add<trzdbnumericedit_zt>("v_doc_progressivo_origine", {.label = "progressivo",
                                                                 .data = {tabella, "doc_progressivo_origine"},
                                                                 .width = 8,
                                                                 .format = "0;0;#",
                                                                 .read_only = true})),
      v_doc_riga_origine(add<trzdbnumericedit_zt>(
          "v_doc_riga_origine",
          {.label = "riga", .data = {tabella, "doc_riga_origine"}, .width = 5, .format = "0;0;#", .read_only = true})),
      v_cli_descrizione(add<trzdbedit_zt>("v_cli_descrizione", {.label = "cliente",
                                                                .hint = "cliente della commessa o dell'ordine cliente",
                                                                .data = {tabella, "cli_descrizione"},
                                                                .width = 30,
                                                                .read_only = true,
                                                                .tab_stop = false})),

      v_art_codice_materie_prime(
          campo_codice("v_art_codice_materie_prime", tabella_righe, "art_codice",
                       {.label = "componente",
                        .hint = "articolo del componente [F4=ricerca Alt+F8=non conformità]",
                        .width = 16,
                        .lookcoll = {.table = "art", .visname = "ART", .program = "GESART", .popupmenu = pop_arc_art},
                        .on_enter = [this] { v_art_codice_materie_primeEnter(); },
                        .on_exit = [this] { v_art_codice_materie_primeExit(); }})),
      v_quantita_materie_prime(campo_quantita("v_quantita_materie_prime", tabella_righe, "quantita", "quantità",
                                              [this] { v_quantita_materie_primeExit(); })),
      v_tma_codice(campo_codice("v_tma_codice", tabella_righe, "tma_codice",
                                {.label = "deposito",
                                 .hint = "deposito da cui si preleva il componente [F4=ricerca]",
                                 .width = 6,
                                 .lookcoll = {.table = "tma", .visname = "TMA", .program = "GESTMA"},
                                 .on_exit = [this] { controllo_tma_codice_righe(true); }})),
      v_costo_unitario(add<trzdbnumericedit_zt>("v_costo_unitario", {.label = "costo",
                                                                     .hint = "costo unitario del componente",
                                                                     .data = {tabella_righe, "costo_unitario"},
                                                                     .width = 11,
                                                                     .decimals = sessione.decimali_max_prezzo_acq,
                                                                     .format = formato_prezzo_acquisti()})),
      v_sequenza(add<trzdbnumericedit_zt>("v_sequenza", {.label = "sequenza",
                                                         .hint = "ordine di visualizzazione della riga",
                                                         .data = {tabella_righe, "sequenza"},
                                                         .width = 6,
                                                         .format = "0;0;#"})),
      v_semilavorato(add<ui::CheckBox>("v_semilavorato", {.caption = "semilavorato",
                                                          .hint = "il componente ha una propria distinta base",
                                                          .data = {tabella_righe, "semilavorato"},
                                                          .on_click = [this] { v_semilavoratoClick(); }})),
      v_assistenza_tecnica(casella("v_assistenza_tecnica", tabella_righe, "assistenza_tecnica", "assistenza tecnica",
                                   "l'articolo ha un contratto di assistenza")),
      v_quantita_evasa_righe(campo_quantita("v_quantita_evasa_righe", tabella_righe, "quantita_evasa", "utilizzata",
                                            [this] { controllo_quantita_materie_prime(); })),
      v_quantita_spedita(campo_quantita("v_quantita_spedita", tabella_righe, "quantita_spedita", "spedita",
                                        [this] { controllo_quantita_materie_prime(); })),
      v_quantita_approntata(campo_quantita("v_quantita_approntata", tabella_righe, "quantita_approntata", "approntata",
                                           [this] { v_quantita_approntataExit(); })),
      v_numero_colli(add<trzdbnumericedit_zt>("v_numero_colli", {.label = "colli",
                                                                 .data = {tabella_righe, "numero_colli"},
                                                                 .width = 6,
                                                                 .format = "0;0;#",
                                                                 .read_only = true,
                                                                 .tab_stop = false})),
      v_numero_confezioni(add<trzdbnumericedit_zt>("v_numero_confezioni", {.label = "confezioni",
                                                                           .data = {tabella_righe, "numero_confezioni"},
                                                                           .width = 6,
                                                                           .format = "0;0;#",
                                                                           .read_only = true,
                                                                           .tab_stop = false})),
      v_formula_riga(add<trzdbedit_zt>("v_formula_riga", {.label = "formula",
                                                          .hint = "quantità della distinta e sua formula",
                                                          .data = {tabella_righe, "formula"},
                                                          .width = 20,
                                                          .read_only = true,
                                                          .tab_stop = false})),
      v_note_riga(add<trzdbmemo_zt>("v_note_riga", {.label = "note", .data = {tabella_righe, "note"}, .lines = 1})),
      v_esistenza_materie_prime(campo_esistenza("v_esistenza_materie_prime", "deposito")),
      v_esistenza_totale_materie_prime(campo_esistenza("v_esistenza_totale_materie_prime", "totale")),
      v_esistenza_principale_materie_prime(campo_esistenza("v_esistenza_principale_materie_prime", "principale")),

      v_evasione(azione("v_evasione", "evadi", "evasione dell'ordine", [this] { v_evasioneClick(); })),
      v_evasione_fasi(azione("v_evasione_fasi", "avanzamento fasi", "rilevazione delle fasi dell'ordine",
                             [this] { v_evasione_fasiClick(); })),
      v_storno_evasione(azione("v_storno_evasione", "storno evasione", "storna l'evasione del documento",
                               [this] { v_storno_evasioneClick(); })),
      v_evasione_saldo(azione("v_evasione_saldo", "chiusura ordine", "chiusura forzata dell'ordine di produzione",
                              [this] { v_evasione_saldoClick(); })),
      v_cancella_collegati(azione("v_cancella_collegati", "cancella con collegati",
                                  "cancella ordine e tutti i collegati", [this] { v_cancella_collegatiClick(); })),
      v_cambia_deposito(azione("v_cambia_deposito", "varia deposito righe", "assegna un deposito a tutte le righe",
                               [this] { v_cambia_depositoClick(); })),
      v_aggiorna_dsb(azione("v_aggiorna_dsb", "aggiorna dsb articolo", "aggiorna distinta base articolo da produrre",
                            [this] { v_aggiorna_dsbClick(); })),
      v_opc(azione("v_opc", "ciclo lavorazione", "fasi di lavorazione dell'ordine", [this] { v_opcClick(); })),
      v_date_lavoro(azione("v_date_lavoro", "assegna date lavoro", "pianifica le fasi sui giorni lavorativi",
                           [this] { v_date_lavoroClick(); })),
      v_aggiorna_data_consegna(azione("v_aggiorna_data_consegna", "consegna ordine cliente",
                                      "aggiorna data consegna della riga ordine collegata",
                                      [this] { v_aggiorna_data_consegnaClick(); })),
      v_formula(azione("v_formula", "visualizza variabli", "variabili delle formule dell'ordine",
                       [this] { v_formulaClick(); })),
      v_visequ(azione("v_visequ", "equivalenti finito [F9]", "articoli equivalenti del prodotto finito",
                      [this] { v_visequClick(); })),
      v_lotti_globali(azione("v_lotti_globali", "lotti/matricole ordine",
                             "gestione lotti e matricole di tutto il documento", [this] { v_lotti_globaliClick(); })),
      v_lettore(azione("v_lettore", "lettore", "acquisizione movimenti da lettore laser portatile",
                       [this] { v_lettoreClick(); })),
      v_ordine(
          azione("v_ordine", "ordine conto lavoro", "ordine di lavorazione al terzista", [this] { v_ordineClick(); })),
      v_ddt_fornitore(azione("v_ddt_fornitore", "ddt conto lavoro", "ddt di consegna merce in conto lavoro",
                             [this] { v_ddt_fornitoreClick(); })),
      v_ordine_cliente(azione("v_ordine_cliente", "ordine cliente", "ordine del cliente da cui deriva",
                              [this] { v_ordine_clienteClick(); })),
      v_documento_originale(azione("v_documento_originale", "documento origine",
                                   "esegue la gestione del documento da cui deriva l'ordine",
                                   [this] { v_documento_originaleClick(); })),
      v_gestione_collegato(strumento("v_gestione_collegato", "box-arrow-up-right",
                                     "esegue programma di gestione del documento che ha originato la partita",
                                     [this] { v_documento_originaleClick(); })),
      v_gestione_movimenti_carico(azione("v_gestione_movimenti_carico", "movimento carico",
                                         "movimenti di carico del prodotto finito",
                                         [this] { v_gestione_movimenti_caricoClick(); })),
      v_analisi(azione("v_analisi", "analisi ordini", "analisi dell'ordine", [this] { v_analisiClick(); })),
      v_totalizza(azione("v_totalizza", "totalizza", "costo del materiale e della lavorazione",
                         [this] { v_totalizzaClick(); })),
      tool_lavorazione_presso_terzi(azione("tool_lavorazione_presso_terzi", "ordine di lavorazione",
                                           "emissione ordine di lavorazione al fornitore",
                                           [this] { tool_lavorazione_presso_terziClick(); })),
      tool_ddt_lavorazione_presso_terzi(azione("tool_ddt_lavorazione_presso_terzi", "ddt di lavorazione",
                                               "emissione del ddt di conto lavoro",
                                               [this] { tool_ddt_lavorazione_presso_terziClick(); })),
      tool_movmag(strumento("tool_movmag", "box-arrow-in-right",
                            "gestione carico materie prime su magazzino di produzione",
                            [this] { tool_movmagClick(); })),
      v_storno_movimenti(azione("v_storno_movimenti", "storno movimenti",
                                "storna i movimenti di scarico materia prima eseguiti direttamente con MOVORDP",
                                [this] { v_storno_movimentiClick(); })),
      tool_staordfas(strumento("tool_staordfas", "bar-chart-steps", "situazione avanzamento fasi",
                               [this] { tool_staordfasClick(); })),
      tool_distinta(azione("tool_distinta", "distinta di prelievo", "distinta di prelievo dei componenti",
                           [this] { tool_distintaClick(); })),
      tool_documenti_allegati(strumento("tool_documenti_allegati", "paperclip", "documenti allegati",
                                        [this] { tool_documenti_allegatiClick(); })),
      tool_etiart(azione("tool_etiart", "etichette articoli", "stampa etichette con programma ETIART",
                         [this] { tool_etiartClick(); })),
      v_stampa_etichetta(azione("v_stampa_etichetta", "stampa etichetta", "etichetta dell'ordine",
                                [this] { v_stampa_etichettaClick(); })),
      tool_rda_totale(azione("tool_rda_totale", "rda tutte le righe",
                             "creazione richiesta d'acquisto per tutte le righe di materia prima",
                             [this] { tool_rda_totaleClick(); })),
      tool_rda(azione("tool_rda", "rda della riga", "creazione richiesta d'acquisto", [this] { tool_rdaClick(); })),
      v_annulla_rda(azione("v_annulla_rda", "annulla rda", "annulla richiesta d'acquisto per il materiale",
                           [this] { v_annulla_rdaClick(); })),
      v_non_conformita(azione("v_non_conformita", "crea non conformità", "non conformità del componente",
                              [this] { v_non_conformitaClick(); })),
      v_cruscotto(azione("v_cruscotto", "cruscotto [F6]", "attiva cruscotto articoli", [this] { v_cruscottoClick(); })),
      v_genera_ordine_produzione(azione("v_genera_ordine_produzione", "ordine produzione",
                                        "genera ordine di produzione per il semilavorato",
                                        [this] { v_genera_ordine_produzioneClick(); })),
      v_lotti(azione("v_lotti", "lotti/matricole", "gestione lotti e matricole", [this] { v_lottiClick(); })),
      v_gestione_movimenti_scarico(azione("v_gestione_movimenti_scarico", "movimenti scarico",
                                          "movimenti di scarico del componente",
                                          [this] { v_gestione_movimenti_scaricoClick(); })),
      v_equivalenti(azione("v_equivalenti", "equivalenti comp.", "articoli equivalenti del componente",
                           [this] { scelta_equivalenti(false); })),
      v_equivalenti_finito(azione("v_equivalenti_finito", "equivalenti per finito",
                                  "articoli equivalenti del componente per il prodotto finito",
                                  [this] { scelta_equivalenti(true); })) {}

trzdbedit_zt& TGESORDP::campo_codice(QString nome, sql::Dataset& dati, QString campo, opzioni_campo opzioni) {
    opzioni.data = {dati, std::move(campo)};
    return add<trzdbedit_zt>(std::move(nome), opzioni);
}

trzdbnumericedit_zt& TGESORDP::campo_quantita(QString nome, sql::Dataset& dati, QString campo, QString etichetta,
                                              ui::Handler on_exit) {
    return add<trzdbnumericedit_zt>(std::move(nome), {.label = std::move(etichetta),
                                                      .data = {dati, std::move(campo)},
                                                      .width = 9,
                                                      .decimals = sessione.decimali_max_quantita,
                                                      .format = formato_numero_vuoto(sessione.decimali_max_quantita),
                                                      .on_exit = std::move(on_exit)});
}

trznumericedit_zt& TGESORDP::campo_esistenza(QString nome, QString etichetta) {
    return add<trznumericedit_zt>(std::move(nome), {.label = std::move(etichetta),
                                                    .width = 8,
                                                    .decimals = sessione.decimali_max_quantita,
                                                    .format = formato_numero_vuoto(sessione.decimali_max_quantita),
                                                    .read_only = true,
                                                    .tab_stop = false});
}

ui::CheckBox& TGESORDP::casella(QString nome, sql::Dataset& dati, QString campo, QString etichetta, QString hint) {
    return add<ui::CheckBox>(
        std::move(nome), {.caption = std::move(etichetta), .hint = std::move(hint), .data = {dati, std::move(campo)}});
}

ui::ToolButton& TGESORDP::azione(QString nome, QString caption, QString hint, ui::Handler on_click) {
    return add<ui::ToolButton>(
        std::move(nome),
        {.caption = std::move(caption), .hint = std::move(hint), .enabled = false, .on_click = std::move(on_click)});
}

void TGESORDP::componi_finestra() {
    // Eight lines of header and five of row leave the grid room for several rows on a 1024 x 768 screen.
    tab_pagina1.set_layout(Column{
        // The number comes first after the type, so that a new order takes the counter's next on its way in. The
        // type's code has four characters, and its description the rest of the line.
        Row{v_top_codice, Grow{v_top_descrizione}, v_numero_documento, v_serie_documento, v_data_documento},
        Row{v_art_codice_finiti, Grow{v_art_descrizione_finiti}},
        Row{v_quantita_finiti, v_quantita_evasa, v_quantita_ordinata, v_data_consegna, Stretch{}},
        Row{v_tipo_esplosione, v_priorita, v_lot_codice, Stretch{}},
        Row{v_tmo_codice_finiti, v_tmo_descrizione_finiti, v_tma_codice_finiti, v_tma_descrizione_finiti, Stretch{}},
        Row{v_tmo_codice_materie_prime, v_tmo_descrizione_materie_prime, v_tma_codice_materie_prime,
            v_tma_descrizione_materie_prime, Stretch{}},
        Row{v_frn_codice, Grow{v_frn_descrizione}, v_esiste_oat},
        // Phase codes are long, and the phases' line has room for them.
        Row{v_avanzamento_fasi, v_fasi_non_sequenziali, v_abilita_evasione, Stretch{}, v_fas_codice},
        Row{"situazione esistenza finito", v_esistenza_finiti, v_esistenza_totale_finiti, v_esistenza_principale_finiti,
            Stretch{}},
    });
    tab_pagina_commessa.set_layout(Column{
        Row{v_cms_codice, Grow{v_cms_descrizione}},
        Row{v_tipologia, Grow{v_cmt_descrizione}},
        Row{Grow{v_cli_descrizione}},
        Group{"documento di origine", Row{v_documento_origine, v_doc_progressivo_origine, v_doc_riga_origine,
                                          v_documento_originale, Stretch{}}},
        Grow{v_descrizione},
    });

    const QString quantita = formato_numero_vuoto(sessione.decimali_max_quantita);
    v_griglia_righe.set_columns({
        {.field = "riga", .width = 4},
        {.field = "sequenza", .title = "seq.", .width = 4},
        {.field = "art_codice", .title = "articolo", .width = 12},
        {.field = "art_descrizione", .title = "descrizione", .width = 20},
        {.field = "quantita", .title = "quantità", .width = 9, .format = quantita},
        {.field = "quantita_approntata", .title = "approntata", .width = 9, .format = quantita},
        {.field = "quantita_evasa", .title = "utilizzata", .width = 9, .format = quantita},
        {.field = "quantita_spedita", .title = "spedita", .width = 9, .format = quantita},
        {.field = "tma_codice", .title = "dep.", .width = 5},
        {.field = "costo_unitario", .title = "costo", .width = 9, .format = formato_prezzo_acquisti()},
        {.field = "quantita_disposta", .title = "disposta", .width = 9, .format = quantita},
        {.field = "numero_colli", .title = "colli", .width = 5, .format = "0;0;#"},
        {.field = "numero_confezioni", .title = "conf.", .width = 5, .format = "0;0;#"},
    });
    tab_control_righe.set_tabs_visible(false);
    tab_pagina_righe.set_layout(Column{
        Row{v_art_codice_materie_prime, Grow{v_art_descrizione_materie_prime}},
        Row{v_quantita_materie_prime, v_tma_codice, v_tma_descrizione_righe, v_costo_unitario, v_sequenza, Stretch{}},
        Row{v_quantita_approntata, v_quantita_evasa_righe, v_quantita_spedita, v_numero_colli, v_numero_confezioni,
            Stretch{}},
        Row{v_formula_riga, v_semilavorato, v_assistenza_tecnica, Grow{v_note_riga}},
        Row{"situazione esistenza materia prima", v_esistenza_materie_prime, v_esistenza_totale_materie_prime,
            v_esistenza_principale_materie_prime, Stretch{}},
    });

    // The order's own steps with the equivalents of the row being typed, the steps of the current row, and the
    // documents and programs the order leads to.
    tab_pannello_bottoni_nuovi_base.append(
        Column{v_evasione, v_evasione_fasi, v_storno_evasione, v_evasione_saldo, v_opc, v_date_lavoro, v_lotti_globali,
               v_lettore, v_cambia_deposito, v_totalizza, v_cancella_collegati, v_equivalenti, v_equivalenti_finito});
    add<ui::Page>("tab_pannello_bottoni_riga", {.pages = tab_pannello_bottoni_nuovi, .hint = "riga", .icon = "list-ul"})
        .append(Column{tool_rda_totale, tool_rda, v_annulla_rda, v_genera_ordine_produzione, v_lotti,
                       v_gestione_movimenti_scarico, v_ddt_fornitore, v_non_conformita, v_cruscotto});
    tab_pannello_bottoni_nuovi_extra.append(Column{v_aggiorna_dsb, v_formula, v_visequ, v_aggiorna_data_consegna,
                                                   v_ordine, v_ordine_cliente, v_gestione_movimenti_carico, v_analisi,
                                                   v_stampa_etichetta, tool_etiart, tool_distinta, v_storno_movimenti,
                                                   tool_lavorazione_presso_terzi, tool_ddt_lavorazione_presso_terzi});
    toolbar.append_separator();
    toolbar.append(Row{tool_movmag, tool_staordfas, tool_documenti_allegati, v_gestione_collegato});
    for (ui::ToolButton* spento : {&tool_movmag, &tool_staordfas, &tool_documenti_allegati, &v_gestione_collegato})
        spento->set_enabled(false);
}

void TGESORDP::FormCreate() {
    // A user with document types of his own sees only the orders of those types.
    filtro_base.clear();
    if (ARC.arcdit.exists("select id from utntop where utn_codice = :utente", sessione.utente_corrente))
        filtro_base = "opt.top_codice in (select top_codice from utntop where utn_codice = " +
                      sql::quote(sessione.utente_corrente) + ")";
    tabella.set_sql(testata_ordine + " where opt.progressivo = :progressivo");
    tabella_righe.set_sql(righe_ordine + " order by opr.riga");
    ordinamento_righe = "sequenza";
    v_progressivo.lookup = {.table = "opt", .visname = filtro_base.isEmpty() ? "OPT" : "OPTUTN", .popupmenu = pop_arc};
    campi_navigatore = "data_documento,data;numero_documento,numero;art_codice,articolo;quantita,quantità;"
                       "situazione,situazione;cms_codice,commessa";
    componi_finestra();
    v_griglia_righe.on_double_click.connect([this] { v_griglia_righeDblClick(); });
    set_window_size(1180, 760);
    TGESDOC::FormCreate();
    sessione.filtro_gesarc = filtro_base;
    incremento_righe = 10;

    leggi_impostazioni_ditta();
    data_documento_precedente = today();
    if (ARC.dit["magazzino_ridimensiona_griglia"] == "si")
        tool_altezza_righe.set_down(true);
    if (ARC.dit["usa_top_codice"] == "no")
        disabilita_controllo(v_top_codice);
    applica_case_lotti(v_lot_codice);
    v_costo_unitario.set_decimals(sessione.decimali_max_prezzo_acq);
    v_costo_unitario.set_format(formato_prezzo_acquisti());
}

void TGESORDP::leggi_impostazioni_ditta() {
    tmo_codice_finiti = ARC.dit["tmo_codice_finiti"].text();
    tma_codice_finiti = ARC.dit["tma_codice_finiti"].text();
    tmo_codice_materie_prime = ARC.dit["tmo_codice_materie_prime"].text();
    tma_codice_materie_prime = ARC.dit["tma_codice_materie_prime"].text();
    tipo_esplosione = ARC.dit["tipo_esplosione"].text();
    costo_produzione = ARC.dit["costo_produzione"].text();
    if (costo_produzione == "ultimo costo")
        costo_produzione = "ultimo prezzo acquisto";
    varia_dsb_ordp = ARC.dit["varia_dsb_ordp"].text();
    const auto taq_codice = [](const QString& articolo) {
        return ARC.arcdit.value("select taq_codice from art where codice = :codice", articolo).text();
    };
    art_codice_sconto_acquisti = ARC.dit["art_codice_sconto_cassa_acq"].text();
    taq_codice_sconto_acquisti = taq_codice(art_codice_sconto_acquisti);
    art_codice_sconto_acquisti_2 = ARC.dit["art_codice_sconti_fattura_acq"].text();
    taq_codice_sconto_acquisti_2 = taq_codice(art_codice_sconto_acquisti_2);
}

void TGESORDP::FormShow() {
    leggi_valori_passati();
    TGESDOC::FormShow();
}

/// The values of a caller who wants a new order, in the order of the call array; all cleared when the first is null.
void TGESORDP::leggi_valori_passati() {
    const auto& passati = sessione.valori_passati;
    if (passati[0].is_null()) {
        azzera_valori_passati();
        return;
    }
    art_codice_gesven = passati[0].text();
    quantita_gesven = passati[1].number();
    ovr_progressivo_gesven = passati[2].integer();
    ovr_riga_gesven = passati[3].integer();
    data_consegna_gesven = passati[4].date();
    note_gesven = passati[5].text();
    note_interne_gesven = passati[6].text();
    formula_gesven = passati[7].text();
    cms_codice_gesven = passati[8].text();
    tipologia_gesven = passati[9].text();
    documento_origine_gesven = passati[10].text();
    doc_progressivo_origine_gesven = passati[11].integer();
    doc_riga_origine_gesven = passati[12].integer();
    art_codice_semilavorato_gesven = passati[13].text();
    tipo_esplosione_gesven = passati[14].text();
    lot_codice_gesven = passati[15].text();
    codice_finito = passati[16].text();
    tma_codice_finiti_gesven = passati[17].text();
    progressivo_finito = passati[18].integer();
    top_codice_passato = passati[19].text();
    tvr_codice_passato = passati[20].text();
    art_codice_variante_passato = passati[21].text();
    if (!tma_codice_finiti_gesven.isEmpty())
        tma_codice_finiti = tma_codice_finiti_gesven;
}

void TGESORDP::azzera_valori_passati() {
    art_codice_gesven.clear();
    quantita_gesven = 0;
    ovr_progressivo_gesven = ovr_riga_gesven = 0;
    data_consegna_gesven = {};
    note_gesven.clear();
    note_interne_gesven.clear();
    formula_gesven.clear();
    cms_codice_gesven.clear();
    tipologia_gesven.clear();
    art_codice_semilavorato_gesven.clear();
    tipo_esplosione_gesven.clear();
    lot_codice_gesven.clear();
    tma_codice_finiti_gesven.clear();
    top_codice_passato.clear();
    // The origin stays: it tells, until the order is saved, that a parent opened this form.
}

/// With an article passed, a new order starts at once, as if Enter had been pressed.
void TGESORDP::v_progressivoEnter() {
    TGESDOC::v_progressivoEnter();
    if (!art_codice_gesven.isEmpty() && tabella.state() == sql::State::browse)
        nuovo_record(ui::Key(Qt::Key_Return));
}

void TGESORDP::FormKeyDown(ui::Key& key) {
    const bool senza_modificatori = key.modifiers() == Qt::NoModifier;
    if (senza_modificatori && (key.is(Qt::Key_Insert) || key.is(Qt::Key_Return) || key.is(Qt::Key_Enter)) &&
        parte_attiva == "pannello_codice" && art_codice_gesven.isEmpty()) {
        codice_finito.clear();
        progressivo_finito = 0;
    }
    if (v_griglia_righe.focused() && key.take(Qt::Key_F6))
        return v_cruscottoClick();
    if (v_art_codice_finiti.focused() && key.take(Qt::Key_F9))
        return v_visequClick();
    if (v_art_codice_finiti.focused() && key.take(Qt::Key_F9, ui::Alt))
        return scegli_rma();
    if (v_quantita_materie_prime.focused() && key.take(Qt::Key_F9))
        return moltiplica_quantita_materie_prime();
    if (v_art_codice_materie_prime.focused() && key.take(Qt::Key_F8, ui::Alt))
        return assegna_non_conformita();
    TGESDOC::FormKeyDown(key);
}

/// Hands the first order saved back to a caller that opened the form for a customer order.
void TGESORDP::FormClose() {
    TGESDOC::FormClose();
    if (primo_progressivo != 0)
        sessione.valori_passati[0] = primo_progressivo;
}

/// On the sub-job the linked archive is the pair of job order and sub-job.
void TGESORDP::set_codice_archivio() {
    TGESDOC::set_codice_archivio();
    if (v_tipologia.focused())
        codice_archivio = Variant::List{v_cms_codice.text(), v_tipologia.text()};
}

void TGESORDP::stampa() {
    codice_archivio = tabella["progressivo"];
    TGESDOC::stampa();
}

/// Cancelling the header gives back the number it took from the counter.
void TGESORDP::refresh() {
    if (nei_campi() && tabella.state() == sql::State::insert && tabella["numero_documento"].number() != 0)
        storna_numerazione(ARC.arcdit,
                           {.tipo = "ORDINI PRODUZIONE",
                            .serie = tabella["serie_documento"].text(),
                            .data = tabella["data_documento"].date()},
                           tabella["numero_documento"].number());
    TGESDOC::refresh();
}

void TGESORDP::dati_extra_testata() {
    TGESDOC::dati_extra_testata();
    apri_dati_extra_testata_ordine(*this);
}

void TGESORDP::dati_extra_riga() {
    TGESDOC::dati_extra_riga();
    apri_dati_extra_riga_ordine(*this);
}

} // namespace zt
