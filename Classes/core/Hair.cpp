/*
 * Builds one strand as a small tree of nodes, then changes its length, angle, look and tint in
 * place. The full create() fills the fields before build() reads them to take frames from a shared
 * sheet and hang the picture and sheen on the strand layer. The setters skip nodes that do not
 * exist, so they also work on a strand from the plain create(). Picture names follow the record's
 * type but frames follow hairType_, so a change of look updates both.
 */
#include "core/Hair.h"

#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/TextureCache.h"

#include <cmath>

using namespace engine;

namespace {

// A strand hangs from a point near the top of its picture.
constexpr Point kHangingPoint{0.5f, 0.87f};
// The reach box starts a little below the root, so a finger right at the root misses.
constexpr float kReachOffset = 0.05f;
// The pictures of a look, "%s" standing for its folder.
constexpr const char* kPicture = "Hair/%s/white.png";
constexpr const char* kOverlay = "Hair/%s/trans.png";
// Untinted shine over the tinted picture, so that dark colours keep their highlights.
constexpr const char* kSheen = "Hair/%s/sheen.png";
constexpr const char* kSheet = "Hair";
// The sheet is filled in this order and pictureIndex() counts from the enum's value, so the values
// must run from 1 without gaps, in the order listed here.
constexpr TypeHair kTypes[] = {TypeHair::Straight, TypeHair::FullCurl};

// The pattern must contain "%s", or find() gives npos and replace() throws. With "full_curl",
// kPicture becomes "Hair/full_curl/white.png".
std::string inFolder(const char* pattern, const std::string& folder)
{
    std::string name = pattern;
    return name.replace(name.find("%s"), 2, folder);
}

// A look's picture, overlay and sheen in the sheet, which holds them look by look.
constexpr std::size_t kPicturesPerLook = 3;
// Straight (1) starts at frame 0 and FullCurl (2) at frame 3, so the full curl's overlay is 4 and
// its sheen 5.
std::size_t pictureIndex(TypeHair type) { return (static_cast<std::size_t>(type) - 1) * kPicturesPerLook; }
std::size_t overlayIndex(TypeHair type) { return pictureIndex(type) + 1; }
std::size_t sheenIndex(TypeHair type) { return pictureIndex(type) + 2; }

} // namespace

Hair* Hair::create()
{
    return autoreleaseIfInitialised(new Hair(), [](Hair& hair) { return hair.init(); });
}

Hair* Hair::create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                   float scale, const std::string& extraText, const Color3B& colour, float rotation, float size,
                   const Point& root, std::int32_t drawOrder)
{
    Hair* hair = create();
    if (!hair) return nullptr;
    hair->setRecord(name, category, type, locked);
    hair->setItemScale(scale);
    hair->setExtraText(extraText);
    hair->hairType_ = TypeHair::Straight;
    hair->rotation_ = rotation;
    hair->size_ = size;
    hair->colour_ = colour;
    hair->root_ = root;
    hair->drawOrder_ = drawOrder;
    return hair->build() ? hair : nullptr;
}

SpriteSheet* Hair::pictures()
{
    static const std::vector<std::string> files = [] {
        std::vector<std::string> names;
        for (TypeHair type : kTypes) {
            names.push_back(inFolder(kPicture, folderOf(type)));
            names.push_back(inFolder(kOverlay, folderOf(type)));
            names.push_back(inFolder(kSheen, folderOf(type)));
        }
        return names;
    }();
    return TextureCache::getInstance()->addSpriteSheet(kSheet, files);
}

bool Hair::build()
{
    sheet_ = pictures();
    SpriteFrame* frame = sheet_ ? sheet_->getFrame(pictureIndex(hairType_)) : nullptr;
    strandSprite_ = frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
    // An empty sprite stands in for a missing picture, so the rest of build() still has a node to
    // tint and place.
    if (!strandSprite_) {
        log("Hair: no picture \"%s\"; the strand is drawn blank", getInGameImageName().c_str());
        strandSprite_ = Sprite::create();
    }
    // Has no frame or parent yet: setHairType() gives it both when the look first changes.
    overlay_ = Sprite::create();
    SpriteFrame* sheen = sheet_ ? sheet_->getFrame(sheenIndex(hairType_)) : nullptr;
    if (!sheen) log("Hair: no sheen \"%s\"; the strand shows its tint alone", inFolder(kSheen, getType()).c_str());
    sheen_ = sheen ? Sprite::createWithSpriteFrame(sheen) : nullptr;
    if (!strandSprite_ || !overlay_) return false;
    strandSprite_->setColor(colour_);
    const Size picture = strandSprite_->getContentSize();
    setContentSize(picture);

    strandLayer_ = LayerColor::create(Color4B(Color3B::white(), 0), picture.width, picture.height);
    reachLayer_ = LayerColor::create(Color4B(Color3B::black(), 0), picture.width, picture.height);
    if (!strandLayer_ || !reachLayer_) return false;
    setHairSize(size_);
    strandLayer_->setPosition(Point());
    setRotation(rotation_);
    setAnchorPoint(kHangingPoint);

    reachLayer_->setPosition(Point(0, kReachOffset * strandLayer_->getContentSize().height));
    addChild(reachLayer_);
    addChild(strandLayer_);
    strandSprite_->setPosition(Point(picture.width * 0.5f, picture.height * 0.5f));
    strandLayer_->addChild(strandSprite_);
    // Added after the strand sprite, so it is drawn over that sprite and over the overlay, which
    // becomes the sprite's child.
    if (sheen_) {
        sheen_->setPosition(strandSprite_->getPosition());
        strandLayer_->addChild(sheen_);
    }

    setScale(size_);
    setRotation(rotation_);
    return true;
}

