// The files that go out with a sales document.

#include "issuing/allegati.h"

#include "core/arc.h"
#include "platform/base/number.h"
#include "platform/io/paths.h"
#include "platform/sql/text.h"

namespace zt {

namespace {

/// The dialog shows the label; the part after the first "|", trimmed, is the file.
QString voce(const QString& etichetta, const QString& percorso) {
    return etichetta + "   |   " + percorso;
}

/// The subfolder of the automatic attachments named after the document, "fattura_immediata_2024_03_03_15_A". Kind,
/// date, number and series make one name, so that a series holding a separator cannot lead out of the folder.
QString cartella_automatica(const tipo_stampa_vendita& tipo, const documento_con_allegati& documento) {
    QString nome = QString(tipo.tipo_documento).replace(' ', '_') + '_' + documento.data_documento.text("yyyy_MM_dd") +
                   '_' + number_text(documento.numero_documento, 0);
    if (const QString serie = documento.serie_documento.trimmed(); !serie.isEmpty())
        nome += '_' + serie;
    return io::join_path(documento.cartella_allegati_automatici, io::safe_file_name(nome));
}

} // namespace

QStringList allegati_documento(const tipo_stampa_vendita& tipo, const documento_con_allegati& documento) {
    QStringList allegati;
    if (!documento.documento_allegato.trimmed().isEmpty())
        allegati << voce("allegato su codice documento", documento.documento_allegato);

    // A row without a path names no file: it would only make the mail fail.
    if (!tipo.allegati_cliente.isEmpty())
        for (const auto& file : ARC.arcdit.select(
                 "select riferimento, pathname from cld where cli_codice = :cli_codice "
                 "and " +
                     sql::quote_name(tipo.allegati_cliente) + " = 'si' and pathname <> '' order by riferimento",
                 documento.cli_codice))
            allegati << voce("cliente - " + file["riferimento"].text(), file["pathname"].text());

    // An article sold on several rows brings its files once.
    if (!tipo.allegati_articolo.isEmpty() && documento.file_articoli)
        for (const auto& file : ARC.arcdit.select(
                 "select distinct r.art_codice, ara.riferimento, ara.pathname from " + tipo.righe() +
                     " r inner join ara on ara.art_codice = r.art_codice where r.progressivo = :progressivo and ara." +
                     sql::quote_name(tipo.allegati_articolo) +
                     " = 'si' and ara.pathname <> '' order by ara.art_codice, ara.riferimento",
                 documento.progressivo))
            allegati << voce("articolo - " + file["art_codice"].text() + " - " + file["riferimento"].text(),
                             file["pathname"].text());

    for (const auto& file : ARC.arcdit.select("select descrizione, pathname from " + tipo.allegati_righe() +
                                                  " where progressivo = :progressivo and pathname <> '' "
                                                  "order by riga_origine, riga",
                                              documento.progressivo))
        allegati << voce(file["descrizione"].text(), file["pathname"].text());

    if (!documento.cartella_allegati_automatici.trimmed().isEmpty())
        allegati << io::list_files(cartella_automatica(tipo, documento), "*.*");
    return allegati;
}

} // namespace zt
