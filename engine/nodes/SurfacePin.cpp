/*
 * Moves nodes outwards from the canvas towards the surface's safe edges and lets canvas points
 * find them afterwards. Pinning shifts the node, then hangs a marker under it that keeps the shift
 * and the area it covers. Markers add themselves to one shared list as they enter the stage and
 * leave it as they exit, so a lookup walks just the nodes on view. The lookup undoes a marker's
 * shift to test the point, then adds the same shift to the answer.
 */
#include "engine/nodes/SurfacePin.h"

#include "engine/director/Director.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// The markers of the nodes on view; a marker leaves with its node.
std::vector<const SurfacePin*>& shownPins()
{
    static std::vector<const SurfacePin*> pins;
    return pins;
}

} // namespace

Point SurfacePin::offsetFor(unsigned edges, float margin)
{
    const Director* director = Director::getInstance();
    const Rect safe = director->getSafeRect();
    const Size window = director->getWinSize();
    Point offset;
    // Whole points keep the pinned pictures as sharp as the rest.
    if (edges & PinRight) offset.x = std::max(0.0f, std::floor(safe.maxX() - margin - window.width));
    // With safe.minX() at -40 and a margin of 10 the node moves by -30; with it at 0 the sum is
    // 10, which min turns into 0.
    if (edges & PinLeft) offset.x = std::min(0.0f, std::ceil(safe.minX() + margin));
    if (edges & PinTop) offset.y = std::max(0.0f, std::floor(safe.maxY() - margin - window.height));
    if (edges & PinBottom) offset.y = std::min(0.0f, std::ceil(safe.minY() + margin));
    return offset;
}

void SurfacePin::pin(Node* node, const Point& offset, const Rect& reach)
{
    if (!node) {
        logMisuse("SurfacePin::pin: no node given");
        return;
    }
    node->setPosition(node->getPosition() + offset);
    mark(node, offset, reach);
}

void SurfacePin::mark(Node* node, const Point& offset, const Rect& reach)
{
    if (!node) {
        logMisuse("SurfacePin::mark: no node given");
        return;
    }
    if (offset == Point()) return;
    auto* marker = autoreleaseIfInitialised(new SurfacePin(), [](SurfacePin& p) { return p.init(); });
    if (!marker) return;
    marker->offset_ = offset;
    // A reach without width falls back to the content size as it is now; later size changes are
    // not followed.
    marker->reach_ = reach.size.width > 0 ? reach : Rect(Point(), node->getContentSize());
    node->addChild(marker);
}

bool SurfacePin::carries(const Point& world) const
{
    const Node* node = getParent();
    if (!node || !node->isShownOnScreen()) return false;
    const Rect now = node->getNodeToWorldTransform().applyToRect(reach_);
    return Rect(now.origin - offset_, now.size).containsPoint(world);
}

Point SurfacePin::follow(const Point& world)
{
    // Where pinned nodes overlap on the canvas, the one that entered first wins.
    for (const SurfacePin* pin : shownPins())
        if (pin->carries(world)) return world + pin->offset_;
    return world;
}

void SurfacePin::onEnter()
{
    Node::onEnter();
    shownPins().push_back(this);
}

void SurfacePin::onExit()
{
    auto& pins = shownPins();
    pins.erase(std::remove(pins.begin(), pins.end(), this), pins.end());
    Node::onExit();
}

} // namespace engine