void Hair::setHairSize(float size)
{
    size_ = size;
    if (strandLayer_) strandLayer_->setScaleY(size);
    markChanged();
}

void Hair::setRotation(float angle)
{
    if (!std::isfinite(angle)) {
        log("Hair::setRotation: angle %f is not a number of degrees; the strand keeps its angle", angle);
        return;
    }
    // fmod rather than adding and subtracting 360 in a loop: a huge angle would never get there.
    rotation_ = std::fmod(angle, 360.0f);
    // fmod keeps the sign of its first argument: 750 gives 30, but -750 gives -30 and becomes 330
    // here.
    if (rotation_ < 0) rotation_ += 360;
    // Adding 360 to a tiny negative such as -0.000001 rounds to exactly 360 in float, which lies
    // outside the range.
    if (rotation_ >= 360) rotation_ = 0;
    if (strandLayer_) strandLayer_->setRotation(angle);
    markChanged();
}

float Hair::getDrawnRotation() const
{
    // The sum is not normalised: a layer at 350 with a drawn turn of 20 gives 370.
    return strandLayer_ ? strandLayer_->getRotation() + strandLayer_->getDrawnTurn() : 0;
}

void Hair::setTint(const Color3B& tint)
{
    if (strandSprite_) strandSprite_->setColor(tint);
    markChanged();
}

void Hair::setHairType(TypeHair type)
{
    const char* folder = folderOf(type);
    if (!folder) {
        log("Hair::setHairType: no hair type %d; the strand keeps its look", static_cast<int>(type));
        return;
    }
    if (type == hairType_) return;
    hairType_ = type;
    // The record changes before the frames, because the image names logged below are built from
    // its type.
    setRecord(getName(), getCategory(), folder, isLocked());
    if (!strandSprite_ || !overlay_) return;
    if (SpriteFrame* picture = sheet_ ? sheet_->getFrame(pictureIndex(type)) : nullptr) {
        strandSprite_->setSpriteFrame(picture);
    } else {
        log("Hair: no picture \"%s\"; the strand keeps its old one", getInGameImageName().c_str());
    }
    SpriteFrame* sheen = sheet_ ? sheet_->getFrame(sheenIndex(type)) : nullptr;
    if (sheen_ && sheen) sheen_->setSpriteFrame(sheen);
    SpriteFrame* overlay = sheet_ ? sheet_->getFrame(overlayIndex(type)) : nullptr;
    if (!overlay) {
        log("Hair: no overlay \"%s\"", getAlphaImageName().c_str());
        // The old look's overlay must not stay over the new picture. overlay_ keeps its sprite
        // alive, so a later change that finds a frame can attach it again.
        strandSprite_->removeAllChildren();
        return;
    }
    overlay_->setSpriteFrame(overlay);
    const Size under = strandSprite_->getContentSize();
    overlay_->setPosition(Point(under.width * 0.5f, under.height * 0.5f));
    // Once attached, the overlay stays the sprite's child and later changes of look only swap its
    // frame.
    if (overlay_->getParent() != strandSprite_) {
        strandSprite_->removeAllChildren();
        strandSprite_->addChild(overlay_);
    }
}

std::string Hair::getInGameImageName() const { return inFolder(kPicture, getType()); }

std::string Hair::getGridImageName() const { return getInGameImageName(); }

std::string Hair::getAlphaImageName() const { return inFolder(kOverlay, getType()); }

// Gives nullptr for a value outside the enum, which setHairType() uses to refuse it. pictures()
// passes the result on as a std::string, so kTypes may hold only values that have a case here.
const char* Hair::folderOf(TypeHair type)
{
    switch (type) {
    case TypeHair::Straight: return "straight";
    case TypeHair::FullCurl: return "full_curl";
    }
    return nullptr;
}
