#include "tests/rules/random_work.h"

#include "tests/kit/installed/rows.h"

namespace zt::test {
namespace {

constexpr int headers = 3;
constexpr int rows_of_a_header = 4;
/// In a table that others name, the first rows of each header stay, and their state is left to the triggers.
constexpr int anchored_rows = 2;

/// In an assignment "{a|b}" stands for one of the texts and "{n}" for a digit.
struct Table {
    QString name;
    Area area;
    QStringList assignments;
    /// Only for rows that are not anchored.
    QStringList loose_assignments = {};
    /// When not empty the table has anchored rows, which start with this assignment.
    QString anchor = {};
    bool has_riga = true;

    bool is_anchored(int row) const { return !anchor.isEmpty() && row <= anchored_rows; }

    QStringList key(int header, int row) const {
        if (has_riga)
            return {QString("progressivo = %1").arg(header), QString("riga = %1").arg(row)};
        return {QString("progressivo = %1").arg(header + headers * (row - 1))};
    }
};

const QString article = "art_codice = '{A|B|C|F}'";
const QString warehouse = "tma_codice = '{M1|M2|M3}'";
const QString quantity = "quantita = 1{n}.{0|5|125}";
const QString row_type = "tipo_movimento = '{normale|normale|omaggio|sconto merce}'";
const QString order_state = "situazione = '{inserito|inserito|annullato|evaso|evaso parziale|revisionato}'";
const QString delivery_state = "situazione = '{inserito|inserito|annullato|evaso|consolidato}'";

QStringList amounts(const QString& columns) {
    QStringList assignments;
    for (const QString& column : columns.split(' '))
        assignments += column + " = {0|{n}|{n}{n}.{n}{n}}";
    return assignments;
}

/// `origins` are the kinds that its rows may be taken from, as alternatives.
Table document(const QString& name, const QString& origins, const QString& anchor_state = {}) {
    const bool sale = name[1] == 'v';
    // The purchase side does not look for delivery notes, so the two never take the same row.
    const QString origin_row = name == "bvr" ? "1" : name == "dar" ? "2" : "{1|2}";
    Table table{.name = name,
                .area = Area::documents,
                .assignments = amounts("importo importo_sconto"),
                .loose_assignments = {QString("bdfc").contains(name[0]) ? delivery_state : order_state}};
    table.assignments += {article,
                          warehouse,
                          row_type,
                          quantity + ", tum_quantita_base = quantita * {1|6}",
                          "numero_colli = {n}",
                          "numero_confezioni = {n}",
                          "tiv_codice = '{22|10}'",
                          "saldo_acconto = '{saldo|acconto|acconto}'",
                          "documento_origine = '{|" + origins + "}', doc_progressivo_origine = {1|2|3}",
                          "doc_riga_origine = " + origin_row,
                          QString(sale ? "no_impegnato" : "no_ordinato") + " = '{no|no|si}'"};
    if (sale)
        table.assignments += "quantita_approntata = {n}, tum_quantita_approntata_base = quantita_approntata * 6";
    if (!anchor_state.isEmpty())
        table.anchor = "situazione = '" + anchor_state + "'";
    return table;
}

std::vector<Table> documents() {
    const QString production_state = "situazione = '{inserito|evaso parziale|evaso}'";
    return {
        {.name = "opt",
         .area = Area::documents,
         .assignments = {article, quantity, production_state, "quantita_evasa = {n}",
                         "tma_codice_finiti = '{M1|M2|M3}'", "no_ordinato = '{no|no|si}'"},
         .anchor = "avanzamento_fasi = 'no'",
         .has_riga = false},
        {.name = "opr",
         .area = Area::documents,
         .assignments = {warehouse, quantity, production_state, "quantita_evasa = {n}", "quantita_approntata = {n}",
                         "no_impegnato = '{no|no|si}'"},
         .loose_assignments = {article},
         .anchor = article},
        {"macinr", Area::documents, {article, warehouse, quantity, production_state}},
        document("pvr", "rda", "inserito"),
        document("rar", "rda", "inserito"),
        document("ovr", "preventivo ven", "inserito"),
        document("oar", "preventivo acq|rda", "inserito"),
        document("dvr", "preventivo ven|ordine ven|ddt acq|produzione", "evaso"),
        document("dar", "ordine acq|ddt ven", "evaso"),
        document("bvr", "preventivo ven|ordine ven|ddt ven"),
        document("cvr", "preventivo ven|ordine ven"),
        document("fvr", "preventivo ven|ordine ven|ddt ven"),
        document("far", "ordine acq|ddt acq"),
    };
}

std::vector<Table> others() {
    const QStringList points = amounts("importo_punti_utilizzato") << "data_punti = {null|'2024-01-01'|'2024-07-01'}";
    return {
        {"mmr", Area::warehouse,
         amounts("prezzo importo importo_euro importo_spese importo_spese_euro")
             << article << warehouse << row_type << quantity + ", quantita_entrate = quantita"},
        {.name = "ltm",
         .area = Area::warehouse,
         .assignments = {"art_codice = '{A|B}'", "lotto = '{L1|L2}'", warehouse, "quantita = {1|2}",
                         "esistenza = '{incrementa|decrementa|approntato|ignora}'"},
         .has_riga = false},
        {.name = "ubm",
         .area = Area::warehouse,
         .assignments = {article, quantity, "tub_codice = '{U1|U2}'",
                         "tipo_movimento = '{carico|scarico|impegnato|ordinato}'"},
         .has_riga = false},
        {"pnr", Area::ledger,
         amounts("importo_dare importo_avere importo_dare_euro importo_avere_euro")
             << "cfg_tipo = '{C|C|C|F}', cfg_codice = '{K1|K2|K2|S1}'"},
        {"pni", Area::ledger,
         amounts("importo_imponibile importo_imponibile_euro importo_iva importo_iva_euro importo_indetraibile "
                 "importo_indetraibile_euro")},
        {"pas", Area::ledger, amounts("importo_pagato importo_pagato_euro")},
        {"lcr", Area::totals, {quantity, "quantita_tum = {n}"}},
        {"ngv", Area::totals, amounts("importo_totale") << quantity},
        {"ngr", Area::totals, amounts("importo_totale") << quantity},
        {"rcr", Area::totals, {quantity}},
        {.name = "ors",
         .area = Area::totals,
         .assignments = amounts("quantita_carico quantita_scarico") << "codice_sscc = '{S1|S2|S3}'",
         .has_riga = false},
        {.name = "cat",
         .area = Area::totals,
         .assignments = points + QStringList{"cli_codice = '{K1|K2}'"},
         .anchor = "ripct_progressivo = 0",
         .has_riga = false},
        {"car", Area::totals, points + QStringList{"cli_codice_punti = '{K1|K2}'"}},
    };
}

/// A table comes after those that it needs.
const std::vector<Table>& tables() {
    static const std::vector<Table> all = [] {
        std::vector<Table> list = documents();
        std::ranges::copy(others(), std::back_inserter(list));
        return list;
    }();
    return all;
}

void add_masters(Books& books) {
    add_article(books.db, "CASSA", {{"tiv_codice_vendite", "04"}});
    books.run(R"(
        insert into tma (codice) values ('M3');
        insert into vuo (codice, art_codice) values ('CS', 'CASSA');
        insert into tvu (codice, tlv_codice) values ('DEMO', 'BASE');
        insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo)
            values ('CASSA', 'BASE', '2024-01-01', '2024-12-31', 1.5);
        update art set gestione_vuoti = 'quantità', vuo_codice = 'CS', tipo_articolo = 'servizio' where codice = 'B';
        update art set art_codice_magazzino = 'A' where codice = 'C';
        update art set gestione_vuoti = 'colli', vuo_codice = 'CS' where codice = 'F';
        update cli set gestione_vuoti = if(codice = 'K1', 'con cauzione', 'senza cauzione');
        update frn set gestione_vuoti = 'senza cauzione';
        insert into pti (cli_codice, data_inizio, importo)
            values ('K1', '2024-01-01', 500), ('K1', '2024-07-01', 500), ('K2', '2024-01-01', 0), ('K2', '2024-07-01', 0))");
}

void add_headers(Books& books, int number) {
    const auto for_number = [&](const char* choices) { return QString(choices).split('|')[number - 1]; };
    const sql::Values sale{{"tmo_codice", for_number("|VEN|RES")}, {"cli_codice", for_number("K1|K2|K1")}};
    const sql::Values purchase{{"tmo_codice", for_number("|REF|IGN")}};
    for (const char* table : {"pvt", "ovt", "bvt", "cvt"})
        books.add_header(table, number, sale);
    books.add_header("dvt", number, joined(sale, {{"tipo_documento", for_number("ddt|ddt|ddt fornitori")}}));
    books.add_header("fvt", number,
                     joined(sale, {{"tipo_documento", number == 3 ? "nota credito" : "fattura accompagnatoria"}}));
    for (const char* table : {"rat", "oat", "dat", "fat"})
        books.add_header(table, number, purchase);
    books.run(QString(R"(
        insert into macint (progressivo) values (%1);
        insert into pnt (progressivo, data_registrazione) values (%1, '2024-03-01');
        insert into pat (progressivo, importo_dovuto) values (%1, 100);
        insert into lct (progressivo, quantita, quantita_tum) values (%1, 25, (%1 - 1) * 5);
        insert into ngt (progressivo, data_registrazione, cli_codice, percentuale_sconto) values (%1, '2024-03-01', 'K1', 10);
        insert into rct (progressivo, tipologia) values (%1, 'ricetta');
        insert into ore (progressivo, riga, riga_dettaglio, riga_ore, codice_sscc) values (%1, 1, 1, 1, 'S%1'))")
                  .arg(number));
}

const QStringList movement_kinds{"CAR", "VEN", "RES", "REF", "APE", "CHI", "IGN", "CAR"};

} // namespace

