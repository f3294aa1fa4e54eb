/*
 * Checks how menus and their items answer touches, and how items look and sound while pressed.
 * Tests hang buttons in a menu of the running scene, step a frame, then send touches in world
 * points; counters held by reference show which button was served. Where a touch should pass a
 * menu by, a layer beneath records it. What was drawn is read back through the widget fixture's
 * recorder, and a second fixture sets a least touch size.
 */
#include "WidgetTestSupport.h"

#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/TouchShield.h"
#include "engine/services/AudioEngine.h"
#include "tests/services/LogCapture.h"

#include <vector>

using namespace engine;

namespace {

// Takes every touch that reaches it, as the scene beneath a menu would.
class CatchLayer : public Layer {
public:
    static CatchLayer* create()
    {
        return autoreleaseIfInitialised(new CatchLayer(), [](CatchLayer& l) {
            if (!l.init()) return false;
            l.setTouchMode(TouchMode::OneByOne);
            l.setTouchEnabled(true);
            return true;
        });
    }
    bool touchBegan(Touch* touch) override
    {
        began.push_back(touch->getLocation());
        return true;
    }
    std::vector<Point> began;
};

class MenuTest : public WidgetFixture {
protected:
    // A 100 x 50 button centred on `at`, counting its presses.
    MenuItemSprite* button(Point at, int& presses)
    {
        // The callback holds presses by reference, so the counter has to outlive the button. At
        // (200, 300) the item covers 150 to 250 across and 275 to 325 up, its anchor being in the
        // middle.
        MenuItemSprite* item =
            MenuItemSprite::create(solidSprite(100, 50), solidSprite(100, 50), [&presses](Ref*) { ++presses; });
        item->setPosition(at);
        return item;
    }
    Menu* addMenu(std::vector<MenuItem*> items)
    {
        Menu* menu = Menu::createWithArray(items);
        scene()->addChild(menu, 1);
        return menu;
    }
};

struct Gesture {
    const char* name;
    std::vector<std::pair<char, Point>> touches; // 'd' down, 'm' move, 'u' up, 'c' cancel
    int presses;
};

// A press needs the touch to begin on the item and to end on it; where it wanders in between does
// not matter. The edge belongs to the item, so a tap at (150, 325) counts.
TEST_F(MenuTest, FiresOnlyWhenTheTouchEndsOnTheItem)
{
    // The item covers (150, 275) to (250, 325).
    const Gesture gestures[] = {
        {"tap", {{'d', {200, 300}}, {'u', {200, 300}}}, 1},
        {"tap on the very edge", {{'d', {150, 325}}, {'u', {150, 325}}}, 1},
        {"drag off and release elsewhere", {{'d', {200, 300}}, {'m', {400, 300}}, {'u', {400, 300}}}, 0},
        {"drag off and back", {{'d', {200, 300}}, {'m', {400, 300}}, {'m', {210, 300}}, {'u', {210, 300}}}, 1},
        {"begin beside and slide on", {{'d', {260, 300}}, {'m', {200, 300}}, {'u', {200, 300}}}, 0},
        {"cancelled", {{'d', {200, 300}}, {'c', {200, 300}}}, 0},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        int presses = 0;
        Menu* menu = addMenu({button({200, 300}, presses)});
        step();
        for (const auto& [kind, at] : g.touches) {
            if (kind == 'd') touchDown(at);
            if (kind == 'm') touchMove(at);
            if (kind == 'u') touchUp(at);
            if (kind == 'c') touchCancel(at);
        }
        step();
        EXPECT_EQ(presses, g.presses);
        // The old button would lie under the next case's at the same spot, and it refers to a
        // counter that ends with this pass.
        menu->removeFromParent();
        step();
    }
}

TEST_F(MenuTest, ShowsTheSelectedPictureWhilePressed)
{
    int presses = 0;
    MenuItemSprite* item = button({200, 300}, presses);
    addMenu({item});
    step();
    Node* normal = item->getNormalImage();
    Node* selected = item->getSelectedImage();
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());

