/*
 * Builds a wide strip of buttons and slides it sideways one window width at a time. The first
 * entry into a scene creates the strip, the page layer on it and one menu per group of buttons;
 * the arrows hang on the layer itself, so they stay put while the pages move. An arrow press
 * changes the current page at once, then asks for the pictures of the item rows on that page, and
 * the slide starts when they are ready. When a slide ends, pictures used only by item rows off the
 * page are released. The page number is thus the state that paging, sliding and picture release
 * share.
 */
#include "pickers/ScrollLayer.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "pickers/ToolTag.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SurfacePin.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

constexpr const char* kBackPicture = "Buttons/back_layer.png";
constexpr const char* kNextPicture = "Buttons/next_layer.png";
constexpr const char* kPadlockPicture = "DailyBonus/lock.png";
// Sets the page layer's width in strips and, through the test in onNextButtonPressed, the last
// page: 6 gives pages 0 to 8, and the category buttons at 8.2 to 8.8 stand on that last one.
constexpr int kPageCount = 6;
constexpr float kPageMoveTime = 0.1f;

// Positions are fractions of the strip's width (x) and of the page layer's height (y).
struct ToolButton {
    const char* normal;
    const char* pressed;
    // The whole part is the page and the rest the place across it: 1.22 is on page 1, 22% from its
    // left edge.
    float x;
    float y;
    int tag;
    float scale;
};

constexpr ToolButton kToolButtons[] = {
    {"Tools/brush/comb.png", "Tools/brush/comb.png", 0.33f, 0.4f, kCombTag, 0.54f},
    {"Tools/dryer/dryer.png", "Tools/dryer/dryer.png", 0.66f, 0.4f, kDryerTag, 0.87f},
    {"Tools/scissors/scissors.png", "Tools/scissor/scissors.png", 1.22f, 0.46f, kScissorsTag, 1},
    {"Tools/razor/razor.png", "Tools/razor/razor.png", 1.5f, 0.4f, kTrimmerTag, 1},
    {"Tools/magic_oil/magic_oil.png", "Tools/magic_oil/magic_oil.png", 1.78f, 0.56f, kOilTag, 1},
    {"Tools/straightner/straightner.png", "Tools/straightner/straightner.png", 2.33f, 0.43f, kStraightenerTag, 1},
    {"Tools/curler/curler.png", "Tools/curler/curler.png", 2.66f, 0.4f, kCurlerTag, 1},
};

struct CategoryButton {
    const char* picture;
    float x;
    int tag;
};

// All at half the page layer's height.
constexpr CategoryButton kCategoryButtons[] = {
    {"4_HairStyle/buttonGlasses.png", 8.2f, kGlassesButtonTag},
    {"4_HairStyle/buttonFlower.png", 8.4f, kFlowerButtonTag},
    {"4_HairStyle/buttonHats.png", 8.6f, kCapButtonTag},
    {"4_HairStyle/buttonPins.png", 8.8f, kPinButtonTag},
};

constexpr float kColourScale = 0.75f;
constexpr float kAddonScale = 0.5f;
// The add-on row stands a little lower than the colour row.
constexpr float kAddonRowDrop = 0.83f;

// A row of item buttons: where it starts (in strip widths) and the step between buttons (in
// window widths). A row wraps after as many buttons as it holds, so it is always one line.
struct ItemRow {
    float start;
    float step;
};

constexpr ItemRow kColourRow = {3.2f, 0.24f};
constexpr ItemRow kAddonRow = {6.2f, 0.335f};

int whole(float value) { return static_cast<int>(value); }

