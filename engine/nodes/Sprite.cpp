/*
 * Shows a whole texture or one sheet frame as a single textured quad. The factories try the
 * texture cache's frames before loading a file as a texture of its own, and both routes end in
 * setTexture or setSpriteFrame, which keep texture, frame and content size in step. Drawing
 * derives its coordinates from that state on each call, and an optional surround adds further
 * quads past the sprite's edges.
 */
#include "engine/nodes/Sprite.h"

#include "engine/director/Director.h"
#include "engine/nodes/SpriteSurround.h"
#include "engine/services/Log.h"
#include "engine/services/TextureCache.h"

#include <utility>

namespace engine {

Sprite* Sprite::create(const std::string& file, FromSheet fromSheet)
{
    if (fromSheet == FromSheet::WhenDeclared) {
        if (SpriteFrame* frame = TextureCache::getInstance()->getSpriteFrame(file)) return createWithSpriteFrame(frame);
    }
    Texture* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite::Sprite() = default;

// Constructor and destructor are defined here because the header only forward-declares
// SpriteSurround, and unique_ptr needs the complete type to delete it.
Sprite::~Sprite() = default;

Sprite* Sprite::createOrBlank(const std::string& file, FromSheet fromSheet)
{
    if (Sprite* sprite = create(file, fromSheet)) return sprite;
    log("Sprite: \"%s\" could not be loaded; an empty picture stands in", file.c_str());
    // The overload without arguments touches no file, so this fallback cannot fail for the same
    // reason as the load above.
    return create();
}

Sprite* Sprite::createOrBlankBeside(const std::string& file, const std::string& neighbour)
{
    if (SpriteFrame* frame = TextureCache::getInstance()->getSpriteFrameBeside(file, neighbour))
        return createWithSpriteFrame(frame);
    return createOrBlank(file);
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    if (!texture) {
        log("Sprite::createWithTexture: no texture given");
        return nullptr;
    }
    return autoreleaseIfInitialised(new Sprite(), [texture](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        log("Sprite::createWithSpriteFrame: no frame given");
        return nullptr;
    }
    Sprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::create()
{
    return autoreleaseIfInitialised(new Sprite(), [](Sprite& s) { return s.initWithTexture(nullptr); });
}

bool Sprite::initWithTexture(Texture* texture)
{
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture* texture)
{
    texture_ = texture;
    // A frame left in place would make getTextureCoords crop the new texture to the old frame's
    // rectangle, and getPictureName report the old name.
    frame_ = nullptr;
    setContentSize(texture ? texture->getContentSize(Director::getInstance()->getContentScaleFactor()) : Size());
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    frame_ = frame;
    texture_ = frame ? frame->getTexture() : nullptr;
    setContentSize(frame ? frame->getContentSize(Director::getInstance()->getContentScaleFactor()) : Size());
}

const std::string& Sprite::getPictureName() const
{
    // Static, so the reference returned for a sprite without a picture stays valid after the call.
    static const std::string none;
    if (frame_) return frame_->getName();
    return texture_ ? texture_->getName() : none;
}

bool Sprite::setTexture(const std::string& file)
{
    // A frame wins over a file of the same name. If neither is found the method returns false
    // before changing anything, so the old picture stays.
    if (SpriteFrame* frame = TextureCache::getInstance()->getSpriteFrame(file)) {
        setSpriteFrame(frame);
        return true;
    }
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

Rect Sprite::getTextureCoords() const
{
    if (!frame_ || !texture_) return Rect(0, 0, 1, 1);
    const Rect& rect = frame_->getRect();
    const float wide = static_cast<float>(texture_->getPixelsWide());
    const float high = static_cast<float>(texture_->getPixelsHigh());
    // Turns the frame's pixel rectangle into fractions: 64 by 32 pixels at (128, 0) in a 256 by
    // 256 texture gives origin (0.5, 0) and size (0.25, 0.125).
    return Rect(rect.minX() / wide, rect.minY() / high, rect.size.width / wide, rect.size.height / high);
}

void Sprite::setFlipX(bool flip) { flipX_ = flip; }

void Sprite::setFlipY(bool flip) { flipY_ = flip; }

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    const Color4B color = getDisplayColor();
    if (!texture_ || color.a == 0) return;
    const Size size = getContentSize();
    const Rect coords = getTextureCoords();
    float left = coords.minX(), right = coords.maxX(), top = coords.minY(), bottom = coords.maxY();
    // Swapping coordinates mirrors the picture while the corners keep their places, so a flip
    // never moves the sprite.
    if (flipX_) std::swap(left, right);
    if (flipY_) std::swap(top, bottom);
    struct Corner {
        Point local;
        float u, v;
    };
    const Corner corners[4] = {{{0, 0}, left, bottom},
                               {{size.width, 0}, right, bottom},
                               {{0, size.height}, left, top},
                               {{size.width, size.height}, right, top}};
    // The pieces carry on an upright picture; a turning one (swinging into place) shows alone.
    const bool upright = nodeToWorld.b == 0 && nodeToWorld.c == 0;
    // The surround goes to the renderer before the sprite's own quad. It takes an axis-aligned
    // box, which matches the sprite's outline only while the transform has no rotation or skew.
    if (surround_ && upright)
        surround_->draw(renderer, *this, nodeToWorld.applyToRect(Rect(Point(), size)), color, blend_);
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        const Point p = nodeToWorld.apply(corners[i].local);
        quad.corners[i] = Vertex{p.x, p.y, corners[i].u, corners[i].v, color};
    }
    renderer.addQuads(texture_.get(), blend_, &quad, 1);
}

void Sprite::addPictures(std::vector<RefPtr<Texture>>& pictures) const
{
    addPicture(pictures, texture_.get());
    // The surround gets the same kind of world box as in draw, since the box decides which sides
    // have a gap to fill. Asking for the pictures also loads the pieces for those sides.
    if (surround_)
        surround_->addPictures(pictures, *this, getNodeToWorldTransform().applyToRect(Rect(Point(), getContentSize())));
}

void Sprite::setSurroundPiece(SurroundSide side, std::string file)
{
    // Created on the first piece, so plain sprites carry only a null pointer. An empty file name
    // still marks the side as given, and the sprite's own edge is then stretched outwards.
    if (!surround_) surround_ = std::make_unique<SpriteSurround>();
    surround_->setPiece(side, std::move(file));
}

} // namespace engine
