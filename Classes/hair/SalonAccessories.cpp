/*
 * Keeps one picked item and one sprite per accessory kind, plus a single add-on sprite, and hangs
 * them all on the girl's picture. Everything works through the pointers stored by attach, so
 * attach comes before any other call that touches the girl or the profile. A pick runs takeOff and
 * then putOn; a finger runs grab, drag and one of the letGo calls, which share the dragged flags.
 * Undo reads the state with lookOf and addonLook and writes it back with restore and restoreAddon.
 */
#include "hair/SalonAccessories.h"

#include "core/Caps.h"
#include "core/Flowers.h"
#include "core/Glasses.h"
#include "core/Pins.h"
#include "core/Player.h"

#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <utility>

using namespace engine;

namespace {

// Where each kind sits on the girl, as fractions of her picture, and its depth on it.
struct Placing {
    Point place;
    int depth;
};
// Indexed by Kind, so the rows must stay in the enum's order. On a picture 400 by 600 the first
// row puts the glasses at (200, 378).
constexpr Placing kPlacings[SalonAccessories::kKinds] = {
    {{0.5f, 0.63f}, 100},
    {{0.485f, 0.73f}, 99},
    {{0.485f, 0.73f}, 102},
    {{0.485f, 0.73f}, 103},
};

constexpr int kAddonZ = 4;
constexpr Point kAddonPlace{0.62f, 0.65f};
constexpr float kAddonScale = 0.7f;

} // namespace

void SalonAccessories::attach(Player* player, Sprite* girlPicture, const Size& sceneSize, std::function<Sight()> sight)
{
    player_ = player;
    girlPicture_ = girlPicture;
    sceneSize_ = sceneSize;
    sight_ = std::move(sight);
}

// The item may be null, as when restore returns to a state with nothing picked. The sprite pointer
// is cleared with the removal because it does not keep the sprite alive.
void SalonAccessories::takeOff(Kind kind, BaseItem* item)
{
    Worn& worn = worn_[index(kind)];
    worn.item = item;
    if (worn.sprite) {
        worn.sprite->removeFromParent();
        worn.sprite = nullptr;
    }
}

// Does not record the item as picked; takeOff does that, and storePlace later relies on it.
Sprite* SalonAccessories::putOn(Kind kind, BaseItem* item)
{
    wear(kind, item);
    Worn& worn = worn_[index(kind)];
    worn.sprite = hangOnGirl(kind, item);
    return worn.sprite;
}

// One sprite serves all add-ons: a later pick changes its picture and sends it back to the
// starting place. Each call still appends an entry, so the placed list can hold the same sprite
// several times, and addonLook counts those entries.
void SalonAccessories::putOnAddon(const std::string& picture)
{
    if (addonSprite_) {
        if (!addonSprite_->setTexture(picture)) log("SalonAccessories: no add-on picture \"%s\"", picture.c_str());
    } else {
        addonSprite_ = Sprite::createOrBlank(picture);
        girlPicture_->addChild(addonSprite_, kAddonZ);
    }
    player_->getPlacedAddons().pushBack(addonSprite_);
    const Size body = girlPicture_->getContentSize();
    addonSprite_->setPosition(body.width * kAddonPlace.x, body.height * kAddonPlace.y);
    addonSprite_->setScale(kAddonScale);
}

// The point is in the girl's picture, the space in which its children's bounding boxes are
// measured. Accessories are tested before add-ons, and the first kind hit wins.
SalonAccessories::Hold SalonAccessories::grab(const Point& p)
{
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        Sprite* sprite = worn_[kind].sprite;
        if (sprite && sprite->getBoundingBox().containsPoint(p)) {
            *dragged_[kind] = true;
            return Hold::Accessory;
        }
    }
    RefVector<Sprite>& placed = player_->getPlacedAddons();
    if (placed.empty()) return Hold::Nothing;
    // Goes from the newest entry to the oldest. The test lowers the unsigned index before the body
    // uses it, so three entries give 2, 1, 0 and the loop stops without wrapping.
    for (std::size_t i = placed.size(); i-- > 0;) {
        if (placed[i]->getBoundingBox().containsPoint(p)) {
            addonDragged_ = true;
            draggedAddon_ = static_cast<std::int32_t>(i);
            return Hold::Addon;
        }
    }
    return Hold::BesideAddons;
}

SalonAccessories::Hold SalonAccessories::drag(const Point& p)
{
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        if (!*dragged_[kind]) continue;
        if (Sprite* sprite = worn_[kind].sprite) {
            sprite->setPosition(p);
            storePlace(static_cast<Kind>(kind), p);
        }
        // A raised flag claims the touch even when the kind has no sprite to move.
        return Hold::Accessory;
    }
    if (!addonDragged_) return Hold::Nothing;
    RefVector<Sprite>& placed = player_->getPlacedAddons();
    // The drag remembers an index, not a sprite, so it is checked against the list as it is now.
    if (static_cast<std::size_t>(draggedAddon_) < placed.size()) placed[draggedAddon_]->setPosition(p);
    return Hold::Addon;
}

bool SalonAccessories::letGoAddon()
{
    if (!addonDragged_) return false;
    addonDragged_ = false;
    RefVector<Sprite>& placed = player_->getPlacedAddons();
    if (static_cast<std::size_t>(draggedAddon_) < placed.size()) keepInSight(placed[draggedAddon_]);
    return true;
}

void SalonAccessories::letGoAccessories()
{
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        bool& dragged = *dragged_[kind];
        if (dragged && worn_[kind].sprite) {
            keepInSight(worn_[kind].sprite);
            // Stored again after drag did so, because keepInSight may have moved the sprite.
            storePlace(static_cast<Kind>(kind), worn_[kind].sprite->getPosition());
        }
        dragged = false;
    }
}

