#include "hair/HairTools.h"

#include "core/Hair.h"

#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"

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

bool HairTools::layerBoxContains(const Hair& strand, const Finger& finger)
{
    const LayerColor* layer = strand.getStrandLayer();
    if (!layer) return false;
    Rect box = layer->getBoundingBox();
    box.origin = finger.girlToWorld.apply(strand.getNodeToParentTransform().apply(box.origin));
    return box.containsPoint(finger.world);
}