// Button i of a row of n, in the page layer's space, before any drop of the whole row.
Point rowPosition(const ItemRow& row, std::size_t i, std::size_t n, float stripWidth, float stripHeight, Size window)
{
    // Start and step are each cut to whole points before they are multiplied, so the gaps in a row
    // are all equal. With a window 640 wide, the colour step 153.6 becomes 153 and button 2 stands
    // at 2048 + 306 = 2354.
    const int x0 = whole(row.start * stripWidth);
    const int y0 = whole(0.5f * stripHeight);
    const int dx = whole(row.step * window.width);
    const int dy = whole(0.05f * window.height);
    // n must not be zero. The callers loop over the n items themselves, so an empty list makes no
    // call, and i stays below n, which keeps the line at 0.
    const int column = static_cast<int>(i % n);
    const int line = static_cast<int>(i / n);
    return {static_cast<float>(x0 + column * dx), static_cast<float>(y0 - line * dy)};
}

// From the item's own sheet, so a row with locked items stays one batch.
void addPadlock(MenuItem& button, const std::string& picture)
{
    Sprite* padlock = Sprite::createOrBlankBeside(kPadlockPicture, picture);
    // The place is worked out in the button's own unscaled space; as a child, the padlock shrinks
    // and moves with its button.
    const Size size = button.getContentSize();
    padlock->setPosition(size.width * 0.8f, size.height * 0.2f);
    button.addChild(padlock);
}

} // namespace

ScrollLayer* ScrollLayer::create(MenuCallback buttonCallback, EndCallback endCallback)
{
    // The callbacks can be stored after init because the buttons that use them are built only on
    // entering a scene. Building the content any earlier would give the buttons an empty callback.
    ScrollLayer* layer = create();
    if (!layer) return nullptr;
    layer->buttonCallback_ = std::move(buttonCallback);
    layer->endCallback_ = std::move(endCallback);
    return layer;
}

ScrollLayer* ScrollLayer::create()
{
    return autoreleaseIfInitialised(new ScrollLayer(), [](ScrollLayer& layer) { return layer.init(); });
}

bool ScrollLayer::init()
{
    if (!Layer::init()) return false;
    windowSize_ = Director::getInstance()->getWinSize();
    pageCount_ = kPageCount;
    currentPage_ = 0;
    return true;
}

void ScrollLayer::onEnter()
{
    Layer::onEnter();
    // Built once: coming back into a scene keeps the strip and its page.
    if (!strip_) {
        setContent();
        // Scripts of canvas points find the strip and the arrows where the bar now stands.
        const float arrowsTop = nextButton_->getBoundingBox().maxY();
        SurfacePin::mark(this, edgeOffset_, Rect(0, 0, windowSize_.width, arrowsTop));
    }
    setPosition(Point(0, windowSize_.height * 0.01f) + edgeOffset_);
}

void ScrollLayer::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    const Rect surface = Director::getInstance()->getSurfaceRect();
    if (surface.minX() >= 0 && surface.maxX() <= windowSize_.width) {
        Layer::visit(renderer, parentToWorld);
        return;
    }
    // The layer's own origin taken to world space gives the clip's left edge, so the clip follows
    // the bar when its parent moves. It spans the surface's full height, since only the sides need
    // cutting.
    const float left = parentToWorld.after(getNodeToParentTransform()).apply(Point()).x;
    renderer.pushClip(Rect(left, surface.minY(), windowSize_.width, surface.size.height));
    Layer::visit(renderer, parentToWorld);
    renderer.popClip();
}

bool ScrollLayer::clipsAway(const Point& worldPoint) const
{
    // Measured in the layer's own space, between the same two sides as the clip in visit, so what
    // is cut from the picture is also closed to touches. The sides themselves still count as
    // inside.
    const float x = convertToNodeSpace(worldPoint).x;
    return x < 0 || x > windowSize_.width;
}

void ScrollLayer::setContent()
{
    strip_ = LayerColor::create(Color4B(255, 255, 255, 0), windowSize_.width, windowSize_.height * 0.25f);
    strip_->setPosition(0, 0);
    addChild(strip_);

    const Size strip = strip_->getContentSize();
    // Both layers have an alpha of zero, so their colours do not show. The page layer must exist
    // before populatePageLayer, which hangs the menus on it and reads its height.
    pageLayer_ =
        LayerColor::create(Color4B(255, 0, 0, 0), static_cast<float>(pageCount_) * strip.width, strip.height * 0.85f);
    pageLayer_->setPosition(0, 0);
    strip_->addChild(pageLayer_);

    populatePageLayer();
    addButtons();
}

