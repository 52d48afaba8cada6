#include "bench/kit/bare.h"
#include "bench/kit/benchmark.h"
#include "core/arc.h"
#include "core/programmi.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "platform/base/number.h"
#include "platform/report/print_dialog.h"
#include "tests/kit/company/company.h"
#include "tests/kit/installed/rows.h"
#include "tests/kit/paper/paper.h"
#include "tests/kit/user/user.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace zt;

namespace {

constexpr int customers = 20;
constexpr int articles = 200;

qint64 value_of(const QString& statement) {
    return ARC.arcdit.value(statement).integer();
}

QString customer(int n) {
    return QString("K%1").arg(n % customers + 1, 2, 10, QChar('0'));
}

/// Customers K01 to K20 and articles A1 to A200 priced on list BASE, with lots taken by their age when `lots`; every
/// document type numbers at issue.
void prepare_company(bool lots) {
    ARC.arcdit.execute("update tdo set numerazione_fiscale = 'si'");
    for (int n = 0; n < customers; ++n) {
        test::add_name(ARC.arcdit, customer(n), {{"descrizione1", "Cliente " + customer(n)}});
        test::add_customer(ARC.arcdit, customer(n));
    }
    ARC.arcdit.send_batch(QString(R"(
        insert into art (codice, descrizione1, tum_codice, tiv_codice_vendite, tiv_codice_acquisti, tub_codice, tcm_codice,
                         tgm_codice, tca_codice, taq_codice, ts3_codice, tp2_codice, tsa_codice, tin_codice, tni_codice,
                         taa_codice, tipo_articolo, lotti, scarico_lotti_automatico)
            select concat('A', seq), concat('Articolo ', seq), 'PZ', '22', '22', '0', '0', '0', '0', '0', '0', '0', '0',
                   '0', '0', '0', 'fiscale', %2, %3 from seq_1_to_%1;
        insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo)
            select concat('A', seq), 'BASE', '2000-01-01', '2999-12-31', 1 + seq / 100 from seq_1_to_%1)")
                              .arg(articles)
                              .arg(lots ? "'si'" : "'no'", lots ? "'data carico'" : "'nessuno'"));
    if (lots) {
        // A lot of each article, loaded at the start of the year, that no issue exhausts.
        ARC.arcdit.send(QString("insert into lot (art_codice, lotto, descrizione) "
                                "select concat('A', seq), concat('L', seq), 'lotto di prova' from seq_1_to_%1")
                            .arg(articles));
        ARC.arcdit.send(QString("insert into ltm (progressivo, documento_origine, art_codice, tma_codice, lotto, "
                                "quantita, esistenza, data_registrazione, data_documento, cfg_tipo) "
                                "select 9000000 + seq, 'movimenti magazzino', concat('A', seq), 'SEDE', "
                                "concat('L', seq), 10000000, 'incrementa', makedate(%2, 1), makedate(%2, 1), '' "
                                "from seq_1_to_%1")
                            .arg(articles)
                            .arg(today().year()));
    }
    test::install_templates();
    ARC.ricarica_impostazioni();
}

/// Writes `count` unnumbered documents of the type, of `rows` rows each, as entered during the day: with `lots`, each
/// row takes its lots from stock by itself, as the document form takes them.
std::vector<int> write_documents(const QString& tdo_codice, int count, int rows, bool lots = false) {
    tdocven writer{ARC.arcdit};
    const QString origin =
        ARC.arcdit.value("select tipo_documento from tdo where codice = :c", tdo_codice).text() + " ven";
    std::vector<int> keys;
    for (int document = 0; document < count; ++document) {
        writer.tdo_codice = tdo_codice;
        writer.cli_codice = customer(document);
        writer.data_documento = today();
        writer.salta_numerazione = "si";
        writer.crea_testata();
        for (int row = 0; row < rows; ++row) {
            const QString article = QString("A%1").arg((document * rows + row) % articles + 1);
            writer.art_codice = article;
            writer.quantita = 2;
            writer.crea_riga();
            if (lots)
                crea_movimenti_lotti({origin, writer.progressivo, writer.riga}, {.cfg_tipo = "C",
                                                                                 .cfg_codice = customer(document),
                                                                                 .art_codice = article,
                                                                                 .tma_codice = "SEDE",
                                                                                 .tmo_codice = "VEN",
                                                                                 .esistenza = "decrementa",
                                                                                 .data_registrazione = today(),
                                                                                 .data_documento = today(),
                                                                                 .quantita = 2});
        }
        writer.crea_piede();
        keys.push_back(writer.progressivo);
    }
    return keys;
}

