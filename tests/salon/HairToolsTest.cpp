// The salon's tools on a real salon: the reach test, the layer box test, the eight tools and
// how touches are routed to accessory and add-on drags before any tool.
#include "SalonFixture.h"

#include "hair/HairTools.h"

#include "engine/nodes/Sprite.h"

#include <cmath>

using namespace engine;

namespace {

float normalised(float angle)
{
    float a = std::fmod(angle, 360.0f);
    return a < 0 ? a + 360 : a;
}

// The angle that turns a hanging strand to point along v.
float bearingOf(Point v)
{
    float angle = static_cast<float>(std::atan(static_cast<double>(v.x / v.y)) * 57.2957);
    return v.y < 0 ? angle + 180 : angle;
}

} // namespace

class HairToolsTest : public SalonFixture {};

// Where the finger is from the strand as drawn: `along` its middle line from the top (0) to
// the tip (1), `aside` points off it.
struct ReachCase {
    const char* name;
    float rotation;
    float size;
    float along, aside;
    bool reached;
};

TEST_F(HairToolsTest, TheReachTestTakesTheStrandAsItIsDrawnWithinTheToolsReach)
{
    const float edge = HairTools::kToolReach;
    const ReachCase cases[] = {
        {"on the strand half way down", 0, 0.75f, 0.5f, 0, true},
        {"just inside the reach to its right", 0, 0.75f, 0.5f, edge - 0.5f, true},
        {"just inside the reach to its left", 0, 0.75f, 0.5f, -(edge - 0.5f), true},
        {"just beyond the reach", 0, 0.75f, 0.5f, edge + 0.5f, false},
        {"at its top", 0, 0.75f, 0, 0, true},
        {"at its tip", 0, 0.75f, 1, 0, true},
        {"a little below its tip", 0, 0.75f, 1.05f, 0, true},
        {"well below its tip", 0, 0.75f, 1.5f, 0, false},
        {"below the tip of a trimmed strand", 0, 0.07f, 4, 0, false},
        {"on a trimmed strand", 0, 0.07f, 0.5f, 0, true},
        {"along a strand turned to point left", 90, 0.75f, 0.6f, 5, true},
        {"well off a strand turned to point left", 90, 0.75f, 0.6f, 40, false},
        {"along a strand turned half way up to the right", 225, 0.75f, 0.8f, -10, true},
    };
    for (const ReachCase& c : cases) {
        strand().setRotation(c.rotation);
        strand().setHairSize(c.size);
        const Point p = onStrand(c.along, c.aside);
        EXPECT_EQ(HairTools::reach(strand(), p).reached, c.reached) << c.name;
    }
}

// A cut leaves the visible tip at the finger, or the shortest cut, and never lengthens.
struct CutCase {
    const char* name;
    float size;
    float along; // where the finger is on the strand as drawn
    bool tipAtFinger;
    float expected; // the size when the tip does not end at the finger
};

TEST_F(HairToolsTest, ScissorsLeaveTheVisibleTipAtTheFingerAndNeverLengthen)
{
    const CutCase cases[] = {
        {"half way down", 0.75f, 0.5f, true, 0},
        {"near the tip", 0.75f, 0.95f, true, 0},
        {"a longer strand a third down", 1.0f, 0.33f, true, 0},
        {"just below the tip", 0.75f, 1.05f, false, 0.75f},
        {"at its very top", 0.75f, 0.0f, false, 0.18f},
        {"a short strand at its top", 0.1f, 0.0f, false, 0.1f},
    };
    pick(6);
    for (const CutCase& c : cases) {
        strand().setHairSize(c.size);
        const Point finger = onStrand(c.along, 3);
        const Point fingerOnLine = onStrand(c.along);
        tap(worldOfGirl(finger));
        if (c.tipAtFinger) {
            EXPECT_NEAR(visibleTip().distance(fingerOnLine), 0, 1.5f) << c.name;
            EXPECT_LT(strand().getHairSize(), c.size) << c.name;
        } else {
            EXPECT_NEAR(strand().getHairSize(), c.expected, 1e-4) << c.name;
        }
        EXPECT_FLOAT_EQ(strand().getStrandLayer()->getScaleY(), strand().getHairSize()) << c.name;
    }
}

struct StrokeCase {
    const char* name;
    float height; // of the stroke, as a fraction of the way from the highest root to the tips
    float rotation; // given to every strand before the stroke
    // How far a cut tip may end from the stroke: on a slanting strand the finger's nearest
    // point lies up to the tool's reach along it.
    float tolerance;
};