Menu* ScrollLayer::addPageMenu(int zOrder)
{
    Menu* menu = Menu::create();
    // With the menu at the origin, a button's position and bounding box are in the page layer's
    // coordinates, which showsOnPage relies on when it compares them with a page's bounds.
    menu->setPosition(0, 0);
    pageLayer_->addChild(menu, zOrder);
    return menu;
}

MenuItemImage* ScrollLayer::addContentButton(Menu* menu, const std::string& normal, const std::string& pressed,
                                             Point position, int tag, float scale)
{
    MenuItemImage* button = MenuItemImage::create(normal, pressed, buttonCallback_);
    button->setPosition(position);
    button->setTag(tag);
    button->setScale(scale);
    menu->addChild(button);
    return button;
}

void ScrollLayer::populatePageLayer()
{
    const Size strip = strip_->getContentSize();
    const float stripWidth = strip.width;
    const float pageHeight = pageLayer_->getContentSize().height;

    toolMenu_ = addPageMenu(5);
    for (const ToolButton& tool : kToolButtons)
        addContentButton(toolMenu_, tool.normal, tool.pressed, Point(tool.x * stripWidth, tool.y * pageHeight),
                         tool.tag, tool.scale);

    GameManager* game = GameManager::sharedGameManager();

    colourMenu_ = addPageMenu(5);
    // Filled in the same loop as the menu, in catalogue order and with locked items included;
    // skipping an item would shift the index by which the opener finds it.
    colourButtons_.clear();
    const auto& colours = game->getHairColors();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::string picture = colours[i]->getInGameImageName();
        const Point at = rowPosition(kColourRow, i, colours.size(), stripWidth, strip.height, windowSize_);
        MenuItemImage* button = addContentButton(colourMenu_, picture, picture, at, kColourTag, kColourScale);
        if (colours[i]->isLocked()) addPadlock(*button, picture);
        colourButtons_.pushBack(button);
    }

    addonMenu_ = addPageMenu(3);
    addonButtons_.clear();
    const auto& addons = game->getAddons();
    for (std::size_t i = 0; i < addons.size(); ++i) {
        const std::string picture = addons[i]->getGridImageName();
        Point at = rowPosition(kAddonRow, i, addons.size(), stripWidth, strip.height, windowSize_);
        // Applied after the rounding in rowPosition: in a strip 200 high the row's 100 becomes 83.
        at.y *= kAddonRowDrop;
        MenuItemImage* button = addContentButton(addonMenu_, picture, picture, at, kAddonTag, kAddonScale);
        if (addons[i]->isLocked()) addPadlock(*button, picture);
        addonButtons_.pushBack(button);
    }

    categoryMenu_ = addPageMenu(5);
    for (const CategoryButton& category : kCategoryButtons)
        addContentButton(categoryMenu_, category.picture, category.picture,
                         Point(category.x * stripWidth, 0.5f * pageHeight), category.tag, 1);
}

void ScrollLayer::addButtons()
{
    backButton_ = MenuItemImage::create(kBackPicture, kBackPicture, this, &ScrollLayer::onBackButtonPressed);
    backButton_->setPosition(backButton_->getContentSize().width * 0.5f, windowSize_.height * 0.3f);
    nextButton_ = MenuItemImage::create(kNextPicture, kNextPicture, this, &ScrollLayer::onNextButtonPressed);
    nextButton_->setPosition(windowSize_.width - nextButton_->getContentSize().width * 0.5f, windowSize_.height * 0.3f);
    pagingMenu_ = Menu::create(backButton_, nextButton_);
    pagingMenu_->setPosition(0, 0);
    // A child of this layer and not of the strip's page layer, so the arrows do not slide; the
    // high order puts them above the strip.
    addChild(pagingMenu_, 100);
}

