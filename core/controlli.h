#pragma once

#include <QColor>
#include <QString>

namespace zt::sql {
class Dataset;
}

namespace zt::ui {
class Container;
class Control;
class Field;
} // namespace zt::ui

namespace zt {

/// The tint of the columns of a lookup grid.
inline constexpr QColor st_Aqua(0xE0, 0xF7, 0xFA);

/// Gives the focus to the control when it can take it; true when done.
bool setta_fuoco(ui::Control& controllo);

/// Makes an edit, memo or combo box editable and a tab stop, and enables any other control. Gives whether it is
/// editable or enabled; with `solo_verifica` it only answers.
bool abilita_controllo(ui::Control& controllo, bool solo_verifica = false);
/// Makes an edit, memo or combo box read-only and no tab stop, and disables any other control.
void disabilita_controllo(ui::Control& controllo);
/// One or the other.
void imposta_abilitazione(ui::Control& controllo, bool abilita);

/// Makes every edit, memo and combo box inside, at any depth, read-only or editable again, and disables or enables
/// the check boxes and buttons. A field that was read-only of its own stays so. The container itself is not touched.
void abilita_contenitore(ui::Container& contenitore, bool abilita);

/// What `edit_note` needs of the text editor, the form registered as "TNOTE".
class finestra_note {
public:
    QString note; ///< the text going in, and coming out
    int font = 0; ///< in points; 0 for the usual size
    bool solo_lettura = false;

protected:
    ~finestra_note() = default;
};

/// Shows a text in the full-window editor and gives it back: as edited with `modifica`, else as it was.
QString edit_note(const QString& testo, bool modifica, int font = 0);
/// The same on a field of the current row. A changed text goes into the field, putting the dataset in edit.
void edit_note(sql::Dataset& dataset, const QString& campo, bool modifica, int font = 0);

/// What `sconti_percentuale` needs of the cascaded-discount dialog, the form registered as "TSCONTIPERC".
class finestra_sconti {
public:
    QString tsm_codice; ///< the field's code going in, the chosen one coming out

protected:
    ~finestra_sconti() = default;
};

/// Opens that dialog on the discount code of a field and, when another code comes back, writes it into the field.
void sconti_percentuale(ui::Field& campo);

} // namespace zt
