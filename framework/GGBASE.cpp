#include "framework/GGBASE.h"

#include "framework/GGIMPALF.h"
#include "framework/diritti.h"

#include <QWidget>

namespace zt {
namespace {

/// A setting of the user; empty before the login.
Variant impostazione_utente(const char* nome) {
    return ARC.utn.is_open() ? ARC.utn[nome].value() : Variant();
}

double fattore_da_percentuale(int percentuale) {
    if (percentuale <= 0)
        return 1;
    return percentuale == 105 ? 1.04 : percentuale / 100.0;
}

/// Moves to the first cell, from `prima_riga` on, that shows the text.
void cerca_in_griglia(ui::DataGrid& griglia, const QString& testo, int prima_riga) {
    sql::Dataset& righe = *griglia.dataset();
    for (int riga = prima_riga; riga < righe.record_count(); ++riga) {
        for (int colonna = 0; colonna < griglia.column_count(); ++colonna) {
            if (griglia.column(colonna).visible &&
                griglia.cell_text(riga, colonna).contains(testo, Qt::CaseInsensitive)) {
                righe.move_to(riga);
                griglia.set_selected_column(colonna);
                return;
            }
        }
    }
    messaggio(msg::informazione, "valore [" + testo + "] non trovato");
}

void tasti_di_ricerca(ui::DataGrid& griglia, ui::Key& key) {
    QString& testo = sessione.ultimo_testo_ricerca;
    if (key.take(Qt::Key_F, ui::Ctrl)) {
        const auto cercato = chiedi_valore({.v_form_caption = "Ricerca nella griglia",
                                            .v_descrizione_caption = "valore da cercare",
                                            .v_width_campo = 40,
                                            .valore_passato = testo});
        if (!cercato || cercato->is_blank())
            return;
        testo = cercato->text();
        cerca_in_griglia(griglia, testo, 0);
    } else if (key.take(Qt::Key_S, ui::Ctrl) && !testo.isEmpty()) {
        cerca_in_griglia(griglia, testo, griglia.dataset()->position() + 1);
    }
}

} // namespace

bool TBASE::call_programma_f12() {
    if (ARC.arcdit.in_transaction()) {
        messaggio(msg::avviso, "non è possibile eseguire un altro programma\rmentre è in corso una transazione");
        return false;
    }
    const auto richiesto = chiedi_valore(
        {.v_form_caption = "Esecuzione programma", .v_descrizione_caption = "codice programma", .v_width_campo = 20});
    if (!richiesto || richiesto->is_blank())
        return false;
    const QString prg_codice = richiesto->text().trimmed().toUpper();
    // A program that is a separate file has no form to refuse the user.
    if (!programma_consentito(prg_codice))
        return autorizza_programma(prg_codice);
    const ui::Form* chiamante = ui::active_form();
    return esegui_programma(prg_codice, {}, chiamante && chiamante->is_modal());
}

void TBASE::FormCreate() {
    if (programma.isEmpty()) {
        programma = class_name().mid(1).toUpper();
        if (programma.endsWith("INH"))
            programma.chop(3);
    }
    controllo = true;

    sessione.fattore_risoluzione =
        risoluzione_bloccata ? 1 : fattore_da_percentuale(impostazione_utente("risoluzione_video").integer());
    if (sessione.fattore_risoluzione != 1)
        set_scale(sessione.fattore_risoluzione);
    if (const QString carattere = impostazione_utente("font_standard").text(); !carattere.isEmpty()) {
        QFont font = window().font();
        font.setFamily(carattere);
        window().setFont(font);
    }
    prepara_nuovi_controlli();
}

void TBASE::FormShow() {
    if (std::exchange(gia_chiusa, false)) {
        controllo = true;
        tasto_esc = false;
    }
    sessione.valori_passati.fill({});
    prepara_nuovi_controlli();
}

void TBASE::FormActivate() {
    prepara_nuovi_controlli();
}

void TBASE::FormKeyDown(ui::Key& key) {
    if (!sessione.ditta_corrente.isEmpty() && key.take(Qt::Key_F12, ui::Ctrl))
        call_programma_f12();
    else if (auto* griglia = dynamic_cast<ui::DataGrid*>(active_control()); griglia && griglia->dataset())
        tasti_di_ricerca(*griglia, key);
}

void TBASE::FormClose() {
    controllo = false;
    gia_chiusa = true;
}

void TBASE::prepara_nuovi_controlli() {
    const std::vector<ui::Control*> tutti = components<ui::Control>();
    for (; controlli_preparati < tutti.size(); ++controlli_preparati)
        prepara_controllo(*tutti[controlli_preparati]);
}

void TBASE::prepara_controllo(ui::Control& elemento) {
    if (dynamic_cast<campo_collegato*>(&elemento) && impostazione_utente("campi_grassetto") == "si")
        elemento.set_bold(true);

    if (auto* campo = dynamic_cast<trzedit_zt*>(&elemento)) {
        campo->on_double_click.connect([this, campo] {
            if (campo->focused())
                apri_collegato_campo();
        });
        campo->on_right_click.connect([this, campo](bool& gestito) { gestito = menu_archivio_campo(*campo); });
    }
}

trzedit_zt* TBASE::campo_attivo() const {
    return dynamic_cast<trzedit_zt*>(active_control());
}

void TBASE::chiudi_con_esc(ui::Key& key) {
    if (key.take(Qt::Key_Escape)) {
        tasto_esc = true;
        Close();
    }
}

void aggiungi_risposta_messaggio(sql::Record riga_msg, const QString& testo, bool prima_risposta) {
    const QString risposte = ARC.tabella_riservata("msg_risp");
    const Variant id_msg = riga_msg["id"];
    const int ultima =
        prima_risposta
            ? 0
            : ARC.arc.value("select max(riga) from " + risposte + " where id_msg = :id_msg", id_msg).integer();
    const bool mio = riga_msg["mittente"] == sessione.utente_corrente;
    ARC.scrittura_riservata("msg_risp")
        .insert_row(ARC.arc, {{"id_msg", id_msg},
                              {"riga", ultima + 1},
                              {"descrizione", testo},
                              {"mittente", sessione.utente_corrente},
                              {"utn_codice_destinatario", riga_msg[mio ? "utn_codice_destinatario" : "mittente"]},
                              {"letto", "no"}});
}

} // namespace zt
