#include "pricing/GGVISARTORDA.h"

#include "core/numeri.h"
#include "pricing/vista_prezzi.h"

namespace zt {

ZT_REGISTER_FORM(TVISARTORDA);

namespace {

constexpr const char* select_ordini = R"(
    select oar.data_consegna, oat.data_documento, oat.numero_documento, oat.serie_documento,
        oar.quantita - oar.quantita_evasa quantita, oat.frn_codice,
        concat(trim(frn.descrizione1), ' ', frn.citta) frn_descrizione, ovt.cli_codice,
        if(cli.codice is null, '', concat(trim(cli.descrizione1), ' ', cli.citta)) cli_descrizione,
        oar.progressivo, oar.riga
    from oar
    join oat on oat.progressivo = oar.progressivo
    join frn on frn.codice = oat.frn_codice
    left join ovt on ovt.progressivo = oar.ovr_progressivo
    left join cli on cli.codice = ovt.cli_codice
    where oar.art_codice = :art_codice and oar.situazione in ('inserito', 'evaso parziale')
    order by oar.data_consegna, oar.progressivo, oar.riga)";

} // namespace

TVISARTORDA::TVISARTORDA()
    : v_griglia(add<trzdbgrid_zt>("v_griglia", {.dataset = &query, .on_double_click = [this] { apri_ordine(); }})) {}

void TVISARTORDA::FormCreate() {
    TBASE::FormCreate();
    set_caption("VISARTORDA  Visualizazione ordini articolo");
    query.set_sql(select_ordini);
    v_griglia.set_columns({{.field = "data_consegna", .title = "consegna"},
                           {.field = "frn_codice", .title = "fornitore", .width = 9},
                           {.field = "frn_descrizione", .title = "descrizione", .width = 24},
                           {.field = "data_documento", .title = "data"},
                           {.field = "numero_documento", .title = "numero", .width = 6},
                           {.field = "serie_documento", .title = "serie", .width = 4},
                           {.field = "quantita",
                            .title = "quantità",
                            .width = 10,
                            .format = formato_numero_vuoto(sessione.decimali_max_quantita)},
                           {.field = "cli_codice", .title = "cliente", .width = 9},
                           {.field = "cli_descrizione", .title = "descrizione", .width = 24}});
    set_layout(Column{Row{v_art_codice, v_art_descrizione}, v_griglia, Row{Stretch{}, v_conferma, v_esci}});
    set_window_size(1120, 420);
}

void TVISARTORDA::FormShow() {
    TBASE::FormShow();
    art.open(art_codice);
    query.open(art_codice);
}

void TVISARTORDA::FormKeyDown(ui::Key& key) {
    TBASE::FormKeyDown(key);
    if (v_griglia.focused() && key.take(Qt::Key_Return))
        apri_ordine();
    else if (key.take(Qt::Key_Escape))
        chiudi(false);
}

void TVISARTORDA::apri_ordine() {
    if (query.empty())
        return;
    apri_documento_alla_riga("GESORDA", query["progressivo"].integer(), query["riga"].integer());
}

void TVISARTORDA::chiudi(bool confermato) {
    conferma = confermato;
    Close();
}

} // namespace zt
