#pragma once

#include "engine/base/Geometry.h"

class Hair;

// The two hit tests of the salon's tools and the bearing they turn strands by. Points are in
// the girl's picture, whose content size is `body`; a strand's root is a fraction of it.
class HairTools {
public:
    HairTools() = delete;

    // Degrees per radian and pi, as the tools use them.
    static constexpr double kDegreesPerRadian = 57.2957;
    static constexpr double kPi = 3.14159265;

    struct Reach {
        bool reached = false;
        // How far the finger is from the root.
        float distance = 0;
    };

    // The strand's root in the girl's picture.
    static engine::Point rootOf(const Hair& strand, const engine::Size& body);
    // atan(v.x / v.y) in degrees, half a turn more when v points down: the angle (clockwise
    // from straight down) that turns a hanging strand to point along v.
    static float bearing(const engine::Point& v);
    // Scissors, trimmer and colour: the vector from the finger to the root, in the strand's own
    // unturned axes, must fall inside the strand's reach box. The box is the full picture
    // whatever the strand's length, and its edges count.
    static Reach reach(const Hair& strand, const engine::Point& p, const engine::Size& body);
    // Comb, oil, straightener and curler: the box around the scaled and turned strand layer,
    // its corner carried into the world through the strand while its size stays as it is in
    // the strand, holds the finger (`worldPoint`). `hangerToWorld` takes the girl's picture into
    // the world; it is the same for every strand, so a tool works it out once per touch.
    static bool layerBoxContains(const Hair& strand, const engine::AffineTransform& hangerToWorld,
                                 const engine::Point& worldPoint);
};
