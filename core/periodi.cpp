#include "core/periodi.h"

#include "core/arc.h"
#include "core/record.h"

namespace zt {

void aggiorna_data_fine(const QString& tabella, operazione_periodo operazione, const sql::Values& chiave,
                        Date data_inizio) {
    const QString nome = sql::quote_name(tabella.toLower());
    const QString stessa_chiave = " where " + condizione_uguaglianza(chiave) + " and data_inizio";
    const auto inizio_vicino = [&](const QString& estremo, const QString& confronto) {
        return ARC.arcdit.value("select " + estremo + "(data_inizio) from " + nome + stessa_chiave + confronto + ":dal",
                                data_inizio);
    };
    const auto chiudi = [&](const Variant& dal, Date al) {
        ARC.arcdit.execute("update " + nome + " set data_fine = :al" + stessa_chiave + " = :dal", al, dal);
    };

    sql::Transaction transazione(ARC.arcdit);
    const Variant precedente = inizio_vicino("max", " < ");
    const Variant successivo = inizio_vicino("min", " > ");
    const Date fine = successivo.is_null() ? data_fine_illimitata : successivo.date() - 1;
    const bool presente = operazione == operazione_periodo::aggiornato;
    if (presente)
        chiudi(data_inizio, fine);
    if (!precedente.is_null())
        chiudi(precedente, presente ? data_inizio - 1 : fine);
    transazione.commit();
}

} // namespace zt
