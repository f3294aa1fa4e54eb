/*
 * Runs the title scene and checks what it does on entry, what its buttons lead to, and how it
 * shares the screen with the privacy dialog, the bonus message and the bonus board. A test first
 * stores what earlier starts would have left, then starts the game, runs the title and advances
 * the clock past entrances, delays and fades. Outcomes are read from the recorded host calls, the
 * settings, the sounds and the title's children. Where the order of two effects matters, a hook on
 * the host call looks at the scene at that very moment.
 */
#include "SceneFixture.h"

#include "bonus/DailyBonusBoard.h"
#include "bonus/DailyBonusMessage.h"
#include "privacy/BriskPrivacyPolicyX.h"
#include "scenes/CharacterSelectionScene.h"
#include "scenes/MainMenuScene.h"

#include "engine/nodes/Menu.h"
#include "engine/nodes/ScrollView.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The title menu's buttons, in the menu's order.
enum TitleButton { Play, MoreFun, DailyBonusButton, Privacy, Feedback };

class MainMenuSceneTest : public SceneFixture {
protected:
    // Settings a test relies on must be stored before this call, because the start and the
    // building of the title both act on them.
    MainMenuScene* startOnTitle()
    {
        startGame();
        title_ = run<MainMenuScene>(MainMenuScene::scene());
        return title_;
    }
    // The pointer comes from the game manager and turns null once the title scene is gone, so
    // fetch it anew instead of keeping it across a scene change.
    Menu* titleMenu() const { return GameManager::sharedGameManager()->getMainMenu(); }
    MenuItem* titleButton(TitleButton which) const
    {
        // The enum value is used as a child index, so TitleButton must keep the order in which the
        // menu holds its items.
        return dynamic_cast<MenuItem*>(titleMenu()->getChildren().at(static_cast<std::size_t>(which)));
    }
    // Counts the dialogs really in the tree, which can differ from the single one getPrivacyDialog
    // knows; tests compare the two to catch a leftover.
    std::vector<BriskPrivacyPolicyX*> dialogs() const { return childrenOf<BriskPrivacyPolicyX>(title_); }
    // The notice's okay pressed, and its flight out of sight.
    void acceptNotice()
    {
        Node* panel = title_->getPrivacyDialog()->getChildren().at(0);
        tapNode(childrenOf<MenuItemImage>(childrenOf<Menu>(panel).at(0)).at(0));
        advance(1.6f);
    }
    void expectReminder(std::size_t times) const
    {
        // The ASSERT below leaves only this helper, not the calling test. With times 0 the loop
        // has nothing to check.
        const auto reminders = callsTo("BN_setupLocalNotifications");
        ASSERT_EQ(reminders.size(), times);
        for (const auto& call : reminders)
            EXPECT_THAT(call.arguments, ElementsAre("Tressly", "Collect your daily bonus NOW!", "86460"));
    }
    bool effectPlayed(const std::string& file) const
    {
        for (const auto& effect : audio_->effectsPlayed())
            if (effect.path.find(file) != std::string::npos) return true;
        return false;
    }

    // Not owned: the scene keeps the title alive, so the pointer must not be followed after
    // another scene has taken its place.
    MainMenuScene* title_ = nullptr;
};

