#pragma once

#include "engine/nodes/Layer.h"

// The dimmed backdrop of the house interstitial. It takes every touch that reaches it, so
// nothing beneath the interstitial reacts while it is up.
class BriskHouseAdsBGX : public engine::LayerColor {
public:
    // Registers with the touch dispatch at once, at the menus' priority and swallowing; menus
    // that enter the scene later are served before it.
    static BriskHouseAdsBGX* create(const engine::Color4B& color, const engine::Size& size);

    bool touchBegan(engine::Touch* touch) override;
    // Leaving the scene gives the touches back, even when nobody removed the interstitial.
    void onExit() override;

protected:
    BriskHouseAdsBGX() = default;
};
