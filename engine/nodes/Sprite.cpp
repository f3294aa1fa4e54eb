#include "engine/nodes/Sprite.h"

#include "engine/director/Director.h"
#include "engine/services/Log.h"
#include "engine/services/TextureCache.h"

#include <utility>

namespace engine {

Sprite* Sprite::create(const std::string& file)
{
    Texture* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::createOrBlank(const std::string& file)
{
    if (Sprite* sprite = create(file)) return sprite;
    log("Sprite: \"%s\" could not be loaded; an empty picture stands in", file.c_str());
    return create();
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    if (!texture) {
        log("Sprite::createWithTexture: no texture given");
        return nullptr;
    }
    return autoreleaseIfInitialised(new Sprite(), [texture](Sprite& s) { return s.initWithTexture(texture); });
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
    setContentSize(texture ? texture->getContentSize() : Size());
}

bool Sprite::setTexture(const std::string& file)
{
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Sprite::setFlipX(bool flip) { flipX_ = flip; }

void Sprite::setFlipY(bool flip) { flipY_ = flip; }

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    const Color4B color = getDisplayColor();
    if (!texture_ || color.a == 0) return;
    const Size size = getContentSize();
    float left = 0, right = 1, top = 0, bottom = 1; // v = 0 is the picture's top row
    if (flipX_) std::swap(left, right);
    if (flipY_) std::swap(top, bottom);
    struct Corner { Point local; float u, v; };
    const Corner corners[4] = {{{0, 0}, left, bottom},
                               {{size.width, 0}, right, bottom},
                               {{0, size.height}, left, top},
                               {{size.width, size.height}, right, top}};
    Quad quads[2];
    std::size_t count = 0;
    if (coversSurface_) {
        const Rect box = nodeToWorld.applyToRect(Rect(Point(), size));
        const Rect cover = Director::getInstance()->coverSurface(box);
        if (cover != box) {
            for (int i = 0; i < 4; ++i) {
                const Point p(i % 2 ? cover.maxX() : cover.minX(), i < 2 ? cover.minY() : cover.maxY());
                quads[count].corners[i] = Vertex{p.x, p.y, corners[i].u, corners[i].v, color};
            }
            ++count;
        }
    }
    for (int i = 0; i < 4; ++i) {
        const Point p = nodeToWorld.apply(corners[i].local);
        quads[count].corners[i] = Vertex{p.x, p.y, corners[i].u, corners[i].v, color};
    }
    renderer.addQuads(texture_.get(), blend_, quads, count + 1);
}

} // namespace engine
