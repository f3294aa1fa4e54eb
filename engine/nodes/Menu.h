#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"

#include <climits>
#include <vector>

namespace engine {

// Holds menu items and presses them. It is served before every other touch handler and takes
// only a touch that lands in an enabled, visible item's touch area, so touches beside the items
// reach whatever lies beneath. Where padded areas meet, the item whose picture lies nearest the
// finger takes it, in whichever menu, unless a panel that takes its touches (a shield's) lies
// under the finger and that menu is not on it; a touch on a picture itself stays with the first
// menu asked. Window-sized and placed by its lower-left corner, at (0, 0) at first.
class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = INT_MIN + 1;

    static Menu* create() { return createWithArray({}); }
    template <typename... Items>
    static Menu* create(MenuItem* first, Items*... rest)
    {
        return createWithArray({first, rest...});
    }
    // Null entries are logged and skipped.
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    // A switched-off menu takes no touch at all.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

protected:
    Menu() = default;

private:
    struct Nearest {
        MenuItem* item = nullptr;
        // From the finger to the item's picture, in world points; 0 on it.
        float distance = 0;
    };
    Nearest nearestItem(const Point& world) const;
    MenuItem* itemForTouch(const Touch* touch) const { return nearestItem(touch->getLocation()).item; }
    // Another menu whose item lies nearer the finger and which could take it.
    bool nearerElsewhere(const Point& world, float distance) const;
    void releaseSelection();

    bool enabled_ = true;
    bool tracking_ = false;
    int trackedTouch_ = 0;
    RefPtr<MenuItem> selectedItem_;
};

} // namespace engine
