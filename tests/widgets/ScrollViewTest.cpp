/*
 * Scrolls a tall content area under a smaller window and checks offsets, dragging, gliding,
 * bouncing, touches on menus inside and clipping. Every test starts from the view made in SetUp(),
 * scrolled to its lowest offset, where the top of the content shows. A point of the content
 * appears in the world at the view's position plus the offset plus its own position, and the
 * expected numbers rest on that sum.
 */
#include "WidgetTestSupport.h"

#include "engine/nodes/Menu.h"
#include "engine/nodes/ScrollView.h"

using namespace engine;

namespace {

// A 200 x 300 view with its lower-left corner at (100, 100) onto 200 x 900 of content.
class ScrollViewTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because scene() is used a few lines on.
        WidgetFixture::SetUp();
        view_ = ScrollView::create(Size(200, 300));
        view_->setContentSize(Size(200, 900));
        view_->setDirection(ScrollDirection::Vertical);
        view_->setPosition({100, 100});
        scene()->addChild(view_);
        // The range depends on the sizes set above, so this has to follow them.
        view_->setContentOffset(view_->minContainerOffset());
        step();
    }
    ScrollView* view() const { return view_; }

private:
    // Not an owning pointer: the scene holds the view.
    ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, OffsetRangeShowsTheContentsTopAtTheLowestOffset)
{
    // The lowest offset is the view's height less the content's, 300 - 900 = -600. The width fits
    // exactly, so x has no room to move.
    EXPECT_EQ(view()->minContainerOffset(), Point(0, -600));
    EXPECT_EQ(view()->maxContainerOffset(), Point(0, 0));
    EXPECT_EQ(view()->getContentOffset(), Point(0, -600));
    EXPECT_EQ(view()->getContentSize(), Size(200, 900));
    EXPECT_EQ(view()->getContainer()->getContentSize(), Size(200, 900));
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewSitsAtItsTopLeft)
{
    // Both ends fall together, so there is nothing to scroll. 300 - 100 = 200 lifts the content
    // until its top meets the top of the view.
    view()->setContentSize(Size(100, 100));
    EXPECT_EQ(view()->minContainerOffset(), Point(0, 200));
    EXPECT_EQ(view()->maxContainerOffset(), Point(0, 200));
}

TEST_F(ScrollViewTest, ADragMovesTheContentAlongTheAllowedDirectionOnly)
{
    // The finger goes 60 to the right and 100 up. Only the 100 counts, from -600 to -500.
    drag({200, 150}, {260, 250}, 10);
    EXPECT_FLOAT_EQ(view()->getContentOffset().x, 0);
    EXPECT_FLOAT_EQ(view()->getContentOffset().y, -500);

    view()->setDirection(ScrollDirection::Both);
    // The content must be wider than the view as well, or x would have no range to move in.
    view()->setContentSize(Size(600, 900));
    drag({200, 150}, {160, 150}, 4);
    EXPECT_FLOAT_EQ(view()->getContentOffset().x, -40);
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewDoNotScroll)
{
    // The first drag runs left of the view, which begins at x 100, and the second above its top
    // edge at 400.
    drag({50, 150}, {50, 350}, 10);
    drag({200, 450}, {200, 650}, 10);
    EXPECT_EQ(view()->getContentOffset(), Point(0, -600));
}

TEST_F(ScrollViewTest, ReleasedContentGlidesOnThenStops)
{
    touchDown({200, 150});
    touchMove({200, 160});
    // Time has to pass between the two moves for the content to have a speed at release. The moves
    // add up to 30, from -600 to -570.
    step();
    touchMove({200, 180});
    touchUp({200, 180});
    const float atRelease = view()->getContentOffset().y;
    EXPECT_FLOAT_EQ(atRelease, -570);
    advance(0.1f);
    EXPECT_GT(view()->getContentOffset().y, atRelease);
    advance(3);
    EXPECT_FALSE(view()->isMoving());
    const float settled = view()->getContentOffset().y;
    advance(0.5f);
    EXPECT_EQ(view()->getContentOffset().y, settled);
    EXPECT_LE(settled, 0);
}

