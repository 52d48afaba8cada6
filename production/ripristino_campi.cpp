#include "production/ripristino_campi.h"

namespace zt {

void ripristino_campi::memorizza(sql::Dataset& tabella, const std::vector<ui::Field*>& campi) {
    dataset = &tabella;
    in_modifica = tabella.editing();
    valori.clear();
    for (const ui::Field* campo : campi)
        valori.emplace_back(campo->field_name(), tabella[campo->field_name()].value());
}

void ripristino_campi::ripristina() {
    if (dataset == nullptr || !dataset->editing())
        return;
    if (!in_modifica)
        return dataset->cancel();
    for (const auto& [campo, valore] : valori)
        if (!((*dataset)[campo].value() == valore))
            (*dataset)[campo] = valore;
}

} // namespace zt
