#pragma once

#include "core/Hair.h"

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {
class SpriteFrame;
class Texture;
} // namespace engine
class BaseItem;

// What the salon can take back, as plain values: every strand's length, angle, skew, look and
// tint, each kind of accessory and the add-on. Catalogue items, textures and sheet frames live
// for the whole run, so they are named by pointer.
struct StrandLook {
    float size = 0;
    float rotation = 0;
    // The dryer leaves its shake on the strand layer when the stroke ends.
    float skewX = 0;
    float skewY = 0;
    TypeHair type = TypeHair::Straight;
    engine::Color3B tint;
    // Whether the picture wears its look's overlay: a strand never restyled has none.
    bool overlaid = false;

    bool operator==(const StrandLook& o) const
    {
        return size == o.size && rotation == o.rotation && skewX == o.skewX && skewY == o.skewY && type == o.type &&
               tint == o.tint && overlaid == o.overlaid;
    }
    bool operator!=(const StrandLook& o) const { return !(*this == o); }
};

struct AccessoryLook {
    // The item picked last, and the one the profile wears.
    BaseItem* picked = nullptr;
    BaseItem* worn = nullptr;
    bool onGirl = false;
    engine::Point place;
    // Where a drag stored the item's place (fractions of the background).
    engine::Point stored;

    bool operator==(const AccessoryLook& o) const
    {
        return picked == o.picked && worn == o.worn && onGirl == o.onGirl && place == o.place && stored == o.stored;
    }
    bool operator!=(const AccessoryLook& o) const { return !(*this == o); }
};

struct AddonLook {
    // The add-on's own frame of its sheet, or its whole texture when it is a picture of its own.
    engine::SpriteFrame* frame = nullptr;
    engine::Texture* picture = nullptr;
    engine::Point place;
    float scale = 1;
    // How often the one add-on sprite is listed among the placed add-ons; none means no sprite.
    std::size_t placed = 0;

    bool operator==(const AddonLook& o) const
    {
        return frame == o.frame && picture == o.picture && place == o.place && scale == o.scale && placed == o.placed;
    }
    bool operator!=(const AddonLook& o) const { return !(*this == o); }
};

struct SalonLook {
    static constexpr std::size_t kAccessoryKinds = 4;

    std::vector<StrandLook> strands;
    std::array<AccessoryLook, kAccessoryKinds> accessories{};
    AddonLook addon;
};
