#include "forms/details/GGCARUBM.h"

#include "core/controlli.h"
#include "core/importi.h"
#include "core/numeri.h"
#include "platform/base/number.h"

namespace zt {

ZT_REGISTER_FORM(TCARUBM);
ZT_REGISTER_FORM(TCARUBMINH);

namespace {

constexpr const char* giacenze =
    "coalesce(ubi.esistenza, 0) esistenza, coalesce(ubi.impegnato, 0) impegnato, coalesce(ubi.ordinato, 0) ordinato, "
    "coalesce(ubi.esistenza - ubi.impegnato + ubi.ordinato, 0) disponibilita";

/// The decimals that the database keeps of a quantity.
constexpr int decimali_memorizzati = 6;

} // namespace

TCARUBM::TCARUBM()
    : TDETRIGA(
          {.tabella = "ubm",
           .griglia = QString("select ubm.documento_origine, ubm.doc_progressivo_origine, ubm.doc_riga_origine, "
                              "ubm.progressivo, ubm.art_codice, ubm.tub_codice, tub.descrizione tub_descrizione, "
                              "ubm.tipo_movimento, ubm.quantita, %1 "
                              "from ubm inner join tub on tub.codice = ubm.tub_codice "
                              "left join ubi on ubi.art_codice = ubm.art_codice and ubi.tub_codice = ubm.tub_codice")
                          .arg(giacenze),
           .ordinamento = "tub_codice",
           .totali = "sum(quantita) quantita"}) {}

trznumericedit_zt& TCARUBM::giacenza(const QString& campo, QString etichetta) {
    return add<trzdbnumericedit_zt>("v_" + campo,
                                    {.label = std::move(etichetta), .data = {tub, campo}, .read_only = true});
}

void TCARUBM::FormCreate() {
    tub.set_sql(QString("select tub.descrizione, %1 from tub left join ubi on ubi.art_codice = :art_codice and "
                        "ubi.tub_codice = tub.codice where tub.codice = :codice")
                    .arg(giacenze));
    v_griglia.set_columns({{.field = "tub_codice", .title = "ubicazione"},
                           {.field = "tub_descrizione", .title = "-", .width = 22},
                           {.field = "tipo_movimento", .title = "tipo movimento", .width = 12},
                           {.field = "quantita", .title = "quantità"},
                           {.field = "esistenza"},
                           {.field = "impegnato"},
                           {.field = "ordinato"},
                           {.field = "disponibilita", .title = "disponibilità"}});
    pannello_parametri.set_layout(
        Column{riga_origine(), Row{v_art_codice, v_art_descrizione}, Row{v_tmo_codice, v_tmo_descrizione}});
    pannello_totali.set_layout(Row{v_quantita_totale, v_quantita_riga});
    tab_pagina1.set_layout(Column{
        Row{v_tub_codice, v_tub_descrizione}, Row{v_quantita, v_tipo_movimento}, v_descrizione,
        Group{"situazione dell'ubicazione", LabelsAbove{v_esistenza, v_impegnato, v_ordinato, v_disponibilita}}});
    consenti_saldo({&v_quantita, &v_esistenza, &v_impegnato, &v_ordinato, &v_disponibilita});
    TDETRIGA::FormCreate();
}

void TCARUBM::FormShow() {
    v_quantita_riga.set_value(dati.quantita);
    v_art_codice.set_value(dati.art_codice);
    v_tmo_codice.set_value(dati.tmo_codice);
    art.open(dati.art_codice);
    tmo.open(dati.tmo_codice);
    imposta_abilitazione(v_tub_codice, art["ubicazione_unica"] != "si" || dati.tub_codice.isEmpty());
    cifre_decimali_quantita = decimali_articolo(dati.art_codice);
    formatta(
        cifre_decimali_quantita,
        {&v_quantita, &v_quantita_totale, &v_quantita_riga, &v_esistenza, &v_impegnato, &v_ordinato, &v_disponibilita},
        {"quantita", "esistenza", "impegnato", "ordinato", "disponibilita"});
    TDETRIGA::FormShow();
}

void TCARUBM::controllo_ubicazione(bool blocco) {
    tabella_controllo(tub, v_tub_codice, {.blocco = blocco, .chiavi = {dati.art_codice}});
}

sql::Values TCARUBM::campi_riga() const {
    return {{"art_codice", dati.art_codice},
            {"tub_codice", dati.tub_codice},
            {"data_registrazione", dati.data_registrazione},
            {"tipo_movimento", dati.tipo_movimento},
            {"tmo_codice", dati.tmo_codice},
            {"quantita", arrotonda(decimali_memorizzati, dati.quantita - v_quantita_totale.number())}};
}

void TCARUBM::assegna_saldo() {
    tabella["quantita"] = arrotonda(decimali_memorizzati, a_saldo("quantita", dati.quantita, v_quantita_totale));
}

bool TCARUBM::controllo_quadratura() {
    const double totale = v_quantita_totale.number();
    if (arrotonda(decimali_memorizzati, totale) == arrotonda(decimali_memorizzati, dati.quantita))
        return true;
    const QString formato = formato_numero(sessione.decimali_max_quantita);
    messaggio(msg::errore, "la quantità totale inserita nelle ubicazioni " + format_number(totale, formato) +
                               "\rè diversa da quella sulla riga documento: " + format_number(dati.quantita, formato));
    return !puo_memorizzare();
}

} // namespace zt