    // No frame is stepped between the touches, so the pictures must change within the touch calls
    // themselves.
    touchDown({200, 300});
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(selected->isVisible());

    touchMove({400, 300});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(normal->isVisible());

    touchMove({200, 300});
    EXPECT_TRUE(selected->isVisible());
    touchUp({200, 300});
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, TouchesBesideEveryItemReachTheLayerBeneath)
{
    CatchLayer* beneath = CatchLayer::create();
    scene()->addChild(beneath, 0);
    int presses = 0;
    addMenu({button({200, 300}, presses), button({500, 300}, presses), button({350, 600}, presses)});
    step();
    // Eight of the points lie one unit outside an edge: the first button ends at 150 and 250, so
    // 149 and 251 miss it. (350, 300) falls in the gap between the two lower buttons, inside the
    // menu's spread but on no item.
    const Point beside[] = {{149, 300}, {251, 300}, {200, 274}, {200, 326}, {449, 300},
                            {551, 300}, {350, 574}, {350, 626}, {350, 300}, {10, 10}};
    for (Point p : beside) tap(p);
    EXPECT_EQ(presses, 0);
    ASSERT_EQ(beneath->began.size(), std::size(beside));
    tap({500, 300});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(beneath->began.size(), std::size(beside));
}

TEST_F(MenuTest, SwitchedOffMenusItemsAndHiddenMenusTakeNoTouch)
{
    CatchLayer* beneath = CatchLayer::create();
    scene()->addChild(beneath, 0);
    int presses = 0;
    MenuItemSprite* item = button({200, 300}, presses);
    Menu* menu = addMenu({item});
    step();

    menu->setEnabled(false);
    tap({200, 300});
    menu->setEnabled(true);
    item->setEnabled(false);
    tap({200, 300});
    item->setEnabled(true);
    item->setVisible(false);
    tap({200, 300});
    item->setVisible(true);
    scene()->setVisible(false);
    tap({200, 300});
    scene()->setVisible(true);

    EXPECT_EQ(presses, 0);
    // All four taps reach the layer, the last one too: hiding the scene stops the menu but not
    // this layer, though both are its children.
    EXPECT_EQ(beneath->began.size(), 4u);
    tap({200, 300});
    EXPECT_EQ(presses, 1);
}

// Both buttons lie on the same spot, so only the order of registering decides; the later menu
// takes the touch and the earlier one gets none until the later has left.
TEST_F(MenuTest, AmongEqualPrioritiesTheMenuRegisteredLastIsServedFirst)
{
    int first = 0;
    int second = 0;
    addMenu({button({200, 300}, first)});
    Menu* later = addMenu({button({200, 300}, second)});
    step();
    tap({200, 300});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    later->removeFromParent();
    step();
    tap({200, 300});
    EXPECT_EQ(first, 1);
}

