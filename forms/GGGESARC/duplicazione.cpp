// Copying the record under a new code.

#include "core/numeri.h"
#include "core/testi.h"
#include "forms/GGGESARC.h"
#include "forms/GGGESARC/campi_copiati.h"
#include "framework/GGIMPALF.h"

namespace zt {
namespace {

/// The codes of these archives also name files and databases.
QString normalizza_per(const QString& archivio, const QString& codice) {
    if (archivio == "cms" || archivio == "gen" || archivio == "nom")
        return normalizza_codice(codice, true);
    if (archivio == "dit")
        return normalizza_codice(codice, true).replace('.', '_');
    return archivio == "art" ? normalizza_codice(codice) : codice;
}

} // namespace

void TGESARC::duplica() {
    if (progressivo_gesven != 0)
        return;
    refresh_record();
    codice_duplicato = QString();
    duplicazione_documento = false;
    if (!tool_f7.enabled())
        return;
    if (tipo_programma.startsWith("gesdoc")) {
        duplicazione_documento = messaggio(msg::domanda_no, "confermi la duplicazione del documento?") == msg::si;
        return;
    }

    const std::optional<QString> nuovo = chiedi_codice_duplicato();
    if (!nuovo)
        duplicazione_fallita = true;
    if (!nuovo || nuovo->isEmpty())
        return;
    if (duplica_ok(*nuovo)) {
        codice_duplicato = *nuovo;
        duplicazione_documento = true;
        const Variant originale = chiave_di(tabella);
        duplicazione_fallita = campi_chiave == 1 && carica_parametro_query(tabella, codice_duplicato);
        carica_parametro_query(tabella, originale);
        if (duplicazione_fallita)
            messaggio(msg::errore, "il nuovo codice è già presente in archivio\r" + *nuovo);
        else
            copia_record();
    }
    refresh();
}

std::optional<QString> TGESARC::chiedi_codice_duplicato() {
    const bool alfa = tipo_campo_duplica == "alfa";
    Variant proposto = codice_proposto_duplica();
    if (!alfa || proposto.text().isEmpty())
        proposto = chiave_di(tabella)[0];
    const auto risposta = chiedi_valore({.v_form_caption = titolo_form,
                                         .v_descrizione_caption = descrizione_codice,
                                         .tipo_campo = tipo_campo_duplica,
                                         .v_width_campo = lunghezza_codice,
                                         .valore_passato = duplica_codice_numerico ? Variant(0) : proposto,
                                         .cfgart = impalf_cfgart});
    if (!risposta)
        return std::nullopt;
    const QString nuovo =
        alfa ? risposta->text() : numero_con_zeri(lunghezza_codice, 0, std::trunc(risposta->number()));
    return normalizza_per(tabella_tablename.toLower(), nuovo);
}

void TGESARC::copia_record() {
    const std::vector<sql::Column> campi = tabella.columns();
    tabella_copia.clear();
    for (int i = 0; i < std::ssize(campi); ++i)
        tabella_copia.push_back(riferimento_esterno(campi[i].name) ? Variant() : tabella.field(i).value());

    esiste = false;
    accoda_record();
    for (int i = 0; i < std::ssize(campi); ++i)
        if (campo_copiato(campi[i].name))
            tabella.field(i) = tabella_copia[i];
    tabella[campo_codice_duplica] = codice_duplicato;
    completa_duplica();
    memorizza();
}

} // namespace zt
