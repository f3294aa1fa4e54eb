/*
 * Turns touches into presses of menu items, following one finger at a time. The finger that lands
 * on an item is claimed and tracked by its id; sliding moves the selection to the item under it,
 * or to none, and lifting activates the item still selected. Disabling the menu, removing the
 * selected item or leaving the scene ends the tracking without activating anything.
 */
#include "engine/nodes/Menu.h"

#include "engine/input/Touch.h"
#include "engine/services/Log.h"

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
    // Later items lie above earlier ones. Skipped entries use up no z: item, null, item gives 0
    // and 1.
    int z = 0;
    for (MenuItem* item : items) {
        if (!item) {
            log("Menu: a missing item was skipped");
            continue;
        }
        addChild(item, z++);
    }
    return true;
}

void Menu::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled) releaseSelection();
}

void Menu::removeChild(Node* child, bool cleanup)
{
    // Done before the removal, while the item is still a child, so it does not stay drawn as
    // selected.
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

// The top-most item under the touch. Items clipped away by an ancestor (a scroll view) count
// only where they are shown.
MenuItem* Menu::itemForTouch(const Touch* touch) const
{
    const Point world = touch->getLocation();
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (node->clipsAway(world)) return nullptr;
    }
    const Point local = convertToNodeSpace(world);
    const auto& children = getChildren();
    // Walks backwards from the last child; the test comes before the decrement, so the unsigned
    // index ends cleanly at 0 and an empty list is skipped.
    for (std::size_t i = children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(children[i]);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch)
{
    // Answering false leaves a second finger to the handlers after this one.
    if (tracking_ || !enabled_ || !isShownOnScreen()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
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
    // Null when the finger is off every item. Tracking goes on, so sliding back selects again.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::touchEnded(Touch* touch)
{
    if (!tracking_ || touch->getId() != trackedTouch_) return;
    // The item is held and the menu's state cleared before activate(), whose action may remove the
    // item or start another touch.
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
