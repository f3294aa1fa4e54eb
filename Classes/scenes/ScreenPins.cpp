/*
 * Pins corner buttons through SurfacePin, while the other two helpers only compute positions that
 * the caller must apply.
 */
#include "scenes/ScreenPins.h"

#include "core/GameManager.h"

#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SurfacePin.h"

#include <algorithm>
#include <cmath>

using namespace engine;

void ScreenPins::toTopCorner(Node* node, bool left)
{
    const float margin = GameManager::getHeightAdjustedPoint(kSafeMargin);
    SurfacePin::pin(node, SurfacePin::offsetFor(PinTop | (left ? PinLeft : PinRight), margin));
}

float ScreenPins::outOfSightLeft(float canvasX, float width)
{
    // The extra point and the floor keep the right edge off the surface: minX -50 and width 100
    // give -101.
    return std::min(canvasX, std::floor(Director::getInstance()->getSurfaceRect().minX() - width / 2 - 1));
}

Point ScreenPins::counterOffset(const Rect& counter, const Rect& body)
{
    const Point edge = SurfacePin::offsetFor(PinBottom);
    const float cover = GameManager::getHeightAdjustedPoint(kBodyCover);
    // The furthest down the counter may go and still hide where the picture ends.
    const float furthest = std::min(0.0f, std::ceil(body.minY() + cover - counter.maxY()));
    // Down is negative, so max picks the shorter drop: edge -40 with furthest -26 moves 26 down.
    return Point(0, std::max(edge.y, furthest));
}
