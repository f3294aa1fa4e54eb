/*
 * Turns presses into a call-back, a sound and an animated look, for bare items and for items that
 * show pictures or a label. selected() and unselected() set a target scale, the scheduled
 * stepPress() moves the drawn scale towards it, and each step calls the virtual updateColor(),
 * where the sprite and label classes tint their children. visit() applies that scale to the
 * drawing alone, so touchArea() does not shrink with it. The press sound and the minimum touch
 * size are shared by all items. An init method has to succeed before an item is used.
 */
#include "engine/nodes/MenuItem.h"

#include "engine/actions/ActionEase.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Log.h"

#include <algorithm>

namespace engine {

namespace {

constexpr Color3B kDisabledLabelColor{126, 126, 126};
// A finger sinks the item at once and it springs back with a little overshoot.
constexpr float kSinkTime = 0.05f;
constexpr float kSpringTime = 0.25f;
// Names the one timer of the pressed look; pressTo() starts it, and stepPress() and onExit() stop
// it by the same key.
const char* const kPressKey = "menu-item-pressed-look";

std::function<void()>& pressSound()
{
    // Built on first use, so it can be set during static initialisation whatever the order of the
    // files.
    static std::function<void()> sound;
    return sound;
}

struct MinimumTouch {
    Size size;
    float canvasWidth = 0;
};

MinimumTouch& minimumTouch()
{
    static MinimumTouch least;
    return least;
}

} // namespace

// ---- MenuItem

MenuItem* MenuItem::create(MenuCallback callback)
{
    return autoreleaseIfInitialised(new MenuItem(),
                                    [&](MenuItem& item) { return item.initWithCallback(std::move(callback)); });
}

bool MenuItem::initWithCallback(MenuCallback callback)
{
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::setPressSound(std::function<void()> sound) { pressSound() = std::move(sound); }

void MenuItem::setMinimumTouchSize(const Size& size, float canvasWidth) { minimumTouch() = {size, canvasWidth}; }

Size MenuItem::getMinimumTouchSize()
{
    const MinimumTouch& least = minimumTouch();
    // A canvas width of zero, the default, means no minimum; the negated test also turns away NaN
    // and keeps the division below from a zero divisor.
    if (!(least.canvasWidth > 0)) return Size();
    // Worked out afresh on each call, so it follows the window: 40 x 40 on a canvas 300 wide
    // becomes 80 x 80 in a window 600 wide.
    return least.size * (Director::getInstance()->getWinSize().width / least.canvasWidth);
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_) return;
    // The call-back may remove the item or replace its own call-back.
    RefPtr<MenuItem> keep(this);
    MenuCallback callback = callback_;
    AudioEngine& audio = *AudioEngine::getInstance();
    // The counter tells whether the call-back asked for an effect: 7 before and 8 after leaves the
    // press sound silent, 7 and 7 plays it.
    const unsigned requestsBefore = audio.getEffectRequests();
    callback(this);
    if (playsPressSound_ && pressSound() && audio.getEffectRequests() == requestsBefore) pressSound()();
}

void MenuItem::selected()
{
    selected_ = true;
    // A disabled item still records that it is held, but does not sink.
    if (enabled_ && pressedLook_) pressTo(kPressedScale);
}

void MenuItem::unselected()
{
    selected_ = false;
    pressTo(1);
}

void MenuItem::setEnabled(bool enabled)
{
    // The selected flag is left alone, so an item switched off while held springs back yet still
    // reports isSelected().
    enabled_ = enabled;
    if (!enabled) pressTo(1);
}

void MenuItem::setPressedLook(bool on)
{
    pressedLook_ = on;
    if (!on) pressTo(1);
}

Rect MenuItem::touchArea() const
{
    Rect box = getWorldBoundingBox();
    if (touchSize_.width > 0 || touchSize_.height > 0) {
        const Size size = getContentSize();
        // Each side grows on its own: a 40 x 40 item with a touch size of 100 x 0 gets the local
        // box (-30, 0, 100, 40). As it is in local points, the item's and its parents' scale and
        // rotation apply to it.
        const Size own(std::max(size.width, touchSize_.width), std::max(size.height, touchSize_.height));
        const Rect local((size.width - own.width) / 2, (size.height - own.height) / 2, own.width, own.height);
        box = getNodeToWorldTransform().applyToRect(local);
    }
    const Size least = getMinimumTouchSize();
    // The minimum is in world points, so it is compared after the transform. A 40 x 100 box with a
    // minimum of 60 x 60 becomes 60 x 100 about the same centre.
    const float width = std::max(box.size.width, least.width);
    const float height = std::max(box.size.height, least.height);
    return Rect(box.midX() - width / 2, box.midY() - height / 2, width, height);
}

void MenuItem::pressTo(float scale)
{
    // Nothing to do when the look is already there, or is on its way with a timer to bring it in;
    // restarting would stretch the movement.
    if (scale == pressTarget_ && (scale == pressScale_ || isRunning())) return;
    // Starts from the scale drawn now, so a release half-way down, at 0.95, springs back from 0.95
    // without a jump.
    pressFrom_ = pressScale_;
    pressTarget_ = scale;
    pressElapsed_ = 0;
    // Off the stage nothing would step it: it takes its place at once.
    if (!isRunning()) {
        pressScale_ = scale;
        updateColor();
        return;
    }
    schedule([this](float dt) { stepPress(dt); }, 0, kPressKey);
}

// Nothing steps a look off the stage: one taken off half-way comes back at its end.
void MenuItem::onExit()
{
    ColoredNode::onExit();
    unschedule(kPressKey);
    // The target is kept, not reset to 1: an item that leaves while still held stays at the
    // pressed scale until unselected().
    pressScale_ = pressTarget_;
    updateColor();
}

void MenuItem::stepPress(float dt)
{
    const bool sinking = pressTarget_ < pressFrom_;
    const float duration = sinking ? kSinkTime : kSpringTime;
    // Capped at the duration, so a long frame lands on the end and t stays within 0 to 1.
    pressElapsed_ = std::min(duration, pressElapsed_ + dt);
    const float t = pressElapsed_ / duration;
    const float eased = sinking ? t : ease(EaseCurve::BackOut, t, 0);
    // Half-way through sinking from 1 to 0.9 this gives 0.95. On the way back eased passes 1 for a
    // while, which takes the scale a little above 1.
    pressScale_ = pressFrom_ + (pressTarget_ - pressFrom_) * eased;
    updateColor();
    if (pressElapsed_ >= duration) {
        // Sets the exact value, since the sum above may miss it by a rounding error and visit()
        // and pressTo() compare scales with ==.
        pressScale_ = pressTarget_;
        unschedule(kPressKey);
    }
}

Color3B MenuItem::shownColor(const Color3B& color) const
{
    // Darkest when sunk all the way; the spring's overshoot shows no lighter than at rest.
    const float depth = std::clamp((1 - pressScale_) / (1 - kPressedScale), 0.0f, 1.0f);
    // At scale 0.95 depth is 0.5 and keep 0.9, so a channel of 200 shows as 180; fully sunk it
    // shows as 160. Without the clamp an overshoot would push keep above 1 and a bright channel
    // past 255.
    const float keep = 1 - (1 - kPressedShade) * depth;
    auto channel = [keep](std::uint8_t c) { return static_cast<std::uint8_t>(c * keep + 0.5f); };
    return Color3B{channel(color.r), channel(color.g), channel(color.b)};
}

// Drawn scaled about its centre while pressed, so its place, its actions and its hit test
// stay as they are.
void MenuItem::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (pressScale_ == 1) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    const Size size = getContentSize();
    const Point centre = getNodeToParentTransform().apply(Point(size.width / 2, size.height / 2));
    const float s = pressScale_;
    // Scales in the parent's space and shifts so that the centre stays put: with s = 0.9 and
    // centre.x = 100 the shift is 10, so x = 100 maps to 100 and x = 120 to 118. It has to be
    // applied before parentToWorld.
    const AffineTransform press{s, 0, 0, s, centre.x * (1 - s), centre.y * (1 - s)};
    Node::visit(renderer, parentToWorld.after(press));
}

