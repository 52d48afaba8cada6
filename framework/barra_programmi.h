#pragma once

#include <QString>

namespace zt {

namespace ui {
class Form;
}

/// The bar of open programs, which the main menu shows. Program forms keep their own button; any other window that
/// wants one calls the functions below, which do nothing in a program that has no bar.
class barra_programmi {
public:
    virtual void taskbar_aggiungi_programma(const QString& nome_programma, const QString& descrizione_programma,
                                            ui::Form& form) = 0;
    virtual void taskbar_attivazione(const ui::Form& form, bool attivazione) = 0;
    virtual void taskbar_rimuovi_programma(const ui::Form& form) = 0;

protected:
    /// It is the program's bar for as long as it lives.
    barra_programmi();
    ~barra_programmi();
};

void taskbar_aggiungi_programma(const QString& nome_programma, const QString& descrizione_programma, ui::Form& form);
/// Shows the form's button down, and the others up; or shows it up.
void taskbar_attivazione(const ui::Form& form, bool attivazione);
/// To be called before the form is destroyed. A form that has no button is ignored.
void taskbar_rimuovi_programma(const ui::Form& form);

} // namespace zt
