#include "production/GGEVAFAS.h"

#include "core/finestre.h"
#include "core/importi.h"
#include "core/lookup.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/programmi.h"
#include "core/sessione.h"
#include "core/transazioni.h"
#include "framework/GGIMPALF.h"
#include "platform/base/error.h"
#include "platform/base/number.h"
#include "production/GGGESDIPMAC.h"
#include "production/GGGESDIPTEMP.h"
#include "production/ZZCREA_DDT_CL.h"
#include "production/conto_lavoro.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QWidget>

#include <optional>

namespace zt {

ZT_REGISTER_FORM(TEVAFAS);

namespace {

/// The phases of an order. `quantita_produrre` is what the nearest earlier phase that produced something delivered,
/// else the order's quantity; the rows of the purchase order and of the delivery note of an external phase are those
/// linked to the phase, the note's only among the rows of the order's own article.
constexpr auto sql_fasi =
    "select opc.*, fas.descrizione fas_descrizione, coalesce(fas.specifica_tum, '') specifica_tum,"
    " coalesce(fas.chiudi_fasi_precedenti, 'no') chiudi_fasi_precedenti,"
    " if(opc.mac_codice <> '', opc.mac_codice, coalesce(fas.mac_codice, '')) fas_mac_codice,"
    " concat(trim(coalesce(frn.descrizione1, '')), ' ', coalesce(frn.citta, '')) frn_descrizione,"
    " opt.art_codice, opt.art_codice_finito, art.descrizione1 art_descrizione_finito, art.tum_codice,"
    " opt.data_documento, opt.numero_documento, opt.documento_origine, opt.data_consegna opt_data_consegna,"
    " opt.cms_codice, opt.tipologia, opt.fasi_non_sequenziali, opt.quantita quantita_finito,"
    " opt.quantita_evasa quantita_finito_evasa, opt.quantita - opt.quantita_evasa opt_quantita,"
    " coalesce((select p.quantita_prodotti from opc p where p.progressivo = opc.progressivo"
    " and p.sequenza < opc.sequenza and p.quantita_prodotti <> 0 order by p.sequenza desc limit 1), opt.quantita)"
    " quantita_produrre,"
    " if(opt.quantita = 0, 0, opc.quantita / opt.quantita) quantita_unitaria,"
    " opc.quantita quantita_preventivo_totale, opc.quantita_consuntivo quantita_consuntivo_totale,"
    " coalesce(ovt.cli_codice, '') cli_codice,"
    " trim(coalesce(cli.descrizione1, '')) cli_descrizione,"
    " ovt.numero_documento ovt_numero_documento, ovt.data_documento ovt_data_documento,"
    " coalesce(oar.id, 0) id_oar, oat.numero_documento numero_ordine, oat.data_documento data_ordine,"
    " coalesce((select dvr.id from dvr where dvr.documento_origine = 'produzione'"
    " and dvr.doc_progressivo_origine = opc.progressivo and dvr.doc_riga_origine = opc.id"
    " and dvr.art_codice = opt.art_codice limit 1), 0) id_dvr,"
    " coalesce((select min(opd.id) from opd where opd.progressivo = opc.progressivo), 0) opd_id,"
    " coalesce(top.scarico_prima_fase, 'no') scarico_prima_fase,"
    " coalesce(top.acquisizione_dip_mac, 'no') acquisizione_dip_mac,"
    " coalesce(top.creazione_ddt_ordini, 'no') creazione_ddt_ordini,"
    " coalesce(top.avvisa_superamento_tempo_fase, 'no') avvisa_superamento_tempo_fase,"
    " coalesce(top.percentuale_avviso_soft, 0) percentuale_avviso_soft,"
    " coalesce(top.percentuale_avviso_hard, 0) percentuale_avviso_hard"
    " from opc join opt on opt.progressivo = opc.progressivo"
    " left join fas on fas.codice = opc.fas_codice"
    " left join frn on frn.codice = opc.frn_codice"
    " left join art on art.codice = opt.art_codice"
    " left join top on top.codice = opt.top_codice"
    " left join ovt on opt.documento_origine = 'ordine ven' and ovt.progressivo = opt.ovr_progressivo"
    " left join cli on cli.codice = ovt.cli_codice"
    " left join oar on oar.id = (select min(o.id) from oar o where o.documento_origine = 'produzione'"
    " and o.doc_progressivo_origine = opc.progressivo and o.doc_riga_origine = opc.id)"
    " left join oat on oat.progressivo = oar.progressivo"
    " where opc.progressivo = :progressivo order by opc.sequenza, opc.fas_codice";

} // namespace

TEVAFAS::TEVAFAS()
    : v_griglia(add<trzdbgrid_zt>(
          "v_griglia",
          {.hint = "selezionare la fase su cui operare ed utilizzare il bottoni per l'operazione desiderata [Invio o "
                   "doppio click = esegui gestione]",
           .dataset = &fasi,
           .rows = 10,
           .on_enter = [this] { v_grigliaEnter(); },
           .on_double_click = [this] { apri_gestione(); },
           .on_key_down = [this](ui::Key& key) { v_grigliaKeyDown(key); },
           .on_draw_cell = [this](ui::GridCell& cella) { colora_cella(cella); }})),
      v_griglia_movfas(add<trzdbgrid_zt>(
          "v_griglia_movfas",
          {.hint = "dettaglio operazioni fasi", .dataset = &movimenti, .rows = 6, .tab_stop = false})) {}

ui::Button& TEVAFAS::bottone(const QString& nome, const QString& testo, const QString& aiuto, ui::Handler azione) {
    return add<ui::Button>(nome, {.caption = testo, .hint = aiuto, .enabled = false, .on_click = std::move(azione)});
}

trznumericedit_zt& TEVAFAS::quantita_movimentata(const QString& nome, const QString& aiuto, ui::Label& etichetta) {
    return add<trznumericedit_zt>(nome, {.hint = aiuto,
                                         .width = 10,
                                         .decimals = sessione.decimali_max_quantita,
                                         .on_enter = [&etichetta] { evidenzia(etichetta, true); },
                                         .on_exit = [&etichetta] { evidenzia(etichetta, false); }});
}

/// The label of the entry field that has the focus: bold blue on yellow.
void TEVAFAS::evidenzia(ui::Label& etichetta, bool attiva) {
    etichetta.set_bold(attiva);
    QPalette colori;
    if (attiva) {
        colori.setColor(QPalette::Window, Qt::yellow);
        colori.setColor(QPalette::WindowText, Qt::blue);
    }
    etichetta.widget().setPalette(colori);
    etichetta.widget().setAutoFillBackground(attiva);
}

void TEVAFAS::FormCreate() {
    fasi.set_sql(sql_fasi);
    movimenti.set_sql("select movfas.data_ora_creazione, movfas.utente_creazione, movfas.tipo_operazione,"
                      " movfas.quantita_iniziata, movfas.quantita_prodotti, movfas.quantita_scarti,"
                      " movfas.quantita_consuntivo, movfas.costo_consuntivo, movfas.descrizione,"
                      " movfas.data_ora_lavorazione, movfas.dip_codice, dip.descrizione dip_descrizione,"
                      " movfas.mac_codice, mac.descrizione mac_descrizione from movfas"
                      " left join dip on dip.codice = movfas.dip_codice"
                      " left join mac on mac.codice = movfas.mac_codice"
                      " where movfas.id_opc = :id order by movfas.id");
    TFORMBASE::FormCreate();
    set_caption("EVAFAS Evasione fasi lavorazione");

    const QString quantita = formato_numero_vuoto(sessione.decimali_max_quantita);
    for (trznumericedit_zt* campo :
         {&v_quantita_finito, &v_quantita_finito_evasa, &v_iniziata, &v_prodotta, &v_scarti, &v_consuntivo,
          &v_fase_iniziata, &v_fase_prodotti, &v_fase_scarti, &v_fase_consuntivo, &v_fase_preventivo}) {
        campo->set_decimals(sessione.decimali_max_quantita);
        campo->set_format(quantita);
    }
    // In order mode no phase id is typed: the field stays blank rather than show 0.
    v_id_fase.set_format(formato_numero_vuoto(0));
    v_quantita_finito.set_color(Qt::yellow);
    v_quantita_finito_evasa.set_color(QColor(0, 255, 0));
    v_griglia.set_columns({{.field = "id", .title = "id fase", .width = 7},
                           {.field = "sequenza", .width = 6},
                           {.field = "fas_codice", .title = "fase", .width = 10},
                           {.field = "fas_descrizione", .title = "descrizione fase", .width = 24},
                           {.field = "quantita_produrre", .title = "finito da produrre", .format = quantita},
                           {.field = "quantita_iniziata", .title = "finito lavorazione", .format = quantita},
                           {.field = "quantita_prodotti", .title = "finito evaso", .format = quantita},
                           {.field = "quantita_scarti", .title = "finito scarti", .format = quantita},
                           {.field = "quantita", .title = "quantità fase", .format = quantita},
                           {.field = "situazione", .width = 10},
                           {.field = "frn_codice", .title = "fornitore", .width = 8},
                           {.field = "frn_descrizione", .title = "descrizione fornitore", .width = 20},
                           {.field = "data_ora_inizio", .title = "data inizio"},
                           {.field = "data_ora_fine", .title = "data fine"},
                           {.field = "data_consegna", .title = "consegna"},
                           {.field = "numero_ordine", .title = "numero ordine", .width = 8},
                           {.field = "data_ordine", .title = "data ordine"},
                           {.field = "data_ora_inizio_lavorazione", .title = "ultima rilevazione"},
                           {.field = "note_consuntivo", .title = "note", .width = 30}});
    v_griglia_movfas.set_columns({{.field = "data_ora_creazione", .title = "data operazione"},
                                  {.field = "utente_creazione", .title = "utente", .width = 8},
                                  {.field = "tipo_operazione", .title = "tipo operazione", .width = 20},
                                  {.field = "quantita_iniziata", .title = "qtà iniziata", .format = quantita},
                                  {.field = "quantita_prodotti", .title = "qtà prodotta", .format = quantita},
                                  {.field = "quantita_scarti", .title = "qtà scarti", .format = quantita},
                                  {.field = "quantita_consuntivo", .title = "cons. quantità", .format = quantita},
                                  {.field = "costo_consuntivo",
                                   .title = "cons. costo",
                                   .format = formato_numero_vuoto(sessione.decimali_importo)},
                                  {.field = "descrizione", .width = 24},
                                  {.field = "data_ora_lavorazione", .title = "data ora lavorazione"},
                                  {.field = "dip_codice", .title = "dipendente", .width = 8},
                                  {.field = "dip_descrizione", .title = "descrizione dipendente", .width = 20},
                                  {.field = "mac_codice", .title = "macchina", .width = 8},
                                  {.field = "mac_descrizione", .title = "descrizione macchina", .width = 20}});

    pannello_testata.set_layout(
        Column{Row{v_id_fase, v_art_codice_finito, Grow{v_art_descrizione_finito}},
               Row{v_numero_documento, v_data_documento, v_quantita_finito, v_quantita_finito_evasa, Stretch{}},
               Row{v_cli_codice, Grow{v_cli_descrizione}, v_ovt_numero_documento, v_ovt_data_documento}});
    pannello_bottoni.set_layout(Table{Row{v_inizio_fase, v_in_lavorazione}, Row{v_quantita_prodotta, v_completata},
                                      Row{v_riprendi, v_sospendi}, Row{v_storna, Stretch{}},
                                      Row{v_ordine_fornitore, v_ddt_fornitore}, Row{v_ddt_materiali, Stretch{}}});
    allinea_etichette();
    pannello_quantita.set_layout(Column{
        v_titolo_quantita,
        Table{Row{l_iniziata, v_iniziata, v_fase_iniziata}, Row{l_prodotta, v_prodotta, v_fase_prodotti},
              Row{l_scarti, v_scarti, v_fase_scarti}, Row{l_fase_consuntivo, v_fase_consuntivo, v_fase_preventivo}},
        Row{l_descrizione, Grow{v_descrizione}}, v_consuntivo});
    corpo.set_layout(Column{pannello_testata, Grow{v_griglia}, Row{pannello_bottoni, Grow{pannello_quantita}},
                            v_titolo_movfas, v_griglia_movfas});
    toolbar.append_separator();
    toolbar.append(Row{tool_documenti, tool_note, tool_visualizza_note});
    fasi.after_scroll.connect([this] {
        abilita_operazioni();
        mostra_movimenti();
    });
}

void TEVAFAS::FormShow() {
    TFORMBASE::FormShow();
    set_maximized(true);
    if (progressivo == 0)
        progressivo = codice.integer();
    azzera_campi();
    const bool da_ordine = progressivo != 0;
    pannello_testata.set_enabled(!da_ordine);
    v_riprendi.set_visible(!da_ordine);
    v_sospendi.set_visible(!da_ordine);
    if (da_ordine) {
        carica_fasi();
        v_griglia.set_focus();
    } else {
        v_id_fase.set_focus();
    }
}

stato_letto TEVAFAS::letto() const {
    return {.situazione = fasi["situazione"].text(),
            .inizio_lavorazione = fasi["data_ora_inizio_lavorazione"].date_time()};
}

void TEVAFAS::carica_fasi() {
    const int corrente = id_fase_terminale != 0 ? id_fase_terminale : salva_id_fas;
    salva_id_fas = 0;
    {
        const auto rinvio = fasi.disable_controls();
        fasi.open(progressivo);
        bool trovata = false;
        if (corrente != 0)
            trovata = fasi.locate("id", corrente);
        if (!trovata)
            for (fasi.first(); !fasi.eof(); fasi.next())
                if (fasi["situazione"] != "completata") {
                    trovata = true;
                    break;
                }
        if (!trovata)
            fasi.first();
    }
    if (!fasi.empty()) {
        mostra_decimali(decimali_unita_misura(fasi["tum_codice"].text()));
        v_art_codice_finito.set_text(fasi["art_codice_finito"].text());
        v_art_descrizione_finito.set_text(fasi["art_descrizione_finito"].text());
        v_numero_documento.set_text(fasi["numero_documento"].text());
        v_data_documento.set_text(fasi["data_documento"].date().text());
        v_quantita_finito.set_value(fasi["quantita_finito"].number());
        v_quantita_finito_evasa.set_value(fasi["quantita_finito_evasa"].number());
        v_cli_codice.set_text(fasi["cli_codice"].text());
        v_cli_descrizione.set_text(fasi["cli_descrizione"].text().trimmed());
        v_ovt_numero_documento.set_text(fasi["ovt_numero_documento"].text());
        v_ovt_data_documento.set_text(fasi["ovt_data_documento"].date().text());
    }
    abilita_operazioni();
    mostra_movimenti();
}

/// Pieces are typed with the company's decimals and shown with those of the order article's unit; times keep theirs.
void TEVAFAS::mostra_decimali(int decimali) {
    const QString formato = formato_numero_vuoto(decimali);
    for (trznumericedit_zt* campo : {&v_quantita_finito, &v_quantita_finito_evasa, &v_iniziata, &v_prodotta, &v_scarti,
                                     &v_fase_iniziata, &v_fase_prodotti, &v_fase_scarti})
        campo->set_format(formato);
    for (const char* colonna : {"quantita_produrre", "quantita_iniziata", "quantita_prodotti", "quantita_scarti"})
        v_griglia.edit_column(v_griglia.column_index(colonna)).format = formato;
    for (const char* colonna : {"quantita_iniziata", "quantita_prodotti", "quantita_scarti"})
        v_griglia_movfas.edit_column(v_griglia_movfas.column_index(colonna)).format = formato;
}

/// The labels of the entry fields are controls of their own, to be lit while their field has the focus: as wide as
/// the longest in bold, or as the actual time's with its unit, they keep the fields in line and still when lit.
void TEVAFAS::allinea_etichette() {
    QFont grassetto = l_iniziata.widget().font();
    grassetto.setBold(true);
    const int larghezza =
        std::max(QFontMetrics(grassetto).horizontalAdvance(l_iniziata.caption()),
                 QFontMetrics(l_fase_consuntivo.widget().font()).horizontalAdvance(l_fase_consuntivo.caption())) +
        8;
    for (ui::Label* etichetta : {&l_iniziata, &l_prodotta, &l_scarti, &l_descrizione, &l_fase_consuntivo})
        etichetta->widget().setMinimumWidth(larghezza);
}

void TEVAFAS::mostra_movimenti() {
    movimenti.open(fasi.empty() ? 0 : fasi["id"].integer());
    v_fase_iniziata.set_value(fasi.empty() ? 0 : fasi["quantita_iniziata"].number());
    v_fase_prodotti.set_value(fasi.empty() ? 0 : fasi["quantita_prodotti"].number());
    v_fase_scarti.set_value(fasi.empty() ? 0 : fasi["quantita_scarti"].number());
    v_fase_consuntivo.set_value(fasi.empty() ? 0 : fasi["quantita_consuntivo"].number());
    v_fase_preventivo.set_value(fasi.empty() ? 0 : fasi["quantita"].number());
}

void TEVAFAS::abilita_operazioni() {
    for (ui::Button* b : {&v_storna, &v_inizio_fase, &v_completata, &v_ordine_fornitore, &v_in_lavorazione,
                          &v_quantita_prodotta, &v_sospendi, &v_riprendi, &v_ddt_fornitore, &v_ddt_materiali})
        b->set_enabled(false);
    for (ui::ToolButton* b : {&tool_documenti, &tool_note, &tool_visualizza_note})
        b->set_enabled(false);
    if (!fasi.is_open() || fasi.empty())
        return;
    const int k = id_fase_terminale;
    if (k != 0 && fasi["id"].integer() != k)
        return;
    const QString unita = fasi["specifica_tum"].text();
    l_fase_consuntivo.set_caption("consuntivo (" + unita + ")");
    allinea_etichette();
    v_fase_preventivo.set_label("preventivo (" + unita + ")");
    tool_note.set_enabled(true);
    tool_visualizza_note.set_enabled(true);
    tool_documenti.set_enabled(fasi["opd_id"].integer() != 0);

    const QString situazione = fasi["situazione"].text();
    const bool completata = situazione == "completata";
    const bool con_ordine = fasi["id_oar"].integer() != 0;
    const bool con_ddt = fasi["id_dvr"].integer() != 0;
    const bool ddt_ordini = fasi["creazione_ddt_ordini"] == "si";
    const bool timer = fasi["acquisizione_dip_mac"] == "si" && k != 0 && interna() && situazione == "iniziata";
    if (interna()) {
        v_storna.set_enabled(k == 0 && situazione != "inserita");
        v_inizio_fase.set_enabled(situazione == "inserita");
        v_in_lavorazione.set_enabled(!completata);
        v_quantita_prodotta.set_enabled(!completata);
        v_completata.set_enabled(!completata);
        v_riprendi.set_enabled(timer && !timer_in_corso());
        v_sospendi.set_enabled(timer && timer_in_corso());
        return;
    }
    v_storna.set_enabled(k == 0 && situazione == "iniziata");
    if (k != 0 || completata)
        return;
    v_ordine_fornitore.set_enabled(!con_ordine && !ddt_ordini);
    v_ddt_fornitore.set_enabled(!con_ddt && (con_ordine ? !ddt_ordini : ddt_ordini));
    v_ddt_materiali.set_enabled(con_ordine);
}

void TEVAFAS::colora_cella(ui::GridCell& cella) const {
    if (cella.column.field == "frn_codice" && cella.record["id_oar"].integer() != 0)
        cella.color = QColor(0, 255, 0);
    if (cella.column.field != "situazione")
        return;
    const QString situazione = cella.record["situazione"].text();
    if (situazione == "completata")
        cella.color = QColor(0, 255, 0);
    else if (situazione == "iniziata" && !cella.record["data_ora_inizio_lavorazione"].date_time().empty())
        cella.color = QColor(255, 0, 255);
    else if (situazione == "iniziata" && cella.record["quantita_prodotti"].number() != 0)
        cella.color = QColor(0, 255, 255);
    else if (situazione == "iniziata")
        cella.color = Qt::yellow;
}

void TEVAFAS::v_id_faseExit() {
    if (!terminale())
        return;
    const int id = v_id_fase.integer();
    id_fase_terminale = 0;
    if (id == 0) {
        fasi.close();
        abilita_operazioni();
        return;
    }
    const auto fase = ARC.arcdit.select("select opc.progressivo, opt.avanzamento_fasi from opc"
                                        " join opt on opt.progressivo = opc.progressivo where opc.id = :id",
                                        id);
    if (fase.empty()) {
        messaggio(msg::errore, "fase non trovata");
        v_id_fase.set_focus();
        throw Abort{};
    }
    if (fase["avanzamento_fasi"] != "si") {
        messaggio(msg::errore, "ordine non gestito con avanzamento fasi");
        v_id_fase.set_focus();
        throw Abort{};
    }
    progressivo = fase["progressivo"].integer();
    id_fase_terminale = id;
    carica_fasi();
}

void TEVAFAS::scegli_fase() {
    visualizza_collegato(false);
    if (v_id_fase.integer() != 0)
        v_griglia.set_focus();
}

void TEVAFAS::v_grigliaEnter() {
    if (terminale() && v_id_fase.integer() == 0)
        v_id_fase.set_focus();
}

void TEVAFAS::v_grigliaKeyDown(ui::Key& key) {
    if (key.take(Qt::Key_Return))
        apri_gestione();
}

/// Enter or double click on a phase, with no phase id typed: the purchase order of an external phase that has one,
/// else the production order.
void TEVAFAS::apri_gestione() {
    if (id_fase_terminale != 0 || fasi.empty())
        return;
    if (!interna() && fasi["id_oar"].integer() != 0) {
        const auto riga = ARC.arcdit.select("select progressivo, riga from oar where id = :id", fasi["id_oar"]);
        sessione.valori_passati[29] = riga["riga"].value();
        esegui_programma("GESORDA", riga["progressivo"].value(), true);
    } else {
        esegui_programma("GESORDP", progressivo, true);
    }
    salva_id_fas = fasi["id"].integer();
    carica_fasi();
}

void TEVAFAS::FormKeyDown(ui::Key& key) {
    ui::Control* attivo = active_control();
    const bool in_pannello = attivo != nullptr && attivo->is_within(pannello_quantita);
    if (in_pannello && key.take(Qt::Key_Return, ui::Ctrl)) {
        v_griglia.set_focus();
        return;
    }
    if (in_pannello && key.take(Qt::Key_Escape)) {
        if (auto* campo = dynamic_cast<trznumericedit_zt*>(attivo))
            campo->set_value(0);
        non_aggiornare = true;
        v_griglia.set_focus();
        return;
    }
    if (terminale() && attivo == &v_id_fase && v_id_fase.text().trimmed().isEmpty() && key.take(Qt::Key_Return)) {
        scegli_fase();
        return;
    }
    if (terminale() && attivo == &v_griglia && key.take(Qt::Key_Escape)) {
        v_id_fase.set_focus();
        return;
    }
    TFORMBASE::FormKeyDown(key);
}

bool TEVAFAS::controllo_fasi_precedenti() {
    if (fasi["fasi_non_sequenziali"] == "si")
        return true;
    const auto precedente = ARC.arcdit.select(
        "select quantita_prodotti + quantita_scarti lavorata from opc where progressivo = :progressivo"
        " and sequenza < :sequenza and situazione <> 'completata' order by sequenza desc limit 1",
        progressivo, fasi["sequenza"].text());
    if (precedente.empty())
        return true;
    if (fasi["chiudi_fasi_precedenti"] != "no")
        return messaggio(msg::domanda, "sono presenti fasi non completate antecedenti a quella selezionata\r"
                                       "conferma per chiudere automaticamente le fasi precedenti") == msg::si;
    if (precedente["lavorata"].number() == 0) {
        messaggio(msg::avviso, "sono presenti fasi non lavorate antecedenti a quella selezionata");
        return false;
    }
    return true;
}

void TEVAFAS::prepara_inizio_fase(const QString& operazione) {
    if (!controllo_fasi_precedenti())
        return;
    azzera_campi();
    if (fasi["acquisizione_dip_mac"] == "si" && id_fase_terminale != 0) {
        if (timer_in_corso()) {
            messaggio(msg::avviso, "l'operazione non è stata terminata\rè necessario rilevare l'ora di chiusura");
            return;
        }
        data_ora_inizio = now();
        acquisisci_dipendente_macchina(true);
    }
    tipo = tipo_movimento_fase::inizio;
    tipo_operazione = operazione;
    const double proposta = std::min(fasi["quantita_produrre"].number() - fasi["quantita_iniziata"].number(),
                                     fasi["opt_quantita"].number());
    v_iniziata.set_value(proposta);
    apri_campo(v_iniziata, true);
    apri_campo(v_descrizione, true);
    v_iniziata.set_focus();
}

void TEVAFAS::prepara_quantita_prodotta(const QString& operazione, bool completa) {
    const double lavorata = fasi["quantita_prodotti"].number() + fasi["quantita_scarti"].number();
    if (completa && fasi["fasi_non_sequenziali"] != "si" &&
        ARC.arcdit.exists("select id from opc where progressivo = :progressivo and sequenza < :sequenza"
                          " and situazione <> 'completata' limit 1",
                          progressivo, fasi["sequenza"].text())) {
        if (fasi["chiudi_fasi_precedenti"] == "no") {
            messaggio(msg::avviso, "sono presenti fasi non completate antecedenti a quella selezionata");
            return;
        }
        if (messaggio(msg::domanda, "sono presenti fasi non completate antecedenti a quella selezionata\r"
                                    "conferma per chiudere automaticamente le fasi precedenti") != msg::si)
            return;
    }
    if (lavorata >= fasi["quantita_iniziata"].number()) {
        messaggio(msg::avviso, "non c'è nessuna quantità in lavorazione");
        return;
    }
    azzera_campi();
    if (fasi["acquisizione_dip_mac"] == "si" && id_fase_terminale != 0) {
        if (!timer_in_corso()) {
            messaggio(msg::avviso, "l'operazione non è stata iniziata\rè necessario rilevare l'ora di inizio");
            return;
        }
        data_ora_fine = now();
        acquisisci_dipendente_macchina(false);
    }
    tipo = tipo_movimento_fase::produzione;
    tipo_operazione = operazione;
    fase_completata = completa;
    v_prodotta.set_value(fasi["quantita_iniziata"].number() - lavorata);
    v_consuntivo.set_value(std::max(0.0, fasi["quantita"].number() - fasi["quantita_consuntivo"].number()));
    for (trzedit_zt* campo : std::initializer_list<trzedit_zt*>{&v_prodotta, &v_scarti, &v_descrizione})
        apri_campo(*campo, true);
    v_prodotta.set_focus();
}

void TEVAFAS::acquisisci_dipendente_macchina(bool con_dialogo) {
    const auto ultimo = ARC.arcdit.select("select dip_codice, mac_codice from movfas where id_opc = :id"
                                          " and dip_codice <> '' and mac_codice <> '' order by id desc limit 1",
                                          fasi["id"].integer());
    dip_codice = ultimo.empty() ? ARC.utn["dip_codice"].text() : ultimo["dip_codice"].text();
    mac_codice = ultimo.empty() ? fasi["fas_mac_codice"].text() : ultimo["mac_codice"].text();
    if (!con_dialogo)
        return;
    const auto dialogo = crea_finestra<TGESDIPMAC>("GESDIPMAC");
    if (!dialogo)
        return;
    dialogo->dip_codice = dip_codice;
    dialogo->mac_codice = mac_codice;
    dialogo.form->ShowModal();
    dip_codice = dialogo->dip_codice;
    mac_codice = dialogo->mac_codice;
}

void TEVAFAS::chiedi_tempo(double pezzi) {
    if (const auto dialogo = crea_finestra<TGESDIPTEMP>("GESDIPTEMP")) {
        dialogo->numero_pezzi = pezzi;
        dialogo->tempo_totale = v_consuntivo.number();
        dialogo->tempo_unitario = v_consuntivo.number() != 0 ? 0 : fasi["quantita_unitaria"].number();
        dialogo->specifica_tum = fasi["specifica_tum"].text();
        dialogo.form->ShowModal();
        v_consuntivo.set_value(dialogo->tempo_totale);
    }
    v_descrizione.set_text(v_descrizione.text().trimmed());
    if (fasi["avvisa_superamento_tempo_fase"] != "si")
        return;
    double unitario = 0;
    try {
        unitario = divide(fasi["quantita"].number(), fasi["quantita_finito"].number());
    } catch (const Error&) {
        unitario = 0;
    }
    const QString avviso =
        avviso_superamento_tempo(v_consuntivo.number(), pezzi, unitario, fasi["percentuale_avviso_soft"].integer(),
                                 fasi["percentuale_avviso_hard"].integer());
    if (!avviso.isEmpty())
        messaggio(msg::avviso, avviso);
}

void TEVAFAS::pannello_quantitaExit() {
    if (tipo_operazione.isEmpty()) {
        pannello_bottoni.set_enabled(true);
        return;
    }
    const bool prodotta = tipo == tipo_movimento_fase::produzione;
    if (prodotta)
        chiedi_tempo(v_prodotta.number() + v_scarti.number());
    pannello_bottoni.set_enabled(true);
    if (non_aggiornare)
        return dopo_operazione();

    const movimento_fase movimento{.id_opc = fasi["id"].integer(),
                                   .tipo = tipo,
                                   .tipo_operazione = tipo_operazione,
                                   .quantita_iniziata = prodotta ? 0 : v_iniziata.number(),
                                   .quantita_prodotti = prodotta ? v_prodotta.number() : 0,
                                   .quantita_scarti = prodotta ? v_scarti.number() : 0,
                                   .quantita_consuntivo = prodotta ? v_consuntivo.number() : 0,
                                   .descrizione = v_descrizione.text(),
                                   .dip_codice = dip_codice,
                                   .mac_codice = mac_codice,
                                   .data_ora_inizio = data_ora_inizio,
                                   .data_ora_fine = data_ora_fine,
                                   .completa = fase_completata,
                                   .letto = letto()};
    if (!prodotta) {
        if (movimento.quantita_iniziata != 0) {
            if (fasi["quantita_iniziata"].number() + movimento.quantita_iniziata > fasi["quantita_finito"].number() &&
                messaggio(msg::domanda_no, "la quantità in lavorazione è superiore alla quantità in ordine\r"
                                           "conferma per proseguire") != msg::si) {
                // The closing of the earlier phases was confirmed before the quantity, and stands.
                const int id = movimento.id_opc;
                in_transazione([id] { chiudi_fasi_precedenti(id); });
            } else {
                registra(movimento);
            }
        }
        return dopo_operazione();
    }
    if (movimento.quantita_prodotti == 0 && movimento.quantita_scarti == 0 && movimento.quantita_consuntivo == 0 &&
        !fase_completata)
        return dopo_operazione();
    movimento_fase completo = movimento;
    const double lavorata = fasi["quantita_prodotti"].number() + fasi["quantita_scarti"].number() +
                            movimento.quantita_prodotti + movimento.quantita_scarti;
    if (!fase_completata && fasi["situazione"] != "completata" && fasi["quantita_produrre"].number() <= lavorata &&
        messaggio(msg::domanda, "la quantità consegnata (prodotta + scarti) è uguale o maggiore della quantità da "
                                "produrre\rsettare la fase come completata") == msg::si)
        completo.completa = true;
    registra(completo);
    dopo_operazione();
}

void TEVAFAS::registra(const movimento_fase& movimento) {
    in_transazione([&movimento] { registra_movimento_fase(movimento); });
}

/// A refusal of the routine (the phase changed by another terminal, a closed year...) is a warning: the transaction
/// wrote nothing and there is nothing to run again. A failure of the server (a deadlock, a lost link) is the
/// transaction's, which says so.
void TEVAFAS::in_transazione(const std::function<void()>& lavoro) {
    std::optional<QString> rifiuto;
    try {
        esegui_in_transazione([&] {
            try {
                lavoro();
            } catch (const sql::ServerError&) {
                throw;
            } catch (const Error& errore) {
                rifiuto = errore.message();
                throw Abort{};
            }
        });
    } catch (const Abort&) {
        if (!rifiuto)
            throw;
        messaggio(msg::avviso, *rifiuto);
    }
}

/// An entry field takes the focus only while its operation is under way.
void TEVAFAS::apri_campo(trzedit_zt& campo, bool aperto) {
    campo.set_read_only(!aperto);
    campo.set_tab_stop(aperto);
}

void TEVAFAS::azzera_campi() {
    for (trznumericedit_zt* campo : {&v_iniziata, &v_prodotta, &v_scarti, &v_consuntivo}) {
        campo->set_value(0);
        apri_campo(*campo, false);
    }
    v_descrizione.set_text({});
    apri_campo(v_descrizione, false);
    dip_codice.clear();
    mac_codice.clear();
    data_ora_inizio = {};
    data_ora_fine = {};
    tipo_operazione.clear();
    fase_completata = false;
    non_aggiornare = false;
}

void TEVAFAS::dopo_operazione() {
    salva_id_fas = fasi.empty() ? 0 : fasi["id"].integer();
    azzera_campi();
    carica_fasi();
    if (terminale())
        v_id_fase.set_focus();
}

void TEVAFAS::v_stornaClick() {
    if (ARC.arcdit.exists("select id from opc where progressivo = :progressivo and sequenza > :sequenza"
                          " and situazione <> 'inserita' limit 1",
                          progressivo, fasi["sequenza"].text())) {
        messaggio(msg::avviso, "sono presenti fasi iniziate successive a quella selezionata");
        return;
    }
    azzera_campi();
    const int id = fasi["id"].integer();
    const stato_letto stato = letto();
    in_transazione([id, &stato] { storna_fase(id, stato); });
    dopo_operazione();
}

void TEVAFAS::v_riprendiClick() {
    const DateTime inizio = now();
    if (messaggio(msg::domanda, "conferma inizio rilevazione") != msg::si)
        return;
    azzera_campi();
    acquisisci_dipendente_macchina(true);
    registra({.id_opc = fasi["id"].integer(),
              .tipo = tipo_movimento_fase::inizio_rilevazione,
              .tipo_operazione = operazione_fase::inizio_rilevazione,
              .dip_codice = dip_codice,
              .mac_codice = mac_codice,
              .data_ora_inizio = inizio,
              .letto = letto()});
    dopo_operazione();
}

void TEVAFAS::v_sospendiClick() {
    if (messaggio(msg::domanda, "conferma fine rilevazione") != msg::si)
        return;
    azzera_campi();
    const DateTime fine = now();
    acquisisci_dipendente_macchina(false);
    const stato_letto stato = letto();
    v_consuntivo.set_value(tempo_rilevato(stato.inizio_lavorazione, fine, fasi["specifica_tum"].text()));
    chiedi_tempo(0);
    registra({.id_opc = fasi["id"].integer(),
              .tipo = tipo_movimento_fase::fine_rilevazione,
              .tipo_operazione = operazione_fase::fine_rilevazione,
              .quantita_consuntivo = v_consuntivo.number(),
              .dip_codice = dip_codice,
              .mac_codice = mac_codice,
              .data_ora_fine = fine,
              .letto = stato});
    dopo_operazione();
}

void TEVAFAS::v_ordine_fornitoreClick() {
    const int id = fasi["id"].integer();
    if (fasi["fornitore_modificabile"] == "si") {
        Variant fornitore = fasi["frn_codice"].text();
        lookup_archivio(ARC.arcdit, "frn", "FRN", fornitore);
        if (!fornitore.text().isEmpty() && fornitore.text() != fasi["frn_codice"].text()) {
            const QString scelto = fornitore.text();
            in_transazione([id, &scelto] { cambia_fornitore_fase(id, scelto); });
            salva_id_fas = id;
            carica_fasi();
        }
    }
    apri_emissione_fornitore("ORDLAVFAS");
}

void TEVAFAS::v_ddt_fornitoreClick() {
    if (controllo_fasi_precedenti())
        apri_emissione_fornitore("DDTLAVFAS");
}

void TEVAFAS::apri_emissione_fornitore(const QString& programma) {
    const int id = fasi["id"].integer();
    if (const auto emissione = crea_finestra<emissione_fasi_fornitore>(programma)) {
        emissione->progressivo = progressivo;
        emissione->cfg_tipo_passato = "F";
        emissione->cfg_codice_passato = fasi["frn_codice"].text();
        emissione.form->ShowModal();
    }
    salva_id_fas = id;
    carica_fasi();
}

void TEVAFAS::v_ddt_materialiClick() {
    const int id = fasi["id"].integer();
    TCREA_DDT_CL(ARC.arcdit).crea_ddt(progressivo, true, id);
    salva_id_fas = id;
    carica_fasi();
}

void TEVAFAS::tool_documentiClick() {
    const auto documenti = ARC.arcdit.select("select descrizione, pathname from opd where progressivo = :progressivo"
                                             " order by riga",
                                             progressivo);
    bool trovato = false;
    for (const sql::Record& documento : documenti) {
        if (!QFileInfo::exists(documento["pathname"].text()))
            continue;
        trovato = true;
        messaggio(msg::informazione, "Visualizza documento: " + documento["descrizione"].text());
        apri_documento(documento["pathname"].text());
    }
    if (!trovato)
        messaggio(msg::avviso, "non esistono documenti collegati all'ordine");
}

void TEVAFAS::tool_noteClick() {
    const auto testo = chiedi_valore({.v_form_caption = "Descrizione sospensione",
                                      .v_descrizione_caption = "annotazioni",
                                      .tipo_campo = "alfa",
                                      .v_width_campo = 80,
                                      .visarc_table = "tdi",
                                      .visarc_visname = "TDI"});
    if (!testo || testo->text().trimmed().isEmpty())
        return;
    const int id = fasi["id"].integer();
    const QString nota = testo->text();
    in_transazione([id, &nota] { aggiungi_nota_fase(id, nota); });
    salva_id_fas = id;
    carica_fasi();
}

void TEVAFAS::tool_visualizza_noteClick() {
    const QString note = fasi["note_consuntivo"].text();
    messaggio(msg::informazione, note.trimmed().isEmpty() ? QString("non ci sono note memoprizzate") : note);
}

} // namespace zt
