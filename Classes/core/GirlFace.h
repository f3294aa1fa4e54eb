#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

#include <string>

namespace engine {
class Node;
class Sprite;
} // namespace engine

// What her face does on the figure it was built on: her pupils follow a finger within the eye
// sockets and look about while nothing happens, her mouth shows what she feels, and her chest
// rises and falls while she sits.
class GirlFace {
public:
    enum class Mouth { Smile, Surprised, Delighted };

    // How far the pupils may move from the middle of the sockets, in points of the body.
    static constexpr float kPupilReachX = 5;
    static constexpr float kPupilReachY = 5;

    GirlFace() = default;
    // `folder` is the girl's picture folder under "Characters/"; the pupils are a child of the
    // eye socket, centred on it at rest.
    GirlFace(const std::string& folder, engine::Sprite* eyeSocket, engine::Sprite* pupils, engine::Sprite* lips,
             engine::Sprite* chest);

    // `point` in the body's space. A finger farther than a face's width away gets the whole
    // reach; nearer, the pupils turn part of the way.
    void lookAt(const engine::Point& point);
    // Back to the middle, in a glance.
    void lookAhead();
    void showMouth(Mouth mouth);
    // Breathing, and looking about whenever no finger holds her eyes, for as long as the figure
    // lives.
    void breathe();

    Mouth getMouth() const { return mouth_; }
    // Her pictures on the figure, or nothing once the figure is gone.
    engine::Sprite* getEyeSocket() const { return alive() ? eyeSocket_ : nullptr; }
    engine::Sprite* getPupils() const { return alive() ? pupils_ : nullptr; }
    engine::Sprite* getLips() const { return alive() ? lips_ : nullptr; }
    engine::Sprite* getChest() const { return alive() ? chest_ : nullptr; }
    // The pupils' place at rest, in the socket.
    engine::Point restingPupils() const;

private:
    // The figure still exists: its pictures may be used.
    bool alive() const;

    std::string folder_;
    // Not kept: the figure belongs to its scene, and holding its pictures would hold the girl's
    // whole sheet of textures after the scene is gone. A bare node hung in the eye socket tells
    // instead: it loses its parent when the figure goes.
    engine::Sprite* eyeSocket_ = nullptr;
    engine::Sprite* pupils_ = nullptr;
    engine::Sprite* lips_ = nullptr;
    engine::Sprite* chest_ = nullptr;
    engine::RefPtr<engine::Node> figure_;
    Mouth mouth_ = Mouth::Smile;
};
