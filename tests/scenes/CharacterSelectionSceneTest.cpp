/*
 * Checks the screen on which the player picks one of four girls: locks, the fly-in of the buttons,
 * what a tap leads to and when the interstitial ad is asked for. Each test calls open() with an
 * unlock index, which starts a game and runs the scene, then moves time on to the moment it is
 * about. Results are read from the buttons, from the current girl kept by GameManager, from the
 * recorded events and from the layer running at the end. Girls are counted from 0 in the code,
 * while the event names count from one.
 */
#include "SceneFixture.h"

#include "core/Girl.h"
#include "core/PictureSheets.h"
#include "core/Player.h"
#include "scenes/CharacterSelectionScene.h"
#include "wash/ShampooScene.h"

#include "engine/nodes/Menu.h"
#include "engine/nodes/ParticleSystem.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace engine;
using ::testing::ElementsAre;

namespace {

class CharacterSelectionSceneTest : public SceneFixture {
protected:
    // The stored values are written before the game starts and the scene is built, since the locks
    // are already expected on the buttons when this returns. Index 0 leaves girls 1 and 3 locked;
    // index 1 frees girl 1 and keeps girl 3 locked. The scene is kept in selection_, which the
    // other helpers use, so they work only after this call.
    CharacterSelectionScene* open(int unlockIndex = 0)
    {
        settings().setString("DLB_CCDefaults_Key_UnlockIndex", std::to_string(unlockIndex));
        storeLastUnlock(60);
        startGame();
        selection_ = run<CharacterSelectionScene>(CharacterSelectionScene::scene());
        return selection_;
    }
    MenuItemImage* button(std::size_t girl) const { return selection_->getGirlButton(girl); }
    static bool hasLock(const Node* button)
    {
        // Looks at the picture of each child, because a button can have other sprites below it
        // than the lock, such as its own images.
        for (const Sprite* child : childrenOf<Sprite>(button))
            if (shows(child, "DailyBonus/lock.png")) return true;
        return false;
    }
    Girl* girl(std::size_t index) const { return GameManager::sharedGameManager()->getCharacters().at(index); }
    Girl* currentGirl() const { return GameManager::sharedGameManager()->getPlayer()->getCurrentCharacter(); }
    // Counts the event sent for a served ad, so a test can tell both that one was asked for and
    // that it was not asked for twice.
    int interstitialsShown() const { return eventCount("Monetization", "Ad_Served", "Interstitial_Served_AdMob"); }

    CharacterSelectionScene* selection_ = nullptr;
};

TEST_F(CharacterSelectionSceneTest, LocksShowOnTheLockedGirlsButtonsOnly)
{
    PictureSheets::declare(); // as the game does at start
    open();
    EXPECT_THAT(callsTo("GASendScreenMeasure").at(0).arguments, ElementsAre("Character Selection"));
    const bool locked[] = {false, true, false, true};
    for (std::size_t i = 0; i < CharacterSelectionScene::kGirls; ++i) EXPECT_EQ(hasLock(button(i)), locked[i]) << i;

    const Size size = button(1)->getContentSize();
    // Taking the last sprite child is only right for a button that has a lock, which the loop
    // above has just checked for girls 1 and 3.
    const Sprite* lock = childrenOf<Sprite>(button(1)).back();
    EXPECT_EQ(lock->getPosition(), Point(size.width * 0.7f, size.height * 0.4f));
    EXPECT_FLOAT_EQ(lock->getScale(), 1.3f);
    EXPECT_EQ(lock->getZOrder(), 10);
    const Sprite* lockFour = childrenOf<Sprite>(button(3)).back();
    EXPECT_FLOAT_EQ(lockFour->getPositionY(), button(3)->getContentSize().height * 0.45f);

    // Textures of their own, though the pickers' and the salon's sheets hold both pictures: this
    // scene does not load those whole sheets for them.
    ASSERT_NE(RefPtr<Sprite>(Sprite::create("DailyBonus/lock.png"))->getSpriteFrame(), nullptr);
    EXPECT_EQ(lock->getSpriteFrame(), nullptr);
    const auto* album = dynamic_cast<const Sprite*>(selection_->getAlbumButton()->getNormalImage());
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->getSpriteFrame(), nullptr);
    EXPECT_EQ(album->getPictureName(), "Buttons/buttonAlbum.png");
}

