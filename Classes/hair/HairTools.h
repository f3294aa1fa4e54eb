#pragma once

#include "core/Hair.h"

#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
class Node;
class Touch;
} // namespace engine

// The two hit tests of the salon's tools and the bearing they turn strands by. Points are in
// the girl's picture, whose content size is `body`; a strand's root is a fraction of it. The
// tests and the bearing are inline: a stroke asks them of every strand at every event.
class HairTools {
public:
    HairTools() = delete;

    // Degrees per radian, as the tools use it.
    static constexpr double kDegreesPerRadian = 57.2957;
    // How far to either side of the finger the scissors, the trimmer and the colour reach, in
    // points of the girl's picture: a band as wide as a strand's picture.
    static constexpr float kToolReach = 24;

    // One touch event's finger in the spaces the tests measure in. It is the same for every
    // strand, so a tool works it out once per event.
    struct Finger {
        // In the girl's picture.
        engine::Point girl;
        engine::AffineTransform girlToWorld;
        engine::Point world;
    };
    struct Reach {
        bool reached = false;
        // The length that would bring the strand's visible tip to the finger.
        float sizeToFinger = 0;
    };
    // What the reach test reads of a strand, as plain numbers: its node and its strand layer
    // as they are placed, the layer's picture, the height of its anchor, and the length.
    struct Shape {
        engine::AffineTransform strandToGirl;
        engine::AffineTransform layerToStrand;
        engine::Size picture;
        float pivot = 0;
        float size = 0;
    };

    static Finger fingerOf(const engine::Touch& touch, const engine::Node& girl);
    // The strand's root in the girl's picture.
    static engine::Point rootOf(const Hair& strand, const engine::Size& body)
    {
        return engine::Point(strand.getRoot().x * body.width, strand.getRoot().y * body.height);
    }
    // atan(v.x / v.y) in degrees, half a turn more when v points down: the angle (clockwise
    // from straight down) that turns a hanging strand to point against v, its tip towards -v.
    static float bearing(const engine::Point& v)
    {
        float angle = static_cast<float>(std::atan(static_cast<double>(v.x / v.y)) * kDegreesPerRadian);
        if (v.y < 0) angle += 180;
        return angle;
    }
    // A strand without a strand layer has an empty shape, which the reach test never reaches.
    static Shape shapeOf(const Hair& strand);
    // Scissors, trimmer and colour work on the strand as it is drawn: it is reached where the
    // line down the middle of its picture, from top to tip, as scaled, turned and skewed on the
    // girl, passes within the tool's reach of the finger. Edges count.
    static Reach reach(const Shape& strand, const engine::Point& p);
    static Reach reach(const Hair& strand, const engine::Point& p) { return reach(shapeOf(strand), p); }
    // Comb, oil, straightener and curler: the box around the scaled and turned strand layer,
    // its corner carried into the world through the strand while its size stays as it is in
    // the strand, holds the finger.
    static bool layerBoxContains(const Shape& strand, const Finger& finger);
    static bool layerBoxContains(const Hair& strand, const Finger& finger)
    {
        return strand.getStrandLayer() && layerBoxContains(shapeOf(strand), finger);
    }
};

inline bool HairTools::layerBoxContains(const Shape& strand, const Finger& finger)
{
    engine::Rect box = strand.layerToStrand.applyToRect(engine::Rect(engine::Point(), strand.picture));
    box.origin = finger.girlToWorld.apply(strand.strandToGirl.apply(box.origin));
    return box.containsPoint(finger.world);
}

inline HairTools::Reach HairTools::reach(const Shape& strand, const engine::Point& p)
{
    const engine::Size& picture = strand.picture;
    const engine::AffineTransform layerToGirl = strand.strandToGirl.after(strand.layerToStrand);
    // The middle line of the drawn picture, from its top down to its tip.
    const engine::Point top = layerToGirl.apply(engine::Point(picture.width * 0.5f, picture.height));
    const engine::Point down(-layerToGirl.c * picture.height, -layerToGirl.d * picture.height);
    const float lengthSquared = down.x * down.x + down.y * down.y;
    if (!(lengthSquared > 0)) return {};
    const engine::Point v = p - top;
    const float along = (v.x * down.x + v.y * down.y) / lengthSquared;
    const float t = std::clamp(along, 0.0f, 1.0f);
    const engine::Point off = v - down * t;
    if (off.x * off.x + off.y * off.y > kToolReach * kToolReach) return {};

    // The length scales the picture about the layer's anchor, so the tip moves to the finger
    // when the anchor-to-tip length becomes the anchor-to-finger length.
    const float pivot = strand.pivot;
    if (!(pivot > 0)) return {true, strand.size};
    const float fingerY = picture.height * (1 - along);
    return {true, strand.size * (pivot - fingerY) / pivot};
}
