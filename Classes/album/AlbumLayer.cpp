/*
 * Lays a full-page album over a layer that it hides and silences, and gives that layer back its
 * state on closing. The page shows either the grid or one large picture, told apart by showing_,
 * which is -1 or an index into shown_. Filling the grid only starts a read; the thumbnails come
 * later through callbacks, which extend shown_ and thumbnails_ in step and lay the grid out again.
 * Removal goes from the bin through the parental gate and ends in a fresh read of the folder.
 * Callbacks that may outlive the layer hold a handle to it instead of a plain pointer.
 */
#include "album/AlbumLayer.h"

#include "album/PortraitAlbum.h"

#include "core/SoundManager.h"
#include "privacy/ParentalGate.h"

#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr int kAlbumZ = 100;
constexpr Color4B kBackdrop{243, 232, 255, 255};
constexpr const char* kFont = "Fonts/GROBOLD.ttf";
constexpr float kTitleSize = 56;
constexpr Color3B kTitleColour{138, 94, 224};
// Fractions of the window.
constexpr float kTitleHeight = 0.92f;
constexpr float kGridBottom = 0.03f;
constexpr float kGridTop = 0.74f;
constexpr float kGridSide = 0.04f;
// A cell is this much taller than wide; the picture fills this much of it.
constexpr float kCellAspect = 1.3f;
constexpr float kThumbnailFill = 0.88f;
// The large picture, and the bin under it.
constexpr float kLargeHeight = 0.62f;
constexpr float kLargeCentre = 0.47f;
constexpr float kBinHeight = 0.075f;
// The back button stands where the scenes' navigation puts it.
constexpr float kBackHeight = 0.82f;

// Each thumbnail stands on a white mat inside a coloured frame, as the portrait it shows.
constexpr float kMat = 0.05f;
constexpr float kFrameEdge = 0.025f;
constexpr Color4B kMatColour{255, 255, 255, 255};
constexpr Color4B kFrameColour{186, 150, 240, 255};
const Color3B kPressedTint(220, 220, 220);

Size winSize() { return Director::getInstance()->getWinSize(); }
// Undoes the content scale: with a factor of 2, size 56 is asked for as 28.
float fontSize(float size) { return size / Director::getInstance()->getContentScaleFactor(); }

// The margin on each side is 7.5% of the longer side, so it is equally wide all round: 22.5 for a
// picture of 200 by 300, which framedSize makes 245 by 345.
float frameMargin(const Size& picture) { return std::max(picture.width, picture.height) * (kMat + kFrameEdge); }

Size framedSize(const Size& picture)
{
    const float margin = frameMargin(picture);
    return Size(picture.width + 2 * margin, picture.height + 2 * margin);
}

// A picture button of the thumbnail, its mat and frame drawn beneath it.
MenuItem* framedThumbnail(PortraitAlbum::Thumbnail& thumbnail, std::function<void()> onTap)
{
    PortraitAlbum::Picture& picture = thumbnail.picture;
    // The pixels are moved out of the thumbnail here, while its name stays for addThumbnail to
    // use. Both button states share the one texture and differ only in tint.
    Texture* texture = Texture::create(picture.wide, picture.high, std::move(picture.rgba), thumbnail.name);
    Sprite* normal = texture ? Sprite::createWithTexture(texture) : nullptr;
    Sprite* pressed = texture ? Sprite::createWithTexture(texture) : nullptr;
    if (!normal || !pressed) return nullptr;
    pressed->setColor(kPressedTint);
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, [onTap = std::move(onTap)](Ref*) { onTap(); });
    const Size size = item->getContentSize();
    // For a picture of 200 by 300 the margin is 22.5 and the edge 7.5: the frame is 245 by 345 at
    // -22.5, the mat 230 by 330 at -15. Both hang outside the item's content size, which is why
    // layOutGrid adds the margin again through framedSize.
    const float margin = frameMargin(size), edge = std::max(size.width, size.height) * kFrameEdge;
    const Size framed = framedSize(size);
    LayerColor* frame = LayerColor::create(kFrameColour, framed.width, framed.height);
    frame->setPosition(-margin, -margin);
    item->addChild(frame, -2);
    LayerColor* mat =
        LayerColor::create(kMatColour, size.width + 2 * (margin - edge), size.height + 2 * (margin - edge));
    mat->setPosition(edge - margin, edge - margin);
    item->addChild(mat, -1);
    return item;
}

} // namespace

