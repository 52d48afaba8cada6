#pragma once

#include "platform/base/date.h"

#include <QString>

/// The names of the PDFs of sales documents printed one at a time: by the issuing, and by the quote printed for its
/// customer.
namespace zt {

/// What names a document.
struct documento_pdf {
    /// The program's kind of document: "fattura immediata", "ddt fornitori"...
    QString tipo_documento;
    int progressivo = 0;
    QString cli_codice;
    /// The holder's first description without its trailing blanks, followed by the second, with nothing between.
    QString nom_descrizione;
    Date data_documento;
    /// 0 while it has none.
    double numero_documento = 0;
    QString serie_documento;
};

/// The file name of the document's PDF, without folder or extension, from the company's settings
/// `stampa_pdf_parte_01` .. `stampa_pdf_parte_05`: each part that is not "nessuno" is joined with "_", and preceded
/// by its label when `descrizione_campi_pdf` is "si" ("documento_", "intestatario_", "data_", "numero_", "serie_",
/// "progressivo_"); a value outside the list adds only its "_". Then blanks, '"', "-", "\", "/", "*" and "." are
/// taken out, so that nothing in the name leads outside its folder. Empty when every part is "nessuno". At most 251
/// bytes of UTF-8, so that with ".pdf" it is the name of one file: a longer name loses the end of the holder's
/// description, and only then its own end.
///
/// The parts: "tipo documento" (at most 30 characters), "intestatario" (the code, at most 8, and the description
/// with "_" for blanks, at most 79 after its "_"), "data documento" (yyyy_mm_dd), "numero documento" (nine digits;
/// without a number the key, never labelled), "serie documento" (at most 4), "progressivo" (ten digits) and
/// "documento origine": the kind, date (yyyymmdd), number and series of the quote or order that the document's rows
/// come from; nothing for another origin or none.
QString nome_pdf_documento(const documento_pdf& documento);

/// The archive of the document's holder, which chooses its folder of PDFs: "F" suppliers, "N" names, "C" customers.
QString tipo_intestatario_pdf(const QString& tipo_documento);

} // namespace zt
