/*
 * Attaches to a sprite the side pictures that carry its picture on past its edges. Showing a
 * picture sets the texture first and only then the pieces, whose file names are all built from the
 * picture's own name.
 */
#include "scenes/Backdrop.h"

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteSurround.h"
#include "engine/services/Log.h"

using namespace engine;

namespace {

const struct {
    unsigned side;
    SurroundSide surround;
    const char* name;
} kSides[] = {
    {Backdrop::Left, SurroundSide::Left, "left"},
    {Backdrop::Right, SurroundSide::Right, "right"},
    {Backdrop::Bottom, SurroundSide::Bottom, "bottom"},
    {Backdrop::Top, SurroundSide::Top, "top"},
};

} // namespace

void Backdrop::surround(Sprite* sprite, const std::string& picture, unsigned pieces, unsigned stretched)
{
    if (!sprite) {
        log("Backdrop: no sprite to surround with the pieces of \"%s\"", picture.c_str());
        return;
    }
    for (const auto& side : kSides) {
        // A side set in both masks gets its named piece, because pieces is tested first; a side in
        // neither keeps what it had.
        if (pieces & side.side)
            sprite->setSurroundPiece(side.surround, pieceName(picture, side.name));
        else if (stretched & side.side)
            sprite->setSurroundPiece(side.surround, "");
    }
}

bool Backdrop::show(Sprite* sprite, const std::string& picture)
{
    if (!sprite || !sprite->setTexture(picture)) return false;
    surround(sprite, picture);
    return true;
}

std::string Backdrop::pieceName(const std::string& picture, const char* side)
{
    const std::size_t dot = picture.rfind('.');
    const std::size_t slash = picture.rfind('/');
    // A dot before the last slash belongs to a folder: "a.b/bg" with "top" becomes
    // "a.b/bg-top.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? picture.substr(0, dot) : picture;
    const std::string extension = hasExtension ? picture.substr(dot) : ".png";
    return stem + "-" + side + extension;
}
