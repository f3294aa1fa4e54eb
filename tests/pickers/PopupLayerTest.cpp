/*
 * Drives a real PopupLayer in a headless engine and checks its layout, its grid, its timing and
 * what it hands back. A test opens a popup with a list of items, which show() puts into a running
 * scene; entering the scene builds the buttons and starts the drop-in. Advancing the clock then
 * settles it, and simulated taps travel through scroll view and menu to the fixture's Opener,
 * whose recorded picks are compared with the items by pointer. Geometry is compared with constants
 * worked out for one window size, while a parameterised fixture repeats the containment check on
 * other screens.
 */
#include "PickerFixture.h"

#include "pickers/PopupLayer.h"

#include "core/DataProvider.h"

#include "engine/nodes/Menu.h"
#include "engine/nodes/ScrollView.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::Contains;

namespace {

// At the test window (768 x 1024, content scale 1): the panel grid.png is 660 x 780, the cell
// sample GridItems/Glasses/1.png 260 x 120, so a cell is 286 x 144 and the top row stands at
// whole(1.2 x 780 - 150) = 786 in the grid menu, which sits at (143, 72) in the content.
constexpr float kGw = 660;
constexpr float kGh = 780;
// Kept as integers because rows and columns are worked out in whole units: the right column stands
// at 286 + 4 = 290, and half a cell is 143 by 72 with nothing lost in the division.
constexpr int kCellW = 286;
constexpr int kCellH = 144;
constexpr int kTopRow = 786;

// Adds ways to open a popup, build item lists of a wanted length and measure buttons against the
// visible part of the grid. Popups come back as raw pointers that the running scene keeps alive,
// so a test that looks at one after it has left the scene must hold a RefPtr of its own.
class PopupLayerTest : public PickerFixture {
protected:
    template <typename Item>
    PopupLayer* open(const RefVector<Item>& items)
    {
        // The opener and its member function are the fixture's, so each pick lands in
        // opener_.picks. On return the popup has entered the scene and had one frame, but is still
        // dropping in.
        PopupLayer* popup = PopupLayer::create(&opener_, &Opener::picked, items);
        show(popup, 25);
        return popup;
    }

    // Lets the drop-in end.
    template <typename Item>
    PopupLayer* openAndSettle(const RefVector<Item>& items)
    {
        PopupLayer* popup = open(items);
        // Three seconds is the full length of the drop-in. Stopping sooner would leave the popup
        // off its resting place, and taps or world positions would be taken while it moves.
        advance(3.0f);
        return popup;
    }

    // Takes the first items in catalogue order. The count must not exceed the catalogue's eight
    // glasses, since the index is not checked here.
    static RefVector<Glasses> firstGlasses(std::size_t count)
    {
        RefVector<Glasses> all = DataProvider::getGlassesData();
        RefVector<Glasses> some;
        for (std::size_t i = 0; i < count; ++i) some.pushBack(all[i]);
        return some;
    }

    // Copies the pointers into a list of the base type, in the same order, so that categories of
    // different item classes fit into one table. The items themselves are shared, so comparing a
    // pick with an entry by pointer still works.
    template <typename Item>
    static RefVector<BaseItem> asItems(const RefVector<Item>& typed)
    {
        RefVector<BaseItem> items;
        for (Item* item : typed) items.pushBack(item);
        return items;
    }

    // Sixteen items: more rows than the content was made for.
    static RefVector<Glasses> twoSetsOfGlasses()
    {
        RefVector<Glasses> many = DataProvider::getGlassesData();
        for (Glasses* more : DataProvider::getGlassesData()) many.pushBack(more);
        return many;
    }

    // The popup offers no getter for its menu, so it is reached through the first button's parent.
    // An empty grid has no button to start from and gives null.
    static Menu* gridMenu(const PopupLayer* popup)
    {
        return popup->getButtons().empty() ? nullptr : dynamic_cast<Menu*>(popup->getButtons()[0]->getParent());
    }

