/*
 * Keeps a menu item's look in step with its enabled and selected flags, and fires its call-back
 * when activated. The base class stores the flags and the call-back; the picture and label
 * variants let it change a flag first, then refresh what they show from the new state. Picture
 * items keep up to three children attached and switch their visibility, while label items recolour
 * a single child. The content size comes from the normal picture or the label, and so decides the
 * touch area through the bounding box.
 */
#include "engine/nodes/MenuItem.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

constexpr Color3B kDisabledLabelColor{126, 126, 126};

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

void MenuItem::activate()
{
    if (!enabled_ || !callback_) return;
    // The call-back may remove the item or replace its own call-back.
    RefPtr<MenuItem> keep(this);
    // A copy runs, because assigning a new call-back from inside the call would otherwise destroy
    // the function being executed.
    MenuCallback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

// The selected flag is left alone, so an item switched off and on again while held is still
// selected.
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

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
    // Each slot needs its own node. If one node is passed as both normal and selected, the second
    // call finds it already parented here and refuses it, leaving the selected slot empty so that
    // the normal picture serves both states.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image)
{
    if (image == slot.get()) return;
    if (image && image->getParent() == this) {
        logMisuse("MenuItemSprite: one picture cannot serve two states; ignored");
        return;
    }
    if (slot) removeChild(slot, true);
    // The slot takes its reference before the picture leaves its former parent, which may hold the
    // only other one.
    slot = image;
    if (image) {
        if (image->getParent()) {
            logMisuse("MenuItemSprite: the picture already has a parent; taken from it");
            // Detaching comes first because addChild refuses a node that has a parent. Passing
            // false keeps the picture's actions and scheduled calls.
            image->removeFromParent(false);
        }
        addChild(image);
        image->setAnchorPoint(Point());
        image->setPosition(Point());
        // The item passes its tint on only when it changes, so a newcomer must be given the
        // current values here.
        image->setOpacity(getOpacity());
        image->setColor(getColor());
    }
    showCurrentImage();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(normal_, image);
    // Reads the slot rather than the argument, so a refused picture leaves the size matching the
    // one still held. No picture gives a zero size.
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
    // Being disabled outranks being selected: an item that is both, but has no disabled picture,
    // shows the normal one and not the selected one.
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
    // Hidden pictures are tinted too, so a later change of state only has to switch visibility.
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (!image) continue;
        image->setOpacity(getOpacity());
        image->setColor(getColor());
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
    // A failed load or an empty name keeps the present picture. The Node pointer selects the
    // inherited overload, so this does not call itself.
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
    // New text can change the label's size, and the touch area must follow it.
    fitLabel();
}

void MenuItemLabel::fitLabel() { setContentSize(label_->getContentSize()); }

void MenuItemLabel::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateColor();
}

void MenuItemLabel::updateColor()
{
    if (!label_) return;
    label_->setOpacity(getOpacity());
    // Only the label turns grey; the item keeps its own colour, which returns when it is enabled
    // again.
    label_->setColor(isEnabled() ? getColor() : kDisabledLabelColor);
}

} // namespace engine
