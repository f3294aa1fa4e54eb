#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {
class MenuItem;
class Node;
class Sprite;
} // namespace engine

// The salon's tool in the child's hand. While a tool works its picture follows the finger,
// drawn above the hair with its working end (the blades, the trimmer's head, the comb's teeth,
// the dryer's nozzle and its air, a bottle's spout) at the finger, and moves as it works; lifted, it flies
// back to its place on the tool bar and is gone. One sprite: one more draw call, the strands'
// own batch untouched.
class ToolInHand {
public:
    // How one tool is held and moves: a row of the table in the source.
    struct Look;

    // Hangs the hidden sprite on the layer the salon draws above the hair, at the depth given.
    void attach(engine::Node* layer, int z);

    // The finger at a world point works with the tool of a tool-bar item; colour tools show
    // a spray tinted with the colour.
    void work(const engine::MenuItem& tool, const engine::Point& world, const engine::Color3B& colour);
    // The finger lifted: back to the tool-bar item it came from.
    void putBack();

    engine::Sprite* getSprite() const { return sprite_.get(); }
    engine::Sprite* getAir() const { return air_; }

private:
    static const Look* lookOf(int tag);
    void takeUp(const engine::MenuItem& tool, const Look& look, const engine::Color3B& colour);
    void blow(bool on);

    engine::RefPtr<engine::Sprite> sprite_;
    // The dryer's air, a child of the sprite.
    engine::Sprite* air_ = nullptr;
    const engine::MenuItem* tool_ = nullptr;
    const Look* look_ = nullptr;
    bool inHand_ = false;
    // The tool's own scale on the tool bar, in the world; the hand shows it larger.
    float scale_ = 1;
    engine::Point lastFinger_;
    float tilt_ = 0;
};
