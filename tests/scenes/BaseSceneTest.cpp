/*
 * Runs a small scene built on BaseScene inside the recorded test environment and checks what the
 * base class gives its scenes: HUD, navigation buttons, progress bar, popup, shimmer, camera,
 * sharing and key handling. Each test starts from a fresh running scene made in SetUp, presses
 * buttons or calls callbacks, and moves time on with step() or advance(). It then reads the
 * outcome from the scene's nodes and from the fixture's records of sounds, platform calls, events
 * and message boxes. Times add up within a test, so changing one advance() shifts the moment at
 * which the later checks look.
 */
#include "SceneFixture.h"

#include "scenes/BaseScene.h"
#include "scenes/MainMenuScene.h"

#include "engine/nodes/Layer.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressTimer.h"

#include <gmock/gmock.h>

#include <functional>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A scene with everything the base offers: HUD, navigation buttons and the progress bar.
class HudScene : public BaseScene {
public:
    // The constructor is private, so outside code gets its scenes here, already run through
    // init().
    static HudScene* create()
    {
        return autoreleaseIfInitialised(new HudScene(), [](HudScene& s) { return s.init(); });
    }
    bool init() override
    {
        // The base must succeed first; on failure nothing is added and create() is told through
        // the false result.
        if (!BaseScene::init()) return false;
        setBackground("3_ShampooScene/bg.png");
        addHUD();
        setNavButtons();
        addMiniProgressBar();
        return true;
    }
    void prevBtnPressed() override { ++backPresses; }
    // Counts instead of calling the base, whose version raises the assert box. A tap that lands on
    // replay by mistake therefore shows up as a number the tests can compare.
    void replayButtonCallback() override { ++replays; }

    MenuItemImage* hudToggle() const { return hudToggle_; }
    MenuItemImage* soundButton() const { return soundButton_; }
    MenuItemImage* homeButton() const { return homeButton_; }
    MenuItemImage* replayButton() const { return replayButton_; }
    MenuItemImage* cameraButton() const { return cameraButton_; }
    MenuItemImage* nextButton() const { return nextButton_; }
    MenuItemImage* backButton() const { return backButton_; }
    Sprite* popUp() const { return dailyBonusPopUp_; }
    Sprite* progressBase() const { return progressBase_; }
    ProgressTimer* progressFill() const { return progressFill_; }
    bool hudOpen() const { return hudOpen_; }
    // Clears only the pointer that the base looks at. The button's node stays in the scene, so
    // this imitates a scene without a back button only as far as the back key is concerned.
    void forgetBackButton() { backButton_ = nullptr; }

    int backPresses = 0;
    int replays = 0;

private:
    HudScene() = default;
};

class BaseSceneTest : public SceneFixture {
protected:
    // The fixture is set up and the game started before any scene is built. The check is fatal,
    // and googletest does not run a test body after a fatal failure in SetUp, so the tests may use
    // scene_ without testing it for null.
    void SetUp() override
    {
        SceneFixture::SetUp();
        startGame();
        scene_ = run<HudScene>(sceneWithHud());
        ASSERT_NE(scene_, nullptr);
    }
    // Wraps the layer in a Scene, which is what run() takes; run() then hands back the HudScene
    // found in it. Tests that loop over cases call this again for each case, so no open HUD or
    // press count carries over.
    static Scene* sceneWithHud()
    {
        Scene* scene = Scene::create();
        scene->addChild(HudScene::create());
        return scene;
    }

    HudScene* scene_ = nullptr;
};

