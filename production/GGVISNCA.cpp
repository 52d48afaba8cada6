#include "production/GGVISNCA.h"

#include "core/numeri.h"

namespace zt {
namespace {

QString righe_di_acquisto(const char* testate, const char* righe) {
    return QString(R"(
        select t.data_registrazione, t.data_documento, t.numero_documento, t.serie_documento, r.quantita,
            t.tipo_documento, r.progressivo, r.riga, t.frn_codice,
            concat(trim(frn.descrizione1), ' ', frn.citta) frn_descrizione
        from %2 r
        inner join %1 t on t.progressivo = r.progressivo
        left join frn on frn.codice = t.frn_codice
        where r.art_codice = :art_codice and (:tutti or t.frn_codice = :frn_codice))")
        .arg(testate, righe);
}

} // namespace

ZT_REGISTER_FORM(TVISNCA);

void TVISNCA::FormCreate() {
    TFORMBASE::FormCreate();
    query.set_sql(righe_di_acquisto("dat", "dar") + " union all " + righe_di_acquisto("fat", "far") +
                  " and t.tipo_documento = 'fattura'"
                  " order by data_documento desc, numero_documento desc, serie_documento desc, progressivo, riga");
    v_griglia.set_columns({{.field = "data_registrazione", .title = "registrata", .width = 10},
                           {.field = "data_documento", .title = "data doc."},
                           {.field = "numero_documento", .title = "numero", .width = 7, .format = "0"},
                           {.field = "serie_documento", .title = "serie", .width = 5},
                           {.field = "quantita",
                            .title = "quantità",
                            .width = 10,
                            .format = formato_numero_vuoto(cifre_decimali_quantita)},
                           {.field = "tipo_documento", .title = "tipo", .width = 8},
                           {.field = "progressivo", .title = "progr.", .width = 7},
                           {.field = "riga", .width = 4},
                           {.field = "frn_codice", .title = "fornitore", .width = 8},
                           {.field = "frn_descrizione", .title = "ragione sociale", .width = 26}});
    corpo.set_layout(v_griglia);
    set_window_size(1000, 440);
}

void TVISNCA::FormShow() {
    TFORMBASE::FormShow();
    documento_origine.clear();
    doc_progressivo_origine = doc_riga_origine = 0;
    query.open(art_codice, frn_codice.isEmpty() ? 1 : 0, frn_codice);
}

void TVISNCA::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Return))
        scegli();
}

void TVISNCA::scegli() {
    if (query.empty())
        return;
    frn_codice = query["frn_codice"].text();
    documento_origine = query["tipo_documento"].text();
    doc_progressivo_origine = query["progressivo"].integer();
    doc_riga_origine = query["riga"].integer();
    Close();
}

} // namespace zt
