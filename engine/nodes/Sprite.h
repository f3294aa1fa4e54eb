#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <string>

namespace engine {

// A picture. Its content size is the texture's pixel size divided by the content scale factor.
class Sprite : public ColoredNode {
public:
    // Loads through the texture cache; nothing when the file is missing or cannot be decoded.
    static Sprite* create(const std::string& file);
    // For layout that must go on without its picture: a missing or broken file gives an empty
    // sprite of no size (the cache logs the file, this the stand-in), never nothing, so nodes
    // placed on it still have a parent.
    static Sprite* createOrBlank(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    // A sprite with no picture yet (draws nothing until given one).
    static Sprite* create();
    bool initWithTexture(Texture* texture);

    // Changes the picture and takes its size; tint and opacity stay.
    void setTexture(Texture* texture);
    bool setTexture(const std::string& file);
    Texture* getTexture() const { return texture_.get(); }
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }
    // A background: where the surface reaches past the picture, the picture is drawn again
    // beneath itself, enlarged to cover the whole surface. Its size and layout stay as they are.
    void setCoversSurface(bool covers) { coversSurface_ = covers; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite() = default;

private:
    RefPtr<Texture> texture_;
    bool flipX_ = false;
    bool flipY_ = false;
    bool coversSurface_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

} // namespace engine