/// Issues with the program, from the menu, every document of its kind still to issue, printed to one PDF.
void issue(test::User& user, const QString& program, const QString& pdf) {
    esegui_programma(program, {}, false);
    user.click("v_stampa");
    user.expect_form<report::PrintDialog>([&](auto&) { user.click("to_file").fill("file_name", pdf).click("ok"); })
        .click("v_conferma");
    user.close_window();
}

/// The statements that issuing a document must send at the least, bare: its number under the counter's lock, its
/// print rows, then its state and its movement with a row for each of its rows, each part committed.
class BareIssue {
public:
    BareIssue() : bare_(ARC.arcdit) {
        ARC.arcdit.execute("insert ignore into cnt (anno, tipo, sottotipo, progressivo, data_aggiornamento) "
                           "values (year(curdate()), 'FATTURE DI VENDITA', '', 0, curdate())");
        for (const auto& column :
             ARC.arcdit.select("select column_name, data_type from information_schema.columns "
                               "where table_schema = :database and table_name = 'staven' "
                               "and column_name not in ('id', 'utn_codice', 'codice', 'progressivo', 'riga') "
                               "order by ordinal_position",
                               ARC.arcsor.database())) {
            print_columns_ += ", " + column["column_name"].text();
            const QString type = column["data_type"].text();
            print_values_ += type.contains("char") || type.contains("text")   ? ", ''"
                             : type.contains("date") || type.contains("time") ? ", null"
                                                                              : ", 0";
        }
    }

    void document(const QString& header, const QString& rows, int key, int number) {
        const sql::Query lines = ARC.arcdit.select(
            "select riga, art_codice, tma_codice, quantita, prezzo, importo from " + rows + " where progressivo = :p",
            key);
        const QString where = QString(" where progressivo = %1").arg(key);
        run("start transaction");
        run("select progressivo from cnt where anno = year(curdate()) and tipo = 'FATTURE DI VENDITA' "
            "and sottotipo = '' for update");
        run("update cnt set progressivo = progressivo + 1, data_aggiornamento = curdate() where anno = year(curdate()) "
            "and tipo = 'FATTURE DI VENDITA' and sottotipo = ''");
        run(QString("select id from %1 where numero_documento = %2 and year(data_documento) = year(curdate())")
                .arg(header)
                .arg(number));
        run(QString("update %1 set numero_documento = %2").arg(header).arg(number) + where +
            " and numero_documento = 0");
        run("commit");
        for (const auto& line : lines)
            run(QString("insert into %1.staven (utn_codice, codice, progressivo, riga%2) "
                        "values ('DEMO', %3, %3, '%4'%5)")
                    .arg(sql::quote_name(ARC.arcsor.database()), print_columns_)
                    .arg(key)
                    .arg(line["riga"].integer(), 6, 10, QChar('0'))
                    .arg(print_values_));
        run("start transaction");
        run("select situazione from " + header + where + " for update");
        run("update " + header + " set situazione = 'evaso'" + where + " and situazione = 'inserito'");
        run("update " + rows + " set situazione = 'evaso'" + where + " and situazione = 'inserito'");
        const int movement = 8'000'000 + key;
        run(QString("insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, data_documento, "
                    "ese_codice, tva_codice, cambio, cfg_tipo, cfg_codice, tipo_documento, numero_documento, "
                    "documento_origine, doc_progressivo_origine) "
                    "select %1, tmo_codice, tma_codice, data_documento, data_documento, ese_codice, tva_codice, "
                    "cambio, 'C', cli_codice, 'fattura', numero_documento, concat(tipo_documento, ' ven'), "
                    "progressivo from %2")
                .arg(movement)
                .arg(header) +
            where);
        int number_of_row = 0;
        for (const auto& line : lines)
            run(QString("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, quantita_uscite, "
                        "prezzo, importo, importo_euro, tipo_movimento, doc_riga_origine) "
                        "values (%1, %2, '%3', '%4', %5, %5, %6, %7, %7, 'normale', %8)")
                    .arg(movement)
                    .arg(++number_of_row)
                    .arg(line["art_codice"].text(), line["tma_codice"].text(),
                         plain_number_text(line["quantita"].number()), plain_number_text(line["prezzo"].number()),
                         plain_number_text(line["importo"].number()))
                    .arg(line["riga"].integer()));
        run("commit");
    }

private:
    void run(const QString& statement) { bare_.run(statement.toStdString()); }