TEST_F(BaseSceneTest, HudStartsWithOnlyTheToggleShownAndOpensToItsPlaces)
{
    const Point hud = scene_->hudToggle()->getPosition();
    EXPECT_FLOAT_EQ(hud.x, 768 - 0.7f * scene_->hudToggle()->getContentSize().width);
    EXPECT_FLOAT_EQ(hud.y, 1024 * 0.77f);
    const float h = scene_->soundButton()->getContentSize().height;
    const float w = scene_->cameraButton()->getContentSize().width;
    // The open places are measured from the toggle. Sound, home and replay drop by one, two and
    // three steps of 1.1 button heights, so with a height of 100 they lie 110, 220 and 330 below
    // it. Camera instead moves 1.1 of its own widths to the left.
    const struct {
        const char* name;
        MenuItemImage* item;
        Point open;
    } buttons[] = {
        {"sound", scene_->soundButton(), {hud.x, hud.y - 1.1f * h}},
        {"home", scene_->homeButton(), {hud.x, hud.y - 2.2f * h}},
        {"replay", scene_->replayButton(), {hud.x, hud.y - 3.3f * h}},
        {"camera", scene_->cameraButton(), {hud.x - 1.1f * w, hud.y}},
    };
    EXPECT_TRUE(scene_->hudToggle()->isVisible());
    for (const auto& b : buttons) {
        EXPECT_FALSE(b.item->isVisible()) << b.name;
        EXPECT_EQ(b.item->getPosition(), hud) << b.name;
    }

    tapNode(scene_->hudToggle());
    EXPECT_TRUE(scene_->hudOpen());
    // Half a second is enough for the opening to finish. The positions are compared with a small
    // tolerance because they are the end of a movement, while the closed positions above must
    // match exactly.
    advance(0.5f);
    for (const auto& b : buttons) {
        EXPECT_TRUE(b.item->isVisible()) << b.name;
        EXPECT_EQ(b.item->getOpacity(), 255) << b.name;
        EXPECT_NEAR(b.item->getPositionX(), b.open.x, 0.01f) << b.name;
        EXPECT_NEAR(b.item->getPositionY(), b.open.y, 0.01f) << b.name;
    }
}

TEST_F(BaseSceneTest, HudToggledTwiceQuicklyTurnsBackFromMidwayAndEndsClosed)
{
    scene_->pauseButtonCallback();
    advance(0.25f);
    const Point midway = scene_->soundButton()->getPosition();
    const Point hud = scene_->hudToggle()->getPosition();
    // Guards the later comparison: y grows upwards and the sound button drops, so it must already
    // lie below the toggle here for "on its way back" to mean anything.
    ASSERT_LT(midway.y, hud.y);

    scene_->pauseButtonCallback();
    EXPECT_FALSE(scene_->hudOpen());
    step();
    // On its way back from where it was, not from its open place.
    EXPECT_GT(scene_->soundButton()->getPositionY(), midway.y);
    advance(0.5f);
    for (MenuItemImage* item :
         {scene_->soundButton(), scene_->homeButton(), scene_->replayButton(), scene_->cameraButton()}) {
        EXPECT_FALSE(item->isVisible());
        EXPECT_EQ(item->getPosition(), hud);
    }
    // A third press must open the HUD again, which shows that the interrupted movement left the
    // open state and the buttons in step.
    scene_->pauseButtonCallback();
    EXPECT_TRUE(scene_->hudOpen());
}

// Early in the opening and late in the closing the buttons lie faint over the toggle, replay on
// top: a quick second press there must still reach the toggle.
TEST_F(BaseSceneTest, AQuickSecondPressOnTheToggleOnlyToggles)
{
    // The frame counts fit a movement of 30 steps at 60 a second. After 25 steps 5 are left, about
    // 80 ms; after 27 there are 3, or 50 ms; after 29 only the last one.
    const struct {
        const char* when;
        bool firstPressCloses;
        int framesBetween;
    } cases[] = {
        {"opening, 1 frame after the first press", false, 1},
        {"opening, 2 frames after", false, 2},
        {"opening, 3 frames after", false, 3},
        {"closing, 80 ms before it ends", true, 25},
        {"closing, 50 ms before it ends", true, 27},
        {"closing, in its last frame", true, 29},
    };
    for (const auto& c : cases) {
        HudScene* scene = run<HudScene>(sceneWithHud());
        const Point toggle = worldOf(scene->hudToggle());
        if (c.firstPressCloses) {
            tap(toggle);
            advance(0.5f);
        }
        // Both presses must reach the toggle, so the state after them equals the state before
        // them, whether the case began open or closed. Had replay taken the second press,
        // hudOpen() would differ and replays would be 1.
        const bool before = scene->hudOpen();
        tap(toggle);
        for (int i = 0; i < c.framesBetween; ++i) step();
        tap(toggle);
        step();
        EXPECT_EQ(scene->hudOpen(), before) << c.when;
        EXPECT_EQ(scene->replays, 0) << c.when;
        // The base versions of the scene hooks report through a message box, so an empty list
        // shows that the press did not end up in one of those either.
        EXPECT_TRUE(boxes_.empty()) << c.when;
    }
}

