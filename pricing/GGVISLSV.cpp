#include "pricing/GGVISLSV.h"

#include "core/controlli.h"
#include "core/importi.h"
#include "core/numeri.h"

namespace zt {

ZT_REGISTER_FORM(TVISLSV);

namespace {

constexpr const char* select_listini = R"(
    select tlv.codice, tlv.descrizione tlv_descrizione, lsv.prezzo, lsv.tsm_codice, tlv.tva_codice, tva.decimali_prezzo,
        tiv_ven.percentuale tiv_percentuale_vendite, tiv_acq.percentuale tiv_percentuale_acquisti,
        tsm.descrizione tsm_descrizione, lsv.data_inizio, lsv.data_fine, tlv.iva_inclusa,
        coalesce(nullif(tlv.trl_codice, ''), nullif(ts3.trl_codice, ''), tgm.trl_codice, '') trl_codice,
        if(lsv.tsm_codice = '', lsv.prezzo, round(lsv.prezzo * tsm.percentuale_totale / 100, 6)) prezzo_netto,
        tlv.sconto_massimo, tlv.blocco_sconto_massimo,
        art.tum_codice, art.tum_codice_vendite, lsv.tum_prezzo
    from lsv
    join tlv on tlv.codice = lsv.tlv_codice
    join tva on tva.codice = tlv.tva_codice
    join art on art.codice = lsv.art_codice
    join tiv tiv_ven on tiv_ven.codice = art.tiv_codice_vendite
    join tiv tiv_acq on tiv_acq.codice = art.tiv_codice_acquisti
    join ts3 on ts3.codice = art.ts3_codice
    join tgm on tgm.codice = art.tgm_codice
    left join tsm on tsm.codice = lsv.tsm_codice
    where lsv.art_codice = :art_codice and :data between lsv.data_inizio and lsv.data_fine
    order by tlv.codice, lsv.data_inizio desc)";

std::vector<ui::GridColumn> colonne_listini() {
    const QString formato = formato_numero_vuoto(sessione.decimali_max_prezzo);
    return {{.field = "codice", .title = "listino", .width = 6},
            {.field = "tlv_descrizione", .title = "descrizione", .width = 20},
            {.field = "tva_codice", .title = "valuta", .width = 6},
            {.field = "tum_codice", .title = "u.m.", .width = 4},
            {.field = "prezzo", .width = 11, .format = formato},
            {.field = "tsm_codice", .title = "s/m", .width = 5},
            {.field = "tsm_descrizione", .title = "descrizione", .width = 12},
            {.field = "prezzo_netto", .title = "prezzo netto", .width = 11, .format = formato},
            {.field = "data_inizio", .title = "data inizio"},
            {.field = "data_fine", .title = "data fine"},
            {.field = "tum_codice_vendite", .title = "u.m. vendite"},
            {.field = "trl_codice", .title = "ricarico"},
            {.field = "tum_prezzo", .title = "prezzo u.m. vendite", .width = 16, .format = formato}};
}

/// `primo` and `secondo` are the percentages that the two discounts leave.
double prezzo_scontato(double prezzo, double primo, double secondo, bool entrambi_sul_lordo) {
    return entrambi_sul_lordo ? prezzo * arrotonda(9, primo + secondo - 100) / 100 : prezzo * primo * secondo / 10000;
}

} // namespace

TVISLSV::TVISLSV()
    : vista_prezzi({.hint = "[Invio o doppio click = gestione archivio listino]",
                    .on_enter = [this] { mostra_unita_misura(); },
                    .on_exit = [this] { v_grigliaExit(); }}) {}

void TVISLSV::FormCreate() {
    query.set_sql(select_listini);
    TFORMBASE::FormCreate();
    componi_finestra();
    for (ui::Field* campo : std::initializer_list<ui::Field*>{&v_tlv_codice, &v_trl_codice, &v_prezzo_netto})
        campo->on_enter.connect([this, campo] { valore_in_entrata = campo->value(); });
    query.after_scroll.connect([this] {
        if (!v_griglia.focused())
            return;
        mostra_unita_misura();
        calcola_prezzo_listino();
    });
}

