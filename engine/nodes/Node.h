#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Texture;
class Touch;

// The body of every create() factory: runs `initialise` on a new object and hands it to the
// autorelease pool, or frees it and gives nullptr when initialisation fails.
template <typename T, typename Init>
T* autoreleaseIfInitialised(T* object, Init&& initialise)
{
    // Through Ref, so that a class with a release() of its own (a scroll view's touch
    // release, say) still works here.
    Ref* counted = object;
    if (!initialise(*object)) {
        counted->release();
        return nullptr;
    }
    counted->autorelease();
    return object;
}

// Adds `picture` (may be null) to `pictures` unless it is there.
void addPicture(std::vector<RefPtr<Texture>>& pictures, Texture* picture);

// A scene-graph node. Points with the origin lower left and y up; rotation in degrees,
// clockwise; skew in degrees. Children draw by z order, then by order of addition; those with
// a negative z draw under their parent.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Geometry
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchor_; }
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // Layers, scenes and menus are placed by their lower-left corner until told otherwise.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    // A turn about the anchor that only drawing shows: the transforms, the bounding boxes and
    // so every hit test keep the node's own rotation. For motion laid over an angle that rules
    // elsewhere read.
    void setDrawnTurn(float degrees) { drawnTurn_ = degrees; }
    float getDrawnTurn() const { return drawnTurn_; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // It and every ancestor are visible: a touch handler hidden with its panel takes nothing.
    bool isShownOnScreen() const;
    // Axis-aligned box of the transformed content rectangle, in the parent's space.
    Rect getBoundingBox() const;
    // That box carried into the world (the parent's transform applied to it).
    Rect getWorldBoundingBox() const;

    // Opacity and colour: a plain node has none, so these do nothing on it; drawable nodes
    // override them.
    virtual void setOpacity(std::uint8_t opacity);
    virtual std::uint8_t getOpacity() const;
    virtual void setColor(const Color3B& color);
    virtual Color3B getColor() const;

    // Tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    const RefVector<Node>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void reorderChild(Node* child, int zOrder);
    void setZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Life cycle. Enter and exit run over the whole subtree when a node joins or leaves the
    // running scene; cleanup stops its actions and scheduled calls.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions and scheduled calls, run by the director's action manager and scheduler.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    // Calls update(dt) every frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls `callback` every `interval` seconds (every frame for 0); `key` names it.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    // Pauses and resumes this node's actions and scheduled calls.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Transforms. The node-to-parent matrix is cached; only rebuilding it is out of line.
    const AffineTransform& getNodeToParentTransform() const
    {
        return transformDirty_ ? rebuildTransform() : transform_;
    }
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // The same, measured from the anchor point instead of the lower-left corner.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;

    // Drawing: visit draws the subtree in order; draw draws this node alone.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Whether this node clips its children so that a world point is not shown there; touches
    // on children count only where they are shown.
    virtual bool clipsAway(const Point& /*worldPoint*/) const { return false; }
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    void sortAllChildren();

    // The pictures this node draws itself from files (a sprite's, a particle's) or shows later:
    // what its scene asks for before it shows, hidden or not. Adds each once.
    virtual void addPictures(std::vector<RefPtr<Texture>>& pictures) const;
    // This node's pictures and its subtree's: what picturesOf gathers, less the parts that a
    // node above them asks for itself (asksForPicturesOf).
    void addPicturesOfTree(std::vector<RefPtr<Texture>>& pictures) const;

protected:
    Node() = default;
    // A part anywhere below whose pictures this node asks for itself, when it shows it: left out
    // of addPicturesOfTree.
    virtual bool asksForPicturesOf(const Node&) const { return false; }
    void markTransformDirty() { transformDirty_ = true; }

private:
    void addPicturesBelow(std::vector<RefPtr<Texture>>& pictures, std::vector<const Node*>& above) const;
    const AffineTransform& rebuildTransform() const;
    // The node-to-parent transform with the drawn turn laid over it.
    AffineTransform drawnTransform() const;
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);

    Point position_;
    Point anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    float drawnTurn_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    unsigned arrival_ = 0;
    unsigned nextArrival_ = 0;
    bool running_ = false;
    bool childrenSorted_ = true;
    Node* parent_ = nullptr;
    RefVector<Node> children_;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
};

// A node that has an opacity and a colour and draws with them.
class ColoredNode : public Node {
public:
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override { return opacity_; }
    void setColor(const Color3B& color) override;
    Color3B getColor() const override { return color_; }
    Color4B getDisplayColor() const { return Color4B(color_, opacity_); }

protected:
    ColoredNode() = default;
    // Called after the opacity or the colour changed.
    virtual void updateColor() {}

private:
    std::uint8_t opacity_ = 255;
    Color3B color_;
};

} // namespace engine
