#include "forms/details/dettagli.h"

#include "core/finestre.h"
#include "forms/details/GGCARCEM.h"
#include "forms/details/GGCARCMM.h"
#include "forms/details/GGCARLTM.h"
#include "forms/details/GGCARLTM99.h"
#include "forms/details/GGCARUBM.h"
#include "forms/details/GGCRELCT.h"

namespace zt {
namespace {

/// The form once it has closed; null when it refused the user.
template <class Form, class Dati>
finestra<Form> mostra(const QString& programma, const origine_riga& origine, const Dati& dati) {
    auto dettaglio = crea_finestra<Form>(programma);
    if (dettaglio) {
        dettaglio->codice = origine.codice();
        dettaglio->dati = dati;
        dettaglio.form->ShowModal();
    }
    return dettaglio;
}

} // namespace

Variant origine_riga::codice() const {
    return Variant::List{documento_origine, doc_progressivo_origine, doc_riga_origine};
}

origine_riga origine_riga::da_codice(const Variant& codice) {
    return {codice[0].text(), codice[1].integer(), codice[2].integer()};
}

sql::Values origine_riga::colonne() const {
    return {{"documento_origine", documento_origine},
            {"doc_progressivo_origine", doc_progressivo_origine},
            {"doc_riga_origine", doc_riga_origine}};
}

QString condizione_origine(const QString& tabella) {
    return QString("%1.documento_origine = :documento_origine and %1.doc_progressivo_origine = "
                   ":doc_progressivo_origine and %1.doc_riga_origine = :doc_riga_origine")
        .arg(tabella);
}

void apri_centri_riga(const origine_riga& origine, const dati_centri& dati) {
    mostra<TCARCEM>("CARCEMINH", origine, dati);
}

void apri_commesse_riga(const origine_riga& origine, const dati_commesse& dati) {
    mostra<TCARCMM>("CARCMMINH", origine, dati);
}

void apri_ubicazioni_riga(const origine_riga& origine, const dati_ubicazioni& dati) {
    mostra<TCARUBM>("CARUBMINH", origine, dati);
}

void apri_lotti_riga(const origine_riga& origine, const dati_lotti& dati) {
    mostra<TCARLTM>("CARLTMINH", origine, dati);
}

bool apri_matricole_riga(const origine_riga& origine, const dati_lotti& dati) {
    const auto matricole = mostra<TCARLTM99>("CARLTM99INH", origine, dati);
    return matricole && matricole->manuale;
}

void apri_lavorazione_riga(const origine_riga& origine, const dati_lavorazione& dati) {
    mostra<TCRELCT>("CRELCTINH", origine, dati);
}

} // namespace zt