// ---- MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback callback)
{
    return autoreleaseIfInitialised(new MenuItemSprite(), [&](MenuItemSprite& item) {
        return item.initWithNodes(normal, selected, disabled, std::move(callback));
    });
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback)
{
    return create(normal, selected, nullptr, std::move(callback));
}

bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, Node* disabled, MenuCallback callback)
{
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image)
{
    if (image == slot.get()) return;
    // A picture that is already a child here would be serving another state; the slot keeps what
    // it had.
    if (image && image->getParent() == this) {
        logMisuse("MenuItemSprite: one picture cannot serve two states; ignored");
        return;
    }
    if (slot) removeChild(slot, true);
    // Takes hold of the new picture before it leaves its old parent below, which may have been its
    // only owner. The old parent has to go first because addChild() refuses a child that has one.
    slot = image;
    if (image) {
        if (image->getParent()) {
            logMisuse("MenuItemSprite: the picture already has a parent; taken from it");
            image->removeFromParent(false);
        }
        addChild(image);
        image->setAnchorPoint(Point());
        image->setPosition(Point());
        // A picture set while the item is tinted, faded or held takes on that look at once.
        image->setOpacity(getOpacity());
        image->setColor(shownColor(getColor()));
    }
    showCurrentImage();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(normal_, image);
    // The size is read here only; a picture resized later does not resize the item.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::selected()
{
    MenuItem::selected();
    showCurrentImage();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    showCurrentImage();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    showCurrentImage();
}

// Exactly one picture shows: the one for the current state, or the normal one in its place.
void MenuItemSprite::showCurrentImage()
{
    Node* shown = normal_;
    // Being disabled outranks being held. isSelected() is needed for the state, because selected_
    // in this class is the picture, not the base class's flag.
    if (!isEnabled() && disabled_) {
        shown = disabled_;
    } else if (isEnabled() && isSelected() && selected_) {
        shown = selected_;
    }
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::updateColor()
{
    // Hidden pictures are tinted too, so showCurrentImage() only has to switch visibility.
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (!image) continue;
        image->setOpacity(getOpacity());
        image->setColor(shownColor(getColor()));
    }
}

// ---- MenuItemImage

namespace {

Node* pictureOrNothing(const std::string& file, FromSheet fromSheet)
{
    if (file.empty()) return nullptr;
    Sprite* sprite = Sprite::create(file, fromSheet);
    if (!sprite) log("MenuItemImage: cannot load the picture %s", file.c_str());
    return sprite;
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, MenuCallback callback, FromSheet fromSheet)
{
    Node* normal = pictureOrNothing(normalFile, fromSheet);
    // Covers both an empty name and a failed load, so the other states have a normal picture to
    // fall back on.
    if (!normal) normal = Sprite::create();
    Node* selected = pictureOrNothing(selectedFile, fromSheet);
    Node* disabled = pictureOrNothing(disabledFile, fromSheet);
    return autoreleaseIfInitialised(new MenuItemImage(), [&](MenuItemImage& item) {
        return item.initWithNodes(normal, selected, disabled, std::move(callback));
    });
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     MenuCallback callback)
{
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

void MenuItemImage::setNormalImage(const std::string& file)
{
    // A file that cannot be loaded leaves the present picture in place.
    if (Node* picture = pictureOrNothing(file, FromSheet::WhenDeclared)) setNormalImage(picture);
}

// ---- MenuItemLabel

MenuItemLabel* MenuItemLabel::create(Label* label, MenuCallback callback)
{
    return autoreleaseIfInitialised(
        new MenuItemLabel(), [&](MenuItemLabel& item) { return item.initWithLabel(label, std::move(callback)); });
}

bool MenuItemLabel::initWithLabel(Label* label, MenuCallback callback)
{
    // Refusing a null label here is what lets setString() and fitLabel() use label_ unchecked.
    if (!label) {
        logMisuse("MenuItemLabel: no label given");
        return false;
    }
    if (!initWithCallback(std::move(callback))) return false;
    if (label->getParent()) label->removeFromParent(false);
    label_ = label;
    addChild(label);
    label->setAnchorPoint(Point());
    label->setPosition(Point());
    setColor(label->getColor());
    setOpacity(label->getOpacity());
    fitLabel();
    return true;
}

void MenuItemLabel::setString(const std::string& text)
{
    label_->setString(text);
    // The item's box, and with it the touch area, has to follow the new text; the centred anchor
    // makes it grow evenly to both sides.
    fitLabel();
}

void MenuItemLabel::fitLabel() { setContentSize(label_->getContentSize()); }

void MenuItemLabel::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // Needed because the base class recolours only through pressTo(), which returns early for an
    // item at rest.
    updateColor();
}

void MenuItemLabel::updateColor()
{
    if (!label_) return;
    label_->setOpacity(getOpacity());
    // The disabled grey replaces the item's own colour without changing it, so switching the item
    // on again brings that colour back.
    label_->setColor(isEnabled() ? shownColor(getColor()) : kDisabledLabelColor);
}

} // namespace engine