void ScrollLayer::onNextButtonPressed(Ref*)
{
    // Pages 0 to page count + 2 are shown; next on the last one ends the styling.
    if (pageCount_ + 1 < currentPage_) {
        if (endCallback_) endCallback_();
        return;
    }
    ++currentPage_;
    showPage();
}

void ScrollLayer::onBackButtonPressed(Ref*)
{
    // Keeps the page from going below 0; the press is then silent too, since showPage plays the
    // click.
    if (currentPage_ < 1) return;
    --currentPage_;
    showPage();
}

void ScrollLayer::showPage()
{
    if (pageLayer_) {
        // The move waits for the page's pictures: a row the bar shows again comes back into GL
        // first, so that no frame draws it missing or decodes it.
        Director::getInstance()->whenPicturesReady(rowPictures(currentPage_, true),
                                                   [self = RefPtr<ScrollLayer>(this)] { self->moveToPage(); });
    }
    SoundManager::sharedSoundManager()->playButtonClick();
}

void ScrollLayer::moveToPage()
{
    // Only the paging moves run on the page layer; the latest press sets where it goes.
    pageLayer_->stopAllActions();
    // The page layer moves left by one strip per page: page 3 of a strip 640 wide puts it at x =
    // -1920. Stopping the earlier move also drops the release queued behind it, so pictures are
    // let go only after a slide that reaches its end.
    const Point target(-strip_->getContentSize().width * static_cast<float>(currentPage_), pageLayer_->getPositionY());
    pageLayer_->runAction(Sequence::create(MoveTo::create(kPageMoveTime, target),
                                           CallFunc::create([this](Node*) { releaseRowsNotShown(); })));
}

bool ScrollLayer::isItemRow(const Node& node) const { return &node == colourMenu_ || &node == addonMenu_; }

bool ScrollLayer::showsOnPage(const Node& row, int page) const
{
    const float width = strip_->getContentSize().width;
    const float left = width * static_cast<float>(page), right = left + width;
    for (const Node* button : row.getChildren()) {
        // One button overlapping the page is enough. The comparisons are strict, so a button that
        // merely touches the page's edge does not count, and a row without buttons shows on no
        // page.
        const Rect box = button->getBoundingBox();
        if (box.maxX() > left && box.minX() < right) return true;
    }
    return false;
}

std::vector<RefPtr<Texture>> ScrollLayer::rowPictures(int page, bool shown) const
{
    // A row counts as a whole: if one of its buttons shows, the pictures of its buttons on other
    // pages are included. Rows not yet built are skipped.
    std::vector<RefPtr<Texture>> pictures;
    for (const Node* row : {colourMenu_, addonMenu_})
        if (row && showsOnPage(*row, page) == shown) row->addPicturesOfTree(pictures);
    return pictures;
}

void ScrollLayer::releaseRowsNotShown()
{
    // The two rows can share a picture, so one that the shown row still uses is held back from the
    // release; otherwise it would vanish from the page in view.
    const std::vector<RefPtr<Texture>> shown = rowPictures(currentPage_, true);
    std::vector<RefPtr<Texture>> hidden;
    for (const RefPtr<Texture>& picture : rowPictures(currentPage_, false))
        if (std::find(shown.begin(), shown.end(), picture) == shown.end()) hidden.push_back(picture);
    Director::getInstance()->releasePictures(hidden);
}

bool ScrollLayer::asksForPicturesOf(const Node& part) const
{
    // The row test must come first: showsOnPage reads the strip, which exists whenever a row does,
    // but not before the first entry. Tools and categories get false, as their pictures are not
    // managed by page here.
    return isItemRow(part) && !showsOnPage(part, currentPage_);
}
