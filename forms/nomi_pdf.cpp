#include "forms/nomi_pdf.h"

#include "core/arc.h"
#include "core/numeri.h"
#include "platform/io/paths.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

namespace zt {

namespace {

/// Filled with blanks, which the cleaning takes out again, or cut.
QString a_larghezza(const QString& testo, int larghezza) {
    return testo.leftJustified(larghezza, ' ', true);
}

QString tabella_righe(const QString& tipo_documento) {
    static const std::map<QString, QString> tabelle = {
        {"ordine", "ovr"}, {"bolla", "bvr"}, {"corrispettivo", "cvr"}, {"ddt", "dvr"}, {"ddt fornitori", "dvr"}};
    if (tipo_documento.startsWith("preventivo"))
        return "pvr";
    const auto trovata = tabelle.find(tipo_documento);
    return trovata == tabelle.end() ? "fvr" : trovata->second;
}

/// The quote or order that the document's first row with an origin comes from.
QString documento_origine(const documento_pdf& documento) {
    const auto riga = ARC.arcdit.select("select documento_origine, doc_progressivo_origine from " +
                                            tabella_righe(documento.tipo_documento) +
                                            " where progressivo = :progressivo and documento_origine <> '' "
                                            "order by riga limit 1",
                                        documento.progressivo);
    const QString origine = riga["documento_origine"].text();
    const QString testata = origine.startsWith("preventivo") ? "pvt" : origine.startsWith("ordine") ? "ovt" : "";
    if (riga.empty() || testata.isEmpty())
        return {};
    const auto trovato = ARC.arcdit.select("select tipo_documento, data_documento, numero_documento, serie_documento "
                                           "from " +
                                               testata + " where progressivo = :progressivo",
                                           riga["doc_progressivo_origine"].value());
    if (trovato.empty())
        return {};
    return QStringList{trovato["tipo_documento"].text(), trovato["data_documento"].date().text("yyyyMMdd"),
                       QString::number(std::llround(trovato["numero_documento"].number())),
                       trovato["serie_documento"].text()}
        .join('_');
}

/// The name as it is built, each piece already cleaned, and where the holder's description stands in it: the piece
/// that gives way when the name is too long.
struct nome_in_costruzione {
    QString testo;
    qsizetype inizio_descrizione = -1;
    qsizetype fine_descrizione = -1;

    void aggiungi(const QString& parte) {
        static const QRegularExpression tolti(R"(["\-\\/* .])");
        // What the cleaning leaves, control characters aside, is already a name of one file.
        testo += io::safe_file_name(QString(parte).remove(tolti));
    }

    void aggiungi_descrizione(const QString& descrizione) {
        inizio_descrizione = testo.size();
        aggiungi(descrizione);
        fine_descrizione = testo.size();
    }

    /// Cut to `massimo` bytes of UTF-8: the end of the description first, then, should that not be enough, the end.
    QString accorciato(qsizetype massimo) const {
        const qsizetype eccesso = testo.toUtf8().size() - massimo;
        if (eccesso <= 0)
            return testo;
        QString corto = testo;
        if (inizio_descrizione >= 0) {
            const QString descrizione = testo.mid(inizio_descrizione, fine_descrizione - inizio_descrizione);
            corto.replace(inizio_descrizione, descrizione.size(),
                          io::cut_to_bytes(descrizione, std::max<qsizetype>(descrizione.toUtf8().size() - eccesso, 0)));
        }
        return io::cut_to_bytes(corto, massimo);
    }
};

void aggiungi_parte_nome_pdf(nome_in_costruzione& nome, const QString& parte, const documento_pdf& documento) {
    if (parte == "nessuno")
        return;
    if (!nome.testo.isEmpty())
        nome.aggiungi("_");
    const bool etichette = ARC.dit["descrizione_campi_pdf"] == "si";
    const auto aggiungi = [&](const QString& etichetta, const QString& testo) {
        nome.aggiungi((etichette ? etichetta : QString()) + testo);
    };
    const auto numero = std::llround(documento.numero_documento);

    if (parte == "tipo documento") {
        aggiungi("documento_", a_larghezza(documento.tipo_documento, 30));
    } else if (parte == "intestatario") {
        aggiungi("intestatario_", a_larghezza(documento.cli_codice, 8));
        nome.aggiungi_descrizione(a_larghezza("_" + QString(documento.nom_descrizione).replace(' ', '_'), 80));
    } else if (parte == "data documento") {
        aggiungi("data_", documento.data_documento.text("yyyy_MM_dd"));
    } else if (parte == "numero documento") {
        if (numero == 0)
            nome.aggiungi(intero_con_zeri(documento.progressivo, 9));
        else
            aggiungi("numero_", intero_con_zeri(numero, 9));
    } else if (parte == "serie documento") {
        aggiungi("serie_", a_larghezza(documento.serie_documento, 4));
    } else if (parte == "progressivo") {
        aggiungi("progressivo_", QString::number(documento.progressivo).rightJustified(10, '0', true));
    } else if (parte == "documento origine") {
        nome.aggiungi(documento_origine(documento));
    }
}

} // namespace

QString nome_pdf_documento(const documento_pdf& documento) {
    nome_in_costruzione nome;
    for (int parte = 1; parte <= 5; ++parte)
        aggiungi_parte_nome_pdf(nome, ARC.dit[QString("stampa_pdf_parte_0%1").arg(parte)].text(), documento);
    return nome.accorciato(io::longest_name_bytes - QString(".pdf").size());
}

QString tipo_intestatario_pdf(const QString& tipo_documento) {
    return tipo_documento == "ddt fornitori" ? "F" : tipo_documento == "preventivo nominativi" ? "N" : "C";
}

} // namespace zt
