/*
 * Drives the daily bonus board and the bonus message on a bare scene and checks their layout,
 * ticks, scrolling and closing. Tests that depend on stored state put it in place first, then
 * start the game so that the bonus reads it, and only then create the pop-up. From there they read
 * the node tree: a panel sprite holds the menu with the close button and, on the board, a scroll
 * view whose container holds one box per day. The opener's callback counts into closes_ and keeps
 * its sender, which shows when and how often a pop-up reports its closing.
 */
#include "SceneFixture.h"

#include "bonus/DailyBonusBoard.h"
#include "bonus/DailyBonusMessage.h"
#include "core/BaseItem.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ScrollView.h"

#include <gmock/gmock.h>

#include <fstream>

using namespace engine;

namespace {

class DailyBonusPopupsTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        scene_ = Scene::create();
        run<Node>(scene_);
    }
    // Both values must be stored before startGame(), which starts the bonus afresh from the store.
    // The last unlock lies only 60 seconds back, against the two days used where a bonus has to be
    // due.
    void startWithUnlockIndex(int index)
    {
        settings().setString("DLB_CCDefaults_Key_UnlockIndex", std::to_string(index));
        storeLastUnlock(60);
        startGame();
    }
    // The temporary stream is destroyed at the end of the statement, so the text is in the file
    // before the caller goes on to start the game. An earlier profile is overwritten.
    void writeProfile(const std::string& unlocked) const { std::ofstream(writableDir() + "/data.data") << unlocked; }
    DailyBonusBoard* openBoard()
    {
        DailyBonusBoard* board = DailyBonusBoard::create([this](Ref* sender) {
            ++closes_;
            closeSender_ = sender;
        });
        // The returned pointer holds no reference. Once the board has closed, look for it through
        // the scene instead of using the pointer.
        scene_->addChild(board);
        return board;
    }
    // at(0) throws when the pop-up has no sprite, so a missing panel fails the test instead of
    // reading past the end.
    static Sprite* panelOf(const Node* popUp) { return childrenOf<Sprite>(popUp).at(0); }
    static MenuItemImage* closeButtonOf(const Node* popUp)
    {
        return childrenOf<MenuItemImage>(childrenOf<Menu>(panelOf(popUp)).at(0)).at(0);
    }
    // Gives an empty list when the panel has no strip, so callers check the size before they
    // index.
    static std::vector<Sprite*> boxesOf(const DailyBonusBoard* board)
    {
        const auto strips = childrenOf<ScrollView>(panelOf(board));
        return strips.empty() ? std::vector<Sprite*>{} : childrenOf<Sprite>(strips[0]->getContainer());
    }
    // Only the origin is converted to world space and the view size is taken as it is, so this
    // holds while the strip and its parents are unscaled.
    static Rect worldView(const ScrollView* strip)
    {
        return Rect(strip->convertToWorldSpace(Point(0, 0)), strip->getViewSize());
    }
    // Touching edges count as inside: a first box starting exactly at the view's left edge is
    // still whole.
    static bool inside(const Rect& inner, const Rect& outer)
    {
        return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
               inner.maxY() <= outer.maxY();
    }
    // The item's own picture is a sprite child of the box too, so the file shown decides, not the
    // number of children.
    static bool hasTick(const Sprite* box)
    {
        for (const Sprite* child : childrenOf<Sprite>(box))
            if (shows(child, "DailyBonus/StatusBoard/tick.png")) return true;
        return false;
    }

    Scene* scene_ = nullptr;
    int closes_ = 0;
    // Starts as a non-null marker that is never dereferenced. A later null therefore proves that
    // the callback ran and was handed null.
    Ref* closeSender_ = reinterpret_cast<Ref*>(1);
};

