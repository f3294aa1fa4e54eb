/*
 * Claims touches that land within its parent's content rectangle, by registering as a swallowing
 * one-by-one touch layer and answering true from touchBegan. Before claiming, it looks through the
 * owner's siblings and lets the touch go when a visible one drawn later covers the point.
 */
#include "engine/nodes/TouchShield.h"

#include "engine/input/Touch.h"
#include "engine/nodes/Menu.h"

namespace engine {

TouchShield* TouchShield::create(Node* owner)
{
    TouchShield* shield = autoreleaseIfInitialised(new TouchShield(), [](TouchShield& s) { return s.init(); });
    if (!shield) return nullptr;
    shield->owner_ = owner;
    shield->setTouchMode(TouchMode::OneByOne);
    shield->setTouchPriority(Menu::kHandlerPriority);
    shield->setSwallowsTouches(true);
    shield->setTouchEnabled(true);
    return shield;
}

bool TouchShield::touchBegan(Touch* touch)
{
    const Node* panel = getParent();
    if (!panel || !isShownOnScreen()) return false;
    const Point world = touch->getLocation();
    const Size size = panel->getContentSize();
    if (!Rect(0, 0, size.width, size.height).containsPoint(panel->convertToNodeSpace(world))) return false;
    return !isCoveredAt(world);
}

// Siblings drawn after the owner: a higher z, or the same z and added later.
bool TouchShield::isCoveredAt(const Point& world) const
{
    const Node* parent = owner_ ? owner_->getParent() : nullptr;
    if (!parent) return false;
    const Point local = parent->convertToNodeSpace(world);
    // Turns true once the walk passes the owner, so list order settles equal z. With the owner at
    // z 1, a sibling at z 1 counts only if listed after it, while one at z 2 counts wherever it
    // stands.
    bool afterOwner = false;
    for (const Node* sibling : parent->getChildren()) {
        if (sibling == owner_) {
            afterOwner = true;
            continue;
        }
        const bool drawnAfter =
            sibling->getZOrder() > owner_->getZOrder() || (afterOwner && sibling->getZOrder() == owner_->getZOrder());
        if (drawnAfter && sibling->isVisible() && sibling->getBoundingBox().containsPoint(local)) return true;
    }
    return false;
}

} // namespace engine
