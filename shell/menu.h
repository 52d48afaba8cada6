#pragma once

#include <QString>

#include <vector>

namespace zt {

/// A program, or a folder when it has entries of its own.
struct voce_menu {
    QString codice;
    QString descrizione;
    std::vector<voce_menu> voci;
};

/// The tree of `mnu` as the current user sees it today: only programs that exist and are allowed, and only folders
/// that lead to one. It starts under the parents that are nobody's child, the record menus (POP_ARC...) aside.
std::vector<voce_menu> leggi_menu();

} // namespace zt
