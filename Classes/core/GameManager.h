#pragma once

#include "core/Addon.h"
#include "core/Caps.h"
#include "core/Flowers.h"
#include "core/Girl.h"
#include "core/Glasses.h"
#include "core/HairColor.h"
#include "core/Pins.h"
#include "core/Player.h"

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

namespace engine {
class Menu;
}

class Hair;

// Lives for the whole run: owns the catalogue and the player profile, answers the first-start
// and rate-us questions, and converts design-canvas values (768 x 1024) to window points.
class GameManager : public engine::Ref {
public:
    // The design canvas every layout is written for.
    static constexpr float kDesignWidth = 768;
    static constexpr float kDesignHeight = 1024;
    // The least width and height a button takes touches on, in canvas points.
    static constexpr float kButtonTouchSize = 108;

    // Made on first use. The new manager is the singleton before its set-up runs, so the
    // profile it creates finds the catalogue it is building.
    static GameManager* sharedGameManager();
    // Forgets the manager, so the next use builds the catalogue and reads the profile afresh:
    // a new game in the same process (tests, a host restarting the game).
    static void purgeSharedGameManager();

    void getData();
    static void feelButtons();
    // False on the first start ever on this device, true on every later one.
    bool checkAfterFisrtSession();
    // True once per run at most: when the store's rating page should open by itself.
    bool launchRateUsAutoPopUp();
    // A fresh hair layout on every call; nothing is kept.
    engine::RefVector<Hair> getGirlHairData() const;
    void unlockItems();
    // Unlocks each item whose name occurs in the profile's unlock list; locks nothing.
    template <typename Item>
    void unlockItemsInArray(const engine::RefVector<Item>& items)
    {
        for (Item* item : items) unlockIfListed(*item);
    }

    static float getWidthAdjustedPoint(float x);
    static float getHeightAdjustedPoint(float y);

    const engine::RefVector<Girl>& getCharacters() const { return characters_; }
    const engine::RefVector<HairColor>& getHairColors() const { return hairColors_; }
    const engine::RefVector<Addon>& getAddons() const { return addons_; }
    const engine::RefVector<Glasses>& getGlasses() const { return glasses_; }
    const engine::RefVector<Caps>& getCaps() const { return caps_; }
    const engine::RefVector<Pins>& getPins() const { return pins_; }
    const engine::RefVector<Flowers>& getFlowers() const { return flowers_; }
    Player* getPlayer() const { return player_.get(); }
    bool isAfterFirstSession() const { return afterFirstSession_; }
    // The title scene's menu, so its buttons can be switched off while a popup is up.
    engine::Menu* getMainMenu() const { return mainMenu_; }
    void setMainMenu(engine::Menu* menu) { mainMenu_ = menu; }

private:
    GameManager() = default;
    ~GameManager() override;
    bool init();
    void unlockIfListed(BaseItem& item) const;

    static GameManager* m_mySingleton;

    engine::Menu* mainMenu_ = nullptr;
    engine::RefVector<Girl> characters_;
    engine::RefVector<HairColor> hairColors_;
    engine::RefVector<Addon> addons_;
    engine::RefVector<Glasses> glasses_;
    engine::RefVector<Caps> caps_;
    engine::RefVector<Pins> pins_;
    engine::RefVector<Flowers> flowers_;
    engine::RefPtr<Player> player_;
    bool afterFirstSession_ = false;
    bool rateUsDone_ = false;
};
