// The attachments of the documents: gathered after the build, chosen by the user, opened after a print without mail.

#include "issuing/allegati.h"
#include "issuing/GGSTAVEN.h"
#include "issuing/GGVISALLEGATI.h"

#include <optional>

namespace zt {

void TSTAVEN::raccogli_allegati() {
    // Emptied before anything else: in a run per document, the files of one document must never go out with the
    // next one, whichever test below stops it.
    lista_allegati.clear();
    if (test_codice == 0 || !v_stampa_allegati.checked() || !v_stampa.down())
        return;

    // The last document laid.
    const int progressivo = static_cast<int>(test_codice);
    std::optional<sql::Record> trovato;
    for (const auto& riga_selezione : query)
        if (riga_selezione["progressivo"].integer() == progressivo) {
            trovato = riga_selezione;
            break;
        }
    if (!trovato)
        return;
    const sql::Record& record = *trovato;
    if (progressivo_passato == 0 && record["allegati_non_interattivi"].text() != "si")
        return;

    const auto assegnato = numeri_assegnati.find(progressivo);
    const documento_con_allegati documento{
        .progressivo = progressivo,
        .cli_codice = record["cli_codice"].text(),
        .documento_allegato = record["documento_allegato"].text(),
        .cartella_allegati_automatici = record["cartella_allegati_automatici"].text(),
        .data_documento = record["data_documento"].date(),
        .numero_documento =
            assegnato == numeri_assegnati.end() ? record["numero_documento"].number() : assegnato->second,
        .serie_documento = record["serie_documento"].text(),
        .file_articoli = progressivo_passato != 0};
    lista_allegati = allegati_documento(*tipo, documento);
    if (lista_allegati.isEmpty())
        return;

    const auto scelta = ui::create<TVISALLEGATI>();
    scelta->lista = &lista_allegati;
    scelta->cli_codice = documento.cli_codice;
    scelta->cli_descrizione =
        ARC.arcdit.value("select descrizione1 from nom where codice = :codice", documento.cli_codice).text();
    scelta->data_documento = documento.data_documento;
    scelta->numero_documento = documento.numero_documento;
    scelta->serie_documento = documento.serie_documento;
    scelta->ShowModal();
}

void TSTAVEN::apri_allegati() {
    // Taken once: a later run that gathers nothing opens nothing.
    const QStringList allegati = std::exchange(lista_allegati, {});
    if (invio_email || tool_email.down() || tool_email_interattivo.down() || stampa_fallita || stampa_abortita)
        return;
    for (const QString& allegato : allegati) {
        messaggio(msg::avviso, "gestione documento allegato\r" + allegato);
        apri_documento(allegato.mid(allegato.indexOf('|') + 1).trimmed());
    }
}

} // namespace zt
