#include "pickers/PopupLayer.h"

#include "core/GameManager.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "engine/services/MessageBox.h"
#include "engine/services/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kPanelPicture = "4_HairStyle/grid.png";
constexpr const char* kClosePicture = "4_HairStyle/x.png";
// Every category's cells are measured on the glasses' first picture.
constexpr const char* kCellSamplePicture = "GridItems/Glasses/1.png";
constexpr const char* kPadlockPicture = "DailyBonus/lock.png";

constexpr const char* kCellPicture = "4_HairStyle/cell.png";
// The gap the cells' frames leave between them, in points of the cell.
constexpr float kCellGap = 6;
// The kind's icon in the panel's title bar, as fractions of the panel, between the scroll
// view's top and the panel's.
constexpr Point kKindPlace{0.5f, 0.945f};
constexpr float kKindScale = 0.8f;
constexpr int kTilesZ = 0;
constexpr int kGridZ = 1;

// Each category's button scale, and the icon that shows the kind in the title bar.
struct CategoryLook {
    const char* category;
    float scale;
    const char* kindPicture;
};

constexpr CategoryLook kCategoryLooks[] = {
    {"Glasses", 0.75f, "4_HairStyle/kindGlasses.png"},
    {"Caps", 0.4f, "4_HairStyle/kindHats.png"},
    {"Flowers", 0.75f, "4_HairStyle/kindFlowers.png"},
    {"Pins", 0.75f, "4_HairStyle/kindPins.png"},
};

const CategoryLook* lookOf(const std::string& category)
{
    for (const CategoryLook& row : kCategoryLooks)
        if (category == row.category) return &row;
    return nullptr;
}

float buttonScale(const std::string& category)
{
    const CategoryLook* look = lookOf(category);
    return look ? look->scale : 1;
}

PopupLayer::Cell cellSize()
{
    // Without the picture the grid's cells have no size.
    const Size size = Sprite::createOrBlank(kCellSamplePicture)->getContentSize();
    return {static_cast<int>(1.1f * size.width), static_cast<int>(1.2f * size.height)};
}

// A cap's padlock sits high on the cap; everyone else's at the bottom centre of the button.
// It comes from the item's own sheet, so the grid stays one batch.
void addPadlock(MenuItem& button, const BaseItem& item)
{
    const std::string& category = item.getCategory();
    Sprite* padlock = Sprite::createOrBlankBeside(kPadlockPicture, item.getGridImageName());
    const Size size = button.getContentSize();
    if (category == "Caps") {
        padlock->setScale(1.5f);
        padlock->setPosition(size.width * 0.5f, size.height * 0.8f);
    } else {
        padlock->setScale(1.2f);
        padlock->setPosition(size.width * 0.5f, padlock->getContentSize().height * 0.5f);
    }
    button.addChild(padlock);
}

// The lowest top-row line (in the grid menu's space) at which every button lies wholly above
// the content's bottom edge, where the menu stands half a cell up.
int lowestTopRow(const RefVector<MenuItem>& buttons, const PopupLayer::Cell& cell)
{
    float needed = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const float halfHeight = buttons[i]->getContentSize().height * buttons[i]->getScaleY() * 0.5f;
        const float row = static_cast<float>(cell.height * static_cast<int>(i / 2));
        needed = std::max(needed, row + halfHeight - static_cast<float>(cell.height / 2));
    }
    return static_cast<int>(std::ceil(needed));
}

} // namespace

PopupLayer* PopupLayer::create(MenuCallback selector, RefVector<BaseItem> items)
{
    PopupLayer* popup = create();
    if (!popup) return nullptr;
    popup->selector_ = std::move(selector);
    popup->items_ = std::move(items);
    return popup;
}

PopupLayer* PopupLayer::create()
{
    return autoreleaseIfInitialised(new PopupLayer(), [](PopupLayer& popup) { return popup.init(); });
}

bool PopupLayer::init()
{
    if (!Layer::init()) return false;
    windowSize_ = Director::getInstance()->getWinSize();
    setBackground();
    setScrollView();
    return true;
}

