#include "core/HairLayout.h"

#include "core/DataProvider.h"
#include "core/GameManager.h"
#include "core/Girl.h"
#include "core/Hair.h"

#include "support/EngineFixture.h"

#include "engine/nodes/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>

using namespace engine;

namespace {

// The layout is authored on a reference picture of this size.
constexpr float kRefWidth = 331;
constexpr float kRefHeight = 632;

const auto& roots = HairLayout::roots();

// A row of the table, counted from 1 as the layout is described.
const Point& row(std::size_t n) { return roots.at(n - 1); }

Point inUnits(const Point& p) { return {p.x * kRefWidth, p.y * kRefHeight}; }

bool whole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

bool onGrid(const Point& p)
{
    const Point u = inUnits(p);
    return whole(u.x) && whole(u.y);
}

// Offset of row b from row a in reference units.
Point stepBetween(std::size_t a, std::size_t b) { return inUnits(row(b)) - inUnits(row(a)); }

bool near(const Point& a, const Point& b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

TEST(HairLayoutTable, HasTheTwelveGivenRowsExactly)
{
    ASSERT_EQ(roots.size(), 628u);
    struct Given {
        std::size_t row;
        Point root;
    };
    const Given given[] = {
        {1, {0.16616315f, 0.85284811f}},  {2, {0.16616315f, 0.86392403f}},   {3, {0.17220543f, 0.875f}},
        {13, {0.29909366f, 0.96993673f}}, {22, {0.48942599f, 0.99367088f}},  {34, {0.74320239f, 0.95886075f}},
        {55, {0.83383685f, 0.74050635f}}, {56, {0.17616314f, 0.84177214f}},  {68, {0.17918429f, 0.7357595f}},
        {69, {0.18824774f, 0.83544302f}}, {301, {0.29909366f, 0.89556962f}}, {628, {0.7734139f, 0.93037975f}},
    };
    for (const Given& g : given) {
        SCOPED_TRACE(g.row);
        EXPECT_EQ(row(g.row).x, g.root.x);
        EXPECT_EQ(row(g.row).y, g.root.y);
    }
}

TEST(HairLayoutTable, StaysWithinItsBounds)
{
    const float left = row(1).x, right = row(50).x, bottom = row(68).y, top = row(22).y;
    EXPECT_EQ(right, 0.84290028f);
    for (std::size_t n = 1; n <= roots.size(); ++n) {
        SCOPED_TRACE(n);
        const Point& p = row(n);
        EXPECT_GE(p.x, left);
        EXPECT_LE(p.x, right);
        EXPECT_GE(p.y, bottom);
        EXPECT_LE(p.y, top);
        // Only the crown's top row reaches the top of the head, and only row 50 the right edge.
        EXPECT_EQ(p.y == top, n >= 19 && n <= 26);
        EXPECT_EQ(p.x == right, n == 50);
        EXPECT_EQ(p.y == bottom, n == 68);
    }
}

TEST(HairLayoutTable, FormsTheHairlineThenTheLeftSideThenTheCrown)
{
    // Hairline: up the left temple to the top, then down the right side.
    for (std::size_t n = 2; n <= 34; ++n) {
        SCOPED_TRACE(n);
        EXPECT_GT(row(n).x + row(n).y, row(n - 1).x + row(n - 1).y);
    }
    for (std::size_t n = 35; n <= 55; ++n) {
        SCOPED_TRACE(n);
        EXPECT_LT(row(n).y, row(n - 1).y);
        EXPECT_GT(row(n).x, 0.74f);
    }
    // The left side: a narrow column going down.
    for (std::size_t n = 56; n <= 68; ++n) {
        SCOPED_TRACE(n);
        EXPECT_GE(row(n).x, 0.17012085f);
        EXPECT_LE(row(n).x, 0.18824774f);
        if (n > 56) {
            EXPECT_LT(row(n).y, row(n - 1).y);
        }
    }
    EXPECT_EQ(row(56).y, 0.84177214f);
    // The crown lies under the hairline: no crown root is higher than the hairline beside it.
    for (std::size_t n = 69; n <= roots.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_GT(row(n).x, 0.18f);
        EXPECT_LT(row(n).x, 0.83f);
        EXPECT_LT(row(n).y, 0.99f);
    }
}

TEST(HairLayoutTable, LiesOnTheGridExceptFortyFiveRows)
{
    const auto off = std::count_if(roots.begin(), roots.end(), [](const Point& p) { return !onGrid(p); });
    EXPECT_EQ(off, 45);
    EXPECT_FALSE(onGrid(row(56)));
    EXPECT_TRUE(onGrid(row(1)));
    EXPECT_TRUE(near(inUnits(row(1)), {55, 539}));
    EXPECT_TRUE(near(inUnits(row(22)), {162, 628}));
}

TEST(HairLayoutTable, CrownIsMadeOfTuftsOfFour)
{
    // Each strand 7 higher than the one before and 0, 2, then 3 further right.
    const Point fromFirst[] = {{0, 7}, {2, 14}, {5, 21}};
    std::size_t chained = 0, tufts = 0;
    for (std::size_t first = 69; first + 3 <= roots.size(); first += 4, ++tufts) {
        SCOPED_TRACE(first);
        for (std::size_t i = 1; i <= 3; ++i) {
            const Point step = stepBetween(first, first + i);
            EXPECT_TRUE(near(step, fromFirst[i - 1])) << step.x << ", " << step.y;
        }
        if (first + 4 <= roots.size() && near(stepBetween(first + 3, first + 4), {2, -10})) ++chained;
    }
    EXPECT_EQ(tufts, 140u);
    // Most tufts start where the tuft before them leads: 2 right of and 10 below its last strand.
    EXPECT_GT(chained, tufts / 2);
}

TEST(HairLayoutTable, SweepsTheCrownWithASecondPassOverTheMiddle)
{
    auto span = [](std::size_t from, std::size_t to) {
        float lo = 1, hi = 0;
        for (std::size_t n = from; n <= to; ++n) {
            lo = std::min(lo, row(n).x);
            hi = std::max(hi, row(n).x);
        }
        return std::make_pair(lo, hi);
    };
    const auto before = span(69, 268), second = span(269, 428), after = span(429, 628);
    // The sweep starts on the left side and ends on the right side.
    EXPECT_NEAR(before.first, 0.19f, 0.01f);
    EXPECT_NEAR(after.second, 0.83f, 0.015f);
    EXPECT_LT(before.second, after.second);
    // The second pass goes back over ground the first pass covered, and stays off the sides.
    EXPECT_LT(second.first, before.second);
    EXPECT_GT(second.second, after.first);
    EXPECT_GT(second.first, 0.19f);
    EXPECT_LT(second.second, 0.7f);
}

TEST(HairLayoutTable, TwentyFiveRootsLieBelowTheForehead)
{
    std::size_t left = 0, right = 0, crown = 0;
    for (std::size_t n = 1; n <= roots.size(); ++n) {
        if (row(n).y >= 0.84f) continue;
        (row(n).x < 0.5f ? left : right)++;
        if (n >= 69) ++crown;
    }
    EXPECT_EQ(left, 13u);
    EXPECT_EQ(right, 12u);
    EXPECT_EQ(crown, 1u);
}

class HairLayoutBuild : public EngineFixture {};

TEST_F(HairLayoutBuild, GivesNewUntouchedStrandsAtTheRoots)
{
    const RefVector<Hair> strands = DataProvider::getGirlHairData();
    ASSERT_EQ(strands.size(), 628u);
    for (std::size_t i = 0; i < strands.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Hair* strand = strands[i];
        EXPECT_EQ(strand->getRoot(), roots[i]);
        EXPECT_EQ(strand->getName(), "hair");
        EXPECT_EQ(strand->getCategory(), "Hair");
        EXPECT_EQ(strand->getType(), "straight");
        EXPECT_FALSE(strand->isLocked());
        EXPECT_FLOAT_EQ(strand->getItemScale(), 0.99f);
        EXPECT_EQ(strand->getExtraText(), "");
        EXPECT_EQ(strand->getColor(), Color3B(212, 50, 25));
        EXPECT_EQ(strand->getHairType(), TypeHair::Straight);
        EXPECT_FLOAT_EQ(strand->getHairSize(), 0.75f);
        EXPECT_FLOAT_EQ(strand->getHairRotation(), 0);
        EXPECT_EQ(strand->getDrawOrder(), 1);
        EXPECT_EQ(strand->getStrandSprite()->getChildrenCount(), 0u);
    }
}

TEST_F(HairLayoutBuild, EveryCallBuildsAnewThroughTheGameManager)
{
    const RefVector<Hair> first = GameManager::sharedGameManager()->getGirlHairData();
    const RefVector<Hair> second = GameManager::sharedGameManager()->getGirlHairData();
    ASSERT_EQ(first.size(), 628u);
    ASSERT_EQ(second.size(), 628u);
    std::set<const Hair*> seen(first.begin(), first.end());
    for (const Hair* strand : second) EXPECT_EQ(seen.count(strand), 0u);
    EXPECT_EQ(second.back()->getRoot(), Point(0.7734139f, 0.93037975f));
}

TEST_F(HairLayoutBuild, AGirlHoldsOnlyHerLatestLayout)
{
    Girl* girl = GameManager::sharedGameManager()->getCharacters().front();
    EXPECT_TRUE(girl->getHairLayout().empty());
    girl->getHairData();
    ASSERT_EQ(girl->getHairLayout().size(), 628u);
    const RefPtr<Hair> old = girl->getHairLayout().front();
    old->setHairSize(0.07f);
    step(); // the pool lets go of the new strands
    EXPECT_EQ(old->referenceCount(), 2u);

    girl->getHairData();
    ASSERT_EQ(girl->getHairLayout().size(), 628u);
    EXPECT_NE(girl->getHairLayout().front(), old.get());
    EXPECT_FLOAT_EQ(girl->getHairLayout().front()->getHairSize(), 0.75f);
    // Only this test still holds the first layout's strand.
    step();
    EXPECT_EQ(old->referenceCount(), 1u);
}

} // namespace
