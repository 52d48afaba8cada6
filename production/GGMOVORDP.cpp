#include "production/GGMOVORDP.h"

#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/programmi.h"
#include "core/transazioni.h"
#include "platform/base/number.h"
#include "production/trasferimento_materie.h"

namespace zt {

ZT_REGISTER_FORM(TMOVORDP);

namespace {

/// The open supplier-order rows that serve a component row `opr` of the order `opt`: those made for it, and those of
/// the same article made for the order's job order and sub-job.
constexpr auto ordini_aperti_componente =
    " oar.situazione in ('inserito', 'evaso parziale') and ((oar.ovr_tipo = 'produzione'"
    " and oar.ovr_progressivo = opr.progressivo and oar.ovr_riga = opr.riga) or (oar.ovr_tipo <> 'produzione'"
    " and oar.cms_codice <> '' and oar.art_codice = opr.art_codice and oar.cms_codice = opt.cms_codice"
    " and oar.tipologia = opt.tipologia))";

} // namespace

TMOVORDP::TMOVORDP()
    : vt({{"riga", sql::FieldKind::integer},
          {"art_codice", sql::FieldKind::text, 50},
          {"art_descrizione", sql::FieldKind::text, 81},
          {"quantita", sql::FieldKind::number},
          {"quantita_disposta", sql::FieldKind::number},
          {"quantita_prelievo", sql::FieldKind::number},
          {"quantita_ordinata", sql::FieldKind::number},
          {"progressivo", sql::FieldKind::integer}}),
      v_griglia(add<trzdbgrid_zt>("v_griglia", {.hint = "quantità da prelevare di ciascun componente",
                                                .dataset = &vt,
                                                .read_only = false,
                                                .on_enter = [this] { v_grigliaEnter(); },
                                                .on_exit = [this] { v_grigliaExit(); }})),
      v_griglia_ordini(add<trzdbgrid_zt>(
          "v_griglia_ordini", {.hint = "ordini a fornitore aperti del componente", .dataset = &ordini_fornitori})) {}

void TMOVORDP::FormCreate() {
    componenti.set_sql(QString("select opr.*, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione,"
                               " coalesce((select sum(oar.tum_quantita_base - oar.tum_quantita_evasa_base) from oar"
                               " where%1), 0) quantita_ordine"
                               " from opr join opt on opt.progressivo = opr.progressivo"
                               " left join art on art.codice = opr.art_codice"
                               " where opr.progressivo = :progressivo order by opr.riga")
                           .arg(ordini_aperti_componente));
    ordini_fornitori.set_sql(
        QString("select oat.data_documento, oat.numero_documento, oat.serie_documento, oat.frn_codice,"
                " concat(trim(frn.descrizione1), ' ', frn.citta) frn_descrizione,"
                " oar.quantita - oar.quantita_evasa quantita_ordinata, oar.data_consegna"
                " from opr join opt on opt.progressivo = opr.progressivo"
                " join oar on%1 join oat on oat.progressivo = oar.progressivo"
                " left join frn on frn.codice = oat.frn_codice"
                " where opr.progressivo = :progressivo and opr.riga = :riga"
                " order by oat.data_documento, oat.numero_documento, oar.riga")
            .arg(ordini_aperti_componente));
    TFORMBASE::FormCreate();

    const QString quantita = formato_numero_vuoto(sessione.decimali_max_quantita);
    v_griglia.set_columns(
        {{.field = "riga", .width = 5, .read_only = true},
         {.field = "art_codice", .title = "articolo", .width = 18, .read_only = true},
         {.field = "art_descrizione", .title = "descrizione", .width = 40, .read_only = true},
         {.field = "quantita", .title = "quantità", .format = quantita, .read_only = true},
         {.field = "quantita_disposta", .title = "qtà disposta", .format = quantita, .read_only = true},
         {.field = "quantita_prelievo", .title = "qtà prelevata", .format = quantita},
         {.field = "quantita_ordinata", .title = "qtà ordinata", .format = quantita, .read_only = true},
         {.field = "progressivo", .visible = false}});
    v_griglia_ordini.set_columns({{.field = "data_documento", .title = "data ordine"},
                                  {.field = "numero_documento", .title = "numero", .width = 8},
                                  {.field = "serie_documento", .title = "serie", .width = 5},
                                  {.field = "frn_codice", .title = "fornitore", .width = 10},
                                  {.field = "frn_descrizione", .title = "descrizione", .width = 40},
                                  {.field = "quantita_ordinata", .title = "qtà ordinata", .format = quantita},
                                  {.field = "data_consegna", .title = "consegna"}});
    pannello_parametri.set_layout(Column{v_ordine, Row{v_tmo_codice, v_tmo_descrizione},
                                         Row{v_tma_codice, v_tma_descrizione}, Row{v_tma_produzione, Stretch{}}});
    tab_componenti.set_layout(Column{v_griglia});
    tab_ordini_fornitori.set_layout(Column{v_griglia_ordini});
    corpo.set_layout(Column{pannello_parametri, tab_control, Row{v_stampa, Stretch{}, v_conferma, v_annulla}});
    vt.after_scroll.connect([this] { mostra_ordini_fornitori(); });
    v_griglia.on_column_change.connect([this] { mostra_ordini_fornitori(); });
    vt.after_post.connect([this] { controlla_residuo(); });
}

void TMOVORDP::FormShow() {
    TFORMBASE::FormShow();
    set_maximized(true);
    if (progressivo == 0)
        progressivo = codice.integer();
    if (!ordine.open(progressivo)) {
        messaggio(msg::errore, "l'ordine di produzione " + QString::number(progressivo) + " non esiste");
        Close();
        return;
    }
    v_ordine.set_text(
        QString("n. %1 del %2  %3  quantità %4")
            .arg(ordine["numero_documento"].text(), ordine["data_documento"].date().text(), ordine["art_codice"].text(),
                 zt::format_number(ordine["quantita"].number(), formato_numero_vuoto(sessione.decimali_max_quantita))));
    v_tma_produzione.set_text(
        (ordine["tma_codice_materie_prime"].text() + " " + ordine["tma_descrizione"].text()).trimmed());

    QString causale = ordine["tmo_codice_movordp"].text();
    QString deposito = ordine["tma_codice_movordp"].text();
    if (causale.isEmpty()) {
        causale = ARC.dit["tmo_codice_movordp"].text();
        deposito = ARC.arcdit.value("select tma_codice from tmo where codice = :codice", causale).text();
    }
    if (deposito.isEmpty())
        deposito = ARC.dit["tma_codice_principale"].text();
    v_tmo_codice.set_text(causale);
    v_tma_codice.set_text(deposito);
    controlla_causale(false);
    controlla_deposito(false);
    carica_componenti();
    if (causale.isEmpty()) {
        // Neither the order's type nor the company proposes a kind: the user gives one before the rows.
        messaggio(msg::avviso, "né il tipo di ordine né la ditta propongono la causale del trasferimento\r\n"
                               "indicare una causale con causale collegata (F4=ricerca)");
        v_tmo_codice.set_focus();
        return;
    }
    v_griglia.set_focus();
}

void TMOVORDP::carica_componenti() {
    componenti.open(progressivo);
    const auto rinvio = vt.disable_controls();
    vt.clear();
    for (const sql::Record& riga : componenti)
        vt.add({riga["riga"].value(), riga["art_codice"].value(), riga["art_descrizione"].value(),
                riga["quantita"].value(), riga["quantita_disposta"].value(), 0, riga["quantita_ordine"].value(),
                progressivo});
    vt.first();
}

void TMOVORDP::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Return, ui::Ctrl))
        v_confermaClick();
}

