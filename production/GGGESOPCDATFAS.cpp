#include "production/GGGESOPCDATFAS.h"

namespace zt {
namespace {

/// The phase, with the description of the base code: its code and name and its planned first and last day.
const QString fase_base =
    "select opc.id codice, concat('fase ', opc.fas_codice, ' ', coalesce(fas.descrizione, ''), '  -  ',"
    " coalesce(date_format(opc.data_ora_inizio, '%d/%m/%Y'), ''), ' - ',"
    " coalesce(date_format(opc.data_ora_fine, '%d/%m/%Y'), '')) descrizione, opc.situazione"
    " from opc left join fas on fas.codice = opc.fas_codice where opc.id = :codice";

/// The phase's state as stored now: the shop floor may have started or completed it since the form read it.
QString situazione_fase(int fase) {
    return ARC.arcdit.value("select situazione from opc where id = :id", fase).text();
}

} // namespace

ZT_REGISTER_FORM(TGESOPCDATFAS);

TGESOPCDATFAS::TGESOPCDATFAS()
    : v_data(add<trzdbdatetimeedit_zt>("v_data",
                                       {.label = "data", .hint = "giorno di occupazione", .data = {tabella, "data"}})),
      v_secondi(add<trzdbnumericedit_zt>("v_secondi", {.label = "tempo impegnato (secondi)",
                                                       .hint = "tempo impegnato nella giornata (in secondi)",
                                                       .data = {tabella, "secondi"},
                                                       .width = 10,
                                                       .max_length = 9,
                                                       .format = "0;-0;#"})),
      v_situazione_fase(add<trzdbedit_zt>("v_situazione_fase", {.label = "situazione",
                                                                .data = {tabella_righe, "situazione"},
                                                                .width = 12,
                                                                .read_only = true,
                                                                .tab_stop = false})) {}

void TGESOPCDATFAS::FormCreate() {
    tabella.set_sql("select * from opcdatfas where id_opc = :id_opc and data = :data");
    tabella_righe.set_sql(fase_base);
    query_codice_base.set_sql(fase_base);
    codice_base_tipo = "numero";

    v_codice_base.set_label("id fase");
    v_codice_base.set_hint("fase dell'ordine di produzione [F2=giorni]");
    v_codice_base.set_width(9);
    v_codice_base.lookup = {.table = "opcdatfas", .visname = "OPCDATFAS"};
    pannello_codice_base.append(v_situazione_fase);

    v_griglia.set_columns({{.field = "data", .width = 12},
                           {.field = "secondi", .title = "tempo impegnato", .width = 14, .format = "0;-0;#"}});
    pannello_codice.append(v_data);
    tab_pagina1.set_layout(Row{v_secondi, Stretch{}});
    TGESGRI::FormCreate();
    testo_query = "select opcdatfas.* from opcdatfas where id_opc = :parametro";
    ordinamento = "data";
}

void TGESOPCDATFAS::FormShow() {
    programma_stampa = "nessuno";
    TGESGRI::FormShow();
}

void TGESOPCDATFAS::assegna_codice() {
    codice = Variant::List{v_codice_base.text(), v_data.date()};
}

void TGESOPCDATFAS::controllo_codice() {
    if (!controllo || !v_data.date().empty())
        return;
    messaggio(msg::valore_non_consentito, v_data.label());
    v_data.set_focus();
    throw Abort{};
}

void TGESOPCDATFAS::nuovo_record(const ui::Key& tasto) {
    if (situazione_fase(tabella_righe["codice"].integer()) == "completata") {
        messaggio(msg::errore, "le fasi già completate non possono essere variate");
        throw Abort{};
    }
    TGESGRI::nuovo_record(tasto);
}

void TGESOPCDATFAS::inizializza_record() {
    TGESGRI::inizializza_record();
    tabella["id_opc"] = tabella_righe["codice"].integer();
}

void TGESOPCDATFAS::controllo_edit() {
    TGESGRI::controllo_edit();
    if (!controllo_cancella_edit || tabella.state() == sql::State::insert ||
        situazione_fase(tabella_righe["codice"].integer()) == "inserita")
        return;
    messaggio(msg::errore, "le fasi già movimentate non possono essere variate");
    controllo_cancella_edit = false;
    refresh_record();
    throw Abort{};
}

void TGESOPCDATFAS::controllo_cancella() {
    TGESGRI::controllo_cancella();
    if (!controllo_cancella_edit || situazione_fase(tabella_righe["codice"].integer()) == "inserita")
        return;
    messaggio(msg::errore, "le fasi già movimentate non possono essere variate");
    controllo_cancella_edit = false;
    throw Abort{};
}

} // namespace zt
