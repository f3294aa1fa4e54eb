/*
 * Claims a finger that lands on one of its items, highlights the item under it and activates that
 * item on lift. One finger is tracked by id, and the later handlers ignore the others until the
 * selection is released. Where touch areas of several menus overlap, distances are compared so
 * that the menu with the nearest picture takes the touch.
 */
#include "engine/nodes/Menu.h"

#include "engine/input/Touch.h"
#include "engine/nodes/TouchShield.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    return autoreleaseIfInitialised(new Menu(), [&](Menu& menu) { return menu.initWithArray(items); });
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setPosition(Point());
    int z = 0;
    for (MenuItem* item : items) {
        if (!item) {
            log("Menu: a missing item was skipped");
            continue;
        }
        // z grows only for items added: with a null between two items, they get 0 and 1.
        addChild(item, z++);
    }
    return true;
}

void Menu::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // This ends the tracking too, so lifting the finger later activates nothing, even if the menu
    // is enabled again by then.
    if (!enabled) releaseSelection();
}

void Menu::removeChild(Node* child, bool cleanup)
{
    if (child && child == selectedItem_.get()) releaseSelection();
    Layer::removeChild(child, cleanup);
}

// Leaving the scene unregisters the menu, so the end of a touch held on an item never comes.
void Menu::onExit()
{
    releaseSelection();
    Layer::onExit();
}

void Menu::releaseSelection()
{
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    tracking_ = false;
}

namespace {

float distanceTo(const Rect& box, const Point& p)
{
    // Zero while the point is within the box on that axis. For x 10 to 50 and y 0 to 20, the point
    // (56, 28) gives 6 and 8, so a distance of 10.
    const float dx = std::max({box.minX() - p.x, 0.0f, p.x - box.maxX()});
    const float dy = std::max({box.minY() - p.y, 0.0f, p.y - box.maxY()});
    return std::hypot(dx, dy);
}

// Whether a node lies on a panel (or is one).
bool isOn(const Node* node, const Node* panel)
{
    for (const Node* n = node; n; n = n->getParent())
        if (n == panel) return true;
    return false;
}

template <typename Visit>
void forEachShownNode(const Node* node, const Visit& visit)
{
    // A hidden node hides its whole subtree, whatever its children's own flags say.
    if (!node->isVisible()) return;
    visit(*node);
    for (const Node* child : node->getChildren()) forEachShownNode(child, visit);
}

} // namespace

// The item whose touch area holds the point and whose picture lies nearest it; the top-most of
// those at the same distance. Items clipped away by an ancestor (a scroll view) count only
// where they are shown.
Menu::Nearest Menu::nearestItem(const Point& world) const
{
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (node->clipsAway(world)) return {};
    }
    Nearest best;
    const auto& children = getChildren();
    for (std::size_t i = children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(children[i]);
        if (!item || !item->isVisible() || !item->isEnabled() || !item->touchArea().containsPoint(world)) continue;
        const float distance = distanceTo(item->getWorldBoundingBox(), world);
        // The walk starts at the last child and a tie does not replace the best, so the later
        // child wins.
        if (!best.item || distance < best.distance) best = {item, distance};
    }
    return best;
}

bool Menu::nearerElsewhere(const Point& world, float distance) const
{
    const Node* top = this;
    while (top->getParent()) top = top->getParent();
    // Panels under the finger that take its touches: only their own buttons can have it.
    std::vector<const Node*> panels;
    forEachShownNode(top, [&](const Node& node) {
        const Node* panel = node.getParent();
        // A TouchShield marks its parent, not itself, as the panel.
        if (!panel || !dynamic_cast<const TouchShield*>(&node)) return;
        const Size size = panel->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(panel->convertToNodeSpace(world)))
            panels.push_back(panel);
    });
    bool nearer = false;
    forEachShownNode(top, [&](const Node& node) {
        const auto* other = dynamic_cast<const Menu*>(&node);
        if (nearer || !other || other == this || !other->enabled_ || !other->isRunning() || !other->isTouchEnabled())
            return;
        // A menu must lie on every panel under the finger; with two there, a menu on only one is
        // left out.
        if (std::any_of(panels.begin(), panels.end(), [other](const Node* panel) { return !isOn(other, panel); }))
            return;
        const Nearest theirs = other->nearestItem(world);
        // Strictly nearer, so that two menus at equal distances do not both turn the touch down.
        nearer = theirs.item && theirs.distance < distance;
    });
    return nearer;
}

bool Menu::touchBegan(Touch* touch)
{
    if (tracking_ || !enabled_ || !isShownOnScreen()) return false;
    const Nearest nearest = nearestItem(touch->getLocation());
    MenuItem* item = nearest.item;
    // At distance 0 the finger is on the picture itself and nothing can be nearer, so the walk
    // over the scene is skipped.
    if (!item || (nearest.distance > 0 && nearerElsewhere(touch->getLocation(), nearest.distance))) return false;
    selectedItem_ = item;
    item->selected();
    tracking_ = true;
    trackedTouch_ = touch->getId();
    return true;
}

void Menu::touchMoved(Touch* touch)
{
    if (!tracking_ || touch->getId() != trackedTouch_) return;
    MenuItem* item = enabled_ ? itemForTouch(touch) : nullptr;
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    // Null once the finger slides off; tracking goes on, so sliding back selects again.
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::touchEnded(Touch* touch)
{
    if (!tracking_ || touch->getId() != trackedTouch_) return;
    // Held here because releaseSelection clears selectedItem_; releasing first means that whatever
    // activate sets off finds the menu no longer tracking.
    RefPtr<MenuItem> item = selectedItem_;
    releaseSelection();
    if (item) item->activate();
}

void Menu::touchCancelled(Touch* touch)
{
    if (!tracking_ || touch->getId() != trackedTouch_) return;
    releaseSelection();
}

} // namespace engine