    // The button's box in the scroll view's own space, at the current offset.
    static Rect boxInView(const PopupLayer* popup, const MenuItem* button)
    {
        const ScrollView* view = popup->getScrollView();
        const Rect box = button->getBoundingBox();
        // Both corners go from the menu's space to the world and then into the view's space, so
        // scrolling and any scale on the way are included in the resulting size as well as in the
        // position.
        const Point low = view->convertToNodeSpace(button->getParent()->convertToWorldSpace(box.origin));
        const Point high = view->convertToNodeSpace(
            button->getParent()->convertToWorldSpace(box.origin + Point(box.size.width, box.size.height)));
        return Rect(low, Size(high.x - low.x, high.y - low.y));
    }
    static bool whollyInView(const PopupLayer* popup, const MenuItem* button)
    {
        const Rect box = boxInView(popup, button);
        const Size view = popup->getScrollView()->getViewSize();
        // The view's own space runs from (0, 0) to its view size, here 627 by 663. A box that just
        // touches an edge counts as inside.
        return box.minX() >= 0 && box.minY() >= 0 && box.maxX() <= view.width && box.maxY() <= view.height;
    }
};

TEST_F(PopupLayerTest, PanelCloseButtonAndScrollViewAreLaidOutOnThePanel)
{
    PopupLayer* popup = openAndSettle(DataProvider::getGlassesData());
    Sprite* panel = popup->getPanel();
    EXPECT_TRUE(shows(panel, "4_HairStyle/grid.png"));
    EXPECT_EQ(panel->getParent(), popup);
    EXPECT_EQ(panel->getPosition(), Point(384, 512));
    ASSERT_EQ(panel->getContentSize(), Size(kGw, kGh));

    MenuItemImage* close = popup->getCloseButton();
    EXPECT_TRUE(buttonShows(close, "4_HairStyle/x.png"));
    EXPECT_EQ(close->getPosition(), Point(0.9f * kGw, 0.95f * kGh));
    Node* closeMenu = close->getParent();
    EXPECT_EQ(closeMenu->getParent(), panel);
    EXPECT_EQ(closeMenu->getPosition(), Point());
    EXPECT_EQ(closeMenu->getZOrder(), 1);

    ScrollView* view = popup->getScrollView();
    EXPECT_EQ(view->getParent(), panel);
    EXPECT_EQ(view->getViewSize(), Size(0.95f * kGw, 0.85f * kGh));
    EXPECT_EQ(view->getPosition(), Point(40, 30));
    EXPECT_EQ(view->getDirection(), ScrollDirection::Vertical);
    EXPECT_TRUE(view->isBounceable());
    // The content is larger than the view: 924 by 936 against 627 by 663, which leaves 936 - 663 =
    // 273 units to scroll vertically.
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(1.4f * kGw, 1.2f * kGh));
}

TEST_F(PopupLayerTest, SevenItemsMakeFourRowsInTwoColumns)
{
    // An odd count leaves the last row half filled: the seventh item, index 6, stands alone in the
    // left column.
    const RefVector<Glasses> items = firstGlasses(7);
    PopupLayer* popup = openAndSettle(items);
    const auto& buttons = popup->getButtons();
    ASSERT_EQ(buttons.size(), 7u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        const float x = i % 2 == 0 ? 4.0f : float(kCellW + 4);
        // Even indexes go left, odd ones right, and i / 2 is the row. Index 5 is in row 2 on the
        // right, at (290, 786 - 2 x 144) = (290, 498); index 6 is at (4, 354).
        EXPECT_EQ(buttons[i]->getPosition(), Point(x, float(kTopRow - kCellH * int(i / 2))));
        EXPECT_TRUE(buttonShows(buttons[i], items[i]->getGridImageName()));
    }
    Menu* menu = gridMenu(popup);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), popup->getScrollView()->getContainer());
    // Half a cell, (143, 72). Added to a button's position it gives the centre of its cell in the
    // content: the first is at (4 + 143, 786 + 72) = (147, 858).
    EXPECT_EQ(menu->getPosition(), Point(kCellW / 2, kCellH / 2));
    EXPECT_EQ(menu->getZOrder(), 1);
    EXPECT_EQ(menu->getChildrenCount(), 7u);
}