void PopupLayer::setBackground()
{
    panel_ = Sprite::createOrBlank(kPanelPicture);
    panel_->setPosition(windowSize_.width * 0.5f, windowSize_.height * 0.5f);
    addChild(panel_);

    const Size panel = panel_->getContentSize();
    closeButton_ =
        MenuItemImage::create(kClosePicture, kClosePicture, this, &PopupLayer::removeFromParentWithAnimation);
    closeButton_->setPosition(panel.width * 0.9f, panel.height * 0.95f);
    Menu* menu = Menu::create(closeButton_);
    menu->setPosition(0, 0);
    panel_->addChild(menu, 1);
}

void PopupLayer::setScrollView()
{
    const Size panel = panel_->getContentSize();
    scrollView_ = ScrollView::create(Size(panel.width * 0.95f, panel.height * 0.85f));
    if (!scrollView_) return;
    scrollView_->setDirection(ScrollDirection::Vertical);
    scrollView_->setBounceable(true);
    scrollView_->setPosition(GameManager::getWidthAdjustedPoint(40), GameManager::getHeightAdjustedPoint(30));
    scrollView_->setContentSize(Size(panel.width * 1.4f, panel.height * 1.2f));
    panel_->addChild(scrollView_);
}

void PopupLayer::populateScrollView()
{
    if (!scrollView_) {
        ENGINE_ASSERT_ERROR();
        return;
    }
    const PopupLayer::Cell cell = cellSize();
    if (gridMenu_) {
        gridMenu_->removeFromParent();
        gridMenu_ = nullptr;
    }

    buttons_.clear();
    for (BaseItem* item : items_) {
        const std::string picture = item->getGridImageName();
        MenuItemImage* button = MenuItemImage::create(picture, picture, this, &PopupLayer::menuItemCallback);
        buttons_.pushBack(button);
        log("image Name: %s", picture.c_str());
        button->setScale(buttonScale(item->getCategory()));
        if (item->isLocked()) addPadlock(*button, *item);
    }

    // A row below the content could never be scrolled into view, so the content grows to hold
    // the lowest one; with the shipped pictures the eight items of a category fit as they are.
    const float topGap = GameManager::getHeightAdjustedPoint(150);
    const Size content = scrollView_->getContainer()->getContentSize();
    const int topRow = std::max(static_cast<int>(content.height - topGap), lowestTopRow(buttons_, cell));
    if (static_cast<float>(topRow) + topGap > content.height)
        scrollView_->setContentSize(Size(content.width, static_cast<float>(topRow) + topGap));

    std::vector<MenuItem*> items;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const int column = static_cast<int>(i % 2);
        const int row = static_cast<int>(i / 2);
        buttons_[i]->setPosition(static_cast<float>(column * cell.width + 4),
                                 static_cast<float>(topRow - cell.height * row));
        items.push_back(buttons_[i]);
    }
    gridMenu_ = Menu::createWithArray(items);
    gridMenu_->setPosition(static_cast<float>(cell.width / 2), static_cast<float>(cell.height / 2));
    scrollView_->addChild(gridMenu_, kGridZ);
    frameCells(cell);
    showKind();

    // The lowest offset shows the top of the content: the first rows.
    scrollView_->setContentOffset(Point(0, scrollView_->minContainerOffset().y), false);
}

// Every item fills a framed cell, and takes a tap anywhere on it. The frames lie under the
// grid in one layer of their own, so they draw as one batch.
void PopupLayer::frameCells(const Cell& cell)
{
    if (cellFrames_) cellFrames_->removeFromParent();
    cellFrames_ = Node::create();
    cellFrames_->setPosition(gridMenu_->getPosition());
    scrollView_->addChild(cellFrames_, kTilesZ);
    const Size framed(static_cast<float>(cell.width) - kCellGap, static_cast<float>(cell.height) - kCellGap);
    for (MenuItem* button : buttons_) {
        const float scale = button->getScale();
        if (scale > 0) button->setTouchSize(Size(cell.width / scale, cell.height / scale));
        Sprite* frame = Sprite::create(kCellPicture);
        if (!frame) continue;
        const Size size = frame->getContentSize();
        frame->setScale(framed.width / std::max(size.width, 1.0f), framed.height / std::max(size.height, 1.0f));
        frame->setPosition(button->getPosition());
        cellFrames_->addChild(frame);
    }
}

