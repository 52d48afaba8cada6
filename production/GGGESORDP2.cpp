#include "production/GGGESORDP2.h"

#include "core/controlli.h"
#include "core/importi.h"
#include "core/numeri.h"

namespace zt {

ZT_REGISTER_FORM(TGESORDP2);

namespace {} // namespace

void TGESORDP2::FormCreate() {
    TFORMBASE::FormCreate();
    corpo.set_layout(Column{
        v_note,
        Group{"prelievo", Table{Row{v_art_codice_prelevato, v_art_descrizione_prelevato}, Row{v_quantita_prelevata},
                                Row{v_art_codice_standard, v_art_descrizione_standard}}},
        Row{Stretch{}, v_conferma}});
}

std::vector<ui::Field*> TGESORDP2::campi_riga() {
    return {&v_note, &v_art_codice_prelevato, &v_quantita_prelevata, &v_art_codice_standard};
}

void TGESORDP2::FormShow() {
    sql::Dataset& righe = form_chiamante->tabella_righe;
    tabella_lookup_collegato = &righe;
    TFORMBASE::FormShow();
    for (ui::Field* campo : campi_riga())
        campo->bind({righe, campo->name().mid(2)});
    valori_iniziali.memorizza(righe, campi_riga());

    // What was taken is recorded by the fulfilment itself once the order is fulfilled, or when its kind unloads the
    // components interactively.
    const sql::Dataset& testata = form_chiamante->tabella;
    const bool interattivo = ARC.arcdit.value("select scarico_componenti_interattivo from top where codice = :codice",
                                              testata["top_codice"]) == "si";
    if (testata["situazione"] == "evaso" || interattivo) {
        disabilita_controllo(v_art_codice_prelevato);
        disabilita_controllo(v_quantita_prelevata);
    }
    visualizza_descrizioni_tabella_lookup_collegato();
    imposta_decimali_prelevata();
    v_note.set_focus();
}

void TGESORDP2::FormKeyDown(ui::Key& key) {
    if (key.is(Qt::Key_Escape)) {
        // Unbound first, so that a text still being typed is not stored on the way out.
        for (ui::Field* campo : campi_riga())
            campo->bind({});
        valori_iniziali.ripristina();
    }
    TFORMBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Return, ui::Ctrl))
        setta_fuoco(v_conferma);
}

void TGESORDP2::visualizza_descrizioni_tabella_lookup_collegato() {
    controlla_articolo_prelevato(false);
    tabella_controllo(art_standard, v_art_codice_standard);
}

void TGESORDP2::controlla_articolo_prelevato(bool blocco) {
    tabella_controllo(art_prelevato, v_art_codice_prelevato, {.accetta_vuoto = true, .blocco = blocco});
}

void TGESORDP2::imposta_decimali_prelevata() {
    const int decimali = decimali_articolo(v_art_codice_prelevato.text());
    v_quantita_prelevata.set_decimals(decimali);
    v_quantita_prelevata.set_format(formato_numero_vuoto(decimali));
}

void TGESORDP2::v_art_codice_prelevatoExit() {
    controlla_articolo_prelevato(true);
    imposta_decimali_prelevata();
}

void TGESORDP2::v_confermaClick() {
    esegui_controllo_campi();
    controlla_articolo_prelevato(true);
    Close();
}

void apri_dati_extra_riga_ordine(TGESDOC& form) {
    const auto dialogo = ui::create<TGESORDP2>();
    if (!dialogo->esegui_form)
        return;
    dialogo->form_chiamante = &form;
    dialogo->ShowModal();
}

} // namespace zt