TEST_F(PopupLayerTest, ButtonsAreScaledByCategory)
{
    struct Case {
        const char* category;
        RefVector<BaseItem> items;
        float scale;
    };
    const Case cases[] = {
        {"Glasses", asItems(DataProvider::getGlassesData()), 0.75f},
        {"Caps", asItems(DataProvider::getCapsData()), 0.4f},
        {"Flowers", asItems(DataProvider::getFlowersData()), 0.75f},
        {"Pins", asItems(DataProvider::getPinsData()), 0.75f},
        {"Addon (anything else)", asItems(DataProvider::getAddonsData()), 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.category);
        PopupLayer* popup = PopupLayer::create(&opener_, &Opener::picked, row.items);
        // One frame is enough here, because the scale is set when the buttons are built and does
        // not depend on the drop-in. Running the next scene replaces the one from the pass before.
        show(popup);
        ASSERT_EQ(popup->getButtons().size(), row.items.size());
        for (MenuItem* button : popup->getButtons()) EXPECT_FLOAT_EQ(button->getScale(), row.scale);
    }
}

TEST_F(PopupLayerTest, ALockedCapWearsItsPadlockHighAndLarge)
{
    PopupLayer* popup = openAndSettle(DataProvider::getCapsData());
    const auto& buttons = popup->getButtons();
    ASSERT_EQ(buttons.size(), 8u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<Sprite*> padlocks = padlocksOn(buttons[i]);
        // Among the eight caps only the last two, indexes 6 and 7, are locked. The others must
        // carry no padlock at all.
        ASSERT_EQ(padlocks.size(), i >= 6 ? 1u : 0u);
        if (padlocks.empty()) continue;
        const Size size = buttons[i]->getContentSize();
        EXPECT_FLOAT_EQ(padlocks[0]->getScale(), 1.5f);
        EXPECT_EQ(padlocks[0]->getPosition(), Point(0.5f * size.width, 0.8f * size.height));
    }
}

TEST_F(PopupLayerTest, OtherLockedItemsWearTheirPadlockAtTheBottomCentre)
{
    struct Case {
        const char* category;
        RefVector<BaseItem> items;
    };
    const Case cases[] = {
        {"Pins", asItems(DataProvider::getPinsData())},
        {"Glasses", asItems(DataProvider::getGlassesData())},
        {"Flowers", asItems(DataProvider::getFlowersData())},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.category);
        PopupLayer* popup = PopupLayer::create(&opener_, &Opener::picked, row.items);
        show(popup);
        const auto& buttons = popup->getButtons();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const std::vector<Sprite*> padlocks = padlocksOn(buttons[i]);
            // The expected count comes from each item's own lock state, so this holds whichever
            // items of a category are locked.
            ASSERT_EQ(padlocks.size(), row.items[i]->isLocked() ? 1u : 0u) << i;
            if (padlocks.empty()) continue;
            EXPECT_FLOAT_EQ(padlocks[0]->getScale(), 1.2f);
            // The height is half the padlock's unscaled content height; the 1.2 scale does not
            // enter into it.
            EXPECT_EQ(padlocks[0]->getPosition(),
                      Point(0.5f * buttons[i]->getContentSize().width, 0.5f * padlocks[0]->getContentSize().height));
        }
    }
}

TEST_F(PopupLayerTest, EachButtonLogsItsPicture)
{
    const RefVector<Caps> caps = DataProvider::getCapsData();
    // No settling is needed: the lines are logged while the grid is built, which has happened once
    // open() returns.
    open(caps);
    for (Caps* cap : caps) EXPECT_THAT(logLines_, Contains("image Name: " + cap->getGridImageName()));
    // A literal path beside the loop, so that the check does not rest only on what
    // getGridImageName() answers.
    EXPECT_THAT(logLines_, Contains("image Name: GridItems/Hats/3.png"));
}