TEST_F(DailyBonusPopupsTest, BoardWithThreeUnlocksShowsSixteenDaysAndTicksTheFirstThree)
{
    startWithUnlockIndex(3);
    DailyBonusBoard* board = openBoard();
    const auto& items = DailyBonus::dailyLoginBouns()->getBonusItemsList();
    const auto boxes = boxesOf(board);
    ASSERT_EQ(boxes.size(), 16u);
    const Size panel = panelOf(board)->getContentSize();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE("box " + std::to_string(i));
        const Sprite* box = boxes[i];
        EXPECT_TRUE(shows(box, "DailyBonus/StatusBoard/box.png"));
        // The boxes stand side by side without gaps: box 0 is placed at half a box width, box 3 at
        // 3.5 widths.
        EXPECT_FLOAT_EQ(box->getPositionX(), (float(i) + 0.5f) * box->getContentSize().width);
        EXPECT_FLOAT_EQ(box->getPositionY(), 0.48f * panel.height);
        const auto labels = childrenOf<Label>(box);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->getString(), "Day" + std::to_string(i + 1));
        EXPECT_EQ(labels[0]->getColor(), Color3B(255, 255, 0));
        EXPECT_FLOAT_EQ(labels[0]->getScale(), 1.5f);
        EXPECT_EQ(labels[0]->getZOrder(), 1);
        const auto pictures = childrenOf<Sprite>(box);
        ASSERT_FALSE(pictures.empty());
        // The item's picture has to be the first sprite child; a tick, where there is one, comes
        // after it.
        EXPECT_TRUE(shows(pictures[0], items.at(i)->getGridImageName()));
        EXPECT_FLOAT_EQ(pictures[0]->getScale(), 0.2f);
        // An unlock index of 3 ticks boxes 0, 1 and 2, labelled Day1 to Day3.
        EXPECT_EQ(hasTick(box), i < 3);
    }
}

TEST_F(DailyBonusPopupsTest, StripScrollsSidewaysOverOneBoxWidthPerItem)
{
    startWithUnlockIndex(0);
    DailyBonusBoard* board = openBoard();
    const Size panel = panelOf(board)->getContentSize();
    const auto strips = childrenOf<ScrollView>(panelOf(board));
    ASSERT_EQ(strips.size(), 1u);
    ScrollView* strip = strips[0];
    EXPECT_EQ(strip->getZOrder(), 1);
    EXPECT_EQ(strip->getDirection(), ScrollDirection::Horizontal);
    EXPECT_TRUE(strip->isBounceable());
    EXPECT_EQ(strip->getViewSize(), Size(panel.width * 0.69f, panel.height * 0.6f));
    // 0.155 on the left and a view 0.69 wide leave 0.155 on the right, so the strip is centred
    // across the panel.
    EXPECT_EQ(strip->getPosition(), Point(panel.width * 0.155f, panel.height * 0.12f));
    EXPECT_EQ(
        strip->getContainer()->getContentSize(),
        Size(picture("DailyBonus/StatusBoard/box.png")->getContentSize(director().getContentScaleFactor()).width * 16,
             panel.height * 0.9f));
    // The boxes sit at 0.48 of the panel height in the container. Lowered by 0.2 they come to 0.28
    // above the view's bottom, close to the middle of a view 0.6 high.
    EXPECT_EQ(strip->getContentOffset(), Point(0, -0.2f * panel.height));
    EXPECT_EQ(board->getPosition(), Point(0, 0));
    EXPECT_EQ(panelOf(board)->getPosition(), Point(384, 512));
}

// The first box shows whole when the board opens, and the last one, day label included, once
// the child has swiped the strip to its end and let go.
TEST_F(DailyBonusPopupsTest, FirstDayShowsWholeAtRestAndLastDayAtTheEndOfTheScroll)
{
    startWithUnlockIndex(0);
    DailyBonusBoard* board = openBoard();
    ScrollView* strip = childrenOf<ScrollView>(panelOf(board)).at(0);
    const auto boxes = boxesOf(board);
    ASSERT_EQ(boxes.size(), 16u);
    const Rect view = worldView(strip);
    const auto wholeInView = [&](const Sprite* box) {
        return inside(screenBox(box), view) && inside(screenBox(childrenOf<Label>(box).at(0)), view);
    };

    EXPECT_TRUE(wholeInView(boxes.front()));
    EXPECT_FALSE(wholeInView(boxes.back()));

    const float y = view.midY();
    // Each swipe starts and ends 20 points inside the view and covers less than its width, so it
    // takes several to bring the last box in.
    for (int swipe = 0; swipe < 6; ++swipe) {
        drag({view.maxX() - 20, y}, {view.minX() + 20, y}, 10);
        advance(0.3f);
    }
    // Gives the strip time to come to rest, since it can bounce past its end. At rest the
    // container's right edge meets the view's, which makes the offset the view width less the
    // container width, a negative number.
    advance(2);
    EXPECT_FLOAT_EQ(strip->getContentOffset().x, view.size.width - strip->getContainer()->getContentSize().width);
    EXPECT_TRUE(wholeInView(boxes.back()));
    EXPECT_FALSE(wholeInView(boxes.front()));
}

