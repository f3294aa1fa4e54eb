// The hair's motion in a running salon, through real touches: the comb drags the strands
// ahead of its stroke, the dryer's air parts them, a cut bounces the strand and a tap ruffles
// the hair; every swing settles at the tools' angle, only the drawing shows it, and the still
// switch keeps the hair exactly as the tools leave it.
#include "BatchCounter.h"
#include "SalonFixture.h"

#include "core/HairLayout.h"
#include "hair/HairMotion.h"

#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Random.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace engine;

namespace {

float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

constexpr int kFramesASecond = 60;
constexpr int kComb = 5, kDryer = 4, kScissors = 6;

class HairMotionTest : public SalonFixture {
protected:
    void TearDown() override
    {
        HairMotion::setOn(true);
        SalonFixture::TearDown();
    }

    // A point of the strand's middle line in the girl's picture, `height` 0 at the tip and 1
    // at the top, drawn with a sway: the sway turns the strand layer, clockwise, about its
    // anchor, over the tools' angle.
    Point onLine(std::size_t i, float height, float sway) const
    {
        const Hair& s = strand(i);
        const Node& layer = *s.getStrandLayer();
        const Size pic = layer.getContentSize();
        const AffineTransform& toStrand = layer.getNodeToParentTransform();
        const Point pivot = toStrand.apply(layer.getAnchorPointInPoints());
        const Point v = toStrand.apply(Point(pic.width * 0.5f, pic.height * height)) - pivot;
        const double r = static_cast<double>(sway) * 3.14159265358979 / 180;
        const float c = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
        return s.getNodeToParentTransform().apply(pivot + Point(c * v.x + sn * v.y, -sn * v.x + c * v.y));
    }
    float swayOf(std::size_t i) const { return strand(i).getStrandLayer()->getDrawnTurn(); }
    Point middle(std::size_t i, bool drawn) const { return onLine(i, 0.5f, drawn ? swayOf(i) : 0); }
    // Which way the tip goes as the strand swings clockwise.
    Point tipGoes(std::size_t i) const
    {
        const Point way = onLine(i, 0, 1) - onLine(i, 0, 0);
        return way * (1 / way.length());
    }

    bool allAtRest() const
    {
        for (const Hair* s : salon().getStrands())
            if (s->getDrawnRotation() != s->getStrandLayer()->getRotation()) return false;
        return salon().getMotion().movingCount() == 0;
    }
    // Frames until every strand is drawn at the tools' angle, up to `seconds`.
    int framesToRest(float seconds)
    {
        for (int frame = 0; frame <= seconds * kFramesASecond; ++frame) {
            if (allAtRest()) return frame;
            step();
        }
        return -1;
    }

