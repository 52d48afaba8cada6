#include "forms/griglia.h"

#include "core/data_digitata.h"
#include "core/testi.h"
#include "forms/testi_sql.h"
#include "framework/GGIMPALF.h"

namespace zt {
namespace {

/// The field of the grid's current column; null when its dataset is closed or lacks it.
const sql::Column* campo_corrente(const ui::DataGrid& griglia) {
    const sql::Dataset* righe = griglia.dataset();
    const int colonna = griglia.selected_column();
    if (!righe || colonna < 0 || colonna >= griglia.column_count())
        return nullptr;
    const int campo = righe->find_column(griglia.column(colonna).field);
    return campo < 0 ? nullptr : &righe->columns()[campo];
}

std::optional<Variant> chiedi_ricerca(const ui::DataGrid& griglia, QChar iniziale, const QString& tipo, int larghezza) {
    const ui::GridColumn& colonna = griglia.column(griglia.selected_column());
    const QString titolo = colonna.title.isEmpty() ? colonna.field : colonna.title;
    return chiedi_valore({.v_form_caption = titolo,
                          .v_descrizione_caption = titolo,
                          .tipo_campo = tipo,
                          .v_width_campo = larghezza,
                          .valore_passato = QString(iniziale),
                          .input_visarc = true});
}

} // namespace

void colora_titoli(ui::DataGrid& griglia, const QString& ordinamento, const QString& secondo) {
    for (int i = 0; i < griglia.column_count(); ++i) {
        ui::GridColumn& colonna = griglia.edit_column(i);
        const auto ordina = [&](const QString& campo) {
            return colonna.field.compare(campo, Qt::CaseInsensitive) == 0;
        };
        colonna.title_color = ordina(ordinamento) ? titolo_ordinamento
                              : ordina(secondo)   ? titolo_secondo_ordinamento
                                                  : titolo_normale;
    }
}

void evidenzia_riga_corrente(const ui::DataGrid& griglia, ui::GridCell& cella, bool in_inserimento) {
    if (griglia.focused() || cella.row != griglia.dataset()->position())
        return;
    cella.color = in_inserimento ? titolo_ordinamento : QColor(Qt::gray);
    cella.text_color = Qt::black;
}

QString aggiungi_colonne_programma(ui::DataGrid& griglia, sql::Record arc_prg, const QString& testo,
                                   bool join_in_coda) {
    const QString campi = arc_prg["query_righe_campi"].text().trimmed();
    if (campi.isEmpty())
        return testo;
    int numero = 0;
    for (const QString& nome : nomi_tra_virgolette(campi)) {
        const QString titolo = cerca_campo_csv(++numero, arc_prg["query_righe_campo_01"].text(), ",");
        griglia.add_column({.field = nome, .title = titolo.isEmpty() ? nome : titolo, .title_color = titolo_normale});
    }
    return aggiungi_join(aggiungi_campi(testo, campi), arc_prg["query_righe_join"].text(), join_in_coda);
}

void cerca_testo_digitato(ui::DataGrid& griglia, QChar carattere) {
    const sql::Column* campo = campo_corrente(griglia);
    if (!campo)
        return;
    const QString nome = campo->name;
    if (const auto testo = chiedi_ricerca(griglia, carattere, "alfa", campo->size))
        griglia.dataset()->locate(nome, *testo, {.ignore_case = true, .partial = true});
}

void cerca_valore_digitato(ui::DataGrid& griglia, QChar carattere, campo_ricerca campo) {
    if (!campo_corrente(griglia))
        return;
    const sql::Column colonna = *campo_corrente(griglia);
    if (colonna.kind == sql::FieldKind::text) {
        if (carattere >= ' ' && carattere <= 'z')
            cerca_testo_digitato(griglia, carattere);
        return;
    }
    const bool data = colonna.kind == sql::FieldKind::date;
    const bool tipizzato = campo == campo_ricerca::del_tipo_della_colonna;
    if (carattere < '0' || carattere > '9' || (tipizzato && !data && !colonna.is_numeric()))
        return;
    constexpr int larghezza = 10; // a date with its slashes fits too
    const auto valore = chiedi_ricerca(griglia, carattere, !tipizzato ? "alfa" : data ? "data" : "numero", larghezza);
    if (!valore)
        return;
    if (data)
        griglia.dataset()->locate(colonna.name, leggi_data_digitata(valore->text()).value_or(Date()));
    else
        griglia.dataset()->locate(colonna.name, valore->number());
}

} // namespace zt