    bench::Bare bare_;
    QString print_columns_, print_values_;
};

/// Qt drawing the texts of a PDF's pages into another, line under line.
void draw_pages(const QString& from, const QString& to) {
    const QStringList pages = test::pdf_text(from).split('\f', Qt::SkipEmptyParts);
    QPdfWriter writer(to);
    QPainter painter(&writer);
    for (const QString& page : pages) {
        if (&page != &pages.front())
            writer.newPage();
        int y = 0;
        for (const QString& line : page.split('\n'))
            painter.drawText(0, y += 200, line);
    }
}

} // namespace

ZT_BENCHMARK(issue_invoices, 3) {
    const test::Company company;
    prepare_company(false);
    // One half for the bare statements, issued first so that the program finds only the other half still to issue.
    const std::vector<int> bare_invoices = write_documents("FAIV", 1000, 20);
    (void)write_documents("FAIV", 1000, 20);
    const QTemporaryDir folder;

    BareIssue statements;
    const double bare = bench::seconds([&] {
        int number = 0;
        for (const int key : bare_invoices)
            statements.document("fvt", "fvr", key, ++number);
    });

    test::User user;
    user.allow_messages();
    const QString pdf = folder.filePath("fatture.pdf");
    const double ours = bench::seconds([&] { issue(user, "STAFAIV", pdf); });
    if (ARC.arcdit.value("select count(*) from fvt where situazione = 'evaso' and numero_documento > 1000").integer() !=
        1000)
        throw Error("the program did not issue its 1000 invoices");
    const double drawing = bench::seconds([&] { draw_pages(pdf, folder.filePath("disegno.pdf")); });
    return {.seconds = ours, .reference_seconds = bare + drawing};
}

ZT_BENCHMARK(issue_growth, 1.5) {
    const test::Company company;
    prepare_company(true);
    const QTemporaryDir folder;
    test::User user;
    user.allow_messages();
    const auto issued = [&](const QString& name) {
        (void)write_documents("DDTV", 500, 20, true);
        const auto evasi = [] { return value_of("select count(*) from dvt where situazione = 'evaso'"); };
        const qint64 before = evasi();
        const double seconds = bench::seconds([&] { issue(user, "STADDTV", folder.filePath(name)); });
        if (evasi() != before + 500)
            throw Error("the program did not issue its 500 DDTs");
        return seconds;
    };
    // A first issue, forgotten, so that the server and the program are as warm for the empty company as for the full.
    (void)issued("prova.pdf");
    const double empty = issued("vuota.pdf");

    const double build = bench::seconds([&] {
        // A year of DDTs and invoices of the same customers, with the invoices' due dates still open; the movements of
        // the year, each row with its lot. In bulk, past the triggers, under keys that no counter reaches.
        // The past year, a day for each document, and its fiscal year.
        const QString day = "date_sub(curdate(), interval 1 + seq mod 365 day)";
        const QString party = QString("concat('K', lpad(1 + seq mod %1, 2, '0'))").arg(customers);
        ARC.arcdit.send_batch(QString(R"(
            insert into dvt (progressivo, tdo_codice, tipo_documento, cli_codice, data_documento, numero_documento,
                             situazione, tma_codice, tmo_codice, cambio, ese_codice)
                select 10000000 + seq, 'DDTV', 'ddt', %2, %1, 100000 + seq, 'evaso', 'SEDE', 'VEN', 1, year(%1)
                from seq_1_to_50000;
            insert into fvt (progressivo, tdo_codice, tipo_documento, cli_codice, data_documento, numero_documento,
                             situazione, tma_codice, tmo_codice, cambio, ese_codice, importo_totale)
                select 10000000 + seq, 'FAIV', 'fattura immediata', %2, %1, 100000 + seq, 'evaso', 'SEDE', 'VEN', 1,
                       year(%1), 122 from seq_1_to_50000;
            insert into fvi (progressivo, tiv_codice, tipo_movimento, importo, importo_imponibile, importo_iva)
                select 10000000 + seq, '22', 'normale', 100, 100, 22 from seq_1_to_50000;
            insert into fvp (progressivo, rata, tts_codice, data, importo, importo_euro)
                select 10000000 + seq div 3, 1 + seq mod 3, 'bonifico bancario', date_add(curdate(),
                       interval seq mod 90 day), 40.67, 40.67 from seq_3_to_150002;
            insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, data_documento, ese_codice,
                             tva_codice, cambio, cfg_tipo, cfg_codice, tipo_documento, numero_documento,
                             documento_origine, doc_progressivo_origine)
                select 10000000 + seq, 'VEN', 'SEDE', %1, %1, year(%1), 'EURO', 1, 'C', %2, 'ddt', 100000 + seq,
                       'ddt ven', 10000000 + seq from seq_1_to_50000)")
                                  .arg(day, party));
        const QString article = QString("concat('A', 1 + seq mod %1)").arg(articles);
        const std::array<std::pair<const char*, QString>, 3> rows{{
            {"dvr",
             "insert into dvr (progressivo, riga, art_codice, tma_codice, tiv_codice, quantita, tum_quantita_base, "
             "prezzo, importo, situazione) select 10000000 + seq div 20, 10 * (1 + seq mod 20), " +
                 article + ", 'SEDE', '22', 2, 2, 5, 10, 'evaso' from seq_20_to_1000019"},
            {"mmr", "insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, quantita_uscite, prezzo, "
                    "importo, importo_euro, tipo_movimento) select 10000000 + seq div 20, 1 + seq mod 20, " +
                        article + ", 'SEDE', 2, 2, 5, 10, 10, 'normale' from seq_20_to_1000019"},
            {"ltm", "insert into ltm (progressivo, documento_origine, doc_progressivo_origine, doc_riga_origine, "
                    "art_codice, tma_codice, lotto, quantita, esistenza, cfg_tipo, cfg_codice) select 10000000 + seq, "
                    "'ddt ven', 10000000 + seq div 20, 10 * (1 + seq mod 20), " +
                        article +
                        QString(", 'SEDE', concat('L', 1 + seq mod %1), 2, 'decrementa', 'C', "
                                "concat('K', lpad(1 + seq div 20 mod %2, 2, '0')) from seq_20_to_1000019")
                            .arg(articles)
                            .arg(customers)},
        }};
        for (const auto& table : rows)
            company.without_triggers(table.first, [&] { ARC.arcdit.send(table.second); });
        ARC.arcdit.send("analyze table dvt, dvr, fvt, fvp, mmt, mmr, ltm");
    });
    fprintf(stderr, "a year of documents and 1000000 movement and lot rows stored in %.1f s\n", build);
    return {.seconds = issued("piena.pdf"), .reference_seconds = empty};
}