TEST_F(HairToolsTest, AScissorsStrokeAcrossTheHairLeavesEveryCutTipOnTheStroke)
{
    const StrokeCase cases[] = {
        {"a third down the hanging hair", 0.33f, 0, 1.5f},
        {"two thirds down the hanging hair", 0.66f, 0, 1.5f},
        {"across hair blown to one side", 0.5f, 30, HairTools::kToolReach * 0.7f},
    };
    float rootsTop = 0;
    for (std::size_t i = 0; i < salon().getStrands().size(); ++i) rootsTop = std::max(rootsTop, root(i).y);
    for (const StrokeCase& c : cases) {
        for (Hair* s : salon().getStrands()) {
            s->setHairSize(0.75f);
            s->setRotation(c.rotation);
        }
        const float y = rootsTop + (lowestTip() - rootsTop) * c.height;
        pick(7);
        pick(6);
        const float from = body().width * 0.05f, to = body().width * 0.95f;
        down(Point(from, y));
        for (float x = from; x <= to; x += 8) move(Point(x, y));
        up(Point(to, y));
        std::size_t cut = 0;
        for (std::size_t i = 0; i < salon().getStrands().size(); ++i) {
            const float size = strand(i).getHairSize();
            ASSERT_GE(size, 0.18f) << c.name << " strand " << i;
            if (size == 0.75f) continue;
            ++cut;
            // Cut at the finger, or as short as a cut goes when the stroke passed its top.
            if (size > 0.18f) {
                EXPECT_NEAR(visibleTip(i).y, y, c.tolerance) << c.name << " strand " << i;
            }
        }
        EXPECT_GT(cut, 100u) << c.name;
        EXPECT_FALSE(looping("Sounds/scissor.wav"));
    }
}

TEST_F(HairToolsTest, ATouchBelowEveryVisibleTipCutsShavesAndColoursNothing)
{
    struct Tool {
        int tag;
        std::size_t index;
    };
    const Tool tools[] = {{6, 0}, {7, 0}, {12, 3}};
    // Just out of reach of the lowest tip, and on the shelf where the old reach still cut.
    for (float below : {HairTools::kToolReach + 1, 80.0f}) {
        for (const Tool& tool : tools) {
            pick(tool.tag, tool.index);
            const float y = lowestTip() - below;
            for (float x = body().width * 0.1f; x < body().width * 0.9f; x += 20) tap(worldOfGirl(Point(x, y)));
            for (Hair* s : salon().getStrands()) {
                ASSERT_EQ(s->getHairSize(), 0.75f) << tool.tag << " " << below;
                ASSERT_EQ(s->getStrandSprite()->getColor(), game().getCharacters().at(0)->getColor()) << tool.tag;
            }
        }
    }
}

TEST_F(HairToolsTest, AStrokeOfTheScissorsCutsOnEveryMoveAndEndsItsSound)
{
    pick(6);
    const Point low = onStrand(0.9f), high = onStrand(0.7f);
    down(low);
    EXPECT_NEAR(visibleTip().distance(low), 0, 1.5f);
    move(high);
    const Point cutAt = visibleTip();
    EXPECT_NEAR(cutAt.distance(high), 0, 1.5f);
    move(low);
    EXPECT_EQ(visibleTip(), cutAt);
    EXPECT_EQ(timesPlayed("Sounds/scissor.wav"), 3u);
    up(low);
    EXPECT_TRUE(audio_->activeEffects().empty());
}

TEST_F(HairToolsTest, TheTrimmerTakesEveryReachedStrandToExactlyItsLength)
{
    pick(7);
    for (float size : {0.75f, 1.05f, 0.05f}) {
        strand().setHairSize(size);
        salon().trimmerTouches(touchAt(onStrand(0.6f)));
        EXPECT_EQ(strand().getHairSize(), 0.07f) << size;
    }
    // A strand whose drawn picture is elsewhere is left alone.
    Hair& far = strand(0);
    EXPECT_EQ(far.getHairSize(), 0.75f);
    EXPECT_TRUE(looping("Sounds/trimmer.wav"));
    salon().trimmerTouchesEnd();
    EXPECT_FALSE(looping("Sounds/trimmer.wav"));
}

