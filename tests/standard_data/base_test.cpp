#include "core/database.h"
#include "tests/kit/database/server.h"
#include "tests/kit/installed/installed.h"

namespace zt::test {
namespace {

// An upgrade step may drop an index of the base by name, and without these every posting scans its table.
TEST(BaseStructure, TheColumnsThatPostingsSearchByAreIndexedAfterTheUpgrade) {
    const Server server(installed_folder(Stage::structure));
    TMyConnection_zt arc(server.settings("arc"));

    const struct {
        const char* tables;
        const char* column;
    } searched[] = {
        {".", "documento_origine"},
        {".", "lti_progressivo"},
        {"^([bcdfop]vr|[dfor]ar|mmr|opr)$", "art_codice"},
        {"^([bcdfop]vt|[dfor]at)$", "numero_documento"},
        {"^([bcdfop]vt|[dfor]at)$", "riferimento"},
    };
    for (const auto& [tables, column] : searched) {
        const Variant unindexed =
            arc.value("select group_concat(table_name) from information_schema.columns "
                      "where table_schema = 'arc_demo' and table_name rlike :tables and column_name = :column "
                      "and table_name not in (select table_name from information_schema.statistics "
                      "where table_schema = 'arc_demo' and column_name = :column and seq_in_index = 1)",
                      tables, column);
        EXPECT_EQ(unindexed.text(), "") << column;
    }
}

} // namespace
} // namespace zt::test
