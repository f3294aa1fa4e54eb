#include "hair/HairTools.h"

#include "hair/Hair.h"

#include "engine/nodes/Layer.h"

#include <cmath>

using namespace engine;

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

HairTools::Reach HairTools::reach(const Hair& strand, const Point& p, const Size& body)
{
    const Point d = p - rootOf(strand, body);
    const float m = std::sqrt(d.x * d.x + d.y * d.y);
    float beta = bearing(d);
    if (beta < 0) beta += 360;
    float phi = beta - strand.getHairRotation();
    if (phi > 90) phi -= 360;
    float theta = 270 - phi;
    if (theta > 360) theta -= 360;
    const float radians = static_cast<float>(theta * kPi / 180);
    const Point reachPoint(m * std::cos(radians), m * std::sin(radians));
    const LayerColor* box = strand.getReachLayer();
    return {box && box->getBoundingBox().containsPoint(reachPoint), m};
}

bool HairTools::layerBoxContains(const Hair& strand, const AffineTransform& hangerToWorld, const Point& worldPoint)
{
    const LayerColor* layer = strand.getStrandLayer();
    if (!layer) return false;
    Rect box = layer->getBoundingBox();
    box.origin = hangerToWorld.apply(strand.getNodeToParentTransform().apply(box.origin));
    return box.containsPoint(worldPoint);
}