// The title bar shows which kind of thing is picked here, for a child who cannot read.
void PopupLayer::showKind()
{
    if (kindIcon_ || items_.empty()) return;
    const CategoryLook* look = lookOf(items_[0]->getCategory());
    if (!look) return;
    kindIcon_ = Sprite::create(look->kindPicture);
    if (!kindIcon_) return;
    const Size panel = panel_->getContentSize();
    kindIcon_->setPosition(panel.width * kKindPlace.x, panel.height * kKindPlace.y);
    kindIcon_->setScale(kKindScale);
    panel_->addChild(kindIcon_);
}

void PopupLayer::onEnter()
{
    Layer::onEnter();
    populateScrollView();
    setPosition(0, windowSize_.height);
    runAction(EaseElasticOut::create(MoveBy::create(3.0f, Point(0, -getContentSize().height)), 0.5f));
}

void PopupLayer::addPictures(std::vector<RefPtr<Texture>>& pictures) const
{
    Layer::addPictures(pictures);
    TextureCache& cache = *TextureCache::getInstance();
    for (BaseItem* item : items_) {
        addPicture(pictures, cache.getPicture(item->getGridImageName()));
        if (!item->isLocked()) continue;
        SpriteFrame* padlock = cache.getSpriteFrameBeside(kPadlockPicture, item->getGridImageName());
        addPicture(pictures, padlock ? padlock->getTexture() : cache.getPicture(kPadlockPicture));
    }
    if (!items_.empty()) addPicture(pictures, cache.getPicture(kCellPicture));
    if (const CategoryLook* look = items_.empty() ? nullptr : lookOf(items_[0]->getCategory()))
        addPicture(pictures, cache.getPicture(look->kindPicture));
}

void PopupLayer::menuItemCallback(Ref* sender)
{
    // The opener may let go of the popup while it handles the item.
    RefPtr<PopupLayer> keepAlive(this);
    const std::ptrdiff_t index = buttons_.indexOf(dynamic_cast<MenuItem*>(sender));
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) {
        log("PopupLayer: a tap came from a button that is not in the grid; no item is passed");
    } else if (selector_) {
        selector_(items_[static_cast<std::size_t>(index)]);
    }
    removeFromParentWithAnimation(nullptr);
}

void PopupLayer::removeFromParentWithAnimation(Ref*)
{
    // A popup gone already has nothing to fly: an action run on it would never run, and would
    // hold it, and its pictures, for good.
    if (!getParent()) return;
    // The fly-out replaces the entrance if that is still running, and a second call starts
    // it afresh from where the popup is, so the two never pull the layer different ways.
    stopAllActions();
    const float rise = panel_->getContentSize().height * 2.5f;
    // Its board and the pictures only it showed go with it.
    runAction(Sequence::create(EaseElasticOut::create(MoveBy::create(1.5f, Point(0, rise)), 1.5f),
                               CallFunc::create([this](Node*) {
                                   removeFromParent();
                                   Director::getInstance()->dropUnusedPicturesAfterFrame();
                                   // Last: the opener may let go of the popup here; the running
                                   // action still holds it.
                                   std::function<void()> gone;
                                   gone.swap(gone_);
                                   if (gone) gone();
                               })));
}

bool PopupLayer::covers(const Point& world) const
{
    if (!isRunning()) return false;
    for (const Node* part : {static_cast<const Node*>(panel_), static_cast<const Node*>(closeButton_)}) {
        if (part && part->getParent() && part->getWorldBoundingBox().containsPoint(world)) return true;
    }
    return false;
}