TEST_F(PopupLayerTest, OpensScrolledToTheTopRows)
{
    PopupLayer* popup = openAndSettle(DataProvider::getGlassesData());
    ScrollView* view = popup->getScrollView();
    EXPECT_EQ(view->getContentOffset(), Point(0, view->minContainerOffset().y));
    // The lowest offset shows the top of the content: 663 - 936 = -273. Starting at offset 0 would
    // show the bottom rows instead.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0.85f * kGh - 1.2f * kGh);
    EXPECT_TRUE(whollyInView(popup, popup->getButtons()[0]));
    EXPECT_TRUE(whollyInView(popup, popup->getButtons()[1]));
}

TEST_F(PopupLayerTest, DropsInFromAboveOverThreeSeconds)
{
    PopupLayer* popup = PopupLayer::create(&opener_, &Opener::picked, DataProvider::getPinsData());
    // An arbitrary position set beforehand, to show that entering the scene overrides it with the
    // start of the drop-in.
    popup->setPosition(123, 45);
    Scene* scene = Scene::create();
    scene->addChild(popup, 25);
    // The scene is run by hand instead of through show(), which also steps a frame and would move
    // the popup before its starting point, one window height up, could be read.
    director().runWithScene(scene);
    EXPECT_EQ(popup->getPosition(), Point(0, 1024));
    advance(2.9f);
    EXPECT_EQ(popup->getNumberOfRunningActions(), 1u);
    EXPECT_NE(popup->getPositionY(), 0);
    advance(0.1f);
    EXPECT_EQ(popup->getPosition(), Point(0, 0));
    // The finished action must be gone too, not merely have brought the popup to its place.
    EXPECT_EQ(popup->getNumberOfRunningActions(), 0u);
}

