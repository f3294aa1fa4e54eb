#include "WashFixture.h"

#include "wash/ShampooScene.h"

#include "hair/HairStyleScene.h"
#include "scenes/CharacterSelectionScene.h"

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

#include "services/LogCapture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>

using namespace engine;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// The count as a float, so that dividing by it gives the bar's height as a fraction: 100 of 250
// foams is 0.4.
constexpr float kFull = static_cast<float>(ShampooScene::kFullCount);
const char* const kShampooRub = "Sounds/Shampo Rubbing.wav";
const char* const kSoapRub = "Sounds/Soap_Rubbing.wav";
const char* const kTowelRub = "Sounds/Towel Rub.wav";
const char* const kPointerSound = "Sounds/Pointer_Poof.wav";

class ShampooSceneTest : public WashFixture {};

// Positions reached by moves and conversions carry float rounding.
::testing::AssertionResult near(Point actual, Point expected)
{
    // The axes are compared one by one, so a diagonal error of about 0.0014 still passes.
    constexpr float kTolerance = 1e-3f;
    if (std::abs(actual.x - expected.x) <= kTolerance && std::abs(actual.y - expected.y) <= kTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not near (" << expected.x
                                         << ", " << expected.y << ")";
}

// The layer of the scene the director runs once the transition has ended.
template <typename Layer>
Layer* runningLayer()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    // Null stands for no scene and for an empty one, and the cast below adds a layer of another
    // class. Tests use it both to find a layer and to show that it has gone.
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<Layer*>(scene->getChildren().front());
}

TEST_F(ShampooSceneTest, SetUpLaysOutTheSceneOnTheBackground)
{
    startWash();
    EXPECT_EQ(screenViews("Washing Screen"), 1u);
    EXPECT_FALSE(wash().areTouchesOn());
    EXPECT_EQ(wash().getPhase(), ShampooScene::kOpeningShower);
    EXPECT_FALSE(wash().getNextButton()->isVisible());
    EXPECT_FALSE(wash().getBackButton()->isVisible());
    EXPECT_TRUE(near(wash().getNextButton()->getPosition(), bg(0.65f, 0.772f)));
    EXPECT_FALSE(wash().getPointer()->isVisible());
    EXPECT_EQ(wash().getWaterDrops()->getOpacity(), 0);
    EXPECT_EQ(wash().getShampooBlob()->getScale(), 0.0f);
    EXPECT_EQ(wash().getConditionerBlob()->getScale(), 0.0f);

    advance(1.5f);
    // The pointer is compared with its own position, so its row tests the parent and the z order
    // alone; its place depends on the phase and has tests of its own.
    const struct {
        const char* what;
        const Node* node;
        int z;
        Point at;
    } layout[] = {
        {"character", wash().getCharacterImage(), 1, bg(0.5f, 0.25f)},
        {"water drops", wash().getWaterDrops(), 6, bg(0.5f, 0.4f)},
        {"shampoo bottle", wash().getShampooBottle(), 8, bg(0.2f, 0.16f)},
        {"conditioner bottle", wash().getConditionerBottle(), 8, bg(0.484f, 0.15f)},
        {"towel", wash().getTowel(), 8, bg(0.79f, 0.1f)},
        {"pointer", wash().getPointer(), 11, wash().getPointer()->getPosition()},
        {"shampoo blob", wash().getShampooBlob(), 15, bg(0.51f, 0.52f)},
        {"conditioner blob", wash().getConditionerBlob(), 25, bg(0.51f, 0.52f)},
    };
    for (const auto& entry : layout) {
        SCOPED_TRACE(entry.what);
        ASSERT_NE(entry.node, nullptr);
        EXPECT_EQ(entry.node->getParent(), wash().getBackground());
        EXPECT_EQ(entry.node->getZOrder(), entry.z);
        EXPECT_TRUE(near(entry.node->getPosition(), entry.at));
    }
    // The bottles and the towel fade in from 1.5 s to 2.8 s.
    EXPECT_LT(wash().getTowel()->getOpacity(), 10);
    // 1.5 s and 1.3 s make the 2.8 s at which the fade ends.
    advance(1.3f);
    EXPECT_EQ(wash().getTowel()->getOpacity(), 255);
    EXPECT_EQ(wash().getShampooBottle()->getOpacity(), 255);
}

TEST_F(ShampooSceneTest, TouchesDuringTheOpeningShowerDoNothingWhileTheHudWorks)
{
    startWash();
    // After 3 s the bottles and the towel have faded in fully, yet the shower still runs, so it is
    // the phase that must keep the touches out.
    advance(3.0f);
    const Point bottleHome = wash().getShampooBottle()->getPosition();
    tapOn(bottleHome);
    down(wash().getShampooBlob()->getPosition());
    move(bg(0.3f, 0.3f));
    up(bg(0.3f, 0.3f));
    tapOn(wash().getTowel()->getPosition());
    step();
    EXPECT_TRUE(near(wash().getShampooBottle()->getPosition(), bottleHome));
    // A tap that counted would have started the pour, which shows as running actions before the
    // bottle has moved far.
    EXPECT_EQ(wash().getShampooBottle()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(near(wash().getShampooBlob()->getPosition(), bg(0.51f, 0.52f)));
    EXPECT_EQ(timesPlayed(kShampooRub) + timesPlayed(kTowelRub), 0u);

    // The HUD toggle is a menu button and drops its buttons down all the same.
    const auto& hud = wash().getHudMenu()->getChildren();
    // The fourth item of the HUD menu is the toggle; other tests use item 0 for home and item 4
    // for replay.
    Node* toggle = hud.at(3);
    tap(worldOf(toggle));
    advance(0.5f);
    for (Node* item : hud) EXPECT_TRUE(item->isVisible());

    // The shower leaves at 4.75 s and only then do touches count.
    advanceToWashTime(kOpening - 0.05f);
    EXPECT_EQ(wash().getPhase(), ShampooScene::kOpeningShower);
    EXPECT_FALSE(wash().areTouchesOn());
    advanceToWashTime(kOpening);
    EXPECT_EQ(wash().getPhase(), ShampooScene::kShampoo);
    EXPECT_TRUE(wash().areTouchesOn());
}

TEST_F(ShampooSceneTest, ThePointerPulsesWithItsSoundUntilTheBottleIsTaken)
{
    playToShampoo();
    Sprite* pointer = wash().getPointer();
    Sprite* bottle = wash().getShampooBottle();
    EXPECT_TRUE(pointer->isVisible());
    EXPECT_EQ(pointer->getColor(), Color3B(0, 255, 0));
    // In the shampoo phase the hint sits a little below the bottle's centre.
    EXPECT_FLOAT_EQ(pointer->getPositionX(), bottle->getPositionX());
    EXPECT_FLOAT_EQ(pointer->getPositionY(), bottle->getPositionY() - 0.26f * bottle->getContentSize().height);

    // The pointer may have sounded on the way here, so the difference is what counts.
    const std::size_t before = timesPlayed(kPointerSound);
    advance(3.0f);
    EXPECT_EQ(timesPlayed(kPointerSound) - before, 2u);

    tapOn(bottle->getPosition());
    EXPECT_FALSE(pointer->isVisible());
    // Counted anew after the tap, so that just the sounds of a hidden pointer would show up.
    const std::size_t hidden = timesPlayed(kPointerSound);
    advance(3.0f);
    EXPECT_EQ(timesPlayed(kPointerSound), hidden);
}

TEST_F(ShampooSceneTest, PouringShampooBuildsTheLatherAndASecondTapDoesNothing)
{
    playToShampoo();
    Sprite* bottle = wash().getShampooBottle();
    const Point home = bottle->getPosition();
    const std::size_t clicksBefore = timesPlayed("Sounds/btn_click.wav");
    tapOn(home);
    EXPECT_FALSE(wash().areTouchesOn());
    // The tap answers at once; the pour is heard when the stream starts.
    EXPECT_EQ(timesPlayed("Sounds/btn_click.wav"), clicksBefore + 1);
    EXPECT_EQ(timesPlayed("Sounds/pour.wav"), 0u);
    advance(0.5f);
    EXPECT_TRUE(near(bottle->getPosition(), bg(0.25f, 0.62f)));
    EXPECT_FLOAT_EQ(bottle->getRotation(), 90.0f);
    EXPECT_EQ(wash().getRubZone(), nullptr);
    EXPECT_EQ(timesPlayed("Sounds/pour.wav"), 1u);

    advance(2.5f);
    ASSERT_NE(wash().getRubZone(), nullptr);
    EXPECT_EQ(wash().getRubZone()->getZOrder(), 17);
    EXPECT_TRUE(near(wash().getRubZone()->getPosition(), bg(0.35f, 0.435f)));
    EXPECT_EQ(wash().getRubZone()->getOpacity(), 0);
    EXPECT_EQ(wash().getFoamCount(), 5u);
    ASSERT_NE(wash().getBarBase(), nullptr);
    EXPECT_FLOAT_EQ(wash().getBarFill()->getScaleY(), 0.0f);

    advance(0.5f);
    EXPECT_TRUE(near(bottle->getPosition(), home));
    EXPECT_FLOAT_EQ(bottle->getRotation(), 0.0f);
    EXPECT_TRUE(wash().areTouchesOn());
    EXPECT_TRUE(near(wash().getBarBase()->getPosition(), bg(0.2f, 0.5f)));
    EXPECT_FLOAT_EQ(wash().getShampooBlob()->getScale(), 1.1f);

    tapOn(home);
    advance(1.0f);
    EXPECT_TRUE(near(bottle->getPosition(), home));
    EXPECT_EQ(bottle->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(wash().areTouchesOn());
    EXPECT_EQ(wash().getFoamCount(), 5u);
    EXPECT_FALSE(wash().getPointer()->isVisible());
}

TEST_F(ShampooSceneTest, TheInvisibleBlobCanBeDraggedBeforeThePourAndGrowsWhereItWasLeft)
{
    playToShampoo();
    Sprite* blob = wash().getShampooBlob();
    // At scale 0 the blob still answers over its whole picture.
    const Point corner = blob->getPosition() + Point(blob->getContentSize().width * 0.45f, 0);
    down(corner);
    EXPECT_THAT(loopsPlaying(), Contains(kShampooRub));
    const Point left = bg(0.3f, 0.3f);
    move(left);
    up(left);
    EXPECT_THAT(loopsPlaying(), IsEmpty());
    EXPECT_TRUE(near(blob->getPosition(), left));
    EXPECT_EQ(blob->getScale(), 0.0f);

    // The pour must grow the blob in place and not carry it back to where the scene first put it.
    pourShampoo();
    EXPECT_TRUE(near(blob->getPosition(), left));
    EXPECT_FLOAT_EQ(blob->getScale(), 1.1f);
}

TEST_F(ShampooSceneTest, RubbingOutsideTheZoneAddsNothingAndTheBlobStaysUnlessHeld)
{
    playToShampoo();
    pourShampoo();
    Sprite* blob = wash().getShampooBlob();
    const Point blobAt = blob->getPosition();

    // The press lands away from the blob, so nothing is held while the finger crosses the screen
    // above the zone.
    down(bg(0.1f, 0.9f));
    for (float x : {0.1f, 0.2f, 0.3f, 0.8f}) move(bg(x, 0.9f));
    EXPECT_EQ(wash().getFoamCount(), 5u);
    EXPECT_FLOAT_EQ(wash().getBarFill()->getScaleY(), 0.0f);
    EXPECT_TRUE(near(blob->getPosition(), blobAt));

    // Into the zone: one foam, the bar moves on, and the blob comes to the finger.
    const Point in = bg(0.4f, 0.47f);
    move(in);
    up(in);
    EXPECT_EQ(wash().getFoamCount(), 6u);
    EXPECT_TRUE(near(wash().getFoams().back()->getPosition(), in));
    EXPECT_EQ(wash().getFoams().back()->getOpacity(), 255);
    // Five starting foams and this one make 6 of 250, a height of 0.024.
    EXPECT_FLOAT_EQ(wash().getBarFill()->getScaleY(), 6 / kFull);
    EXPECT_TRUE(near(blob->getPosition(), in));

    // Held on the blob, the blob follows the finger out of the zone too, still without foam.
    down(in);
    move(bg(0.9f, 0.9f));
    up(bg(0.9f, 0.9f));
    EXPECT_TRUE(near(blob->getPosition(), bg(0.9f, 0.9f)));
    EXPECT_EQ(wash().getFoamCount(), 6u);
}

// The two rubbing steps end alike: full at the 245th counted move, over at the next.
struct RubCase {
    const char* name;
    std::int32_t phase;
    // The opacity of a foam made by rubbing: full for shampoo, faint for conditioner.
    std::uint8_t foamOpacity;
    const char* rubSound;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const RubCase& rub, std::ostream* out) { *out << rub.name; }

// Runs the same checks on both rubbing steps; the parameter's phase chooses the way there and the
// blob to hold.
class RubbingStepTest : public WashFixture, public ::testing::WithParamInterface<RubCase> {
protected:
    void reachStep()
    {
        if (GetParam().phase == ShampooScene::kShampoo) {
            playToShampoo();
            pourShampoo();
        } else {
            playToConditioner();
            pourConditioner();
        }
    }
    // Asks the scene anew at each call, so it turns null once the step has ended and the scene has
    // let go of its blob. A pointer kept from before could not show that.
    Sprite* blob() const
    {
        return GetParam().phase == ShampooScene::kShampoo ? wash().getShampooBlob() : wash().getConditionerBlob();
    }
};

TEST_P(RubbingStepTest, TheFullCountComesWithThe245thMoveAndTheNextOneCallsTheShower)
{
    reachStep();
    ASSERT_EQ(wash().getFoamCount(), 5u);
    down(blob()->getPosition());
    EXPECT_THAT(loopsPlaying(), Contains(GetParam().rubSound));

    // The five starting foams count: 5 + 244 is 249, one more move makes 250 and fills the bar.
    // The phase stays until a further move arrives.
    rubInZone(244);
    EXPECT_EQ(wash().getFoamCount(), 249u);
    rubInZone(1);
    EXPECT_EQ(wash().getFoamCount(), 250u);
    EXPECT_EQ(wash().getPhase(), GetParam().phase);
    EXPECT_FLOAT_EQ(wash().getBarFill()->getScaleY(), 1.0f);
    EXPECT_EQ(wash().getFoams().back()->getOpacity(), GetParam().foamOpacity);

    // Held here so that their leaving can be seen.
    const RefPtr<Sprite> bar = wash().getBarBase();
    // The 246th move makes no foam. It ends the step at once: blob, bar and loop are gone and
    // touches are off before a frame has passed.
    rubInZone(1);
    EXPECT_EQ(wash().getFoamCount(), 250u);
    EXPECT_EQ(wash().getPhase(), ShampooScene::kRinsing);
    EXPECT_EQ(blob(), nullptr);
    EXPECT_EQ(wash().getBarBase(), nullptr);
    EXPECT_FALSE(wash().areTouchesOn());
    EXPECT_THAT(loopsPlaying(), IsEmpty());
    // A shower waiting off the left edge stands at minus its own width or further out, so a
    // greater x means it is already coming in.
    EXPECT_GT(wash().getShower()->getPositionX(), 0.0f - wash().getShower()->getContentSize().width);

    // The old bar leaves to the left and goes; the lather rinses away with the shower.
    advance(0.5f);
    EXPECT_EQ(bar->getParent(), nullptr);
    // Taken while the list still holds foams. At 1.25 s the scene has emptied its list, yet the
    // sprite stays on the background until its fade is over, which the last check finds at 3.25 s.
    const RefPtr<Sprite> foam = wash().getFoams().front();
    advance(0.75f);
    EXPECT_EQ(wash().getFoamCount(), 0u);
    EXPECT_NE(foam->getParent(), nullptr);
    advance(2.0f);
    EXPECT_EQ(foam->getParent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Wash, RubbingStepTest,
                         ::testing::Values(RubCase{"shampoo", ShampooScene::kShampoo, 255, kShampooRub},
                                           RubCase{"conditioner", ShampooScene::kConditioner, 50, kSoapRub}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShampooSceneTest, TheShampooRinseLeadsToTheConditionerWithANewZone)
{
    playToShampoo();
    pourShampoo();
    // Held here so that its leaving can be seen.
    const RefPtr<LayerColor> shampooZone = wash().getRubZone();
    rubShampooToTheEnd();
    // The rinse lasts as long as the opening shower: a tenth of a second before its end the phase
    // is still the old one.
    advance(kOpening - 0.1f);
    EXPECT_EQ(wash().getPhase(), ShampooScene::kRinsing);
    advance(0.1f);
    EXPECT_EQ(wash().getPhase(), ShampooScene::kConditioner);
    // The shampoo zone must be gone from the scene and from the background, or rubbing could still
    // count before the conditioner is poured.
    EXPECT_EQ(wash().getRubZone(), nullptr);
    EXPECT_EQ(shampooZone->getParent(), nullptr);
    EXPECT_TRUE(near(worldOf(wash().getPointer()), worldOf(wash().getConditionerBottle())));

    // The conditioner pour: the blob grows to half its size, the faint starting foams come.
    pourConditioner();
    ASSERT_NE(wash().getRubZone(), nullptr);
    // This zone lies lower than the shampoo's 17, and the foams start at the faint opacity of this
    // step.
    EXPECT_EQ(wash().getRubZone()->getZOrder(), 15);
    EXPECT_EQ(wash().getFoamCount(), 5u);
    EXPECT_EQ(wash().getFoams().front()->getOpacity(), 50);
    EXPECT_FLOAT_EQ(wash().getFoams().front()->getRotation(), 0.0f);
    // The blob is still growing and the bottle still on its way when the pour helper returns; a
    // further second lets both finish.
    advance(1.0f);
    EXPECT_FLOAT_EQ(wash().getConditionerBlob()->getScale(), 0.5f);
    EXPECT_TRUE(near(wash().getConditionerBottle()->getPosition(), bg(0.484f, 0.15f)));
}

TEST_F(ShampooSceneTest, AGrabThatEndsWithItsStepDoesNotCarryOverToTheConditioner)
{
    playToShampoo();
    pourShampoo();
    // Held on the shampoo blob to the end: the lift falls in the rinse, when nobody hears it.
    down(wash().getShampooBlob()->getPosition());
    // 245 moves fill the count from 5 to 250 and the 246th ends the step, with the finger still
    // down.
    rubInZone(246);
    up(bg(0.5f, 0.5f));
    advance(kOpening);
    pourConditioner();

    Sprite* blob = wash().getConditionerBlob();
    const Point blobAt = blob->getPosition();
    // A plain press and lift on the new blob. The press after it lands elsewhere, so if a grab
    // were left over from either blob, the move would pull the conditioner along to the finger.
    down(blobAt);
    up(blobAt);
    down(bg(0.1f, 0.9f));
    move(bg(0.2f, 0.9f));
    up(bg(0.2f, 0.9f));
    EXPECT_TRUE(near(blob->getPosition(), blobAt));
}

TEST_F(ShampooSceneTest, TappingTheTowelBeforeItsPhaseOnlyPlaysItsSound)
{
    playToShampoo();
    const Point home = wash().getTowel()->getPosition();
    // In the shampoo phase the press starts the rubbing loop but takes no hold: the towel stays
    // while the finger moves, and no bar appears.
    down(home);
    EXPECT_THAT(loopsPlaying(), Contains(kTowelRub));
    move(bg(0.5f, 0.5f));
    up(bg(0.5f, 0.5f));
    EXPECT_TRUE(near(wash().getTowel()->getPosition(), home));
    EXPECT_EQ(wash().getBarBase(), nullptr);
    EXPECT_THAT(loopsPlaying(), IsEmpty());
}

// Her hair looks wet from the first shower to the towel, dries with the towel, and is dry after.
TEST_F(ShampooSceneTest, TheHairIsWetFromTheFirstShowerUntilTheTowelHasDriedIt)
{
    startWash();
    Sprite* wet = wash().getWetHair();
    ASSERT_NE(wet, nullptr);
    EXPECT_EQ(wet->getParent(), wash().getCharacterImage());
    EXPECT_EQ(wet->getOpacity(), 0);
    advance(kOpening);
    EXPECT_EQ(wet->getOpacity(), 255);

    playToTowel();
    wet = wash().getWetHair();
    EXPECT_EQ(wet->getOpacity(), 255);
    grabTowelOntoHead();
    rubTowel(1, 125);
    EXPECT_EQ(wet->getOpacity(), 255 - 125);
    rubTowel(125, 250);
    move(bg(0.5f, 0.5f));
    ASSERT_EQ(wash().getPhase(), ShampooScene::kFinished);
    advance(0.5f);
    EXPECT_EQ(wet->getOpacity(), 0);
}

// The lather the finger rubs in is dabs of many sizes and turns, each popping up where it lands,
// so it heaps up as suds; the starting dabs are laid as they always were.
TEST_F(ShampooSceneTest, RubbedLatherIsDabsOfManySizesAndTurns)
{
    playToShampoo();
    pourShampoo();
    down(bg(0.38f, 0.45f));
    rubInZone(40);
    advance(0.2f);
    std::set<float> sizes, turns;
    for (std::size_t i = 5; i < wash().getFoamCount(); ++i) {
        const Sprite* dab = wash().getFoams()[i];
        sizes.insert(dab->getScale());
        turns.insert(dab->getRotation());
        EXPECT_GE(dab->getScale(), 0.6f);
        EXPECT_LE(dab->getScale(), 1.05f);
    }
    EXPECT_GT(sizes.size(), 20u);
    EXPECT_GT(turns.size(), 20u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(wash().getFoams()[i]->getScale(), 1.0f);
    up(bg(0.38f, 0.45f));
}

TEST_F(ShampooSceneTest, TheTowelStepCounts250AndLowersTheDropsThenTheWashEnds)
{
    playToTowel();
    Sprite* drops = wash().getWaterDrops();
    EXPECT_EQ(drops->getOpacity(), 255);
    EXPECT_TRUE(wash().getPointer()->isVisible());

    // Bringing the towel onto the head is itself the first counted step, which creates the bar and
    // leaves the count at 1.
    grabTowelOntoHead();
    EXPECT_FALSE(wash().getPointer()->isVisible());
    ASSERT_NE(wash().getBarBase(), nullptr);
    EXPECT_TRUE(near(wash().getTowel()->getPosition(), bg(0.5f, 0.5f)));
    EXPECT_EQ(wash().getFoamCount(), 1u);
    // The arguments are counts, from 1 up to 250, so this makes 249 more steps. The drops lose one
    // level per step: 255 - 250 leaves 5.
    rubTowel(1, 250);
    EXPECT_EQ(wash().getFoamCount(), 250u);
    EXPECT_EQ(drops->getOpacity(), 5);
    EXPECT_FLOAT_EQ(wash().getBarFill()->getScaleY(), 1.0f);
    // The counting foams are never shown.
    for (Sprite* foam : wash().getFoams()) ASSERT_EQ(foam->getParent(), nullptr);
    EXPECT_EQ(wash().getPhase(), ShampooScene::kTowel);

    // One move past the full count ends the wash, just as in the rubbing steps.
    move(bg(0.5f, 0.5f));
    EXPECT_EQ(wash().getPhase(), ShampooScene::kFinished);
    EXPECT_EQ(wash().getBarBase(), nullptr);
    // The towel goes home and stays there, though the finger is still down and moving.
    move(bg(0.4f, 0.5f));
    // The way home takes less than 0.7 s; the moves before and after it must not pull the towel
    // back to the finger.
    advance(0.7f);
    EXPECT_TRUE(near(wash().getTowel()->getPosition(), bg(0.79f, 0.1f)));
    move(bg(0.45f, 0.5f));
    up(bg(0.45f, 0.5f));
    EXPECT_TRUE(near(wash().getTowel()->getPosition(), bg(0.79f, 0.1f)));

    EXPECT_FALSE(wash().getHudMenu()->isVisible());
    EXPECT_TRUE(wash().getNextButton()->isVisible());
    EXPECT_FALSE(wash().getPointer()->isVisible());
    // The next button breathes between 0.9 and 1.1 high, never wider.
    float lowest = 1, highest = 1;
    // 228 frames are 3.8 s, enough to meet both ends of the breathing. The width is asserted
    // inside the loop, so the test stops at the first frame that differs.
    for (int frame = 0; frame < 2 * 114; ++frame) {
        step();
        lowest = std::min(lowest, wash().getNextButton()->getScaleY());
        highest = std::max(highest, wash().getNextButton()->getScaleY());
        ASSERT_FLOAT_EQ(wash().getNextButton()->getScaleX(), 1.0f);
    }
    EXPECT_FLOAT_EQ(highest, 1.1f);
    EXPECT_FLOAT_EQ(lowest, 0.9f);
}

TEST_F(ShampooSceneTest, LiftingTheFingerSendsTheTowelHomeAndTheBarAndDropsKeepTheirState)
{
    playToTowel();
    grabTowelOntoHead();
    rubTowel(1, 100);
    ASSERT_EQ(wash().getFoamCount(), 100u);
    Sprite* bar = wash().getBarBase();
    const std::uint8_t drops = wash().getWaterDrops()->getOpacity();
    // One hundred steps, the grab included, take one level each from the drops and leave 155.
    EXPECT_EQ(drops, 255 - 100);

    up(bg(0.55f, 0.5f));
    EXPECT_FALSE(wash().isTowelHeld());
    // The pointer waits for the towel to be home before it shows again, so it must still be hidden
    // right after the lift.
    EXPECT_FALSE(wash().getPointer()->isVisible());
    advance(0.7f);
    EXPECT_TRUE(near(wash().getTowel()->getPosition(), bg(0.79f, 0.1f)));
    EXPECT_TRUE(wash().getPointer()->isVisible());
    EXPECT_TRUE(near(worldOf(wash().getPointer()), worldOf(wash().getTowel())));
    EXPECT_EQ(wash().getBarBase(), bar);
    // 100 of 250 is 0.4, and the lift must not set it back.
    EXPECT_FLOAT_EQ(wash().getBarFill()->getScaleY(), 100 / kFull);
    EXPECT_EQ(wash().getWaterDrops()->getOpacity(), drops);

    // A second grab goes on from there: no new bar, the drops keep drying and never wrap.
    grabTowelOntoHead();
    EXPECT_EQ(wash().getBarBase(), bar);
    // The grab counts as one step again: the count goes to 101 and the drops from 155 to 154.
    EXPECT_EQ(wash().getFoamCount(), 101u);
    EXPECT_EQ(wash().getWaterDrops()->getOpacity(), drops - 1);

    // Lifting while the towel is on its way home and grabbing it again keeps it in the hand.
    up(bg(0.5f, 0.5f));
    // After 0.3 s the towel is still moving. The full second after the new grab outlasts the rest
    // of the way, so a move home that had not been stopped would show in the position.
    advance(0.3f);
    down(wash().getTowel()->getPosition());
    advance(1.0f);
    EXPECT_TRUE(wash().isTowelHeld());
    EXPECT_NE(wash().getTowel()->getPosition(), bg(0.79f, 0.1f));
    EXPECT_FALSE(wash().getPointer()->isVisible());
}

// A finger resting on the towel keeps its rub loop going; whatever a second finger does, the
// loop ends when the first lifts or when the wash is left.
TEST_F(ShampooSceneTest, ARubLoopEndsWithItsFingerOrWithTheWash)
{
    enum class Second { PressesHome, PressesReplay, PoursShampoo };
    const struct {
        const char* what;
        Second second;
    } cases[] = {
        {"the other finger presses home", Second::PressesHome},
        {"the other finger presses replay", Second::PressesReplay},
        {"the other finger pours shampoo, the first lifts during the pour", Second::PoursShampoo},
    };
    constexpr int kResting = 0, kOther = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        playToShampoo();
        const Point towel = wash().getTowel()->getPosition();
        // In this phase a press on the towel just plays its loop, so the finger can rest there
        // without carrying anything.
        down(towel, kResting);
        ASSERT_THAT(loopsPlaying(), Contains(kTowelRub));

        if (c.second == Second::PoursShampoo) {
            down(wash().getShampooBottle()->getPosition(), kOther);
            up(wash().getShampooBottle()->getPosition(), kOther);
            ASSERT_FALSE(wash().areTouchesOn());
            // The first finger still rests on the towel: its loop goes on.
            EXPECT_THAT(loopsPlaying(), Contains(kTowelRub));
            advance(1.0f);
            ASSERT_FALSE(wash().areTouchesOn());
            // Touches are off during the pour, yet this lift has to reach the scene, or the loop
            // would go on without a finger.
            up(towel, kResting);
            EXPECT_THAT(loopsPlaying(), IsEmpty());
            // Together with the second before it this is the 3.5 s a pour takes; touches coming
            // back on must not start the loop again.
            advance(2.5f);
            EXPECT_TRUE(wash().areTouchesOn());
            EXPECT_THAT(loopsPlaying(), IsEmpty());
        } else {
            // The home and replay buttons are tucked away until the toggle drops them down.
            Node* toggle = wash().getHudMenu()->getChildren().at(3);
            tap(worldOf(toggle), kOther);
            advance(0.5f);
            // The other finger's lift leaves the resting finger's loop alone.
            EXPECT_THAT(loopsPlaying(), Contains(kTowelRub));
            Node* button = wash().getHudMenu()->getChildren().at(c.second == Second::PressesHome ? 0 : 4);
            tap(worldOf(button), kOther);
            // One frame is enough for the scene change to silence the loop; the slide itself is
            // not waited for.
            step();
            EXPECT_THAT(loopsPlaying(), IsEmpty());
            // The first finger lifts during the slide, when no scene hears it.
            up(towel, kResting);
            advance(0.6f);
            EXPECT_THAT(loopsPlaying(), IsEmpty());
        }
        // Leaves no scene, finger or loop of this case to the next.
        startAfresh();
    }
}

// A grab belongs to the finger that made it: another finger's moves never carry the blob or
// the towel off, and its lift does not drop them.
TEST_F(ShampooSceneTest, AGrabFollowsOnlyTheFingerThatMadeIt)
{
    enum class Grab { ShampooBlob, ConditionerBlob, Towel };
    const struct {
        const char* what;
        Grab grab;
    } cases[] = {
        {"the shampoo blob before the pour", Grab::ShampooBlob},
        {"the conditioner blob", Grab::ConditionerBlob},
        {"the towel", Grab::Towel},
    };
    constexpr int kHolding = 0, kOther = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* grabbed = nullptr;
        // The shampoo blob is taken before the pour, still at scale 0; the conditioner's is taken
        // after its pour, with a zone and a bar in place.
        if (c.grab == Grab::ShampooBlob) {
            playToShampoo();
            grabbed = wash().getShampooBlob();
        } else if (c.grab == Grab::ConditionerBlob) {
            playToConditioner();
            pourConditioner();
            grabbed = wash().getConditionerBlob();
        } else {
            playToTowel();
            grabbed = wash().getTowel();
        }
        down(grabbed->getPosition(), kHolding);
        const Point held = bg(0.5f, 0.3f);
        // This first move shows that the finger really holds the thing; without it the checks
        // below would pass on something that never moved at all.
        move(held, kHolding);
        ASSERT_TRUE(near(grabbed->getPosition(), held));

        // Outside the rub zone, so nothing is counted either.
        const Point elsewhere = bg(0.15f, 0.85f);
        down(elsewhere, kOther);
        // The second finger presses on empty background, then moves and lifts. Position is checked
        // after the moves and after the lift, because either could break the first finger's hold.
        move(elsewhere + Point(20, -20), kOther);
        move(elsewhere + Point(40, -40), kOther);
        EXPECT_TRUE(near(grabbed->getPosition(), held));
        up(elsewhere + Point(40, -40), kOther);
        EXPECT_TRUE(near(grabbed->getPosition(), held));

        // The holder still carries it after the other finger has gone, so that lift did not end
        // the grab.
        const Point further = bg(0.55f, 0.32f);
        move(further, kHolding);
        EXPECT_TRUE(near(grabbed->getPosition(), further));
        up(further, kHolding);
        startAfresh();
    }
}

// The towel may start while the drops still fade in: what it dries then stays dried, and the
// drops that are left go when the towel step ends.
TEST_F(ShampooSceneTest, TowelStepsDuringTheDropsFadeInAreKeptAndTheLastDropsFadeOut)
{
    // Grabs at the very start of the drops' fade-in, during it and later on.
    const float startsAfter[] = {0.0f, 0.5f, 1.5f};
    for (float delay : startsAfter) {
        SCOPED_TRACE(delay);
        // With false the helper returns as soon as the towel step begins and does not wait for the
        // drops to fade in.
        playToTowel(false);
        advance(delay);
        grabTowelOntoHead();
        rubTowel(1, 40);
        ASSERT_EQ(wash().getFoamCount(), 40u);
        // Two seconds let the fade-in finish. It has to end at 255 - 40 = 215 and not at full,
        // which would wet the hair again.
        advance(2.0f);
        EXPECT_EQ(wash().getWaterDrops()->getOpacity(), 255 - 40);

        rubTowel(40, 250);
        EXPECT_EQ(wash().getWaterDrops()->getOpacity(), 5);
        move(bg(0.5f, 0.5f));
        ASSERT_EQ(wash().getPhase(), ShampooScene::kFinished);
        // The last 5 levels fade over half a second: halfway through something is left but less
        // than 5, and after the second quarter nothing.
        advance(0.25f);
        EXPECT_GT(wash().getWaterDrops()->getOpacity(), 0);
        EXPECT_LT(wash().getWaterDrops()->getOpacity(), 5);
        advance(0.25f);
        EXPECT_EQ(wash().getWaterDrops()->getOpacity(), 0);
        up(bg(0.5f, 0.5f));
        startAfresh();
    }
}

TEST_F(ShampooSceneTest, ATowelRubbedHardAsTheDropsAppearDriesThemToNoneNotRoundToFull)
{
    playToTowel(false);
    grabTowelOntoHead();
    // Far more steps than have faded in yet, all within one frame.
    for (int i = 1; i < 200; ++i) touchMove(world(bg(i % 2 ? 0.45f : 0.55f, 0.5f)));
    step();
    // Opacity is a byte, so taking more than is there would wrap round towards 255; it has to stop
    // at 0 instead.
    EXPECT_EQ(wash().getWaterDrops()->getOpacity(), 0);
    advance(2.0f);
    // Once the fade-in is over, all 200 steps show: 255 - 200 leaves 55.
    EXPECT_EQ(wash().getWaterDrops()->getOpacity(), 255 - 200);
    up(bg(0.5f, 0.5f));
}

// Two scene changes asked for in one frame: the first is built and shown, the later one is
// dropped with a log line and never built, so it reports no screen view.
TEST_F(ShampooSceneTest, TwoSceneChangesInOneFrameBuildOnlyTheFirst)
{
    enum class Press { Next, Home, BackKey };
    const struct {
        const char* what;
        Press first, second;
        const char* shownScreen;
        const char* droppedScreen;
    } cases[] = {
        {"a lift on next, then the back key", Press::Next, Press::BackKey, "Salon Screen", "Character Selection"},
        {"the back key, then a lift on next", Press::BackKey, Press::Next, "Character Selection", "Salon Screen"},
        {"a lift on home, then the back key", Press::Home, Press::BackKey, "Home Screen", "Character Selection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The next button appears after the finished wash, while the HUD with its home button is
        // hidden then. So the cases with next play to the end, and the one with home stops at the
        // shampoo step and opens the HUD.
        const bool finished = c.first == Press::Next || c.second == Press::Next;
        if (finished) {
            playToTowel();
            grabTowelOntoHead();
            // Counting on to 251 goes one step past full, which finishes the wash.
            rubTowel(1, 251);
            up(bg(0.5f, 0.5f));
            advance(0.7f);
            ASSERT_TRUE(wash().getNextButton()->isVisible());
        } else {
            playToShampoo();
            tap(worldOf(wash().getHudMenu()->getChildren().at(3)));
            advance(0.5f);
        }
        const auto press = [&](Press which) {
            if (which == Press::Next) tap(worldOf(wash().getNextButton()));
            if (which == Press::Home) tap(worldOf(wash().getHudMenu()->getChildren().at(0)));
            if (which == Press::BackKey) backKey();
        };
        // Earlier cases may have shown the same screens, so the views are compared with the
        // numbers from before the presses.
        const std::size_t shownBefore = screenViews(c.shownScreen);
        const std::size_t droppedBefore = screenViews(c.droppedScreen);
        LogCapture logged;
        // No step runs between the two presses, so both requests fall in the same frame.
        press(c.first);
        press(c.second);
        // Long enough for the transition to end, so that the running scene is the new one and no
        // longer the slide.
        advance(0.6f);

        EXPECT_EQ(screenViews(c.shownScreen), shownBefore + 1);
        EXPECT_EQ(screenViews(c.droppedScreen), droppedBefore);
        EXPECT_TRUE(logged.contains("scene change is already on its way")) << c.what;
        EXPECT_EQ(runningLayer<ShampooScene>(), nullptr);
        startAfresh();
    }
}

TEST_F(ShampooSceneTest, NextLeadsToTheSalonAfterTheWash)
{
    playToTowel();
    grabTowelOntoHead();
    rubTowel(0, 250);
    up(bg(0.5f, 0.5f));
    advance(0.7f);
    ASSERT_TRUE(wash().getNextButton()->isVisible());

    const std::size_t clicksBefore = timesPlayed("Sounds/btn_click.wav");
    tap(worldOf(wash().getNextButton()));
    EXPECT_EQ(timesPlayed("Sounds/btn_click.wav"), clicksBefore + 1);
    advance(0.6f);
    EXPECT_NE(runningLayer<HairStyleScene>(), nullptr);
}

TEST_F(ShampooSceneTest, TheBackKeyLeadsToCharacterSelectionEvenDuringTheOpening)
{
    startWash();
    // One second lies well within the opening shower, when touches are off; the key has to work
    // regardless.
    advance(1.0f);
    backKey();
    advance(0.6f);
    EXPECT_NE(runningLayer<CharacterSelectionScene>(), nullptr);
    EXPECT_EQ(timesPlayed("Sounds/btn_click.wav"), 1u);
}

TEST_F(ShampooSceneTest, ReplayStartsTheWashAfresh)
{
    playToShampoo();
    pourShampoo();
    // Calls the button's callback directly, which spares opening the HUD first.
    wash().replayButtonCallback();
    advance(0.6f);
    ShampooScene* fresh = runningLayer<ShampooScene>();
    ASSERT_NE(fresh, nullptr);
    // wash() still means the scene the test began with, so a different address shows that a new
    // one was built and the old one was not rewound.
    EXPECT_NE(fresh, &wash());
    EXPECT_EQ(fresh->getPhase(), ShampooScene::kOpeningShower);
    EXPECT_EQ(fresh->getFoamCount(), 0u);
    // One view for the first wash and one for its replay.
    EXPECT_EQ(screenViews("Washing Screen"), 2u);
}

} // namespace

// Between showers the shower waits out of sight: off the canvas, and off the surface's edge when
// a wide window shows more beside the canvas.
TEST_F(ShampooSceneTest, TheShowerWaitsOutOfSightOnAWideWindow)
{
    director().fitWindowInSurface({1920, 1080}, {768, 1024});
    director().setContentScaleFactor(1024 / director().getWinSize().height);
    playToShampoo();
    EXPECT_LT(wash().getShower()->getWorldBoundingBox().maxX(), director().getSurfaceRect().minX());
}