void prepare_for_random_work(Books& books) {
    add_masters(books);
    for (int number = 1; number <= headers; ++number)
        add_headers(books, number);
    for (int number = 1; number <= movement_kinds.size(); ++number)
        books.add_movement(number, movement_kinds[number - 1], number % 4 == 0 ? "2023-06-01" : "2024-03-01");

    RandomWork work(0);
    for (const Table& table : tables())
        for (int row = 1; table.is_anchored(row); ++row)
            for (int header = 1; header <= headers; ++header)
                books.run(work.insert(table.name, header, row));
}

QStringList deleting_everything() {
    // Transport documents to customers and from suppliers name each other.
    QStringList statements{"update dvr set documento_origine = ''"};
    for (auto table = tables().rbegin(); table != tables().rend(); ++table)
        statements += "delete from " + table->name;
    return statements;
}

QString RandomWork::filled(QString assignment) {
    for (qsizetype start = 0; (start = assignment.lastIndexOf('{')) >= 0;) {
        const qsizetype end = assignment.indexOf('}', start);
        const QStringList choices = assignment.mid(start + 1, end - start - 1).split('|');
        assignment.replace(start, end - start + 1,
                           choices == QStringList{"n"} ? QString::number(below(10)) : choices[below(choices.size())]);
    }
    return assignment;
}

