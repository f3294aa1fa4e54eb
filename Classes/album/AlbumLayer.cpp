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
#include "engine/services/Image.h"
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

Size winSize() { return Director::getInstance()->getWinSize(); }
float fontSize(float size) { return size / Director::getInstance()->getContentScaleFactor(); }

} // namespace

AlbumLayer* AlbumLayer::open(Layer* opener)
{
    if (!opener || !opener->getParent()) {
        log("AlbumLayer: nothing to open the album over");
        return nullptr;
    }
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
    fillGrid();
    return true;
}

AlbumLayer::~AlbumLayer() = default;

void AlbumLayer::cover(Layer* opener)
{
    opener_ = opener;
    openerTouches_ = opener->isTouchEnabled();
    openerKeys_ = opener->isKeypadEnabled();
    opener->setTouchEnabled(false);
    opener->setKeypadEnabled(false);
    opener->setVisible(false);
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

void AlbumLayer::keyBackClicked()
{
    // The gate takes every touch but not the device key: the album stays as it is beneath it.
    if (!isAsking()) backCallback();
}

void AlbumLayer::fillGrid()
{
    PortraitAlbum* album = PortraitAlbum::shared();
    // What is still being written shows once it is there.
    album->finishWriting();
    if (gridMenu_) gridMenu_->removeFromParent();
    if (emptyNote_) emptyNote_->removeFromParent();
    gridMenu_ = nullptr;
    emptyNote_ = nullptr;
    shown_.clear();
    thumbnails_.clear();

    const Size view = grid_->getViewSize();
    const float cellWide = view.width / kColumns;
    const float cellHigh = cellWide * kCellAspect;
    for (const std::string& name : album->portraits()) {
        const std::optional<Image> image = album->load(name);
        if (!image) continue;
        Texture* small = thumbnailOf(*image, cellWide * kThumbnailFill, name);
        Sprite* normal = small ? Sprite::createWithTexture(small) : nullptr;
        Sprite* pressed = small ? Sprite::createWithTexture(small) : nullptr;
        if (!normal || !pressed) continue;
        pressed->setColor(Color3B(220, 220, 220));
        const int index = static_cast<int>(shown_.size());
        MenuItemSprite* item = MenuItemSprite::create(normal, pressed, [this, index](Ref*) { showOne(index); });
        const float fit = std::min(cellWide * kThumbnailFill / item->getContentSize().width,
                                   cellHigh * kThumbnailFill / item->getContentSize().height);
        item->setScale(std::min(1.0f, fit));
        shown_.push_back(name);
        thumbnails_.push_back(item);
    }
    const int rows = (static_cast<int>(thumbnails_.size()) + kColumns - 1) / kColumns;
    const float contentHigh = std::max(view.height, static_cast<float>(rows) * cellHigh);
    for (std::size_t i = 0; i < thumbnails_.size(); ++i) {
        const float column = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
        thumbnails_[i]->setPosition((column + 0.5f) * cellWide, contentHigh - (row + 0.5f) * cellHigh);
    }
    gridMenu_ = Menu::createWithArray(thumbnails_);
    gridMenu_->setPosition(0, 0);
    grid_->addChild(gridMenu_);
    grid_->setContentSize(Size(view.width, contentHigh));
    grid_->setContentOffset(grid_->minContainerOffset());

    if (thumbnails_.empty()) {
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
    std::optional<Image> image = PortraitAlbum::shared()->load(shown_[static_cast<std::size_t>(index)]);
    if (!image) return;
    // The decoded picture is needed only as the texture's pixels: handed over, not copied.
    std::vector<std::uint8_t> pixels = image->takePixels();
    Texture* texture = Texture::create(image->getWidth(), image->getHeight(), std::move(pixels),
                                       shown_[static_cast<std::size_t>(index)]);
    if (!texture) return;
    SoundManager::sharedSoundManager()->playButtonClick();
    showing_ = index;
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
    largePicture_->setTexture(nullptr);
    bin_->setVisible(false);
    grid_->setVisible(true);
    grid_->setTouchEnabled(true);
}

// Removing a kept portrait is a grown-up's choice in every mode; a gate closed without the
// answer leaves the album as it was.
void AlbumLayer::askToRemove()
{
    if (!isShowingOne() || isAsking()) return;
    SoundManager::sharedSoundManager()->playButtonClick();
    gate_ = ParentalGate::open([this] { removeShown(); });
}

bool AlbumLayer::isAsking() const { return gate_ && gate_->getParent(); }

void AlbumLayer::removeShown()
{
    if (!isShowingOne()) return;
    PortraitAlbum::shared()->remove(shown_[static_cast<std::size_t>(showing_)]);
    showGrid();
    fillGrid();
}

Texture* AlbumLayer::thumbnailOf(const Image& image, float wide, const std::string& name)
{
    const int step =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(image.getWidth()) / std::max(1.0f, wide))));
    const int w = std::max(1, image.getWidth() / step), h = std::max(1, image.getHeight() / step);
    const std::vector<std::uint8_t>& from = image.getPixels();
    std::vector<std::uint8_t> to(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < step; ++dy)
                for (int dx = 0; dx < step; ++dx) {
                    const std::size_t at =
                        (static_cast<std::size_t>(y * step + dy) * static_cast<std::size_t>(image.getWidth()) +
                         static_cast<std::size_t>(x * step + dx)) *
                        4;
                    for (int c = 0; c < 4; ++c) sum[c] += from[at + static_cast<std::size_t>(c)];
                }
            const std::size_t out =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            for (int c = 0; c < 4; ++c)
                to[out + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(sum[c] / static_cast<unsigned>(step * step));
        }
    }
    return Texture::create(w, h, std::move(to), name);
}
