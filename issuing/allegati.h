#pragma once

#include "issuing/tipi_stampa_vendita.h"
#include "platform/base/date.h"

#include <QStringList>

namespace zt {

/// A sales document whose attachments are looked for.
struct documento_con_allegati {
    int progressivo = 0;
    QString cli_codice;
    /// The file of the document itself, and the folder of its automatic attachments.
    QString documento_allegato, cartella_allegati_automatici;
    Date data_documento;
    double numero_documento = 0;
    QString serie_documento;
    /// The articles' files are looked for only for a document handed to the program.
    bool file_articoli = true;
};

/// The attachments of a document of that kind, each "label   |   path" (or a bare path for a file of the automatic
/// folder): the document's own file, the customer's files for the kind, the articles' files, the rows' files and
/// the files of the automatic folder.
QStringList allegati_documento(const tipo_stampa_vendita& tipo, const documento_con_allegati& documento);

} // namespace zt
