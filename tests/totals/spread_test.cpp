#include "pricing/ripartizione.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;
using totali::quota_riga;

TEST(Spread, SharesFollowTheBasesAndAlwaysAddUpToTheAmount) {
    const quota_riga thirds[] = {{.base = 1}, {.base = 1}, {.base = 1}};
    EXPECT_THAT(totali::ripartisci(10, 3, thirds), ElementsAre(3.34, 3.33, 3.33));
    EXPECT_THAT(totali::ripartisci(-10, 3, thirds), ElementsAre(-3.34, -3.33, -3.33));

    const quota_riga lines[] = {{.base = 33.33}, {.base = 66.67}};
    EXPECT_THAT(totali::ripartisci(10, 100, lines), ElementsAre(3.33, 6.67));
}

TEST(Spread, LinesLeftOutGetNothingAndTheRemainderGoesToTheFirstThatTakesPart) {
    const quota_riga lines[] = {{.base = 50, .partecipa = false}, {.base = 25}, {.base = 25}};
    // Both halves round up to 0.03, so the first line gives the cent back.
    EXPECT_THAT(totali::ripartisci(0.05, 50, lines), ElementsAre(0, 0.02, 0.03));
    // A base of 0 gives no shares, so the whole amount lands on that line.
    EXPECT_THAT(totali::ripartisci(7.5, 0, lines), ElementsAre(0, 7.5, 0));

    const quota_riga none[] = {{.base = 10, .partecipa = false}};
    EXPECT_THAT(totali::ripartisci(5, 10, none), ElementsAre(0));
}

TEST(Spread, ARemainderWithoutALineStaysUnplaced) {
    std::vector<double> shares{3.33, 3.33, 3.33};
    EXPECT_FALSE(totali::assegna_resto(shares, 10, std::nullopt));
    EXPECT_THAT(shares, ElementsAre(3.33, 3.33, 3.33));
    EXPECT_TRUE(totali::assegna_resto(shares, 10, 2));
    EXPECT_THAT(shares, ElementsAre(3.33, 3.33, 3.34));
    EXPECT_FALSE(totali::assegna_resto(shares, 10, 0));
}

} // namespace
} // namespace zt::test
