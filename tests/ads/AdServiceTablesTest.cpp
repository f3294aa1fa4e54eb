// The ad service's lookups: network names, the list rules and the InMobi banner by screen.
#include "AdRecorder.h"

#include "ads/BriskAdServiceX.h"
#include "bridge/BuildSettings.h"

#include "engine/director/GLView.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Service = BriskAdServiceX;

// The rows step past both ends, -2 and 15, and include the gap at 0; all three get the fallback
// text, while -1 is a real entry.
TEST(AdServiceNames, EveryIdHasItsName)
{
    struct Row {
        int network;
        const char* name;
    };
    const Row rows[] = {
        {-2, "No Ad Network found"},
        {-1, "House Ads"},
        {0, "No Ad Network found"},
        {1, "iAds"},
        {2, "Leadbolt"},
        {3, "PlayHaven"},
        {4, "InMobi"},
        {5, "Heyzap"},
        {6, "Chartboost"},
        {7, "AdColony"},
        {8, "AdMob"},
        {9, "Vungle"},
        {10, "Glowbee"},
        {11, "Airpush"},
        {12, "AppLovin"},
        {13, "Flurry"},
        {14, "StartApp"},
        {15, "No Ad Network found"},
    };
    for (const Row& row : rows) EXPECT_STREQ(Service::getNetworkName(row.network), row.name) << row.network;
}

// Read as unsigned, a negative cursor becomes a huge one and falls past the end like 3 does in a
// list of three. Both give -1, the same number that names the house ads.
TEST(AdServiceLists, TheCursorIsComparedUnsigned)
{
    const Service::NetworkList list = {8, 5, 6};
    struct Row {
        int cursor;
        int network;
    };
    // The last cursor is the smallest int, written as a subtraction because 2147483648 does not
    // fit in an int literal.
    for (const Row row : {Row{0, 8}, Row{2, 6}, Row{3, -1}, Row{-1, -1}, Row{-2147483647 - 1, -1}}) {
        EXPECT_EQ(Service::networkUnderCursor(row.cursor, list), row.network) << row.cursor;
    }
    EXPECT_EQ(Service::networkUnderCursor(0, {}), -1);
}

// With duplicates the first position counts, so 5 in {8, 5, 5} is at 1. Looking for -1 succeeds
// only when the list really holds it, and is not confused with the "not found" result.
TEST(AdServiceLists, AvailabilityAndIndexFollowTheElements)
{
    EXPECT_EQ(Service::indexOfNetworkInList(5, {8, 5, 5}), 1);
    EXPECT_EQ(Service::indexOfNetworkInList(7, {8, 5}), -1);
    EXPECT_EQ(Service::indexOfNetworkInList(7, {}), -1);
    EXPECT_TRUE(Service::isNetworkAvailable(6, {8, 5, 6}));
    EXPECT_FALSE(Service::isNetworkAvailable(-1, {8}));
    EXPECT_TRUE(Service::isNetworkAvailable(-1, {8, -1}));
}

TEST(AdServiceTables, InitialisingBuildsTheGamesTablesAtZero)
{
    Service service;
    EXPECT_FALSE(service.isShowingAds());
    // No value means the placement has no cursor at all, which differs from a cursor at 0.
    EXPECT_EQ(service.getCursor("game_start"), std::nullopt);
    service.BAS_Initialize();
    EXPECT_TRUE(service.isShowingAds());
    for (const char* placement : {"game_start", "game_mid", "game_end", "game_incentive"}) {
        EXPECT_EQ(service.getCursor(placement), 0) << placement;
    }
    EXPECT_EQ(service.getCursor("game_over"), std::nullopt);
    EXPECT_EQ(service.getBannerCursor(), 0);
}

// The InMobi banner placement by the height of the drawing surface.
class InMobiBannerTest : public ::testing::Test {
protected:
    // The view is shared by the whole process, so it is removed before another test can see its
    // height.
    void TearDown() override { engine::GLView::destroy(); }

    std::vector<std::string> bannerCallsAtHeight(float height)
    {
        // The height under test must be in place before the banner starts, since the placement is
        // chosen from it.
        engine::GLView::create({height * 0.75f, height});
        AdRecorder recorder;
        Service service;
        service.BAS_Initialize({{}, {Service::kInMobi}});
        service.BAS_InitBanner();
        // Skipping one element relies on the analytics event being sent even when no banner fits;
        // the range would be invalid on an empty list.
        return {recorder.calls.begin() + 1, recorder.calls.end()}; // after the analytics event
    }
};

// Rows sit on both sides of each limit: 720 and up is large, 468 medium, 320 small, and 319 gets
// no banner. The 719.9 row shows that the height is not rounded up.
TEST_F(InMobiBannerTest, ThePlacementFitsTheScreenHeight)
{
    struct Row {
        float height;
        std::optional<long long> placement;
    };
    const Row rows[] = {
        {1920, BuildSettings::kInMobiLargeBannerId},
        {720, BuildSettings::kInMobiLargeBannerId},
        {719.9f, BuildSettings::kInMobiMediumBannerId},
        {468, BuildSettings::kInMobiMediumBannerId},
        {467, BuildSettings::kInMobiSmallBannerId},
        {320, BuildSettings::kInMobiSmallBannerId},
        {319, std::nullopt},
    };
    for (const Row& row : rows) {
        // Stays empty for a row without a placement, so that row demands that no banner call is
        // made.
        std::vector<std::string> expected;
        if (row.placement) {
            expected.push_back(javaCall("AdsHandler.IM_InitBanner",
                                        {BuildSettings::kInMobiPropertyId, std::to_string(*row.placement)}));
        }
        EXPECT_EQ(bannerCallsAtHeight(row.height), expected) << row.height;
    }
}

} // namespace
