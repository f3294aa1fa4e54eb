/*
 * Draws single frames through a counting renderer and checks that the salon's strands, overlays
 * and sheens go out as one batch. The test repeats that check on the starting hair, after a curler
 * stroke and after a straightener stroke along the same path, each check seeing the hair the
 * earlier strokes left.
 */
#include "salon/BatchCounter.h"
#include "salon/SalonFixture.h"

#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {

class StrandBatchingTest : public SalonFixture {
protected:
    // One frame's batches of the strand sheet, with every strand, overlay and sheen in them.
    void expectOneBatchOfAll()
    {
        BatchCounter counter(strand().getStrandSprite()->getTexture());
        Director::getInstance()->setRenderer(&counter);
        step();
        // The counter is a local, so the director must let go of its pointer before this function
        // returns.
        Director::getInstance()->setRenderer(nullptr);
        std::size_t overlays = 0, sheens = 0;
        for (const Hair* s : salon().getStrands()) {
            overlays += s->getStrandSprite()->getChildrenCount();
            sheens += s->getSheenSprite() ? 1 : 0;
        }
        EXPECT_EQ(sheens, salon().getStrands().size());
        EXPECT_EQ(counter.batches, 1);
        EXPECT_EQ(counter.quads, salon().getStrands().size() + overlays + sheens);
    }
    // A stroke across the crown, through the whole touch path.
    void strokeAcrossTheCrown()
    {
        const Point from = layerBoxMiddle() - Point(80, 0), to = layerBoxMiddle() + Point(80, 0);
        touchDown(from);
        // Eight moves of 20 units cover the 160, with a frame after each; the last lands exactly
        // on the lift point.
        for (int i = 1; i <= 8; ++i) {
            touchMove(from + (to - from) * (static_cast<float>(i) / 8));
            step();
        }
        touchUp(to);
        step();
    }
};

TEST_F(StrandBatchingTest, StraightCurledOrMixedTheStrandsTheirOverlaysAndSheensAreOneDrawCall)
{
    expectOneBatchOfAll();
    pick(10); // the curler
    strokeAcrossTheCrown();
    std::size_t curled = 0;
    for (const Hair* s : salon().getStrands()) curled += s->getHairType() == TypeHair::FullCurl ? 1 : 0;
    // Without a curled strand the next check would only repeat the straight case.
    ASSERT_GT(curled, 0u);
    expectOneBatchOfAll();
    pick(9); // the straightener
    strokeAcrossTheCrown();
    expectOneBatchOfAll();
}

} // namespace