// A drop-down button acts where it is shown out of the toggle's way, and only then.
TEST_F(BaseSceneTest, DropDownButtonsTakeTouchesOnlyWhileOpenAndOnTheirWayOut)
{
    const struct {
        const char* when;
        bool opened;
        float openFor;  // seconds since the opening press
        float closeFor; // seconds since a closing press; negative: none
        int replays;
    } cases[] = {
        {"closed", false, 0, -1, 0},
        {"open and at its place", true, 0.5f, -1, 1},
        {"well on its way out", true, 0.35f, -1, 1},
        {"just out of the toggle, still faint", true, 0.1f, -1, 0},
        {"closing, still far from the toggle", true, 0.5f, 0.05f, 0},
    };
    for (const auto& c : cases) {
        HudScene* scene = run<HudScene>(sceneWithHud());
        const Point toggle = worldOf(scene->hudToggle());
        if (c.opened) {
            tap(toggle);
            advance(c.openFor);
        }
        if (c.closeFor >= 0) {
            tap(toggle);
            advance(c.closeFor);
        }
        // Where replay is shown, or closed, where it would stand open.
        const float gap = scene->soundButton()->getContentSize().height * 1.1f;
        // A closed button lies on the toggle, so its own position is no use as a target. The tap
        // goes three gaps down instead, which is 3.3 button heights and the same place where the
        // opened replay button comes to rest.
        const Point replay = c.opened ? worldOf(scene->replayButton()) : toggle - Point(0, 3 * gap);
        // Below the toggle, so a miss cannot toggle instead.
        ASSERT_FALSE(scene->hudToggle()->getBoundingBox().containsPoint(replay)) << c.when;
        tap(replay);
        step();
        EXPECT_EQ(scene->replays, c.replays) << c.when;
    }
}

TEST_F(BaseSceneTest, SoundToggleSwapsTheNormalPictureAndTheNextSceneShowsTheSameState)
{
    EXPECT_TRUE(buttonShows(scene_->soundButton(), "Buttons/sound-on-button.png"));
    scene_->soundButtonCallback();
    EXPECT_FALSE(SoundManager::sharedSoundManager()->isSoundOn());
    EXPECT_TRUE(buttonShows(scene_->soundButton(), "Buttons/sound-off-button.png"));
    // The pressed picture is the opposite of the normal one, so both images have to be swapped
    // together when the sound state changes.
    EXPECT_TRUE(shows(scene_->soundButton()->getSelectedImage(), "Buttons/sound-on-button.png"));
    EXPECT_EQ(audio_->musicVolume(), 0.0f);

    // This second scene is never run. It only has to pick up the current sound state while it is
    // being built, which is why its button can be checked at once.
    HudScene* next = HudScene::create();
    EXPECT_TRUE(buttonShows(next->soundButton(), "Buttons/sound-off-button.png"));

    scene_->soundButtonCallback();
    EXPECT_TRUE(SoundManager::sharedSoundManager()->isSoundOn());
    EXPECT_TRUE(buttonShows(scene_->soundButton(), "Buttons/sound-on-button.png"));
}

