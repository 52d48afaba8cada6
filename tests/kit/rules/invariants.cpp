#include "tests/kit/rules/invariants.h"

namespace zt::test {
namespace {

/// What the triggers keep, against the same recounted from the rows. Each query gives a key and some numbers; the
/// numbers are summed by key, and a missing key counts as 0.
struct Invariant {
    QString name;
    QString kept;
    QString recounted;
};

/// The query once for each name in place of %1, as one union.
QString for_each(const QString& names, const QString& query) {
    QStringList queries;
    for (const QString& name : names.split(' '))
        queries += query.arg(name);
    return queries.join(" union all ");
}

QString both(const QString& one, const QString& other) {
    return one + " union all " + other;
}

const QString sales = "pv ov bv cv dv fv";
const QString purchases = "ra oa da fa";
const QString open = "r.situazione in ('inserito', 'evaso parziale')";
const QString counting_warehouse = "if(r.tma_codice = 'M2', 'M1', r.tma_codice)";
const QString stock_article = "if(r.art_codice = 'C', 'A', r.art_codice)";

std::vector<Invariant> warehouse() {
    const QString movements = R"((
        select r.*, ese_codice, tmo.tipo_movimento causale, ultimi_valori = 'scarico' scarico,
               field(esistenza, 'decrementa', 'ignora', 'incrementa') - 2 s,
               field(valorizzazione, 'decrementa', 'ignora', 'incrementa') - 2 v,
               r.tipo_movimento = 'normale' normale, importo_euro + importo_spese_euro valore
        from mmr r join mmt using (progressivo) join tmo on tmo.codice = tmo_codice) m)";
    const QString lot_sums = R"(
        quantita * ((esistenza = 'incrementa') - (esistenza = 'decrementa')), quantita * (esistenza = 'approntato'),
        quantita * ((esistenza = 'incrementa') - (esistenza in ('decrementa', 'approntato'))) from ltm)";
    return {
        {"mag", "select concat(art_codice, tma_codice), esistenza from mag",
         "select concat(art_codice, tma_codice), s * quantita from " + movements},
        {"magese",
         R"(select concat(art_codice, tma_codice, ese_codice), esistenza, quantita_apertura, valore_apertura,
                   quantita_chiusura, valore_chiusura, quantita_entrate_val, valore_entrate_val, quantita_uscite_val,
                   valore_uscite_val from magese)",
         R"(select concat(art_codice, tma_codice, ese_codice), s * quantita,
                   (causale = 'apertura inventario') * s * quantita, (causale = 'apertura inventario') * normale * importo_euro,
                   (causale = 'chiusura inventario') * -s * quantita, (causale = 'chiusura inventario') * normale * importo_euro,
                   abs(s) * v * quantita * (not normale or valore <> 0), abs(s) * v * normale * valore,
                   scarico * -s * quantita, scarico * -s * normale * valore from )" +
             movements},
        {"mmt",
         "select progressivo, totale_quantita, importo_totale_documento, importo_totale_documento_euro, "
         "importo_totale_spese, importo_totale_spese_euro from mmt",
         "select progressivo, quantita, normale * importo + importo_spese, normale * importo_euro + importo_spese_euro, "
         "importo_spese, importo_spese_euro from " +
             movements},
        {"ltp", "select concat(art_codice, lot_codice, tma_codice), esistenza, approntato, disponibilita from ltp",
         "select concat(art_codice, lotto, tma_codice)," + lot_sums},
        {"lot", "select concat(art_codice, lotto), esistenza, approntato, disponibilita from lot",
         "select concat(art_codice, lotto)," + lot_sums},
        {"lot.chiuso",
         "select lot.id, (chiuso = 'si') <> (lot.esistenza = 0) from lot join ltm using (art_codice, lotto) "
         "where ltm.esistenza in ('incrementa', 'decrementa')",
         "select 0, 0"},
        {"ubi", "select concat(art_codice, tub_codice), esistenza, impegnato, ordinato from ubi",
         "select concat(art_codice, tub_codice), quantita * ((tipo_movimento = 'carico') - (tipo_movimento = 'scarico')), "
         "quantita * (tipo_movimento = 'impegnato'), quantita * (tipo_movimento = 'ordinato') from ubm"},
    };
}

