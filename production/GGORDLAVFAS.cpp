#include "production/GGORDLAVFAS.h"

#include "core/lookup.h"
#include "core/messaggi.h"
#include "core/programmi.h"
#include "core/transazioni.h"
#include "platform/ui/application.h"
#include "selection/ZZSELEZIONE.h"
#include "selection/filtri.h"

namespace zt {

ZT_REGISTER_FORM(TORDLAVFAS);

namespace {

/// The columns of a phase to order, whose order the grid rows keep.
constexpr const char* colonne_fase =
    "select opc.id, opc.frn_codice, concat(trim(frn.descrizione1), ' ', frn.citta) frn_descrizione, opt.art_codice,"
    " concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione, frn.tma_codice_conto_terzi,"
    " opt.quantita, opc.data_consegna, opt.data_documento, opt.numero_documento, opt.cms_codice,"
    " opt.tipologia cmt_codice, ovt.cli_codice, concat(trim(cli.descrizione1), ' ', cli.citta) cli_descrizione,"
    " opc.progressivo, frn.inf_codice, art.descrizione1, art.descrizione2, opt.tma_codice_finiti, opc.costo_totale,"
    " opt.quantita quantita_finito, opt.quantita_evasa quantita_finito_evasa, opt.art_codice_finito, opc.sequenza,"
    " opc.fas_codice, opc.note, fas.descrizione fas_descrizione, opc.fornitore_modificabile"
    " from opc join opt on opt.progressivo = opc.progressivo join art on art.codice = opt.art_codice"
    " join frn on frn.codice = opc.frn_codice join fas on fas.codice = opc.fas_codice"
    " left join cms on cms.codice = opt.cms_codice"
    " left join cmt on cmt.cms_codice = opt.cms_codice and cmt.tipologia = opt.tipologia"
    " left join ovt on ovt.progressivo = opt.ovr_progressivo left join cli on cli.codice = ovt.cli_codice";

/// A phase still to order: of an order with phase progress, "inserito", with a supplier and no supplier-order row.
constexpr const char* fase_da_ordinare =
    " where opt.avanzamento_fasi = 'si' and opt.situazione = 'inserito' and opc.frn_codice <> ''"
    " and not exists (select id from oar where oar.documento_origine = 'produzione'"
    " and oar.doc_progressivo_origine = opc.progressivo and oar.doc_riga_origine = opc.id)";

QString descrizione_fornitore(const QString& frn_codice) {
    return ARC.arcdit.value("select concat(trim(descrizione1), ' ', citta) from frn where codice = :codice", frn_codice)
        .text();
}

/// What the run does with the selected rows of the grid.
struct fase_selezionata {
    int id = 0, progressivo = 0;
    /// The supplier chosen in the grid.
    QString frn_codice;
    Date data_consegna;
    /// "ordine 12 fase TORNITURA", to name it when another user has ordered it meanwhile.
    QString descrizione;
};

} // namespace

TORDLAVFAS::TORDLAVFAS()
    : v_griglia(add<trzdbgrid_zt>(
          "v_griglia",
          {.hint = "[Invio = seleziona riga per creazione DDT] [doppio click = esegui gestione movimento selezionato]",
           .dataset = &vt,
           .rows = 18,
           .on_double_click = [this] { v_grigliaDoubleClick(); },
           .on_draw_cell = [this](ui::GridCell& cella) { v_grigliaDrawCell(cella); }})) {}

void TORDLAVFAS::FormCreate() {
    TFORMBASE::FormCreate();
    crea_orda_cl.totali_alla_fine = true;
    set_caption("ORDLAVFAS Emissione ordini di conto lavoro per ordini avanzamento fasi");
    v_griglia.set_columns({{.field = "frn_codice", .title = "fornitore", .width = 7},
                           {.field = "fornitore_modificabile", .title = "modificabile", .width = 4},
                           {.field = "frn_descrizione", .title = "descrizione", .width = 18},
                           {.field = "art_codice", .title = "articolo", .width = 10},
                           {.field = "art_descrizione", .title = "descrizione", .width = 18},
                           {.field = "fas_codice", .title = "codice fase", .width = 9},
                           {.field = "quantita", .title = "quantità", .width = 7, .format = "#,##0.####"},
                           {.field = "data_consegna", .title = "consegna"},
                           {.field = "data_documento", .title = "data ordine"},
                           {.field = "numero_documento", .title = "numero ordine", .width = 6, .format = "0;0;#"},
                           {.field = "cms_codice", .title = "commessa", .width = 8},
                           {.field = "cmt_codice", .title = "sottocommessa", .width = 8},
                           {.field = "cli_codice", .title = "cliente", .width = 7},
                           {.field = "cli_descrizione", .title = "descrizione", .width = 18}});
    corpo.set_layout(Column{v_griglia, Row{Stretch{}, v_conferma, v_esci}});
}

void TORDLAVFAS::FormShow() {
    TFORMBASE::FormShow();
    set_maximized(true);
    selezione_fornitori(selezione_frn, cfg_codice_passato);
    if (selezione_frn.tasto_escape) {
        Close();
        return;
    }
    selezione_commesse(selezione_cms, cms_codice_passato);
    if (selezione_cms.tasto_escape) {
        Close();
        return;
    }
    carica_fasi();
    v_griglia.set_focus();
}

void TORDLAVFAS::carica_fasi() {
    const ui::WaitCursor clessidra;
    query.set_sql(QString(colonne_fase) + fase_da_ordinare);
    if (progressivo != 0) {
        query.add_sql("and opc.progressivo = :progressivo_passato");
        query.param("progressivo_passato") = progressivo;
    }
    filtro_fornitori(query, selezione_frn);
    filtro_commesse(query, selezione_cms);
    query.open();
    const sql::Dataset::ControlsDisabled fermi(vt);
    vt.clear();
    for (const auto& fase : query)
        vt.add({fase["id"].value(), fase["frn_codice"].text(), fase["frn_descrizione"].text(),
                fase["art_codice"].text(), fase["art_descrizione"].text(), fase["fas_codice"].text(),
                fase["quantita"].value(), fase["data_documento"].value(), fase["numero_documento"].value(),
                fase["cms_codice"].text(), fase["cmt_codice"].text(), fase["cli_codice"].text(),
                fase["cli_descrizione"].text(), fase["data_consegna"].value(), fase["progressivo"].value(),
                fase["fornitore_modificabile"].text(), QString()});
    vt.sort_by("frn_codice, art_codice");
    vt.first();
}

void TORDLAVFAS::FormKeyDown(ui::Key& key) {
    if (v_griglia.focused()) {
        if (key.take(Qt::Key_Return, ui::Ctrl)) {
            v_conferma.set_focus();
            return;
        }
        if (key.take(Qt::Key_Return)) {
            seleziona_riga();
            return;
        }
    }
    TFORMBASE::FormKeyDown(key);
}

void TORDLAVFAS::seleziona_riga() {
    if (vt.empty())
        return;
    vt.edit();
    if (vt["fornitore_modificabile"] == "si") {
        messaggio(msg::informazione, "fase con fornitore modificabile");
        Variant frn_codice = vt["frn_codice"].text();
        lookup_archivio(ARC.arcdit, "frn", "FRN", frn_codice);
        if (frn_codice.text() != vt["frn_codice"].text() &&
            ARC.arcdit.exists("select id from frn where codice = :codice", frn_codice.text())) {
            vt["frn_codice"] = frn_codice.text();
            vt["frn_descrizione"] = descrizione_fornitore(frn_codice.text());
        }
    }
    vt["situazione"] = vt["situazione"] == "selezionata" ? QString() : QString("selezionata");
    vt.post();
    // The row goes to its supplier's place, and stays the current one.
    vt.sort_by("frn_codice, art_codice");
}

void TORDLAVFAS::v_grigliaDrawCell(ui::GridCell& cella) {
    if (cella.column.field == "frn_codice" && cella.record["situazione"] == "selezionata") {
        cella.color = QColor("lime");
        cella.text_color = Qt::black;
    }
}

void TORDLAVFAS::v_grigliaDoubleClick() {
    if (!vt.empty())
        esegui_programma("GESORDP", vt["progressivo"].integer(), true);
}

void TORDLAVFAS::v_confermaClick() {
    Variant tda_codice = ARC.dit["tda_codice_produzione_presso_te"].text();
    lookup_archivio(ARC.arcdit, "tda", "TDZ", tda_codice, {.filtro_01 = "ordine", .programma_gestione = "gestda"});
    if (!ARC.arcdit.exists("select id from tda where codice = :codice", tda_codice.text())) {
        messaggio(msg::avviso, "codice documento errato\rordine non creato");
        return;
    }

    std::vector<fase_selezionata> selezionate;
    QStringList fornitori;
    for (const auto& riga : vt) {
        if (riga["situazione"] != "selezionata")
            continue;
        selezionate.push_back(
            {.id = riga["id"].integer(),
             .progressivo = riga["progressivo"].integer(),
             .frn_codice = riga["frn_codice"].text(),
             .data_consegna = riga["data_consegna"].date(),
             .descrizione = "ordine " + riga["numero_documento"].text() + " fase " + riga["fas_codice"].text()});
        if (!fornitori.contains(riga["frn_codice"].text()))
            fornitori << riga["frn_codice"].text();
    }

    // The supplier orders to open, each once its supplier's rows are written, and the phases ordered meanwhile.
    std::vector<int> ordini;
    QStringList gia_ordinate;
    const bool scritto = esegui_in_transazione([&] {
        ordini.clear();
        gia_ordinate.clear();
        crea_orda_cl.blocca_ordini_aperti(tda_codice.text(), fornitori);
        QString ultimo_fornitore;
        for (const fase_selezionata& selezionata : selezionate) {
            // The phase under lock, and its supplier-order row as others have committed it.
            const bool ordinata =
                !ARC.arcdit.exists("select id from opc where id = :id for update", selezionata.id) ||
                ARC.arcdit.exists("select id from oar where documento_origine = 'produzione' and"
                                  " doc_progressivo_origine = :progressivo and doc_riga_origine = :id for update",
                                  selezionata.progressivo, selezionata.id);
            TMyQuery_zt fase{ARC.arcdit, QString(colonne_fase) + fase_da_ordinare + " and opc.id = :id"};
            if (ordinata || !fase.open(selezionata.id)) {
                gia_ordinate << selezionata.descrizione;
                continue;
            }
            if (!ultimo_fornitore.isEmpty() && ultimo_fornitore != selezionata.frn_codice)
                ordini.push_back(crea_orda_cl.progressivo_passato);
            ultimo_fornitore = selezionata.frn_codice;
            crea_orda_cl.crea_ordine(
                {.frn_codice = selezionata.frn_codice,
                 .tda_codice = tda_codice.text(),
                 .art_codice = fase["art_codice"].text(),
                 .art_codice_finito = fase["art_codice_finito"].text(),
                 .fas_codice = fase["fas_codice"].text(),
                 .fas_descrizione = fase["fas_descrizione"].text(),
                 .note = fase["note"].text(),
                 .cms_codice = fase["cms_codice"].text(),
                 .tipologia = fase["cmt_codice"].text(),
                 .numero_documento = fase["numero_documento"].number(),
                 .data_documento = fase["data_documento"].date(),
                 .quantita_finito = fase["quantita_finito"].number() - fase["quantita_finito_evasa"].number(),
                 .progressivo = fase["progressivo"].integer(),
                 .id = selezionata.id,
                 .data_consegna = selezionata.data_consegna,
                 .esegui_gestione = false});
            if (selezionata.frn_codice != fase["frn_codice"].text())
                ARC.arcdit.execute("update opc set frn_codice = :frn_codice where id = :id", selezionata.frn_codice,
                                   selezionata.id);
        }
        if (!ultimo_fornitore.isEmpty())
            ordini.push_back(crea_orda_cl.progressivo_passato);
        crea_orda_cl.totalizza();
    });
    if (scritto) {
        if (!gia_ordinate.isEmpty())
            messaggio(msg::avviso, "nel frattempo un altro utente ha ordinato le fasi:\r" + gia_ordinate.join("\r") +
                                       "\rper le quali non è stato creato l'ordine");
        for (const int ordine : ordini)
            esegui_programma("GESORDA", ordine, true);
    }
    Close();
}

} // namespace zt
