#pragma once

#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

// The C++ class of a node without its namespace: "Sprite", "MainMenuScene".
std::string className(const engine::Node& node);

// The name a scene goes by: its own class, or for a plain engine scene the class of the game's
// layer inside it (its first child). A transition goes by the scene coming in.
std::string sceneName(const engine::Scene& scene);
// The scene the player is looking at or about to: the running scene, or the one a transition
// brings in.
const engine::Scene* visibleScene(const engine::Scene* running);

// The tree under `node` as JSON, each node an object with the keys class, tag, z, position,
// anchor, size, scale, rotation, visible, opacity, color, box (world bounding box), picture,
// text and children; a key that does not apply to a node is left out.
std::string dumpNodeTree(const engine::Node& node);
