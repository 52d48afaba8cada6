#include "forms/details/GGCARCMM.h"

#include "core/controlli.h"
#include "core/importi.h"
#include "core/numeri.h"

namespace zt {

ZT_REGISTER_FORM(TCARCMM);
ZT_REGISTER_FORM(TCARCMMINH);

void controlla_articolo_commessa(const QString& art_codice, const QString& cms_codice) {
    if (art_codice.isEmpty() || ARC.dit["controllo_commesse_ordini"] != "si" ||
        ARC.arcdit.exists("select ovr.id from ovr where art_codice = :art_codice and cms_codice = :cms_codice "
                          "union all select opt.id from opt "
                          "where opt.art_codice = :art_codice and opt.cms_codice = :cms_codice "
                          "union all select opr.id from opr inner join opt on opt.progressivo = opr.progressivo "
                          "where opr.art_codice = :art_codice and opt.cms_codice = :cms_codice limit 1",
                          art_codice, cms_codice))
        return;
    const QString avviso =
        "l'articolo [" + art_codice + "] non è previsto negli ordini collegati alla commessa [" + cms_codice + "]";
    // Postings call it within their document's transaction, whose locks must not wait on the user.
    messaggio_dopo_transazione(msg::avviso, avviso);
}

TCARCMM::TCARCMM()
    : TDETRIGA({.tabella = "cmm",
                .griglia = "select cmm.documento_origine, cmm.doc_progressivo_origine, cmm.doc_riga_origine, "
                           "cmm.progressivo, cmm.cms_codice, "
                           "concat(trim(cms.descrizione1), ' ', cms.descrizione2) cms_descrizione, cmm.tipologia, "
                           "cmt.descrizione cmt_descrizione, cmm.quantita, cmm.importo "
                           "from cmm inner join cms on cms.codice = cmm.cms_codice "
                           "inner join cmt on cmt.cms_codice = cmm.cms_codice and cmt.tipologia = cmm.tipologia",
                .ordinamento = "cms_codice",
                .totali = "sum(importo) importo_totale, sum(quantita) quantita_totale",
                .programma_archivio = "GESCMM"}) {}

void TCARCMM::FormCreate() {
    v_griglia.set_columns({{.field = "cms_codice", .title = "commessa", .width = 14},
                           {.field = "cms_descrizione", .title = "descrizione commessa", .width = 26},
                           {.field = "tipologia", .title = "sottocommessa", .width = 14},
                           {.field = "cmt_descrizione", .title = "descrizione", .width = 22},
                           {.field = "quantita", .title = "quantità"},
                           {.field = "importo"}});
    pannello_parametri.set_layout(riga_origine());
    pannello_totali.set_layout(Table{Row{v_quantita_totale, v_importo_totale}, Row{v_quantita_riga, v_importo_riga}});
    tab_pagina1.set_layout(Column{Row{v_cms_codice, v_cms_descrizione1}, Row{v_tipologia, v_cmt_descrizione},
                                  Row{v_costo_ricavo, v_quantita, v_importo}, Row{v_descrizione, v_data_competenza},
                                  Row{v_art_codice, v_art_descrizione},
                                  Row{v_cfg_tipo, v_cfg_codice, v_cfg_descrizione}});
    formatta(sessione.decimali_max_quantita, {&v_quantita, &v_quantita_totale, &v_quantita_riga}, {"quantita"});
    formatta(2, {&v_importo, &v_importo_totale, &v_importo_riga}, {"importo"});
    consenti_saldo({&v_costo_ricavo, &v_quantita, &v_importo});
    TDETRIGA::FormCreate();
}

void TCARCMM::FormShow() {
    v_importo_riga.set_value(dati.importo);
    v_quantita_riga.set_value(dati.quantita);
    TDETRIGA::FormShow();
    const QString articolo = tabella.empty() ? dati.art_codice : tabella["art_codice"].text();
    imposta_abilitazione(v_quantita, !articolo.trimmed().isEmpty());
    if (!v_quantita.read_only())
        cifre_decimali_quantita = decimali_articolo(articolo);
}

sql::Values TCARCMM::campi_riga() const {
    return {{"cfg_tipo", dati.cfg_tipo},
            {"cfg_codice", dati.cfg_codice},
            {"art_codice", dati.art_codice},
            {"data_registrazione", dati.data_registrazione},
            {"descrizione", dati.descrizione},
            {"numero_documento", dati.numero_documento},
            {"serie_documento", dati.serie_documento},
            {"data_documento", dati.data_documento},
            {"costo_ricavo", dati.costo_ricavo},
            {"cms_codice", dati.cms_codice},
            {"tipologia", dati.tipologia}};
}

void TCARCMM::visualizza_descrizioni() {
    tabella_controllo(cms, v_cms_codice);
    controllo_sottocommessa(false);
    tabella_controllo(art, v_art_codice);
    tabella_controllo(cfg, v_cfg_codice, {.chiavi = {v_cfg_tipo.value()}});
}

/// An entry without its job order would count in the totals and be missing from the grid.
void TCARCMM::controllo_campi() {
    tabella_controllo(cms, v_cms_codice, {.blocco = true});
    controllo_sottocommessa(true);
}

void TCARCMM::controllo_sottocommessa(bool blocco) {
    tabella_controllo(cmt, v_tipologia, {.blocco = blocco, .chiavi = {v_cms_codice.value()}});
}

void TCARCMM::set_codice_archivio() {
    if (v_tipologia.focused())
        codice_archivio = Variant::List{v_cms_codice.value(), v_tipologia.value()};
}

void TCARCMM::v_cms_codiceEnter() {
    visualizza_descrizioni();
    variato_stringa = v_cms_codice.text();
    visarc_filtro_01 = "si";
    visarc_filtro_02 = v_cfg_tipo.text() == "C" ? v_cfg_codice.text() : QString();
}

void TCARCMM::v_cms_codiceExit() {
    const QString precedente = variato_stringa; // a refused code is entered again, which would forget it
    tabella_controllo(cms, v_cms_codice, {.blocco = true});
    if (!controllo)
        return;
    controlla_articolo_commessa(dati.art_codice, v_cms_codice.text());
    if (cms["chiusa"] == "si")
        messaggio(msg::avviso, "la commessa è chiusa");
    if (v_cms_codice.text() != precedente) {
        v_tipologia.set_value(cms["cmt_codice"]);
        controllo_sottocommessa(false);
    }
}

void TCARCMM::v_tipologiaEnter() {
    visarc_filtro_01 = v_cms_codice.text();
    visarc_filtro_02 = Variant();
}

void TCARCMM::v_quantitaExit() {
    if (!controllo)
        return;
    arrotonda_quantita(v_quantita, cifre_decimali_quantita);
    if (arrotonda(4, v_quantita.number()) != arrotonda(4, variato_importo) && dati.quantita != 0)
        v_importo.set_value(arrotonda_importo(dati.importo / dati.quantita * v_quantita.number()));
}

void TCARCMM::v_descrizioneKeyDown(ui::Key& key) {
    if (key.take(Qt::Key_F7) && !dati.descrizione_passata.isEmpty())
        v_descrizione.set_value(dati.descrizione_passata);
}

void TCARCMM::assegna_saldo() {
    tabella["quantita"] = arrotonda(4, a_saldo("quantita", dati.quantita, v_quantita_totale));
    tabella["importo"] = arrotonda_importo(a_saldo("importo", dati.importo, v_importo_totale));
}

bool TCARCMM::controllo_quadratura() {
    if (arrotonda_importo(dati.importo) != arrotonda_importo(v_importo_totale.number()))
        return accetta_differenza("l'importo totale inserito per le commesse: ", v_importo_totale.number(),
                                  "è diverso da quello sulla riga documento: ", dati.importo, 2);
    return arrotonda(4, dati.quantita) == arrotonda(4, v_quantita_totale.number()) ||
           accetta_differenza("la quantità totale inserita per le commesse: ", v_quantita_totale.number(),
                              "è diversa da quella sulla riga documento: ", dati.quantita,
                              sessione.decimali_max_quantita);
}

} // namespace zt
