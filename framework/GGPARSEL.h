#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// The saved parameter sets of a program (table `parsel`). A user sees their own and the others' public ones.
/// As a form it is the list to choose from, in which Del deletes one of the user's own.
class TPARSEL : public TSCELTA {
public:
    TPARSEL(QString utente, const QString& prg_codice);

    static bool esiste(const QString& utente, const QString& prg_codice);
    /// Asks for a name and saves the form's values under it.
    static void memorizza(const QString& utente, const QString& prg_codice, const ui::Form& form);
    /// Lets the user choose a set and writes it into the controls of the form's "pannello_parametri". With
    /// `automatico` a single set is taken without asking. False when none was.
    static bool assegna(const QString& utente, const QString& prg_codice, ui::Form& form, bool automatico = false);

private:
    void FormCreate() override;
    void FormKeyDown(ui::Key& key) override;
    void cancella();

    QString utn_codice;
    TMyQuery_zt parsel;
};

/// The column `campi_valori`: "name=value;" for each edit, combo box and check box of the form, in creation order.
/// A combo box's value is its items, each ended by a line break, then "|" and the shown text.
QString leggi_campi_valori(const ui::Form& form);
/// Writes those values into the unbound controls of a container, running the change handler of each combo box.
void assegna_campi_valori(const QString& campi_valori, ui::Container& contenitore);

} // namespace zt
