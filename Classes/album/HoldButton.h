#pragma once

#include "engine/nodes/Layer.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
class Touch;
}

// A picture that acts only when a finger stays on it for a while: the grown-ups' confirmation
// for removing a portrait. While held it swells and reddens; lifting or sliding off early puts
// it back as it was and nothing happens.
class HoldButton : public engine::Layer {
public:
    static constexpr float kHoldSeconds = 2;

    static HoldButton* create(const std::string& picture, std::function<void()> held);
    bool initWithPicture(const std::string& picture, std::function<void()> held);

    // Where the picture stands, in the parent's space.
    void setButtonPosition(const engine::Point& position);
    engine::Sprite* getPicture() const { return picture_; }
    bool isHolding() const { return holding_; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

private:
    HoldButton() = default;
    bool covers(const engine::Touch* touch) const;
    void letGo();

    engine::Sprite* picture_ = nullptr;
    std::function<void()> held_;
    bool holding_ = false;
};
