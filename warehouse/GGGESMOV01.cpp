#include "warehouse/GGGESMOV01.h"

#include "core/controlli.h"
#include "warehouse/documento_origine.h"

namespace zt {

ZT_REGISTER_FORM(TGESMOV01);

namespace {

const QString formato_importi = ",0.00;-,0.00;#";

} // namespace

trzdbnumericedit_zt& TGESMOV01::totale(QString nome, QString etichetta) {
    return add<trzdbnumericedit_zt>(
        std::move(nome),
        {.label = std::move(etichetta), .width = 14, .decimals = 2, .format = formato_importi, .enabled = false});
}

trzdbnumericedit_zt& TGESMOV01::intero(QString nome, QString etichetta) {
    return add<trzdbnumericedit_zt>(std::move(nome), {.label = std::move(etichetta), .width = 10, .read_only = true});
}

void TGESMOV01::FormCreate() {
    TFORMBASE::FormCreate();
    corpo.set_layout(Column{
        v_descrizione, Row{v_importo_totale_documento_euro, v_importo_totale_spese_euro},
        Group{"documento di origine",
              Table{Row{v_documento_origine, v_gestione_collegato}, Row{v_doc_progressivo_origine, v_doc_riga_origine},
                    Row{v_doc_riga_dettaglio_origine, v_doc_riga_dettaglio_ult_origine}}},
        Row{Group{"ordine produzione", Row{v_opt_progressivo, v_produzione}},
            Group{"scarico componenti", Row{v_progressivo_componenti, v_componenti}}},
        Row{Stretch{}, v_conferma}});
    if (ARC.utn["importi_magazzino"] == "nascondi") {
        v_importo_totale_documento_euro.set_visible(false);
        v_importo_totale_spese_euro.set_visible(false);
    }
}

void TGESMOV01::FormShow() {
    TFORMBASE::FormShow();
    sql::Dataset& testata = form_chiamante->tabella;
    for (ui::Field* campo : std::initializer_list<ui::Field*>{
             &v_descrizione, &v_importo_totale_documento_euro, &v_importo_totale_spese_euro, &v_documento_origine,
             &v_doc_progressivo_origine, &v_doc_riga_origine, &v_doc_riga_dettaglio_origine,
             &v_doc_riga_dettaglio_ult_origine, &v_opt_progressivo, &v_progressivo_componenti})
        campo->bind({testata, campo->name().mid(2)});
    v_gestione_collegato.set_enabled(testata["documento_origine"] != "");
    v_produzione.set_enabled(testata["opt_progressivo"].integer() != 0);
    v_componenti.set_enabled(testata["progressivo_componenti"].integer() != 0);
    v_descrizione.set_focus();
}

void TGESMOV01::FormKeyDown(ui::Key& key) {
    if (key.is(Qt::Key_Escape) && form_chiamante->tabella.state() != sql::State::browse)
        form_chiamante->tabella.cancel();
    TFORMBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Return, ui::Ctrl))
        setta_fuoco(v_conferma);
}

void TGESMOV01::v_gestione_collegatoClick() {
    const sql::Dataset& testata = form_chiamante->tabella;
    const QString documento = testata["documento_origine"].text();
    if (documento == "movimenti magazzino") {
        messaggio(msg::errore, "non è possibile gestire il documento collegato\rperchè il programma è già in "
                               "esecuzione\r\rannotare il numero progressivo: " +
                                   v_doc_progressivo_origine.text() +
                                   "\re moficare il documento direttamente da questo programma");
        return;
    }
    if (const QString programma = programma_documento_origine(documento); !programma.isEmpty())
        esegui_programma(programma, testata["doc_progressivo_origine"]);
}

void TGESMOV01::v_produzioneClick() {
    esegui_programma("GESORDP", form_chiamante->tabella["opt_progressivo"]);
}

void TGESMOV01::v_componentiClick() {
    esegui_programma("GESMOV", form_chiamante->tabella["progressivo_componenti"]);
}

void apri_dati_extra_testata_movimento(TGESARC& form) {
    const auto dialogo = ui::create<TGESMOV01>();
    if (!dialogo->esegui_form)
        return;
    dialogo->form_chiamante = &form;
    dialogo->ShowModal();
}

} // namespace zt
