// F4 on the document numbers of the ranges: the documents of the run's kind.

#include "issuing/GGSTAVEN.h"

#include "core/lookup.h"

namespace zt {

void TSTAVEN::visualizza_collegato(bool obbligatorio) {
    const bool inizio = v_dal_numero_documento.focused();
    if (!inizio && !v_al_numero_documento.focused())
        return TSTAMPA::visualizza_collegato(obbligatorio);
    trznumericedit_zt& numero = inizio ? v_dal_numero_documento : v_al_numero_documento;
    trzedit_zt& serie = inizio ? v_dalla_serie_documento : v_alla_serie_documento;
    trzdatetimeedit_zt& data = inizio ? v_dalla_data_documento : v_alla_data_documento;

    // The list starts at the document that the range names; the end of the range keeps its sort on the document.
    Variant scelto = Variant::List{numero.number(), serie.text(), data.date()};
    lookup_archivio(ARC.arcdit, tipo->lookup, tipo->lookup_vista, scelto,
                    {.filtro_01 = tipo_documento, .chiave_fissa = inizio ? QString() : QString("DOCUMENTO")});
    if (scelto.is_list() || scelto.integer() == 0)
        return;
    const auto documento = ARC.arcdit.select("select numero_documento, serie_documento, data_documento from " +
                                                 tipo->testata() + " where progressivo = :progressivo",
                                             scelto);
    if (documento.empty())
        return;
    numero.set_value(documento["numero_documento"]);
    serie.set_text(documento["serie_documento"].text());
    data.set_value(documento["data_documento"]);
}

void TSTAVEN::ActiveControlChange() {
    TSTAMPA::ActiveControlChange();
    if (v_dal_numero_documento.focused() || v_al_numero_documento.focused())
        tool_f4.set_enabled(true);
}

} // namespace zt
