#include "engine/nodes/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

ActionManager& actionManager() { return Director::getInstance()->getActionManager(); }
Scheduler& scheduler() { return Director::getInstance()->getScheduler(); }

// A snapshot of the children, so enter/exit/cleanup handlers may add or remove children of the
// node being walked without invalidating the walk.
std::vector<RefPtr<Node>> snapshot(const RefVector<Node>& children) { return {children.begin(), children.end()}; }

} // namespace

Node* Node::create()
{
    return autoreleaseIfInitialised(new Node(), [](Node& n) { return n.init(); });
}

bool Node::init() { return true; }

Node::~Node()
{
    for (const RefPtr<Node>& child : children_) child->parent_ = nullptr;
    // The action manager keeps its targets alive, so normally nothing is left here; this only
    // guards against a manager or scheduler holding on to a freed node.
    actionManager().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllForTarget(this);
}

// ---- Geometry

void Node::setPosition(const Point& position)
{
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Point& anchor)
{
    anchor_ = anchor;
    markTransformDirty();
}

Point Node::getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }

void Node::setContentSize(const Size& size)
{
    contentSize_ = size;
    markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX)
{
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY)
{
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees)
{
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees)
{
    skewY_ = degrees;
    markTransformDirty();
}

void Node::setVisible(bool visible) { visible_ = visible; }