TEST_F(MainMenuSceneTest, SetUpSendsTheScreenViewFirstAndChecksTheBonusBeforeTheReminderAndTheDialog)
{
    // The privacy dialog's picture is loaded when the dialog is built, so whether it is in the
    // cache tells, at each moment, whether the dialog exists yet.
    const auto dialogBuilt = [] {
        return TextureCache::getInstance()->getTextureForKey("BriskParentalControls/ppx_background.png") != nullptr;
    };
    std::vector<std::string> timeline;
    // Host calls and settings writes go into one list, so that their order relative to each other
    // can be compared.
    onCall_ = [&](const HostCall& call) { timeline.push_back(call.method); };
    SettingsStore::setObserver({[&](const std::string& key, const SettingsStore::WrittenValue&) {
                                    timeline.push_back("store " + key + (dialogBuilt() ? " after the dialog" : ""));
                                },
                                {}});
    // Two days since the last unlock make a bonus due, so building the title has an unlock index
    // to store.
    storeLastUnlock(2 * kDaySeconds);
    startGame();
    // Pictures left over from the start would make dialogBuilt true too early, and calls made by
    // the start would stand at the front of the timeline.
    TextureCache::getInstance()->removeAllTextures();
    timeline.clear();
    MainMenuScene* title = run<MainMenuScene>(MainMenuScene::scene());
    // The observer is static and captures locals of this test by reference, so it has to be
    // cleared before they go out of scope.
    SettingsStore::setObserver({});

    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(timeline.empty());
    EXPECT_EQ(timeline.front(), "GASendScreenMeasure");
    EXPECT_THAT(callsTo("GASendScreenMeasure").at(0).arguments, ElementsAre("Home Screen"));
    const auto at = [&](const std::string& entry) {
        // A missing entry yields the timeline's size. A write made after the dialog was built
        // carries a suffix, does not match, and so counts as missing too.
        return std::find(timeline.begin(), timeline.end(), entry) - timeline.begin();
    };
    EXPECT_LT(at("store DLB_CCDefaults_Key_UnlockIndex"), at("BN_setupLocalNotifications"));
    // Shows that the reminder was really sent; without this, a missing reminder would satisfy the
    // comparison above.
    EXPECT_LT(at("BN_setupLocalNotifications"), static_cast<long>(timeline.size()));
    EXPECT_EQ(childrenOf<BriskPrivacyPolicyX>(title).size(), 1u);
    EXPECT_TRUE(dialogBuilt());
    EXPECT_THAT(audio_->musicPath(), HasSubstr("Sounds/BGM.wav"));
    EXPECT_TRUE(audio_->musicLoops());
}

TEST_F(MainMenuSceneTest, FirstStartSchedulesTheReminderOpensThePrivacyDialogAndNeverTheRatingPage)
{
    startOnTitle();
    expectReminder(1);
    EXPECT_EQ(eventCount("Game_Play", "BootUp", "FirstSession"), 1);
    EXPECT_TRUE(settings().getBool("isAfterFirstSession"));
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0], title_->getPrivacyDialog());
    EXPECT_EQ(dialogs()[0]->getZOrder(), 80);
    EXPECT_TRUE(childrenOf<DailyBonusMessage>(title_).empty());
    EXPECT_TRUE(titleMenu()->isEnabled());

    // Twice the 1.5 seconds after which a second start opens the rating page, so a late call would
    // show.
    advance(3.0f);
    EXPECT_TRUE(callsTo("rateApp").empty());
    // The default of -1 tells a stored 0 from a count that was never written.
    EXPECT_EQ(settings().getInteger("GameSessionCount", -1), 0);
}

