#include "warehouse/GGGESMOV02.h"

#include "core/controlli.h"
#include "warehouse/ZZTMA_TAG.h"

namespace zt {

ZT_REGISTER_FORM(TGESMOV02);

trzdbnumericedit_zt& TGESMOV02::valore(QString nome, QString etichetta) {
    return add<trzdbnumericedit_zt>(std::move(nome),
                                    {.label = std::move(etichetta), .width = 14, .format = ",0.00;-,0.00;#"});
}

trzdbedit_zt& TGESMOV02::impianto(QString nome, QString etichetta, QString aiuto) {
    const bool codice = nome == "v_punto_vendita";
    return add<trzdbedit_zt>(
        std::move(nome),
        {.label = std::move(etichetta),
         .hint = std::move(aiuto),
         .width = codice ? 10 : 40,
         .lookcoll = codice ? collegamento_archivio{.table = "pvvr", .visname = "PVVVEN"} : collegamento_archivio{},
         .on_enter = [this] { visarc_filtro_01 = form_chiamante->tabella["cfg_codice"]; },
         .on_exit = [this] { controlla_impianto(); }});
}

void TGESMOV02::FormCreate() {
    TFORMBASE::FormCreate();
    pannello_valori.set_layout(Table{Row{v_quantita_entrate, v_quantita_uscite, v_DOC_RIGA_ORIGINE},
                                     Row{v_importo_euro, v_importo_spese_euro}});
    corpo.set_layout(
        Column{v_descrizione, Row{v_tma_codice, v_tma_descrizione}, pannello_valori,
               Group{"commessa", Table{Row{v_cms_codice, v_cms_descrizione}, Row{v_tipologia, v_cmt_descrizione}}},
               Group{"imbottigliamento", Table{Row{v_punto_vendita, v_pvvt_cli_codice, v_pvvr_ind_codice},
                                               v_contrassegno_doc, v_attestato_idoneita, v_note_imbottigliamento}},
               Row{Stretch{}, v_conferma}});
    if (ARC.utn["importi_magazzino"] == "nascondi") {
        v_importo_euro.set_visible(false);
        v_importo_spese_euro.set_visible(false);
    }
}

void TGESMOV02::FormShow() {
    sql::Dataset& righe = form_chiamante->tabella_righe;
    tabella_lookup_collegato = &righe;
    TFORMBASE::FormShow();
    for (ui::Field* campo : std::initializer_list<ui::Field*>{
             &v_descrizione, &v_tma_codice, &v_quantita_entrate, &v_quantita_uscite, &v_importo_euro,
             &v_importo_spese_euro, &v_DOC_RIGA_ORIGINE, &v_cms_codice, &v_tipologia, &v_punto_vendita,
             &v_contrassegno_doc, &v_attestato_idoneita, &v_note_imbottigliamento})
        campo->bind({righe, campo->name().mid(2).toLower()});
    for (trzdbnumericedit_zt* campo : {&v_quantita_entrate, &v_quantita_uscite}) {
        campo->set_decimals(sessione.decimali_max_quantita);
        campo->set_format(",0.00;-,0.00;#");
    }
    for (trzdbnumericedit_zt* campo : {&v_importo_euro, &v_importo_spese_euro})
        campo->set_decimals(2);

    if (!tma_codice_agente().isEmpty())
        disabilita_controllo(v_tma_codice);
    visualizza_descrizioni_tabella_lookup_collegato();

    const sql::Dataset& testata = form_chiamante->tabella;
    if (testata["cfg_tipo"] != "C")
        disabilita_controllo(v_punto_vendita);
    const bool imbottigliamento = ARC.arcdit.value("select registro_imbottigliamento from tmo where codice = :codice",
                                                   testata["tmo_codice"]) == "si";
    if (!imbottigliamento) {
        disabilita_controllo(v_contrassegno_doc);
        disabilita_controllo(v_attestato_idoneita);
    }
    v_descrizione.set_focus();
}

void TGESMOV02::FormKeyDown(ui::Key& key) {
    if (key.is(Qt::Key_Escape) && form_chiamante->tabella_righe.state() != sql::State::browse)
        form_chiamante->tabella_righe.cancel();
    TFORMBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Return, ui::Ctrl))
        setta_fuoco(v_conferma);
}

void TGESMOV02::visualizza_descrizioni_tabella_lookup_collegato() {
    controlla_deposito(false);
    controlla_commessa(false);
    controlla_sottocommessa(false);
    tabella_controllo(pvvr, v_punto_vendita);
}

void TGESMOV02::controllo_campi() {
    controlla_deposito(true);
    controlla_commessa(true);
    controlla_sottocommessa(true);
    controlla_impianto();
}

void TGESMOV02::controlla_deposito(bool blocco) {
    tabella_controllo(tma, v_tma_codice, {.blocco = blocco});
}

void TGESMOV02::controlla_commessa(bool blocco) {
    tabella_controllo(cms, v_cms_codice, {.accetta_vuoto = true, .blocco = blocco});
}

void TGESMOV02::controlla_sottocommessa(bool blocco) {
    // Both empty are no job order; a job order needs one of its sub-orders.
    const QString commessa = v_cms_codice.text();
    tabella_controllo(cmt, v_tipologia, {.accetta_vuoto = commessa.isEmpty(), .blocco = blocco, .chiavi = {commessa}});
}

void TGESMOV02::controlla_impianto() {
    if (!tabella_controllo(pvvr, v_punto_vendita, {.accetta_vuoto = true, .blocco = true}) ||
        v_punto_vendita.text().isEmpty() || !controllo)
        return;
    if (pvvr["cli_codice"] != form_chiamante->tabella["cfg_codice"]) {
        messaggio(msg::errore, "il cliente dell'impianto non corrisponde a quello del movimento");
        v_punto_vendita.set_focus();
        throw Abort{};
    }
}

void TGESMOV02::v_cms_codiceExit() {
    controlla_commessa(true);
    if (!controllo)
        return;
    if (cms["chiusa"] == "si")
        messaggio(msg::avviso, "la commessa è chiusa");
    if (v_cms_codice.text() != commessa_in_entrata) {
        v_tipologia.set_value(cms["cmt_codice"]);
        controlla_sottocommessa(false);
    }
}

void apri_dati_extra_riga_movimento(TGESDOC& form) {
    const auto dialogo = ui::create<TGESMOV02>();
    if (!dialogo->esegui_form)
        return;
    dialogo->form_chiamante = &form;
    dialogo->ShowModal();
}

} // namespace zt