TEST_F(CharacterSelectionSceneTest, GirlTwoUnlockedByTheBonusHasNoLockAndLeadsOn)
{
    open(1);
    EXPECT_FALSE(hasLock(button(1)));
    EXPECT_TRUE(hasLock(button(3)));
    // The fly-in is over by 3.5 s, so the button stands still at its place when it is tapped.
    advance(3.6f);
    tapNode(button(1));
    EXPECT_EQ(eventCount("Game_Play", "Selection", "characterTwo"), 1);
    EXPECT_EQ(currentGirl(), girl(1));
    advance(2.1f);
    EXPECT_NE(runningLayer<ShampooScene>(), nullptr);
}

TEST_F(CharacterSelectionSceneTest, TappingALockedGirlShowsThePopUpStaysAndMakesHerCurrent)
{
    const struct {
        std::size_t girl;
        const char* selection;
        const char* dailyBonus;
    } lockedGirls[] = {
        {1, "characterTwo", "CharacterThree_Day1"},
        {3, "characterFour", "CharacterFour_Day2"},
    };
    for (const auto& entry : lockedGirls) {
        SCOPED_TRACE(entry.selection);
        open();
        advance(3.6f);
        tapNode(button(entry.girl));
        EXPECT_EQ(eventCount("Game_Play", "Selection", entry.selection), 1);
        EXPECT_EQ(eventCount("Engagement", "Daily_Bonus", entry.dailyBonus), 1);
        EXPECT_TRUE(selection_->isDailyBonusPopUpShowing());
        // The locked girl still becomes the current one; the lock only keeps the scene from moving
        // on. The wait of 2.5 s is longer than the 2.1 s within which an unlocked girl leads to
        // the next scene.
        EXPECT_EQ(currentGirl(), girl(entry.girl));
        advance(2.5f);
        EXPECT_EQ(runningLayer<CharacterSelectionScene>(), selection_);
        startAfresh();
    }
}

// The "Play every day to unlock me!" sign only tells: a tap on it picks no girl, not even the
// one it lies over.
TEST_F(CharacterSelectionSceneTest, ATapOnTheUnlockSignDoesNothing)
{
    const struct {
        const char* where;
        int overGirl; // -1: the sign's centre
    } taps[] = {{"the sign's centre", -1}, {"over the third girl", 2}, {"over the fourth girl", 3}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.where);
        open();
        advance(3.6f);
        // Tapping a locked girl brings up the sign, and 0.45 s is just past the 0.4 s it takes to
        // rise. It also makes girl 1 current, so a tap that went through to girl 2 or 3 would
        // change the current girl.
        tapNode(button(1));
        advance(0.45f);
        Sprite* sign = nullptr;
        for (Sprite* child : childrenOf<Sprite>(selection_))
            if (shows(child, "DailyBonus/play-daily-to-unlock.png")) sign = child;
        ASSERT_NE(sign, nullptr);
        const Rect signBox = sign->getBoundingBox();
        Point at(signBox.midX(), signBox.midY());
        if (t.overGirl >= 0) {
            const Node* girlButton = button(static_cast<std::size_t>(t.overGirl));
            const Rect box = girlButton->getBoundingBox();
            // The button's box is in its parent's coordinates and the sign's box is in the
            // scene's. Both corners go through world space so that the two boxes can be compared.
            const Point low = selection_->convertToNodeSpace(girlButton->getParent()->convertToWorldSpace(box.origin));
            const Point high = selection_->convertToNodeSpace(
                girlButton->getParent()->convertToWorldSpace(Point(box.maxX(), box.maxY())));
            // Only the origin of this rectangle is used: the lower left corner of the overlap. If
            // the button spans x from 100 to 300 and the sign from 200 to 500, they share 200 to
            // 300 and the tap goes to 250.
            const Rect common(std::max(low.x, signBox.minX()), std::max(low.y, signBox.minY()), 0, 0);
            const float right = std::min(high.x, signBox.maxX()), top = std::min(high.y, signBox.maxY());
            ASSERT_LT(common.minX(), right);
            ASSERT_LT(common.minY(), top);
            at = Point((common.minX() + right) / 2, (common.minY() + top) / 2);
        }
        // The first tap has already sent events, so the test compares the count before and after
        // the second tap instead of expecting none.
        const int selectionsBefore = static_cast<int>(callsTo("GASendEvent").size());

        tap(selection_->convertToWorldSpace(at));
        step();
        EXPECT_EQ(static_cast<int>(callsTo("GASendEvent").size()), selectionsBefore);
        EXPECT_EQ(currentGirl(), girl(1));
        EXPECT_FALSE(director().isSceneChangePending());
        advance(2.5f);
        EXPECT_EQ(runningLayer<CharacterSelectionScene>(), selection_);
        startAfresh();
    }
}

