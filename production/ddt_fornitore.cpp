#include "production/ddt_fornitore.h"

#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "platform/base/number.h"

namespace zt {

void riga_testo_ddt(tdocven& docven, const QString& testo, const QString& riga_ddt) {
    if (testo.trimmed().isEmpty())
        return;
    docven.riga_esistente = 0;
    docven.art_codice.clear();
    docven.art_descrizione1.clear();
    docven.art_descrizione2.clear();
    docven.quantita = 0;
    docven.documento_origine.clear();
    docven.doc_progressivo_origine = 0;
    docven.doc_riga_origine = 0;
    docven.no_impegnato = "no";
    docven.riga_ddt = riga_ddt;
    docven.note_righe = testo;
    docven.crea_riga();
}

QString avviso_movimenti_ddt(const tdocven& docven) {
    if (!docven.tmo_codice.isEmpty() && !docven.tma_codice.isEmpty() && !docven.tmo_codice_collegato.isEmpty() &&
        !docven.tma_codice_collegato.isEmpty())
        return {};
    return QStringList{"verificare le causali di magazzino ed i codici deposito",
                       "prima di stampare il documento di trasporto",
                       "",
                       "valori assegnati",
                       "codice movimento principale: [" + docven.tmo_codice + "]  codice deposito principale: [" +
                           docven.tma_codice + "]",
                       "codice movimento collegato: [" + docven.tmo_codice_collegato +
                           "]  codice deposito collegato: [" + docven.tma_codice_collegato + "]"}
        .join('\r');
}

QString indirizzo_consegna_fornitore(sql::Connection& arcdit, const QString& frn_codice, const QString& inf_codice) {
    const auto esiste = [&](const QString& indirizzo) {
        return !indirizzo.isEmpty() &&
               arcdit.exists("select id from inf where frn_codice = :frn_codice and indirizzo = :indirizzo", frn_codice,
                             indirizzo);
    };
    if (esiste(inf_codice))
        return inf_codice;
    return esiste(frn_codice) ? frn_codice : QString();
}

QString nome_ordine_ddt(double numero_documento, const QString& serie_documento, const Date& data_documento) {
    return "ordine n. " + number_text(numero_documento, 0) +
           (serie_documento.isEmpty() ? QString() : "/" + serie_documento) + "  del " + data_documento.text();
}

QString riferimento_ordine_ddt(const QString& ordine, const QString& art_codice, const QString& art_descrizione1,
                               const QString& art_descrizione2) {
    QString testo = ordine + "\rcodice articolo: " + art_codice + '\r' + art_descrizione1;
    if (!art_descrizione2.trimmed().isEmpty())
        testo += '\r' + art_descrizione2;
    return testo;
}

} // namespace zt
