// The grid of the base code's details.

#include "forms/griglia.h"

#include "forms/GGGESGRI.h"
#include "forms/testi_sql.h"
#include "platform/base/number.h"

namespace zt {

void TGESGRI::esegui_query() {
    Variant da_ritrovare;
    if (!testo_query.isEmpty()) {
        da_ritrovare = chiave_di(std::exchange(in_cancellazione, false) && query.is_open() ? query : tabella);
        apri_griglia();
    }
    if (query.empty())
        return leggi_record_griglia();
    colora_titoli(v_griglia, colonna_ordinamento());
    if (!da_ritrovare.is_null())
        posiziona_griglia(da_ritrovare);
}

void TGESGRI::apri_griglia() {
    QStringList righe{
        testo_query, {}, filtro_extra, testo_query_extra, clausola_ordinamento({ordinamento, campi_codice})};
    if (!campo_filtro.isEmpty())
        righe[1] = "and " + espressione_colonna(testo_query, campo_filtro) + ' ' + operazione_filtro + ' ' +
                   letterale_per(tipo_campo_filtro, valore_filtro);
    righe.removeAll(QString());
    query.set_sql(righe.join('\n'));
    query.set_filter({});
    filtro_impostato.clear();

    Variant::List parametri{valore_codice_base(), v_codice_base_01.text(), v_codice_base_02.text(),
                            v_codice_base_03.text(), v_codice_base_04.text()};
    apri_query(query, parametri);
}

Variant TGESGRI::valore_codice_base() const {
    const QString testo = control_codice_base->text();
    if (codice_base_tipo == "data")
        return Date::parse(testo).value_or(data_codice);
    if (codice_base_tipo != "numero")
        return testo;
    if (testo.isEmpty() || control_codice_base->value().is_numeric())
        return control_codice_base->value().number();
    if (const auto numero = parse_number(testo))
        return *numero;
    throw Error('"' + testo + "\" non è un numero valido");
}

QString TGESGRI::colonna_ordinamento() const {
    return ordinamento.trimmed().section(' ', 0, 0);
}

void TGESGRI::posiziona_griglia(const Variant& chiave_record) {
    if (query.is_open())
        query.locate(chiave, chiave_record);
}

void TGESGRI::leggi_record_griglia() {
    const bool trovato = leggi_record_di(query);
    tabella_locate_extra();
    if (!trovato)
        visualizza_descrizioni();
}

void TGESGRI::queryAfterScroll() {
    if (v_griglia.focused())
        refresh_record();
    if (tabella.state() == sql::State::browse)
        leggi_record_griglia();
    abilita_colonna_f5();
}

void TGESGRI::pannello_codiceEnter() {
    TGESARC::pannello_codiceEnter();
    // The key stays open only for a new detail whose key was just refused.
    abilita_controlli(pannello_codice, inserimento_griglia && !v_griglia.focused());
    abilita_controlli(pannello_campi, true);
}

void TGESGRI::v_grigliaEnter() {
    refresh_record();
    if (std::exchange(inserimento_griglia, false)) {
        abilita_controlli(pannello_codice, false);
        leggi_record_griglia();
    }
    controllo = true;
    abilitazioni();
    tool_f2.set_enabled(false);
    tool_f3.set_enabled(true);
}

void TGESGRI::v_grigliaExit() {
    tool_f3.set_enabled(false);
    tool_f5.set_enabled(false);
    programma_colonna_f5.clear();
    valore_colonna_f5.clear();
    if (tasto_esc)
        return;
    if (inserimento_griglia)
        visualizza_descrizioni();
    else if (!tabella.editing() && query.empty())
        v_griglia.set_focus();
}

void TGESGRI::v_grigliaTitleClick(int colonna) {
    if (ordinamento_fisso)
        return;
    ordinamento = v_griglia.column(colonna).field.toLower();
    cambio_ordinamento();
    esegui_query();
}

void TGESGRI::v_grigliaKeyPress(QChar& carattere) {
    cerca_valore_digitato(v_griglia, std::exchange(carattere, {}), campo_ricerca::del_tipo_della_colonna);
}

void TGESGRI::v_grigliaDrawColumnCell(ui::GridCell& cella) {
    evidenzia_riga_corrente(v_griglia, cella, tabella.state() == sql::State::insert);
}

void TGESGRI::after_post() {
    after_post_con_griglia([this] { esegui_query(); });
}

void TGESGRI::after_delete() {
    TGESARC::after_delete();
    if (query.is_open())
        query.prior();
    in_cancellazione = true;
    esegui_query();
}

} // namespace zt