TEST_F(BaseSceneTest, NavigationButtonsStandAtTheEdgesWithNextHidden)
{
    MenuItemImage* next = scene_->nextButton();
    MenuItemImage* back = scene_->backButton();
    EXPECT_FLOAT_EQ(next->getPositionX(), 768 - next->getContentSize().width * 0.5f);
    EXPECT_FLOAT_EQ(next->getPositionY(), 1024 * 0.82f);
    EXPECT_FLOAT_EQ(back->getPositionX(), back->getContentSize().width * 0.5f);
    EXPECT_FLOAT_EQ(back->getPositionY(), next->getPositionY());
    EXPECT_FALSE(next->isVisible());
    EXPECT_TRUE(back->isVisible());
}

TEST_F(BaseSceneTest, BackKeyPressesTheBackButtonWhenThereIsOne)
{
    backKey();
    step();
    EXPECT_EQ(scene_->backPresses, 1);
    EXPECT_FALSE(director().isEnded());
}

TEST_F(BaseSceneTest, BackKeyWithoutBackButtonPausesTheMusicAndEndsTheGame)
{
    // Music has to be playing first, otherwise there would be nothing to pause. The end of the
    // game is checked without a step in between, so the key handling itself must have asked for
    // it.
    SoundManager::sharedSoundManager()->playMenuBackgroundMusic();
    scene_->forgetBackButton();
    backKey();
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(audio_->musicState(), RecordingAudioBackend::MusicState::Paused);
    EXPECT_EQ(scene_->backPresses, 0);
}

TEST_F(BaseSceneTest, MenuKeyDoesNothing)
{
    menuKey();
    step();
    EXPECT_FALSE(director().isEnded());
    EXPECT_EQ(scene_->backPresses, 0);
}

TEST_F(BaseSceneTest, BaseVersionsOfTheSceneHooksRaiseTheAssertBox)
{
    // The qualified calls go around virtual dispatch. A plain call would reach the counting
    // overrides in HudScene, and the base versions would stay untested for replay and back.
    const struct {
        const char* name;
        std::function<void(BaseScene&)> call;
    } hooks[] = {
        {"replayButtonCallback", [](BaseScene& s) { s.BaseScene::replayButtonCallback(); }},
        {"nextBtnPressed", [](BaseScene& s) { s.BaseScene::nextBtnPressed(); }},
        {"prevBtnPressed", [](BaseScene& s) { s.BaseScene::prevBtnPressed(); }},
    };
    for (const auto& hook : hooks) {
        // Emptied for each hook, so that the single box expected below can only come from the call
        // just made.
        boxes_.clear();
        hook.call(*scene_);
        ASSERT_EQ(boxes_.size(), 1u) << hook.name;
        EXPECT_EQ(boxes_[0].first, "Assert error");
        EXPECT_THAT(boxes_[0].second, HasSubstr("BaseScene.cpp function:" + std::string(hook.name) + " line:"));
    }
}

TEST_F(BaseSceneTest, HomeButtonSendsItsEventAndFadesToTheTitle)
{
    // The home button is hidden and takes no touches while the HUD is closed, so the test opens
    // the HUD and waits for the movement to end before tapping it.
    tapNode(scene_->hudToggle());
    advance(0.5f);
    tapNode(scene_->homeButton());
    EXPECT_EQ(eventCount("Engagement", "Button", "Replay"), 1);
    advance(0.6f);
    EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
}