TEST_F(PopupLayerTest, TheCloseButtonFliesItOutWithoutCallingTheOpener)
{
    PopupLayer* popup = openAndSettle(DataProvider::getGlassesData());
    // The scene lets go of the popup when the flight ends. This reference keeps it readable for
    // the checks on its parent and final position.
    RefPtr<PopupLayer> held(popup);
    Node* scene = popup->getParent();
    tapNode(popup->getCloseButton());
    advance(1.4f);
    EXPECT_EQ(popup->getParent(), scene);
    // The flight climbs to 2.5 x 780 = 1950. Shortly before its end the popup must be past half of
    // that, 975, and still in the scene; a tenth of a second later it is gone.
    EXPECT_GT(popup->getPositionY(), 0.5f * 2.5f * kGh);
    advance(0.1f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FLOAT_EQ(popup->getPositionY(), 2.5f * kGh);
    EXPECT_TRUE(opener_.picks.empty());
}

TEST_F(PopupLayerTest, ATappedItemIsHandedBackOnceAndThePopupFliesOut)
{
    const RefVector<Glasses> items = DataProvider::getGlassesData();
    PopupLayer* popup = openAndSettle(items);
    RefPtr<PopupLayer> held(popup);
    tapNode(popup->getButtons()[3]);
    ASSERT_EQ(opener_.picks.size(), 1u);
    EXPECT_EQ(opener_.picks[0], items[3]);
    advance(1.5f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(opener_.picks.size(), 1u);
}

TEST_F(PopupLayerTest, ALockedItemIsHandedBackLikeAnyOtherAndThePopupCloses)
{
    const RefVector<Pins> pins = DataProvider::getPinsData();
    PopupLayer* popup = openAndSettle(pins);
    RefPtr<PopupLayer> held(popup);
    // Makes sure that the item is locked, as otherwise the test would pass without covering its
    // case.
    ASSERT_TRUE(pins[7]->isLocked());
    tapNode(popup->getButtons()[7]);
    ASSERT_EQ(opener_.picks.size(), 1u);
    EXPECT_EQ(opener_.picks[0], pins[7]);
    advance(1.5f);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PopupLayerTest, ButtonsStayLiveDuringTheFlyOut)
{
    const RefVector<Flowers> items = DataProvider::getFlowersData();
    PopupLayer* popup = openAndSettle(items);
    RefPtr<PopupLayer> held(popup);
    tapNode(popup->getButtons()[0]);
    step();
    // The popup is already on its way out, and tapNode() works out the button's place in the world
    // afresh, so the tap follows it. The opener must therefore cope with more than one pick from a
    // single popup.
    tapNode(popup->getButtons()[1]);
    ASSERT_EQ(opener_.picks.size(), 2u);
    EXPECT_EQ(opener_.picks[1], items[1]);
    advance(1.5f);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PopupLayerTest, ClosingDuringTheDropInLeavesForGood)
{
    // Opened without settling, so that the dismissal meets a drop-in with about 2.5 seconds still
    // to run.
    PopupLayer* popup = open(DataProvider::getCapsData());
    RefPtr<PopupLayer> held(popup);
    advance(0.5f);
    popup->removeFromParentWithAnimation(nullptr);
    advance(1.5f);
    EXPECT_EQ(popup->getParent(), nullptr);
    // Neither movement may be left over: a drop-in still running would go on moving a popup that
    // has been sent away.
    EXPECT_EQ(popup->getNumberOfRunningActions(), 0u);
}

TEST_F(PopupLayerTest, EveryRowOfEveryCategoryCanBeScrolledIntoView)
{
    // A generic lambda, because each category comes as a list of its own item class.
    auto check = [this](const auto& items, const char* category) {
        SCOPED_TRACE(category);
        PopupLayer* popup = PopupLayer::create(&opener_, &Opener::picked, items);
        show(popup);
        ScrollView* view = popup->getScrollView();
        // With the shipped pictures eight items fit without growing the content.
        EXPECT_EQ(view->getContainer()->getContentSize().height, 1.2f * kGh);
        const float height = view->getContainer()->getContentSize().height;
        const float menuY = gridMenu(popup)->getPositionY();
        for (MenuItem* button : popup->getButtons()) {
            const Rect box = button->getBoundingBox();
            // Button boxes are in the menu's space, and the menu sits above the content's floor,
            // so its height is added before comparing with the content.
            EXPECT_GE(box.minY() + menuY, 0);
            EXPECT_LE(box.maxY() + menuY, height);
            view->setContentOffset(Point(0, view->minContainerOffset().y));
            const bool atTop = whollyInView(popup, button);
            view->setContentOffset(view->maxContainerOffset());
            // The two end offsets suffice. The top one shows heights 273 to 936 of the content and
            // the bottom one 0 to 663, so they share 390 units, and a box no taller than that lies
            // wholly in at least one of them.
            EXPECT_TRUE(atTop || whollyInView(popup, button));
        }
    };
    check(DataProvider::getGlassesData(), "Glasses");
    check(DataProvider::getCapsData(), "Caps");
    check(DataProvider::getFlowersData(), "Flowers");
    check(DataProvider::getPinsData(), "Pins");
}

// The game scales pictures so that 1024 units fill the screen height; every row of every
// category must then stay inside the content, whatever the screen.
class PopupLayerScreenTest : public PopupLayerTest, public ::testing::WithParamInterface<Size> {
protected:
    Size windowSize() const override { return GetParam(); }
    void SetUp() override
    {
        PopupLayerTest::SetUp();
        // A 1280-high window gives 1024 / 1280 = 0.8 and a 2048-high one 0.5. It is set before the
        // test body creates a popup, since the grid is laid out from picture sizes.
        director().setContentScaleFactor(1024 / GetParam().height);
    }
};

TEST_P(PopupLayerScreenTest, EveryRowStaysInsideTheContent)
{
    const RefVector<BaseItem> categories[] = {
        asItems(DataProvider::getGlassesData()), asItems(DataProvider::getCapsData()),
        asItems(DataProvider::getFlowersData()), asItems(DataProvider::getPinsData())};
    for (const RefVector<BaseItem>& items : categories) {
        // Names the category in a failure message; it reads the first item, so no list here may be
        // empty.
        SCOPED_TRACE(items[0]->getCategory());
        PopupLayer* popup = PopupLayer::create(&opener_, &Opener::picked, items);
        show(popup);
        const Node* content = popup->getScrollView()->getContainer();
        const float menuY = gridMenu(popup)->getPositionY();
        for (MenuItem* button : popup->getButtons()) {
            const Rect box = button->getBoundingBox();
            EXPECT_GE(box.minY() + menuY, 0);
            EXPECT_LE(box.maxY() + menuY, content->getContentSize().height);
        }
    }
}

// Three shapes of screen at several densities: 768 x 1024 and 1536 x 2048 share one shape but have
// factors of 1 and 0.5, and the factor is above 1 only for 480 x 800, at 1.28.
INSTANTIATE_TEST_SUITE_P(Screens, PopupLayerScreenTest,
                         ::testing::Values(Size(768, 1024), Size(720, 1280), Size(480, 800), Size(1536, 2048),
                                           Size(1080, 1920)));

TEST_F(PopupLayerTest, DraggingUpBringsTheLowestRowsOfALongGridIntoViewAndTheirTapFires)
{
    const RefVector<Glasses> many = twoSetsOfGlasses();
    PopupLayer* popup = openAndSettle(many);
    ScrollView* view = popup->getScrollView();
    MenuItem* last = popup->getButtons()[15];
    // The last button must start out of view, or the drag would prove nothing.
    ASSERT_FALSE(whollyInView(popup, last));

    // Beside the right column, inside the view: no button there, so the view takes the drag.
    const Point viewCorner = view->convertToWorldSpace(Point());
    // In the view this is x = 627 - 20 = 607, while the right column's cells end at 290 + 286 =
    // 576. A drag starting on a button could be taken by the menu instead.
    const float x = viewCorner.x + view->getViewSize().width - 20;
    drag(Point(x, viewCorner.y + 50), Point(x, viewCorner.y + 620), 20);
    // Gives the view time to come to rest, since the offset is then compared exactly with its
    // limit.
    advance(1.0f);
    EXPECT_EQ(view->getContentOffset(), view->maxContainerOffset());
    EXPECT_TRUE(whollyInView(popup, last));
    EXPECT_TRUE(whollyInView(popup, popup->getButtons()[14]));
    // Scrolling alone must not count as a pick.
    EXPECT_TRUE(opener_.picks.empty());

    tapNode(last);
    ASSERT_EQ(opener_.picks.size(), 1u);
    EXPECT_EQ(opener_.picks[0], many[15]);
}

TEST_F(PopupLayerTest, AButtonScrolledOutOfTheViewTakesNoTap)
{
    PopupLayer* popup = openAndSettle(twoSetsOfGlasses());
    MenuItem* last = popup->getButtons()[15];
    // Its centre lies below the view at the top offset.
    ASSERT_LT(boxInView(popup, last).midY(), 0);
    // The tap goes to the button's true place in the world, which is below the view's lower edge.
    // The button is there but clipped, so it must not react.
    tapNode(last);
    EXPECT_TRUE(opener_.picks.empty());
}

TEST_F(PopupLayerTest, TheContentGrowsToHoldRowsThatWouldFallBelowIt)
{
    const RefVector<Glasses> many = twoSetsOfGlasses();
    PopupLayer* popup = openAndSettle(many);
    ScrollView* view = popup->getScrollView();
    const float height = view->getContainer()->getContentSize().height;
    // At the usual height of 936 the eighth row would stand at 786 - 7 x 144 = -222 in the menu,
    // or -150 in the content, where no scrolling could reach it.
    EXPECT_GT(height, 1.2f * kGh);

    const auto& buttons = popup->getButtons();
    ASSERT_EQ(buttons.size(), 16u);
    const float menuY = gridMenu(popup)->getPositionY();
    const int topRow = static_cast<int>(buttons[0]->getPositionY());
    // The top row keeps its distance of 150 from the content's upper edge, so the whole grid moves
    // up as the content grows. For ordinary lists the same rule gives 936 - 150 = 786.
    EXPECT_EQ(float(topRow), height - 150);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        const Rect box = buttons[i]->getBoundingBox();
        EXPECT_GE(box.minY() + menuY, 0);
        EXPECT_LE(box.maxY() + menuY, height);
        EXPECT_EQ(buttons[i]->getPositionY(), float(topRow - kCellH * int(i / 2)));
    }
    // Still opening on the first rows, and the last row in reach at the other end.
    EXPECT_TRUE(whollyInView(popup, buttons[0]));
    view->setContentOffset(view->maxContainerOffset());
    EXPECT_TRUE(whollyInView(popup, buttons[15]));
    tapNode(buttons[15]);
    ASSERT_EQ(opener_.picks.size(), 1u);
    EXPECT_EQ(opener_.picks[0], many[15]);
}

TEST_F(PopupLayerTest, AnEmptyArrayGivesAnEmptyGrid)
{
    // With no items there is no first picture to take a cell size from; the popup must still open,
    // close and raise no message box.
    PopupLayer* popup = openAndSettle(RefVector<Pins>());
    EXPECT_TRUE(popup->getButtons().empty());
    tapNode(popup->getCloseButton());
    advance(1.5f);
    EXPECT_TRUE(opener_.picks.empty());
    EXPECT_TRUE(boxTitles_.empty());
}

TEST_F(PopupLayerTest, NothingIsReadBeforeThePopupEntersAScene)
{
    // The popup is created but never added to a scene. It holds its eight items at once, while
    // buttons and log lines come only on entering.
    PopupLayer* popup = PopupLayer::create(&opener_, &Opener::picked, DataProvider::getCapsData());
    EXPECT_TRUE(popup->getButtons().empty());
    EXPECT_EQ(popup->getItems().size(), 8u);
    EXPECT_THAT(logLines_, ::testing::Not(Contains(::testing::HasSubstr("image Name"))));
}

TEST_F(PopupLayerTest, ReenteringRebuildsOneGrid)
{
    const RefVector<Glasses> items = DataProvider::getGlassesData();
    PopupLayer* popup = openAndSettle(items);
    RefPtr<PopupLayer> held(popup);
    Node* scene = popup->getParent();
    // Taken out directly, without the flight, and put back into the same scene, so entering runs a
    // second time on one object. Only the held reference keeps it alive in between.
    popup->removeFromParent();
    scene->addChild(popup, 25);
    advance(3.0f);
    // One grid and one set of cell frames.
    EXPECT_EQ(popup->getScrollView()->getContainer()->getChildrenCount(), 2u);
    EXPECT_EQ(popup->getButtons().size(), 8u);
    EXPECT_EQ(popup->getCellFrames()->getChildrenCount(), 8u);
    tapNode(popup->getButtons()[2]);
    ASSERT_EQ(opener_.picks.size(), 1u);
    EXPECT_EQ(opener_.picks[0], items[2]);
}

// The salon sends the last popup off again when the next picker opens, long after it flew out:
// that must not keep it, and its board and items, alive for good.
TEST_F(PopupLayerTest, SendingOffAPopupThatIsGoneKeepsNothing)
{
    RefPtr<PopupLayer> popup(openAndSettle(DataProvider::getGlassesData()));
    tapNode(popup->getButtons()[0]);
    advance(1.6f);
    ASSERT_EQ(popup->getParent(), nullptr);
    // The popup has no parent any more, so there is nothing to leave. The call must not start
    // anything that holds on to it, which the reference count shows two seconds later.
    popup->removeFromParentWithAnimation(nullptr);
    advance(2.0f);
    EXPECT_EQ(popup->referenceCount(), 1u) << "only the test holds it";
}

TEST_F(PopupLayerTest, TheOpenerMayDropThePopupWhileHandlingATap)
{
    // An opener that owns its popup and releases it inside the callback, while the popup is still
    // in the middle of handling the tap.
    struct Salon {
        void picked(Ref*)
        {
            popup->removeFromParentWithAnimation(nullptr);
            popup = nullptr;
        }
        RefPtr<PopupLayer> popup;
    } salon;
    salon.popup = PopupLayer::create(&salon, &Salon::picked, DataProvider::getGlassesData());
    // Needed because salon.popup is null after the tap. The raw pointer is good as long as the
    // scene holds the popup, and it is not used once the flight is over.
    PopupLayer* popup = salon.popup.get();
    show(popup, 25);
    advance(3.0f);
    tapNode(popup->getButtons()[0]);
    EXPECT_EQ(salon.popup.get(), nullptr);
    advance(1.5f);
    // The popup must still finish its flight and leave the scene, although its opener has
    // forgotten it.
    EXPECT_EQ(director().getRunningScene()->getChildrenCount(), 0u);
}

TEST_F(PopupLayerTest, TheTitleBarShowsTheKindAndEveryItemFillsAFramedCellThatTakesItsTaps)
{
    struct Case {
        const char* category;
        RefVector<BaseItem> items;
        const char* kind;
    };
    const Case cases[] = {
        {"Glasses", asItems(DataProvider::getGlassesData()), "4_HairStyle/kindGlasses.png"},
        {"Caps", asItems(DataProvider::getCapsData()), "4_HairStyle/kindHats.png"},
        {"Flowers", asItems(DataProvider::getFlowersData()), "4_HairStyle/kindFlowers.png"},
        {"Pins", asItems(DataProvider::getPinsData()), "4_HairStyle/kindPins.png"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.category);
        // Each pass expects exactly one pick, so those of the previous category are dropped first.
        opener_.picks.clear();
        PopupLayer* popup = PopupLayer::create(&opener_, &Opener::picked, row.items);
        show(popup, 25);
        advance(3.0f);
        ASSERT_NE(popup->getKindIcon(), nullptr);
        EXPECT_TRUE(shows(popup->getKindIcon(), row.kind));
        const Rect panel = popup->getPanel()->getWorldBoundingBox();
        const Rect kind = popup->getKindIcon()->getWorldBoundingBox();
        // In the title bar, above the scroll view.
        const ScrollView* view = popup->getScrollView();
        // The view's upper edge is at 30 + 663 = 693 of the panel's 780, which leaves 87 units for
        // the title bar. The icon may overlap the view by up to one unit.
        EXPECT_GT(kind.minY(), view->convertToWorldSpace(Point(0, 0)).y + view->getViewSize().height - 1);
        EXPECT_LT(kind.maxY(), panel.maxY());

        const auto& buttons = popup->getButtons();
        ASSERT_EQ(popup->getCellFrames()->getChildrenCount(), buttons.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // Frames are matched to buttons by index, so both must be added in the same order.
            const Rect frame = popup->getCellFrames()->getChildren().at(i)->getWorldBoundingBox();
            const Rect button = buttons[i]->getWorldBoundingBox();
            EXPECT_NEAR(frame.midX(), button.midX(), 0.5f) << i;
            EXPECT_NEAR(frame.midY(), button.midY(), 0.5f) << i;
            // A frame may be up to 10 units narrower than its cell, more than 276 and at most 286,
            // so neighbouring frames do not overlap.
            EXPECT_GT(frame.size.width, kCellW - 10.0f);
            EXPECT_LE(frame.size.width, static_cast<float>(kCellW));
            EXPECT_LE(frame.size.height, static_cast<float>(kCellH));
        }
        // A tap near the corner of the fourth item's cell, far off its picture, picks it.
        const Rect cell = popup->getCellFrames()->getChildren().at(3)->getWorldBoundingBox();
        // Six units in from the lower right corner: the whole cell has to take the tap, not just
        // the scaled picture in its middle.
        tap(Point(cell.maxX() - 6, cell.minY() + 6));
        step();
        ASSERT_EQ(opener_.picks.size(), 1u);
        EXPECT_EQ(opener_.picks[0], row.items[3]);
        // Each category starts on a new engine. The item lists stay valid because the table holds
        // references to them.
        startAfresh();
    }
}

} // namespace
