#include "core/database.h"
#include "platform/base/date.h"
#include "tests/kit/database/server.h"
#include "tests/kit/installed/installed.h"
#include "tests/kit/installed/rows.h"

#include <QCoreApplication>
#include <QProcess>

namespace zt::test {
namespace {

using testing::IsEmpty;

QStringList first_column(const sql::Query& query) {
    QStringList values;
    for (const auto& row : query)
        values += row.field(0).text();
    return values;
}

/// The codes in use that their table lacks: a column "tpa_codice" or "tpa_codice_cli" must name a row of `tpa`.
QStringList dangling_codes(sql::Connection& company) {
    const QStringList code_tables = first_column(company.select(
        "select table_name from information_schema.columns where table_schema = 'arc_demo' and column_name = 'codice'"));
    QStringList dangling;
    for (const auto& column : company.select(
             "select concat(table_schema, '.', table_name) owner, column_name from information_schema.columns "
             "where (table_schema = 'arc_demo' or table_schema = 'arc' and table_name like 'dit%') "
             "and column_name rlike '^[a-z0-9]+_codice'")) {
        const QString owner = column["owner"].text();
        const QString name = column["column_name"].text();
        const QString table = name.section('_', 0, 0);
        if (!code_tables.contains(table))
            continue;
        for (const QString& code : first_column(
                 company.select(QString("select %1 from %2 where %1 <> '' and %1 not in (select codice from `%3`)")
                                    .arg(name, owner, table))))
            dangling += owner + '.' + name + " = " + code;
    }
    return dangling;
}

TEST(DemoCompany, EveryCodeThatTheSamplesUseExists) {
    const Server server(installed_folder(Stage::samples));
    TMyConnection_zt company(server.settings("arc_demo"));

    EXPECT_THAT(dangling_codes(company), IsEmpty());
    EXPECT_TRUE(company.exists("select id from cli where descrizione1 = 'Trattoria dell''Orso'"));
    EXPECT_TRUE(company.exists("select id from nom where via = 'Ahornstraße 14'"));
    EXPECT_EQ(company.value("select group_concat(distinct art_codice order by art_codice) from lot "
                            "inner join art on art.codice = lot.art_codice and art.lotti = 'si'"),
              "COLLA,FAGGIO25,OLIO,ROVERE30");
}

/// Whatever the day and the server's clock, the demo dates nothing after the program's today nor outside its year: its
/// documents of the day are today's, and its counters stand no later than today.
TEST(DemoCompany, OnTheFirstDayOfTheYearNothingLiesInTheFutureOrInAnotherYear) {
    const FixedClock first_day(Date(today().year(), 1, 1));
    const Server server(installed_folder(Stage::samples));
    TMyConnection_zt company(server.settings("arc_demo"));

    const QString oggi = today().iso();
    QStringList dates;
    for (const auto& [table, column] : {std::pair{"pvt", "data_documento"},
                                        {"dvt", "data_documento"},
                                        {"fvt", "data_documento"},
                                        {"opt", "data_documento"},
                                        {"mmt", "data_registrazione"},
                                        {"mmt", "data_documento"},
                                        {"ltm", "data_registrazione"},
                                        {"nct", "data_registrazione"},
                                        {"ncr", "data_registrazione"},
                                        {"cnt", "data_aggiornamento"}})
        dates += first_column(company.select(QString("select concat('%1.%2 ', %2) from %1 where %2 > :oggi or "
                                                     "year(%2) <> year(:oggi)")
                                                 .arg(table, column),
                                             oggi));
    EXPECT_THAT(dates, IsEmpty());
    EXPECT_EQ(company.value("select count(*) from pvt where progressivo = 4 and data_documento = :oggi", oggi), 1);
    EXPECT_EQ(company.value("select count(*) from dvt where data_documento = :oggi", oggi), 2);
    EXPECT_EQ(company.value("select anno from cnt where tipo = 'ORDINI PRODUZIONE'"), today().year());
}

TEST(DemoCompany, WithoutSamplesItIsReadyForTodaysWork) {
    // One day for the template and what it is checked against, also when the run passes midnight.
    const FixedClock day(today());
    TMyConnection_zt company(embedded_settings(installed_folder(), "arc_demo"));

    EXPECT_EQ(company.value("select codice from arc.ese where :oggi between data_inizio and data_fine", today()).text(),
              QString::number(today().year()));
    EXPECT_EQ(company.value("select count(*) from gio"), Date(today().year() + 2, 1, 1) - Date(today().year(), 1, 1));
    EXPECT_FALSE(company.exists("select id from art union select id from nom union select id from lsv"));

    add_article(company, "A1");
    add_customer(company, "N1");
    add_supplier(company, "N1");
    EXPECT_THAT(dangling_codes(company), IsEmpty());
}

/// A test run under a clock a month ahead, as libfaketime sets it, keeps the templates that other runs use today.
TEST(InstalledTemplate, ARunUnderAClockSetAheadPrunesNoTemplateOfOthers) {
    const auto make = [](const QString& folder) { QDir(folder).mkpath("x"); };
    if (qEnvironmentVariableIsSet("ZT_CACHE_AHEAD")) {
        cached_folder("ahead", make);
        return;
    }
    const QTemporaryDir cache;
    const QByteArray previous = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    const auto restore = qScopeGuard([&] { qputenv("XDG_CACHE_HOME", previous); });
    const QString theirs = cached_folder("theirs", make);

    QProcess ahead;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZT_CACHE_AHEAD", "1");
    // libfaketime is preloaded before the address sanitizer's runtime, which the sanitizer takes for a fault.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    ahead.setProcessEnvironment(environment);
    ahead.start("faketime", {"-f", "+30d", QCoreApplication::applicationFilePath(),
                             "--gtest_filter=InstalledTemplate.ARunUnderAClockSetAheadPrunesNoTemplateOfOthers"});
    ASSERT_TRUE(ahead.waitForFinished(60'000));
    ASSERT_EQ(ahead.exitCode(), 0) << ahead.readAll().toStdString();
    EXPECT_TRUE(QDir(cache.path() + "/zetra/ahead").exists());
    EXPECT_TRUE(QDir(theirs).exists());
}

TEST(InstalledTemplate, ChangesToACopysStructureStayInThatCopy) {
    const QString structure = "select count(*) from information_schema.columns where table_schema = 'arc_demo' "
                              "and table_name = 'tum' union all select count(*) from information_schema.triggers "
                              "where trigger_schema = 'arc_demo' and event_object_table = 'tum'";
    const Server first(installed_folder());
    TMyConnection_zt changed(first.settings("arc_demo"));
    const QStringList before = first_column(changed.select(structure));
    changed.send_batch("alter table tum add x int; alter table tum comment 'x'; drop trigger T_TUM_BU; "
                       "create trigger T_TUM_BD before delete on tum for each row set @x = 1; "
                       "create trigger T_TUM_AD after delete on tum for each row set @x = 1");

    const Server second(installed_folder());
    EXPECT_EQ(first_column(TMyConnection_zt(second.settings()).select(structure)), before);
}

} // namespace
} // namespace zt::test
