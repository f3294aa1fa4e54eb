#pragma once

#include <string>

namespace engine {
class Sprite;
}

// A scene's backdrop is drawn for the tallest and the widest screens: its picture is the canvas's
// part, and pieces named after it carry it on past each side (X/bg.png has X/bg-top.png,
// X/bg-bottom.png, X/bg-left.png and X/bg-right.png), drawn only where a surface shows them.
class Backdrop {
public:
    enum Sides : unsigned { Left = 1, Right = 2, Bottom = 4, Top = 8, All = 15 };

    // Gives the sprite, which shows `picture`, the pieces of the sides `pieces`; on the sides
    // `stretched` its own edge stretches on to the surface's instead.
    static void surround(engine::Sprite* sprite, const std::string& picture, unsigned pieces = All,
                         unsigned stretched = 0);
    // Shows `picture` on the sprite with all its pieces; false when the picture is missing (the
    // sprite keeps what it showed).
    static bool show(engine::Sprite* sprite, const std::string& picture);
    // The piece beyond one side: "bottom" gives X/bg-bottom.png for X/bg.png.
    static std::string pieceName(const std::string& picture, const char* side);
};