QString RandomWork::insert(const QString& name, int header, int row) {
    const Table& table = *std::ranges::find(tables(), name, &Table::name);
    const bool anchored = table.is_anchored(row);
    QString assignments = filled(
        (table.key(header, row) + table.assignments + (anchored ? QStringList{table.anchor} : table.loose_assignments))
            .join(", "));
    // The anchored rows are inserted first, and dar comes after dvr.
    if (anchored)
        assignments.replace("'ddt acq'", "''");
    return "insert into " + name + " set " + assignments;
}

RandomWork::Statement RandomWork::next() {
    // Movement rows have the most to keep, so they get extra turns.
    const size_t turn = below(std::ssize(tables()) + 3);
    const Table& table = turn < tables().size() ? tables()[turn] : *std::ranges::find(tables(), "mmr", &Table::name);
    const int header = 1 + below(table.name == "mmr" ? movement_kinds.size() : headers);
    const int row = 1 + below(rows_of_a_header);
    const QString where = " where " + table.key(header, row).join(" and ");

    const int action = table.is_anchored(row) ? 9 : below(10);
    if (action < 4)
        return {insert(table.name, header, row), table.area};
    if (action < 5)
        return {"delete from " + table.name + where, table.area};

    QStringList choices = table.assignments;
    if (!table.is_anchored(row))
        choices += table.loose_assignments + table.loose_assignments + table.loose_assignments;
    QStringList changes{choices[below(choices.size())], choices[below(choices.size())]};
    changes.removeDuplicates();
    return {"update " + table.name + " set " + filled(changes.join(", ")) + where, table.area};
}

} // namespace zt::test
