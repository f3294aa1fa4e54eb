#pragma once

#include "core/Hair.h"

#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"

#include <algorithm>

namespace engine {
class Node;
class Touch;
} // namespace engine

// The two hit tests of the salon's tools and the bearing they turn strands by. Points are in
// the girl's picture, whose content size is `body`; a strand's root is a fraction of it.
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

    static Finger fingerOf(const engine::Touch& touch, const engine::Node& girl);
    // The strand's root in the girl's picture.
    static engine::Point rootOf(const Hair& strand, const engine::Size& body);
    // atan(v.x / v.y) in degrees, half a turn more when v points down: the angle (clockwise
    // from straight down) that turns a hanging strand to point along v.
    static float bearing(const engine::Point& v);
    // Scissors, trimmer and colour work on the strand as it is drawn: it is reached where the
    // line down the middle of its picture, from top to tip, as scaled, turned and skewed on the
    // girl, passes within the tool's reach of the finger. Edges count.
    // Inline: a stroke asks it of every strand at every event.
    static Reach reach(const Hair& strand, const engine::Point& p);
    // Comb, oil, straightener and curler: the box around the scaled and turned strand layer,
    // its corner carried into the world through the strand while its size stays as it is in
    // the strand, holds the finger.
    static bool layerBoxContains(const Hair& strand, const Finger& finger);
};

inline HairTools::Reach HairTools::reach(const Hair& strand, const engine::Point& p)
{
    const engine::LayerColor* layer = strand.getStrandLayer();
    if (!layer) return {};
    const engine::Size picture = layer->getContentSize();
    const engine::AffineTransform layerToGirl =
        strand.getNodeToParentTransform().after(layer->getNodeToParentTransform());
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
    const float pivot = layer->getAnchorPoint().y * picture.height;
    if (!(pivot > 0)) return {true, strand.getHairSize()};
    const float fingerY = picture.height * (1 - along);
    return {true, strand.getHairSize() * (pivot - fingerY) / pivot};
}
