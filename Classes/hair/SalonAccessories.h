#pragma once

#include "hair/SalonLook.h"

#include "engine/base/Geometry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Sprite;
}
class BaseItem;
class Player;

// The accessories and the add-on on the girl: putting them on, dragging them about and letting
// them go where the child can see them, and their looks for undo.
class SalonAccessories {
public:
    // The four kinds of accessory, in the order a touch tests them.
    enum class Kind { Glasses, Cap, Flower, Pin };
    static constexpr std::size_t kKinds = SalonLook::kAccessoryKinds;
    // What a finger takes hold of, or drags.
    enum class Hold {
        Nothing,
        Accessory,
        Addon,
        // Add-ons are on the girl but the finger went down beside them: it does nothing.
        BesideAddons,
    };
    // Where a let-go accessory or add-on must rest, in screen points.
    struct Sight {
        float left;
        float right;
        float bottom;
        float top;
    };

    // The flags that tell, per kind, that it is being dragged; they live with the scene.
    explicit SalonAccessories(const std::array<bool*, kKinds>& draggedFlags) : dragged_(draggedFlags) {}
    // The sight is asked each time something let go may have to move into it.
    void attach(Player* player, engine::Sprite* girlPicture, const engine::Size& sceneSize,
                std::function<Sight()> sight);

    // A new pick of the kind: its item becomes the picked one and its sprite leaves the girl.
    void takeOff(Kind kind, BaseItem* item);
    // The profile wears the item and its sprite goes on the girl.
    engine::Sprite* putOn(Kind kind, BaseItem* item);
    // The add-on's picture on the girl, at its starting place.
    void putOnAddon(const std::string& picture);

    Hold grab(const engine::Point& onGirl);
    Hold drag(const engine::Point& onGirl);
    // Ends an add-on drag; false when none was running.
    bool letGoAddon();
    void letGoAccessories();

    AccessoryLook lookOf(Kind kind) const;
    void restore(Kind kind, const AccessoryLook& look);
    AddonLook addonLook() const;
    void restoreAddon(const AddonLook& look);

    BaseItem* itemOf(Kind kind) const { return worn_[index(kind)].item; }
    engine::Sprite* spriteOf(Kind kind) const { return worn_[index(kind)].sprite; }
    bool isDragged(Kind kind) const { return *dragged_[index(kind)]; }
    engine::Sprite* getAddonSprite() const { return addonSprite_; }
    bool isAddonDragged() const { return addonDragged_; }

private:
    struct Worn {
        BaseItem* item = nullptr;
        engine::Sprite* sprite = nullptr;
    };
    static std::size_t index(Kind kind) { return static_cast<std::size_t>(kind); }

    void wear(Kind kind, BaseItem* item);
    BaseItem* wornBy(Kind kind) const;
    engine::Sprite* hangOnGirl(Kind kind, BaseItem* item);
    // The item keeps where its sprite is, as fractions of the scene.
    void storePlace(Kind kind, const engine::Point& p);
    void keepInSight(engine::Sprite* sprite) const;

    std::array<bool*, kKinds> dragged_;
    std::array<Worn, kKinds> worn_{};
    Player* player_ = nullptr;
    engine::Sprite* girlPicture_ = nullptr;
    engine::Size sceneSize_;
    std::function<Sight()> sight_;
    engine::Sprite* addonSprite_ = nullptr;
    bool addonDragged_ = false;
    std::int32_t draggedAddon_ = 0;
};
