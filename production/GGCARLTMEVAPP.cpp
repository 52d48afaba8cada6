#include "production/GGCARLTMEVAPP.h"

#include "core/controlli.h"
#include "core/numeri.h"
#include "platform/base/number.h"

namespace zt {

ZT_REGISTER_FORM(TCARLTMEVAPP);

namespace {

/// The lot movements prepared for a row, with their lot and its stock in the movement's warehouse. `quantita_letta`
/// keeps what each had prepared while the user lowers `quantita`.
const QString select_lotti_approntati =
    "select ltm.id, ltm.progressivo, ltm.data_registrazione, ltm.data_documento, ltm.serie_documento,"
    " ltm.numero_documento, ltm.tma_codice, ltm.documento_origine, ltm.doc_progressivo_origine, ltm.doc_riga_origine,"
    " ltm.esistenza, ltm.descrizione, ltm.art_codice, ltm.cfg_tipo, ltm.cfg_codice, ltm.lotto, ltm.quantita,"
    " ltm.quantita quantita_letta, lot.descrizione lot_descrizione, lot.data_scadenza lot_data_scadenza,"
    " lot.esistenza lot_esistenza, coalesce(ltp.esistenza, 0) ltp_esistenza, coalesce(ltp.approntato, 0) approntato,"
    " coalesce(ltp.disponibilita, 0) disponibilita"
    " from ltm"
    " left join lot on lot.art_codice = ltm.art_codice and lot.lotto = ltm.lotto"
    " left join ltp on ltp.art_codice = ltm.art_codice and ltp.lot_codice = ltm.lotto"
    " and ltp.tma_codice = ltm.tma_codice"
    " where " +
    condizione_origine("ltm") + " and ltm.esistenza = 'approntato' order by ltm.lotto, ltm.progressivo";

QString quantita_testo(double valore) {
    return format_number(valore, formato_numero(sessione.decimali_max_quantita));
}

} // namespace

std::optional<std::vector<lotto_scelto>> ripartisci_lotti_approntati(const origine_riga& sorgente,
                                                                     const QString& art_codice, double quantita,
                                                                     const QString& saldo_acconto) {
    const auto dialogo = ui::create<TCARLTMEVAPP>();
    if (!dialogo->esegui_form)
        return std::nullopt;
    dialogo->sorgente = sorgente;
    dialogo->art_codice = art_codice;
    dialogo->quantita = quantita;
    dialogo->saldo_acconto = saldo_acconto;
    dialogo->ShowModal();
    return dialogo->lotti;
}

TCARLTMEVAPP::TCARLTMEVAPP()
    : v_griglia(add<trzdbgrid_zt>("v_griglia", {.hint = "quantità di ogni lotto approntato che passa al movimento"
                                                        " [Ctrl+Invio=conferma]",
                                                .dataset = &lotti_approntati,
                                                .rows = 10,
                                                .row_select = false,
                                                .read_only = false})) {}

void TCARLTMEVAPP::FormCreate() {
    TFORMBASE::FormCreate();
    query.set_sql(select_lotti_approntati);
    const QString formato = formato_numero_vuoto(sessione.decimali_max_quantita);
    v_griglia.set_columns(
        {{.field = "lotto", .width = 14, .read_only = true},
         {.field = "lot_descrizione", .title = "descrizione lotto", .width = 20, .read_only = true},
         {.field = "lot_data_scadenza", .title = "scadenza", .read_only = true},
         {.field = "quantita", .title = "quantità", .width = 12, .format = formato},
         {.field = "lot_esistenza", .title = "esistenza", .width = 12, .format = formato, .read_only = true},
         {.field = "ltp_esistenza", .title = "esist. dep.", .width = 12, .format = formato, .read_only = true},
         {.field = "approntato", .width = 12, .format = formato, .read_only = true},
         {.field = "disponibilita", .title = "disponibilità", .width = 12, .format = formato, .read_only = true}});
    for (auto* totale : {&v_quantita_totale, &v_quantita_evasa}) {
        totale->set_decimals(sessione.decimali_max_quantita);
        totale->set_format(formato_numero(sessione.decimali_max_quantita));
    }
    lotti_approntati.field_changed.connect([this](int colonna) { controlla_quantita(colonna); });
    lotti_approntati.after_post.connect([this] { aggiorna_totale(); });
    corpo.set_layout(Column{Row{v_art_codice, v_art_descrizione}, v_griglia,
                            Row{v_quantita_totale, v_quantita_evasa, Stretch{}, v_conferma}});
    set_window_size(1000, 440);
}

void TCARLTMEVAPP::FormShow() {
    TFORMBASE::FormShow();
    v_art_codice.set_text(art_codice);
    carica_parametro_query(art, art_codice);
    carica_lotti();
    v_quantita_evasa.set_value(quantita);
    aggiorna_totale();
    v_griglia.set_selected_column(v_griglia.column_index("quantita"));
    v_griglia.set_focus();
}

void TCARLTMEVAPP::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Return, ui::Ctrl))
        setta_fuoco(v_conferma);
}

void TCARLTMEVAPP::carica_lotti() {
    carica_parametro_query(query, sorgente.codice());
    lotti_approntati.copy_from(query);
    // With "acconto" a single lot movement that alone covers more than the row takes starts cut to it: the rest
    // stays prepared.
    if (saldo_acconto == "acconto" && lotti_approntati.record_count() == 1 &&
        lotti_approntati["quantita"].number() > quantita) {
        lotti_approntati.edit();
        lotti_approntati["quantita"] = quantita;
        lotti_approntati.post();
    }
    lotti_approntati.first();
}

void TCARLTMEVAPP::controlla_quantita(int colonna) {
    if (colonna != lotti_approntati.column_index("quantita"))
        return;
    const double digitata = arrotonda(4, lotti_approntati["quantita"].number());
    QString errore;
    if (digitata > arrotonda(4, lotti_approntati["quantita_letta"].number()))
        errore = "non è consentito indicare una quantità superiore all'approntato";
    else if (digitata < 0)
        errore = "non è consentito indicare una quantità negativa";
    if (errore.isEmpty())
        return;
    messaggio(msg::errore, errore);
    lotti_approntati.cancel();
}

double TCARLTMEVAPP::totale() const {
    double somma = 0;
    for (const auto& riga : lotti_approntati)
        somma += riga["quantita"].number();
    return somma;
}

void TCARLTMEVAPP::aggiorna_totale() {
    v_quantita_totale.set_value(totale());
}

bool TCARLTMEVAPP::FormCloseQuery() {
    lotti_approntati.store_input();
    lotti_approntati.post();
    aggiorna_totale();
    if (arrotonda(4, totale()) > arrotonda(4, quantita)) {
        messaggio(msg::errore, "la quantità totale inserita per i lotti: " + quantita_testo(totale()) + "\r" +
                                   "è maggiore di quella evasa: " + quantita_testo(quantita));
        v_griglia.set_focus();
        return false;
    }
    lotti.clear();
    for (const auto& riga : lotti_approntati)
        lotti.push_back({.progressivo = riga["progressivo"].integer(),
                         .lotto = riga["lotto"].text(),
                         .approntato = riga["quantita_letta"].number(),
                         .quantita = riga["quantita"].number()});
    return TFORMBASE::FormCloseQuery();
}

} // namespace zt
