#include "hair/SalonUndo.h"

#include "hair/HairStyleScene.h"

#include "core/BaseItem.h"
#include "core/Player.h"
#include "core/SoundManager.h"
#include "scenes/ScreenPins.h"

#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"

using namespace engine;

namespace {

constexpr const char* kButtonPicture = "4_HairStyle/buttonUndo.png";
// Across from the HUD toggle, at its height: the left edge holds nothing else.
constexpr float kButtonInset = 0.7f;
constexpr float kButtonHeight = 0.77f;
constexpr int kButtonZ = 1;
// How the button looks while there is nothing to take back.
constexpr Color3B kOffTint{165, 165, 165};

} // namespace

void SalonUndo::addButton()
{
    button_ = MenuItemSprite::create(Sprite::create(kButtonPicture), Sprite::create(kButtonPicture),
                                     [this](Ref*) { undoLastStep(); });
    if (!button_) {
        log("SalonUndo: no undo button");
        return;
    }
    const Size window = Director::getInstance()->getWinSize();
    button_->setPosition(kButtonInset * button_->getContentSize().width, window.height * kButtonHeight);
    ScreenPins::toTopCorner(button_, true);
    Menu* menu = Menu::create(button_);
    menu->setPosition(0, 0);
    salon_.addChild(menu, kButtonZ);
    showState();
}

void SalonUndo::hideButton()
{
    if (button_) button_->setVisible(false);
}

void SalonUndo::strokeBegins()
{
    history_.open(capture());
    showState();
}

void SalonUndo::pickBegins()
{
    if (history_.isOpen()) salon_.finishStroke();
    history_.open(capture());
}

void SalonUndo::stepEnds()
{
    history_.close(capture());
    showState();
}

void SalonUndo::undoLastStep()
{
    if (history_.isOpen()) salon_.finishStroke();
    SalonLook look = capture();
    if (!history_.undo(look)) return;
    SoundManager::sharedSoundManager()->playButtonClick();
    apply(look);
    showState();
}

void SalonUndo::showState()
{
    if (!button_) return;
    // A tool's stroke in progress is a step the button can end and take back.
    const bool on = history_.canUndo() || (history_.isOpen() && salon_.toolHandler_);
    button_->setEnabled(on);
    button_->setColor(on ? Color3B::white() : kOffTint);
}

SalonLook SalonUndo::capture() const
{
    SalonLook look;
    look.strands.reserve(salon_.strands_.size());
    for (const Hair* strand : salon_.strands_) {
        const LayerColor* layer = strand->getStrandLayer();
        StrandLook s;
        s.size = strand->getHairSize();
        // The angle the layer was turned by, not the strand's normalised one, so a restored
        // strand is turned exactly as before.
        s.rotation = layer->getRotation();
        s.skewX = layer->getSkewX();
        s.skewY = layer->getSkewY();
        s.type = strand->getHairType();
        s.tint = strand->getStrandSprite()->getColor();
        s.overlaid = !strand->getStrandSprite()->getChildren().empty();
        look.strands.push_back(s);
    }
    for (std::size_t kind = 0; kind < SalonLook::kAccessoryKinds; ++kind) {
        const auto& worn = salon_.worn_[kind];
        AccessoryLook& a = look.accessories[kind];
        a.picked = worn.item;
        a.worn = salon_.wornBy(static_cast<HairStyleScene::Accessory>(kind));
        a.onGirl = worn.sprite != nullptr;
        if (worn.sprite) a.place = worn.sprite->getPosition();
        if (worn.item) a.stored = worn.item->getPosition();
    }
    if (const Sprite* addon = salon_.addonSprite_) {
        look.addon.frame = addon->getSpriteFrame();
        look.addon.picture = addon->getTexture();
        look.addon.place = addon->getPosition();
        look.addon.scale = addon->getScale();
        for (const auto& placed : salon_.player_->getPlacedAddons()) look.addon.placed += placed.get() == addon;
    }
    return look;
}

void SalonUndo::apply(const SalonLook& look)
{
    const SalonLook now = capture();
    const std::size_t count = std::min(look.strands.size(), salon_.strands_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const StrandLook& s = look.strands[i];
        if (s == now.strands[i]) continue;
        Hair* strand = salon_.strands_[i];
        strand->setHairSize(s.size);
        strand->setRotation(s.rotation);
        strand->getStrandLayer()->setSkewX(s.skewX);
        strand->getStrandLayer()->setSkewY(s.skewY);
        strand->setHairType(s.type);
        // A strand that was never restyled wears no overlay; a change of look lays one on.
        if (!s.overlaid) strand->getStrandSprite()->removeAllChildren();
        strand->setTint(s.tint);
    }
    // The skews went onto the strand layers directly.
    salon_.strands_.invalidate();
    for (std::size_t kind = 0; kind < SalonLook::kAccessoryKinds; ++kind)
        if (look.accessories[kind] != now.accessories[kind]) applyAccessory(kind, look.accessories[kind]);
    if (look.addon != now.addon) applyAddon(look.addon);
}

void SalonUndo::applyAccessory(std::size_t kind, const AccessoryLook& look)
{
    const auto accessory = static_cast<HairStyleScene::Accessory>(kind);
    auto& worn = salon_.worn_[kind];
    if (worn.sprite) {
        worn.sprite->removeFromParent();
        worn.sprite = nullptr;
    }
    worn.item = look.picked;
    salon_.wear(accessory, look.worn);
    if (look.picked) look.picked->setPosition(look.stored);
    if (!look.onGirl || !look.picked) return;
    worn.sprite = salon_.putOnGirl(accessory, look.picked);
    worn.sprite->setPosition(look.place);
}

void SalonUndo::applyAddon(const AddonLook& look)
{
    Sprite*& sprite = salon_.addonSprite_;
    RefVector<Sprite>& placed = salon_.player_->getPlacedAddons();
    if (look.placed == 0) {
        placed.clear();
        if (sprite) sprite->removeFromParent();
        sprite = nullptr;
        return;
    }
    if (!sprite) {
        // Add-ons only ever leave the girl by going back before the first one was put on.
        log("SalonUndo: no add-on sprite to restore");
        return;
    }
    if (look.frame)
        sprite->setSpriteFrame(look.frame);
    else
        sprite->setTexture(look.picture);
    sprite->setPosition(look.place);
    sprite->setScale(look.scale);
    placed.clear();
    for (std::size_t i = 0; i < look.placed; ++i) placed.pushBack(sprite);
}