void TVISLSV::componi_finestra() {
    v_griglia.set_columns(colonne_listini());
    Panel1.set_layout(Table{Row{v_art_codice, v_art_descrizione, v_art_tum_codice},
                            Row{v_prezzo_acquisto, v_prezzo_acquisto_netto},
                            Row{v_tsm_codice_frn, v_tsm_01_descrizione}, Row{v_tsm_codice_art, v_tsm_02_descrizione}});
    Panel1.set_enabled(false);
    Panel2.set_layout(Table{Row{v_tlv_codice, v_tlv_descrizione}, Row{v_trl_codice, v_trl_descrizione, v_prezzo_netto},
                            Row{v_prezzo_listino, v_tum_prezzo}, Row{v_tsm_codice, v_tsm_descrizione},
                            Row{v_prezzo_listino_netto, v_tum_prezzo_netto},
                            Row{v_data_inizio, Stretch{}, v_aggiorna}});
    corpo.set_layout(Column{v_griglia, Panel1, Panel2});
}

void TVISLSV::FormShow() {
    TFORMBASE::FormShow();
    if (importi_nascosti("importi_vendite")) {
        modificato = false;
        return;
    }
    Panel1.set_visible(aggiorna);
    Panel2.set_visible(aggiorna);
    if (!aggiorna)
        azzera_prezzo();
    mostra_acquisto();
    v_data_inizio.set_value(today());
    carica_listini();
    calcola_prezzo_listino();
}

void TVISLSV::visualizza_stampa_elabora() {
    tabella_controllo(tlv, v_tlv_codice);
    tabella_controllo(trl, v_trl_codice);
    tabella_controllo(tsm, v_tsm_codice);
}

void TVISLSV::carica_listini() {
    query.open(art_codice, data_validita);
}

void TVISLSV::mostra_acquisto() {
    v_art_codice.set_text(art_codice);
    tabella_controllo(art, v_art_codice);
    v_prezzo_acquisto.set_value(prezzo);
    const auto residuo = [this](TMyQuery_zt& sconto, trzedit_zt& campo, const QString& codice_sconto) {
        campo.set_text(codice_sconto);
        return tabella_controllo(sconto, campo) ? sconto["percentuale_totale"].number() : 100;
    };
    const double primo = residuo(tsm_01, v_tsm_codice_frn, tsm_codice);
    const double secondo = residuo(tsm_02, v_tsm_codice_art, tsm_codice_art);
    v_prezzo_acquisto_netto.set_value(
        arrotonda(cifre_decimali_prezzo, prezzo_scontato(prezzo, primo, secondo, sconto_imponibile_lordo == "si")));
}

void TVISLSV::mostra_unita_misura() {
    const QString unita = art["tum_codice"].text();
    v_prezzo_listino.set_label("prezzo " + unita);
    v_prezzo_listino_netto.set_label("prezzo netto " + unita);

    const QString unita_vendite = query["tum_codice_vendite"].text();
    const bool presente = !unita_vendite.isEmpty();
    v_tum_prezzo.set_label(presente ? "prezzo " + unita_vendite : QString());
    v_tum_prezzo_netto.set_label(presente ? "prezzo netto " + unita_vendite : QString());
    v_tum_prezzo.set_enabled(presente);
}

int TVISLSV::cifre_decimali() const {
    return query.empty() ? sessione.decimali_max_prezzo : query["decimali_prezzo"].integer();
}

void TVISLSV::proponi_per_listino() {
    if (tlv["trl_codice"] != "")
        v_trl_codice.set_text(tlv["trl_codice"].text());
    tabella_controllo(trl, v_trl_codice);
    calcola_prezzo_listino();
}

void TVISLSV::calcola_prezzo_listino() {
    const double base = (v_prezzo_netto.checked() ? v_prezzo_acquisto_netto : v_prezzo_acquisto).number();
    double proposta = calcola_ricarico(v_trl_codice.text(), base, cifre_decimali());
    if (tlv.is_open() && tlv["iva_inclusa"] == "si")
        proposta = arrotonda(cifre_decimali(), (1 + art["tiv_percentuale"].number() / 100) * proposta);
    v_prezzo_listino.set_value(proposta);
    calcola_prezzo_netto();
}

void TVISLSV::calcola_prezzo_netto() {
    tabella_controllo(tsm, v_tsm_codice);
    const double residuo = v_tsm_codice.text().isEmpty() ? 100 : tsm["percentuale_totale"].number();
    v_prezzo_listino_netto.set_value(arrotonda(cifre_decimali(), v_prezzo_listino.number() * residuo / 100));
    v_tum_prezzo_netto.set_value(arrotonda(cifre_decimali(), query["tum_prezzo"].number() * residuo / 100));
}