AlbumLayer* AlbumLayer::open(Layer* opener)
{
    if (!opener || !opener->getParent()) {
        log("AlbumLayer: nothing to open the album over");
        return nullptr;
    }
    // The opener is covered only after init has succeeded, so a failed album leaves it visible and
    // in control.
    AlbumLayer* album = autoreleaseIfInitialised(new AlbumLayer(), [](AlbumLayer& a) { return a.init(); });
    if (album) album->cover(opener);
    return album;
}

bool AlbumLayer::init()
{
    if (!Layer::init()) return false;
    const Size window = winSize();
    setContentSize(window);
    // The opener is hidden beneath: the album's own colour fills the surface to its edges.
    if (LayerColor* backdrop = LayerColor::create(kBackdrop, window.width, window.height)) {
        backdrop->setCoversSurface(true);
        addChild(backdrop);
    }

    if (Label* title = Label::create("My Album", kFont, fontSize(kTitleSize))) {
        title->setColor(kTitleColour);
        title->setPosition(window.width * 0.5f, window.height * kTitleHeight);
        addChild(title);
    }
    backButton_ = MenuItemImage::create("Buttons/back.png", "Buttons/back.png", [this](Ref*) { backCallback(); });
    backButton_->setPosition(backButton_->getContentSize().width * 0.5f, window.height * kBackHeight);
    bin_ = MenuItemImage::create("Buttons/buttonBin.png", "Buttons/buttonBin.png", [this](Ref*) { askToRemove(); });
    bin_->setPosition(window.width * 0.5f, window.height * kBinHeight);
    bin_->setVisible(false);
    Menu* menu = Menu::create(backButton_, bin_);
    menu->setPosition(0, 0);
    addChild(menu, 2);

    const Size view(window.width * (1 - 2 * kGridSide), window.height * (kGridTop - kGridBottom));
    grid_ = ScrollView::create(view);
    grid_->setDirection(ScrollDirection::Vertical);
    grid_->setBounceable(true);
    grid_->setPosition(window.width * kGridSide, window.height * kGridBottom);
    addChild(grid_);

    largePicture_ = Sprite::create();
    largePicture_->setPosition(window.width * 0.5f, window.height * kLargeCentre);
    largePicture_->setVisible(false);
    addChild(largePicture_);

    setKeypadEnabled(true);
    // Comes last because it puts its menu into grid_, which must exist by then.
    fillGrid();
    return true;
}

AlbumLayer::~AlbumLayer() = default;

void AlbumLayer::cover(Layer* opener)
{
    opener_ = opener;
    // The opener's own settings are noted before they are switched off, so that close() restores
    // them as they were and does not turn on keys the opener never took.
    openerTouches_ = opener->isTouchEnabled();
    openerKeys_ = opener->isKeypadEnabled();
    opener->setTouchEnabled(false);
    opener->setKeypadEnabled(false);
    opener->setVisible(false);
    // The album becomes a sibling of the opener, not a child, or it would be hidden along with it.
    opener->getParent()->addChild(this, kAlbumZ);
}

void AlbumLayer::close()
{
    if (opener_) {
        opener_->setVisible(true);
        opener_->setTouchEnabled(openerTouches_);
        opener_->setKeypadEnabled(openerKeys_);
        opener_ = nullptr;
    }
    // Must stay last: leaving the parent may drop the final reference to the album.
    removeFromParent();
}

void AlbumLayer::backCallback()
{
    SoundManager::sharedSoundManager()->playButtonClick();
    if (isShowingOne()) {
        showGrid();
    } else {
        close();
    }
}

// While the gate is up the device key is the gate's alone.
void AlbumLayer::keyBackClicked() { backCallback(); }

