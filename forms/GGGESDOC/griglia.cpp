// The rows' grid: the installation's own columns, its order, its colours and its larger views.

#include "forms/griglia.h"

#include "forms/GGGESDOC.h"
#include "forms/GGVISGRIDOC.h"
#include "forms/testi_sql.h"

#include <QWidget>

namespace zt {
namespace {

constexpr QColor riga_da_altro_documento(192, 220, 192);

/// The settings `nome`_01 to `nome`_04 of the program's row that are not blank.
QStringList impostazioni_colonne(sql::Record arc_prg, const QString& nome) {
    QStringList valori;
    for (int numero = 1; numero <= 4; ++numero)
        if (const QString valore = arc_prg[nome + "_0" + QString::number(numero)].text().trimmed(); !valore.isEmpty())
            valori << valore;
    return valori;
}

} // namespace

void TGESDOC::personalizza_righe() {
    QString testo = tabella_righe.sql();
    for (const QString& extra : impostazioni_colonne(arc_prg, "colonna_righe_extra")) {
        v_griglia_righe.add_column({.field = extra.mid(extra.indexOf('.') + 1).trimmed()});
        testo = aggiungi_campi(testo, extra);
    }
    tabella_righe.set_sql(aggiungi_colonne_programma(v_griglia_righe, arc_prg, testo));

    const QStringList nascoste = impostazioni_colonne(arc_prg, "colonna_righe_invisibile");
    for (int indice = 0; indice < v_griglia_righe.column_count(); ++indice)
        if (nascoste.contains(v_griglia_righe.column(indice).field.toLower()))
            v_griglia_righe.edit_column(indice).visible = false;
}

void TGESDOC::v_griglia_righeTitleClick(int colonna) {
    const QString campo = v_griglia_righe.column(colonna).field.toLower();
    if (campo == arc_prg["query_righe_campo_01"].text().toLower()) {
        messaggio(msg::informazione, "campo non utilizzabile per ordinamento e selezione");
    } else if (tabella_righe.has_field(campo) && !tabella_righe.editing()) {
        ordinamento_righe = campo;
        apri_righe();
    }
}

void TGESDOC::v_griglia_righeDrawColumnCell(ui::GridCell& cella) {
    if (tabella_righe.state() == sql::State::insert && cella.row == tabella_righe.position())
        return evidenzia_riga_corrente(v_griglia_righe, cella, true);
    const bool seconda = v_griglia_righe.column_count() > 1 && cella.column.field == v_griglia_righe.column(1).field;
    if (seconda && tabella_righe.has_field("documento_origine") && cella.record["documento_origine"] != "") {
        cella.color = riga_da_altro_documento;
        cella.text_color = Qt::black;
    }
}

void TGESDOC::dimensiona_pannello_griglia_righe() {
    // Folded and not hidden, the header keeps its place in the focus cycle.
    if (tool_altezza_righe.down() && tab_control.visible())
        tab_control.widget().setMaximumHeight(0);
    else
        ridimensiona_pannello_griglia_righe();
}

void TGESDOC::ridimensiona_pannello_griglia_righe() {
    tab_control.widget().setMaximumHeight(QWIDGETSIZE_MAX);
}

bool TGESDOC::a_sole_righe() const {
    return !pannello_codice.visible();
}

void TGESDOC::imposta_righe_a_pieno(bool attivo) {
    if (attivo == a_sole_righe())
        return;
    for (ui::Panel* pannello : {&pannello_codice, &pannello_passaggi, &pannello_campi, &pannello_bottoni_nuovi})
        pannello->set_visible(!attivo);
}

void TGESDOC::visualizza_griglia_a_pieno_video() {
    if (const auto* griglia = dynamic_cast<const ui::DataGrid*>(popup_griglia.popup_control()))
        ui::create<TVISGRIDOC>(*griglia)->ShowModal();
}

void TGESDOC::esporta_query_righe() {
    if (popup_griglia.popup_control() == &v_griglia_righe)
        esegui_programma("ESEQUERY", Variant::List{"RIGHE", programma + "_QUERY", tabella_righe.sql(),
                                                   tabella_righe.param("progressivo").text()});
}

} // namespace zt
