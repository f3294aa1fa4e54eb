#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

class SpriteSurround;
enum class SurroundSide;

// A picture: a whole texture, or one frame of a sprite sheet. Its content size is the pixel
// size divided by the content scale factor.
class Sprite final : public ColoredNode {
public:
    // Loads through the texture cache, as a frame when a declared sheet holds the file;
    // nothing when the file is missing or cannot be decoded.
    static Sprite* create(const std::string& file, FromSheet fromSheet = FromSheet::WhenDeclared);
    // For layout that must go on without its picture: a missing or broken file gives an empty
    // sprite of no size (the cache logs the file, this the stand-in), never nothing, so nodes
    // placed on it still have a parent.
    static Sprite* createOrBlank(const std::string& file, FromSheet fromSheet = FromSheet::WhenDeclared);
    // A mark drawn over another picture (a padlock on an item): from the sheet `neighbour` is
    // shown from when that sheet holds it too, so the two draw in one batch; blank as above.
    static Sprite* createOrBlankBeside(const std::string& file, const std::string& neighbour);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A sprite with no picture yet (draws nothing until given one).
    static Sprite* create();
    bool initWithTexture(Texture* texture);

    // Changes the picture and takes its size; tint and opacity stay.
    void setTexture(Texture* texture);
    bool setTexture(const std::string& file);
    // Shows a frame of a sheet: its texture, its rectangle and its size. Allocates nothing, so
    // switching frames is cheap; a null frame shows nothing.
    void setSpriteFrame(SpriteFrame* frame);
    Texture* getTexture() const { return texture_.get(); }
    void addPictures(std::vector<RefPtr<Texture>>& pictures) const override;
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The file the picture came from: the frame's name, or the texture's.
    const std::string& getPictureName() const;
    // The part of the texture shown, in texture coordinates (0..1, v down from the top row).
    Rect getTextureCoords() const;
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }
    // A backdrop: the pictures that carry it on past each side to the surface's edge (see
    // SpriteSurround). Its own size and layout stay as they are.
    void setSurroundPiece(SurroundSide side, std::string file);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite();
    ~Sprite() override;

private:
    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
    std::unique_ptr<SpriteSurround> surround_;
    BlendMode blend_ = BlendMode::Normal;
};

} // namespace engine