bool Node::isShownOnScreen() const
{
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

Rect Node::getBoundingBox() const { return getNodeToParentTransform().applyToRect(Rect(Point(), contentSize_)); }

Rect Node::getWorldBoundingBox() const
{
    return parent_ ? parent_->getNodeToWorldTransform().applyToRect(getBoundingBox()) : getBoundingBox();
}

// ---- Opacity and colour: a plain node has none.

void Node::setOpacity(std::uint8_t) {}
std::uint8_t Node::getOpacity() const { return 255; }
void Node::setColor(const Color3B&) {}
Color3B Node::getColor() const { return Color3B::white(); }

// ---- Tree

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child) {
        logMisuse("Node::addChild: no child given");
        return;
    }
    if (child == this || child->parent_) {
        logMisuse("Node::addChild: the child already has a parent; ignored");
        return;
    }
    child->tag_ = tag;
    insertChild(child, zOrder);
    child->parent_ = this;
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder)
{
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival_++;
    children_.pushBack(child);
    childrenSorted_ = false;
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    RefPtr<Node> keep(child);
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.eraseObject(child);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeAllChildren(bool cleanup)
{
    for (const RefPtr<Node>& child : snapshot(children_))
        if (child->parent_ == this) detachChild(child.get(), cleanup);
}

void Node::removeFromParent(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const
{
    if (tag == kInvalidTag) return nullptr;
    for (const RefPtr<Node>& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->parent_ != this) return;
    // A reordered child goes after its new siblings of the same z.
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival_++;
    childrenSorted_ = false;
}

void Node::setZOrder(int zOrder)
{
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

void Node::sortAllChildren()
{
    if (childrenSorted_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& l, const RefPtr<Node>& r) {
        return l->zOrder_ != r->zOrder_ ? l->zOrder_ < r->zOrder_ : l->arrival_ < r->arrival_;
    });
    childrenSorted_ = true;
}

// ---- Life cycle

void Node::onEnter()
{
    running_ = true;
    resumeSchedulerAndActions();
    for (const RefPtr<Node>& child : snapshot(children_)) child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    for (const RefPtr<Node>& child : snapshot(children_)) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    for (const RefPtr<Node>& child : snapshot(children_)) child->onExitTransitionDidStart();
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    running_ = false;
    for (const RefPtr<Node>& child : snapshot(children_)) child->onExit();
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : snapshot(children_)) child->cleanup();
}

// ---- Actions and scheduled calls. A node that is not running keeps them paused until it
// enters; leaving pauses them again.

Action* Node::runAction(Action* action)
{
    if (!action) {
        logMisuse("Node::runAction: no action given");
        return nullptr;
    }
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action)
{
    if (action) actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const { return actionManager().numberOfRunningActionsInTarget(this); }

void Node::scheduleUpdate() { scheduler().scheduleUpdate(this, !running_); }

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key)
{
    scheduler().schedule(std::move(callback), this, interval, Scheduler::kRepeatForever, 0, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
{
    scheduler().schedule(std::move(callback), this, 0, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions()
{
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// ---- Transforms
//
// With A the anchor in points, P the position, R a clockwise rotation, K the skew
// (x' = x + tan(skewX) y, y' = y + tan(skewY) x) and S the scale, a local point p maps to
//     P + R K S (p - A)                 normally: the anchor lands on the position;
//     P + A + R K S (p - A)             when the anchor is ignored for position: the
//                                       lower-left corner lands on P while rotation, skew and
//                                       scale still pivot around the anchor.
// The matrix is cached and rebuilt only after one of its inputs changed. World transforms are
// composed from the cached matrices up the parent chain, so they always follow the parents.

const AffineTransform& Node::rebuildTransform() const
{
    const float radians = rotation_ * kRadiansPerDegree;
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    const AffineTransform rotate{cosR, -sinR, sinR, cosR, 0, 0};
    const AffineTransform skew{1, std::tan(skewY_ * kRadiansPerDegree), std::tan(skewX_ * kRadiansPerDegree), 1, 0, 0};
    const AffineTransform scale{scaleX_, 0, 0, scaleY_, 0, 0};
    AffineTransform t = rotate.after(skew.after(scale));

    const Point anchor = getAnchorPointInPoints();
    const Point pivot = ignoreAnchor_ ? position_ + anchor : position_;
    const Point moved = t.apply(anchor);
    t.tx = pivot.x - moved.x;
    t.ty = pivot.y - moved.y;

    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::drawnTransform() const
{
    // A turn about the pivot after the node's own transform is the same as turning the node by
    // its rotation plus the drawn turn.
    const float radians = drawnTurn_ * kRadiansPerDegree;
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    const Point pivot = ignoreAnchor_ ? position_ + getAnchorPointInPoints() : position_;
    const AffineTransform turn{cosR,
                               -sinR,
                               sinR,
                               cosR,
                               pivot.x - (cosR * pivot.x + sinR * pivot.y),
                               pivot.y - (-sinR * pivot.x + cosR * pivot.y)};
    return turn.after(getNodeToParentTransform());
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().after(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Point Node::convertToNodeSpace(const Point& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpace(const Point& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

// ---- Drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!visible_) return;
    const AffineTransform nodeToWorld =
        parentToWorld.after(drawnTurn_ == 0 ? getNodeToParentTransform() : drawnTransform());
    sortAllChildren();
    // Held for the walk, so a draw that changes the tree cannot free what is being visited.
    RefPtr<Node> self(this);
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, nodeToWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// ---- ColoredNode

void ColoredNode::setOpacity(std::uint8_t opacity)
{
    opacity_ = opacity;
    updateColor();
}

void ColoredNode::setColor(const Color3B& color)
{
    color_ = color;
    updateColor();
}

void addPicture(std::vector<RefPtr<Texture>>& pictures, Texture* picture)
{
    if (!picture) return;
    for (const RefPtr<Texture>& known : pictures)
        if (known.get() == picture) return;
    pictures.emplace_back(picture);
}

void Node::addPictures(std::vector<RefPtr<Texture>>&) const {}

void Node::addPicturesOfTree(std::vector<RefPtr<Texture>>& pictures) const
{
    std::vector<const Node*> above;
    addPicturesBelow(pictures, above);
}

// Every node on the way down may leave a part out, however deep it lies.
void Node::addPicturesBelow(std::vector<RefPtr<Texture>>& pictures, std::vector<const Node*>& above) const
{
    addPictures(pictures);
    above.push_back(this);
    for (const Node* child : getChildren()) {
        const bool leftOut = std::any_of(above.begin(), above.end(),
                                         [child](const Node* node) { return node->asksForPicturesOf(*child); });
        if (!leftOut) child->addPicturesBelow(pictures, above);
    }
    above.pop_back();
}

} // namespace engine
