// The salon's tools on a real salon: the reach test, the layer box test, the eight tools and
// how touches are routed to accessory and add-on drags before any tool.
#include "SalonFixture.h"

#include "hair/HairTools.h"
#include "pickers/PopupLayer.h"

#include "engine/nodes/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace engine;

namespace {

// Which way a strand turned by `degrees` (clockwise) points from its root: one at rest hangs
// straight down.
Point pointing(float degrees)
{
    const double r = static_cast<double>(degrees) * 3.14159265358979 / 180;
    return Point(static_cast<float>(-std::sin(r)), static_cast<float>(-std::cos(r)));
}

float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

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
    float height;   // of the stroke, as a fraction of the way from the highest root to the tips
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
    const Tool tools[] = {{6, 0}, {7, 0}, {12, 2}};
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

    // The finger 40 points right of the root and 40 below it: the strand swings 45 degrees
    // that way, against the clock, and points at the finger.
    const Point to = root() + Point(40, -40);
    touchMove(worldOfGirl(to));
    EXPECT_EQ(combed.size(), picked);
    EXPECT_NEAR(strand().getStrandLayer()->getRotation(), -45, 1e-3);
    EXPECT_NEAR(strand().getHairRotation(), 315, 1e-3);
    EXPECT_NEAR(dot(pointing(strand().getStrandLayer()->getRotation()), Point(0.70710678f, -0.70710678f)), 1, 1e-5);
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
    // The dryer 200 points right of the strand's root and 200 below: the strand is blown up and
    // away, turned 135 degrees with the clock.
    const Point p = root() + Point(200, -200);
    down(p);
    EXPECT_NEAR(strand().getStrandLayer()->getRotation(), 135, 2e-3);
    EXPECT_NEAR(strand().getHairRotation(), 135, 2e-3);
    // Every other strand points straight away from the dryer too.
    for (std::size_t i : {std::size_t(0), std::size_t(627)}) {
        Point away = root(i) - p;
        away = away * (1 / away.length());
        EXPECT_NEAR(dot(pointing(strand(i).getStrandLayer()->getRotation()), away), 1, 1e-5) << i;
        EXPECT_NEAR(strand(i).getHairRotation(), std::fmod(strand(i).getStrandLayer()->getRotation() + 360, 360), 2e-3)
            << i;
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

// The tools read the strands from a packed copy: whatever turned, shook, cut or took back the
// strands before, a cut falls where each strand is drawn now.
TEST_F(HairToolsTest, ACutFallsWhereTheStrandsAreDrawnNowWhateverChangedThemBefore)
{
    // From and to in the world.
    const auto stroke = [&](int tool, Point from, Point to) {
        pick(tool);
        touchDown(from);
        touchMove(to);
        advance(0.15f);
        touchUp(to);
    };
    const auto inWorld = [&](Point girl) { return worldOfGirl(girl); };
    const auto tapUndo = [&] {
        tap(worldOf(salon().getUndo().getButton()), 1);
        step();
    };
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a comb stroke", [&] { stroke(5, layerBoxMiddle(), inWorld(root() + Point(-60, -40))); }},
        {"a dryer stroke, its shake left on the strands",
         [&] { stroke(4, inWorld(root() + Point(200, -200)), inWorld(root() + Point(150, -220))); }},
        {"a cut taken back",
         [&] {
             stroke(6, inWorld(onStrand(0.2f)), inWorld(onStrand(0.3f)));
             tapUndo();
         }},
        {"a dryer stroke taken back",
         [&] {
             stroke(4, inWorld(root() + Point(-200, -150)), inWorld(root() + Point(-220, -100)));
             tapUndo();
         }},
        {"strands turned and lengthened through their own setters",
         [&] {
             for (Hair* s : salon().getStrands()) {
                 s->setRotation(-25);
                 s->setHairSize(0.9f);
             }
         }},
    };
    for (const Change& change : changes) {
        for (Hair* s : salon().getStrands()) s->setHairSize(0.75f);
        // A snip at the screen's left edge, away from the hair: the scissors have read every
        // strand since.
        pick(6);
        const std::size_t snips = timesPlayed("Sounds/scissor.wav");
        tap(Point(20, 700));
        ASSERT_GT(timesPlayed("Sounds/scissor.wav"), snips) << change.name;
        change.apply();
        const Point p = onStrand(0.6f);
        // Where a cut at p leaves each strand, from its nodes as they are now.
        const Point finger = HairTools::fingerOf(*touchAt(p), *salon().getCharacterImage()).girl;
        std::vector<float> expected;
        for (const Hair* s : salon().getStrands()) {
            const HairTools::Reach reach = HairTools::reach(*s, finger);
            const float size = std::max(reach.sizeToFinger, 0.18f);
            expected.push_back(reach.reached && size < 1 && size < s->getHairSize() ? size : s->getHairSize());
        }
        ASSERT_LT(expected[kStrand], strand().getHairSize()) << change.name;
        pick(6);
        down(p);
        up(p);
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_FLOAT_EQ(strand(i).getHairSize(), expected[i]) << change.name << ", strand " << i;
    }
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

// The colour skips strands that already wear it, judged from the tools' packed copy: each
// stroke must see what the one before did, on any strand, the last one included.
TEST_F(HairToolsTest, ColourCutAnotherColourAndTheFirstAgainEachReachTheStrand)
{
    const Color3B a = game().getHairColors().at(2)->getColor();
    const Color3B b = game().getHairColors().at(5)->getColor();
    ASSERT_NE(a, b);
    const std::size_t last = salon().getStrands().size() - 1;
    for (const std::size_t i : {std::size_t(0), kStrand, last}) {
        SCOPED_TRACE("strand " + std::to_string(i));
        const auto touch = [&](int tool, std::size_t index, float along) {
            pick(tool, index);
            const Point p = onStrand(along, 0, i);
            down(p);
            up(p);
            step();
        };
        touch(12, 2, 0.5f);
        EXPECT_EQ(strand(i).getStrandSprite()->getColor(), a);
        const float before = strand(i).getHairSize();
        touch(6, 0, 0.8f);
        EXPECT_LT(strand(i).getHairSize(), before);
        touch(12, 5, 0.4f);
        EXPECT_EQ(strand(i).getStrandSprite()->getColor(), b);
        touch(12, 2, 0.4f);
        EXPECT_EQ(strand(i).getStrandSprite()->getColor(), a);
    }
}

TEST_F(HairToolsTest, EveryToolClearsTheHintOnItsFirstUse)
{
    struct Use {
        int tag;
        void (HairStyleScene::*tool)(Touch*);
    };
    const Use uses[] = {
        {4, &HairStyleScene::dryerTouches},    {5, &HairStyleScene::combTouches},
        {6, &HairStyleScene::scissorsTouches}, {7, &HairStyleScene::trimmerTouches},
        {8, &HairStyleScene::magicOilTouches}, {9, &HairStyleScene::straightnerTouches},
        {10, &HairStyleScene::curlerTouches},  {12, &HairStyleScene::colorTouches},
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
        {HairStyleScene::Accessory::Glasses,
         &HairStyleScene::buttonGlassesCallBacks,
         game().getGlasses().at(1),
         {30, -20}},
        {HairStyleScene::Accessory::Cap, &HairStyleScene::buttonCapCallBacks, game().getCaps().at(2), {-25, 40}},
        {HairStyleScene::Accessory::Flower,
         &HairStyleScene::buttonFlowerCallBacks,
         game().getFlowers().at(3),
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

// What ends a stroke while the first finger is still on the hair.
enum class Ending { AnotherTool, Picker, Portrait };

struct EndingCase {
    const char* name;
    int tool;
    Ending ending;
};

class StrokeEndingTest : public SalonFixture, public ::testing::WithParamInterface<EndingCase> {};

// Whatever ends it, a stroke ends as its own lift would, and the finger still down does nothing
// more until it lifts.
TEST_P(StrokeEndingTest, AStrokeEndsAsItsLiftWouldWhateverEndsIt)
{
    const EndingCase& c = GetParam();
    pick(c.tool);
    const Point at = onStrand(0.6f);
    down(at);
    move(at + Point(-10, 5));
    move(at + Point(-20, 10));
    EXPECT_TRUE(salon().isStrokeRunning());

    switch (c.ending) {
    case Ending::AnotherTool: tapWithSecondFinger(item(c.tool == 5 ? 4 : 5)); break;
    case Ending::Picker:
        bringIntoView(item(15));
        tapWithSecondFinger(item(15));
        ASSERT_NE(salon().getPickerPopup(), nullptr);
        break;
    case Ending::Portrait:
        finishWithSecondFinger();
        ASSERT_NE(salon().getSnow(), nullptr);
        break;
    }
    step();
    EXPECT_FALSE(salon().isStrokeRunning());
    EXPECT_FALSE(salon().isDryerShaking());
    for (Hair* s : salon().getStrands()) ASSERT_EQ(s->getStrandLayer()->getNumberOfRunningActions(), 0u);
    Sprite* eyes = salon().getEyeBlink();
    EXPECT_EQ(eyes->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(!eyes->isVisible() || eyes->getOpacity() == 0) << "her eyes are open";
    EXPECT_TRUE(audio_->activeLoops().empty());
    EXPECT_TRUE(salon().getCombedStrands().empty());

    // The first finger goes on and lifts: nothing more happens to the hair or the sound.
    const auto before = looks();
    const std::size_t sounds = audio_->effectsPlayed().size();
    move(at + Point(60, -40));
    move(at + Point(90, -60));
    up(at + Point(90, -60));
    EXPECT_TRUE(looks() == before);
    EXPECT_EQ(audio_->effectsPlayed().size(), sounds);
    EXPECT_EQ(eyes->getNumberOfRunningActions(), 1u);

    // The next finger starts a new stroke with the tool now picked.
    if (c.ending == Ending::AnotherTool) {
        down(at);
        EXPECT_TRUE(salon().isStrokeRunning());
        up(at);
        EXPECT_FALSE(salon().isStrokeRunning());
    }
}

const EndingCase kEndings[] = {
    {"dryer_then_comb", 4, Ending::AnotherTool},  {"trimmer_then_comb", 7, Ending::AnotherTool},
    {"comb_then_dryer", 5, Ending::AnotherTool},  {"dryer_then_picker", 4, Ending::Picker},
    {"trimmer_then_picker", 7, Ending::Picker},   {"comb_then_picker", 5, Ending::Picker},
    {"dryer_then_portrait", 4, Ending::Portrait}, {"trimmer_then_portrait", 7, Ending::Portrait},
};
INSTANTIATE_TEST_SUITE_P(Salon, StrokeEndingTest, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// A loop starts once per stroke however many events the stroke has, and stops at its end; a
// short effect plays on every event.
TEST_F(HairToolsTest, LoopingSoundsStartOncePerStrokeAndShortOnesPerEvent)
{
    struct SoundCase {
        int tool;
        const char* file;
        bool loops;
    };
    const SoundCase cases[] = {
        {7, "Sounds/trimmer.wav", true},
        {4, "Sounds/hair_dryer.wav", true},
        {6, "Sounds/scissor.wav", false},
        {12, "Sounds/spray.wav", false},
    };
    // A stroke of 1.5 s, one move a frame.
    constexpr int kMoves = 90;
    for (const SoundCase& c : cases) {
        pick(c.tool);
        const std::size_t before = timesPlayed(c.file);
        const Point from = onStrand(0.3f, -40), to = onStrand(0.3f, 40);
        for (int stroke = 1; stroke <= 2; ++stroke) {
            down(from);
            for (int i = 1; i <= kMoves; ++i) {
                move(from + (to - from) * (float(i) / kMoves));
                step();
            }
            EXPECT_EQ(looping(c.file), c.loops) << c.file;
            up(to);
            EXPECT_FALSE(looping(c.file)) << c.file;
            const std::size_t started = timesPlayed(c.file) - before;
            EXPECT_EQ(started, c.loops ? std::size_t(stroke) : std::size_t(stroke * (kMoves + 1))) << c.file;
        }
    }
}

// While a picker is open, nothing on its panel reaches the tool, whatever the tool.
TEST_F(HairToolsTest, TheOpenPickerKeepsItsTouchesFromTheTool)
{
    struct Tool {
        int tag;
        std::size_t index;
    };
    const Tool tools[] = {{6, 0}, {7, 0}, {12, 2}, {5, 0}, {8, 0}, {10, 0}, {4, 0}};
    for (const Tool& tool : tools) {
        pick(tool.tag, tool.index);
        bringIntoView(item(16));
        tapWithSecondFinger(item(16));
        PopupLayer* picker = salon().getPickerPopup();
        ASSERT_NE(picker, nullptr) << tool.tag;
        advance(3.1f);
        const auto before = looks();
        Sprite* panel = picker->getPanel();
        const Point corner = panel->getParent()->convertToWorldSpace(panel->getBoundingBox().origin);
        const Size size = panel->getContentSize();
        const Point middle = corner + Point(size.width * 0.5f, size.height * 0.5f);
        // Scrolling the grid up and down, a blank corner, a drag that starts on the panel and
        // leaves it, then the close button.
        drag(middle + Point(0, -150), middle + Point(0, 150), 20);
        drag(middle + Point(20, 150), middle + Point(20, -200), 20);
        tap(corner + Point(8, 8));
        drag(corner + Point(8, size.height * 0.5f), corner + Point(-40, size.height * 0.5f), 10);
        tap(worldOf(picker->getCloseButton()));
        step();
        EXPECT_TRUE(looks() == before) << tool.tag;
        EXPECT_FALSE(salon().isStrokeRunning()) << tool.tag;
        // The fly-out, and the daily-bonus sign that a drag ending on a locked item raises: it
        // would take the next tap on the tool bar.
        advance(3.0f);
    }
    // Beside an open picker the tool works as before: the dryer blows from the screen's edge.
    pick(4);
    bringIntoView(item(16));
    tapWithSecondFinger(item(16));
    advance(3.1f);
    const Point edge(10, 700);
    ASSERT_FALSE(salon().getPickerPopup()->covers(edge));
    const auto before = looks();
    touchDown(edge);
    EXPECT_FALSE(looks() == before);
    touchUp(edge);
}

// An accessory let go where it would be hidden comes up to the nearest place where it is wholly
// in sight above the shelf and the tool bar.
TEST_F(HairToolsTest, AccessoriesLetGoOutOfSightComeBackIntoView)
{
    struct Drop {
        const char* name;
        HairStyleScene::Accessory kind;
        Point world; // where the finger lets go
    };
    const Size window = Director::getInstance()->getWinSize();
    const Drop drops[] = {
        {"glasses at the bottom of the screen", HairStyleScene::Accessory::Glasses, {384, 4}},
        {"glasses on the shelf", HairStyleScene::Accessory::Glasses, {200, 150}},
        {"a cap on the tool bar", HairStyleScene::Accessory::Cap, {600, 240}},
        {"a flower off the left edge", HairStyleScene::Accessory::Flower, {3, 600}},
        {"a pin off the top right corner", HairStyleScene::Accessory::Pin, {window.width - 2, window.height - 2}},
        {"glasses in plain sight", HairStyleScene::Accessory::Glasses, {384, 700}},
    };
    salon().buttonGlassesCallBacks(game().getGlasses().at(0));
    salon().buttonCapCallBacks(game().getCaps().at(0));
    salon().buttonFlowerCallBacks(game().getFlowers().at(0));
    salon().buttonPinCallBacks(game().getPins().at(0));
    const auto box = [](const Node* node) {
        return node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox());
    };
    const Rect strip = box(toolBar().getStrip());
    const float floor = std::max(strip.maxY(), box(salon().getShelf()).maxY());
    for (const Drop& drop : drops) {
        Sprite* sprite = salon().getAccessorySprite(drop.kind);
        ASSERT_NE(sprite, nullptr) << drop.name;
        // Every accessory apart first, so the finger finds this one.
        for (Sprite* other : {salon().getAccessorySprite(HairStyleScene::Accessory::Glasses),
                              salon().getAccessorySprite(HairStyleScene::Accessory::Cap),
                              salon().getAccessorySprite(HairStyleScene::Accessory::Flower),
                              salon().getAccessorySprite(HairStyleScene::Accessory::Pin)})
            if (other != sprite) other->setPosition(-2000, 2000);
        sprite->setPosition(salon().getCharacterImage()->convertToNodeSpace(Point(384, 600)));
        const Point grab(384, 600);
        touchDown(grab);
        ASSERT_TRUE(salon().isAccessoryDragged(drop.kind)) << drop.name;
        touchMove(drop.world);
        touchUp(drop.world);
        const Rect seen = box(sprite);
        EXPECT_GE(seen.minX(), -0.01f) << drop.name;
        EXPECT_LE(seen.maxX(), window.width + 0.01f) << drop.name;
        EXPECT_LE(seen.maxY(), window.height + 0.01f) << drop.name;
        EXPECT_GE(seen.minY(), floor - 0.01f) << drop.name;
        // Moved no further than it takes.
        const Size half(seen.size.width * 0.5f, seen.size.height * 0.5f);
        const Point nearest(std::clamp(drop.world.x, half.width, window.width - half.width),
                            std::clamp(drop.world.y, floor + half.height, window.height - half.height));
        EXPECT_TRUE(worldOf(sprite).fuzzyEquals(nearest, 0.01f)) << drop.name;
        // The item remembers where it ended, as a drag stores it.
        const Point girl = sprite->getPosition();
        BaseItem* item = salon().getAccessoryItem(drop.kind);
        EXPECT_NEAR(item->getPosition().x, girl.x / backgroundSize().width, 1e-5) << drop.name;
        EXPECT_NEAR(item->getPosition().y, girl.y / backgroundSize().height, 1e-5) << drop.name;
    }
}

// A second finger neither snatches the accessory the first one drags nor starts a tool.
TEST_F(HairToolsTest, ASecondFingerNeverSnatchesADraggedAccessory)
{
    pick(6);
    salon().buttonGlassesCallBacks(game().getGlasses().at(0));
    salon().buttonCapCallBacks(game().getCaps().at(0));
    Sprite* glasses = salon().getAccessorySprite(HairStyleScene::Accessory::Glasses);
    Sprite* cap = salon().getAccessorySprite(HairStyleScene::Accessory::Cap);
    cap->setPosition(glasses->getPosition() + Point(0, 200));
    const Point from = worldOf(glasses);
    touchDown(from, 0);
    touchMove(from + Point(30, 20), 0);
    // The second finger lands on the glasses, then on the cap, and moves.
    touchDown(from + Point(30, 20), 1);
    touchMove(from + Point(-90, -10), 1);
    touchUp(from + Point(-90, -10), 1);
    const Point capAt = worldOf(cap);
    touchDown(capAt, 2);
    touchMove(capAt + Point(50, 0), 2);
    touchUp(capAt + Point(50, 0), 2);
    EXPECT_TRUE(worldOf(glasses).fuzzyEquals(from + Point(30, 20), 1e-3f));
    EXPECT_EQ(worldOf(cap), capAt);
    EXPECT_TRUE(salon().isAccessoryDragged(HairStyleScene::Accessory::Glasses));
    EXPECT_FALSE(salon().isAccessoryDragged(HairStyleScene::Accessory::Cap));
    for (Hair* s : salon().getStrands()) ASSERT_EQ(s->getHairSize(), 0.75f);
    // The first finger still drags them.
    touchMove(from + Point(40, 40), 0);
    EXPECT_TRUE(worldOf(glasses).fuzzyEquals(from + Point(40, 40), 1e-3f));
    touchUp(from + Point(40, 40), 0);
    EXPECT_FALSE(salon().isAccessoryDragged(HairStyleScene::Accessory::Glasses));
}
