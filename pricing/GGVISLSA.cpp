#include "pricing/GGVISLSA.h"

#include "core/numeri.h"

namespace zt {

ZT_REGISTER_FORM(TVISLSA);

namespace {

constexpr const char* prezzo_netto =
    "if(x.tsm_codice = '', x.prezzo, round(x.prezzo * tsm.percentuale_totale / 100, 6)) prezzo_netto";

QString select_listini(bool solo_fls) {
    QString testo;
    if (!solo_fls)
        testo = QString("select tla.codice, tla.descrizione, tla.frn_codice, x.prezzo, x.tsm_codice,"
                        " tsm.descrizione tsm_descrizione, x.data_inizio, x.data_fine, %1"
                        " from lsa x join tla on tla.codice = x.tla_codice left join tsm on tsm.codice = x.tsm_codice"
                        " where x.art_codice = :art_codice and x.data_inizio <= :data and x.data_fine >= :data"
                        " union all ")
                    .arg(prezzo_netto);
    return testo +
           QString("select '' codice, frn.descrizione1 descrizione, x.frn_codice, x.prezzo, x.tsm_codice,"
                   " tsm.descrizione tsm_descrizione, x.data_inizio, x.data_fine, %1"
                   " from fls x join frn on frn.codice = x.frn_codice left join tsm on tsm.codice = x.tsm_codice"
                   " where x.art_codice = :art_codice and x.data_inizio <= :data and x.data_fine >= :data"
                   " order by frn_codice, codice, data_inizio")
               .arg(prezzo_netto);
}

} // namespace

TVISLSA::TVISLSA()
    : vista_prezzi({.hint = "[Invio o doppio click = assegna prezzo su documenti di acquisto]",
                    .on_draw_cell = [this](ui::GridCell& cella) { colora_fornitore(cella); }}) {}

void TVISLSA::FormCreate() {
    TFORMBASE::FormCreate();
    const QString formato = formato_numero_vuoto(sessione.decimali_max_prezzo_acq);
    v_griglia.set_columns({{.field = "codice", .title = "listino", .width = 6},
                           {.field = "frn_codice", .title = "fornitore", .width = 9},
                           {.field = "descrizione", .title = "descrizione", .width = 24},
                           {.field = "prezzo", .title = "prezzo", .width = 11, .format = formato},
                           {.field = "tsm_codice", .title = "s/m", .width = 5},
                           {.field = "tsm_descrizione", .title = "descrizione", .width = 12},
                           {.field = "prezzo_netto", .title = "prezzo netto", .width = 11, .format = formato},
                           {.field = "data_inizio", .title = "data inizio"},
                           {.field = "data_fine", .title = "data fine"}});
    corpo.set_layout(Column{v_griglia});
    set_window_size(1000, 420);
}

void TVISLSA::FormShow() {
    TFORMBASE::FormShow();
    frn_codice = frn_codice_passato.isEmpty()
                     ? ARC.arcdit.value("select frn_codice from art where codice = :codice", art_codice).text()
                     : frn_codice_passato;
    if (importi_nascosti("importi_acquisti"))
        return;
    azzera_prezzo();
    carica_listini();
}

void TVISLSA::carica_listini() {
    tla_codice = frn_codice.isEmpty()
                     ? QString()
                     : ARC.arcdit.value("select tla_codice from frn where codice = :codice", frn_codice).text();
    query.set_sql(select_listini(solo_fls));
    query.param("art_codice") = art_codice;
    query.param("data") = data_validita;
    query.open();
}

void TVISLSA::prendi_prezzo() {
    prezzo = query["prezzo"].number();
    tsm_codice_art = query["tsm_codice"].text();
}

void TVISLSA::colora_fornitore(ui::GridCell& cella) const {
    if (cella.column.field != "frn_codice")
        return;
    const QString listino = cella.record["codice"].text();
    // Without a supplier's own list, only the supplier's rows stand out: an empty code is every supplier's list.
    const bool suo_listino = !tla_codice.isEmpty() && listino == tla_codice;
    const bool suo_fornitore = !frn_codice.isEmpty() && cella.record["frn_codice"].text() == frn_codice;
    if (suo_listino || suo_fornitore) {
        cella.color = Qt::green;
        cella.text_color = Qt::black;
    }
}

} // namespace zt
