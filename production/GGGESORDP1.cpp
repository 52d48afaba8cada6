#include "production/GGGESORDP1.h"

#include "core/controlli.h"
#include "core/numeri.h"
#include "core/programmi.h"
#include "production/GGVISOVR01.h"

namespace zt {

ZT_REGISTER_FORM(TGESORDP1);

namespace {

/// The row of the document form's `sessione.valori_passati` that it starts on.
constexpr int riga_passata = 29;

} // namespace

trzdbnumericedit_zt& TGESORDP1::numero(QString nome, QString etichetta, int decimali) {
    return add<trzdbnumericedit_zt>(
        std::move(nome),
        {.label = std::move(etichetta), .width = 14, .decimals = decimali, .format = formato_numero_vuoto(decimali)});
}

void TGESORDP1::FormCreate() {
    TFORMBASE::FormCreate();
    corpo.set_layout(
        Column{v_descrizione,
               Group{"ordine cliente",
                     Column{Row{v_ovr_progressivo, v_ovr_riga, v_gestione_ordine_cliente}, v_ovr_descrizione}},
               Group{"origine", Table{Row{v_art_codice_semilavorato, v_art_descrizione_semilavorato},
                                      Row{v_progressivo_finito, v_opt_descrizione},
                                      Row{v_art_codice_finito, v_art_descrizione_finito},
                                      Row{v_tda_codice_ordine, v_tda_descrizione}}},
               Group{"etichetta", Table{Row{v_peso_lordo_etichetta, v_peso_netto_etichetta},
                                        Row{v_quantita_etichetta, v_numero_colli_etichetta},
                                        Row{v_data_etichetta, v_progressivo_etichetta}}},
               Row{Stretch{}, v_conferma}});
}

std::vector<ui::Field*> TGESORDP1::campi_testata() {
    return {&v_descrizione,
            &v_ovr_progressivo,
            &v_ovr_riga,
            &v_art_codice_semilavorato,
            &v_progressivo_finito,
            &v_art_codice_finito,
            &v_tda_codice_ordine,
            &v_peso_lordo_etichetta,
            &v_peso_netto_etichetta,
            &v_quantita_etichetta,
            &v_numero_colli_etichetta,
            &v_data_etichetta,
            &v_progressivo_etichetta};
}

void TGESORDP1::FormShow() {
    sql::Dataset& record = testata();
    tabella_lookup_collegato = &record;
    TFORMBASE::FormShow();
    for (ui::Field* campo : campi_testata())
        campo->bind({record, campo->name().mid(2)});
    valori_iniziali.memorizza(record, campi_testata());
    abilita_articolo_finito();
    visualizza_descrizioni_tabella_lookup_collegato();
    v_descrizione.set_focus();
}

void TGESORDP1::FormKeyDown(ui::Key& key) {
    if (key.is(Qt::Key_Escape)) {
        // Unbound first, so that a text still being typed is not stored on the way out.
        for (ui::Field* campo : campi_testata())
            campo->bind({});
        valori_iniziali.ripristina();
    }
    TFORMBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Return, ui::Ctrl))
        setta_fuoco(v_conferma);
}

void TGESORDP1::visualizza_descrizioni_tabella_lookup_collegato() {
    controlla_articolo(art, v_art_codice_semilavorato, false);
    controlla_articolo(art_finito, v_art_codice_finito, false);
    controlla_documento_ordine(false);
    controlla_ordine_finito(false);
    controlla_ordine_cliente(false);
    controlla_riga_ordine_cliente(false);
}

void TGESORDP1::controllo_campi() {
    controlla_articolo(art, v_art_codice_semilavorato, true);
    controlla_ordine_finito(true);
    controlla_articolo(art_finito, v_art_codice_finito, true);
    controlla_documento_ordine(true);
    controlla_ordine_cliente(true);
    controlla_riga_ordine_cliente(true);
}

void TGESORDP1::controlla_articolo(TMyQuery_zt& query, trzedit_zt& campo, bool blocco) {
    tabella_controllo(query, campo, {.accetta_vuoto = true, .blocco = blocco});
}

