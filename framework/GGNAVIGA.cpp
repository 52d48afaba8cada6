#include "framework/GGNAVIGA.h"

#include "core/testi.h"

#include <QWidget>

namespace zt {

void TNAVIGA::FormCreate() {
    TBASE::FormCreate();
    set_layout(v_griglia);
    query.after_scroll.connect([this] { mostra_record(); });
}

void TNAVIGA::FormShow() {
    TBASE::FormShow();
    const QString campo = didascalia_campo(filtro_navigatore.section('.', -1));
    set_caption(titolo.isEmpty() ? "Navigatore: " + campo + " = " + variabile_navigatore.text() : titolo);
    apri_elenco();
    if (altezza > 0) {
        const QWidget& programma_chiamante = form_chiamante->window();
        window().resize(window().sizeHint().width(), altezza);
        window().move(std::max(0, programma_chiamante.x() - window().width()), margine_superiore);
    }
}

void TNAVIGA::apri_elenco() {
    std::vector<ui::GridColumn> colonne;
    QStringList ordinamento;
    for (const QString& campo : chiave.split(';', Qt::SkipEmptyParts)) {
        colonne.push_back({.field = campo.trimmed(), .title = didascalia_campo(campo.trimmed())});
        ordinamento << sql::quote_name(campo.trimmed());
    }
    QStringList campi = ordinamento;
    for (const QString& coppia : campi_navigatore.split(';', Qt::SkipEmptyParts)) {
        colonne.push_back({.field = cerca_campo_csv(1, coppia, ","), .title = cerca_campo_csv(2, coppia, ",")});
        campi << sql::quote_name(colonne.back().field);
    }
    v_griglia.set_columns(std::move(colonne));

    Variant valore = variabile_navigatore.text();
    if (tipo_variabile == "data")
        valore = variabile_navigatore.date();
    else if (tipo_variabile == "numero")
        valore = variabile_navigatore.number();

    query.set_connection(tabella->connection());
    query.set_sql("select " + campi.join(", ") + " from " + tabella->table_name() + " where " +
                  sql::quote_name(filtro_navigatore) + " <=> :valore" +
                  (filtro_base.isEmpty() ? "" : " and (" + filtro_base + ")") + " order by " + ordinamento.join(", "));
    query.open(valore);
}

void TNAVIGA::mostra_record() {
    if (query.empty() || form_chiamante->parte_attiva != "pannello_codice")
        return;
    Variant::List valori;
    for (const QString& campo : chiave.split(';', Qt::SkipEmptyParts))
        valori.push_back(query[campo.trimmed()]);
    TFORMBASE::carica_parametro_query(*tabella, valori);
}

void TNAVIGA::FormKeyDown(ui::Key& key) {
    TBASE::FormKeyDown(key);
    chiudi_con_esc(key);
    if (key.take(Qt::Key_Return))
        torna_al_programma();
}

void TNAVIGA::torna_al_programma() {
    mostra_record();
    form_chiamante->Show();
}

} // namespace zt
