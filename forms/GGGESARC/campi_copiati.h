#pragma once

#include <QStringList>

namespace zt {

/// The field holds the key that the record has in another system.
inline bool riferimento_esterno(const QString& campo) {
    static const QStringList campi{"id_vtiger", "id_ecommerce", "codice_ecommerce", "id_ecommerce_immagine",
                                   "id_origine"};
    return campi.contains(campo, Qt::CaseInsensitive);
}

/// The copy of a record takes this field: it is none of those, nor one that the database fills.
inline bool campo_copiato(const QString& campo) {
    static const QStringList del_database{"id", "data_ora_creazione"};
    return !riferimento_esterno(campo) && !del_database.contains(campo, Qt::CaseInsensitive);
}

} // namespace zt
