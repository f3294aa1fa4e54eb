#pragma once

#include "scenes/BaseScene.h"

#include <string>

class BriskPrivacyPolicyX;

// The title scene: the animated title and its five buttons, the menu music, the daily-bonus
// message when a bonus was just unlocked, the reminder notification, the privacy notice until
// it is accepted and, 1.5 s in, the store's rating page when the game manager asks for it.
class MainMenuScene : public BaseScene {
public:
    static engine::Scene* scene();
    static MainMenuScene* create();
    ~MainMenuScene() override;
    bool init() override;

    void setContent();
    // All five title buttons at once; the popups call enableTouches when they close.
    void enableTouches(engine::Ref* sender = nullptr);
    void disableTouches();

    void buttonplayCallback();
    void buttonMoreFunCallBack();
    void buttonFeedBackCallBack();
    void buttonPrivacyPolicyCallBack();
    void buttonDailyBonusCallBack();
    // Replaces the privacy dialog shown, if any, with a new one.
    void ppxBtnCalled(engine::Ref* sender = nullptr);
    // Opens the privacy dialog until the player has accepted it.
    void showPrivacyPolicy();
    void AdsDelayCallback();

    // The privacy dialog this scene shows (it may be parked above the screen); null when none.
    BriskPrivacyPolicyX* getPrivacyDialog() const { return privacyDialog_; }

private:
    MainMenuScene() = default;
    void removePrivacyDialog();
    void scheduleReminder();
    void showDailyBonusMessage(const std::string& message);

    BriskPrivacyPolicyX* privacyDialog_ = nullptr;
};