TEST_F(CharacterSelectionSceneTest, ButtonsFlyInAndSettleTwoByTwo)
{
    open();
    const Size size = selection_->getSceneSize();
    // The first girl starts above the screen and the third below it, so the buttons come in from
    // both sides.
    EXPECT_NEAR(button(0)->getPositionY(), 1.3f * size.height, 1.0f);
    EXPECT_NEAR(button(2)->getPositionY(), -0.5f * size.height, 1.0f);
    advance(3.5f);
    const Point rest[] = {{0.3f, 0.68f}, {0.7f, 0.53f}, {0.3f, 0.3f}, {0.7f, 0.18f}};
    for (std::size_t i = 0; i < CharacterSelectionScene::kGirls; ++i) {
        EXPECT_NEAR(button(i)->getPositionX(), rest[i].x * size.width, 0.01f) << i;
        EXPECT_NEAR(button(i)->getPositionY(), rest[i].y * size.height, 0.01f) << i;
        // Once the last one has settled every button pulses and sparkles.
        EXPECT_EQ(button(i)->getNumberOfRunningActions(), 1u) << i;
    }
    EXPECT_EQ(childrenOf<ParticleSystem>(selection_->getBackground()).size(), 4u);
}

TEST_F(CharacterSelectionSceneTest, TapDuringTheFlyInWorks)
{
    open();
    // Girl 1 is on her way down from above the screen, her centre already in sight.
    advance(1.2f);
    ASSERT_LT(button(0)->getPositionY(), 1024.0f);
    // Together with the height check, this makes sure that the button is visible but still moving;
    // otherwise the test would only repeat a tap on a settled button.
    ASSERT_EQ(button(0)->getNumberOfRunningActions(), 1u);
    tapNode(button(0));
    EXPECT_EQ(eventCount("Game_Play", "Selection", "characterOne"), 1);
    EXPECT_EQ(currentGirl(), girl(0));
    EXPECT_EQ(button(0)->getZOrder(), 5);
    advance(1.0f);
    const Point middle(selection_->getSceneSize().width * 0.5f, selection_->getSceneSize().height * 0.5f);
    // A pick must also stop the fly-in of the other buttons: all four end up in the middle, with
    // the chosen one raised above them by its z-order.
    for (std::size_t i = 0; i < CharacterSelectionScene::kGirls; ++i) {
        EXPECT_NEAR(button(i)->getPositionX(), middle.x, 0.01f) << i;
        EXPECT_NEAR(button(i)->getPositionY(), middle.y, 0.01f) << i;
    }
    advance(1.1f);
    EXPECT_NE(runningLayer<ShampooScene>(), nullptr);
}

TEST_F(CharacterSelectionSceneTest, InterstitialIsAskedForOnePointTwoSecondsIn)
{
    open();
    advance(1.15f);
    EXPECT_EQ(interstitialsShown(), 0);
    advance(0.1f);
    EXPECT_EQ(interstitialsShown(), 1);
    // At 4.25 s the count is still one, so the request is made once and does not repeat.
    advance(3.0f);
    EXPECT_EQ(interstitialsShown(), 1);
}

TEST_F(CharacterSelectionSceneTest, InterstitialIsAskedForEvenAfterAGirlWasPicked)
{
    open();
    advance(0.2f);
    tapNode(button(0));
    // Now 1.3 s in, just past the 1.2 s mark. The pick at 0.2 s stops the fly-in but must not
    // cancel the pending request.
    advance(1.1f);
    EXPECT_EQ(interstitialsShown(), 1);
}

TEST_F(CharacterSelectionSceneTest, BackKeyEndsTheGame)
{
    open();
    backKey();
    EXPECT_TRUE(director().isEnded());
}

} // namespace
