#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

class Sprite;

enum class SurroundSide : int { Left, Right, Bottom, Top };

// The pictures that carry a sprite on past its edges to the surface's: a backdrop drawn for the
// tallest and the widest screens, of which the sprite is the canvas's part. A piece is drawn only
// where the surface shows beyond its side, as wide (or high) as the sprite and in its own
// proportions, so it may be drawn at a lower resolution; its inner edge lies against the sprite's.
// Where the surface reaches past a piece, the piece's outer row or column stretches on; a side
// given no file (or a missing one) stretches the sprite's own edge, and a side never given one
// shows nothing. Pieces load the first time they show, so a portrait phone never holds the
// landscape ones.
class SpriteSurround {
public:
    // An empty file stretches the sprite's own edge.
    void setPiece(SurroundSide side, std::string file);
    // Draws the pieces the surface needs around `box`, the sprite's place in the world.
    void draw(Renderer& renderer, const Sprite& sprite, const Rect& box, const Color4B& color, BlendMode blend);
    // The pictures of those pieces, so that a scene can ask for them before it shows.
    void addPictures(std::vector<RefPtr<Texture>>& pictures, const Sprite& sprite, const Rect& box);

private:
    struct Piece {
        std::string file;
        RefPtr<Sprite> picture;
        bool given = false;
        bool loaded = false;
    };
    static std::size_t index(SurroundSide side) { return static_cast<std::size_t>(side); }
    const Sprite& pictureFor(SurroundSide side, const Sprite& sprite);
    // Whether the surface shows beyond `box` on a side given a piece.
    bool shows(SurroundSide side, const Rect& box, const Rect& surface) const;
    static Rect surfaceAtRest(const Sprite& sprite);

    std::array<Piece, 4> pieces_;
};

} // namespace engine