TEST_F(MenuTest, CallsTheTargetWithTheItemAsSender)
{
    struct Target : Ref {
        void pressed(Ref* sender) { senders.push_back(sender); }
        std::vector<Ref*> senders;
    };
    RefPtr<Target> target(new Target());
    // The RefPtr has taken its own reference, so the one that came with new is given back;
    // otherwise the target would never be freed.
    target->release();
    MenuItemSprite* item = MenuItemSprite::create(solidSprite(100, 50), nullptr);
    item->setTarget(target.get(), &Target::pressed);
    item->setPosition({200, 300});
    addMenu({item});
    step();
    tap({200, 300});
    ASSERT_EQ(target->senders.size(), 1u);
    EXPECT_EQ(target->senders[0], item);
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu)
{
    Menu* menu = nullptr;
    // The menu can only be made once the item exists, so the callback reaches it by reference,
    // filled in before the tap. It then leaves the scene while its own touch is still being
    // handled.
    MenuItemSprite* item =
        MenuItemSprite::create(solidSprite(100, 50), nullptr, [&menu](Ref*) { menu->removeFromParent(); });
    item->setPosition({200, 300});
    menu = addMenu({item});
    step();
    tap({200, 300});
    step();
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(MenuTest, AMenuThatLeavesDuringAPressFiresNothing)
{
    int presses = 0;
    Menu* menu = addMenu({button({200, 300}, presses)});
    step();
    // Leaving the scene gives up the scene's hold on the menu, so this one keeps it alive to be
    // added again.
    RefPtr<Menu> keep(menu);
    touchDown({200, 300});
    menu->removeFromParent();
    touchUp({200, 300});
    EXPECT_EQ(presses, 0);
    scene()->addChild(menu);
    tap({200, 300});
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, OpacityAndColourPassToEveryPicture)
{
    MenuItemSprite* item = MenuItemSprite::create(solidSprite(10, 10), solidSprite(10, 10), solidSprite(10, 10));
    item->setOpacity(90);
    item->setColor({10, 20, 30});
    for (Node* picture : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
        EXPECT_EQ(picture->getOpacity(), 90);
        EXPECT_EQ(picture->getColor(), Color3B(10, 20, 30));
    }
    // A replaced picture takes the item's look too.
    item->setNormalImage(solidSprite(30, 40));
    EXPECT_EQ(item->getNormalImage()->getOpacity(), 90);
}

TEST_F(MenuTest, ReplacingTheNormalPictureKeepsThePressedOne)
{
    int presses = 0;
    MenuItemSprite* item = button({200, 300}, presses);
    Node* pressed = item->getSelectedImage();
    Sprite* replacement = solidSprite(60, 40);
    item->setNormalImage(replacement);
    EXPECT_EQ(item->getNormalImage(), replacement);
    EXPECT_EQ(item->getSelectedImage(), pressed);
    // Normal and pressed picture: the old normal one has left the item and does not pile up as a
    // third.
    EXPECT_EQ(item->getChildrenCount(), 2u);
    EXPECT_EQ(item->getContentSize(), Size(60, 40));
    // With the anchor still in the middle, the item keeps its centre although its size went from
    // 100 x 50 to 60 x 40.
    EXPECT_EQ(item->getAnchorPoint(), Point(0.5f, 0.5f));
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledPicture)
{
    MenuItemSprite* item = MenuItemSprite::create(solidSprite(10, 10), solidSprite(10, 10), solidSprite(10, 10));
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getDisabledImage()->isVisible());
}

TEST_F(MenuTest, ImageItemWithAMissingPictureIsAnEmptyButton)
{
    LogCapture log;
    MenuItemImage* item = MenuItemImage::create("Buttons/no-such-button.png", "Buttons/no-such-button.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size());
    EXPECT_TRUE(log.contains("no-such-button.png"));
}

TEST_F(MenuTest, ImageItemLoadsItsPicturesFromFiles)
{
    MenuItemImage* item = MenuItemImage::create("Buttons/next.png", "Buttons/back.png");
    ASSERT_NE(item, nullptr);
    auto* normal = dynamic_cast<Sprite*>(item->getNormalImage());
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(item->getContentSize(), normal->getContentSize());
    EXPECT_GT(item->getContentSize().width, 0);
    item->setNormalImage("Buttons/home-button.png");
    EXPECT_NE(item->getNormalImage(), normal);
}

TEST_F(MenuTest, NullItemsAreSkipped)
{
    LogCapture log;
    int presses = 0;
    Menu* menu = Menu::create(button({200, 300}, presses), static_cast<MenuItem*>(nullptr));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getChildrenCount(), 1u);
    EXPECT_TRUE(log.contains("missing item"));
}

TEST_F(MenuTest, LabelItemTakesTheLabelsSizeAndGreysOutWhenOff)
{
    Label* label = Label::create("Privacy Policy", testFont(), 20);
    label->setColor({0, 0, 255});
    MenuItemLabel* item = MenuItemLabel::create(label);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    EXPECT_EQ(label->getColor(), Color3B(0, 0, 255));
    item->setEnabled(false);
    EXPECT_NE(label->getColor(), Color3B(0, 0, 255));
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), Color3B(0, 0, 255));
}

