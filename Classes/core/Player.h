#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

#include <string>

namespace engine {
class Sprite;
}

class Caps;
class Flowers;
class Girl;
class Glasses;
class Pins;

// The one player of the device: the girl being styled, what she wears, the add-ons put on her
// in the salon, and the list of unlocked item names read from the profile file. The items are
// the catalogue's, which outlives the profile, so they are not retained here.
class Player : public engine::Ref {
public:
    // The profile file in the writable directory; its whole content is the unlock list.
    static constexpr const char* kFileName = "data.data";
    // The unlock list is a few dozen bytes; a longer profile counts as its start.
    static constexpr std::size_t kMaxProfileBytes = 64 * 1024;

    // Needs the game manager's catalogue: the current character becomes its first girl.
    static Player* create();
    bool init();

    // Reads the unlock list afresh and selects the first girl.
    void loadPlayer();

    const std::string& getUnlockedItems() const { return unlockedItems_; }
    Girl* getCurrentCharacter() const { return currentCharacter_; }
    void setCurrentCharacter(Girl* girl) { currentCharacter_ = girl; }
    Glasses* getGlasses() const { return glasses_; }
    void setGlasses(Glasses* glasses) { glasses_ = glasses; }
    Flowers* getFlower() const { return flower_; }
    void setFlower(Flowers* flower) { flower_ = flower; }
    Caps* getCap() const { return cap_; }
    void setCap(Caps* cap) { cap_ = cap; }
    Pins* getPin() const { return pin_; }
    void setPin(Pins* pin) { pin_ = pin; }
    // In the order placed; the salon empties it when it starts.
    engine::RefVector<engine::Sprite>& getPlacedAddons() { return placedAddons_; }

private:
    Player() = default;

    engine::RefVector<engine::Sprite> placedAddons_;
    Glasses* glasses_ = nullptr;
    Flowers* flower_ = nullptr;
    Caps* cap_ = nullptr;
    Pins* pin_ = nullptr;
    Girl* currentCharacter_ = nullptr;
    std::string unlockedItems_;
};
