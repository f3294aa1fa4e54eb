#include "core/GirlFace.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// A finger this far from her eyes, in points of the body, gets the pupils' whole reach.
constexpr float kFullLookDistance = 160;
constexpr float kLookAheadTime = 0.25f;
// Marks the glance back, so that a new look stops only that.
constexpr int kLookAheadTag = 0x6c6f6f;
// A breath: the chest grows this much taller about its lower edge and settles back.
constexpr float kBreathRise = 0.02f;
constexpr float kBreathTime = 1.7f;

// Each mouth's picture, "%s" standing for her folder.
const char* mouthPicture(GirlFace::Mouth mouth)
{
    switch (mouth) {
    case GirlFace::Mouth::Smile: return "Characters/%s/lips-smile.png";
    case GirlFace::Mouth::Surprised: return "Characters/%s/lips-surprised.png";
    case GirlFace::Mouth::Delighted: return "Characters/%s/lips-delighted.png";
    }
    return nullptr;
}

} // namespace

GirlFace::GirlFace(const std::string& folder, Sprite* eyeSocket, Sprite* pupils, Sprite* lips, Sprite* chest)
    : folder_(folder), eyeSocket_(eyeSocket), pupils_(pupils), lips_(lips), chest_(chest)
{}

Point GirlFace::restingPupils() const
{
    if (!eyeSocket_) return {};
    const Size socket = eyeSocket_->getContentSize();
    return {socket.width * 0.5f, socket.height * 0.5f};
}

void GirlFace::lookAt(const Point& point)
{
    if (!eyeSocket_ || !pupils_) return;
    const Point towards = point - eyeSocket_->getPosition();
    const float distance = towards.length();
    Point by;
    if (distance > 0 && std::isfinite(distance)) {
        const float share = std::min(distance / kFullLookDistance, 1.0f) / distance;
        by = Point(towards.x * share * kPupilReachX, towards.y * share * kPupilReachY);
    }
    pupils_->stopActionByTag(kLookAheadTag);
    pupils_->setPosition(restingPupils() + by);
}

void GirlFace::lookAhead()
{
    if (!pupils_) return;
    pupils_->stopActionByTag(kLookAheadTag);
    Action* glance = EaseSineInOut::create(MoveTo::create(kLookAheadTime, restingPupils()));
    glance->setTag(kLookAheadTag);
    pupils_->runAction(glance);
}

void GirlFace::showMouth(Mouth mouth)
{
    if (!lips_ || mouth == mouth_) return;
    std::string name = mouthPicture(mouth);
    name.replace(name.find("%s"), 2, folder_);
    if (!lips_->setTexture(name)) {
        log("GirlFace: no mouth \"%s\"; she keeps the one she shows", name.c_str());
        return;
    }
    mouth_ = mouth;
}

void GirlFace::breathe()
{
    if (!chest_ || chest_->getNumberOfRunningActions() > 0) return;
    chest_->runAction(
        RepeatForever::create(Sequence::create(EaseSineInOut::create(ScaleTo::create(kBreathTime, 1, 1 + kBreathRise)),
                                               EaseSineInOut::create(ScaleTo::create(kBreathTime, 1, 1)))));
}