TEST_F(MainMenuSceneTest, BonusStartShowsTheMessageWithTheTitleOffUntilOkay)
{
    storeEarlierStart();
    storeLastUnlock(2 * kDaySeconds);
    startOnTitle();

    const auto messages = childrenOf<DailyBonusMessage>(title_);
    ASSERT_EQ(messages.size(), 1u);
    DailyBonusMessage* message = messages[0];
    EXPECT_EQ(message->getZOrder(), 103);
    EXPECT_FALSE(message->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(message->getPosition(), Point(384, 512));
    EXPECT_THAT(message->getMessage(), ::testing::StartsWith("Congratulations !!\n You have unlocked a character2."));
    EXPECT_FALSE(titleMenu()->isEnabled());
    expectReminder(1);
    // The first-start test did not run.
    EXPECT_EQ(eventCount("Game_Play", "BootUp", "FirstSession"), 0);

    // The buttons have arrived by now, so the tap on Play fails only because the menu is off. The
    // wait after it outlasts the two-second fade that a working press would start.
    advance(3.5f);
    tapNode(titleButton(Play));
    advance(2.5f);
    EXPECT_EQ(runningLayer<MainMenuScene>(), title_);
    EXPECT_TRUE(callsTo("rateApp").empty());
    EXPECT_EQ(settings().getInteger("GameSessionCount", -1), 0);

    MenuItem* okay = childrenOf<MenuItem>(childrenOf<Menu>(childrenOf<Sprite>(message).at(0)).at(0)).at(0);
    tapNode(okay);
    // Okay only begins the closing; the menu comes back when the message has shrunk and gone, not
    // on the tap.
    EXPECT_FALSE(titleMenu()->isEnabled());
    advance(0.3f);
    EXPECT_TRUE(titleMenu()->isEnabled());
    EXPECT_TRUE(childrenOf<DailyBonusMessage>(title_).empty());
}

TEST_F(MainMenuSceneTest, SecondStartOpensTheRatingPageOnceOneAndAHalfSecondsIn)
{
    // A stored session count of 0 marks this as the second start. The unlock an hour ago rules out
    // a bonus and its reminder, and the accepted policy keeps the dialog away.
    storeEarlierStart(0);
    storeLastUnlock(3600);
    settings().setBool("BriskPrivacyPolicy", true);
    startOnTitle();
    expectReminder(0);
    EXPECT_TRUE(dialogs().empty());

    // The two waits bracket the delay: nothing at 1.4 seconds, one call by 1.55.
    advance(1.4f);
    EXPECT_TRUE(callsTo("rateApp").empty());
    advance(0.15f);
    const auto rated = callsTo("rateApp");
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_THAT(rated[0].arguments, ElementsAre(""));
    EXPECT_EQ(eventCount("Viral", "Auto", "Rate Us"), 1);
    EXPECT_EQ(settings().getInteger("GameSessionCount"), 1);

    // Back on the title in the same run: not again.
    director().replaceScene(MainMenuScene::scene());
    advance(3.0f);
    EXPECT_EQ(callsTo("rateApp").size(), 1u);
}

TEST_F(MainMenuSceneTest, ThirdStartDoesNotOpenTheRatingPage)
{
    // With the count already at 1 the rating page has had its turn; compare the second start,
    // which begins at 0 and ends at 1.
    storeEarlierStart(1);
    storeLastUnlock(3600);
    startOnTitle();
    advance(2.0f);
    EXPECT_TRUE(callsTo("rateApp").empty());
}

TEST_F(MainMenuSceneTest, RatingPageTakesThePrivacyDialogAwayFirst)
{
    storeEarlierStart(0);
    storeLastUnlock(3600);
    // Starts as true so that the test also fails if the call never comes. The hook reads title_
    // only when rateApp is called, after startOnTitle has set it.
    bool dialogShownAtRating = true;
    onCall_ = [&](const HostCall& call) {
        if (call.method == "rateApp") dialogShownAtRating = !dialogs().empty() || title_->getPrivacyDialog();
    };
    startOnTitle();
    ASSERT_EQ(dialogs().size(), 1u);
    advance(1.6f);
    ASSERT_EQ(callsTo("rateApp").size(), 1u);
    EXPECT_FALSE(dialogShownAtRating);
}

TEST_F(MainMenuSceneTest, FeedbackRemovesTheOpenDialogBeforeTheStoreOpens)
{
    bool dialogShownAtRating = true;
    onCall_ = [&](const HostCall& call) {
        if (call.method == "rateApp") dialogShownAtRating = !dialogs().empty() || title_->getPrivacyDialog();
    };
    startOnTitle();
    advance(3.0f);
    ASSERT_EQ(dialogs().size(), 1u);
    // The notice covers the feedback button until it is accepted; it then waits above the screen.
    acceptNotice();
    ASSERT_EQ(dialogs().size(), 1u);
    // Okay parked the dialog but left it a child of the title, so the feedback button still has
    // one to remove.
    tapNode(titleButton(Feedback));
    const auto rated = callsTo("rateApp");
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_THAT(rated[0].arguments, ElementsAre(""));
    EXPECT_FALSE(dialogShownAtRating);
    EXPECT_EQ(eventCount("Networking", "Share", "Rate"), 1);
    EXPECT_TRUE(effectPlayed("Sounds/shimmer.wav"));
    EXPECT_TRUE(effectPlayed("Sounds/btn_click.wav"));
}

TEST_F(MainMenuSceneTest, MoreFunRemovesTheDialogAndShowsTheMoreAppsPage)
{
    bool dialogShownAtMoreApps = true;
    onCall_ = [&](const HostCall& call) {
        if (call.method == "showMoreApps") dialogShownAtMoreApps = !dialogs().empty();
    };
    startOnTitle();
    advance(2.1f);
    // The notice need not be accepted first, because this button lies below the place where its
    // panel comes to rest.
    tapNode(titleButton(MoreFun));
    EXPECT_EQ(callsTo("showMoreApps").size(), 1u);
    EXPECT_FALSE(dialogShownAtMoreApps);
    EXPECT_EQ(eventCount("Networking", "Share", "More"), 1);
}

// While the notice is up, a touch on its panel never reaches the title buttons beneath it.
TEST_F(MainMenuSceneTest, TapsOnTheNoticeNeverPressTheTitleButtonsBeneath)
{
    const struct {
        const char* over;
        TitleButton button;
        const char* hostCall; // what the button would have called
    } cases[] = {
        {"play", Play, "GASendEvent"},
        {"feedback", Feedback, "rateApp"},
        {"daily bonus", DailyBonusButton, "GASendEvent"},
    };
    startGame();
    for (const auto& c : cases) {
        // A title built again in the same run, as the home button does.
        title_ = run<MainMenuScene>(MainMenuScene::scene());
        // The notice takes three seconds to drop in; only then does its panel cover the buttons.
        advance(3.6f);
        ASSERT_NE(title_->getPrivacyDialog(), nullptr) << c.over;
        // Building the title makes host calls of its own, which must not be mistaken for the
        // button's.
        calls_.clear();
        tapNode(titleButton(c.button));
        advance(0.1f);
        EXPECT_TRUE(callsTo(c.hostCall).empty()) << c.over;
        EXPECT_FALSE(director().isSceneChangePending()) << c.over;
        EXPECT_TRUE(childrenOf<DailyBonusBoard>(title_).empty()) << c.over;
        EXPECT_EQ(dialogs().size(), 1u) << c.over;
        EXPECT_FALSE(settings().getBool("BriskPrivacyPolicy", false)) << c.over;
        // Longer than the fade to the next scene, so a press that slipped through would have
        // replaced the title by now.
        advance(2.1f);
        EXPECT_EQ(runningLayer<MainMenuScene>(), title_) << c.over;
    }
}

TEST_F(MainMenuSceneTest, ADragOnTheNoticeTextOverPlayScrollsTheTextAndOutsideThePanelTheTitleActs)
{
    startOnTitle();
    advance(3.6f);
    Node* panel = title_->getPrivacyDialog()->getChildren().at(0);
    ScrollView* text = childrenOf<ScrollView>(panel).at(0);
    const float top = text->getContentOffset().y;
    const Point play = worldOf(titleButton(Play));
    // Precondition: the text must really lie over Play, or the drag would prove nothing about the
    // button beneath.
    ASSERT_TRUE(text->isWorldPointInView(play));

    drag(play, play + Point(0, 120), 6);
    step();
    // The text starts at its top, where the offset is lowest; dragging up by 120 moves the content
    // up and raises it.
    EXPECT_GT(text->getContentOffset().y, top);
    EXPECT_EQ(eventCount("Game_Play", "Button", "Play"), 0);
    EXPECT_FALSE(director().isSceneChangePending());

    // The more-fun button lies below the panel: it works as ever.
    const Rect panelBox = panel->getBoundingBox();
    const Point moreFun = worldOf(titleButton(MoreFun));
    ASSERT_LT(moreFun.y, panelBox.minY());
    tapNode(titleButton(MoreFun));
    EXPECT_EQ(callsTo("showMoreApps").size(), 1u);
}

TEST_F(MainMenuSceneTest, PrivacyButtonPressedTwiceLeavesOneDialog)
{
    startOnTitle();
    advance(2.1f);
    // The start has already put up a dialog, so each of the two presses has to replace one rather
    // than add to it.
    tapNode(titleButton(Privacy));
    tapNode(titleButton(Privacy));
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0], title_->getPrivacyDialog());

    // A parked dialog is replaced too.
    title_->getPrivacyDialog()->okayBtnCallback(nullptr);
    advance(1.6f);
    title_->buttonPrivacyPolicyCallBack();
    EXPECT_EQ(dialogs().size(), 1u);
}