void AlbumLayer::fillGrid()
{
    // The thumbnails' buttons go with their menu, so the plain pointers in thumbnails_ are cleared
    // in the same pass. On the first fill there is neither menu nor note.
    if (gridMenu_) gridMenu_->removeFromParent();
    if (emptyNote_) emptyNote_->removeFromParent();
    emptyNote_ = nullptr;
    shown_.clear();
    thumbnails_.clear();
    gridMenu_ = Menu::create();
    gridMenu_->setPosition(0, 0);
    grid_->addChild(gridMenu_);

    const Size view = grid_->getViewSize();
    // Read at the size of the larger cells, so both layouts show them without enlarging.
    const float scale = Director::getInstance()->getContentScaleFactor();
    // In pixels, for two columns because the count is not known yet. A view 920 wide at scale 1
    // asks for 404 by 526.
    const float wide = view.width / kFewColumns * kThumbnailFill * scale;
    // A read asked for before this one (a portrait removed meanwhile) has nothing more to show.
    const unsigned read = ++reads_;
    loading_ = true;
    // Checked at each delivery, not when the read is posted: the layer may be gone, out of the
    // running scene or already filling again. If the first read is still delivering when a removal
    // starts the second, its thumbnails and its end are ignored, and loading_ stays set until the
    // second is done.
    const auto current = [album = handles_.handle(), read]() -> AlbumLayer* {
        AlbumLayer* layer = album.get();
        return layer && layer->reads_ == read && layer->isRunning() ? layer : nullptr;
    };
    PortraitAlbum::shared()->loadThumbnails(static_cast<int>(wide), static_cast<int>(wide * kCellAspect),
                                            {[current](PortraitAlbum::Thumbnail thumbnail) {
                                                 if (AlbumLayer* layer = current()) layer->addThumbnail(thumbnail);
                                             },
                                             [current] {
                                                 if (AlbumLayer* layer = current()) {
                                                     // Cleared before the layout, which adds the empty
                                                     // note only when nothing is loading. With no
                                                     // thumbnails at all, this is the only layout that
                                                     // runs.
                                                     layer->loading_ = false;
                                                     layer->layOutGrid();
                                                 }
                                             }});
}

void AlbumLayer::addThumbnail(PortraitAlbum::Thumbnail& thumbnail)
{
    // The index is the place the name is about to take. A thumbnail that gets no button enters
    // neither list, so an index means the same portrait in both.
    const int index = static_cast<int>(shown_.size());
    MenuItem* item = framedThumbnail(thumbnail, [this, index] { showOne(index); });
    if (!item) return;
    shown_.push_back(thumbnail.name);
    thumbnails_.push_back(item);
    gridMenu_->addChild(item);
    layOutGrid();
}