void TMOVORDP::controlla_causale(bool blocco) {
    if (v_tmo_codice.text().isEmpty()) {
        if (!blocco)
            return;
        messaggio(msg::errore, "indicare la causale del trasferimento (F4=ricerca)");
        v_tmo_codice.set_focus();
        throw Abort{};
    }
    if (!tabella_controllo(tmo, v_tmo_codice, {.blocco = blocco}) || !blocco)
        return;
    if (tmo["tmo_codice_collegato"].text().isEmpty()) {
        messaggio(msg::errore, "la causale di magazzino non ha una causale collegata");
        v_tmo_codice.set_focus();
        throw Abort{};
    }
}

void TMOVORDP::controlla_deposito(bool blocco) {
    tabella_controllo(tma, v_tma_codice, {.blocco = blocco});
}

void TMOVORDP::v_grigliaEnter() {
    // Leaving the parameters for the rows checks them; the rows are then all that can change.
    controlla_causale(true);
    controlla_deposito(true);
    pannello_parametri.set_enabled(false);
    v_griglia.set_selected_column(v_griglia.column_index("quantita_prelievo"));
    mostra_ordini_fornitori();
}

void TMOVORDP::v_grigliaExit() {
    if (vt.editing())
        vt.post();
    pannello_parametri.set_enabled(true);
}

void TMOVORDP::mostra_ordini_fornitori() {
    const bool ordinata = vt.is_open() && !vt.empty() && vt["quantita_ordinata"].number() != 0;
    tab_ordini_fornitori.set_visible(ordinata);
    // The picked quantity is the only column to type in.
    if (v_griglia.focused())
        v_griglia.set_selected_column(v_griglia.column_index("quantita_prelievo"));
}

void TMOVORDP::apri_ordini_fornitori() {
    ordini_fornitori.open(progressivo, vt["riga"].integer());
}

void TMOVORDP::controlla_residuo() {
    if (vt["quantita_prelievo"].number() > vt["quantita"].number() - vt["quantita_disposta"].number())
        messaggio(msg::avviso, "la quantità prelevata è superiore al residuo da utilizzare");
}

void TMOVORDP::v_stampaClick() {
    esegui_programma("STAMOVORDP", progressivo, true);
}

void TMOVORDP::v_confermaClick() {
    // Leaving the grid stores what is being typed in it.
    if (v_griglia.focused())
        v_conferma.set_focus();
    if (vt.editing())
        vt.post();
    dati_trasferimento dati{
        .progressivo = progressivo, .tmo_codice = v_tmo_codice.text(), .tma_codice = v_tma_codice.text()};
    for (const sql::Record& riga : vt)
        if (riga["quantita_prelievo"].number() != 0)
            dati.righe.push_back({.riga = riga["riga"].integer(),
                                  .art_codice = riga["art_codice"].text(),
                                  .quantita = riga["quantita_prelievo"].number()});
    if (dati.righe.empty()) {
        Close();
        return;
    }
    if (sessione.esercizio_chiuso_magazzino) {
        messaggio(msg::avviso, "l'esercizio è stato dichiarato chiuso\r\nnon si possono trasferire movimenti");
        return;
    }
    controlla_causale(true);
    controlla_deposito(true);
    // The prices are sought first: the search may speak to the user, which it must not do while rows are locked.
    prezzi_trasferimento(ARC.arcdit, leggi_causali_trasferimento(ARC.arcdit, dati.tmo_codice), dati);
    esegui_in_transazione([&] {
        const int movimento = scrivi_trasferimento(ARC.arcdit, dati);
        messaggio_dopo_transazione(msg::informazione, "trasferimento registrato nel movimento di magazzino n. " +
                                                          QString::number(movimento) + " con il suo carico collegato");
    });
    Close();
}

} // namespace zt
