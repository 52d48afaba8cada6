#include "forms/details/GGDETRIGA.h"

#include "core/numeri.h"
#include "platform/base/number.h"

namespace zt {

TDETRIGA::TDETRIGA(definizione dettaglio) : dettaglio(std::move(dettaglio)) {
    v_tool_saldo.set_enabled(false);
    toolbar.append_separator();
    toolbar.append(v_tool_saldo);
}

trznumericedit_zt& TDETRIGA::totale(QString nome, QString etichetta, QString campo) {
    return valore_mostrato(std::move(nome), std::move(etichetta), query, std::move(campo));
}

ui::Row TDETRIGA::riga_origine() const {
    return Row{v_documento_origine, v_doc_progressivo_origine, v_doc_riga_origine};
}

void TDETRIGA::consenti_saldo(std::initializer_list<ui::Field*> campi) {
    for (ui::Field* campo : campi) {
        campo->on_enter.connect([this, campo] {
            variato_importo = campo->value().number();
            v_tool_saldo.set_enabled(true);
        });
        campo->on_exit.connect([this] { v_tool_saldo.set_enabled(false); });
    }
}

void TDETRIGA::formatta(int decimali, std::initializer_list<trznumericedit_zt*> campi, const QStringList& colonne) {
    for (trznumericedit_zt* campo : campi) {
        campo->set_decimals(decimali);
        campo->set_format(formato_numero_vuoto(decimali));
    }
    for (const QString& colonna : colonne)
        v_griglia.edit_column(v_griglia.column_index(colonna)).format = formato_numero_vuoto(decimali);
}

ui::Layout TDETRIGA::disposizione() {
    return Column{pannello_parametri, pannello_codice, pannello_totali,
                  Row{Grow{pannello_campi}, pannello_bottoni_nuovi}};
}

void TDETRIGA::FormCreate() {
    const QString della_riga = " where " + condizione_origine(dettaglio.tabella);
    tabella.set_sql("select * from " + dettaglio.tabella + " where progressivo = :progressivo");
    testo_query_codice = dettaglio.griglia + della_riga;
    query.set_sql("select " + dettaglio.totali + " from " + dettaglio.tabella + della_riga);
    inserisci_progressivo = true;
    TGESGRD::FormCreate();
    ordinamento = dettaglio.ordinamento;
    secondo_campo_ordinamento = "progressivo";
    if (!dettaglio.programma_archivio.isEmpty())
        v_griglia.set_hint("selezione dei record della tabella [Ins = inserisce nuovo record] "
                           "[doppio click = gestione archivio]");
}

void TDETRIGA::FormShow() {
    origine = origine_riga::da_codice(codice);
    v_documento_origine.set_value(origine.documento_origine);
    v_doc_progressivo_origine.set_value(origine.doc_progressivo_origine);
    v_doc_riga_origine.set_value(origine.doc_riga_origine);
    aggiorna_totali();
    TGESGRD::FormShow();
}

void TDETRIGA::FormKeyDown(ui::Key& key) {
    TGESGRD::FormKeyDown(key);
    if (v_tool_saldo.enabled() && key.take(Qt::Key_F11))
        saldo_riga();
}

bool TDETRIGA::FormCloseQuery() {
    try {
        aggiorna_totali();
    } catch (const Error&) {
        // Without the database nothing can be mended here: the user must be able to leave.
        return TGESGRD::FormCloseQuery();
    }
    return controllo_quadratura() && TGESGRD::FormCloseQuery();
}

bool TDETRIGA::accetta_differenza(const QString& totali, double totale, const QString& diverso, double valore_riga,
                                  int decimali) {
    const QString formato = formato_numero(decimali);
    return messaggio(msg::domanda_no, totali + format_number(totale, formato) + '\r' + diverso +
                                          format_number(valore_riga, formato) +
                                          "\r\rsi vuole proseguire ugualmente?") == msg::si;
}

bool TDETRIGA::puo_memorizzare() const {
    return !sola_lettura() && !sessione.storico && ARC.utn["vietata_modifica"] != "si";
}

void TDETRIGA::esegui_query_codice() {
    query_codice.bind_named(origine.colonne());
    TGESGRD::esegui_query_codice();
}

void TDETRIGA::aggiorna_totali() {
    apri_query(query, origine.codice());
}

int TDETRIGA::nuovo_progressivo() {
    return setta_valore_generatore(ARC.arcdit, dettaglio.tabella + "_PROGRESSIVO");
}

void TDETRIGA::pannello_codiceExit() {
    // Leaving an empty grid in any way starts the first posting.
    if (controllo && query_codice.empty() && progressivo_inserimento_record == 0)
        progressivo_inserimento_record = nuovo_progressivo();
    TGESGRD::pannello_codiceExit();
}

void TDETRIGA::assegna_codice() {
    codice =
        progressivo_inserimento_record != 0 ? progressivo_inserimento_record : query_codice["progressivo"].integer();
}

void TDETRIGA::inizializza_record() {
    TGESGRD::inizializza_record();
    assegna_campi(tabella, origine.colonne());
    assegna_campi(tabella, campi_riga());
}

void TDETRIGA::scrivi_serie(const ui::Handler& scrittura) {
    const auto rileggi = [this] {
        refresh_record();
        esegui_query_codice();
        aggiorna_totali();
    };
    try {
        const ScopedValue in_serie(salta_esegui_query_codice, true);
        const ScopedValue senza_descrizioni(no_scroll, true);
        scrittura();
    } catch (...) {
        rileggi();
        throw;
    }
    rileggi();
    visualizza_descrizioni();
    voci_cambiate();
}

void TDETRIGA::scrivi_voce(const sql::Values& valori) {
    tabella.append();
    codice = nuovo_progressivo();
    TDETRIGA::inizializza_record();
    assegna_campi(tabella, valori);
    scrivi_record();
}

double TDETRIGA::a_saldo(const char* campo, double valore_riga, const trznumericedit_zt& totale) {
    return valore_riga - totale.number() + tabella[campo].old_value().number();
}

void TDETRIGA::saldo_riga() {
    if (modifica_dataset(tabella)) {
        assegna_saldo();
        // Leaving the field must not take the balance for a typed value, and derive the others from it again.
        if (const trzedit_zt* campo = campo_attivo())
            variato_importo = campo->value().number();
    }
    v_griglia.set_focus();
}

void TDETRIGA::v_grigliaEnter() {
    TGESGRD::v_grigliaEnter();
    aggiorna_totali();
}

void TDETRIGA::v_grigliaDblClick() {
    if (dettaglio.programma_archivio.isEmpty() || query_codice.empty() ||
        !esegui_programma(dettaglio.programma_archivio, query_codice["progressivo"]))
        return;
    query_codice.refresh();
    aggiorna_totali();
}

void TDETRIGA::after_post() {
    TGESGRD::after_post();
    if (salta_esegui_query_codice)
        return;
    aggiorna_totali();
    voci_cambiate();
}

void TDETRIGA::after_delete() {
    TGESGRD::after_delete();
    aggiorna_totali();
    voci_cambiate();
}

} // namespace zt