void AlbumLayer::layOutGrid()
{
    const Size view = grid_->getViewSize();
    const int count = static_cast<int>(thumbnails_.size());
    // Four portraits stand in two columns; the fifth to arrive changes the grid to three, and all
    // the earlier ones are moved and scaled anew.
    const int columns = static_cast<std::size_t>(count) <= kFew ? kFewColumns : kColumns;
    const float cellWide = view.width / static_cast<float>(columns);
    const float cellHigh = cellWide * kCellAspect;
    // Rows from the top, each centred; the whole grid centred in the page when it fits.
    const int rows = (count + columns - 1) / columns;
    const float gridHigh = static_cast<float>(rows) * cellHigh;
    // Heights count upwards from the bottom. A grid 500 high in a view of 700 has its top at 600,
    // leaving 100 above and below; one 900 high makes the content 900 and starts at its top.
    const float contentHigh = std::max(view.height, gridHigh);
    const float top = contentHigh - (contentHigh - gridHigh) * 0.5f;
    for (int i = 0; i < count; ++i) {
        MenuItem* item = thumbnails_[static_cast<std::size_t>(i)];
        const Size framed = framedSize(item->getContentSize());
        // Measured with the frame, and capped at 1 so that a small picture is never enlarged.
        item->setScale(std::min(
            1.0f, std::min(cellWide * kThumbnailFill / framed.width, cellHigh * kThumbnailFill / framed.height)));
        // With five portraits and a view 900 wide, the second row holds two cells of 300, starts
        // at 150 and has its centres at 300 and 600.
        const int row = i / columns, inRow = std::min(columns, count - row * columns);
        const float left = (view.width - static_cast<float>(inRow) * cellWide) * 0.5f;
        item->setPosition(left + (static_cast<float>(i % columns) + 0.5f) * cellWide,
                          top - (static_cast<float>(row) + 0.5f) * cellHigh);
    }
    grid_->setContentSize(Size(view.width, contentHigh));
    // Set by every layout, so the scroll position returns here each time a thumbnail arrives.
    grid_->setContentOffset(grid_->minContainerOffset());

    // While loading, an empty list only means that nothing has arrived yet. The note also appears
    // when there are files but none could be shown.
    if (thumbnails_.empty() && !loading_ && !emptyNote_) {
        emptyNote_ = Label::create("No portraits yet", kFont, fontSize(kTitleSize * 0.6f));
        if (emptyNote_) {
            emptyNote_->setColor(kTitleColour);
            emptyNote_->setPosition(winSize().width * 0.5f, winSize().height * 0.45f);
            addChild(emptyNote_);
        }
    }
}

void AlbumLayer::showOne(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= shown_.size()) return;
    const std::string& name = shown_[static_cast<std::size_t>(index)];
    // Read and decoded right here, unlike the thumbnails. If that fails, the grid stays as it is
    // and no click is heard.
    std::optional<PortraitAlbum::Picture> picture = PortraitAlbum::shared()->load(name);
    if (!picture) return;
    Texture* texture = Texture::create(picture->wide, picture->high, std::move(picture->rgba), name);
    if (!texture) return;
    SoundManager::sharedSoundManager()->playButtonClick();
    showing_ = index;
    // The texture is set before the scale, which is worked out from the new picture's size. In a
    // window of 1000 by 1600, a picture of 800 by 1200 gives 0.83 by height and 1.125 by width;
    // the smaller is used, so it fits both ways.
    largePicture_->setTexture(texture);
    const Size window = winSize();
    largePicture_->setScale(std::min(window.height * kLargeHeight / largePicture_->getContentSize().height,
                                     window.width * 0.9f / largePicture_->getContentSize().width));
    largePicture_->setVisible(true);
    bin_->setVisible(true);
    grid_->setVisible(false);
    grid_->setTouchEnabled(false);
}

void AlbumLayer::showGrid()
{
    showing_ = -1;
    largePicture_->setVisible(false);
    // Lets the sprite give up the full-size picture while only the grid is on show.
    largePicture_->setTexture(nullptr);
    bin_->setVisible(false);
    grid_->setVisible(true);
    grid_->setTouchEnabled(true);
}

// Removing a kept portrait is a grown-up's choice in every mode; a gate closed without the
// answer leaves the album as it was.
void AlbumLayer::askToRemove()
{
    // A second tap on the bin while the gate is up does nothing, so there is one gate at a time.
    if (!isShowingOne() || isAsking()) return;
    SoundManager::sharedSoundManager()->playButtonClick();
    gate_ = ParentalGate::open([album = handles_.handle()] {
        if (AlbumLayer* layer = album.get()) layer->removeShown();
    });
}

// gate_ keeps the gate object alive after it has left the scene, so it can still be asked; having
// a parent is what counts as being open.
bool AlbumLayer::isAsking() const { return gate_ && gate_->getParent(); }

void AlbumLayer::removeShown()
{
    // Checked again because the answer comes later than the tap, and without a picture on show the
    // index would be -1.
    if (!isShowingOne()) return;
    // Goes before showGrid, which resets the index, and fillGrid, which clears the names. The
    // result is not needed: the grid is filled from the folder, so a portrait that could not be
    // deleted appears again.
    PortraitAlbum::shared()->remove(shown_[static_cast<std::size_t>(showing_)]);
    showGrid();
    fillGrid();
}