TEST_F(HairToolsTest, MagicOilGrowsInStepsUpToJustPastFullLength)
{
    struct OilCase {
        float size;
        float afterOne;
        float afterTwo;
    };
    const OilCase cases[] = {{0.99f, 1.04f, 1.04f}, {1.0f, 1.0f, 1.0f}, {0.5f, 0.55f, 0.60f}};
    pick(8);
    for (const OilCase& c : cases) {
        strand().setHairSize(c.size);
        salon().magicOilTouches(touchInLayerBox());
        EXPECT_NEAR(strand().getHairSize(), c.afterOne, 1e-6) << c.size;
        salon().magicOilTouches(touchInLayerBox());
        EXPECT_NEAR(strand().getHairSize(), c.afterTwo, 1e-6) << c.size;
    }
}

TEST_F(HairToolsTest, TheLayerBoxKeepsTheLayersSizeWithItsCornerInTheWorld)
{
    // The box is as large as the unscaled strand layer, so it reaches past the drawn strand,
    // which the girl's picture squeezes to half its height.
    const Size pic = picture();
    const Point corner = strand().convertToWorldSpace(Point(0, 0.95f * pic.height * (1 - 0.75f)));
    const Node& girl = *salon().getCharacterImage();
    const auto contains = [&](Point world) {
        RefPtr<Touch> touch = Touch::create(0, world);
        return HairTools::layerBoxContains(strand(), HairTools::fingerOf(*touch, girl));
    };
    EXPECT_TRUE(contains(corner + Point(0.01f, 0.01f)));
    EXPECT_TRUE(contains(corner + Point(pic.width, 0.75f * pic.height) - Point(0.01f, 0.01f)));
    EXPECT_FALSE(contains(corner + Point(-0.5f, 1)));
    EXPECT_FALSE(contains(corner + Point(1, 0.75f * pic.height + 0.5f)));
}

TEST_F(HairToolsTest, TheCombPicksOnTheFirstEventAndTurnsFromTheSecond)
{
    pick(5);
    const Point start = layerBoxMiddle();
    touchDown(start);
    const auto& combed = salon().getCombedStrands();
    ASSERT_TRUE(combed.contains(&strand()));
    for (Hair* s : salon().getStrands()) EXPECT_EQ(s->getHairRotation(), 0.0f);
    const std::size_t picked = combed.size();

    const Point to = salon().getCharacterImage()->convertToNodeSpace(start + Point(120, -40));
    touchMove(worldOfGirl(to));
    EXPECT_EQ(combed.size(), picked);
    const float expected = bearingOf(root() - to);
    EXPECT_NEAR(strand().getHairRotation(), normalised(expected), 1e-3);
    EXPECT_NEAR(strand().getStrandLayer()->getRotation(), expected, 1e-3);
    // Turned towards the finger: it is to the right, so the strand swings that way, against the
    // clock.
    EXPECT_LT(strand().getStrandLayer()->getRotation(), 0);
    for (Hair* s : salon().getStrands()) {
        if (!combed.contains(s)) {
            EXPECT_EQ(s->getHairRotation(), 0.0f);
        }
    }
    touchUp(worldOfGirl(to));
    EXPECT_TRUE(combed.empty());
}

TEST_F(HairToolsTest, ANewCombStrokePicksItsStrandsAnew)
{
    pick(5);
    touchDown(layerBoxMiddle());
    touchUp(layerBoxMiddle());
    touchDown(layerBoxMiddle(0));
    EXPECT_TRUE(salon().getCombedStrands().contains(&strand(0)));
    EXPECT_FALSE(salon().getCombedStrands().contains(&strand()));
    touchUp(layerBoxMiddle(0));
}