/// The rows of the family %1 with their header and the sign of its kind, which is `unset` when it has none.
QString rows_with_sign(int unset) {
    return " from %1r r join (select progressivo, coalesce(nullif(field(esistenza, 'decrementa', 'ignora', 'incrementa'), 0) - 2, " +
           QString::number(unset) + ") s from %1t left join tmo on tmo.codice = tmo_codice) t using (progressivo) ";
}

Invariant committed_stock() {
    const QString key = "select concat(" + stock_article + ", " + counting_warehouse + "), ";
    const QString reserving = "where r.art_codice <> '' and no_impegnato = 'no' and " + open;
    return {"mag.impegnato", "select concat(art_codice, tma_codice), impegnato, approntato from mag",
            QStringList{for_each(sales, key +
                                            "-s * (tum_quantita_base - tum_quantita_evasa_base), "
                                            "-s * tum_quantita_approntata_base * ('%1' = 'ov')" +
                                            rows_with_sign(-1) + reserving),
                        key + "quantita - quantita_evasa, quantita_approntata from opr r " + reserving,
                        "select concat(art_codice, " + counting_warehouse +
                            "), quantita, 0 from macinr r where situazione <> 'evaso'"}
                .join(" union all ")};
}

Invariant ordered_stock() {
    const QString ordering = "where r.art_codice <> '' and no_ordinato = 'no' and " + open;
    return {"mag.ordinato", "select concat(art_codice, tma_codice), ordinato from mag",
            both(for_each(purchases, "select concat(art_codice, " + counting_warehouse +
                                         "), s * (tum_quantita_base - tum_quantita_evasa_base)" + rows_with_sign(1) +
                                         ordering),
                 "select concat(art_codice, if(tma_codice_finiti = 'M2', 'M1', tma_codice_finiti)), "
                 "quantita - quantita_evasa from opt r " +
                     ordering)};
}

// Article F counts its containers by packs and B by quantity; K1 pays a deposit of 1.5 at VAT code 04.
const QString containers = "case art_codice when 'F' then r.numero_colli when 'B' then r.quantita else 0 end";
const QString sale_containers = " from %1r r join %1t t using (progressivo) where r.situazione <> 'annullato' and "
                                "tipo_documento in ('bolla', 'corrispettivo', 'ddt', 'fattura accompagnatoria')";

std::vector<Invariant> vat_lines_and_containers() {
    const QString line = "select concat_ws(' ', '%1', progressivo, tiv_codice, tipo_movimento), ";
    return {
        {"sale VAT lines",
         for_each(sales, line + "importo - importo_vuoti, importo_imponibile_trasporto, importo_vuoti from %1i"),
         both(for_each(sales, line + "importo, importo * (tipo_movimento = 'normale' and art_codice <> 'B'), 0 "
                                     "from %1r where art_codice <> '' and situazione <> 'annullato'"),
              for_each("bv cv dv fv", "select concat_ws(' ', '%1', progressivo, '04 normale'), 0, 0, round(1.5 * " +
                                          containers + ", 2)" + sale_containers + " and cli_codice = 'K1'"))},
        {"purchase VAT lines", for_each(purchases, line + "importo from %1i"),
         for_each(purchases, line + "importo from %1r where art_codice <> '' "
                                    "and (situazione <> 'annullato' or '%1' in ('da', 'fa'))")},
        {"vuodoc",
         "select concat(cfg_tipo, documento_origine, doc_progressivo_origine), quantita, quantita = 0 from vuodoc",
         both(for_each("bv cv dv fv",
                       "select concat('C', tipo_documento, progressivo), " + containers + ", 0" + sale_containers),
              for_each("da fa", "select concat('F', tipo_documento, progressivo), " + containers +
                                    ", 0 from %1r r join %1t using (progressivo)"))},
    };
}

