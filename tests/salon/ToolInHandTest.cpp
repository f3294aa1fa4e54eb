/*
 * Checks the tool picture the salon draws at the finger while a stroke is under way. A test picks
 * a tool through the fixture, turns a point on the strand into a world touch, and lets at least a
 * frame run before it looks at the sprite. Lifting the finger ends the stroke, and the picture
 * gets 0.3 seconds to go before it is expected gone.
 */
#include "salon/BatchCounter.h"
#include "salon/SalonFixture.h"

#include "pickers/ToolTag.h"

#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {

class ToolInHandTest : public SalonFixture {
protected:
    Sprite& tool() const { return *salon().getToolInHand().getSprite(); }
    // A picture faded to opacity 0 counts as not shown, even while its node is still on the
    // screen.
    bool shown() const { return tool().isShownOnScreen() && tool().getOpacity() > 0; }
};

TEST_F(ToolInHandTest, DuringAScissorsStrokeThePictureLiesAtTheFingerInEveryFrame)
{
    pick(kScissorsTag);
    // Picking alone shows nothing; the picture waits for a touch.
    EXPECT_FALSE(shown());
    const Point from = worldOfGirl(onStrand(0.4f)) - Point(120, 0);
    const Point to = from + Point(240, 30);
    touchDown(from);
    step();
    const std::string picture = tool().getPictureName();
    EXPECT_NE(picture.find("scissors.png"), std::string::npos) << picture;
    float widest = 0, narrowest = 1e9f;
    // 41 frames, both ends included: the finger moves 6 points across and 0.75 up between frames.
    for (int i = 0; i <= 40; ++i) {
        const Point finger = from + (to - from) * (static_cast<float>(i) / 40);
        touchMove(finger);
        step();
        SCOPED_TRACE(i);
        ASSERT_TRUE(shown());
        const Rect box = tool().getWorldBoundingBox();
        ASSERT_TRUE(box.containsPoint(finger));
        // The blades are at the finger, the handles below it.
        EXPECT_GT(box.midY(), finger.y - box.size.height * 0.5f);
        // The box's middle lies below the finger. With the check before it, a box 100 high and a
        // finger at y 500 put the middle between 450 and 500.
        EXPECT_LT(box.minY(), finger.y - box.size.height * 0.5f);
        widest = std::max(widest, box.size.width);
        narrowest = std::min(narrowest, box.size.width);
    }
    // The blades snip open and shut as it goes.
    EXPECT_LT(narrowest, widest * 0.95f);
    // Drawn above the hair, as large as the tool shows on the bar or larger.
    const Rect onBar = item(kScissorsTag)->getWorldBoundingBox();
    EXPECT_GE(widest, onBar.size.width);

    touchUp(to);
    advance(0.3f);
    EXPECT_FALSE(shown());
}

TEST_F(ToolInHandTest, EveryToolIsHeldByItsWorkingEndAndTheStrandsStayOneDrawCall)
{
    const int tools[] = {kCombTag, kDryerTag, kScissorsTag, kTrimmerTag, kOilTag, kStraightenerTag, kCurlerTag};
    for (int tag : tools) {
        SCOPED_TRACE(tag);
        pick(tag);
        const Point finger = worldOfGirl(onStrand(0.3f));
        touchDown(finger);
        touchMove(finger + Point(6, 0));
        step();
        ASSERT_TRUE(shown());
        // A node's position is relative to its parent, so the finger is carried into that space
        // first.
        EXPECT_EQ(tool().getPosition(), tool().getParent()->convertToNodeSpace(finger + Point(6, 0)));

        BatchCounter strands(strand().getStrandSprite()->getTexture());
        Director::getInstance()->setRenderer(&strands);
        step();
        EXPECT_EQ(strands.batches, 1);
        BatchCounter held(tool().getTexture());
        Director::getInstance()->setRenderer(&held);
        step();
        // Both counters live on this iteration's stack, so the director must drop its pointer
        // before they go. A fatal assertion above this line would return without doing so.
        Director::getInstance()->setRenderer(nullptr);
        // The tool is drawn in a batch of its own picture (the bar's copy of it may share it).
        EXPECT_GE(held.batches, 1);
        touchUp(finger);
        advance(0.3f);
        EXPECT_FALSE(shown());
    }
}

TEST_F(ToolInHandTest, TheDryerBlowsItsAirAtTheFingerAndOnlyTheDryer)
{
    const Point finger = worldOfGirl(onStrand(0.3f));
    pick(kDryerTag);
    touchDown(finger);
    advance(0.1f);
    Sprite* air = salon().getToolInHand().getAir();
    ASSERT_TRUE(air->isShownOnScreen());
    // From the nozzle to about the finger.
    const Rect blown = air->getWorldBoundingBox();
    // With the finger at x 400, the air must start left of 410 and end right of 400.
    EXPECT_LT(blown.minX(), finger.x + 10);
    EXPECT_GT(blown.maxX(), finger.x);
    touchUp(finger);
    advance(0.3f);
    EXPECT_FALSE(air->isVisible());

    pick(kCombTag);
    touchDown(finger);
    advance(0.1f);
    EXPECT_FALSE(air->isVisible());
    touchUp(finger);
}

TEST_F(ToolInHandTest, TheColourSprayIsTintedWithThePickedColour)
{
    // For tag 12 the second argument is an index into the colour buttons, here the third.
    pick(12, 2);
    const Point finger = worldOfGirl(onStrand(0.3f));
    touchDown(finger);
    step();
    ASSERT_TRUE(shown());
    EXPECT_EQ(tool().getColor(), salon().getCurrentColour());
    touchUp(finger);
}

TEST_F(ToolInHandTest, BeforeAToolIsPickedATouchShowsNoTool)
{
    touchDown(worldOfGirl(onStrand(0.3f)));
    step();
    // No tool picked yet.
    EXPECT_FALSE(shown());
    touchUp(worldOfGirl(onStrand(0.3f)));
}

} // namespace
