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
    if (!tipo.allegati_cliente.isEmpty()) {
        const QString testo = QString("select riferimento, pathname from cld where cli_codice = :cli_codice "
                                      "and %1 = 'si' and pathname <> '' order by riferimento")
                                  .arg(sql::quote_name(tipo.allegati_cliente));
        for (const auto& file : ARC.arcdit.select(testo, documento.cli_codice))
            allegati << voce("cliente - " + file["riferimento"].text(), file["pathname"].text());
    }

    // An article sold on several rows brings its files once.
    if (!tipo.allegati_articolo.isEmpty() && documento.file_articoli) {
        const QString testo = QString("select distinct r.art_codice, ara.riferimento, ara.pathname from %1 r "
                                      "inner join ara on ara.art_codice = r.art_codice "
                                      "where r.progressivo = :progressivo and ara.%2 = 'si' and ara.pathname <> '' "
                                      "order by ara.art_codice, ara.riferimento")
                                  .arg(tipo.righe(), sql::quote_name(tipo.allegati_articolo));
        for (const auto& file : ARC.arcdit.select(testo, documento.progressivo))
            allegati << voce("articolo - " + file["art_codice"].text() + " - " + file["riferimento"].text(),
                             file["pathname"].text());
    }

    const QString righe = QString("select descrizione, pathname from %1 where progressivo = :progressivo "
                                  "and pathname <> '' order by riga_origine, riga")
                              .arg(tipo.allegati_righe());
    for (const auto& file : ARC.arcdit.select(righe, documento.progressivo))
        allegati << voce(file["descrizione"].text(), file["pathname"].text());

    if (!documento.cartella_allegati_automatici.trimmed().isEmpty())
        allegati << io::list_files(cartella_automatica(tipo, documento), "*.*");
    return allegati;
}

} // namespace zt
