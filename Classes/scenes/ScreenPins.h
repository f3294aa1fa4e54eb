#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Where a phone player looks for things on a screen of any shape: the HUD's toggle and the undo
// button in the top corners, inside the status bar's and the cut-out's insets and a safe margin
// more; the tool bar on the bottom edge with its counter. On the canvas's own shape nothing moves.
class ScreenPins {
public:
    // Pins a button laid out in the canvas's top-left (`left`) or top-right corner.
    static void toTopCorner(engine::Node* node, bool left);
    // How far a counter laid out on the canvas's bottom edge moves down to the surface's: no
    // further than keeps its top `kBodyCover` canvas points above the lowest point of `body`,
    // the girl whose picture ends behind it. Both boxes in one node's space.
    static engine::Point counterOffset(const engine::Rect& counter, const engine::Rect& body);
    // Where a thing `width` wide, centred on its x, waits out of sight to the left: where the
    // canvas puts it, or further out when the surface shows more beside the window.
    static float outOfSightLeft(float canvasX, float width);

    // Canvas points between a pinned button and the safe area's edge.
    static constexpr float kSafeMargin = 12;
    static constexpr float kBodyCover = 24;
};
