#pragma once

#include <string>

namespace engine {
class Sprite;
}

// The game's pictures for layout that must go on without them: a missing or broken file gives
// an empty sprite of no size (the texture cache logs the file), never nothing, so the nodes
// placed on it still have a parent.
class Picture {
public:
    Picture() = delete;

    static engine::Sprite* create(const std::string& file);
};
