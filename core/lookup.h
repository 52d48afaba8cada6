#pragma once

#include "core/database.h"

#include <QStringList>

namespace zt {

struct opzioni_lookup {
    /// The values of the definition's three optional conditions.
    Variant filtro_01, filtro_02, filtro_03;
    bool multiselezione = false;
    /// When not empty, the user cannot change the sort column.
    QString chiave_fissa;
    /// The program that maintains the archive.
    QString programma_gestione;
    bool obbligatorio = false;
};

/// What a lookup grid is told between its creation and its show. The forms registered as "TVISINH" and "TVIS20INH"
/// derive from it; they find the start key in `sessione.risultato_lookup` and leave the chosen key there.
class finestra_lookup : public opzioni_lookup {
public:
    TMyConnection_zt* databasename = nullptr;
    QString nomelookup;
    /// The caller's list, for the keys of a multiple selection.
    QStringList* lista_multiselezione = nullptr;

protected:
    ~finestra_lookup() = default;
};

/// Shows the lookup `nome_lookup` modally, in the grid that the company's `nuovo_vis` chooses. `risultato` holds the
/// start key going in and the chosen key coming out (a list for a key of several fields); Esc leaves it unchanged.
/// A user tied to an agent sees only that agent's customers and names. The definition alone says what is read:
/// `tabella` only tells the reader of the call which archive is meant.
void esegui_lookup(TMyConnection_zt& connessione, const QString& tabella, const QString& nome_lookup,
                   Variant& risultato, const opzioni_lookup& opzioni, QStringList& lista);

/// Chooses one row: `lookup_archivio(ARC.arcdit, "tdo", "TDV", codice, {.filtro_01 = "ddt"})`.
void lookup_archivio(TMyConnection_zt& connessione, const QString& tabella, const QString& nome_lookup,
                     Variant& risultato, const opzioni_lookup& opzioni = {});

/// With `multiselezione`, `lista` receives the chosen keys; it is empty after Esc.
void lookup_archivio_lista(TMyConnection_zt& connessione, const QString& tabella, const QString& nome_lookup,
                           Variant& risultato, const opzioni_lookup& opzioni, QStringList& lista);

/// The lookup of the F4 key: one row, any sort column.
void lookup_archivio_obbligatorio(TMyConnection_zt& connessione, const QString& tabella, const QString& nome_lookup,
                                  Variant& risultato, opzioni_lookup opzioni);

/// The record menus that an edit's `lookcollpopupmenu` may name: the general one, and those of articles, customers,
/// suppliers, names, ledger accounts, job orders, cost centres and assets. The form base fills them when they pop up.
inline constexpr const char* pop_arc = "pop_arc";
inline constexpr const char* pop_arc_art = "pop_arc_art";
inline constexpr const char* pop_arc_cli = "pop_arc_cli";
inline constexpr const char* pop_arc_frn = "pop_arc_frn";
inline constexpr const char* pop_arc_nom = "pop_arc_nom";
inline constexpr const char* pop_arc_gen = "pop_arc_gen";
inline constexpr const char* pop_arc_cms = "pop_arc_cms";
inline constexpr const char* pop_arc_cen = "pop_arc_cen";
inline constexpr const char* pop_arc_csp = "pop_arc_csp";

} // namespace zt
