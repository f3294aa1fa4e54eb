/*
 * Checks which part of its sprite a progress bar shows and how that part is drawn. The first test
 * compares visibleFraction() with a table and needs no scene. The others put a bar around a sprite
 * and look at the single quad it draws, at the look it passes on and at the case without a sprite.
 */
#include "WidgetTestSupport.h"

#include "engine/nodes/ProgressTimer.h"

using namespace engine;

namespace {

class ProgressTimerTest : public WidgetFixture {};

TEST_F(ProgressTimerTest, ShowsTheFilledPartOfTheSprite)
{
    // `shown` is in fractions of the sprite, with the origin at its lower left.
    struct Case {
        const char* name;
        Point midpoint, rate;
        float percentage;
        Rect shown;
    };
    // An axis with rate 1 shows the percentage and one with rate 0 stays whole. The hidden rest is
    // shared out by the midpoint: at 25 percent from the right, 0.75 is hidden and lies wholly
    // before the visible part, so that starts at 0.75; at 50 percent from the middle, half of the
    // hidden 0.5 gives 0.25.
    const Case cases[] = {
        {"from the left", {0, 0}, {1, 0}, 25, {0, 0, 0.25f, 1}},
        {"from the right", {1, 0}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}},
        {"from the bottom", {0, 0}, {0, 1}, 40, {0, 0, 1, 0.4f}},
        {"from the middle outwards", {0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}},
        {"both ways", {0, 0}, {1, 1}, 50, {0, 0, 0.5f, 0.5f}},
        {"full", {0, 0}, {1, 0}, 100, {0, 0, 1, 1}},
        {"clamped above", {0, 0}, {1, 0}, 250, {0, 0, 1, 1}},
        {"empty", {0, 0}, {1, 0}, 0, {0, 0, 0, 1}},
        {"clamped below", {0, 0}, {1, 0}, -5, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* bar = ProgressTimer::create(solidSprite(200, 20));
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        const Rect shown = bar->visibleFraction();
        EXPECT_NEAR(shown.minX(), c.shown.minX(), 1e-5);
        EXPECT_NEAR(shown.minY(), c.shown.minY(), 1e-5);
        EXPECT_NEAR(shown.size.width, c.shown.size.width, 1e-5);
        EXPECT_NEAR(shown.size.height, c.shown.size.height, 1e-5);
    }
}

TEST_F(ProgressTimerTest, DrawsOneQuadClippedInGeometryAndPicture)
{
    Sprite* sprite = solidSprite(200, 20);
    ProgressTimer* bar = ProgressTimer::create(sprite);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(30);
    bar->setPosition({300, 500}); // centred: the sprite spans x 200..400
    scene()->addChild(bar);

    const auto& batches = drawFrame();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].quads.size(), 1u);
    EXPECT_EQ(batches[0].texture, sprite->getTexture());
    // 30 percent of the width of 200 is 60, so the quad ends at x 260 and u 0.3. The picture is
    // cut with the geometry and not squeezed into it. v runs downwards, hence 1 at the lower
    // corners.
    const Quad& q = batches[0].quads[0];
    EXPECT_FLOAT_EQ(q.corners[0].x, 200);
    EXPECT_FLOAT_EQ(q.corners[1].x, 260);
    EXPECT_FLOAT_EQ(q.corners[0].y, 490);
    EXPECT_FLOAT_EQ(q.corners[2].y, 510);
    EXPECT_FLOAT_EQ(q.corners[1].u, 0.3f);
    EXPECT_FLOAT_EQ(q.corners[0].v, 1);
    EXPECT_FLOAT_EQ(q.corners[2].v, 0);

    // At zero no batch is made at all, not even a quad without width.
    bar->setPercentage(0);
    EXPECT_TRUE(drawFrame().empty());
}

TEST_F(ProgressTimerTest, OpacityAndColourReachTheSprite)
{
    Sprite* sprite = solidSprite(10, 10);
    ProgressTimer* bar = ProgressTimer::create(sprite);
    // The bar is in no scene, so the sprite must take over the look within the setter call.
    bar->setOpacity(40);
    bar->setColor({1, 2, 3});
    EXPECT_EQ(sprite->getOpacity(), 40);
    EXPECT_EQ(sprite->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(bar->getContentSize(), sprite->getContentSize());
}

TEST_F(ProgressTimerTest, WithoutASpriteItDrawsNothing)
{
    // A null sprite still gives a bar, whose setters and drawing have to cope without one.
    ProgressTimer* bar = ProgressTimer::create(nullptr);
    ASSERT_NE(bar, nullptr);
    bar->setPercentage(50);
    scene()->addChild(bar);
    EXPECT_TRUE(drawFrame().empty());
}

} // namespace