void TVISLSV::invio_griglia() {
    if (query.empty())
        return;
    if (modificabile)
        assegna_prezzo();
    else if (esegui_programma("GESLSV", Variant::List{art_codice, query["codice"], query["data_inizio"]}))
        query.refresh();
}

void TVISLSV::prendi_prezzo() {
    prezzo = prezzo_per_il_chiamante();
    tsm_codice_art = query["tsm_codice"].text();
    sconto_massimo = query["sconto_massimo"].number();
    blocco_sconto_massimo = query["blocco_sconto_massimo"].text();
    tlv_codice = query["codice"].text();
}

double TVISLSV::prezzo_per_il_chiamante() const {
    const double di_listino = query["prezzo"].number();
    if (tipo_documento != "vendite" && tipo_documento != "acquisti")
        return di_listino;
    const double aliquota =
        query[tipo_documento == "vendite" ? "tiv_percentuale_vendite" : "tiv_percentuale_acquisti"].number();
    if (listino_con_iva == "si" && query["iva_inclusa"] == "no")
        return arrotonda(sessione.decimali_max_prezzo, (aliquota + 100) * di_listino / 100);
    if (listino_con_iva == "no" && query["iva_inclusa"] == "si")
        return scorporo(di_listino, aliquota, sessione.decimali_max_prezzo);
    return di_listino;
}

void TVISLSV::scrivi_listino() {
    sql::Values valori{{"prezzo", v_prezzo_listino.number()}, {"tsm_codice", v_tsm_codice.text()}};
    if (!v_trl_codice.text().trimmed().isEmpty())
        valori.emplace_back("trl_codice", v_trl_codice.text());
    const auto lsv = scrivi_riga_listino({{"art_codice", art_codice}, {"tlv_codice", v_tlv_codice.text()}},
                                         v_data_inizio.date(), valori);
    lsvcol.crea_listini_collegati(lsv);
}

void TVISLSV::v_grigliaExit() {
    v_tlv_codice.set_text(query["codice"].text());
    if (tabella_controllo(tlv, v_tlv_codice))
        proponi_per_listino();
}

void TVISLSV::Panel2Enter() {
    v_data_inizio.set_value(today());
    v_tlv_codice.set_text(query["codice"].text());
    if (query["trl_codice"] != "")
        v_trl_codice.set_text(query["trl_codice"].text());
    visualizza_stampa_elabora();
    if (!v_trl_codice.text().isEmpty())
        calcola_prezzo_listino();
}

void TVISLSV::Panel2Exit() {
    for (TMyQuery_zt* verifica : {&tlv, &trl, &tsm})
        verifica->close();
    for (trzedit_zt* campo : std::initializer_list<trzedit_zt*>{
             &v_tlv_codice, &v_trl_codice, &v_tsm_codice, &v_prezzo_listino, &v_prezzo_listino_netto, &v_data_inizio})
        campo->clear();
}

void TVISLSV::v_tlv_codiceExit() {
    const Variant precedente = valore_in_entrata;
    if (tabella_controllo(tlv, v_tlv_codice, {.blocco = true}) && v_tlv_codice.value() != precedente)
        proponi_per_listino();
}

void TVISLSV::v_trl_codiceExit() {
    const Variant precedente = valore_in_entrata;
    tabella_controllo(trl, v_trl_codice, {.accetta_vuoto = true, .blocco = true});
    if (v_trl_codice.value() != precedente)
        calcola_prezzo_listino();
}

void TVISLSV::v_prezzo_nettoExit() {
    if (v_prezzo_netto.value() != valore_in_entrata)
        calcola_prezzo_listino();
}

void TVISLSV::v_tsm_codiceExit() {
    tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true, .blocco = true});
    calcola_prezzo_netto();
}

void TVISLSV::v_data_inizioExit() {
    if (controllo && v_data_inizio.date().empty())
        v_data_inizio.set_value(today());
}

void TVISLSV::v_aggiornaClick() {
    // A refusal takes the focus back to its field. Even a code then picked from the lookup is not written at once:
    // the price on screen was not worked out for it.
    if (!tabella_controllo(tlv, v_tlv_codice, {.blocco = true}) ||
        !tabella_controllo(trl, v_trl_codice, {.accetta_vuoto = true, .blocco = true}) ||
        !tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true, .blocco = true}) || !v_aggiorna.focused())
        return;
    scrivi_listino();
    codice = Variant::List{art_codice, v_tlv_codice.text(), v_data_inizio.date()};
    carica_listini();
    setta_fuoco(v_griglia);
}

} // namespace zt
