#include "forms/details/GGRIGHECNF.h"

#include "core/numeri.h"
#include "core/record.h"

namespace zt {

TRIGHECNF::TRIGHECNF(QString tabella_righe, const QString& griglia) : tabella_righe(std::move(tabella_righe)) {
    testo_query_codice = griglia + " where " + this->tabella_righe + ".configurazione = :configurazione";
}

trznumericedit_zt& TRIGHECNF::totale(QString nome, QString etichetta) {
    return add<trznumericedit_zt>(
        std::move(nome),
        {.label = std::move(etichetta), .width = 12, .decimals = 2, .format = formato_numero(2), .read_only = true});
}

ui::Layout TRIGHECNF::disposizione() {
    return Column{pannello_parametri, pannello_codice, pannello_totali,
                  Row{Grow{pannello_campi}, pannello_bottoni_nuovi}};
}

void TRIGHECNF::FormCreate() {
    tabella.set_sql("select * from " + tabella_righe +
                    " where configurazione = :configurazione and sequenza = :sequenza");
    TGESGRD::FormCreate();
    ordinamento = "sequenza";
}

void TRIGHECNF::FormShow() {
    configurazione = codice[0].integer();
    TGESGRD::FormShow();
}

void TRIGHECNF::esegui_query_codice() {
    query_codice.bind_named({{"configurazione", configurazione}});
    TGESGRD::esegui_query_codice();
}

void TRIGHECNF::assegna_codice() {
    if (!inserimento_griglia && !query_codice.empty()) {
        codice = Variant::List{query_codice["configurazione"], query_codice["sequenza"]};
        return;
    }
    const int ultima =
        ARC.arcdit
            .value("select max(sequenza) from " + tabella_righe + " where configurazione = :configurazione",
                   configurazione)
            .integer();
    codice = Variant::List{configurazione, ultima + 1};
}

void TRIGHECNF::formato_colonna(const QString& campo, const QString& formato) {
    v_griglia.edit_column(v_griglia.column_index(campo)).format = formato;
}

void TRIGHECNF::aggiorna_totali_manodopera() {
    totale_manodopera.bind_named({{"configurazione", configurazione}, {"oggi", today()}});
    totale_manodopera.open();
    totali.importo_manodopera = totale_manodopera["importo_manodopera"].number();
    totali.costo_manodopera = totale_manodopera["costo_manodopera"].number();
    calcola_margine();
}

void TRIGHECNF::leggi_costo_materiale() {
    apri_query(totale_costo_materiale, configurazione);
    totali.costo_materiale = totale_costo_materiale["costo_materiale"].number();
}

QColor TRIGHECNF::colore_margine(double profitto) {
    return profitto <= 0 ? QColor(Qt::red) : QColor(Qt::green);
}

void TRIGHECNF::calcola_margine() {
    v_importo_materiale.set_value(totali.importo_materiale);
    v_costo_materiale.set_value(totali.costo_materiale);
    v_importo_manodopera.set_value(totali.importo_manodopera);
    v_costo_manodopera.set_value(totali.costo_manodopera);
    v_totale_costo.set_value(totali.totale_costo());
    v_totale_importo.set_value(totali.totale_importo());
}

void TRIGHECNF::calcola_importo_linea(const QString& tum_codice) {
    if (modifica_riga())
        tabella["importo"] = importo_linea({.tum_codice = tum_codice,
                                            .quantita = numero("quantita"),
                                            .prezzo = numero("prezzo"),
                                            .tsm_codice = tabella["tsm_codice"].text(),
                                            .tsm_codice_art = tabella["tsm_codice_art"].text(),
                                            .importo = numero("importo")});
}

} // namespace zt
