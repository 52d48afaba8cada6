#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace zt {

namespace sql {
class Connection;
}

/// Asks the values of an order's formula variables ("L=1,2;H=0,8;"), listing beside them the variables that the
/// article declares (`arv`). The text returned ends by ";" and holds only numbers as values, or is empty; nullopt
/// when the user left without confirming. With `formula_visualizza` the text is only shown.
std::optional<QString> chiedi_formula_distinta(QWidget* parent, sql::Connection& connessione,
                                               const QString& art_codice, const QString& formula,
                                               bool formula_visualizza);

} // namespace zt
