#include "forms/details/GGCARCEM.h"

#include "core/controlli.h"
#include "core/numeri.h"
#include "platform/base/number.h"

namespace zt {

ZT_REGISTER_FORM(TCARCEM);
ZT_REGISTER_FORM(TCARCEMINH);

namespace {

/// Empty for a kind of document that has no program to open from here.
QString programma_del_documento(const QString& documento_origine) {
    static const std::map<QString, QString> programmi{{"primanota contabilita", "GESPRI"},
                                                      {"ddt ven", "GESDDTV"},
                                                      {"bolla ven", "GESBOLV"},
                                                      {"fattura immediata ven", "GESFAIV"},
                                                      {"fattura accompagnatoria ven", "GESFAAV"},
                                                      {"fattura differita ven", "GESFADV"},
                                                      {"nota credito ven", "GESNOCV"},
                                                      {"corrispettivo ven", "GESCORV"},
                                                      {"ddt acq", "GESDDTA"},
                                                      {"fattura acq", "GESFATA"},
                                                      {"fattura differita acq", "GESFADA"},
                                                      {"ore dipendenti", "GESCMD"}};
    const auto programma = programmi.find(documento_origine);
    return programma == programmi.end() ? QString() : programma->second;
}

} // namespace

TCARCEM::TCARCEM()
    : TDETRIGA({.tabella = "cem",
                .griglia = "select cem.documento_origine, cem.doc_progressivo_origine, cem.doc_riga_origine, "
                           "cem.progressivo, cem.cen_codice, "
                           "concat(trim(cen.descrizione1), ' ', cen.descrizione2) cen_descrizione, cem.importo_dare, "
                           "cem.importo_avere, cem.importo_dare_euro, cem.importo_avere_euro, cem.numero_documento, "
                           "cem.serie_documento, cem.data_documento, cem.tvc_codice, tvc.descrizione tvc_descrizione "
                           "from cem inner join cen on cen.codice = cem.cen_codice "
                           "left join tvc on tvc.codice = cem.tvc_codice",
                .ordinamento = "cen_codice",
                .totali = "sum(importo_dare) dare, sum(importo_avere) avere, sum(importo_dare_euro) dare_euro, "
                          "sum(importo_avere_euro) avere_euro",
                .programma_archivio = "GESCEM"}) {}

trznumericedit_zt& TCARCEM::importo(const QString& campo, const QString& etichetta) {
    return add<trzdbnumericedit_zt>(
        "v_" + campo, {.label = etichetta, .hint = etichetta + " [F11=saldo riga]", .data = {tabella, campo}});
}

void TCARCEM::FormCreate() {
    v_griglia.set_columns({{.field = "cen_codice", .title = "centro"},
                           {.field = "cen_descrizione", .title = "descrizione centro", .width = 22},
                           {.field = "numero_documento", .title = "numero", .width = 8, .format = "0;0;#"},
                           {.field = "serie_documento", .title = "serie", .width = 5},
                           {.field = "data_documento", .title = "data"},
                           {.field = "importo_dare_euro", .title = "importo dare"},
                           {.field = "importo_avere_euro", .title = "importo avere"},
                           {.field = "tvc_codice", .title = "voce"},
                           {.field = "tvc_descrizione", .title = "-", .width = 14},
                           {.field = "importo_dare", .title = "importo dare valuta"},
                           {.field = "importo_avere", .title = "importo avere valuta"}});
    pannello_parametri.set_layout(Column{riga_origine(), Row{v_cfg_tipo, v_cfg_codice, v_cfg_descrizione},
                                         Row{v_gen_codice, v_gen_descrizione1, v_gen_descrizione2}});
    pannello_totali.set_layout(Table{Row{v_totale_dare, v_riga_dare}, Row{v_totale_avere, v_riga_avere},
                                     Row{v_totale_dare_valuta, v_riga_dare_valuta},
                                     Row{v_totale_avere_valuta, v_riga_avere_valuta}});
    tab_pagina1.set_layout(Column{
        Row{v_cen_codice, v_cen_descrizione}, Row{v_tvc_codice, v_tvc_descrizione},
        Table{Row{v_importo_dare, v_importo_dare_euro}, Row{v_importo_avere, v_importo_avere_euro}}, v_descrizione});
    tab_pannello_bottoni_nuovi_base.append(v_gestione_collegato);
    formatta(2,
             {&v_importo_dare, &v_importo_avere, &v_importo_dare_euro, &v_importo_avere_euro, &v_totale_dare,
              &v_totale_avere, &v_totale_dare_valuta, &v_totale_avere_valuta, &v_riga_dare, &v_riga_avere,
              &v_riga_dare_valuta, &v_riga_avere_valuta},
             {"importo_dare", "importo_avere", "importo_dare_euro", "importo_avere_euro"});
    collega_valute(v_importo_dare, v_importo_dare_euro);
    collega_valute(v_importo_avere, v_importo_avere_euro);
    consenti_saldo({&v_importo_dare, &v_importo_avere, &v_importo_dare_euro, &v_importo_avere_euro});
    TDETRIGA::FormCreate();
}

/// An amount typed in one currency gives that in the other; from the company's, only when they are the same.
void TCARCEM::collega_valute(trznumericedit_zt& valuta, trznumericedit_zt& euro) {
    valuta.on_exit.connect([this, &valuta, &euro] {
        if (controllo && valuta.number() != variato_importo)
            euro.set_value(arrotonda_importo(divide(valuta.number(), dati.cambio)));
    });
    euro.on_exit.connect([this, &valuta, &euro] {
        if (controllo && euro.number() != variato_importo && dati.cambio == 1)
            valuta.set_value(euro.number());
    });
}

void TCARCEM::FormShow() {
    if (dati.importo_dare_valuta == 0)
        dati.importo_dare_valuta = dati.importo_dare;
    if (dati.importo_avere_valuta == 0)
        dati.importo_avere_valuta = dati.importo_avere;
    mostra_riga_documento();
    imposta_abilitazione(v_importo_dare, dati.cambio != 1);
    imposta_abilitazione(v_importo_avere, dati.cambio != 1);
    TDETRIGA::FormShow();
    if (query_codice.empty() && puo_memorizzare())
        scrivi_serie([this] { ripartisci(); });
}

void TCARCEM::mostra_riga_documento() {
    v_riga_dare.set_value(dati.importo_dare);
    v_riga_avere.set_value(dati.importo_avere);
    v_riga_dare_valuta.set_value(dati.importo_dare_valuta);
    v_riga_avere_valuta.set_value(dati.importo_avere_valuta);
    v_cfg_tipo.set_value(dati.cfg_tipo);
    v_cfg_codice.set_value(dati.cfg_codice);
    v_cfg_descrizione.set_value(
        ARC.arcdit.value("select descrizione1 from nom where codice = :codice", dati.cfg_codice));
    v_gen_codice.set_value(dati.gen_codice);
    tabella_controllo(gen, v_gen_codice);
}

void TCARCEM::ripartisci() {
    TMyQuery_zt centri = ARC.arcdit.select("select cac.cen_codice, cac.percentuale, art.tvc_codice from cac "
                                           "inner join art on art.codice = cac.art_codice "
                                           "where cac.art_codice = :art_codice order by cac.cen_codice",
                                           dati.art_codice);
    if (centri.empty())
        centri =
            ARC.arcdit.select("select * from cgc where gen_codice = :gen_codice order by cen_codice", dati.gen_codice);
    for (const auto& centro : centri) {
        const auto quota = [&](double totale) {
            return arrotonda_importo(centro["percentuale"].number() * totale / 100);
        };
        scrivi_voce({{"cen_codice", centro["cen_codice"]},
                     {"tvc_codice", centro["tvc_codice"]},
                     {"importo_dare", quota(dati.importo_dare_valuta)},
                     {"importo_avere", quota(dati.importo_avere_valuta)},
                     {"importo_dare_euro", quota(dati.importo_dare)},
                     {"importo_avere_euro", quota(dati.importo_avere)}});
    }
}

sql::Values TCARCEM::campi_riga() const {
    return {{"gen_codice", dati.gen_codice},
            {"data_registrazione", dati.data_registrazione},
            {"descrizione", dati.descrizione},
            {"numero_documento", dati.numero_documento},
            {"serie_documento", dati.serie_documento},
            {"data_documento", dati.data_documento},
            {"ese_codice", dati.ese_codice.isEmpty() ? sessione.esercizio_corrente : dati.ese_codice},
            {"cfg_tipo", dati.cfg_tipo},
            {"cfg_codice", dati.cfg_codice}};
}

void TCARCEM::assegna_saldo() {
    assegna_campi(tabella,
                  {{"importo_dare", a_saldo("importo_dare", dati.importo_dare_valuta, v_totale_dare_valuta)},
                   {"importo_avere", a_saldo("importo_avere", dati.importo_avere_valuta, v_totale_avere_valuta)},
                   {"importo_dare_euro", a_saldo("importo_dare_euro", dati.importo_dare, v_totale_dare)},
                   {"importo_avere_euro", a_saldo("importo_avere_euro", dati.importo_avere, v_totale_avere)}});
}

bool TCARCEM::controllo_quadratura() {
    const auto uguali = [](const trznumericedit_zt& riga, const trznumericedit_zt& totale) {
        return arrotonda_importo(riga.number()) == arrotonda_importo(totale.number());
    };
    if (uguali(v_riga_dare, v_totale_dare) && uguali(v_riga_avere, v_totale_avere) &&
        uguali(v_riga_dare_valuta, v_totale_dare_valuta) && uguali(v_riga_avere_valuta, v_totale_avere_valuta))
        return true;
    const QString differenza = "l'importo totale inserito per i centri \rè diverso da quello sulla riga documento";
    if (ARC.dit["analitica_obbligatoria"] != "si")
        return messaggio(msg::domanda_no, differenza + "\rconferma per proseguire") == msg::si;
    messaggio(msg::errore, differenza);
    return !puo_memorizzare();
}

void TCARCEM::FormClose() {
    TDETRIGA::FormClose();
    if (puo_memorizzare())
        ARC.arcdit.execute("delete from cem where importo_dare_euro = 0 and importo_avere_euro = 0 and "
                           "importo_dare = 0 and importo_avere = 0 and " +
                               condizione_origine("cem"),
                           origine.colonne());
}

void TCARCEM::controllo_centro(bool blocco) {
    tabella_controllo(cen, v_cen_codice, {.blocco = blocco});
}

void TCARCEM::controllo_voce(bool blocco) {
    tabella_controllo(tvc, v_tvc_codice, {.accetta_vuoto = true, .blocco = blocco});
}

void TCARCEM::visualizza_descrizioni() {
    controllo_centro(false);
    controllo_voce(false);
}

/// An entry without its centre would count in the totals and be missing from the grid.
void TCARCEM::controllo_campi() {
    controllo_centro(true);
}

void TCARCEM::controllo_edit() {
    TDETRIGA::controllo_edit();
    controllo_esercizio();
}

void TCARCEM::controllo_cancella() {
    TDETRIGA::controllo_cancella();
    controllo_esercizio();
}

void TCARCEM::controllo_esercizio() {
    const QString esercizio = tabella["ese_codice"].text();
    const bool altro_esercizio = esercizio != sessione.esercizio_corrente && esercizio != dati.ese_codice;
    if (!esiste || !(altro_esercizio || sessione.esercizio_chiuso))
        return;
    messaggio(msg::errore, altro_esercizio
                               ? "documento non modificabile perché\rl'esercizio è diverso da quello attivo"
                               : "documento non modificabile perché\rl'esercizio è stato dichiarato chiuso");
    controllo_cancella_edit = false;
}

void TCARCEM::apri_documento_origine() {
    const QString gestione = programma_del_documento(origine.documento_origine);
    if (gestione.isEmpty())
        return;
    constexpr int riga_passata = 29;
    const ScopedValue riga(sessione.valori_passati[riga_passata], origine.doc_riga_origine);
    codice_passato = origine.doc_progressivo_origine;
    esegui_programma(gestione, codice_passato);
}

} // namespace zt