// ---- The pressed look, the press sound and the touch areas

// The one quad the scene draws: the item's picture.
Quad drawnQuad(const std::vector<BatchRecorder::Drawn>& batches)
{
    // An empty quad stands in when nothing was drawn, so a check on its bounds fails instead of
    // reading past an empty list. The quad is returned as a copy, because the recorder clears its
    // batches with each new frame while tests compare quads from several frames.
    return batches.empty() || batches.front().quads.empty() ? Quad{} : batches.front().quads.front();
}

TEST_F(MenuTest, AHeldItemLooksPressedAndSpringsBackOnLift)
{
    int presses = 0;
    MenuItemSprite* item = button({200, 300}, presses);
    item->setColor({200, 100, 50});
    addMenu({item});
    const Quad rest = drawnQuad(drawFrame());
    ASSERT_EQ(rest.bounds(), Rect(150, 275, 100, 50));

    touchDown({200, 300});
    advance(0.1f);
    const Quad held = drawnQuad(drawFrame());
    // A held item shrinks to 0.9 about its centre and darkens to 0.8: 100 x 50 becomes 90 x 45
    // around (200, 300), red 200 becomes 160 and green 100 becomes 80.
    EXPECT_NEAR(held.bounds().size.width, 90, 0.01);
    EXPECT_NEAR(held.bounds().size.height, 45, 0.01);
    EXPECT_NEAR(held.bounds().midX(), 200, 0.01);
    EXPECT_NEAR(held.bounds().midY(), 300, 0.01);
    EXPECT_EQ(held.corners[0].color.r, 160);
    EXPECT_EQ(held.corners[0].color.g, 80);
    // Where it takes touches does not shrink with it.
    EXPECT_EQ(item->rect(), Rect(150, 275, 100, 50));

    touchUp({200, 300});
    // The press counts at the lift itself, before the item has begun to spring back.
    EXPECT_EQ(presses, 1);
    step();
    EXPECT_GT(drawnQuad(drawFrame()).bounds().size.width, 90);
    advance(0.3f);
    const Quad back = drawnQuad(drawFrame());
    EXPECT_EQ(back.bounds(), rest.bounds());
    EXPECT_EQ(back.corners[0].color.r, 200);
}

TEST_F(MenuTest, DisabledItemsAndItemsWithALookOfTheirOwnDoNotSink)
{
    int presses = 0;
    MenuItemSprite* off = button({200, 300}, presses);
    off->setEnabled(false);
    MenuItemSprite* own = button({500, 300}, presses);
    own->setPressedLook(false);
    addMenu({off, own});
    step();
    for (Point at : {Point(200, 300), Point(500, 300)}) {
        touchDown(at);
        advance(0.1f);
        // Neither leaves scale 1, whichever of them is touched: the first is off, the second has
        // given up the pressed look.
        EXPECT_EQ(off->getPressScale(), 1);
        EXPECT_EQ(own->getPressScale(), 1);
        touchUp(at);
    }
    EXPECT_EQ(presses, 1);

    // Switched off while held, it comes back up.
    off->setEnabled(true);
    touchDown({200, 300});
    advance(0.1f);
    EXPECT_LT(off->getPressScale(), 1);
    off->setEnabled(false);
    advance(0.3f);
    EXPECT_EQ(off->getPressScale(), 1);
    touchUp({200, 300});
}

// Whether a press was silent is judged by what its callback played: the first button only counts,
// so the press sound follows; the second starts an effect, so it does not; the third has opted
// out. That keeps sounds at 1 after the first tap.
TEST_F(MenuTest, APressThatMakesNoSoundOfItsOwnPlaysThePressSound)
{
    int sounds = 0;
    MenuItem::setPressSound([&sounds] { ++sounds; });
    int presses = 0;
    MenuItemSprite* quiet = button({200, 300}, presses);
    MenuItemSprite* loud = MenuItemSprite::create(
        solidSprite(100, 50), nullptr, [](Ref*) { AudioEngine::getInstance()->playEffect("Sounds/shimmer.wav"); });
    loud->setPosition(500, 300);
    MenuItemSprite* opted = button({350, 600}, presses);
    opted->setPlaysPressSound(false);
    addMenu({quiet, loud, opted});
    step();
    tap({200, 300});
    EXPECT_EQ(sounds, 1);
    tap({500, 300});
    EXPECT_EQ(sounds, 1);
    tap({350, 600});
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(presses, 2);
}