TEST_F(BaseSceneTest, CameraFlashesWhiteThenSavesTheScreenAndLeavesNothingBehind)
{
    scene_->cameraButtonCallback();
    EXPECT_EQ(eventCount("Engagement", "Share", "Picture"), 1);
    ASSERT_EQ(audio_->effectsPlayed().size(), 1u);
    EXPECT_THAT(audio_->effectsPlayed()[0].path, HasSubstr("Sounds/camera_shutter.wav"));

    const auto flashes = childrenOf<LayerColor>(scene_);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->getZOrder(), 99);
    EXPECT_EQ(flashes[0]->getColor(), Color3B::white());
    EXPECT_EQ(flashes[0]->getContentSize(), Size(768, 1024));
    EXPECT_EQ(flashes[0]->getPosition(), Point(0, 0));

    // The picture must not be taken while the flash still covers the screen. Nothing is saved at
    // 0.9 s; by 1.05 s exactly one save has happened and the white layer is gone.
    advance(0.9f);
    EXPECT_TRUE(callsTo("saveScreenshotToGallery").empty());
    advance(0.15f);
    const auto saved = callsTo("saveScreenshotToGallery");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_THAT(saved[0].arguments, ElementsAre("tressly"));
    EXPECT_TRUE(childrenOf<LayerColor>(scene_).empty());
}

TEST_F(BaseSceneTest, ShareSendsTheTitleTheThreeLinesAndTheProduct)
{
    scene_->shareButtonCallback();
    EXPECT_EQ(eventCount("Networking", "Share", "FConnect"), 1);
    const auto shares = callsTo("viralShare");
    ASSERT_EQ(shares.size(), 1u);
    ASSERT_EQ(shares[0].arguments.size(), 3u);
    EXPECT_EQ(shares[0].arguments[0], "Tressly");
    EXPECT_EQ(shares[0].arguments[2], "pixie_pro");
    const std::string& text = shares[0].arguments[1];
    // Two line breaks make three lines. The checks after it fix only how the lines begin, so the
    // addresses in them can change without touching this test.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_THAT(text, ::testing::StartsWith("Hey check out Tressly from #Lollux on #Android\nDownload now http"));
    EXPECT_THAT(text, HasSubstr("\nMore at http"));
    ASSERT_EQ(audio_->effectsPlayed().size(), 1u);
    EXPECT_THAT(audio_->effectsPlayed()[0].path, HasSubstr("Sounds/btn_click.wav"));
}

TEST_F(BaseSceneTest, PopUpRisesHoldsAndGoesBackDown)
{
    scene_->showDailyBonusPopUp();
    Sprite* popUp = scene_->popUp();
    ASSERT_NE(popUp, nullptr);
    // The popup is placed by the size of the background picture. It waits half a scene height
    // below the bottom edge and rises to 0.15 of the height, so for a height of 1000 it goes from
    // -500 to 150.
    const Size bg = scene_->getSceneSize();
    EXPECT_EQ(popUp->getZOrder(), 20);
    EXPECT_FLOAT_EQ(popUp->getPositionX(), bg.width * 0.375f);
    EXPECT_FLOAT_EQ(popUp->getPositionY(), -bg.height * 0.5f);
    EXPECT_TRUE(scene_->isDailyBonusPopUpShowing());

    advance(0.4f);
    EXPECT_NEAR(popUp->getPositionY(), bg.height * 0.15f, 0.01f);
    // The popup counts as showing only until it starts down: 0.4 s of rising and 2 s of holding
    // put that at 2.4 s. The sprite is still on screen then, and it keeps its parent after it has
    // left.
    advance(2.0f);
    EXPECT_FALSE(scene_->isDailyBonusPopUpShowing());
    advance(0.45f);
    EXPECT_NEAR(popUp->getPositionY(), -popUp->getContentSize().height * 0.5f, 0.01f);
    EXPECT_EQ(popUp->getParent(), scene_);
}

