#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

namespace engine {

// Edges of the surface a thing is pinned to; a corner is two of them.
enum PinEdge : unsigned { PinLeft = 1, PinRight = 2, PinBottom = 4, PinTop = 8 };

// Carries a node laid out on the canvas to the same place beside an edge or a corner of the
// surface's safe area: on a surface taller or wider than the canvas it moves out by the margin
// between the window's edge and the safe area's, never inwards, so on the canvas's own shape it
// stays where the layout put it. The moved node gets this marker as a child; through it, a point
// given on the node's canvas place (a script's canvas points) is found on the node where it now
// stands.
class SurfacePin final : public Node {
public:
    // How far a thing pinned to `edges` moves, in world points: it ends `margin` points inside
    // the safe area's edge at most, and nowhere beyond where the canvas put it.
    static Point offsetFor(unsigned edges, float margin = 0);
    // Moves the node by `offset` and marks it.
    static void pin(Node* node, const Point& offset, const Rect& reach = Rect());
    // Marks a node that its own layout has moved by `offset`: `reach` is the part of it, in its
    // own space, that a canvas point finds (its content rectangle when empty). No mark for no
    // move.
    static void mark(Node* node, const Point& offset, const Rect& reach = Rect());
    // A world point on the canvas place of a shown, pinned node, carried to where the node is
    // now; any other point as it is.
    static Point follow(const Point& world);

    void onEnter() override;
    void onExit() override;

private:
    SurfacePin() = default;
    bool carries(const Point& world) const;

    Point offset_;
    Rect reach_;
};

} // namespace engine
