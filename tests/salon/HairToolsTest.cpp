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

// Where the finger is from the root, in the strand's own axes: `across` picture widths to its
// left, `along` picture heights down the way it points.
struct ReachCase {
    const char* name;
    float rotation;
    float across, along;
    bool reached;
};

TEST_F(HairToolsTest, TheReachTestTakesTouchesBelowTheRootAndLeftOfItsLine)
{
    const ReachCase cases[] = {
        {"a little left of the line, half way down", 0, 0.1f, 0.5f, true},
        {"almost a whole picture width left", 0, 0.99f, 0.5f, true},
        {"right of the line", 0, -0.1f, 0.5f, false},
        {"exactly on the line", 0, 0, 0.5f, false},
        {"closer to the root than the box starts", 0, 0.1f, 0.03f, false},
        {"beyond the box's far end", 0, 0.1f, 1.1f, false},
        {"above the root", 0, 0.1f, -0.5f, false},
        {"along a strand turned to point left", 90, 0.1f, 0.5f, true},
        {"on the far side of a strand turned to point left", 90, -0.1f, 0.5f, false},
        {"along a strand turned half way up to the right", 225, 0.5f, 0.5f, true},
    };
    const Size pic = picture();
    for (const ReachCase& c : cases) {
        strand().setRotation(c.rotation);
        const double r = c.rotation * 3.14159265358979 / 180;
        const Point left(static_cast<float>(-std::cos(r)), static_cast<float>(std::sin(r)));
        const Point down(static_cast<float>(-std::sin(r)), static_cast<float>(-std::cos(r)));
        const Point offset = left * (c.across * pic.width) + down * (c.along * pic.height);
        const HairTools::Reach reach = HairTools::reach(strand(), root() + offset, body());
        EXPECT_EQ(reach.reached, c.reached) << c.name;
        EXPECT_NEAR(reach.distance, offset.length(), 1e-3) << c.name;
    }
}

TEST_F(HairToolsTest, TheReachBoxIsTheFullPictureWhateverTheStrandsLength)
{
    const Size pic = picture();
    const Point deep = root() + Point(-0.1f * pic.width, -1.0f * pic.height);
    strand().setHairSize(0.07f);
    EXPECT_TRUE(HairTools::reach(strand(), deep, body()).reached);
}

struct CutCase {
    const char* name;
    float size;
    float depth; // the finger's distance below the root, in picture heights
    float expected;
};

TEST_F(HairToolsTest, ScissorsCutToJustPastTheFingerAndNeverLengthen)
{
    const CutCase cases[] = {
        {"half way down", 0.75f, 0.5f, 0.63f},
        {"deeper than a cut strand reaches", 0.63f, 0.7f, 0.63f},
        {"a cut that would not shorten", 0.75f, 0.8f, 0.75f},
        {"a cut that would reach past full length", 0.75f, 0.95f, 0.75f},
        {"the shortest cut", 0.75f, 0.051f, 0.181f},
    };
    pick(6);
    const Size pic = picture();
    for (const CutCase& c : cases) {
        strand().setHairSize(c.size);
        salon().scissorsTouches(touchAt(root() + Point(-2, -c.depth * pic.height)));
        EXPECT_NEAR(strand().getHairSize(), c.expected, 1e-3) << c.name;
        EXPECT_FLOAT_EQ(strand().getStrandLayer()->getScaleY(), strand().getHairSize()) << c.name;
    }
}

TEST_F(HairToolsTest, AStrokeOfTheScissorsCutsOnEveryMoveAndEndsItsSound)
{
    // Above the tool bar, whose buttons would take the touch.
    pick(6);
    const Size pic = picture();
    down(root() + Point(-2, -0.35f * pic.height));
    move(root() + Point(-2, -0.3f * pic.height));
    EXPECT_NEAR(strand().getHairSize(), 0.43f, 1e-3);
    move(root() + Point(-2, -0.35f * pic.height));
    EXPECT_NEAR(strand().getHairSize(), 0.43f, 1e-3);
    EXPECT_EQ(timesPlayed("Sounds/scissor.wav"), 3u);
    up(root() + Point(-2, -0.35f * pic.height));
    EXPECT_TRUE(audio_->activeEffects().empty());
}

TEST_F(HairToolsTest, TheTrimmerTakesEveryReachedStrandToExactlyItsLength)
{
    pick(7);
    const Size pic = picture();
    for (float size : {0.75f, 1.05f, 0.05f}) {
        strand().setHairSize(size);
        strand(kStrand + 1).setHairSize(size);
        salon().trimmerTouches(touchAt(root() + Point(-2, -0.3f * pic.height)));
        EXPECT_EQ(strand().getHairSize(), 0.07f) << size;
    }
    // A strand whose reach box is elsewhere is left alone.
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
    const AffineTransform toWorld = salon().getCharacterImage()->getNodeToWorldTransform();
    EXPECT_TRUE(HairTools::layerBoxContains(strand(), toWorld, corner + Point(0.01f, 0.01f)));
    EXPECT_TRUE(HairTools::layerBoxContains(strand(), toWorld, corner + Point(pic.width, 0.75f * pic.height) -
                                                                   Point(0.01f, 0.01f)));
    EXPECT_FALSE(HairTools::layerBoxContains(strand(), toWorld, corner + Point(-0.5f, 1)));
    EXPECT_FALSE(HairTools::layerBoxContains(strand(), toWorld, corner + Point(1, 0.75f * pic.height + 0.5f)));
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
    const Size pic = picture();
    salon().colorTouches(touchAt(root() + Point(-2, -0.4f * pic.height)));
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
    const Size pic = picture();
    const Point at = root() + Point(-2, -0.3f * pic.height);
    down(at);
    up(at);
    EXPECT_EQ(strand().getHairSize(), 0.75f);
    // The tool is still there: a move reaches it.
    down(at);
    move(at);
    EXPECT_NEAR(strand().getHairSize(), 0.43f, 1e-3);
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
    const Size pic = picture();
    const Point cut = root() + Point(-2, -0.3f * pic.height);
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
    EXPECT_NEAR(strand().getHairSize(), 0.43f, 1e-3);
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
    move(on + Point(0, -300));
    up(on + Point(0, -300));
    for (Hair* s : salon().getStrands()) ASSERT_EQ(s->getHairSize(), 0.75f);
    EXPECT_TRUE(glasses->getPosition().fuzzyEquals(on + Point(0, -300), 1e-3f));
}

TEST_F(HairToolsTest, ACancelledStrokeEndsLikeALiftedOne)
{
    pick(7);
    const Size pic = picture();
    const Point at = root() + Point(-2, -0.3f * pic.height);
    down(at);
    EXPECT_TRUE(looping("Sounds/trimmer.wav"));
    touchCancel(worldOfGirl(at));
    EXPECT_FALSE(looping("Sounds/trimmer.wav"));
}