/// The fulfilled figures and the state of the rows that others may name.
Invariant origin_rows(const QString& family, const QString& origin, const QString& takers) {
    const bool delivery = family[0] == 'd';
    const QString naming = " from %1r where art_codice <> '' and documento_origine = '" + origin + "'";
    const QString key = "select concat_ws(' ', doc_progressivo_origine, doc_riga_origine), ";
    const QString amounts = family == "dv" ? "('%1' <> 'da')" : "1";
    const QString state =
        delivery ? "'evaso', 'consolidato parziale', 'consolidato'" : "'inserito', 'evaso parziale', 'evaso'";
    return {family + "r as origin",
            QString("select concat_ws(' ', progressivo, riga), numero_colli_evasi, numero_confezioni_evase, "
                    "quantita_evasa, tum_quantita_evasa_base, importo_sconto_evaso, importo_evaso, "
                    "if(riga <= 2, field(situazione, %2) - 1, 0) from %1r")
                .arg(family, state),
            both(for_each(takers, key + "numero_colli, numero_confezioni, quantita, tum_quantita_base, " + amounts +
                                      " * importo_sconto, " + amounts + " * importo, 0" + naming),
                 key + "0, 0, 0, 0, 0, 0, max(field(saldo_acconto, 'acconto', 'saldo')) from (" +
                     for_each(takers, "select doc_progressivo_origine, doc_riga_origine, saldo_acconto" + naming) +
                     ") takers group by 1")};
}

Invariant header_states() {
    const QString rows = " end), 1 from %1t t left join %1r r on r.progressivo = t.progressivo and r.art_codice <> '' "
                         "group by t.progressivo";
    const QString open_or_done = "when min(r.situazione in ('evaso', 'annullato')) then 'evaso' "
                                 "when coalesce(min(r.situazione in ('inserito', 'annullato')), 1) then 'inserito' ";
    const QString key = "select concat('%1', t.progressivo, case ";
    return {"header states", for_each("pv ov ra oa dv da", "select concat('%1', progressivo, situazione), 1 from %1t"),
            both(for_each("pv ov ra oa", key + "when min(r.situazione = 'revisionato') then 'revisionato' " +
                                             "when min(r.situazione = 'annullato') then 'annullato' " + open_or_done +
                                             "else 'evaso parziale'" + rows),
                 for_each("dv da", key + "when min(r.situazione in ('consolidato', 'annullato')) then 'consolidato' " +
                                       open_or_done + "else 'consolidato parziale'" + rows))};
}

std::vector<Invariant> documents() {
    std::vector<Invariant> all = vat_lines_and_containers();
    all.insert(all.end(),
               {committed_stock(),
                ordered_stock(),
                header_states(),
                origin_rows("pv", "preventivo ven", "ov fv dv bv cv"),
                origin_rows("ov", "ordine ven", "fv dv bv cv"),
                origin_rows("dv", "ddt ven", "fv bv da"),
                origin_rows("ra", "preventivo acq", "oa"),
                origin_rows("oa", "ordine acq", "fa da"),
                origin_rows("da", "ddt acq", "fa dv"),
                {"opr.quantita_spedita", "select id, quantita_spedita from opr",
                 "select opr.id, r.quantita from dvr r join dvt using (progressivo) join opr on opr.progressivo = "
                 "r.doc_progressivo_origine and opr.riga = r.doc_riga_origine and opr.art_codice = r.art_codice "
                 "where r.documento_origine = 'produzione' and tipo_documento = 'ddt fornitori'"}});
    return all;
}

