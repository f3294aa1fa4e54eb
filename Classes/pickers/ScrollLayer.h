#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"

#include <functional>
#include <type_traits>

namespace engine {
class Menu;
}

// The salon's tool bar: one wide strip of buttons (tools, hair colours, add-ons, accessory
// categories) shown a screen width at a time, paged by a back and a next button. Every tap on
// a content button goes to the opener with the button itself; the opener tells them apart by
// tag and, for colours and add-ons, by the button's index in the matching list here, which is
// the item's index in the catalogue. Next on the last page calls the opener's end operation.
class ScrollLayer : public engine::Layer {
public:
    using EndCallback = std::function<void()>;

    // The opener is not retained. The end operation may take nothing or one object (it gets
    // none).
    template <typename Target, typename EndSelector>
    static ScrollLayer* create(Target* target, void (Target::*buttonSelector)(engine::Ref*), EndSelector endSelector)
    {
        EndCallback end;
        if (target && endSelector) {
            if constexpr (std::is_invocable_v<EndSelector, Target*, engine::Ref*>)
                end = [target, endSelector] { (target->*endSelector)(nullptr); };
            else
                end = [target, endSelector] { (target->*endSelector)(); };
        }
        return create(engine::menuCallback(target, buttonSelector), std::move(end));
    }
    static ScrollLayer* create(engine::MenuCallback buttonCallback, EndCallback endCallback);
    static ScrollLayer* create();
    bool init() override;

    void setContent();
    void populatePageLayer();
    void addButtons();
    void onNextButtonPressed(engine::Ref* sender);
    void onBackButtonPressed(engine::Ref* sender);

    // Builds the strip the first time, and rests just above the bottom edge whatever place
    // the opener gave, moved by the edge offset.
    void onEnter() override;
    // How far the bar stands off the canvas's bottom edge, down to the surface's on a tall
    // screen; set before it enters.
    void setEdgeOffset(const engine::Point& offset) { edgeOffset_ = offset; }
    // The pages beside the one shown lie beyond the window's sides: on a surface wider than the
    // window they are neither drawn nor touched in its margins.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;
    bool clipsAway(const engine::Point& worldPoint) const override;
    // The item rows (colours, add-ons) off the page shown: the bar asks for a row's sheet
    // before it pages to it and lets it go once paged away, so the other pages hold no pictures
    // that are not drawn.
    bool asksForPicturesOf(const engine::Node& part) const override;

    // In catalogue order.
    const engine::RefVector<engine::MenuItem>& getColourButtons() const { return colourButtons_; }
    const engine::RefVector<engine::MenuItem>& getAddonButtons() const { return addonButtons_; }
    int getCurrentPage() const { return currentPage_; }
    int getPageCount() const { return pageCount_; }
    engine::LayerColor* getStrip() const { return strip_; }
    engine::LayerColor* getPageLayer() const { return pageLayer_; }
    engine::Menu* getToolMenu() const { return toolMenu_; }
    engine::Menu* getColourMenu() const { return colourMenu_; }
    engine::Menu* getAddonMenu() const { return addonMenu_; }
    engine::Menu* getCategoryMenu() const { return categoryMenu_; }
    engine::Menu* getPagingMenu() const { return pagingMenu_; }
    engine::MenuItemImage* getBackButton() const { return backButton_; }
    engine::MenuItemImage* getNextButton() const { return nextButton_; }

private:
    ScrollLayer() = default;
    // A menu at the page layer's origin.
    engine::Menu* addPageMenu(int zOrder);
    engine::MenuItemImage* addContentButton(engine::Menu* menu, const std::string& normal, const std::string& pressed,
                                            engine::Point position, int tag, float scale);
    void showPage();
    // Slides to the current page, its row's pictures in.
    void moveToPage();
    bool isItemRow(const engine::Node& node) const;
    bool showsOnPage(const engine::Node& row, int page) const;
    // The pictures of the item rows that do (or do not) show on the page.
    std::vector<engine::RefPtr<engine::Texture>> rowPictures(int page, bool shown) const;
    void releaseRowsNotShown();

    engine::MenuItemImage* backButton_ = nullptr;
    engine::MenuItemImage* nextButton_ = nullptr;
    int pageCount_ = 0;
    engine::LayerColor* strip_ = nullptr;
    engine::LayerColor* pageLayer_ = nullptr;
    engine::Size windowSize_;
    engine::Point edgeOffset_;
    int currentPage_ = 0;
    engine::Menu* toolMenu_ = nullptr;
    engine::Menu* colourMenu_ = nullptr;
    engine::Menu* addonMenu_ = nullptr;
    engine::Menu* categoryMenu_ = nullptr;
    engine::Menu* pagingMenu_ = nullptr;
    engine::RefVector<engine::MenuItem> colourButtons_;
    engine::RefVector<engine::MenuItem> addonButtons_;
    engine::MenuCallback buttonCallback_;
    EndCallback endCallback_;
};
