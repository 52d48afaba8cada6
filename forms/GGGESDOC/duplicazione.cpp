// Copying a document under a new number.

#include "core/transazioni.h"
#include "forms/GGGESARC/campi_copiati.h"
#include "forms/GGGESDOC.h"

namespace zt {
namespace {

/// A copy that kept the original's link would fulfil the same source document a second time.
void copia_campi(sql::Record originale, sql::Dataset& copia) {
    static const QStringList collegamento{"documento_origine", "doc_progressivo_origine", "doc_riga_origine"};
    for (const sql::Column& campo : originale.dataset().columns())
        if (campo_copiato(campo.name) && !collegamento.contains(campo.name, Qt::CaseInsensitive))
            copia[campo.name] = originale[campo.name];
}

/// The triggers add each row to the header's totals.
void azzera_totali(sql::Dataset& testata) {
    for (const sql::Column& campo : testata.columns())
        if (campo.is_numeric() && campo.name.contains("totale", Qt::CaseInsensitive))
            testata[campo.name] = 0;
}

} // namespace

void TGESDOC::duplica() {
    TGESARC::duplica();
    if (!duplicazione_documento || tabella.empty())
        return;
    const int originale = progressivo_testata();
    testata_originale.copy_from(tabella);
    righe_originali.copy_from(tabella_righe.connection().select(
        "select * from " + tabella_righe_tablename + " where progressivo = :progressivo order by riga", originale));
    {
        const ScopedValue senza_domande(cancella_senza_righe, false);
        if (parte_attiva == "pannello_righe")
            refresh();
        refresh();
    }

    duplicazione_documento = duplicazione_fallita = true;
    try {
        duplicazione_fallita = !esegui_in_transazione([this] { scrivi_copia(); });
    } catch (const Abort&) {
        // Whoever refused has said why.
    }
    refresh_record_righe();
    refresh_record();
    esiste_righe = true;
    carica_parametro_query(tabella, duplicazione_fallita ? Variant(originale) : codice_duplicato);
    if (!duplicazione_fallita)
        entra_in_testata();
}

void TGESDOC::scrivi_copia() {
    tabella.append();
    copia_campi(testata_originale, tabella);
    azzera_totali(tabella);
    codice_duplicato = setta_valore_generatore(connessione_tabella(), tabella_tablename + "_PROGRESSIVO");
    tabella["progressivo"] = codice_duplicato;
    azzera_valori_testata();
    completa_duplica();
    scrivi_record();

    tool_f7.set_enabled(true); // the insertion had disabled it
    duplica_righe();
}

void TGESDOC::duplica_righe() {
    if (!tool_f7.enabled())
        throw Abort{};
    esiste_righe = false;
    for (const sql::Record& riga : righe_originali) {
        tabella_righe.append();
        copia_campi(riga, tabella_righe);
        tabella_righe["progressivo"] = codice_duplicato;
        azzera_valori_riga();
        completa_duplica_riga();
        tabella_righe.post();
    }
}

} // namespace zt
