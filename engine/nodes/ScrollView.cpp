/*
 * Scrolls one content node behind a view rectangle by writing its position; that position is the
 * scroll offset, and no copy of it is kept. A touch moves the content directly and records a
 * speed, and lifting the finger hands over to update, which runs either a slowing glide or a short
 * eased move. Three flags choose what update does: dragging comes before decelerating, and that
 * before animating. initWithViewSize must have attached a container before offsets are asked for.
 */
#include "engine/nodes/ScrollView.h"

#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Share of the speed kept per 1/60 s while gliding.
constexpr float kFriction = 0.95f;
// Below this speed (points per second) a glide stops.
constexpr float kStopSpeed = 30;
// A finger held still this long before lifting throws nothing.
constexpr float kHoldTime = 0.1f;
// Moves that arrive within one frame count as one frame apart.
constexpr float kMinMoveInterval = 1.0f / 60;

float clampAxis(float value, float low, float high) { return std::max(low, std::min(high, value)); }

} // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    return autoreleaseIfInitialised(new ScrollView(),
                                    [&](ScrollView& view) { return view.initWithViewSize(viewSize, container); });
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!Layer::init()) return false;
    viewSize_ = viewSize;
    // A given container keeps its own size, which setContainer copies to the view. Only a fresh
    // one is sized to the view, so it starts with nothing to scroll.
    setContainer(container ? container : Node::create());
    if (!container) setContentSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) { viewSize_ = size; }

void ScrollView::setContainer(Node* container)
{
    if (!container) {
        logMisuse("ScrollView: no container given; the old one stays");
        return;
    }
    if (container == container_.get()) return;
    // Node is named outright because the overrides in this class pass children on to the
    // container, while the container itself has to hang on the view. The same goes for the size
    // below: the override would write it back to the container.
    if (container_) Node::removeChild(container_, true);
    if (container->getParent()) container->removeFromParent(false);
    container_ = container;
    Node::addChild(container, 0, container->getTag());
    Node::setContentSize(container->getContentSize());
    stopMoving();
}

void ScrollView::setContentSize(const Size& size)
{
    Layer::setContentSize(size);
    if (container_) container_->setContentSize(size);
}

Point ScrollView::getContentOffset() const { return container_->getPosition(); }

// Content narrower or lower than the view sits at the view's left and top edges.
Point ScrollView::minContainerOffset() const
{
    // With a view 300 high, content 1000 high gives y from -700 to 0. Content 200 high gives 100
    // for both limits, which pins its top edge to the view's. The container's scale counts, so the
    // limits shift when it is zoomed.
    const Size& content = container_->getContentSize();
    return {std::min(0.0f, viewSize_.width - content.width * container_->getScaleX()),
            viewSize_.height - content.height * container_->getScaleY()};
}

Point ScrollView::maxContainerOffset() const
{
    const Size& content = container_->getContentSize();
    return {0, std::max(0.0f, viewSize_.height - content.height * container_->getScaleY())};
}

Point ScrollView::clampedOffset(Point offset) const
{
    // The low limit is not above the high one on either axis, even for content smaller than the
    // view, so the clamp gets an ordered range.
    const Point low = minContainerOffset();
    const Point high = maxContainerOffset();
    return {clampAxis(offset.x, low.x, high.x), clampAxis(offset.y, low.y, high.y)};
}

bool ScrollView::isOffsetInRange(Point offset) const { return clampedOffset(offset) == offset; }

void ScrollView::setContentOffset(Point offset, bool animated)
{
    if (!bounceable_) offset = clampedOffset(offset);
    // Must come before glideTo, which sets the animating flag that this clears.
    stopMoving();
    if (animated) {
        glideTo(offset);
    } else {
        container_->setPosition(offset);
    }
}

void ScrollView::glideTo(Point offset)
{
    animating_ = true;
    animationFrom_ = getContentOffset();
    animationTo_ = offset;
    animationTime_ = 0;
}

void ScrollView::stopMoving()
{
    // Leaves the content where it is and a drag in progress untouched; only movement without a
    // finger ends.
    decelerating_ = false;
    animating_ = false;
    velocity_ = Point();
}

bool ScrollView::isWorldPointInView(Point world) const
{
    return Rect(Point(), viewSize_).containsPoint(convertToNodeSpace(world));
}

Point ScrollView::allowedDelta(Point delta) const
{
    switch (direction_) {
    case ScrollDirection::Horizontal: return {delta.x, 0};
    case ScrollDirection::Vertical: return {0, delta.y};
    case ScrollDirection::Both: break;
    }
    return delta;
}

void ScrollView::addChild(Node* child) { container_->addChild(child); }

void ScrollView::addChild(Node* child, int zOrder) { container_->addChild(child, zOrder); }

