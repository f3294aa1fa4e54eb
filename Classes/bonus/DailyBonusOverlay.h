#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"

// What the daily-bonus board and message share: a full-screen layer that draws nothing and
// takes no touch itself, and the close, which shrinks it away, calls its opener back once with
// no object and only then takes it out of its parent.
class DailyBonusOverlay : public engine::LayerColor {
public:
    bool init() override;

    // The close or okay button's action; the sender is ignored.
    void destroySelf(engine::Ref* sender);

protected:
    DailyBonusOverlay() = default;

    // The opener's operation, bound to the opener, which is not retained.
    void setCloseCallback(engine::MenuCallback callback) { closeCallback_ = std::move(callback); }
    const engine::Size& getWindowSize() const { return windowSize_; }
    // A menu at the panel's origin holding the one button that closes the overlay.
    void addCloseButton(engine::Node* panel, const char* picture, engine::Point fraction);

private:
    void removeAfterClose();

    engine::Size windowSize_;
    engine::MenuCallback closeCallback_;
};
