/*
 * Checks a bar of buttons that slides sideways one window width at a time. Buttons for tools,
 * colours, add-ons and categories stand on one long page layer, and the paging buttons sit on the
 * bar itself, so they stay put while the layer moves. The usual path is to show the bar, tap a
 * button, advance the clock so that a page move can finish, then read the layer's x, the click
 * count and what opener_ recorded. The bar has to be shown before its contents are read, because
 * they are built only when it enters a scene. A button with x from n * W up to (n + 1) * W belongs
 * to page n, counted from 0.
 */
#include "PickerFixture.h"

#include "pickers/ScrollLayer.h"

#include "engine/nodes/Menu.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace engine;

namespace {

// The test window: strip width W = 768, strip height S = 256, page layer height P = 217.6.
constexpr float kW = 768;
constexpr float kWinH = 1024;
constexpr float kS = 0.25f * kWinH;
constexpr float kP = 0.85f * kS;

class ScrollLayerTest : public PickerFixture {
protected:
    ScrollLayer* showBar()
    {
        ScrollLayer* bar = ScrollLayer::create(&opener_, &Opener::picked, &Opener::ended);
        // The salon's own placement, which the bar overrides.
        bar->setPosition(kW * 0.5f, 0);
        // Showing the bar is what builds its strip, menus and button lists, so callers can use the
        // getters as soon as this returns. The returned pointer is a plain one: a test that takes
        // the bar out of its scene must hold its own reference.
        show(bar, 10);
        return bar;
    }

    void press(MenuItem* button) { tapNode(button); }

    // Presses next (or back) and lets the page move end.
    void pageBy(ScrollLayer* bar, int pages)
    {
        // The sign picks the button and the size gives the number of presses: 3 presses next three
        // times, -2 presses back twice, and 0 does nothing.
        for (int i = 0; i < std::abs(pages); ++i) {
            press(pages > 0 ? bar->getNextButton() : bar->getBackButton());
            // A tenth of a second is the full length of a page move, so the next press, or a tap
            // on a content button, finds the layer at rest.
            advance(0.1f);
        }
    }