void ScrollView::addChild(Node* child, int zOrder, int tag) { container_->addChild(child, zOrder, tag); }

void ScrollView::removeChild(Node* child, bool cleanup)
{
    // Only a node directly inside the container is removed there; whatever else is passed goes to
    // the base class.
    if (child && child != container_.get() && child->getParent() == container_.get()) {
        container_->removeChild(child, cleanup);
        return;
    }
    Layer::removeChild(child, cleanup);
}

void ScrollView::onEnter()
{
    Layer::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit()
{
    // touchBegan refuses new touches while this is set, so a drag cut short by leaving the scene
    // would block scrolling after the next onEnter.
    dragging_ = false;
    unscheduleUpdate();
    Layer::onExit();
}

void ScrollView::update(float dt)
{
    // While a finger is down, touchMoved places the content and sets this clock back to zero; here
    // the clock only runs on and wipes the speed of a finger that has stopped.
    if (dragging_) {
        timeSinceMove_ += dt;
        if (timeSinceMove_ > kHoldTime) velocity_ = Point();
        return;
    }
    if (decelerating_) {
        Point offset = getContentOffset() + velocity_ * dt;
        if (!bounceable_) {
            const Point clamped = clampedOffset(offset);
            // Reaching an edge ends the movement on that axis only; the other axis glides on.
            if (clamped.x != offset.x) velocity_.x = 0;
            if (clamped.y != offset.y) velocity_.y = 0;
            offset = clamped;
        }
        container_->setPosition(offset);
        // The exponent makes the slowing independent of the frame rate: one frame of 1/30 s keeps
        // 0.95 squared, about 0.90, the same as two frames of 1/60 s.
        velocity_ = velocity_ * std::pow(kFriction, dt * 60);
        // Can hold only with bounce on, as the offset was clamped otherwise. The first frame that
        // ends outside the range stops the glide and starts the way back from there.
        if (!isOffsetInRange(offset)) {
            decelerating_ = false;
            glideTo(clampedOffset(offset));
        } else if (velocity_.length() < kStopSpeed) {
            decelerating_ = false;
        }
        return;
    }
    if (animating_) {
        animationTime_ += dt;
        const float t = std::min(1.0f, animationTime_ / kBounceDuration);
        // Fast at first, then slowing: halfway through the time, 0.75 of the way is done. At the
        // end the target itself is set, so no rounding error remains.
        const float eased = 1 - (1 - t) * (1 - t);
        container_->setPosition(t >= 1 ? animationTo_ : animationFrom_ + (animationTo_ - animationFrom_) * eased);
        if (t >= 1) animating_ = false;
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!isVisible()) return;
    // The clip has to be in world space before the content draws, so the view's own transform is
    // applied here, while Layer::visit still gets the parent's.
    const AffineTransform toWorld = parentToWorld.after(getNodeToParentTransform());
    renderer.pushClip(toWorld.applyToRect(Rect(Point(), viewSize_)));
    Layer::visit(renderer, parentToWorld);
    renderer.popClip();
}

bool ScrollView::touchBegan(Touch* touch)
{
    // One finger at a time: a second one is refused until the first is released.
    if (dragging_ || !isShownOnScreen() || !isWorldPointInView(touch->getLocation())) return false;
    stopMoving();
    dragging_ = true;
    trackedTouch_ = touch->getId();
    timeSinceMove_ = 0;
    return true;
}

void ScrollView::touchMoved(Touch* touch)
{
    if (!dragging_ || touch->getId() != trackedTouch_) return;
    // Both points are converted before subtracting, so the content keeps up with the finger in a
    // scaled view: at double size, 20 points on screen move it by 10.
    const Point delta =
        allowedDelta(convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation()));
    Point offset = getContentOffset() + delta;
    if (!bounceable_) offset = clampedOffset(offset);
    container_->setPosition(offset);
    // A move of 12 points after 0.02 s gives 600 points per second. With no time counted since the
    // last move, the lower bound gives 720 instead of a division by zero.
    velocity_ = delta / std::max(timeSinceMove_, kMinMoveInterval);
    timeSinceMove_ = 0;
}

void ScrollView::touchEnded(Touch* touch)
{
    if (!dragging_ || touch->getId() != trackedTouch_) return;
    release();
}

// A cancelled touch has to end the drag as well, or the content could stay out of range and later
// touches would be refused.
void ScrollView::touchCancelled(Touch* touch) { touchEnded(touch); }

void ScrollView::release()
{
    dragging_ = false;
    // A fast release glides even from outside the range, since update turns it back after one
    // step; a slow one has to start the way back here.
    if (velocity_.length() >= kStopSpeed) {
        decelerating_ = true;
    } else if (!isOffsetInRange(getContentOffset())) {
        glideTo(clampedOffset(getContentOffset()));
    }
}

} // namespace engine