ZT_BENCHMARK(dispatch_pdf, 2) {
    const test::Company company;
    prepare_company(false);
    // 10,000 customers, of whom every twentieth has documents to issue.
    constexpr int all_customers = 10'000;
    ARC.arcdit.execute("start transaction");
    for (int n = customers; n < all_customers; ++n) {
        const QString code = QString("Z%1").arg(n, 5, 10, QChar('0'));
        test::add_name(ARC.arcdit, code, {{"descrizione1", "Cliente " + code}});
        test::add_customer(ARC.arcdit, code);
    }
    ARC.arcdit.execute("commit");
    const auto write_invoices = [] {
        tdocven writer{ARC.arcdit};
        for (int document = 0; document < 500; ++document) {
            writer.tdo_codice = "FAIV";
            writer.cli_codice = QString("Z%1").arg(customers + document * 19, 5, 10, QChar('0'));
            writer.data_documento = today();
            writer.salta_numerazione = "si";
            writer.crea_testata();
            for (int row = 0; row < 20; ++row) {
                writer.art_codice = QString("A%1").arg((document * 20 + row) % articles + 1);
                writer.quantita = 2;
                writer.crea_riga();
            }
            writer.crea_piede();
        }
    };
    const auto issued = [] { return value_of("select count(*) from fvt where situazione = 'evaso'"); };
    const QTemporaryDir folder;
    test::User user;
    user.allow_messages();

    write_invoices();
    const double one_pdf = bench::seconds([&] { issue(user, "STAFAIV", folder.filePath("fatture.pdf")); });
    if (issued() != 500)
        throw Error("the program did not issue the 500 invoices of its single PDF");

    write_invoices();
    const double each_pdf = bench::seconds([&] {
        esegui_programma("STAFAIV", {}, false);
        user.click("tool_pdf").click("v_conferma");
    });
    if (issued() != 1000)
        throw Error("the program did not issue its 500 invoices one PDF each");
    return {.seconds = each_pdf, .reference_seconds = one_pdf};
}
