#pragma once

#include "core/arc.h"
#include "core/messaggi.h"
#include "core/programmi.h"
#include "framework/controlli.h"

namespace zt {

/// The root of the suite's forms. An override of a form event calls the inherited one first.
/// It works before the login too, without the user's settings. See docs/framework.md.
class TBASE : public ui::Form, public programma_eseguibile {
public:
    /// The class name without its "T" and without the suffix "INH", unless it was set before FormCreate.
    QString programma;
    /// The form works on one record only.
    bool record_singolo = false;
    /// Esc was pressed on this form; one pressed in a dialog that it opened does not count.
    bool tasto_esc = false;
    /// The client-side filter in force on the form's grid.
    QString filtro_impostato;

    /// Asks for a program code and runs it (Ctrl+F12). Refused while a transaction is open. True when it ran.
    static bool call_programma_f12();

protected:
    /// Field checks act only while it is true: from FormCreate until the form closes.
    bool controllo = false;
    /// Set before FormCreate, it keeps the form at scale 1 whatever the user's `risoluzione_video`.
    bool risoluzione_bloccata = false;

    /// Sets `sessione.fattore_risoluzione`, and gives the form the user's scale and font.
    void FormCreate() override;
    /// Clears `sessione.valori_passati`: read them first.
    void FormShow() override;
    void FormActivate() override;
    /// Ctrl+F12; in a data grid Ctrl+F searches for a text and Ctrl+S for `sessione.ultimo_testo_ricerca` again.
    void FormKeyDown(ui::Key& key) override;
    void FormClose() override;

    /// A double click on an edit, which has the focus by then.
    virtual void apri_collegato_campo() {}
    /// A right click on an edit. True when it opened a menu, in place of the edit's own.
    virtual bool menu_archivio_campo(trzedit_zt& /*campo*/) { return false; }
    /// Called once for each control, those added while the form shows included.
    virtual void prepara_controllo(ui::Control& elemento);

    /// The focused control when it is one of the suite's edits, else null.
    trzedit_zt* campo_attivo() const;
    /// Closes the form and sets `tasto_esc` when the key is Esc, for forms that give it no other meaning.
    void chiudi_con_esc(ui::Key& key);

private:
    void prepara_nuovi_controlli();

    std::size_t controlli_preparati = 0;
    bool gia_chiusa = false;
};

/// Adds a row to the conversation (`msg_risp`) of a stored row of `msg`, from the current user to the other party.
void aggiungi_risposta_messaggio(sql::Record riga_msg, const QString& testo, bool prima_risposta);

} // namespace zt
