#include "production/ZZFABDIN.h"

#include "core/arc.h"

#include <algorithm>

namespace zt {
namespace {

/// The warehouse types whose rows count for `:tma_codice` by the grouping `colonna`: itself, unless it is grouped
/// under another, and those grouped under it.
QString depositi(const QString& colonna) {
    return "(select raggruppati.codice from tma raggruppati where (raggruppati.codice = :tma_codice and raggruppati." +
           colonna + " = '') or raggruppati." + colonna + " = :tma_codice)";
}

/// A delivery date that falls within `data`, or none.
QString entro(const QString& colonna, const QString& data) {
    return " and (" + colonna + " <= " + data + " or " + colonna + " is null)";
}

constexpr const char* aperta = " in ('inserito', 'evaso parziale')";

QString termine(const QString& segno, const QString& somma) {
    return " " + segno + " coalesce((" + somma + "), 0)";
}

} // namespace

termini_fabbisogno termini_fabbisogno_produzione() {
    const auto scelto = [](const char* impostazione) { return ARC.dit[impostazione].text() == "si"; };
    return {.esistenza = scelto("rda_esistenza_op"),
            .scorta_minima = scelto("rda_scorta_minima_op"),
            .scorta_massima = scelto("rda_scorta_massima_op"),
            .impegnato = scelto("rda_impegnato_op"),
            .ordinato = scelto("rda_ordinato_op")};
}

double fabbisogno_netto(double quantita, double disponibilita, bool scorta_massima, double massimo) {
    const double fabbisogno = disponibilita >= quantita ? 0 : quantita - disponibilita;
    return scorta_massima ? std::min(fabbisogno, massimo) : fabbisogno;
}

TFABDIN::TFABDIN(sql::Connection& arcdit, termini_fabbisogno termini) : arcdit(arcdit), termini(termini) {
    QString somma = "0";
    if (termini.esistenza)
        somma += termine("+", "select sum(giacenze.esistenza) from mag giacenze where giacenze.art_codice ="
                              " :art_codice and giacenze.tma_codice in " +
                                  depositi("tma_codice_genorda"));
    if (termini.scorta_minima)
        somma += " - mag.scorta_minima";
    const QString impegnati = depositi("tma_codice_impegnato_ordinato");
    if (termini.impegnato) {
        somma += termine("-", "select sum(ovr.tum_quantita_base - ovr.tum_quantita_evasa_base) from ovr"
                              " join ovt on ovt.progressivo = ovr.progressivo join tdo on tdo.codice = ovt.tdo_codice"
                              " where ovr.art_codice = :art_codice and ovr.tma_codice in " +
                                  impegnati + " and ovr.id <> :id_ovr and ovr.situazione" + aperta +
                                  " and (tdo.richiesta_accettazione = 'no' or (tdo.richiesta_accettazione = 'si'"
                                  " and ovt.accettato = 'si'))" +
                                  entro("ovr.data_consegna", ":data_vendite"));
        somma += termine("-", "select sum(opr.quantita - opr.quantita_evasa) from opr"
                              " join opt on opt.progressivo = opr.progressivo where opr.art_codice = :art_codice"
                              " and opr.tma_codice in " +
                                  impegnati + " and opr.id <> :id_opr and opr.situazione" + aperta +
                                  entro("opt.data_consegna", ":data_produzione"));
    }
    if (termini.ordinato) {
        somma += termine("+", "select sum(oar.tum_quantita_base - oar.tum_quantita_evasa_base) from oar"
                              " join oat on oat.progressivo = oar.progressivo join tda on tda.codice = oat.tda_codice"
                              " where oar.art_codice = :art_codice and oar.tma_codice in " +
                                  impegnati + " and oar.situazione" + aperta +
                                  " and (tda.richiesta_accettazione = 'no' or (tda.richiesta_accettazione = 'si'"
                                  " and oat.accettato = 'si'))" +
                                  entro("oar.data_consegna", ":data_acquisti"));
        somma += termine("+", "select sum(ordini.quantita - ordini.quantita_evasa) from opt ordini"
                              " where ordini.art_codice = :art_codice and ordini.tma_codice_finiti in " +
                                  impegnati + " and ordini.situazione" + aperta +
                                  entro("ordini.data_consegna", ":data_produzione"));
    }
    disponibilita = "select mag.scorta_massima, " + somma +
                    " disponibilita from mag join tma on tma.codice = mag.tma_codice"
                    " where mag.art_codice = :art_codice and mag.tma_codice = :tma_codice";
}

double TFABDIN::fabbisogno(const richiesta_fabbisogno& richiesta) {
    const auto senza_limite = [](Date data) { return data.empty() ? Date(2999, 12, 31) : data; };
    sql::Query query(arcdit, disponibilita);
    const sql::Values valori{{"art_codice", richiesta.art_codice},
                             {"tma_codice", richiesta.tma_codice},
                             {"id_ovr", richiesta.id_ovr},
                             {"id_opr", richiesta.id_opr},
                             {"data_acquisti", senza_limite(richiesta.data_acquisti)},
                             {"data_vendite", senza_limite(richiesta.data_vendite)},
                             {"data_produzione", senza_limite(richiesta.data_produzione)}};
    for (const auto& [nome, valore] : valori)
        if (query.has_param(nome))
            query.param(nome) = valore;
    if (!query.open())
        return fabbisogno_netto(richiesta.quantita, 0, termini.scorta_massima, 0);
    return fabbisogno_netto(richiesta.quantita, query["disponibilita"].number(), termini.scorta_massima,
                            query["scorta_massima"].number());
}

} // namespace zt