// With this least size a 100 x 50 button takes touches up to 106 from its centre each way, instead
// of 50 across and 25 up.
class MenuTouchAreaTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // 106 points of a canvas half the window's width: 212 world points.
        MenuItem::setMinimumTouchSize(Size(106, 106), 384);
    }
};

TEST_F(MenuTouchAreaTest, ASmallItemTakesTouchesOnTheLeastSizeAboutItsCentre)
{
    int presses = 0;
    addMenu({button({300, 400}, presses)});
    step();
    // The area about (300, 400) runs from 194 to 406 across and from 294 to 506 up. Its edges
    // belong to it, while 107 from the centre is out.
    const Point hits[] = {{300 - 106, 400}, {300 + 106, 400}, {300, 400 - 106}, {300, 400 + 106}, {300, 400}};
    for (Point p : hits) tap(p);
    EXPECT_EQ(presses, static_cast<int>(std::size(hits)));
    for (Point p : {Point(300 - 107, 400), Point(300, 400 + 107)}) tap(p);
    EXPECT_EQ(presses, static_cast<int>(std::size(hits)));
}

// Left's area ends at 306 and right's begins at 254, so x 255 and 300 lie in both; likewise y 325,
// 340 and 380 lie in the areas of left and other. The distance to the picture decides, even
// against the menu registered later.
TEST_F(MenuTouchAreaTest, WherePaddingsMeetTheNearerPictureTakesTheTouch)
{
    // Pictures 60 apart: each one's padding reaches over the other's.
    int left = 0, right = 0, other = 0;
    addMenu({button({200, 300}, left), button({360, 300}, right)});
    // A second menu of the same panel: its neighbour counts too.
    addMenu({button({200, 420}, other)});
    step();
    // The counts are running totals, as the counters are not reset between rows: the second tap
    // adds one to right and leaves left at 1.
    const struct {
        Point at;
        int left, right, other;
    } cases[] = {
        {{255, 300}, 1, 0, 0}, // 5 beside the left picture, 55 from the right
        {{300, 300}, 1, 1, 0}, // 50 from the left, 10 from the right
        {{200, 340}, 2, 1, 0}, // 15 above the left picture, 55 below the other
        {{200, 380}, 2, 1, 1}, // 55 above the left, 15 below the other
        {{200, 325}, 3, 1, 1}, // on the left picture's edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        tap(c.at);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(other, c.other);
    }
}

// Nearness does not decide here. The tap at (200, 335) is in both areas, 194 to 406 up for the
// lower button and 324 to 536 for the panel's, and is nearer the lower picture, yet the panel,
// which begins at 330, keeps it.
TEST_F(MenuTouchAreaTest, AButtonOfAPanelKeepsItsPaddingOverButtonsBeneathThePanel)
{
    int beneath = 0, onPanel = 0;
    addMenu({button({200, 300}, beneath)});
    Layer* panel = Layer::create();
    panel->setContentSize(Size(400, 400));
    panel->setPosition(100, 330);
    scene()->addChild(panel, 2);
    panel->addChild(TouchShield::create(panel));
    // At (200, 430) in the world.
    Menu* menu = Menu::createWithArray({button({100, 100}, onPanel)});
    panel->addChild(menu);
    step();
    // 10 above the picture beneath, 70 below the panel's button, on the panel.
    tap({200, 335});
    EXPECT_EQ(onPanel, 1);
    EXPECT_EQ(beneath, 0);
}

} // namespace