    // Keeps the menu's own child order and skips children that are not menu items. Tests rely on
    // that order when they match buttons to table rows by index.
    static std::vector<MenuItem*> buttonsOf(const Menu* menu)
    {
        std::vector<MenuItem*> buttons;
        for (const auto& child : menu->getChildren())
            if (auto* item = dynamic_cast<MenuItem*>(child.get())) buttons.push_back(item);
        return buttons;
    }
};

// One expected button. The position is in page layer coordinates, not window coordinates, so an x
// of 1.22 * kW means page 1, 0.22 of the way across. Only the tool test reads the pressed picture.
struct ButtonCase {
    const char* picture;
    const char* pressed;
    Point position;
    int tag;
    float scale;
};

TEST_F(ScrollLayerTest, ToolButtonsStandWhereTheLayoutPutsThem)
{
    const ButtonCase cases[] = {
        {"Tools/brush/comb.png", "Tools/brush/comb.png", {0.33f * kW, 0.4f * kP}, 5, 0.54f},
        {"Tools/dryer/dryer.png", "Tools/dryer/dryer.png", {0.66f * kW, 0.4f * kP}, 4, 0.87f},
        {"Tools/scissors/scissors.png", "Tools/scissor/scissors.png", {1.22f * kW, 0.46f * kP}, 6, 1},
        {"Tools/razor/razor.png", "Tools/razor/razor.png", {1.5f * kW, 0.4f * kP}, 7, 1},
        {"Tools/magic_oil/magic_oil.png", "Tools/magic_oil/magic_oil.png", {1.78f * kW, 0.56f * kP}, 8, 1},
        {"Tools/straightner/straightner.png", "Tools/straightner/straightner.png", {2.33f * kW, 0.43f * kP}, 9, 1},
        {"Tools/curler/curler.png", "Tools/curler/curler.png", {2.66f * kW, 0.4f * kP}, 10, 1},
    };
    ScrollLayer* bar = showBar();
    const std::vector<MenuItem*> tools = buttonsOf(bar->getToolMenu());
    // Stops the test on a wrong count, since the loop uses the same index for both the buttons and
    // the table.
    ASSERT_EQ(tools.size(), std::size(cases));
    for (std::size_t i = 0; i < tools.size(); ++i) {
        SCOPED_TRACE(cases[i].picture);
        auto* button = static_cast<MenuItemSprite*>(tools[i]);
        EXPECT_TRUE(buttonShows(button, cases[i].picture));
        EXPECT_TRUE(shows(button->getSelectedImage(), cases[i].pressed));
        EXPECT_FLOAT_EQ(button->getPositionX(), cases[i].position.x);
        EXPECT_FLOAT_EQ(button->getPositionY(), cases[i].position.y);
        EXPECT_EQ(button->getTag(), cases[i].tag);
        EXPECT_FLOAT_EQ(button->getScale(), cases[i].scale);
    }
}

// The row runs over three pages with four buttons on each: x goes from 2457 to 2457 + 11 * 184 =
// 4481, which is pages 3 to 5.
TEST_F(ScrollLayerTest, ColourButtonsFormOneRowInCatalogueOrder)
{
    ScrollLayer* bar = showBar();
    const auto& colours = GameManager::sharedGameManager()->getHairColors();
    const auto& buttons = bar->getColourButtons();
    ASSERT_EQ(buttons.size(), 12u);
    // The menu is counted as well as the list, so a stray button that was added to the menu but
    // not recorded in the list would show up.
    EXPECT_EQ(buttonsOf(bar->getColourMenu()).size(), 12u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        // x0 = whole(3.2 W) = 2457, dx = whole(0.24 x 768) = 184, y0 = whole(0.5 S) = 128.
        EXPECT_EQ(buttons[i]->getPosition(), Point(2457.0f + 184.0f * float(i), 128));
        // All colours share this tag, so it tells the kind of button but not which colour. That
        // comes from the button's index in the list, which must therefore follow the catalogue
        // order.
        EXPECT_EQ(buttons[i]->getTag(), 12);
        EXPECT_FLOAT_EQ(buttons[i]->getScale(), 0.75f);
        EXPECT_TRUE(buttonShows(buttons[i], colours[i]->getInGameImageName()));
        EXPECT_EQ(buttons[i]->getParent(), bar->getColourMenu());
    }
}

// Three buttons fall on page 6 (x = 4761, 5018, 5275) and three on page 7 (5532, 5789, 6046).
TEST_F(ScrollLayerTest, AddonButtonsFormOneLowerRowInCatalogueOrder)
{
    ScrollLayer* bar = showBar();
    const auto& addons = GameManager::sharedGameManager()->getAddons();
    const auto& buttons = bar->getAddonButtons();
    ASSERT_EQ(buttons.size(), 6u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        // x0 = whole(6.2 W) = 4761, dx = whole(0.335 x 768) = 257, y = whole(0.5 S) x 0.83.
        EXPECT_FLOAT_EQ(buttons[i]->getPositionX(), 4761.0f + 257.0f * float(i));
        EXPECT_FLOAT_EQ(buttons[i]->getPositionY(), 128 * 0.83f);
        EXPECT_EQ(buttons[i]->getTag(), 14);
        EXPECT_FLOAT_EQ(buttons[i]->getScale(), 0.5f);
        EXPECT_TRUE(buttonShows(buttons[i], addons[i]->getGridImageName()));
        EXPECT_EQ(buttons[i]->getParent(), bar->getAddonMenu());
    }
}

TEST_F(ScrollLayerTest, CategoryButtonsShareTheLastPage)
{
    const ButtonCase cases[] = {
        {"4_HairStyle/buttonGlasses.png", "4_HairStyle/buttonGlasses.png", {8.2f * kW, 0.5f * kP}, 15, 1},
        {"4_HairStyle/buttonFlower.png", "4_HairStyle/buttonFlower.png", {8.4f * kW, 0.5f * kP}, 16, 1},
        {"4_HairStyle/buttonHats.png", "4_HairStyle/buttonHats.png", {8.6f * kW, 0.5f * kP}, 17, 1},
        {"4_HairStyle/buttonPins.png", "4_HairStyle/buttonPins.png", {8.8f * kW, 0.5f * kP}, 18, 1},
    };
    ScrollLayer* bar = showBar();
    const std::vector<MenuItem*> categories = buttonsOf(bar->getCategoryMenu());
    ASSERT_EQ(categories.size(), std::size(cases));
    for (std::size_t i = 0; i < categories.size(); ++i) {
        SCOPED_TRACE(cases[i].picture);
        EXPECT_TRUE(buttonShows(categories[i], cases[i].picture));
        EXPECT_FLOAT_EQ(categories[i]->getPositionX(), cases[i].position.x);
        EXPECT_FLOAT_EQ(categories[i]->getPositionY(), cases[i].position.y);
        // Unlike colours and add-ons, tools and categories have a tag of their own per button, so
        // the tag alone tells them apart.
        EXPECT_EQ(categories[i]->getTag(), cases[i].tag);
        EXPECT_FLOAT_EQ(categories[i]->getScale(), 1);
        // All of them on page 8.
        EXPECT_GE(categories[i]->getPositionX(), 8 * kW);
        EXPECT_LT(categories[i]->getPositionX(), 9 * kW);
    }
}

TEST_F(ScrollLayerTest, StripPageLayerAndMenusAreLaidOutAndStacked)
{
    ScrollLayer* bar = showBar();
    // The y is 10.24. The x of 384 that showBar set must be gone, which shows that the bar places
    // itself on entering the scene.
    EXPECT_EQ(bar->getPosition(), Point(0, 0.01f * kWinH));

    LayerColor* strip = bar->getStrip();
    EXPECT_EQ(strip->getParent(), bar);
    EXPECT_EQ(strip->getPosition(), Point());
    EXPECT_EQ(strip->getContentSize(), Size(kW, kS));
    // With zero opacity the strip's white is not seen, and the same goes for the page layer's red
    // below. They serve as containers.
    EXPECT_EQ(strip->getOpacity(), 0);
    EXPECT_EQ(strip->getColor(), Color3B(255, 255, 255));

    LayerColor* page = bar->getPageLayer();
    EXPECT_EQ(page->getParent(), strip);
    EXPECT_EQ(page->getPosition(), Point());
    // The layer is six windows wide, 4608, yet the categories stand at 8.2 W and beyond. The last
    // page therefore cannot be worked out from this width.
    EXPECT_EQ(page->getContentSize(), Size(6 * kW, kP));
    EXPECT_EQ(page->getOpacity(), 0);
    EXPECT_EQ(page->getColor(), Color3B(255, 0, 0));

    struct MenuCase {
        const char* name;
        Menu* menu;
        Node* parent;
        int z;
    };
    const MenuCase menus[] = {
        {"tools", bar->getToolMenu(), page, 5},     {"colours", bar->getColourMenu(), page, 5},
        {"add-ons", bar->getAddonMenu(), page, 3},  {"categories", bar->getCategoryMenu(), page, 5},
        {"paging", bar->getPagingMenu(), bar, 100},
    };
    for (const MenuCase& row : menus) {
        SCOPED_TRACE(row.name);
        // Stops here on a missing menu, before the lines below use the pointer.
        ASSERT_NE(row.menu, nullptr);
        EXPECT_EQ(row.menu->getParent(), row.parent);
        EXPECT_EQ(row.menu->getPosition(), Point());
        EXPECT_EQ(row.menu->getZOrder(), row.z);
    }
    // Drawn by depth, then in the order built: tools, colours, categories over the add-ons.
    page->sortAllChildren();
    const auto& children = page->getChildren();
    ASSERT_EQ(children.size(), 4u);
    // The add-ons were built third but come first, because depth 3 sorts below 5. The other three
    // share depth 5 and keep their build order.
    EXPECT_EQ(children[0], bar->getAddonMenu());
    EXPECT_EQ(children[1], bar->getToolMenu());
    EXPECT_EQ(children[2], bar->getColourMenu());
    EXPECT_EQ(children[3], bar->getCategoryMenu());
}

TEST_F(ScrollLayerTest, PagingButtonsHugTheEdges)
{
    ScrollLayer* bar = showBar();
    MenuItemImage* back = bar->getBackButton();
    MenuItemImage* next = bar->getNextButton();
    EXPECT_TRUE(buttonShows(back, "Buttons/back_layer.png"));
    EXPECT_TRUE(buttonShows(next, "Buttons/next_layer.png"));
    // The position is the button's centre, so half its width puts its outer side exactly on the
    // window's edge. The height, 307.2, is above the strip's top at 256.
    EXPECT_EQ(back->getPosition(), Point(back->getContentSize().width * 0.5f, 0.3f * kWinH));
    EXPECT_EQ(next->getPosition(), Point(kW - next->getContentSize().width * 0.5f, 0.3f * kWinH));
    EXPECT_EQ(back->getParent(), bar->getPagingMenu());
    EXPECT_EQ(next->getParent(), bar->getPagingMenu());
}

TEST_F(ScrollLayerTest, LockedColoursAndAddonsWearAPadlock)
{
    ScrollLayer* bar = showBar();
    struct Row {
        const char* name;
        const RefVector<MenuItem>& buttons;
        std::vector<bool> locked;
    };
    const Row rows[] = {
        {"colours",
         bar->getColourButtons(),
         {false, false, false, false, false, false, false, false, true, true, true, true}},
        {"add-ons", bar->getAddonButtons(), {false, false, false, false, true, true}},
    };
    for (const Row& row : rows) {
        ASSERT_EQ(row.buttons.size(), row.locked.size()) << row.name;
        for (std::size_t i = 0; i < row.buttons.size(); ++i) {
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(i));
            const std::vector<Sprite*> padlocks = padlocksOn(row.buttons[i]);
            // Checks both ways: a locked item has exactly one padlock and an unlocked one has
            // none. It also guards the padlocks[0] reads below.
            ASSERT_EQ(padlocks.size(), row.locked[i] ? 1u : 0u);
            if (!row.locked[i]) continue;
            const Size size = row.buttons[i]->getContentSize();
            // The place is a fraction of the button's own size, so it follows the picture: on a
            // 100 x 50 button the padlock would stand at (80, 10).
            EXPECT_EQ(padlocks[0]->getPosition(), Point(0.8f * size.width, 0.2f * size.height));
            EXPECT_FLOAT_EQ(padlocks[0]->getScale(), 1);
        }
    }
}

