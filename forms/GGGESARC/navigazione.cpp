// Moving through the archive in key order, its filter, and the navigator.

#include "core/lookup.h"
#include "forms/GGFILTROARC.h"
#include "forms/GGGESARC.h"
#include "forms/testi_sql.h"
#include "framework/GGIMPALF.h"
#include "framework/GGNAVIGA.h"

#include <QWidget>

namespace zt {
namespace {

/// The navigator's `tipo_variabile` for a control; empty when it cannot start from it.
QString tipo_navigatore(const ui::Field* campo) {
    if (!campo || !campo->column())
        return {};
    if (dynamic_cast<const trzdatetimeedit_zt*>(campo))
        return "data";
    if (dynamic_cast<const trznumericedit_zt*>(campo))
        return "numero";
    return dynamic_cast<const trzedit_zt*>(campo) || dynamic_cast<const ui::CheckBox*>(campo) ? "alfa" : "";
}

Variant scegli_valore_navigatore(const ui::Field& campo, const QString& tipo) {
    Variant valore = campo.value();
    const auto* collegato = dynamic_cast<const campo_collegato*>(&campo);
    if (tipo == "alfa" && collegato && !collegato->lookcoll.table.isEmpty()) {
        const collegamento_archivio& archivio = collegato->lookcoll;
        lookup_archivio(archivio.di_sistema() ? ARC.arc : ARC.arcdit, archivio.table, archivio.visname, valore,
                        {.chiave_fissa = "CODICE"});
        return valore;
    }
    const auto* numerico = dynamic_cast<const trznumericedit_zt*>(&campo);
    Variant scelto = chiedi_valore({.v_form_caption = "Selezione " + campo.field_name(),
                                    .v_descrizione_caption = campo.field_name(),
                                    .tipo_campo = tipo,
                                    .v_width_campo = tipo == "data" ? 10
                                                     : numerico     ? 16
                                                                    : campo.column()->size,
                                    .decimali = numerico ? numerico->decimals() : 0,
                                    .valore_passato = valore})
                         .value_or(valore);
    if (tipo != "data" || !scelto.is_blank())
        return scelto;
    return valore.is_blank() ? Variant(today()) : valore;
}

} // namespace

void TGESARC::abilita_navigazione(bool abilita) {
    for (ui::ToolButton* tool : {&tool_ctrl_home, &tool_pgsu, &tool_pggiu, &tool_ctrl_end})
        tool->set_enabled(abilita);
}

void TGESARC::prepara_navigazione() {
    testi_navigazione testi;
    if (a_codice_base()) {
        testi = navigazione_codici_base(tabella_righe_tablename, tabella_righe.param_names().value(0),
                                        codice_ultimo_numerico, testo_extra_gesgri_gestree);
    } else if (!campi_codice_tabella.isEmpty()) {
        std::vector<sql::Column> campi;
        for (const QString& campo : campi_codice_tabella)
            campi.push_back(tabella.has_field(campo) ? tabella[campo].column() : sql::Column{.name = campo});
        QString condizioni = filtro_base.isEmpty() ? QString() : " and " + filtro_base;
        if (campi.size() == 1 && !sessione.filtro_gesarc.trimmed().isEmpty())
            condizioni += " and (" + sessione.filtro_gesarc + ')';
        testi = navigazione_archivio(tabella_tablename, campi, condizioni);
    }
    tabella_primo = TMyQuery_zt(tabella.connection(), testi.primo);
    tabella_precedente = TMyQuery_zt(tabella.connection(), testi.precedente);
    tabella_successivo = TMyQuery_zt(tabella.connection(), testi.successivo);
    tabella_ultimo = TMyQuery_zt(tabella.connection(), testi.ultimo);
}

void TGESARC::primo_record() {
    if (tool_ctrl_home.enabled())
        tipo_programma == "gesgrd" ? query_codice.first() : leggi_mossa(tabella_primo);
}

void TGESARC::record_precedente() {
    if (tool_pgsu.enabled())
        tipo_programma == "gesgrd" ? query_codice.prior() : leggi_vicino(tabella_precedente, msg::inizio_archivio);
}

void TGESARC::record_successivo() {
    if (tool_pggiu.enabled())
        tipo_programma == "gesgrd" ? query_codice.next() : leggi_vicino(tabella_successivo, msg::fine_archivio);
}

void TGESARC::ultimo_record() {
    if (tool_ctrl_end.enabled())
        tipo_programma == "gesgrd" ? query_codice.last() : leggi_mossa(tabella_ultimo);
}

void TGESARC::leggi_mossa(TMyQuery_zt& mossa) {
    TMyQuery_zt& archivio = a_codice_base() ? tabella_righe : tabella;
    archivio.cancel();
    if (mossa.open())
        carica_parametro_query(archivio, a_codice_base() ? mossa.field(0).value() : chiave_di(mossa));
}

void TGESARC::leggi_vicino(TMyQuery_zt& mossa, msg::tipo limite) {
    TMyQuery_zt& archivio = a_codice_base() ? tabella_righe : tabella;
    archivio.cancel();
    if (archivio.empty())
        return limite == msg::fine_archivio ? primo_record() : ultimo_record();
    mossa.bind(a_codice_base() ? archivio[archivio.param_names().value(0)].value() : chiave_di(archivio));
    leggi_mossa(mossa);
    if (mossa.empty())
        messaggio(limite);
}

void TGESARC::imposta_filtro_archivio() {
    const auto dialogo = ui::create<TFILTROARC>();
    dialogo->tabella = &tabella;
    dialogo->v_filtro_gesarc.set_text(sessione.filtro_gesarc);
    dialogo->ShowModal();
    if (!dialogo->tasto_esc) {
        sessione.filtro_gesarc = dialogo->v_filtro_gesarc.text();
        prepara_navigazione();
    }
    mnu_filtro_gesarc.set_hint(sessione.filtro_gesarc);
    mnu_filtro_gesarc.set_visible(!sessione.filtro_gesarc.isEmpty());
}

void TGESARC::esegui_navigatore() {
    control_attivo = active_control();
    const auto* campo = dynamic_cast<const ui::Field*>(control_attivo);
    const QString tipo = tipo_navigatore(campo);
    variabile_navigatore = Variant();
    if (tipo.isEmpty())
        messaggio(msg::errore, "il navigatore non è attivabile su questo campo");
    else
        variabile_navigatore =
            ARC.dit["vis_navigatore"] == "si" ? scegli_valore_navigatore(*campo, tipo) : campo->value();
    refresh_record();
    abilita_codice();

    if (variabile_navigatore.is_null())
        messaggio(msg::errore, "il tipo di campo non è utilizzabile dal navigatore");
    else if (navigatore && navigatore->is_open())
        messaggio(msg::avviso, "il navigatore è già in esecuzione");
    else
        apri_navigatore(campo->field_name(), tipo);
}

void TGESARC::apri_navigatore(const QString& campo, const QString& tipo) {
    filtro_navigatore = tabella_tablename + '.' + campo;
    navigatore = ui::create<TNAVIGA>();
    navigatore->form_chiamante = this;
    navigatore->tabella = &tabella;
    navigatore->chiave = chiave;
    navigatore->campi_navigatore = campi_navigatore;
    navigatore->filtro_base = filtro_base;
    navigatore->filtro_navigatore = filtro_navigatore;
    navigatore->variabile_navigatore = variabile_navigatore;
    navigatore->tipo_variabile = tipo;
    navigatore->margine_superiore = window().y();
    navigatore->altezza = window().height();
    navigatore->Show();
}

} // namespace zt
