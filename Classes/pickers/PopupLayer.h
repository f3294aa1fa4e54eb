#pragma once

#include "core/BaseItem.h"

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"

#include <functional>

namespace engine {
class Menu;
class ScrollView;
class Sprite;
} // namespace engine

// The accessory picker: a panel that drops in from above with the items of one catalogue array
// as a two-column grid of buttons in a vertically scrolling area. A tap hands the tapped item
// (locked or not) to the opener and flies the panel out; the close button flies it out alone.
// The layer takes no touch itself: only its buttons and its scrolling area do.
class PopupLayer : public engine::Layer {
public:
    // The opener is not retained; its operation gets the item object taken from `items`.
    template <typename Target, typename Item>
    static PopupLayer* create(Target* target, void (Target::*selector)(engine::Ref*),
                              const engine::RefVector<Item>& items)
    {
        engine::RefVector<BaseItem> shown;
        shown.reserve(items.size());
        for (Item* item : items) shown.pushBack(item);
        return create(engine::menuCallback(target, selector), std::move(shown));
    }
    static PopupLayer* create(engine::MenuCallback selector, engine::RefVector<BaseItem> items);
    static PopupLayer* create();
    bool init() override;

    void setBackground();
    void setScrollView();
    // Builds the grid afresh from the items, replacing any grid built before.
    void populateScrollView();
    void menuItemCallback(engine::Ref* sender);
    // The sender is ignored.
    void removeFromParentWithAnimation(engine::Ref* sender);
    // Called once the popup has flown out and left its parent, so that an opener keeping it lets
    // go of it, and of its board and items with it.
    void setGoneCallback(std::function<void()> gone) { gone_ = std::move(gone); }

    // Builds the grid, then drops in from one screen above.
    void onEnter() override;
    // The panel's and the grid's pictures, the grid's before it is built: what the opener asks
    // for before it shows the popup.
    void addPictures(std::vector<engine::RefPtr<engine::Texture>>& pictures) const override;
    // Whether a point of the screen falls on the panel or its close button, where the opener's
    // own touch handling must not act.
    bool covers(const engine::Point& world) const;

    engine::Sprite* getPanel() const { return panel_; }
    engine::MenuItemImage* getCloseButton() const { return closeButton_; }
    engine::ScrollView* getScrollView() const { return scrollView_; }
    const engine::RefVector<engine::MenuItem>& getButtons() const { return buttons_; }
    const engine::RefVector<BaseItem>& getItems() const { return items_; }
    // The framed cells under the grid, one per button, and the kind's icon in the title bar.
    engine::Node* getCellFrames() const { return cellFrames_; }
    engine::Sprite* getKindIcon() const { return kindIcon_; }

    // A grid cell's size in the grid's points.
    struct Cell {
        int width = 0;
        int height = 0;
    };

private:
    PopupLayer() = default;
    void frameCells(const Cell& cell);
    void showKind();

    engine::Size windowSize_;
    engine::Sprite* panel_ = nullptr;
    engine::MenuItemImage* closeButton_ = nullptr;
    engine::ScrollView* scrollView_ = nullptr;
    engine::RefVector<engine::MenuItem> buttons_;
    engine::MenuCallback selector_;
    std::function<void()> gone_;
    engine::RefVector<BaseItem> items_;
    // The grid's menu in the scroll view's content, while there is one.
    engine::Menu* gridMenu_ = nullptr;
    engine::Node* cellFrames_ = nullptr;
    engine::Sprite* kindIcon_ = nullptr;
};
