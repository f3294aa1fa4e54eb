#pragma once

#include "scenes/BaseScene.h"

#include <array>
#include <cstddef>

// The screen on which the player picks one of the four girls: they fly in from above and
// below, settle two by two, then pulse and sparkle. A girl still locked shows the
// play-daily-to-unlock popup instead of going on to the washing scene. The "game_start"
// interstitial is asked for 1.2 s after the screen is built.
class CharacterSelectionScene : public BaseScene {
public:
    static constexpr std::size_t kGirls = 4;

    static engine::Scene* scene();
    static CharacterSelectionScene* create();
    bool init() override;

    void setContent();
    void buttonEffect();
    void buttonEffectExtended();
    void AdsDelayCallback();
    void sceneTransition();

    void characterOneCallBack();
    void characterTwoCallBack();
    void characterThreeCallBack();
    void characterFourCallBack();

    // Button i + 1 stands for girl i of the catalogue.
    engine::MenuItemImage* getGirlButton(std::size_t index) const { return girlButtons_.at(index); }
    // Opens the portrait album over the screen.
    engine::MenuItemImage* getAlbumButton() const { return albumButton_; }

private:
    CharacterSelectionScene() = default;
    void chooseGirl(std::size_t index);

    engine::Sprite* title_ = nullptr;
    engine::Menu* menu_ = nullptr;
    std::array<engine::MenuItemImage*, kGirls> girlButtons_{};
    engine::MenuItemImage* albumButton_ = nullptr;
};