    // A stroke in the girl's picture through the touch path, a move a frame.
    void stroke(Point from, Point to, int frames)
    {
        down(from);
        step();
        for (int i = 1; i <= frames; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            step();
        }
    }
    Point middleOfHair() const
    {
        Point sum;
        for (std::size_t i = 0; i < salon().getStrands().size(); ++i) sum = sum + root(i);
        return sum * (1.0f / static_cast<float>(salon().getStrands().size()));
    }
};

TEST_F(HairMotionTest, ACombStrokeSwingsTheStrandsOnAheadOfItAndTheySettleAtTheCombsAngle)
{
    pick(kComb);
    const Point from = salon().getCharacterImage()->convertToNodeSpace(layerBoxMiddle());
    // Across the strands it holds, as fast as a child combs.
    const Point by(110, 0);
    const Point direction(1, 0);
    stroke(from, from + by, 15);
    std::vector<std::size_t> combed;
    for (std::size_t i = 0; i < salon().getStrands().size(); ++i)
        if (salon().getCombedStrands().contains(&strand(i))) combed.push_back(i);
    ASSERT_GT(combed.size(), 20u);
    up(from + by);

    // The swing of each strand the stroke crosses, counted positive when its tip is ahead of
    // the comb's angle in the stroke's direction.
    std::vector<std::pair<std::size_t, float>> crossed;
    for (std::size_t i : combed)
        if (std::abs(dot(tipGoes(i), direction)) > 0.4f) crossed.emplace_back(i, dot(tipGoes(i), direction));
    ASSERT_GT(crossed.size(), 10u);
    auto ahead = [&](std::size_t& leading) {
        float sum = 0;
        leading = 0;
        for (const auto& [i, way] : crossed) {
            const float degrees = way > 0 ? swayOf(i) : -swayOf(i);
            sum += degrees;
            leading += degrees > 0;
        }
        return sum / static_cast<float>(crossed.size());
    };
    std::size_t leading = 0;
    const float atTheLift = ahead(leading);
    EXPECT_GT(atTheLift, 5) << "degrees ahead of the comb's angle, on average";
    EXPECT_GT(leading, crossed.size() * 3 / 4) << leading << " of " << crossed.size() << " lead the comb";
    for (int frame = 0; frame < kFramesASecond / 2; ++frame) step();
    const int frames = framesToRest(1.5f - 0.5f);
    EXPECT_GE(frames, 0) << "settled within 1.5 s of the lift";
    for (std::size_t i : combed) EXPECT_EQ(strand(i).getDrawnRotation(), strand(i).getStrandLayer()->getRotation());
}

TEST_F(HairMotionTest, TheDryerPartsTheStrandsNearItsLineMostAtTheNozzleAndTheyFallBackAfterIt)
{
    pick(kDryer);
    // Beside her head, blowing across it.
    const Point nozzle = middleOfHair() + Point(300, -40);
    stroke(nozzle + Point(10, 10), nozzle, 4);
    for (int frame = 0; frame < kFramesASecond / 2; ++frame) {
        move(nozzle + Point(frame % 2, 0));
        step();
    }
    Point line = middleOfHair() - nozzle;
    line = line * (1 / line.length());
    const Point side(-line.y, line.x);
    // Each near strand: how far along the line it is, and how much further off it the air put it.
    std::vector<std::pair<float, float>> near;
    for (std::size_t i = 0; i < salon().getStrands().size(); ++i) {
        const Point rule = middle(i, false) - nozzle;
        const float across = std::abs(dot(rule, side)), along = dot(rule, line);
        if (across < 30 || across > 90 || along < 0) continue;
        near.emplace_back(along, std::abs(dot(middle(i, true) - nozzle, side)) - across);
    }
    ASSERT_GT(near.size(), 20u);
    std::sort(near.begin(), near.end());
    std::size_t pushedAway = 0;
    float nearerHalf = 0, fartherHalf = 0;
    for (std::size_t k = 0; k < near.size(); ++k) {
        pushedAway += near[k].second > 0.5f;
        (k < near.size() / 2 ? nearerHalf : fartherHalf) += near[k].second;
    }
    EXPECT_GT(pushedAway, near.size() * 9 / 10) << pushedAway << " of " << near.size() << " moved off the line";
    EXPECT_GT(nearerHalf, fartherHalf) << "the push is strongest at the nozzle";

    up(nozzle);
    EXPECT_GE(framesToRest(1.5f), 0) << "fell back within 1.5 s of the lift";
}

TEST_F(HairMotionTest, ACutStrandBouncesAndATapRufflesOnlyTheHairAroundIt)
{
    pick(kScissors);
    const Point across = onStrand(0.6f);
    stroke(across - Point(60, 0), across + Point(60, 0), 12);
    up(across + Point(60, 0));
    ASSERT_LT(strand().getHairSize(), 0.75f);
    step();
    EXPECT_NE(strand().getDrawnRotation(), strand().getStrandLayer()->getRotation()) << "the cut strand bounces";
    EXPECT_GE(framesToRest(1.5f), 0);

    // A tap on the crown without moving.
    const Point crown = onStrand(0.2f);
    down(crown);
    up(crown);
    step();
    step();
    std::size_t swaying = 0, farSwaying = 0;
    for (std::size_t i = 0; i < salon().getStrands().size(); ++i) {
        const bool swings = strand(i).getDrawnRotation() != strand(i).getStrandLayer()->getRotation();
        swaying += swings;
        farSwaying += swings && (root(i) - crown).length() > 400;
    }
    EXPECT_GT(swaying, 5u);
    EXPECT_EQ(farSwaying, 0u);
    EXPECT_GE(framesToRest(1.5f), 0);
}

// The rules read only the tools' angles: the same strokes leave every strand's length, angle,
// skew, tint and look exactly as without motion, however the hair swings meanwhile.
TEST_F(HairMotionTest, TheToolsLeaveTheSameHairWithAndWithoutMotionAndStillHairNeverSways)
{
    auto play = [&] {
        // The dryer's shake draws from the random source.
        Random::shared().srand48(1);
        pick(kComb);
        const Point from = salon().getCharacterImage()->convertToNodeSpace(layerBoxMiddle());
        stroke(from, from + Point(-120, -60), 10);
        up(from + Point(-120, -60));
        pick(kScissors);
        stroke(onStrand(0.5f) - Point(80, 0), onStrand(0.5f) + Point(80, 0), 6);
        up(onStrand(0.5f) + Point(80, 0));
        pick(kDryer);
        stroke(middleOfHair() + Point(260, 0), middleOfHair() + Point(240, 30), 6);
        up(middleOfHair() + Point(240, 30));
        pick(kScissors);
        stroke(onStrand(0.3f) + Point(-40, 0), onStrand(0.3f) + Point(40, 0), 6);
        up(onStrand(0.3f) + Point(40, 0));
        return looks();
    };
    const std::vector<StrandLook> moving = play();

    HairMotion::setOn(false);
    openSalon();
    std::size_t swayed = 0;
    const std::vector<StrandLook> still = play();
    for (int frame = 0; frame < 10; ++frame) {
        for (const Hair* s : salon().getStrands()) swayed += s->getStrandLayer()->getDrawnTurn() != 0;
        step();
    }
    EXPECT_EQ(swayed, 0u);
    EXPECT_EQ(salon().getMotion().movingCount(), 0u);
    EXPECT_TRUE(moving == still);
}

TEST_F(HairMotionTest, SwayingStrandsAreStillOneDrawCall)
{
    pick(kComb);
    const Point from = salon().getCharacterImage()->convertToNodeSpace(layerBoxMiddle());
    stroke(from, from + Point(150, 0), 10);
    ASSERT_GT(salon().getMotion().movingCount(), 20u);
    BatchCounter counter(strand().getStrandSprite()->getTexture());
    Director::getInstance()->setRenderer(&counter);
    step();
    Director::getInstance()->setRenderer(nullptr);
    EXPECT_EQ(counter.batches, 1);
    // Each strand and the sheen over it.
    EXPECT_EQ(counter.quads, 2 * salon().getStrands().size());
}

// The springs alone, on the layout's strands: short strands swing faster, swings stop within
// about a second, and the girl's body turning swings all her hair behind it.
class HairSpringTest : public SalonFixture {};

TEST_F(HairSpringTest, ShortStrandsSwingFasterAndEverySwingStopsWithinASecond)
{
    const RefVector<Hair> strands = HairLayout::build();
    const std::size_t longOne = 10, shortOne = 20;
    for (Hair* s : strands) s->getStrandLayer()->setAnchorPoint({0.5f, 0.95f});
    strands[shortOne]->setHairSize(0.2f);
    HairMotion motion;
    motion.hold(strands, body());
    motion.bounce(longOne, Point(-1000, 0));
    motion.bounce(shortOne, Point(-1000, 0));
    // The time of each spring's first turn back: the swing's quarter period.
    auto firstTurn = [&](std::size_t i, float previous, int step, int& at) {
        if (at < 0 && std::abs(motion.sway(i)) < std::abs(previous)) at = step;
    };
    int longTurn = -1, shortTurn = -1, rest = -1;
    for (int step = 0; step < 240 && rest < 0; ++step) {
        const float longBefore = motion.sway(longOne), shortBefore = motion.sway(shortOne);
        motion.step();
        firstTurn(longOne, longBefore, step, longTurn);
        firstTurn(shortOne, shortBefore, step, shortTurn);
        if (motion.movingCount() == 0) rest = step;
    }
    ASSERT_GT(longTurn, 0);
    ASSERT_GT(shortTurn, 0);
    EXPECT_LT(shortTurn * 3, longTurn * 2) << shortTurn << " against " << longTurn << " steps";
    EXPECT_GT(rest, 0);
    EXPECT_LE(rest, 132) << "steps of 1/120 s";
    EXPECT_EQ(strands[longOne]->getDrawnRotation(), strands[longOne]->getHairRotation());
}

TEST_F(HairSpringTest, TheBodyTurningSwingsEveryStrandBehindIt)
{
    const RefVector<Hair> strands = HairLayout::build();
    for (Hair* s : strands) s->getStrandLayer()->setAnchorPoint({0.5f, 0.95f});
    HairMotion motion;
    motion.hold(strands, body());
    motion.carry(40);
    motion.advance(HairMotion::kStep * 3);
    EXPECT_EQ(motion.movingCount(), strands.size());
    for (std::size_t i = 0; i < strands.size(); ++i) ASSERT_LT(motion.sway(i), 0) << i;
    for (std::size_t i = 0; i < strands.size(); ++i)
        ASSERT_EQ(strands[i]->getStrandLayer()->getDrawnTurn(), motion.sway(i));
}

} // namespace
