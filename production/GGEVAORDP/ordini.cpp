#include "production/GGEVAORDP/ordini.h"

#include "core/numeri.h"

namespace zt::evaordp {

const QString testata_ordine =
    "select opt.*, art.descrizione1 art_descrizione1, art.descrizione2 art_descrizione2, art.tum_codice,"
    " ovr.id ovr_id, ovr.descrizione1 ovr_descrizione1, ovr.descrizione2 ovr_descrizione2,"
    " ovt.numero_documento numero_ordine_cliente, ovt.data_documento data_ordine_cliente,"
    " cli.descrizione1 descrizione_cliente, coalesce(top.conferma_evasione, 'no') conferma_evasione,"
    " (select opc.quantita_prodotti from opc where opc.progressivo = opt.progressivo"
    " and opc.situazione = 'completata' order by opc.sequenza desc limit 1) quantita_ciclo,"
    " (select count(*) from opc where opc.progressivo = opt.progressivo and opc.situazione <> 'completata')"
    " fasi_aperte"
    " from opt join art on art.codice = opt.art_codice"
    " left join top on top.codice = opt.top_codice"
    " left join ovt on ovt.progressivo = opt.ovr_progressivo"
    " left join ovr on ovr.progressivo = opt.ovr_progressivo and ovr.riga = opt.ovr_riga"
    " left join cli on cli.codice = ovt.cli_codice";

const QString condizioni_evadibile =
    "coalesce(opt.frn_codice, '') = '' and opt.situazione <> 'evaso'"
    " and (opt.abilita_evasione = 'si' or coalesce(top.conferma_evasione, 'no') = 'no')"
    " and (opt.avanzamento_fasi <> 'si' or not exists (select 1 from opc where opc.progressivo = opt.progressivo"
    " and opc.situazione <> 'completata'))";

double quantita_offerta(const sql::Record& ordine) {
    const double residua = ordine["quantita"].number() - ordine["quantita_evasa"].number();
    if (ordine["avanzamento_fasi"] == "si" && ordine["situazione"] == "inserito" &&
        !ordine["quantita_ciclo"].value().is_null())
        return ordine["quantita_ciclo"].number();
    return residua;
}

sql::Values valori_riga(const sql::Record& ordine) {
    const bool riga_cliente = !ordine["ovr_id"].value().is_null();
    const QString descrizione =
        riga_cliente ? ordine["ovr_descrizione1"].text().trimmed() + ' ' + ordine["ovr_descrizione2"].text()
                     : ordine["art_descrizione1"].text().trimmed() + ' ' + ordine["art_descrizione2"].text();
    return {{"progressivo", ordine["progressivo"].value()},
            {"art_codice", ordine["art_codice"].value()},
            {"art_descrizione", descrizione.trimmed()},
            {"tum_codice", ordine["tum_codice"].value()},
            {"quantita", quantita_offerta(ordine)},
            {"quantita_evasa", 0},
            {"saldo_acconto", QString()},
            {"saldo_materie_prime", "no"},
            {"scarti", "no"},
            {"data_consegna", ordine["data_consegna"].value()},
            {"data_documento", ordine["data_documento"].value()},
            {"numero_documento", ordine["numero_documento"].value()},
            {"serie_documento", ordine["serie_documento"].value()},
            {"top_codice", ordine["top_codice"].value()},
            {"tmo_codice_finiti", ordine["tmo_codice_finiti"].value()},
            {"tma_codice_finiti", ordine["tma_codice_finiti"].value()},
            {"tmo_codice_materie_prime", ordine["tmo_codice_materie_prime"].value()},
            {"tma_codice_materie_prime", ordine["tma_codice_materie_prime"].value()},
            {"ovr_progressivo", ordine["ovr_progressivo"].value()},
            {"numero_ordine_cliente", ordine["numero_ordine_cliente"].value()},
            {"data_ordine_cliente", ordine["data_ordine_cliente"].value()},
            {"descrizione_cliente", ordine["descrizione_cliente"].value()},
            {"avanzamento_fasi", ordine["avanzamento_fasi"].value()}};
}

QString tipo_evasione(const QString& letto, double quantita, double quantita_evasa) {
    if (letto == "saldo" || letto == "acconto")
        return letto;
    return quantita > quantita_evasa ? "acconto" : "saldo";
}

} // namespace zt::evaordp