// Needs a picked item for the kind, since the pointer is used unchecked.
void SalonAccessories::storePlace(Kind kind, const Point& p)
{
    worn_[index(kind)].item->setPosition(Point(p.x / sceneSize_.width, p.y / sceneSize_.height));
}

void SalonAccessories::keepInSight(Sprite* sprite) const
{
    const Sight sight = sight_();
    // Moved by as little as it takes; one too large to fit keeps its lower edge in sight.
    const Rect box = sprite->getWorldBoundingBox();
    // Per axis, with sight from 0 to 200: a box from 150 to 230 moves by max(-30, -150) = -30. One
    // from 50 to 350 cannot fit and moves by max(-150, -50) = -50, so its left edge lands on 0.
    Point by;
    if (box.minX() < sight.left)
        by.x = sight.left - box.minX();
    else if (box.maxX() > sight.right)
        by.x = std::max(sight.right - box.maxX(), sight.left - box.minX());
    if (box.minY() < sight.bottom)
        by.y = sight.bottom - box.minY();
    else if (box.maxY() > sight.top)
        by.y = std::max(sight.top - box.maxY(), sight.bottom - box.minY());
    if (by == Point()) return;
    Node* parent = sprite->getParent();
    // The shift is in screen points while the position is in the parent's space, so it is added in
    // world space and converted back.
    sprite->setPosition(parent->convertToNodeSpace(parent->convertToWorldSpace(sprite->getPosition()) + by));
}

Sprite* SalonAccessories::hangOnGirl(Kind kind, BaseItem* item)
{
    const Placing& placing = kPlacings[index(kind)];
    Sprite* sprite = Sprite::createOrBlank(item->getInGameImageName());
    const Size body = girlPicture_->getContentSize();
    sprite->setPosition(body.width * placing.place.x, body.height * placing.place.y);
    sprite->setAnchorPoint(Point(0.5f, 0.5f));
    girlPicture_->addChild(sprite, placing.depth);
    return sprite;
}

// A null item casts to null, which is how restore leaves the profile wearing nothing of the kind.
void SalonAccessories::wear(Kind kind, BaseItem* item)
{
    switch (kind) {
    case Kind::Glasses: player_->setGlasses(dynamic_cast<Glasses*>(item)); break;
    case Kind::Cap: player_->setCap(dynamic_cast<Caps*>(item)); break;
    case Kind::Flower: player_->setFlower(dynamic_cast<Flowers*>(item)); break;
    case Kind::Pin: player_->setPin(dynamic_cast<Pins*>(item)); break;
    }
}

BaseItem* SalonAccessories::wornBy(Kind kind) const
{
    switch (kind) {
    case Kind::Glasses: return player_->getGlasses();
    case Kind::Cap: return player_->getCap();
    case Kind::Flower: return player_->getFlower();
    case Kind::Pin: return player_->getPin();
    }
    return nullptr;
}

// Picked and worn are recorded apart because they can differ. So are the two positions: the
// sprite's is in points of the girl's picture, the item's in fractions of the scene.
AccessoryLook SalonAccessories::lookOf(Kind kind) const
{
    const Worn& worn = worn_[index(kind)];
    AccessoryLook look;
    look.picked = worn.item;
    look.worn = wornBy(kind);
    look.onGirl = worn.sprite != nullptr;
    if (worn.sprite) look.place = worn.sprite->getPosition();
    if (worn.item) look.stored = worn.item->getPosition();
    return look;
}

// Does not go through putOn, which would make the profile wear the picked item instead of the one
// recorded as worn.
void SalonAccessories::restore(Kind kind, const AccessoryLook& look)
{
    takeOff(kind, look.picked);
    wear(kind, look.worn);
    if (look.picked) look.picked->setPosition(look.stored);
    if (!look.onGirl || !look.picked) return;
    Worn& worn = worn_[index(kind)];
    worn.sprite = hangOnGirl(kind, look.picked);
    // Replaces the kind's default place, which hangOnGirl has just set.
    worn.sprite->setPosition(look.place);
}

AddonLook SalonAccessories::addonLook() const
{
    AddonLook look;
    if (const Sprite* addon = addonSprite_) {
        look.frame = addon->getSpriteFrame();
        look.picture = addon->getTexture();
        look.place = addon->getPosition();
        look.scale = addon->getScale();
        // Adds one for each entry that is this sprite; without an add-on the count stays 0, which
        // restoreAddon takes as none.
        for (const auto& placed : player_->getPlacedAddons()) look.placed += placed.get() == addon;
    }
    return look;
}

void SalonAccessories::restoreAddon(const AddonLook& look)
{
    RefVector<Sprite>& placed = player_->getPlacedAddons();
    if (look.placed == 0) {
        placed.clear();
        if (addonSprite_) addonSprite_->removeFromParent();
        addonSprite_ = nullptr;
        return;
    }
    if (!addonSprite_) {
        // Add-ons only ever leave the girl by going back before the first one was put on.
        log("SalonUndo: no add-on sprite to restore");
        return;
    }
    if (look.frame)
        addonSprite_->setSpriteFrame(look.frame);
    else
        addonSprite_->setTexture(look.picture);
    addonSprite_->setPosition(look.place);
    addonSprite_->setScale(look.scale);
    placed.clear();
    // Repeats the sprite as often as it was counted, so a later addonLook gives the same number.
    for (std::size_t i = 0; i < look.placed; ++i) placed.pushBack(addonSprite_);
}
