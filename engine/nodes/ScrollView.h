#pragma once

#include "engine/nodes/Layer.h"

namespace engine {

enum class ScrollDirection { Horizontal, Vertical, Both };

// A window onto a larger content node. Drags inside the view move the content along the
// allowed direction; on release it glides to a stop and, when bounceable, springs back into
// range. Nothing of the content is drawn outside the view. It follows touches that begin
// inside its view without taking them from anyone else. Placed by its lower-left corner.
class ScrollView : public Layer {
public:
    static constexpr float kBounceDuration = 0.15f;

    // A new empty container when none is given.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    // The content: what addChild adds to and what scrolls.
    Node* getContainer() const { return container_; }
    void setContainer(Node* container);
    // The size of the scrolling content (the container's size).
    void setContentSize(const Size& size) override;
    void setDirection(ScrollDirection direction) { direction_ = direction; }
    ScrollDirection getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }

    // The container's position. Without bounce an offset is kept in range; an animated change
    // glides there in kBounceDuration.
    void setContentOffset(Point offset, bool animated = false);
    Point getContentOffset() const;
    // The allowed offsets: the content's top-right corner at the view's top-right corner
    // (lowest) to the content's lower-left corner at the view's (highest, (0, 0)).
    Point minContainerOffset() const;
    Point maxContainerOffset() const;
    bool isDragging() const { return dragging_; }
    bool isMoving() const { return decelerating_ || animating_; }
    bool isWorldPointInView(Point world) const;
    bool clipsAway(const Point& worldPoint) const override { return !isWorldPointInView(worldPoint); }

    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

protected:
    ScrollView() = default;

private:
    Point allowedDelta(Point delta) const;
    Point clampedOffset(Point offset) const;
    bool isOffsetInRange(Point offset) const;
    void release();
    void glideTo(Point offset);
    void stopMoving();

    Size viewSize_;
    RefPtr<Node> container_;
    ScrollDirection direction_ = ScrollDirection::Both;
    bool bounceable_ = true;

    bool dragging_ = false;
    int trackedTouch_ = 0;
    float timeSinceMove_ = 0;
    Point velocity_; // points per second
    bool decelerating_ = false;
    bool animating_ = false;
    Point animationFrom_;
    Point animationTo_;
    float animationTime_ = 0;
};

} // namespace engine
