#include "warehouse/GGARFACQ.h"

namespace zt {

ZT_REGISTER_FORM(TARFACQ);
ZT_REGISTER_FORM(TARCVEN);

namespace {

constexpr const char* descrizione_articolo = "concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione";

ui::GridColumn colonna_articolo() {
    return {.field = "art_codice", .title = "articolo", .width = 14};
}

ui::GridColumn colonna_descrizione() {
    return {.field = "art_descrizione", .title = "descrizione", .width = 32};
}

} // namespace

void TRICERCA_CODICE_PARTNER::FormShow() {
    TSCELTA::FormShow();
    art_codice.clear();
    query.set_sql(definizione.testo);
    query.param("partner") = partner();
    query.param("modello") = "%" + codice_cercato().toLower() + "%";
    query.open();
    imposta_scelta(definizione.titolo, query, definizione.colonne);
    int larghezza = 0;
    for (int colonna = 0; colonna < v_lista.column_count(); ++colonna)
        larghezza += v_lista.column_width(colonna);
    set_window_size(larghezza + 60, 400);
    v_lista.set_focus();
}

void TRICERCA_CODICE_PARTNER::v_confermaClick() {
    if (query.empty())
        return;
    art_codice = query["art_codice"].text();
    TSCELTA::v_confermaClick();
}

TARFACQ::TARFACQ()
    : TRICERCA_CODICE_PARTNER(
          {.titolo = "ARFACQ Ricerca articoli per codice fornitore",
           .testo = QString("select arf.codice_articolo_fornitore, arf.art_codice, %1, art.codice_alternativo "
                            "from arf join art on art.codice = arf.art_codice "
                            "where arf.frn_codice = :partner and lower(arf.codice_articolo_fornitore) like :modello "
                            "union all "
                            "select arfart.codice_articolo_fornitore, arf.art_codice, %1, art.codice_alternativo "
                            "from arfart join arf on arf.id = arfart.id_arf join art on art.codice = arf.art_codice "
                            "where arf.frn_codice = :partner and lower(arfart.codice_articolo_fornitore) like :modello "
                            "order by codice_articolo_fornitore, art_codice")
                        .arg(descrizione_articolo),
           .colonne = {{.field = "codice_articolo_fornitore", .title = "codice fornitore", .width = 16},
                       colonna_articolo(),
                       colonna_descrizione(),
                       {.field = "codice_alternativo", .title = "codice alternativo", .width = 16}}}) {}

TARCVEN::TARCVEN()
    : TRICERCA_CODICE_PARTNER(
          {.titolo = "ARCVEN Ricerca articoli per codice cliente",
           .testo = QString("select arcl.codice_articolo_cliente, arcl.art_codice, %1 "
                            "from arcl join art on art.codice = arcl.art_codice "
                            "where arcl.cli_codice = :partner and lower(arcl.codice_articolo_cliente) like :modello "
                            "order by arcl.codice_articolo_cliente, arcl.art_codice")
                        .arg(descrizione_articolo),
           .colonne = {{.field = "codice_articolo_cliente", .title = "codice cliente", .width = 16},
                       colonna_articolo(),
                       colonna_descrizione()}}) {}

QString cerca_articolo_codice_partner(const QString& cfg_tipo, const QString& cfg_codice, const QString& testo) {
    if (cfg_codice.isEmpty())
        return {};
    if (cfg_tipo == "F") {
        const auto ricerca = ui::create<TARFACQ>();
        ricerca->frn_codice = cfg_codice;
        ricerca->codice_articolo_fornitore = testo;
        ricerca->ShowModal();
        return ricerca->art_codice;
    }
    if (cfg_tipo == "C") {
        const auto ricerca = ui::create<TARCVEN>();
        ricerca->cli_codice = cfg_codice;
        ricerca->codice_articolo_cliente = testo;
        ricerca->ShowModal();
        return ricerca->art_codice;
    }
    return {};
}

} // namespace zt