TEST_F(BaseSceneTest, PopUpShownAgainOnlyOnceItStartedGoingDown)
{
    scene_->showDailyBonusPopUp();
    Sprite* popUp = scene_->popUp();
    advance(1.0f);
    // Holding: a second call changes nothing, so it still goes down at 2.4 s.
    scene_->showDailyBonusPopUp();
    // Now 2.45 s after the first call. Had the second call at 1.0 s restarted the popup, it would
    // hold until 3.4 s and still count as showing here.
    advance(1.45f);
    EXPECT_FALSE(scene_->isDailyBonusPopUpShowing());
    advance(0.25f);
    const float goingDown = popUp->getPositionY();
    EXPECT_LT(goingDown, 1024 * 0.15f);

    // The popup is partly down, and a new call takes it up again from there. It must be back at
    // its height within the usual 0.4 s.
    scene_->showDailyBonusPopUp();
    EXPECT_TRUE(scene_->isDailyBonusPopUpShowing());
    advance(0.4f);
    EXPECT_NEAR(popUp->getPositionY(), scene_->getSceneSize().height * 0.15f, 0.01f);
    // One picture, one shimmer: the sprite is made once and kept for the next time.
    EXPECT_EQ(childrenOf<Sprite>(scene_).size(), 3u); // background, progress base, popup
    EXPECT_EQ(audio_->effectsPlayed().size(), 1u);
}

TEST_F(BaseSceneTest, ShimmerOnANodeSitsAtItsCentreForOneSecond)
{
    MenuItemImage* node = scene_->nextButton();
    scene_->addShimmerParticle(node);
    // The particles are a child of the node itself, so their position is in the node's own
    // coordinates and half its content size is its centre. They move along with the node.
    const auto sparkles = childrenOf<ParticleSystem>(node);
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_EQ(sparkles[0]->getPosition(),
              Point(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
    EXPECT_FLOAT_EQ(sparkles[0]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(sparkles[0]->getDuration(), 1.0f);
}

TEST_F(BaseSceneTest, ShimmerAtAPointGoesOnTheBackgroundWithTheFilesDuration)
{
    scene_->addShimmerParticle(Point(100, 200));
    const auto sparkles = childrenOf<ParticleSystem>(scene_->getBackground());
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_EQ(sparkles[0]->getPosition(), Point(100, 200));
    // Given a point instead of a node, the duration from the particle file is left as it is; the
    // node version sets it to one second.
    EXPECT_FLOAT_EQ(sparkles[0]->getDuration(), sparkles[0]->getConfig().duration);
}

TEST_F(BaseSceneTest, MiniProgressBarStartsOffTheLeftEdgeAndItsFillResolves)
{
    Sprite* base = scene_->progressBase();
    ASSERT_NE(base->getTexture(), nullptr);
    // Half a width to the left of zero leaves the bar's right edge just at the screen edge, so it
    // is out of sight until something moves it in.
    EXPECT_FLOAT_EQ(base->getPositionX(), -base->getContentSize().width * 0.5f);
    EXPECT_FLOAT_EQ(base->getPositionY(), 1024 * 0.81f);
    EXPECT_EQ(base->getZOrder(), 1);

    ProgressTimer* fill = scene_->progressFill();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->getParent(), base);
    // The fill is named from the asset root; it is the same picture as without the prefix.
    EXPECT_EQ(fill->getSprite()->getTexture(), picture("3_ShampooScene/progression_bar_top.png"));
    // A midpoint at the left and a change rate of 1 across and 0 upwards make the bar fill from
    // left to right at full height.
    EXPECT_EQ(fill->getMidpoint(), Point(0, 0));
    EXPECT_EQ(fill->getBarChangeRate(), Point(1, 0));
    EXPECT_FLOAT_EQ(fill->getPositionX(), base->getContentSize().width * 0.575f);
    EXPECT_FLOAT_EQ(fill->getPositionY(), base->getContentSize().height * 0.53f);
}

TEST_F(BaseSceneTest, SceneSizeIsTheBackgroundPicturesSize)
{
    EXPECT_EQ(scene_->getSceneSize(), scene_->getBackground()->getContentSize());
    // Half of the 768 by 1024 screen in each direction, so the background is centred whatever its
    // own size is.
    EXPECT_EQ(scene_->getBackground()->getPosition(), Point(384, 512));
    EXPECT_EQ(scene_->getBackground()->getZOrder(), 0);
}

} // namespace
