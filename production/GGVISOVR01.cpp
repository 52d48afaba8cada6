#include "production/GGVISOVR01.h"

#include "core/numeri.h"

namespace zt {

ZT_REGISTER_FORM(TVISOVR01);

namespace {

/// The documents already made for a customer-order row, summed beside it, by calling program.
struct documenti_collegati {
    const char* tabella;
    const char* titolo_quantita;
    const char* titolo_evasa;
    /// What else tells a link to a customer-order row from one of another kind.
    const char* condizione = "";
};

documenti_collegati documenti_di(const QString& chiamante) {
    if (chiamante == "gesordrc")
        return {"ord", "produzione", "prodotta"};
    // A supplier-order row bought for a production order's component points with the same two numbers to that order.
    if (chiamante == "gesacq02")
        return {"oar", "ordinata", "consegnata", " and ovr_tipo <> 'produzione'"};
    return {"opt", "produzione", "prodotta"};
}

} // namespace

void TVISOVR01::FormCreate() {
    TFORMBASE::FormCreate();
    corpo.set_layout(v_griglia);
    set_window_size(1240, 460);
}

void TVISOVR01::FormShow() {
    TFORMBASE::FormShow();
    progressivo = riga = 0;
    quantita = quantita_collo = 0;
    tim_codice.clear();

    const documenti_collegati documenti = documenti_di(chiamante);
    query.set_sql(QString(R"(
        select ovt.cli_codice, cli.descrizione1 cli_descrizione, cli.citta, ovt.data_documento, ovt.numero_documento,
            ovt.serie_documento, ovr.quantita, ovr.quantita - ovr.quantita_evasa quantita_evadere,
            coalesce(fatti.quantita, 0) quantita_documenti, coalesce(fatti.quantita_evasa, 0) quantita_evasa_documenti,
            ovr.quantita_approntata, ovr.quantita_collo, ovr.tim_codice, ovr.progressivo, ovr.riga
        from ovr
        inner join ovt on ovt.progressivo = ovr.progressivo
        left join cli on cli.codice = ovt.cli_codice
        left join (select ovr_progressivo, ovr_riga, sum(quantita) quantita, sum(quantita_evasa) quantita_evasa
                   from %1 where ovr_progressivo <> 0%2 group by ovr_progressivo, ovr_riga) fatti
            on fatti.ovr_progressivo = ovr.progressivo and fatti.ovr_riga = ovr.riga
        where ovr.art_codice = :art_codice and ovr.situazione in ('inserito', 'evaso parziale')
        order by cli.descrizione1, ovt.cli_codice, ovt.data_documento, ovr.progressivo, ovr.riga)")
                      .arg(documenti.tabella, documenti.condizione));
    const QString formato = formato_numero_vuoto(cifre_decimali_quantita);
    v_griglia.set_columns(
        {{.field = "cli_codice", .title = "cliente", .width = 8},
         {.field = "cli_descrizione", .title = "ragione sociale", .width = 20},
         {.field = "citta", .title = "città", .width = 13},
         {.field = "data_documento", .title = "data"},
         {.field = "numero_documento", .title = "numero", .width = 6, .format = "0"},
         {.field = "serie_documento", .title = "serie", .width = 5},
         {.field = "quantita", .title = "quantità", .width = 10, .format = formato},
         {.field = "quantita_evadere", .title = "da evadere", .width = 10, .format = formato},
         {.field = "quantita_documenti", .title = documenti.titolo_quantita, .width = 10, .format = formato},
         {.field = "quantita_evasa_documenti", .title = documenti.titolo_evasa, .width = 10, .format = formato},
         {.field = "quantita_approntata", .title = "approntata", .width = 10, .format = formato},
         {.field = "quantita_collo", .title = "q.tà collo", .width = 8},
         {.field = "tim_codice", .title = "imballo", .width = 6},
         {.field = "progressivo", .title = "progr.", .width = 7},
         {.field = "riga", .width = 4}});
    query.open(art_codice);
}

void TVISOVR01::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Return))
        scegli();
}

void TVISOVR01::scegli() {
    if (query.empty())
        return;
    progressivo = query["progressivo"].integer();
    riga = query["riga"].integer();
    quantita = query["quantita_evadere"].number();
    if (chiamante == "gesordrc") {
        quantita_collo = query["quantita_collo"].number();
        tim_codice = query["tim_codice"].text();
    }
    Close();
}

} // namespace zt
