/*
 * Draws a sprite as a partly filled bar by cutting one quad out of its picture. The percentage,
 * midpoint and rate setters store clamped values; each draw has visibleFraction turn them into a
 * rectangle in 0..1, then scales that to the content size for positions and to the sprite's
 * texture rectangle for coordinates. The sprite supplies texture, flips, blend mode and colour,
 * while its own position and scale play no part.
 */
#include "engine/nodes/ProgressTimer.h"

#include "engine/render/Renderer.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clamp01(float value) { return std::max(0.0f, std::min(1.0f, value)); }

// One axis of the shown part: `length` long, centred on the midpoint, pushed back inside 0..1.
void spanAxis(float midpoint, float length, float& low, float& high)
{
    // A span that sticks out is shifted, not cut, so its length survives: midpoint 0 with length
    // 0.25 gives -0.125..0.125, then 0..0.25. That is why a midpoint of 0 makes the bar grow from
    // the low edge.
    low = midpoint - length / 2;
    high = midpoint + length / 2;
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low -= high - 1;
        high = 1;
    }
    low = clamp01(low);
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    return autoreleaseIfInitialised(new ProgressTimer(), [&](ProgressTimer& t) { return t.initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    if (!sprite) log("ProgressTimer: no sprite given; the bar stays empty");
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    sprite_ = sprite;
    // The size is read only here, so a later change of the sprite's picture does not resize the
    // bar.
    setContentSize(sprite ? sprite->getContentSize() : Size());
    updateColor();
}

void ProgressTimer::setPercentage(float percentage)
{
    // NaN and both infinities count as empty, so positive infinity gives 0 rather than 100.
    percentage_ = std::isfinite(percentage) ? std::max(0.0f, std::min(100.0f, percentage)) : 0;
}

void ProgressTimer::setMidpoint(Point midpoint) { midpoint_ = Point(clamp01(midpoint.x), clamp01(midpoint.y)); }

void ProgressTimer::setBarChangeRate(Point rate) { barChangeRate_ = Point(clamp01(rate.x), clamp01(rate.y)); }

void ProgressTimer::updateColor()
{
    if (!sprite_) return;
    sprite_->setColor(getColor());
    sprite_->setOpacity(getOpacity());
}

Rect ProgressTimer::visibleFraction() const
{
    const float shown = percentage_ / 100;
    // An axis with rate r shows (1 - r) of the sprite at once and the rest as the bar fills.
    const float width = (1 - barChangeRate_.x) + shown * barChangeRate_.x;
    const float height = (1 - barChangeRate_.y) + shown * barChangeRate_.y;
    float x0, x1, y0, y1;
    spanAxis(midpoint_.x, width, x0, x1);
    spanAxis(midpoint_.y, height, y0, y1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!sprite_ || !sprite_->getTexture() || getOpacity() == 0) return;
    const Rect part = visibleFraction();
    if (part.size.width <= 0 || part.size.height <= 0) return;
    const Size size = getContentSize();
    const float xs[2] = {part.minX(), part.maxX()};
    const float ys[2] = {part.minY(), part.maxY()};
    // A frame of a sheet shows only its rectangle of the texture.
    const Rect coords = sprite_->getTextureCoords();
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        const float fx = xs[i % 2];
        const float fy = ys[i / 2];
        const Point p = nodeToWorld.apply(Point(fx * size.width, fy * size.height));
        // v runs down from the picture's top row.
        const float u = sprite_->isFlipX() ? 1 - fx : fx;
        // Flips mirror the picture but not the filled area: with flipX, a part covering x 0..0.25
        // stays there and samples u from 1 down to 0.75.
        const float v = sprite_->isFlipY() ? fy : 1 - fy;
        quad.corners[i] = Vertex{p.x, p.y, coords.minX() + u * coords.size.width,
                                 coords.minY() + v * coords.size.height, sprite_->getDisplayColor()};
    }
    renderer.addQuads(sprite_->getTexture(), sprite_->getBlendMode(), &quad, 1);
}

} // namespace engine