TEST_F(HairToolsTest, TheDryerBlowsEveryStrandAwayShakesItAndShutsTheEyes)
{
    pick(4);
    const Point p = root() + Point(60, -200);
    down(p);
    for (std::size_t i : {std::size_t(0), kStrand, std::size_t(627)}) {
        const float expected = bearingOf(p - root(i));
        EXPECT_NEAR(strand(i).getStrandLayer()->getRotation(), expected, 2e-3) << i;
        EXPECT_NEAR(strand(i).getHairRotation(), normalised(expected), 2e-3) << i;
    }
    EXPECT_TRUE(salon().isDryerShaking());
    Sprite* eyes = salon().getEyeBlink();
    EXPECT_TRUE(eyes->isVisible());
    EXPECT_EQ(eyes->getOpacity(), 255);
    EXPECT_EQ(eyes->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(looping("Sounds/hair_dryer.wav"));

    move(p + Point(-10, 0));
    for (Hair* s : salon().getStrands()) ASSERT_EQ(s->getStrandLayer()->getNumberOfRunningActions(), 1u);
    advance(0.1f);
    bool skewed = false;
    for (Hair* s : salon().getStrands()) {
        EXPECT_FLOAT_EQ(s->getStrandLayer()->getSkewY(), 1);
        EXPECT_LE(std::fabs(s->getStrandLayer()->getSkewX()), 3.5f);
        skewed = skewed || s->getStrandLayer()->getSkewX() != 0;
    }
    EXPECT_TRUE(skewed);

    advance(0.05f);
    const float skewMidway = strand().getStrandLayer()->getSkewX();
    const float turned = strand().getHairRotation();
    up(p);
    EXPECT_FALSE(salon().isDryerShaking());
    for (Hair* s : salon().getStrands()) EXPECT_EQ(s->getStrandLayer()->getNumberOfRunningActions(), 0u);
    advance(0.2f);
    EXPECT_EQ(strand().getStrandLayer()->getSkewX(), skewMidway);
    EXPECT_EQ(strand().getHairRotation(), turned);
    EXPECT_EQ(eyes->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(looping("Sounds/hair_dryer.wav"));
}

TEST_F(HairToolsTest, TheCurlerAndTheStraightenerSwitchOnlyStrandsUnderTheFinger)
{
    pick(10);
    salon().curlerTouches(touchInLayerBox());
    EXPECT_EQ(strand().getHairType(), TypeHair::FullCurl);
    EXPECT_TRUE(shows(strand().getStrandSprite(), "Hair/full_curl/white.png"));
    ASSERT_EQ(strand().getStrandSprite()->getChildrenCount(), 1u);
    EXPECT_TRUE(shows(strand().getStrandSprite()->getChildren().at(0), "Hair/full_curl/trans.png"));
    EXPECT_EQ(strand(0).getHairType(), TypeHair::Straight);

    pick(9);
    salon().straightnerTouches(touchInLayerBox());
    salon().straightnerTouches(touchInLayerBox());
    EXPECT_EQ(strand().getHairType(), TypeHair::Straight);
    ASSERT_EQ(strand().getStrandSprite()->getChildrenCount(), 1u);
    EXPECT_TRUE(shows(strand().getStrandSprite()->getChildren().at(0), "Hair/straight/trans.png"));
    // A strand that was straight all along gets no overlay.
    EXPECT_EQ(strand(0).getStrandSprite()->getChildrenCount(), 0u);
}

TEST_F(HairToolsTest, TheColourTintsReachedStrandsWithThePickedColour)
{
    pick(12, 2);
    const Color3B tint = game().getHairColors().at(2)->getColor();
    EXPECT_EQ(salon().getCurrentColour(), tint);
    salon().colorTouches(touchAt(onStrand(0.5f)));
    EXPECT_EQ(strand().getStrandSprite()->getColor(), tint);
    EXPECT_EQ(strand(0).getStrandSprite()->getColor(), game().getCharacters().at(0)->getColor());
    // The strand's own colour is the one it was made with.
    EXPECT_EQ(strand().getColor(), Color3B(212, 50, 25));
    EXPECT_EQ(timesPlayed("Sounds/spray.wav"), 1u);
}

TEST_F(HairToolsTest, EveryToolClearsTheHintOnItsFirstUse)
{
    struct Use {
        int tag;
        void (HairStyleScene::*tool)(Touch*);
    };
    const Use uses[] = {
        {4, &HairStyleScene::dryerTouches},         {5, &HairStyleScene::combTouches},
        {6, &HairStyleScene::scissorsTouches},      {7, &HairStyleScene::trimmerTouches},
        {8, &HairStyleScene::magicOilTouches},      {9, &HairStyleScene::straightnerTouches},
        {10, &HairStyleScene::curlerTouches},       {12, &HairStyleScene::colorTouches},
    };
    for (const Use& use : uses) {
        pick(use.tag);
        EXPECT_TRUE(salon().isHintActive()) << use.tag;
        EXPECT_EQ(salon().getToolHandler(), use.tool) << use.tag;
        (salon().*use.tool)(touchAt(root()));
        EXPECT_FALSE(salon().isHintActive()) << use.tag;
    }
}

TEST_F(HairToolsTest, WithAnAddonPlacedATapAppliesNoTool)
{
    pick(6);
    pick(14, 0);
    const Point at = onStrand(0.6f);
    down(at);
    up(at);
    EXPECT_EQ(strand().getHairSize(), 0.75f);
    // The tool is still there: a move reaches it.
    down(at);
    move(at);
    EXPECT_NEAR(visibleTip().distance(at), 0, 1.5f);
    up(at);
}

TEST_F(HairToolsTest, DraggingAnAddonStopsTheToolUntilAnotherIsPicked)
{
    pick(6);
    pick(14, 1);
    Sprite* addon = salon().getAddonSprite();
    ASSERT_NE(addon, nullptr);
    const Point on = addon->getPosition();
    down(on);
    EXPECT_TRUE(salon().isAddonDragged());
    EXPECT_EQ(salon().getToolHandler(), nullptr);
    move(on + Point(-40, 30));
    EXPECT_EQ(addon->getPosition(), on + Point(-40, 30));
    up(on + Point(-40, 30));
    EXPECT_FALSE(salon().isAddonDragged());

    // Away from the add-on the finger does nothing now, and picking scissors again is ignored.
    const Point cut = onStrand(0.6f);
    pick(6);
    down(cut);
    move(cut);
    up(cut);
    EXPECT_EQ(strand().getHairSize(), 0.75f);
    pick(7);
    pick(6);
    down(cut);
    move(cut);
    up(cut);
    EXPECT_NEAR(visibleTip().distance(cut), 0, 1.5f);
}

TEST_F(HairToolsTest, AccessoriesFollowTheFingerAndStoreTheirPlaceAsFractions)
{
    struct Drag {
        HairStyleScene::Accessory kind;
        void (HairStyleScene::*picked)(Ref*);
        BaseItem* item;
        Point by;
    };
    const Drag drags[] = {
        {HairStyleScene::Accessory::Glasses, &HairStyleScene::buttonGlassesCallBacks, game().getGlasses().at(1),
         {30, -20}},
        {HairStyleScene::Accessory::Cap, &HairStyleScene::buttonCapCallBacks, game().getCaps().at(2), {-25, 40}},
        {HairStyleScene::Accessory::Flower, &HairStyleScene::buttonFlowerCallBacks, game().getFlowers().at(3),
         {60, 10}},
        {HairStyleScene::Accessory::Pin, &HairStyleScene::buttonPinCallBacks, game().getPins().at(4), {-70, -5}},
    };
    for (const Drag& drag : drags) {
        // One accessory at a time, so the touch finds this one.
        (salon().*drag.picked)(drag.item);
        Sprite* sprite = salon().getAccessorySprite(drag.kind);
        ASSERT_NE(sprite, nullptr);
        const Point from = sprite->getPosition();
        const Point to = from + drag.by;
        down(from);
        EXPECT_TRUE(salon().isAccessoryDragged(drag.kind));
        move(to);
        EXPECT_TRUE(sprite->getPosition().fuzzyEquals(to, 1e-3f));
        EXPECT_NEAR(drag.item->getPosition().x, to.x / backgroundSize().width, 1e-5);
        EXPECT_NEAR(drag.item->getPosition().y, to.y / backgroundSize().height, 1e-5);
        up(to);
        EXPECT_FALSE(salon().isAccessoryDragged(drag.kind));
        // Out of the way of the next one.
        sprite->setPosition(-1000, -1000);
    }
}

TEST_F(HairToolsTest, ATouchOnAnAccessoryDragsItAndAppliesNoTool)
{
    pick(6);
    salon().buttonGlassesCallBacks(game().getGlasses().at(0));
    Sprite* glasses = salon().getAccessorySprite(HairStyleScene::Accessory::Glasses);
    const Point on = glasses->getPosition();
    down(on);
    move(on + Point(-120, 40));
    up(on + Point(-120, 40));
    for (Hair* s : salon().getStrands()) ASSERT_EQ(s->getHairSize(), 0.75f);
    EXPECT_TRUE(glasses->getPosition().fuzzyEquals(on + Point(-120, 40), 1e-3f));
}

TEST_F(HairToolsTest, ACancelledStrokeEndsLikeALiftedOne)
{
    pick(7);
    const Point at = onStrand(0.6f);
    down(at);
    EXPECT_TRUE(looping("Sounds/trimmer.wav"));
    touchCancel(worldOfGirl(at));
    EXPECT_FALSE(looping("Sounds/trimmer.wav"));
}
