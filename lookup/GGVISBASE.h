#pragma once

#include "core/chiamanti.h"
#include "core/lookup.h"
#include "framework/GGBASE.h"
#include "lookup/condizioni.h"
#include "lookup/definizione.h"

namespace zt {

/// What the two lookup grids share: the definition in use, the user's own copy of it, the choice and its side trips.
///
/// A lookup with no definition says so and stays open, empty, until it is left. One whose definition cannot be read
/// or run says why and closes.
class TVISBASE : public TBASE, public finestra_lookup, public solo_da_chiamante {
public:
    QString si_apre_da() const override { return "con F4 da un campo collegato a un archivio"; }
    /// The rows, on `databasename`.
    TMyQuery_zt query;

protected:
    void FormShow() override;
    /// Ctrl+F9 and Ctrl+F10 in the lookup of articles.
    void FormKeyDown(ui::Key& key) override;
    void FormClose() override;

    /// Shows the rows of the definition in `vis`. Raises when the definition is broken.
    virtual void apri_definizione() = 0;

    /// Takes the standard definition in `vis` apart into `definizione`.
    void leggi_definizione_standard();
    /// The definition's code, user and description, as they stand in the caption.
    QString titolo(const QString& descrizione) const;
    /// The definition's kind of filter, or else the user's: `se_attivo` when he wants lookups to open filtered.
    QString tipo_filtro_iniziale(const QString& se_attivo) const;
    filtri_chiamante filtri() const;
    QString filtro_esercizio() const;
    QString filtro_obsoleto() const;

    /// The field of the result that holds a part of the key. Raises when there is none.
    QString campo_chiave(const QString& parte) const;
    /// Raises unless the open query holds the whole key.
    void verifica_chiave() const;
    /// Returns the current row's key; in a multiple selection, that of the marked rows or else of the current one.
    void restituisci_scelta(const std::vector<int>& righe_marcate);
    /// Runs the maintenance program on `sessione.risultato_lookup`; false, after a warning, when that is no text.
    bool esegui_programma_gestione();

    /// False, after that warning, when there are no rows.
    bool query_attiva(const QString& avviso);
    /// Lets the user choose the columns of `definizione`. The key must stay among them, and so must
    /// `colonna_obbligatoria`. Without `ordinamento_secondario` the dialog does not ask for one.
    void scegli_colonne(const QString& colonna_obbligatoria, QString* ordinamento_secondario);

    /// Stores the definition in use, with these changes, as the user's own, which is the one in use from then on.
    void salva_riga_utente(const sql::Values& modifiche);

    TMyQuery_zt vis{ARC.arc, "select *\nfrom vis\nwhere utn_codice = :utn_codice and codice = :codice"};
    /// Empty for a custom query.
    definizione_lookup definizione;
    /// The parts of the definition's `codice_ritorno`.
    QStringList campi_chiave;
    bool esiste_vis = false;
    /// The window was closed by a choice.
    bool scelto = false;

    static inline const QString aiuto_griglia =
        "[Invio o Doppio Click = selezione record] - [Ctrl+Invio o carattere alfanumerico = impostazione filtro]";
    static constexpr double carattere_touch = 14;
    /// Whether a character typed on a grid starts a filter.
    static bool avvia_filtro(QChar carattere) { return carattere >= ' ' && carattere <= 'z'; }
    /// The display format of a column of the rows, by the table column it reads: a number of an amount ("importo...")
    /// or a quantity ("quantita...", "esistenza...", "disponibilita...") is grouped, with the company's decimals of
    /// amounts or quantities; any other column has none.
    static QString formato_colonna(const sql::Column& colonna);

    /// Holds everything but the status bar, and is disabled when there is no definition.
    ui::Panel& corpo = add<ui::Panel>("corpo");
    ui::StatusBar& statusbar = add<ui::StatusBar>("statusbar");
    /// For touch screens only.
    ui::ToolButton& v_scegli = add<ui::ToolButton>("v_scegli", {.caption = "scegli", .icon = "check-lg"});
    ui::ToolButton& v_esci =
        add<ui::ToolButton>("v_esci", {.caption = "esci", .icon = "x-lg", .on_click = [this] { Close(); }});

private:
    bool leggi_definizione();
    void assegna_titolo();
    void cerca_articolo(const QString& tabella, const QString& nome_lookup);
    QStringList campi_disponibili() const;
    /// Shows what is wrong with a choice of columns, if anything.
    bool colonne_accettabili(const colonne_lookup& colonne, const QString& colonna_obbligatoria) const;
};

} // namespace zt
