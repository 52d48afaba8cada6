#pragma once

#include "core/database.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA/docven.h"

#include <functional>

namespace zt {

/// The customers and articles that a DOCVEN.TXT file brings: announced and checked in the first pass, created or
/// updated in the second. What the record leaves out of a new one comes from the company's defaults. The import's
/// own messages go through `avvisa` (a box, or the log of an unattended run); the fiscal-code warnings are always
/// boxes. Database errors raise.
class anagrafiche_importate {
public:
    /// Shows or logs a message of the import, with its `messaggio` type.
    using avviso = std::function<void(int tipo, const QString& testo)>;

    /// With `analisi`, every customer and article created gets a row of the current user in the work tables
    /// `tabella` and `tabella_righe`, whose rows of that user it empties now.
    anagrafiche_importate(TMyConnection_zt& arcsor, TMyConnection_zt& arcdit, avviso avvisa, bool analisi = false);

    /// First pass. False, after the message, when the customer exists with other fiscal data.
    bool verifica_cliente(const docven::record_cliente& record);
    void annuncia_articolo(const docven::record_articolo& record) { articoli_annunciati << record.codice; }
    bool articolo_annunciato(const QString& codice) const { return articoli_annunciati.contains(codice); }

    /// Second pass.
    void crea_cliente(const docven::record_cliente& record);
    void crea_articolo(const docven::record_articolo& record);

    /// Whether the last customer record makes a header for `cli_codice` pass without the customer existing yet: its
    /// own code when it creates that customer or was replaced, and an empty code when it was replaced.
    bool cliente_previsto(const QString& cli_codice) const;
    /// The customer that a header naming `cli_codice` is written for: the replacement code of the last customer
    /// record when the header names that record's own code, or none; else `cli_codice`.
    QString cliente_testata(const QString& cli_codice) const;

    /// Forgets the last customer record, as a new pass starts.
    void azzera_cliente();

    int clienti_creati = 0, articoli_creati = 0;

private:
    /// The code of a name that has the record's fiscal code or VAT number, each compared only when given.
    QString nominativo_con_dati_fiscali(const docven::record_cliente& record) const;
    void scrivi_nominativo(const docven::record_cliente& record, const QString& codice);
    void scrivi_cliente(const docven::record_cliente& record, const QString& codice);
    void controlla_dati_fiscali(const sql::Dataset& nominativo) const;

    TMyConnection_zt& arcsor;
    TMyConnection_zt& arcdit;
    avviso avvisa;
    bool analisi;
    QStringList articoli_annunciati;

    /// Of the last customer record.
    QString codice_record, codice_sostituito;
    bool crea_anagrafica_cli = false;
};

} // namespace zt
