#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Director;
class Node;
} // namespace engine

// A headless engine for tests, benchmarks and scripted runs: the Director at a chosen window
// size drawing through the null renderer, a fresh writable directory, the asset directory at
// the repository's Images/, fixed frame steps, and touches and keys given in world points.
class HeadlessEngine {
public:
    static constexpr float kFrame = 1.0f / 60;

    explicit HeadlessEngine(engine::Size winSize = {768, 1024});
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    engine::Director& director();
    const std::string& writableDir() const { return writableDir_; }

    void step(float dt = kFrame);
    // Steps whole 1/60 s frames until at least `seconds` have passed.
    void advance(float seconds);

    // World points (y up); converted to window coordinates for the input entry points.
    // No frame passes inside these helpers: step or advance for time to go by.
    void touchDown(engine::Point world, int id = 0);
    void touchMove(engine::Point world, int id = 0);
    void touchUp(engine::Point world, int id = 0);
    void touchCancel(engine::Point world, int id = 0);
    void tap(engine::Point world, int id = 0);
    // Down at `from`, `steps` evenly spaced moves ending at `to`, up at `to`.
    void drag(engine::Point from, engine::Point to, int steps = 10, int id = 0);
    void backKey();
    void menuKey();

private:
    std::string writableDir_;
};

// One line per node, indented by depth: class, tag, z, position, visible, opacity.
std::string dumpTree(const engine::Node* root);
