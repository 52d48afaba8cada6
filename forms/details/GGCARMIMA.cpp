#include "forms/details/GGCARMIMA.h"

#include "core/contatori.h"
#include "core/controlli.h"
#include "core/numeri.h"
#include "core/programmi.h"
#include "core/record.h"
#include "platform/base/number.h"
#include "platform/base/scoped.h"

namespace zt {

ZT_REGISTER_FORM(TCARMIMA);

ui::Layout TCARMIMA::disposizione() {
    return Column{pannello_parametri, pannello_codice, pannello_totali,
                  Row{Grow{pannello_campi}, pannello_bottoni_nuovi}};
}

void TCARMIMA::FormCreate() {
    tabella.set_sql("select * from mima where progressivo = :progressivo");
    testo_query_codice = "select mima.progressivo, mima.bima_codice, "
                         "concat(trim(bima.descrizione1), ' ', bima.descrizione2) bima_descrizione, "
                         "mima.importo_valuta, mima.importo, mima.tipo_documento, mima.sezione_iva, "
                         "mima.numero_documento, mima.serie_documento, mima.data_documento, mima.numero_protocollo, "
                         "mima.serie_protocollo, mima.data_protocollo, cfg.descrizione1 cfg_descrizione from mima "
                         "left join bima on bima.codice = mima.bima_codice "
                         "left join cfg on cfg.cfg_tipo = mima.cfg_tipo and cfg.cfg_codice = mima.cfg_codice "
                         "where mima.pnr_progressivo = :pnr_progressivo and mima.pnr_riga = :pnr_riga";
    inserisci_progressivo = true;
    const QString formato = formato_numero_vuoto(sessione.decimali_importo);
    v_griglia.set_columns({{.field = "bima_codice", .title = "bene", .width = 10},
                           {.field = "bima_descrizione", .title = "descrizione bene", .width = 24},
                           {.field = "importo_valuta", .title = "importo valuta", .format = formato},
                           {.field = "importo", .format = formato},
                           {.field = "tipo_documento", .title = "tipo documento", .width = 14},
                           {.field = "sezione_iva", .title = "sezione iva"},
                           {.field = "numero_documento", .title = "numero", .width = 8, .format = "0;0;#"},
                           {.field = "serie_documento", .title = "serie", .width = 5},
                           {.field = "data_documento", .title = "data"},
                           {.field = "numero_protocollo", .title = "protocollo", .width = 8, .format = "0;0;#"},
                           {.field = "serie_protocollo", .title = "serie", .width = 5},
                           {.field = "data_protocollo", .title = "data protocollo"}});
    pannello_parametri.set_layout(Column{Row{v_pnr_progressivo, v_pnr_riga, v_tipo_documento, v_sezione_iva},
                                         Row{v_gen_codice, v_gen_descrizione},
                                         Row{v_cfg_tipo, v_cfg_codice, v_cfg_descrizione}});
    pannello_totali.set_layout(Table{Row{v_totale, v_riga}, Row{v_totale_valuta, v_riga_valuta}});
    tab_pagina1.set_layout(Column{Row{v_bima_codice, v_bima_descrizione}, Row{v_importo, v_importo_valuta}, v_note});
    tab_pannello_bottoni_nuovi_base.append(v_gestione_collegato);
    for (trznumericedit_zt* campo :
         {&v_totale, &v_totale_valuta, &v_riga, &v_riga_valuta, static_cast<trznumericedit_zt*>(&v_importo),
          static_cast<trznumericedit_zt*>(&v_importo_valuta)}) {
        campo->set_decimals(sessione.decimali_importo);
        campo->set_format(formato);
    }
    for (trznumericedit_zt* campo : {&v_importo, &v_importo_valuta}) {
        campo->on_enter.connect([this, campo] {
            variato_importo = campo->number();
            v_tool_saldo.set_enabled(true);
        });
        campo->on_exit.connect([this] { v_tool_saldo.set_enabled(false); });
    }
    v_importo.on_exit.connect([this] { v_importoExit(); });
    v_importo_valuta.on_exit.connect([this] { v_importo_valutaExit(); });
    v_tool_saldo.set_enabled(false);
    toolbar.append_separator();
    toolbar.append(v_tool_saldo);
    TGESGRD::FormCreate();
    ordinamento = "bima_codice";
    secondo_campo_ordinamento = "progressivo";
}

void TCARMIMA::FormShow() {
    const Variant::List chiave = codice.list();
    pnr_progressivo = chiave.empty() ? 0 : chiave[0].integer();
    pnr_riga = chiave.size() < 2 ? 0 : chiave[1].integer();
    if (cambio == 0)
        cambio = 1;
    v_riga.set_value(importo);
    v_riga_valuta.set_value(importo_valuta != 0 ? importo_valuta : importo);
    v_pnr_progressivo.set_value(pnr_progressivo);
    v_pnr_riga.set_value(pnr_riga);
    v_tipo_documento.set_value(tipo_documento);
    v_sezione_iva.set_value(sezione_iva);
    v_gen_codice.set_value(gen_codice);
    tabella_controllo(gen, v_gen_codice, {.accetta_vuoto = true});
    v_cfg_tipo.set_value(cfg_tipo);
    v_cfg_codice.set_value(cfg_codice);
    v_cfg_descrizione.set_value(ARC.arcdit.value(
        "select descrizione1 from cfg where cfg_tipo = :cfg_tipo and cfg_codice = :cfg_codice", cfg_tipo, cfg_codice));
    if (cambio == 1)
        disabilita_controllo(v_importo_valuta);
    aggiorna_totali();
    TGESGRD::FormShow();
}

void TCARMIMA::FormKeyDown(ui::Key& key) {
    TGESGRD::FormKeyDown(key);
    if (v_tool_saldo.enabled() && key.take(Qt::Key_F11))
        saldo_riga();
}

void TCARMIMA::esegui_query_codice() {
    query_codice.bind_named({{"pnr_progressivo", pnr_progressivo}, {"pnr_riga", pnr_riga}});
    TGESGRD::esegui_query_codice();
}

void TCARMIMA::aggiorna_totali() {
    apri_query(totali, Variant::List{pnr_progressivo, pnr_riga});
}

void TCARMIMA::pannello_codiceExit() {
    // Leaving an empty grid in any way starts the first split.
    if (controllo && query_codice.empty() && progressivo_inserimento_record == 0)
        progressivo_inserimento_record = setta_valore_generatore(ARC.arcdit, "MIMA_PROGRESSIVO");
    TGESGRD::pannello_codiceExit();
}

void TCARMIMA::assegna_codice() {
    codice =
        progressivo_inserimento_record != 0 ? progressivo_inserimento_record : query_codice["progressivo"].integer();
}

/// A new split takes the journal row's document.
void TCARMIMA::inizializza_record() {
    TGESGRD::inizializza_record();
    tabella["tipo_documento"] = tipo_documento;
    tabella["sezione_iva"] = sezione_iva;
    tabella["data_protocollo"] = data_protocollo;
    tabella["numero_protocollo"] = numero_protocollo;
    tabella["serie_protocollo"] = serie_protocollo;
    tabella["data_documento"] = data_documento;
    tabella["numero_documento"] = numero_documento;
    tabella["serie_documento"] = serie_documento;
    tabella["cfg_tipo"] = cfg_tipo;
    tabella["cfg_codice"] = cfg_codice;
    tabella["pnr_progressivo"] = pnr_progressivo;
    tabella["pnr_riga"] = pnr_riga;
}

/// The first split of the row is proposed for the whole of it.
void TCARMIMA::pannello_campiEnter() {
    TGESGRD::pannello_campiEnter();
    if (!esiste && query_codice.empty() && tabella.editing()) {
        tabella["importo_valuta"] = v_riga_valuta.number();
        tabella["importo"] = importo;
    }
}

void TCARMIMA::controllo_bene(bool blocco) {
    tabella_controllo(bima, v_bima_codice, {.blocco = blocco});
    if (!blocco || !controllo || bima["venduto"].is_null())
        return;
    if (messaggio(msg::domanda_no, "il bene è stato venduto\rconferma l'operazione") != msg::si) {
        v_bima_codice.set_focus();
        throw Abort{};
    }
}

/// A split without its good would count in the totals and belong to no good.
void TCARMIMA::controllo_campi() {
    tabella_controllo(bima, v_bima_codice, {.blocco = true});
}

void TCARMIMA::visualizza_descrizioni() {
    controllo_bene(false);
}

void TCARMIMA::v_importoExit() {
    if (controllo && v_importo.number() != variato_importo && cambio == 1 && modifica_dataset(tabella))
        tabella["importo_valuta"] = v_importo.number();
}

void TCARMIMA::v_importo_valutaExit() {
    if (controllo && v_importo_valuta.number() != variato_importo && modifica_dataset(tabella))
        tabella["importo"] = arrotonda_importo(divide(v_importo_valuta.number(), cambio));
}

/// The split takes what the others leave of the row. The totals are those stored, so the split's stored amounts go
/// back into them, whatever is typed or proposed now: 0 for a new split.
void TCARMIMA::saldo_riga() {
    if (modifica_dataset(tabella)) {
        tabella["importo_valuta"] = arrotonda_importo(v_riga_valuta.number() - v_totale_valuta.number() +
                                                      tabella["importo_valuta"].old_value().number());
        tabella["importo"] =
            arrotonda_importo(v_riga.number() - v_totale.number() + tabella["importo"].old_value().number());
        // Leaving the field must not take the balance for a typed value, and derive the other from it again.
        if (const trzedit_zt* campo = campo_attivo())
            variato_importo = campo->value().number();
    }
    v_griglia.set_focus();
}

void TCARMIMA::v_grigliaEnter() {
    TGESGRD::v_grigliaEnter();
    aggiorna_totali();
}

void TCARMIMA::after_post() {
    TGESGRD::after_post();
    if (!tiv_codice.isEmpty() &&
        ARC.arcdit.value("select escluso_iva_del_margine_analitica from tiv where codice = :codice", tiv_codice) ==
            "si")
        ARC.arcdit.execute("update bima set tiv_codice = :tiv_codice where codice = :codice", tiv_codice,
                           tabella["bima_codice"]);
    aggiorna_totali();
}

void TCARMIMA::after_delete() {
    TGESGRD::after_delete();
    aggiorna_totali();
}

bool TCARMIMA::FormCloseQuery() {
    try {
        aggiorna_totali();
    } catch (const Error&) {
        // Without the database nothing can be mended here: the user must be able to leave.
        return TGESGRD::FormCloseQuery();
    }
    const bool uguali = arrotonda_importo(v_totale.number()) == arrotonda_importo(v_riga.number()) &&
                        arrotonda_importo(v_totale_valuta.number()) == arrotonda_importo(v_riga_valuta.number());
    if (!uguali && messaggio(msg::domanda_no, "l'importo totale inserito per i beni \rè diverso da quello sulla riga "
                                              "del movimento contabile\rconferma per proseguire") != msg::si)
        return false;
    return TGESGRD::FormCloseQuery();
}

void TCARMIMA::apri_primanota() {
    constexpr int riga_passata = 29;
    const ScopedValue riga(sessione.valori_passati[riga_passata], Variant(pnr_riga));
    codice_passato = pnr_progressivo;
    esegui_programma("GESPRI", codice_passato);
}

} // namespace zt
