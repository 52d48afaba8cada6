#include "tests/issuing/fixture.h"
#include "tests/kit/users/users.h"

namespace zt::test {
namespace {

using ::testing::ElementsAreArray;

class ManyUsers : public IssuingTest {
protected:
    /// A user, added with a database account of its own, who numbers the unnumbered invoices up to that day of March,
    /// twice; it waits for `go`.
    std::unique_ptr<QProcess> start_user(int number, int last_day) {
        const QString code = QString("U%1").arg(number, 2, 10, QChar('0'));
        add_user(code);
        logs << folder.filePath(code + ".log");
        return start_worker({.user = code,
                             .password = password_of(code),
                             .units = 2,
                             .kinds = {"number"},
                             .log = logs.back(),
                             .wait = true,
                             .until = Date(2025, 3, last_day)});
    }

    QTemporaryDir folder;
    QStringList logs;
};

TEST_F(ManyUsers, EightNumberingOverlappingSelectionsNumberEachInvoiceOnceInDateOrder) {
    constexpr int invoices = 40, users = 8;
    // Entered in no order of date, over five days.
    for (int n = 0; n < invoices; ++n)
        write_document("FAIV", n % 2 == 0 ? alfa : beta, Date(2025, 3, 10 + (n * 3) % 5));
    // Every selection starts from the first day, and ends on a day of its own.
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int number = 1; number <= users; ++number)
        workers.push_back(start_user(number, 10 + number % 5));
    go(workers);
    WorkLog log;
    for (int index = 0; index < users; ++index) {
        std::string error;
        EXPECT_TRUE(finished_well(*workers[index], error)) << error;
        log.read(logs[index]);
    }
    // Nothing was shown to any of them: no conflict, and no document refused for the order of the dates.
    for (const auto& failure : log.failures)
        ADD_FAILURE() << failure.message.toStdString();

    QStringList numbers;
    for (int n = 1; n <= invoices; ++n)
        numbers << QString::number(n);
    EXPECT_THAT(rows("select numero_documento from fvt order by numero_documento"), ElementsAreArray(numbers));
    EXPECT_EQ(counter("FATTURE DI VENDITA"), invoices);
    EXPECT_EQ(count("fvt a inner join fvt b on b.data_documento > a.data_documento "
                    "and b.numero_documento < a.numero_documento"),
              0);
}

} // namespace
} // namespace zt::test
