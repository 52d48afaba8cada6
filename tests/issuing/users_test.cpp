#include "tests/issuing/fixture.h"
#include "tests/kit/users/users.h"

#include <random>

namespace zt::test {
namespace {

using ::testing::ElementsAreArray;

class ManyUsers : public IssuingTest {
protected:
    /// A user, added with a database account of its own, who takes the unnumbered invoices up to that day of March
    /// for that kind of work, `units` times, with its own seed under `--gtest_random_seed`; it waits for `go`.
    std::unique_ptr<QProcess> start_user(int number, int last_day, const QString& kind, int units) {
        const QString code = QString("U%1").arg(number, 2, 10, QChar('0'));
        add_user(code);
        logs << folder.filePath(code + ".log");
        return start_worker({.user = code,
                             .password = password_of(code),
                             .units = units,
                             .kinds = {kind},
                             .seed = Crowd::seed_of(number),
                             .log = logs.back(),
                             .wait = true,
                             .until = Date(2025, 3, last_day)});
    }

    /// Eight users at once, each on the invoices from the first day to one of its own, drawn from the seed, till they
    /// have ended; gives what they were told. The first takes them all.
    WorkLog run_users(const QString& kind, int units) {
        std::mt19937 random(GTEST_FLAG_GET(random_seed) + 1);
        std::vector<std::unique_ptr<QProcess>> workers;
        for (int number = 1; number <= users; ++number)
            workers.push_back(
                start_user(number, number == 1 ? last_day : std::uniform_int_distribution(first_day, last_day)(random),
                           kind, units));
        go(workers);
        WorkLog log;
        for (int index = 0; index < users; ++index) {
            std::string error;
            EXPECT_TRUE(finished_well(*workers[index], error)) << error;
            log.read(logs[index]);
        }
        return log;
    }

    /// Numbers 1 to `invoices`, given once each, following the dates, and the counter at the last.
    static void expect_numbered_in_date_order() {
        QStringList numbers;
        for (int n = 1; n <= invoices; ++n)
            numbers << QString::number(n);
        EXPECT_THAT(rows("select numero_documento from fvt order by numero_documento"), ElementsAreArray(numbers));
        EXPECT_EQ(counter("FATTURE DI VENDITA"), invoices);
        EXPECT_EQ(count("fvt a inner join fvt b on b.data_documento > a.data_documento "
                        "and b.numero_documento < a.numero_documento"),
                  0);
    }

    static constexpr int invoices = 40, users = 8, first_day = 10, last_day = 14;

    QTemporaryDir folder;
    QStringList logs;
};

TEST_F(ManyUsers, EightNumberingOverlappingSelectionsNumberEachInvoiceOnceInDateOrder) {
    // Entered in no order of date, over five days.
    for (int n = 0; n < invoices; ++n)
        write_document("FAIV", n % 2 == 0 ? alfa : beta, Date(2025, 3, first_day + (n * 3) % 5));
    const WorkLog log = run_users("number", 2);
    // Nothing was shown to any of them: no conflict, and no document refused for the order of the dates.
    for (const auto& failure : log.failures)
        ADD_FAILURE() << failure.message.toStdString();
    expect_numbered_in_date_order();
}

TEST_F(ManyUsers, EightIssuingOverlappingSelectionsIssueAndPostEachInvoiceOnce) {
    insert("ttc", {{"codice", "EMD"}, {"descrizione", "Emissione documento"}});
    execute("update tdo set ttc_codice = 'EMD' where codice = 'FAIV'");
    for (int n = 0; n < invoices; ++n)
        write_document("FAIV", n % 2 == 0 ? alfa : beta, Date(2025, 3, first_day + (n * 3) % 5),
                       {{"ART", 1.0 + n % 3}, {"SERV", 1}});
    // Each runs the program once, from the selection to the pass after the print.
    const WorkLog log = run_users("print", 1);
    // Only what tells a user that another was first was shown, and closed.
    for (const auto& failure : log.failures)
        ADD_FAILURE() << failure.message.toStdString();

    std::map<int, int> issued;
    for (const auto& unit : log.written)
        ++issued[unit.progressivo];
    EXPECT_EQ(std::ssize(issued), invoices);
    for (const auto& [invoice, times] : issued)
        EXPECT_EQ(times, 1) << "invoice " << invoice << " issued by " << times << " users";
    expect_numbered_in_date_order();
    // Header and rows "evaso"; one contact; one movement, whose one row moves the goods row's quantity.
    const QString movement_rows = " from mmt join mmr on mmr.progressivo = mmt.progressivo where mmt.documento_origine"
                                  " = 'fattura immediata ven' and mmt.doc_progressivo_origine = t.progressivo";
    EXPECT_EQ(count("fvt t where t.situazione = 'evaso' and not exists (select 1 from fvr r where r.progressivo ="
                    " t.progressivo and r.situazione <> 'evaso') and (select count(*) from ccf where"
                    " ccf.documento_collegato = 'fattura immediata' and ccf.doc_progressivo_collegato ="
                    " t.progressivo) = 1 and (select count(distinct mmt.progressivo)" +
                    movement_rows + ") = 1 and (select count(*)" + movement_rows +
                    " and mmr.art_codice = 'ART') = 1 and (select count(*)" + movement_rows +
                    ") = 1 and (select sum(mmr.quantita)" + movement_rows +
                    ") = (select r.quantita from fvr r where r.progressivo = t.progressivo and r.art_codice = 'ART')"),
              invoices);
    EXPECT_EQ(count("mmt"), invoices);
    EXPECT_EQ(count("ccf"), invoices);
    std::printf(
        "invoices issued by each user: %s\n",
        qUtf8Printable(rows("select concat(utn_codice, ' ', count(*)) from ccf group by utn_codice").join(", ")));
}

} // namespace
} // namespace zt::test