TEST_F(MainMenuSceneTest, AcceptedPrivacyKeepsTheDialogAwayOnTheNextStart)
{
    startOnTitle();
    title_->getPrivacyDialog()->okayBtnCallback(nullptr);
    startGame();
    // The title is only created, never run, which shows that the choice to leave out the dialog is
    // made while building.
    MainMenuScene* next = MainMenuScene::create();
    EXPECT_TRUE(childrenOf<BriskPrivacyPolicyX>(next).empty());
    EXPECT_EQ(next->getPrivacyDialog(), nullptr);
}

TEST_F(MainMenuSceneTest, TitleAndButtonsArriveAtTheirPlaces)
{
    startOnTitle();
    advance(3.5f);
    const Size size = title_->getSceneSize();
    const struct {
        TitleButton button;
        Point place;
    } places[] = {
        {Play, {0.7f, 0.6f}},      {MoreFun, {0.27f, 0.12f}}, {DailyBonusButton, {0.27f, 0.26f}},
        {Privacy, {0.75f, 0.84f}}, {Feedback, {0.2f, 0.74f}},
    };
    for (const auto& p : places) {
        // Places are fractions of the scene: on 768 by 1024, Play belongs at 537.6, 614.4. The
        // tolerance absorbs rounding left by the movement.
        EXPECT_NEAR(titleButton(p.button)->getPositionX(), p.place.x * size.width, 0.01f) << p.button;
        EXPECT_NEAR(titleButton(p.button)->getPositionY(), p.place.y * size.height, 0.01f) << p.button;
    }
    EXPECT_EQ(titleMenu()->getParent(), title_->getBackground());
    const auto sprites = childrenOf<Sprite>(title_->getBackground());
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NEAR(sprites[0]->getPositionX(), 0.52f * size.width, 0.01f);
    EXPECT_NEAR(sprites[0]->getPositionY(), 0.8f * size.height, 0.01f);
    // The play button grows from nothing to 0.9 in its first two seconds.
    EXPECT_FLOAT_EQ(titleButton(Play)->getScale(), 0.9f);
}

