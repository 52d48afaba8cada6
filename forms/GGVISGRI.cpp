#include "forms/GGVISGRI.h"

#include "forms/griglia.h"
#include "forms/testi_sql.h"

namespace zt {

ZT_REGISTER_FORM(TVISGRI);

void TVISGRI::FormCreate() {
    TSCELTA::FormCreate();
    v_lista.set_hint("[cambio ordinamento] [ricerca testo]");
    v_lista.on_title_click.connect([this](int colonna) { ordina_query(colonna); });
    v_lista.on_key_press.connect([this](QChar& carattere) {
        if (!disabilita_input)
            cerca_testo_digitato(v_lista, std::exchange(carattere, {}));
    });
}

void TVISGRI::FormShow() {
    TSCELTA::FormShow();
    query = connessione->select(ordina_per_posizione(testo_query, 0));
    imposta_scelta("VISGRI Visualizazione codici presenti in archivio", query,
                   {{.field = "codice", .width = 20}, {.field = "descrizione", .width = 44}});
    colora_ordinamento(0);
}

void TVISGRI::colora_ordinamento(int colonna) {
    for (int i = 0; i < v_lista.column_count(); ++i)
        v_lista.edit_column(i).title_color = i == colonna ? titolo_ordinamento : titolo_secondo_ordinamento;
}

void TVISGRI::ordina_query(int colonna) {
    colora_ordinamento(colonna);
    query.set_sql(ordina_per_posizione(testo_query, colonna));
    query.open();
}

void TVISGRI::v_confermaClick() {
    if (!query.empty())
        codice_base = query["codice"].text();
    TSCELTA::v_confermaClick();
}

} // namespace zt
