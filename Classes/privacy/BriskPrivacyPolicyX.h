#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"

namespace engine {
class MenuItemImage;
class Sprite;
} // namespace engine

// The privacy notice: a panel that drops in from above the screen with the privacy text in a
// scrolling area, a link to the full policy and an okay button. Okay records the acceptance
// and flies the panel away; it stays parked above the screen until its opener removes it. While
// it is up the panel takes every touch that lands on it: its buttons and its text area serve
// theirs, and nothing beneath the panel acts.
class BriskPrivacyPolicyX : public engine::Layer {
public:
    // The target and callback are kept for the opener's sake; the dialog never calls them.
    static BriskPrivacyPolicyX* create(engine::Ref* target, engine::MenuCallback callback);
    bool init() override;

    void setBackground();
    void setPrivacyText();
    void privacyPolicyLinkCallback();
    void okayBtnCallback(engine::Ref* sender);
    void removeFromParentWithAnimation(engine::Ref* sender);

    // The entrance: one screen above its place, it drops into (0, 0).
    void onEnter() override;

    // Both paragraphs, with the addresses this build was configured with.
    static std::string privacyText();

private:
    BriskPrivacyPolicyX() = default;
    void releasePictures();

    engine::Size screenSize_;
    engine::Sprite* background_ = nullptr;
    engine::MenuItemImage* okayButton_ = nullptr;
    engine::Ref* target_ = nullptr;
    engine::MenuCallback callback_;
};