std::vector<Invariant> ledger() {
    const QString balances = "select concat(cfg_tipo, cfg_codice), importo_saldo from cfg";
    return {
        {"pnt debit and credit",
         "select progressivo, importo_totale_dare, importo_totale_avere, importo_sbilancio, importo_totale_dare_euro, "
         "importo_totale_avere_euro, importo_sbilancio_euro from pnt",
         "select progressivo, importo_dare, importo_avere, importo_dare - importo_avere, importo_dare_euro, "
         "importo_avere_euro, importo_dare_euro - importo_avere_euro from pnr"},
        {"pnt VAT",
         "select progressivo, importo_totale_imponibile, importo_totale_iva, importo_totale_indetraibile, "
         "importo_totale_documento, importo_totale_imponibile_euro, importo_totale_iva_euro, "
         "importo_totale_indetraibile_eur, importo_totale_documento_euro from pnt",
         "select progressivo, importo_imponibile, importo_iva, importo_indetraibile, importo_imponibile + importo_iva, "
         "importo_imponibile_euro, importo_iva_euro, importo_indetraibile_euro, "
         "importo_imponibile_euro + importo_iva_euro from pni"},
        {"cfg", "select concat(cfg_tipo, cfg_codice), importo_saldo, importo_saldo_tva, 1 from cfg",
         "select concat(cfg_tipo, cfg_codice), importo_dare_euro - importo_avere_euro, importo_dare - importo_avere, 0 "
         "from pnr union all " +
             for_each("cli frn gen", "select concat(upper(left('%1', 1)), codice), 0, 0, 1 from %1")},
        {"F_SALDO", balances,
         "select concat(cfg_tipo, cfg_codice), F_SALDO(cfg_tipo, cfg_codice, '', '1900-01-01', '2999-12-31') from cfg"},
        {"pat", "select progressivo, importo_pagato, importo_pagato_euro, importo_dovuto - importo_saldo from pat",
         "select progressivo, importo_pagato, importo_pagato_euro, importo_pagato from pas"},
    };
}

std::vector<Invariant> totals() {
    return {
        {"lct",
         "select progressivo, quantita_evasa_tum, quantita_evasa, "
         "(chiuso = 'si') <> if(quantita_tum = 0, quantita_evasa >= quantita, quantita_evasa_tum >= quantita_tum) from lct",
         "select progressivo, quantita_tum, quantita, 0 from lcr"},
        {"ngt",
         "select progressivo, quantita_totale_vendite, importo_totale_vendite, quantita_totale_resi, importo_totale_resi, "
         "importo_totale - round((importo_totale_vendite - importo_totale_resi) * 0.9, 2) from ngt",
         both("select progressivo, quantita, importo_totale, 0, 0, 0 from ngv",
              "select progressivo, 0, 0, quantita, importo_totale, 0 from ngr")},
        {"rct", "select progressivo, totale_quantita from rct", "select progressivo, quantita from rcr"},
        {"ore", "select codice_sscc, esistenza from ore",
         "select codice_sscc, quantita_carico - quantita_scarico from ors"},
        {"pti", "select concat(cli_codice, data_inizio), importo_utilizzato, importo - importo_disponibile from pti",
         both(
             "select concat(cli_codice, data_punti), importo_punti_utilizzato, importo_punti_utilizzato from cat "
             "where data_punti is not null",
             "select concat(cli_codice_punti, data_punti), importo_punti_utilizzato, importo_punti_utilizzato from car "
             "where data_punti is not null")},
    };
}

using Sums = std::map<std::pair<std::string, int>, double>;

void add_result(Sums& sums, const sql::Result& result, int sign) {
    for (const sql::PackedRow& row : result.rows)
        for (int column = 1; column < std::ssize(result.columns); ++column)
            sums[{std::string(row[0]), column}] +=
                row[column].empty() ? NAN : sign * QByteArray(row[column].data(), std::ssize(row[column])).toDouble();
}

const std::vector<Invariant>& invariants(Area area) {
    static const std::array all{warehouse(), documents(), ledger(), totals()};
    return all.at(static_cast<size_t>(area));
}

} // namespace

std::string drift(sql::Connection& db, Area area) {
    std::ostringstream report;
    for (const Invariant& invariant : invariants(area)) {
        Sums excess;
        add_result(excess, db.fetch(invariant.kept), 1);
        add_result(excess, db.fetch(invariant.recounted), -1);
        for (const auto& [place, amount] : excess)
            if (!(std::abs(amount) < 1e-6))
                report << invariant.name.toStdString() << " [" << place.first << "] figure " << place.second
                       << " is off by " << amount << '\n';
    }
    return report.str();
}

} // namespace zt::test
