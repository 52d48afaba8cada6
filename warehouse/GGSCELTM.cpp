#include "warehouse/GGSCELTM.h"

#include "core/controlli.h"
#include "core/numeri.h"

#include <map>

namespace zt {

ZT_REGISTER_FORM(TSCELTM);

namespace {

constexpr const char* select_lotti = "select lot.*, ltp.esistenza esistenza_lotto from lot "
                                     "left join ltp on ltp.art_codice = lot.art_codice and ltp.lot_codice = lot.lotto "
                                     "and ltp.tma_codice = :tma_codice "
                                     "where lot.art_codice = :art_codice";

/// The condition that each choice of the two filters adds.
const std::map<QString, QString> condizioni_filtri = {
    {"esistenti", " and lot.esistenza <> 0"},
    {"a zero", " and lot.esistenza = 0"},
    {"aperti", " and lot.chiuso = 'no'"},
    {"chiusi", " and lot.chiuso = 'si'"},
};

/// The sortable columns, each with its order.
const std::map<QString, QString> ordini = {
    {"data_scadenza", " order by lot.data_scadenza, lot.lotto"},
    {"lotto", " order by lot.lotto, lot.data_scadenza"},
    {"esistenza", " order by lot.esistenza, lot.data_scadenza, lot.lotto"},
};

const QColor titolo_ordinabile = st_Aqua;
const QColor titolo_in_uso(0xCC, 0xF5, 0xC4);

} // namespace

void TSCELTM::FormCreate() {
    TFORMBASE::FormCreate();
    v_quantita.set_decimals(sessione.decimali_max_quantita);
    v_quantita.set_format(formato_numero_vuoto(sessione.decimali_max_quantita));
    corpo.set_layout(Column{v_griglia, Table{Row{v_esistenza_lotti, v_chiuso_lotti},
                                             Row{v_lotto, v_quantita, Stretch{}, v_conferma, v_esci}}});
    set_window_size(720, 440);
}

void TSCELTM::FormShow() {
    TFORMBASE::FormShow();
    const QString formato = formato_numero_vuoto(sessione.decimali_max_quantita);
    v_griglia.set_columns({{.field = "lotto", .width = 20},
                           {.field = "descrizione", .width = 30},
                           {.field = "esistenza", .width = 12, .format = formato},
                           {.field = "data_scadenza", .title = "scadenza"},
                           {.field = "chiuso", .width = 6}});
    v_lotto.set_text(lotto);
    v_quantita.set_value(arrotonda(cifre_decimali_quantita, quantita));
    ordinamento = "data_scadenza";
    apri_lotti();
    if (lotto.isEmpty())
        v_lotto.set_text(query["lotto"].text());
    else
        query.locate("lotto", lotto);
    esistenza = ARC.arcdit.value("select esistenza from tmo where codice = :codice", tmo_codice).text();
    (scarico() ? static_cast<ui::Control&>(v_griglia) : v_lotto).set_focus();
}

void TSCELTM::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Return, ui::Ctrl))
        setta_fuoco(v_conferma);
    else if (v_griglia.focused() && key.take(Qt::Key_Return))
        v_grigliaDblClick();
}

void TSCELTM::set_codice_archivio() {
    if (v_lotto.focused())
        codice_archivio = Variant::List{art_codice, v_lotto.text()};
}

void TSCELTM::gestione_collegato() {
    TFORMBASE::gestione_collegato();
    if (v_lotto.focused())
        query.refresh();
}

void TSCELTM::apri_lotti() {
    const auto condizione = [](const trzcombobox_zt& filtro) {
        const auto trovata = condizioni_filtri.find(filtro.text());
        return trovata == condizioni_filtri.end() ? QString() : trovata->second;
    };
    const auto ordine = ordini.find(ordinamento);
    query.set_sql(select_lotti + condizione(v_esistenza_lotti) + condizione(v_chiuso_lotti) +
                  (ordine == ordini.end() ? QString() : ordine->second));
    query.param("tma_codice") = tma_codice;
    query.param("art_codice") = art_codice;
    query.open();
    for (int colonna = 0; colonna < v_griglia.column_count(); ++colonna) {
        const QString campo = v_griglia.column(colonna).field;
        v_griglia.edit_column(colonna).title_color = campo == ordinamento     ? titolo_in_uso
                                                     : ordini.contains(campo) ? titolo_ordinabile
                                                                              : QColor();
    }
}

bool TSCELTM::trova_lotto() {
    return query.locate("lotto", v_lotto.text().trimmed());
}

void TSCELTM::v_grigliaDblClick() {
    if (query.empty())
        return;
    v_lotto.set_text(query["lotto"].text());
    v_quantita.set_focus();
}

void TSCELTM::v_grigliaTitleClick(int colonna) {
    const QString campo = v_griglia.column(colonna).field.toLower();
    if (!ordini.contains(campo))
        return;
    ordinamento = campo;
    apri_lotti();
    trova_lotto();
}

void TSCELTM::v_lottoExit() {
    if (!controllo || v_lotto.text().trimmed().isEmpty() || trova_lotto())
        return;
    messaggio(msg::codice_inesistente, "lotto selezionato");
    if (!scarico())
        return;
    v_lotto.set_focus();
    throw Abort{};
}

void TSCELTM::v_quantitaExit() {
    if (arrotonda(cifre_decimali_quantita, v_quantita.number()) != arrotonda(4, v_quantita.number()))
        v_quantita.set_value(arrotonda(cifre_decimali_quantita, v_quantita.number()));
}

void TSCELTM::v_confermaClick() {
    const QString scelto = v_lotto.text().trimmed();
    if (scelto.isEmpty()) {
        messaggio(msg::errore, "non è stato selezionato il lotto");
        v_griglia.set_focus();
        return;
    }
    // A quantity typed for the lot passed in counts as a choice too.
    const double digitata = arrotonda(cifre_decimali_quantita, v_quantita.number());
    if (scelto != lotto || digitata != arrotonda(cifre_decimali_quantita, quantita)) {
        if (scarico() && !trova_lotto()) {
            messaggio(msg::codice_inesistente, "lotto selezionato");
            v_lotto.set_focus();
            return;
        }
        if (scarico() && digitata > arrotonda(cifre_decimali_quantita, query["esistenza"].number()) &&
            messaggio(msg::domanda_no, "la quantità utilizzata è maggiore dell'esistenza del lotto") != msg::si) {
            v_griglia.set_focus();
            return;
        }
        lotto = scelto;
        quantita = v_quantita.number();
    }
    Close();
}

} // namespace zt
