#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

#include <string>

namespace engine {
class Sprite;
}

// What her face does on the figure it was built on: her pupils follow a finger within the eye
// sockets and look about while nothing happens, her mouth shows what she feels, and her chest
// rises and falls while she sits. It
// keeps the pictures it moves, so a call after the figure's scene has gone changes nothing seen.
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
    engine::Sprite* getEyeSocket() const { return eyeSocket_.get(); }
    engine::Sprite* getPupils() const { return pupils_.get(); }
    engine::Sprite* getLips() const { return lips_.get(); }
    engine::Sprite* getChest() const { return chest_.get(); }
    // The pupils' place at rest, in the socket.
    engine::Point restingPupils() const;

private:
    std::string folder_;
    engine::RefPtr<engine::Sprite> eyeSocket_;
    engine::RefPtr<engine::Sprite> pupils_;
    engine::RefPtr<engine::Sprite> lips_;
    engine::RefPtr<engine::Sprite> chest_;
    Mouth mouth_ = Mouth::Smile;
};
