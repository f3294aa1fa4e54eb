#pragma once

#include "engine/nodes/Layer.h"

namespace engine {

// Makes its parent (a panel or a sign) take every touch that lands on it, so nothing drawn
// beneath acts on a tap the child aimed at the picture. It claims at the menus' priority and,
// registered before the parent's own buttons and scroll areas, after them: those keep their
// touches. Where a node drawn after the owner lies over the point, the shield steps aside.
class TouchShield : public Layer {
public:
    // `owner` is the node whose later siblings may lie over the parent: the panel's dialog, or
    // the sign itself. Not retained; it holds the shield.
    static TouchShield* create(Node* owner);

    bool touchBegan(Touch* touch) override;

private:
    TouchShield() = default;
    bool isCoveredAt(const Point& world) const;

    Node* owner_ = nullptr;
};

} // namespace engine