TEST_F(ScrollLayerTest, ALockUnlockedBeforeTheBarIsBuiltShowsNoPadlock)
{
    // Must come before showBar, since the padlocks are put on while the bar is built. Index 8 is
    // the first locked colour, and index 9 stays locked for comparison.
    GameManager::sharedGameManager()->getHairColors()[8]->setLocked(false);
    ScrollLayer* bar = showBar();
    EXPECT_TRUE(padlocksOn(bar->getColourButtons()[8]).empty());
    EXPECT_EQ(padlocksOn(bar->getColourButtons()[9]).size(), 1u);
}

// Pages run from 0 to 8, so eight presses reach the last one and the ninth calls the end instead
// of moving.
TEST_F(ScrollLayerTest, NextPagesThroughNineScreensThenCallsTheEnd)
{
    ScrollLayer* bar = showBar();
    for (int page = 1; page <= 8; ++page) {
        SCOPED_TRACE(page);
        press(bar->getNextButton());
        advance(0.1f);
        EXPECT_EQ(bar->getCurrentPage(), page);
        EXPECT_FLOAT_EQ(bar->getPageLayer()->getPositionX(), -kW * float(page));
        EXPECT_EQ(clicks(), std::size_t(page));
    }
    EXPECT_EQ(opener_.ends, 0);

    press(bar->getNextButton());
    // Twice the length of a page move, so a move wrongly started by the last press would have
    // finished and would show in the layer's x.
    advance(0.2f);
    EXPECT_EQ(opener_.ends, 1);
    EXPECT_EQ(bar->getCurrentPage(), 8);
    EXPECT_FLOAT_EQ(bar->getPageLayer()->getPositionX(), -8 * kW);
    // The end makes no sound of its own here, so the press clicks like every other.
    EXPECT_EQ(clicks(), 9u);
    EXPECT_TRUE(opener_.picks.empty());

    // The end stays the end.
    press(bar->getNextButton());
    EXPECT_EQ(opener_.ends, 2);
}