void TGESORDP1::controlla_documento_ordine(bool blocco) {
    tabella_controllo(tda, v_tda_codice_ordine, {.accetta_vuoto = true, .blocco = blocco});
}

void TGESORDP1::controlla_ordine_finito(bool blocco) {
    if (v_progressivo_finito.integer() == 0) {
        opt.close();
        return;
    }
    tabella_controllo(opt, v_progressivo_finito, {.blocco = blocco});
}

void TGESORDP1::abilita_articolo_finito() {
    imposta_abilitazione(v_art_codice_finito, v_progressivo_finito.integer() == 0);
}

void TGESORDP1::v_progressivo_finitoExit() {
    controlla_ordine_finito(true);
    abilita_articolo_finito();
    if (!controllo || v_progressivo_finito.number() == variato_importo || v_progressivo_finito.integer() == 0 ||
        !modifica_dataset(testata()))
        return;
    testata()["art_codice_finito"] = opt["art_codice"];
    controlla_articolo(art_finito, v_art_codice_finito, false);
}

void TGESORDP1::controlla_ordine_cliente(bool blocco) {
    const int progressivo = v_ovr_progressivo.integer();
    if (progressivo == 0) {
        v_ovr_descrizione.set_text("");
        return;
    }
    ovt.open(progressivo);
    v_ovr_descrizione.set_text(ovt.empty() ? "codice inesistente" : ovt["descrizione"].text());
    if (ovt.empty() && blocco && controllo)
        rifiuta_ordine_cliente(false);
}

void TGESORDP1::controlla_riga_ordine_cliente(bool blocco) {
    const int progressivo = v_ovr_progressivo.integer();
    const int riga = v_ovr_riga.integer();
    if (progressivo == 0 && riga == 0) {
        v_ovr_descrizione.set_text("");
        return;
    }
    ovr.open(progressivo, riga);
    if (ovr.empty()) {
        v_ovr_descrizione.set_text("codice inesistente");
        if (blocco && controllo)
            rifiuta_ordine_cliente(true);
        return;
    }
    if (blocco && controllo && ovr["art_codice"].text() != testata()["art_codice"].text()) {
        messaggio(msg::errore, "il codice articolo della riga dell'ordine cliente\r"
                               "è diverso da quello utilizzato nell'ordine di produzione");
        rifiuta_ordine_cliente(true);
    }
}

void TGESORDP1::rifiuta_ordine_cliente(bool anche_riga) {
    if (modifica_dataset(testata())) {
        testata()["ovr_progressivo"] = 0;
        if (anche_riga)
            testata()["ovr_riga"] = 0;
    }
    v_ovr_progressivo.set_focus();
    throw Abort{};
}

void TGESORDP1::visualizza_collegato(bool obbligatorio) {
    if (!v_ovr_progressivo.focused())
        return TFORMBASE::visualizza_collegato(obbligatorio);
    const auto scelta = ui::create<TVISOVR01>();
    if (!scelta->esegui_form)
        return;
    scelta->art_codice = testata()["art_codice"].text();
    scelta->chiamante = "gesordp1";
    scelta->ShowModal();
    if (scelta->progressivo == 0 || !modifica_dataset(testata()))
        return;
    testata()["ovr_progressivo"] = scelta->progressivo;
    testata()["ovr_riga"] = scelta->riga;
    controlla_ordine_cliente(false);
}

void TGESORDP1::v_gestione_ordine_clienteClick() {
    const int progressivo = v_ovr_progressivo.integer();
    if (progressivo == 0)
        return;
    sessione.valori_passati[riga_passata] = v_ovr_riga.integer();
    esegui_programma("GESORDV", progressivo);
}

void TGESORDP1::v_confermaClick() {
    esegui_controllo_campi();
    Close();
}

void apri_dati_extra_testata_ordine(TGESDOC& form) {
    const auto dialogo = ui::create<TGESORDP1>();
    if (!dialogo->esegui_form)
        return;
    dialogo->form_chiamante = &form;
    dialogo->ShowModal();
}

} // namespace zt
