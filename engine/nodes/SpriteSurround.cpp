#include "engine/nodes/SpriteSurround.h"

#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"

#include <utility>

namespace engine {

namespace {

// One side's geometry: how far the surface reaches past it, which way is out, and which texture
// coordinate runs outwards (v for the top and bottom, u for the sides).
struct SideGeometry {
    float reach;
    bool vertical;
    bool outwardsIsUp; // the outward axis runs up (top) or right (right side)
};

SideGeometry geometryOf(SurroundSide side, const Rect& box, const Rect& surface)
{
    switch (side) {
    case SurroundSide::Left: return {box.minX() - surface.minX(), false, false};
    case SurroundSide::Right: return {surface.maxX() - box.maxX(), false, true};
    case SurroundSide::Bottom: return {box.minY() - surface.minY(), true, false};
    default: return {surface.maxY() - box.maxY(), true, true};
    }
}

constexpr SurroundSide kSides[] = {SurroundSide::Left, SurroundSide::Right, SurroundSide::Bottom, SurroundSide::Top};

} // namespace

void SpriteSurround::setPiece(SurroundSide side, std::string file)
{
    Piece& piece = pieces_[index(side)];
    piece.file = std::move(file);
    piece.given = true;
    piece.picture.reset();
    piece.loaded = false;
}

const Sprite& SpriteSurround::pictureFor(SurroundSide side, const Sprite& sprite)
{
    Piece& piece = pieces_[index(side)];
    if (!piece.loaded && !piece.file.empty()) {
        // The cache logs a missing file; the sprite's own edge stands in.
        piece.picture = Sprite::create(piece.file);
        piece.loaded = true;
    }
    return piece.picture && piece.picture->getTexture() ? *piece.picture : sprite;
}

bool SpriteSurround::shows(SurroundSide side, const Rect& box, const Rect& surface) const
{
    // Less than a hundredth of a point is rounding, not a margin.
    constexpr float kNoReach = 0.01f;
    return pieces_[index(side)].given && geometryOf(side, box, surface).reach > kNoReach;
}

// The surface as the sprite's scene stands on it at rest: a scene sliding in carries its pieces
// with it and opens no side the scene at rest does not show, so the pieces a scene asks for when
// it is built are the ones it draws.
Rect SpriteSurround::surfaceAtRest(const Sprite& sprite)
{
    const Node* scene = &sprite;
    while (scene->getParent()) scene = scene->getParent();
    Rect surface = Director::getInstance()->getSurfaceRect();
    surface.origin = surface.origin + scene->getPosition();
    return surface;
}

void SpriteSurround::addPictures(std::vector<RefPtr<Texture>>& pictures, const Sprite& sprite, const Rect& box)
{
    const Rect surface = surfaceAtRest(sprite);
    for (const SurroundSide side : kSides) {
        if (!shows(side, box, surface)) continue;
        const Sprite& picture = pictureFor(side, sprite);
        if (&picture != &sprite) addPicture(pictures, picture.getTexture());
    }
}

void SpriteSurround::draw(Renderer& renderer, const Sprite& sprite, const Rect& box, const Color4B& color,
                          BlendMode blend)
{
    const Rect surface = surfaceAtRest(sprite);
    for (const SurroundSide side : kSides) {
        if (!shows(side, box, surface)) continue;
        const SideGeometry g = geometryOf(side, box, surface);
        const Sprite& picture = pictureFor(side, sprite);
        const Texture* texture = picture.getTexture();
        if (!texture) continue;
        const Rect c = picture.getTextureCoords();
        const Size size = picture.getContentSize();
        const bool ownEdge = &picture == &sprite;
        // The piece's depth outwards, in world points, at the sprite's width (or height).
        float depth = 0;
        if (!ownEdge && size.width > 0 && size.height > 0)
            depth = g.vertical ? box.size.width * size.height / size.width : box.size.height * size.width / size.height;

        // Texture coordinates along the outward axis: the inner edge, the outer edge, and the
        // middle of the outermost texel row or column, which stretches on.
        float inner, outer, halfTexel;
        if (g.vertical) {
            inner = g.outwardsIsUp ? c.maxY() : c.minY();
            outer = g.outwardsIsUp ? c.minY() : c.maxY();
            halfTexel = 0.5f / float(texture->getPixelsHigh());
        } else {
            inner = g.outwardsIsUp ? c.minX() : c.maxX();
            outer = g.outwardsIsUp ? c.maxX() : c.minX();
            halfTexel = 0.5f / float(texture->getPixelsWide());
        }
        const float stretch = outer + (outer > inner ? -halfTexel : halfTexel);

        // A band from `near` to `far` points out of the side, its texture running from `from`
        // to `to` outwards; across the side it spans the sprite's whole width or height.
        auto band = [&](float near, float far, float from, float to) {
            Quad quad;
            for (int i = 0; i < 4; ++i) {
                const bool right = i % 2 == 1, top = i >= 2;
                Vertex& v = quad.corners[i];
                v.color = color;
                if (g.vertical) {
                    const bool isFar = g.outwardsIsUp ? top : !top;
                    const float out = isFar ? far : near;
                    v.x = right ? box.maxX() : box.minX();
                    v.y = g.outwardsIsUp ? box.maxY() + out : box.minY() - out;
                    v.u = right ? c.maxX() : c.minX();
                    v.v = isFar ? to : from;
                } else {
                    const bool isFar = g.outwardsIsUp ? right : !right;
                    const float out = isFar ? far : near;
                    v.x = g.outwardsIsUp ? box.maxX() + out : box.minX() - out;
                    v.y = top ? box.maxY() : box.minY();
                    v.u = isFar ? to : from;
                    v.v = top ? c.minY() : c.maxY();
                }
            }
            renderer.addQuads(texture, blend, &quad, 1);
        };
        if (depth > 0) band(0, depth, inner, outer);
        if (g.reach > depth) band(depth, g.reach, stretch, stretch);
    }
}

} // namespace engine
