// The column filter, the base codes that have details, and the F5 link of a column.

#include "forms/GGGESGRI.h"
#include "forms/GGIMPFILTR.h"
#include "forms/GGVISGRI.h"
#include "forms/testi_sql.h"

namespace zt {
namespace {

/// The prompt for a value of that column; nothing for the kinds that cannot be filtered on.
std::optional<richiesta_valore> richiesta_per(sql::Cell cella) {
    switch (cella.column().kind) {
    case sql::FieldKind::text:
        return richiesta_valore{.v_width_campo = cella.column().size, .valore_passato = cella.text()};
    case sql::FieldKind::date:
        return richiesta_valore{.tipo_campo = "data", .valore_passato = cella.is_null() ? today() : cella.date()};
    case sql::FieldKind::integer:
        return richiesta_valore{.tipo_campo = "numero", .v_width_campo = 10, .valore_passato = cella.integer()};
    case sql::FieldKind::number:
        return richiesta_valore{
            .tipo_campo = "numero", .v_width_campo = 18, .decimali = 6, .valore_passato = cella.number()};
    default: return std::nullopt;
    }
}

} // namespace

void TGESGRI::tool_filtroClick() {
    const bool premuto = tool_filtro.down();
    const auto rispecchia_filtro = qScopeGuard([this] { tool_filtro.set_down(!campo_filtro.isEmpty()); });
    // The tool takes no focus, and a record being edited must be stored before the grid changes under it.
    if (parte_attiva != "pannello_codice_base" && !v_griglia.focused() && !v_griglia.set_focus())
        return;
    if (!premuto) {
        campo_filtro = operazione_filtro = valore_filtro = titolo_filtro = QString();
        set_caption(testo_caption);
        tool_filtro.set_enabled(parte_attiva != "pannello_codice_base");
    } else if (chiedi_valore_filtro(colonna_ordinamento())) {
        set_caption(testo_caption + "  filtro: [" + titolo_filtro + ' ' +
                    confronti.at(indice_confronto(operazione_filtro)).parole + ' ' + valore_filtro + ']');
    } else {
        return;
    }
    aggiorna_hint_filtro();
    esegui_query();
}

bool TGESGRI::chiedi_valore_filtro(const QString& campo) {
    const QString nome = campo.section('.', -1);
    auto richiesta = query.has_field(nome) ? richiesta_per(query[nome]) : std::nullopt;
    if (!richiesta)
        return false;
    const QString titolo = v_griglia.column(std::max(v_griglia.column_index(nome), 0)).title;
    richiesta->v_form_caption = "Impostazione valore del filtro";
    richiesta->v_descrizione_caption = titolo.isEmpty() ? nome : titolo;
    richiesta->help = "valore del filtro";

    const auto dialogo = ui::create<TIMPFILTR>();
    static_cast<richiesta_valore&>(*dialogo) = *richiesta;
    dialogo->operazione = operazione_filtro;
    dialogo->ShowModal();
    if (dialogo->premuto_escape)
        return false;
    campo_filtro = campo;
    tipo_campo_filtro = query[nome].column().kind;
    titolo_filtro = richiesta->v_descrizione_caption;
    operazione_filtro = dialogo->operazione;
    valore_filtro = dialogo->valore_passato.text();
    return true;
}

void TGESGRI::aggiorna_hint_filtro() {
    tool_filtro.set_hint(campo_filtro.isEmpty() ? "abilita filtro su colonne ordinamento"
                                                : "disabilita filtro su colonne ordinamento\rfiltro impostato:\r" +
                                                      campo_filtro + ' ' + operazione_filtro + ' ' + valore_filtro);
}

void TGESGRI::tool_filtro_presentiClick() {
    testo_extra_gesgri_gestree.clear();
    if (tool_filtro_presenti.down())
        testo_extra_gesgri_gestree =
            condizione_con_dettaglio(tabella_righe.sql(), v_codice_base.field_name(), tabella_tablename, testo_query);
    prepara_navigazione();
}

void TGESGRI::tool_distinctClick() {
    const auto elenco = ui::create<TVISGRI>();
    elenco->connessione = &connessione_tabella();
    elenco->testo_query = testo_query_distinct;
    elenco->ShowModal();
    if (elenco->codice_base.isEmpty())
        return;
    v_codice_base.set_text(elenco->codice_base);
    focus_next(v_codice_base);
}

void TGESGRI::ActiveControlChange() {
    TGESARC::ActiveControlChange();
    abilita_colonna_f5();
}

void TGESGRI::abilita_colonna_f5() {
    if (!v_griglia.focused())
        return;
    programma_colonna_f5.clear();
    valore_colonna_f5.clear();
    for (ui::Control* figlio : pannello_codice.children()) {
        const auto* campo = dynamic_cast<trzdbedit_zt*>(figlio);
        if (campo && !campo->lookcoll.program.isEmpty() && v_griglia.selected_column() >= 0 &&
            v_griglia.column_index(campo->field_name()) == v_griglia.selected_column()) {
            programma_colonna_f5 = campo->lookcoll.program;
            valore_colonna_f5 = campo->text();
        }
    }
    tool_f5.set_enabled(!programma_colonna_f5.isEmpty());
}

void TGESGRI::tool_f5Click() {
    v_griglia.focused() ? esegui_programma_colonna_f5() : TGESARC::tool_f5Click();
}

void TGESGRI::esegui_programma_colonna_f5() {
    esegui_programma(programma_colonna_f5, valore_colonna_f5);
}

} // namespace zt
