#include "lookup/GGGESFLT.h"

#include "lookup/filtro_multiplo.h"

namespace zt {
namespace {

/// In lower case and alphabetical order; none when the company has no such table.
QStringList colonne_tabella_ditta(const QString& tabella) {
    QStringList colonne;
    for (const auto& colonna : ARC.arcdit.select("select lower(column_name) nome from information_schema.columns "
                                                 "where table_schema = database() and table_name = :tabella",
                                                 tabella.toLower()))
        colonne << colonna["nome"].text();
    colonne.sort();
    return colonne;
}

} // namespace

ZT_REGISTER_FORM(TGESFLT);

void TGESFLT::FormCreate() {
    for (TMyQuery_zt* dati : {&tabella, &tabella_righe, &query, &query_codice_base})
        dati->set_connection(ARC.arc);
    tabella.set_sql("select * from flt where tbl_codice = :tbl_codice and filtro = :filtro");
    tabella_righe.set_sql("select codice, descrizione from tbl where codice = :codice");
    query_codice_base.set_sql("select codice from tbl where codice = :codice");

    v_codice_base.set_label("tabella");
    v_codice_base.set_hint("codice della tabella [F2 F4 F5]");
    v_codice_base.set_width(12);
    v_codice_base.set_upper_case(true);
    v_codice_base.lookup = {.database = "arc.arc", .table = "FLT", .visname = "FLT"};
    v_codice_base.lookcoll = {.database = "arc.arc", .table = "TBL", .visname = "FLT", .program = "GESTBL"};
    v_griglia.set_columns({{.field = "tbl_codice", .title = "tabella", .width = 10},
                           {.field = "filtro", .title = "filtro", .width = 26},
                           {.field = "tbl_campo_01", .title = "primo campo", .width = 16},
                           {.field = "tbl_campo_02", .title = "secondo campo", .width = 16},
                           {.field = "tbl_campo_03", .title = "terzo campo", .width = 16}});
    pannello_codice.append(v_filtro);
    tab_pagina1.set_layout(Column{crea_termine(1), crea_termine(2), crea_termine(3)});
    TGESGRI::FormCreate();
    if (esegui_form) {
        const TARC::ruoli_utente ruoli = ARC.ruoli_attuali();
        if (!ruoli.supervisore && !ruoli.manutentore) {
            messaggio(msg::errore, "i filtri memorizzati li creano e li modificano solo i supervisori e i "
                                   "manutentori:\rnelle ricerche si possono usare quelli esistenti");
            esegui_form = false;
        }
    }

    testo_query =
        "select flt.*, tbl.descrizione tbl_descrizione from flt inner join tbl on tbl.codice = flt.tbl_codice "
        "where tbl_codice = :parametro";
    testo_query_distinct =
        "select distinct tbl.codice, tbl.descrizione from flt inner join tbl on tbl.codice = flt.tbl_codice order by 1";
}

ui::Layout TGESFLT::crea_termine(int numero) {
    const auto elenco = [&](const QString& radice, const QString& etichetta, QStringList voci, int larghezza) -> auto& {
        const QString campo = radice + "_0" + QString::number(numero);
        if (numero > 1)
            voci.prepend("");
        return add<trzdbcombobox_zt>("v_" + campo,
                                     {.label = etichetta, .data = {tabella, campo}, .width = larghezza, .items = voci});
    };
    QStringList operatori, operazioni;
    for (const auto& operatore : operatori_filtro)
        operatori << operatore.simbolo;
    for (const auto& operazione : operazioni_filtro)
        operazioni << operazione.memorizzata;

    // The first term has no connector: a disabled list keeps the columns in line.
    ui::Control& operatore = numero > 1 ? static_cast<ui::Control&>(elenco("operatore", "operatore", operatori, 8))
                                        : add<trzcombobox_zt>({}, {.label = "operatore", .width = 8, .enabled = false});
    v_tbl_campo.push_back(&elenco("tbl_campo", "campo soggetto a filtro", {}, 30));
    return LabelsAbove{operatore, *v_tbl_campo.back(), elenco("operazione", "operazione", operazioni, 8)};
}

void TGESFLT::assegna_codice() {
    codice = Variant::List{v_codice_base.text(), v_filtro.text()};
}

void TGESFLT::codice_base_controllo(bool blocco) {
    TGESGRI::codice_base_controllo(blocco);
    if (blocco && controllo)
        controlla_tabella();
}

void TGESFLT::controlla_tabella() {
    if (!colonne_tabella_ditta(v_codice_base.text()).isEmpty())
        return;
    messaggio(msg::errore, "la tabella non appartiene al database della ditta");
    v_codice_base.set_focus();
    throw Abort{};
}

void TGESFLT::controllo_codice() {
    if (codice_passato_chiamante)
        controlla_tabella();
    if (!v_filtro.text().trimmed().isEmpty())
        return;
    messaggio(msg::valore_non_consentito, v_filtro.label());
    v_filtro.set_focus();
    throw Abort{};
}

void TGESFLT::get_codice_archivio() {
    if (v_codice_base.focused() && codice_archivio.is_list())
        v_codice_base.set_text(codice_archivio[0].text());
    TGESGRI::get_codice_archivio();
}

void TGESFLT::esegui_query() {
    const QStringList colonne = QStringList{""} + colonne_tabella_ditta(v_codice_base.text());
    for (trzdbcombobox_zt* elenco : v_tbl_campo)
        elenco->set_items(colonne);
    TGESGRI::esegui_query();
}

} // namespace zt
