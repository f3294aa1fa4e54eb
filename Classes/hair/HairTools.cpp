/*
 * Copies out of the nodes the plain numbers the inline hit tests work on, so those tests are
 * arithmetic alone.
 */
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

HairTools::Shape HairTools::shapeOf(const Hair& strand)
{
    const LayerColor* layer = strand.getStrandLayer();
    if (!layer) return {};
    const Size picture = layer->getContentSize();
    // The anchor is a fraction, the pivot a height: 0.9 on a picture 200 high gives 180.
    return {strand.getNodeToParentTransform(), layer->getNodeToParentTransform(), picture,
            layer->getAnchorPoint().y * picture.height, strand.getHairSize()};
}
