#include "hair/HairTools.h"

#include "core/Hair.h"

#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"

#include <algorithm>
#include <cmath>

using namespace engine;

HairTools::Finger HairTools::fingerOf(const Touch& touch, const Node& girl)
{
    const AffineTransform girlToWorld = girl.getNodeToWorldTransform();
    const Point world = touch.getLocation();
    return {girlToWorld.inverted().apply(world), girlToWorld, world};
}

Point HairTools::rootOf(const Hair& strand, const Size& body)
{
    const Point& root = strand.getRoot();
    return Point(root.x * body.width, root.y * body.height);
}

float HairTools::bearing(const Point& v)
{
    float angle = static_cast<float>(std::atan(static_cast<double>(v.x / v.y)) * kDegreesPerRadian);
    if (v.y < 0) angle += 180;
    return angle;
}

HairTools::Reach HairTools::reach(const Hair& strand, const Point& p)
{
    const LayerColor* layer = strand.getStrandLayer();
    if (!layer) return {};
    const Size picture = layer->getContentSize();
    const AffineTransform layerToGirl = strand.getNodeToParentTransform().after(layer->getNodeToParentTransform());
    // The middle line of the drawn picture, from its top down to its tip.
    const Point top = layerToGirl.apply(Point(picture.width * 0.5f, picture.height));
    const Point down(-layerToGirl.c * picture.height, -layerToGirl.d * picture.height);
    const float lengthSquared = down.x * down.x + down.y * down.y;
    if (!(lengthSquared > 0)) return {};
    const Point v = p - top;
    const float along = (v.x * down.x + v.y * down.y) / lengthSquared;
    const float t = std::clamp(along, 0.0f, 1.0f);
    const Point off = v - down * t;
    if (off.x * off.x + off.y * off.y > kToolReach * kToolReach) return {};

    // The length scales the picture about the layer's anchor, so the tip moves to the finger
    // when the anchor-to-tip length becomes the anchor-to-finger length.
    const float pivot = layer->getAnchorPoint().y * picture.height;
    if (!(pivot > 0)) return {true, strand.getHairSize()};
    const float fingerY = picture.height * (1 - along);
    return {true, strand.getHairSize() * (pivot - fingerY) / pivot};
}

bool HairTools::layerBoxContains(const Hair& strand, const Finger& finger)
{
    const LayerColor* layer = strand.getStrandLayer();
    if (!layer) return false;
    Rect box = layer->getBoundingBox();
    box.origin = finger.girlToWorld.apply(strand.getNodeToParentTransform().apply(box.origin));
    return box.containsPoint(finger.world);
}