TEST_F(ScrollLayerTest, BackOnTheFirstScreenGoesNowhereButAnswersTheFingerWithAClick)
{
    ScrollLayer* bar = showBar();
    press(bar->getBackButton());
    advance(0.2f);
    EXPECT_EQ(bar->getCurrentPage(), 0);
    EXPECT_FLOAT_EQ(bar->getPageLayer()->getPositionX(), 0);
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(ScrollLayerTest, BackReturnsOnePageWithAClick)
{
    ScrollLayer* bar = showBar();
    pageBy(bar, 3);
    pageBy(bar, -2);
    EXPECT_EQ(bar->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(bar->getPageLayer()->getPositionX(), -kW);
    // Three presses forward and two back make five clicks.
    EXPECT_EQ(clicks(), 5u);
    EXPECT_EQ(opener_.ends, 0);
}

TEST_F(ScrollLayerTest, APageMoveTakesATenthOfASecond)
{
    ScrollLayer* bar = showBar();
    press(bar->getNextButton());
    advance(0.05f);
    const float halfway = bar->getPageLayer()->getPositionX();
    // Only the bounds are checked, so the test holds for any easing that keeps the layer between
    // the two pages at half time.
    EXPECT_LT(halfway, 0);
    EXPECT_GT(halfway, -kW);
    advance(0.05f);
    EXPECT_FLOAT_EQ(bar->getPageLayer()->getPositionX(), -kW);
    EXPECT_FLOAT_EQ(bar->getPageLayer()->getPositionY(), 0);
}

TEST_F(ScrollLayerTest, QuickPressesEndOnTheLastPagePressed)
{
    ScrollLayer* bar = showBar();
    press(bar->getNextButton());
    press(bar->getNextButton());
    press(bar->getBackButton());
    // The clock is not advanced between the presses, which take the page from 0 to 1, 2 and back
    // to 1. The layer must settle at that page's exact place, whatever moves were cut short or
    // overlapped.
    advance(0.3f);
    EXPECT_EQ(bar->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(bar->getPageLayer()->getPositionX(), -kW);
}

TEST_F(ScrollLayerTest, ATapOnTheThirdColourPassesItsButton)
{
    ScrollLayer* bar = showBar();
    // The third colour is at x = 2457 + 2 * 184 = 2825, and 2825 / 768 is 3.68, so it is on page 3
    // and can be tapped only after paging there.
    pageBy(bar, 3);
    MenuItem* third = bar->getColourButtons()[2];
    press(third);
    ASSERT_EQ(opener_.picks.size(), 1u);
    auto* passed = dynamic_cast<MenuItem*>(opener_.picks[0]);
    ASSERT_EQ(passed, third);
    EXPECT_EQ(passed->getTag(), 12);
    EXPECT_EQ(bar->getColourButtons().indexOf(passed), 2);
}

TEST_F(ScrollLayerTest, EveryContentButtonPassesItselfFromItsPage)
{
    ScrollLayer* bar = showBar();
    std::vector<MenuItem*> all;
    for (Menu* menu : {bar->getToolMenu(), bar->getColourMenu(), bar->getAddonMenu(), bar->getCategoryMenu()})
        for (MenuItem* button : buttonsOf(menu)) all.push_back(button);
    // Sorting by x lets the loop page forward only, from 0 to 8, without going back for a menu
    // that starts on an earlier page.
    std::sort(all.begin(), all.end(), [](MenuItem* a, MenuItem* b) { return a->getPositionX() < b->getPositionX(); });
    ASSERT_EQ(all.size(), 7u + 12u + 6u + 4u);

    for (MenuItem* button : all) {
        // Dropping the fraction gives the page: the last add-on at 6046 / 768 = 7.87 is on page 7.
        const int page = static_cast<int>(button->getPositionX() / kW);
        pageBy(bar, page - bar->getCurrentPage());
        SCOPED_TRACE("tag " + std::to_string(button->getTag()) + " on page " + std::to_string(page));
        // Cleared per button, so the single pick expected below comes from this tap and not an
        // earlier one.
        opener_.picks.clear();
        press(button);
        ASSERT_EQ(opener_.picks.size(), 1u);
        EXPECT_EQ(opener_.picks[0], button);
    }
    EXPECT_EQ(opener_.ends, 0);
}

// The bar hands a locked item over without judging it, so whoever receives the pick has to check
// the lock. Add-on 5 is one of the two locked ones.
TEST_F(ScrollLayerTest, LockedItemsArePassedLikeAnyOther)
{
    ScrollLayer* bar = showBar();
    pageBy(bar, 7);
    MenuItem* lockedAddon = bar->getAddonButtons()[5];
    press(lockedAddon);
    ASSERT_EQ(opener_.picks.size(), 1u);
    EXPECT_EQ(opener_.picks[0], lockedAddon);
}

TEST_F(ScrollLayerTest, TheEndOperationMayTakeAnObject)
{
    struct Salon {
        void tool(Ref*) {}
        void end(Ref* object)
        {
            ++ends;
            got = object;
        }
        int ends = 0;
        // Starts as a made-up non-null value that is never dereferenced, so the null found at the
        // end must have been passed in by the call.
        Ref* got = reinterpret_cast<Ref*>(1);
    } salon;
    ScrollLayer* bar = ScrollLayer::create(&salon, &Salon::tool, &Salon::end);
    show(bar);
    // Calls the handler directly, with no touch and no time passing. Eight calls reach page 8 and
    // the ninth triggers the end, so the page number does not wait for the moves to finish.
    for (int i = 0; i < 9; ++i) bar->onNextButtonPressed(nullptr);
    EXPECT_EQ(salon.ends, 1);
    EXPECT_EQ(salon.got, nullptr);
}

TEST_F(ScrollLayerTest, WithoutAnOpenerTapsAndTheEndDoNothing)
{
    ScrollLayer* bar = ScrollLayer::create();
    show(bar);
    // Calls nine and ten both go past the last page with no one to tell, and the page must still
    // hold at 8.
    for (int i = 0; i < 10; ++i) bar->onNextButtonPressed(nullptr);
    EXPECT_EQ(bar->getCurrentPage(), 8);
    tapNode(bar->getCategoryMenu()->getChildren()[0]);
    EXPECT_TRUE(boxTitles_.empty());
}

TEST_F(ScrollLayerTest, NothingIsBuiltBeforeTheBarEntersAScene)
{
    ScrollLayer* bar = ScrollLayer::create(&opener_, &Opener::picked, &Opener::ended);
    EXPECT_EQ(bar->getStrip(), nullptr);
    // The page count is known before anything is built. It matches the six windows of the page
    // layer's width, not the nine screens that paging goes through.
    EXPECT_EQ(bar->getPageCount(), 6);
    EXPECT_EQ(bar->getCurrentPage(), 0);
    EXPECT_TRUE(bar->getColourButtons().empty());
}

TEST_F(ScrollLayerTest, ReenteringKeepsOneStripAndItsPage)
{
    ScrollLayer* bar = showBar();
    pageBy(bar, 2);
    // Keeps the bar alive between leaving the scene and being added again, when no parent holds
    // it.
    RefPtr<ScrollLayer> held(bar);
    // Fetched first, because the bar no longer has a parent once it is removed.
    Node* scene = bar->getParent();
    bar->removeFromParent(false);
    scene->addChild(bar, 10);
    step();
    // The two children are the strip and the paging menu. Building again on the second entry would
    // add to them and to the twelve colours.
    EXPECT_EQ(bar->getChildrenCount(), 2u);
    EXPECT_EQ(bar->getColourButtons().size(), 12u);
    EXPECT_EQ(bar->getCurrentPage(), 2);
    pageBy(bar, 1);
    EXPECT_FLOAT_EQ(bar->getPageLayer()->getPositionX(), -3 * kW);
}

} // namespace

// On a surface wider than the window the next page's tools lie in the margin beside it: they are
// not on view, so a finger there picks nothing, while the page shown works as ever.
TEST_F(ScrollLayerTest, ToolsOfOtherPagesInAWideSurfacesMarginTakeNoTouch)
{
    director().setSurfaceSize({2 * kW, kWinH});
    // Makes sure the setup is meaningful: the scissors at 1.22 W, about 937, must lie inside the
    // surface though outside the 768 wide window. Otherwise the tap below would prove nothing.
    ASSERT_GT(director().getSurfaceRect().maxX(), 1.3f * kW);
    ScrollLayer* bar = showBar();
    const std::vector<MenuItem*> tools = buttonsOf(bar->getToolMenu());
    ASSERT_GE(tools.size(), 3u);

    // No paging comes first, so the scissors are still in the margin when tapped.
    tapNode(tools[2]); // the scissors, on the second page
    EXPECT_TRUE(opener_.picks.empty());
    tapNode(tools[0]); // the comb, on the page shown
    ASSERT_EQ(opener_.picks.size(), 1u);
    EXPECT_EQ(opener_.picks[0], tools[0]);
}