TEST_F(ScrollViewTest, DraggedPastAnEndItBouncesBackIntoRange)
{
    struct Case {
        const char* name;
        float start;
        Point from, to;
        float end;
    };
    const Case cases[] = {
        {"pulled down past the top rows", -600, {200, 350}, {200, 120}, -600},
        {"pushed up past the bottom rows", 0, {200, 120}, {200, 390}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view()->setContentOffset({0, c.start});
        touchDown(c.from);
        touchMove(c.to);
        // Only leaving the end is checked, so how far the content gives way to the finger stays
        // open.
        const float pulled = view()->getContentOffset().y;
        EXPECT_NE(pulled, c.end) << "a bounceable view follows the finger past its end";
        touchUp(c.to);
        advance(1);
        EXPECT_FALSE(view()->isMoving());
        EXPECT_FLOAT_EQ(view()->getContentOffset().y, c.end);
    }
}

TEST_F(ScrollViewTest, WithoutBounceTheContentStopsAtTheEnd)
{
    view()->setBounceable(false);
    touchDown({200, 350});
    touchMove({200, 120});
    EXPECT_FLOAT_EQ(view()->getContentOffset().y, -600);
    touchUp({200, 120});
    // An offset set by code is held to the range as well: 50 becomes 0.
    view()->setContentOffset({0, 50});
    EXPECT_FLOAT_EQ(view()->getContentOffset().y, 0);
}

TEST_F(ScrollViewTest, AnAnimatedOffsetGetsThereInTheBounceTime)
{
    view()->setContentOffset({0, -300}, true);
    EXPECT_EQ(view()->getContentOffset(), Point(0, -600));
    // The animated call itself moves nothing. One frame later the content is on its way, and that
    // frame plus the full bounce time takes it to the end, where it must stop exactly at -300.
    step();
    const float between = view()->getContentOffset().y;
    EXPECT_GT(between, -600);
    EXPECT_LT(between, -300);
    advance(ScrollView::kBounceDuration);
    EXPECT_EQ(view()->getContentOffset(), Point(0, -300));
}

TEST_F(ScrollViewTest, AMenuItemInsideStillFiresOnATapAndDragsElsewhereScroll)
{
    int presses = 0;
    auto* item = MenuItemSprite::create(solidSprite(100, 50), nullptr, [&presses](Ref*) { ++presses; });
    item->setPosition({100, 800}); // the top rows: in view at offset -600, world (200, 300)
    Menu* menu = Menu::create(item);
    view()->addChild(menu);
    // Children given to the view end up in its container, which is what makes them move with the
    // content.
    EXPECT_EQ(menu->getParent(), view()->getContainer());
    step();

    tap({200, 300});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(view()->getContentOffset(), Point(0, -600));

    // Starts at y 150, well below the item, which covers 275 to 325 in the world. The drag
    // therefore scrolls by 50 and presses nothing.
    drag({200, 150}, {200, 200}, 5);
    EXPECT_FLOAT_EQ(view()->getContentOffset().y, -550);
    EXPECT_EQ(presses, 1);
}

TEST_F(ScrollViewTest, AnItemScrolledOutOfTheViewTakesNoTouch)
{
    int presses = 0;
    auto* item = MenuItemSprite::create(solidSprite(100, 50), nullptr, [&presses](Ref*) { ++presses; });
    item->setPosition({100, 900}); // world (200, 400): just above the view's top edge at 400
    view()->addChild(Menu::create(item));
    step();
    // The item reaches from 375 to 425 in the world, so both taps hit its area. Only the one at
    // 399 is also inside the view.
    tap({200, 420});
    EXPECT_EQ(presses, 0);
    tap({200, 399});
    EXPECT_EQ(presses, 1);
}

TEST_F(ScrollViewTest, ContentIsClippedToTheViewInTheWorld)
{
    Sprite* inside = solidSprite(50, 50);
    inside->setPosition({100, 700}); // world (200, 200): in the view as it is scrolled
    view()->addChild(inside);
    Sprite* outside = solidSprite(10, 10);
    outside->setPosition({600, 600});
    scene()->addChild(outside);

    const auto& batches = drawFrame();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(batches[0].clipped);
    // The clip is given in world coordinates: the view's position and size, whatever the offset.
    // The sprite outside is drawn after the view and must not inherit it.
    EXPECT_EQ(batches[0].clip, Rect(100, 100, 200, 300));
    EXPECT_FALSE(batches[1].clipped);
}

} // namespace