TEST_F(DailyBonusPopupsTest, BoardTicksAnItemTheProfileUnlockedWhateverItsDay)
{
    // The profile unlocks add-ons by name; the two locked ones are days 7 and 8.
    writeProfile("addon");
    // With an unlock index of 0 no day is ticked for its place in the list, so ticks on boxes 6
    // and 7 can only come from the profile.
    startWithUnlockIndex(0);
    const auto boxes = boxesOf(openBoard());
    ASSERT_EQ(boxes.size(), 16u);
    for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(hasTick(boxes[i]), i == 6 || i == 7) << "box " << i;
}

TEST_F(DailyBonusPopupsTest, BoardWithoutBonusItemsHasOnlyThePanelAndTheCloseButton)
{
    // Initializes the bonus without registering items, which startGame() would do next, so the
    // list is empty and the panel's one child is the menu.
    DailyBonus::dailyLoginBouns()->initializeDailyLoginBonus();
    DailyBonusBoard* board = openBoard();
    ASSERT_EQ(board->getChildrenCount(), 1u);
    EXPECT_EQ(panelOf(board)->getChildrenCount(), 1u);
    EXPECT_NE(closeButtonOf(board), nullptr);
}

TEST_F(DailyBonusPopupsTest, ClosingTwiceCallsTheOpenerOnceAfterTheShrink)
{
    startWithUnlockIndex(0);
    DailyBonusBoard* board = openBoard();
    const MenuItemImage* close = closeButtonOf(board);
    EXPECT_FLOAT_EQ(close->getPositionX(), panelOf(board)->getContentSize().width * 0.85f);
    EXPECT_FLOAT_EQ(close->getPositionY(), panelOf(board)->getContentSize().height * 0.77f);

    tapNode(close);
    advance(0.1f);
    // A second close while the board is already shrinking. The opener must hear nothing yet 0.2
    // seconds later, and be called by 0.1 seconds after that.
    board->destroySelf(nullptr);
    advance(0.2f);
    EXPECT_EQ(closes_, 0);
    advance(0.1f);
    EXPECT_EQ(closes_, 1);
    EXPECT_EQ(closeSender_, nullptr);
    EXPECT_TRUE(childrenOf<DailyBonusBoard>(scene_).empty());
    // Waits well past the end of the shrink, so that a second callback from the repeated close
    // would show in the count.
    advance(0.5f);
    EXPECT_EQ(closes_, 1);
}

TEST_F(DailyBonusPopupsTest, PopUpsDrawNothingAndLeaveTouchesToTheSceneBeneath)
{
    startWithUnlockIndex(0);
    DailyBonusBoard* board = openBoard();
    EXPECT_EQ(board->getOpacity(), 0);
    EXPECT_EQ(board->getContentSize(), Size(768, 1024));
    EXPECT_TRUE(board->isTouchEnabled());

    int pressed = 0;
    MenuItemImage* beneath = MenuItemImage::create("Buttons/next.png", "Buttons/next.png", [&](Ref*) { ++pressed; });
    beneath->setPosition(40, 40);
    // At order -1 the button lies under the board, which covers the whole window and has touch
    // enabled; the tap must still get through.
    scene_->addChild(Menu::create(beneath), -1);
    step();
    tapNode(beneath);
    EXPECT_EQ(pressed, 1);
}

