#pragma once

// The suite's own controls. They stand on the platform alone.

#include "platform/base/date.h"
#include "platform/ui/ui.h"

#include <optional>

namespace zt {

/// The archive behind a field.
struct collegamento_archivio {
    /// "arc.arc", in any case, for the system database; anything else is the company's.
    QString database;
    QString table;
    /// The lookup definition.
    QString visname;
    /// The maintenance program.
    QString program;
    /// The archive's menu of further data.
    QString popupmenu;

    bool di_sistema() const { return database.compare("arc.arc", Qt::CaseInsensitive) == 0; }
};

/// The options of every edit, memo and combo box. Give them in this order; a control ignores those it has no use for.
struct opzioni_campo {
    QString label;
    QString hint;
    ui::DataField data;
    /// In characters. 0: the maximum length, else the size of the bound column, else the kind's usual width.
    int width = 0;
    /// The height of a memo.
    int lines = 4;
    /// Limits typing only. 0: the size of the bound column.
    int max_length = 0;
    /// What an unbound control starts with; a drop-down list starts on its first item without it.
    QString text;
    QStringList items;
    /// What a bound combo box stores for each item, where that is not the item's text.
    QStringList values;
    /// The decimals that a numeric edit lets the user type, and shows when it has no format.
    int decimals = 0;
    /// The display format of a number (",0.00;-,0.00;#") or a date ("ddd").
    QString format;
    bool upper_case = false;
    bool password = false;
    /// A combo box that also takes texts outside its list.
    bool editable = false;
    bool sorted = false;
    /// Takes the spare width of its line. Memos do by default, and descriptions unless given a narrow width.
    std::optional<bool> grows;
    /// The archive that the form manages (F2, F3).
    collegamento_archivio lookup;
    /// The archive that the field's code belongs to (F4, F5, F6).
    collegamento_archivio lookcoll;
    /// A field declared read-only is also no tab stop.
    bool read_only = false;
    bool enabled = true;
    bool visible = true;
    bool tab_stop = true;
    ui::Handler on_enter;
    ui::Handler on_exit;
    ui::Handler on_change;
    std::function<void(ui::Key&)> on_key_down;
};

/// The lookup properties, which a form may change at any time: `dynamic_cast<campo_collegato*>(active_control())`.
struct campo_collegato {
    collegamento_archivio lookup;
    collegamento_archivio lookcoll;
};

/// The text edit, and the base of all one-line edits: a `trzedit_zt&` may be numeric, a date, or bound.
/// Trailing blanks are trimmed before the exit handler runs.
class trzedit_zt : public ui::Edit, public campo_collegato {
public:
    using Options = opzioni_campo;
    trzedit_zt(ui::Form& form, QString name, const Options& opzioni);

protected:
    /// For subclasses, which call applica() themselves.
    trzedit_zt(ui::Form& form, QString name) : Edit(form, std::move(name)) {}
    void applica(const Options& opzioni, int larghezza_abituale);
    void leaving() override;
};

/// A number, typed the Italian way (the point key gives the comma too) and shown formatted once it is left.
class trznumericedit_zt : public trzedit_zt {
public:
    trznumericedit_zt(ui::Form& form, QString name, const Options& opzioni);

    /// 0 when empty.
    double number() const;
    int integer() const;
    Variant value() const override { return number(); }
    void set_text(const QString& text) override;

    int decimals() const { return decimali; }
    void set_decimals(int decimals);
    void set_format(const QString& format);

private:
    void show_value(const Variant& value) override;
    bool accepts(QString& text) const override;
    void column_changed() override {}
    void entered() override;
    void leaving() override;
    void mostra();

    double numero = 0;
    /// What the widget showed for `numero`: any other text was typed.
    QString testo_mostrato;
    QString formato;
    int decimali = 0;
    bool in_digitazione = false;
};

/// A date. It takes 31/12/2026, 31-12-26, 311226, 31122026, 31/12 and 31, and refuses to be left with anything
/// that is no date. Alt+Down opens the calendar, with the buttons "oggi" and "annulla".
class trzdatetimeedit_zt : public trzedit_zt {
public:
    trzdatetimeedit_zt(ui::Form& form, QString name, const Options& opzioni);

    /// The empty date when the text is empty or is no date.
    Date date() const;
    Variant value() const override { return date(); }
    void set_text(const QString& text) override;

    void apri_calendario();

private:
    void show_value(const Variant& value) override;
    Variant typed_value() const override;
    bool accepts(QString& text) const override;
    void column_changed() override {}
    void default_key(ui::Key& key) override;

    Date data;
    /// What the widget showed for `data`: any other text was typed.
    QString testo_mostrato;
    QString formato;
};

class trzmemo_zt : public ui::Memo, public campo_collegato {
public:
    using Options = opzioni_campo;
    trzmemo_zt(ui::Form& form, QString name, const Options& opzioni);

private:
    void leaving() override;
};

class trzcombobox_zt : public ui::ComboBox, public campo_collegato {
public:
    using Options = opzioni_campo;
    trzcombobox_zt(ui::Form& form, QString name, const Options& opzioni);

private:
    void leaving() override;
};

// The data-aware relatives. Binding is every field's own; the class says what a form declared, for the routines
// that treat them apart. `dataset()` tells whether any field is bound.

class trzdbedit_zt : public trzedit_zt {
public:
    trzdbedit_zt(ui::Form& form, QString name, const Options& opzioni) : trzedit_zt(form, std::move(name), opzioni) {}
};

class trzdbnumericedit_zt : public trznumericedit_zt {
public:
    using trznumericedit_zt::trznumericedit_zt;
};

class trzdbdatetimeedit_zt : public trzdatetimeedit_zt {
public:
    using trzdatetimeedit_zt::trzdatetimeedit_zt;
};

class trzdbmemo_zt : public trzmemo_zt {
public:
    using trzmemo_zt::trzmemo_zt;
};

class trzdbcombobox_zt : public trzcombobox_zt {
public:
    using trzcombobox_zt::trzcombobox_zt;
};

/// The description beside a code: read-only, no tab stop, as wide as its line allows. It never writes to its dataset.
class trzdbeditdescrizione_zt : public trzedit_zt {
public:
    trzdbeditdescrizione_zt(ui::Form& form, QString name, const Options& opzioni);

private:
    bool writes_to_dataset() const override { return false; }
};

class trzdbgrid_zt : public ui::DataGrid {
public:
    using DataGrid::DataGrid;
};

} // namespace zt