TEST_F(MainMenuSceneTest, PlayFadesToTheCharacterSelection)
{
    // Without the stored acceptance the notice would drop in over Play and could take the tap.
    settings().setBool("BriskPrivacyPolicy", true);
    startOnTitle();
    advance(2.1f);
    tapNode(titleButton(Play));
    EXPECT_EQ(eventCount("Game_Play", "Button", "Play"), 1);
    EXPECT_TRUE(effectPlayed("Sounds/shimmer.wav"));
    advance(2.1f);
    EXPECT_NE(runningLayer<CharacterSelectionScene>(), nullptr);
    // The menu went with its scene; the game manager no longer points at it.
    EXPECT_EQ(titleMenu(), nullptr);
}

TEST_F(MainMenuSceneTest, DailyBonusButtonGrowsTheBoardAndTheTitleWaitsForItsClose)
{
    settings().setBool("BriskPrivacyPolicy", true);
    startOnTitle();
    advance(3.6f);
    pressNode(titleButton(DailyBonusButton));
    EXPECT_EQ(eventCount("Game_Play", "Button", "Daily_Bonus_Button"), 1);
    EXPECT_FALSE(titleMenu()->isEnabled());
    const auto boards = childrenOf<DailyBonusBoard>(title_);
    ASSERT_EQ(boards.size(), 1u);
    DailyBonusBoard* board = boards[0];
    EXPECT_EQ(board->getZOrder(), 3);
    // Read straight after the press, before the growth has moved on from its starting half size.
    EXPECT_FLOAT_EQ(board->getScale(), 0.5f);
    // The title puts the board at the window's centre, whereas a board added to a bare scene stays
    // at the origin.
    EXPECT_EQ(board->getPosition(), Point(384, 512));
    advance(0.75f);
    EXPECT_FLOAT_EQ(board->getScale(), 1.0f);

    board->destroySelf(nullptr);
    advance(0.3f);
    EXPECT_TRUE(titleMenu()->isEnabled());
    EXPECT_TRUE(childrenOf<DailyBonusBoard>(title_).empty());
}

TEST_F(MainMenuSceneTest, BackKeyOnTheTitleEndsTheGame)
{
    startOnTitle();
    // The privacy dialog is still on its way in on this first start, and the back key ends the
    // game all the same.
    backKey();
    EXPECT_TRUE(director().isEnded());
}

} // namespace