TEST_F(DailyBonusPopupsTest, MessageSaysHeyAndTheTextAndOkayCallsTheOpenerOnce)
{
    const std::string text =
        "Congratulations !!\n You have unlocked a Glasses.Keep returning \n each day to unlock new cool items";
    DailyBonusMessage* message = DailyBonusMessage::create(text, [this](Ref* sender) {
        ++closes_;
        closeSender_ = sender;
    });
    ASSERT_NE(message, nullptr);
    // Closing takes the message off the scene, which may hold the last reference. This one keeps
    // it alive for the getParent() check at the end.
    const RefPtr<DailyBonusMessage> keep(message);
    scene_->addChild(message);
    EXPECT_EQ(message->getMessage(), text);

    Sprite* panel = panelOf(message);
    EXPECT_TRUE(shows(panel, "DailyBonus/Popup/background.png"));
    const Size size = panel->getContentSize();
    const auto labels = childrenOf<Label>(panel);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), "Hey " + text);
    EXPECT_EQ(labels[0]->getColor(), Color3B(255, 251, 131));
    EXPECT_EQ(labels[0]->getPosition(), Point(size.width * 0.51f, size.height * 0.48f));
    MenuItemImage* okay = closeButtonOf(message);
    EXPECT_EQ(okay->getPosition(), Point(size.width * 0.5f, size.height * 0.38f));

    tapNode(okay);
    advance(0.1f);
    EXPECT_EQ(closes_, 0);
    // A tenth of a second in, the message is still shrinking: smaller than full size, but the
    // opener has not been called.
    EXPECT_LT(message->getScale(), 1.0f);
    advance(0.2f);
    EXPECT_EQ(closes_, 1);
    EXPECT_EQ(closeSender_, nullptr);
    EXPECT_EQ(message->getParent(), nullptr);
}

TEST_F(DailyBonusPopupsTest, TheMessageShowsTheUnlockedItemLargeUnderTheTextWithSparkles)
{
    storeEarlierStart();
    storeLastUnlock(2 * kDaySeconds);
    startGame();
    // Must come before the message is created: create() gets only the text, so the prize picture
    // has to come from the item this call has just unlocked.
    const auto text = DailyBonus::dailyLoginBouns()->checkDailyBonus();
    ASSERT_TRUE(text.has_value());
    const BaseItem* won = DailyBonus::dailyLoginBouns()->getJustUnlockedItem();
    ASSERT_NE(won, nullptr);
    DailyBonusMessage* message = DailyBonusMessage::create(*text, [](Ref*) {});
    scene_->addChild(message);
    Sprite* prize = message->getPrize();
    ASSERT_NE(prize, nullptr);
    EXPECT_TRUE(shows(prize, won->getGridImageName())) << won->getGridImageName();
    EXPECT_EQ(prize->getParent(), panelOf(message));
    // The prize starts at scale 0, so its box can be measured only after it has popped up.
    EXPECT_EQ(prize->getScale(), 0);
    EXPECT_FALSE(childrenOf<ParticleSystem>(panelOf(message)).empty());

    // It pops up to fill its place under the okay button, without reaching the button.
    advance(1);
    const Rect box = prize->getWorldBoundingBox();
    const Rect panel = panelOf(message)->getWorldBoundingBox();
    EXPECT_GT(box.size.height, panel.size.height * 0.2f);
    EXPECT_LT(box.maxY(), closeButtonOf(message)->getWorldBoundingBox().minY());
    EXPECT_GT(box.minY(), panel.minY());
    // The text stays as it was.
    EXPECT_EQ(childrenOf<Label>(panelOf(message)).at(0)->getString(), "Hey " + *text);
}

TEST_F(DailyBonusPopupsTest, AMessageWithNothingUnlockedThisRunShowsNoPrize)
{
    // No bonus is checked here, so there is no item to show. The message is still created, and
    // callers of getPrize() must expect null.
    DailyBonusMessage* message = DailyBonusMessage::create("Congratulations", [](Ref*) {});
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getPrize(), nullptr);
}

} // namespace
