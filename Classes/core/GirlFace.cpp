#include "core/GirlFace.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// A finger this far from her eyes, in points of the body, gets the pupils' whole reach.
constexpr float kFullLookDistance = 160;
constexpr float kLookAheadTime = 0.25f;
// Mark the glance back and the idle looking about, so that a new look stops only those.
constexpr int kLookAheadTag = 0x6c6f6f;
constexpr int kLookAboutTag = 0x616274;
// Sitting idle she looks about: a glance to one side, back, a glance to the other, back.
constexpr float kLookAboutPause = 2.4f;
constexpr float kLookAboutTime = 0.3f;
constexpr float kLookAboutHold = 1.1f;
constexpr Point kLookAboutBy{3, 1};
// A breath: the chest grows this much taller about its lower edge and settles back.
constexpr float kBreathRise = 0.04f;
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

// The idle looking about around `rest`, for as long as nothing else moves the pupils.
void lookAbout(Sprite* pupils, const Point& rest)
{
    const auto glance = [&rest](const Point& by) {
        return Sequence::create(
            DelayTime::create(kLookAboutPause), EaseSineInOut::create(MoveTo::create(kLookAboutTime, rest + by)),
            DelayTime::create(kLookAboutHold), EaseSineInOut::create(MoveTo::create(kLookAboutTime, rest)));
    };
    Action* about =
        RepeatForever::create(Sequence::create(glance(Point(-kLookAboutBy.x, kLookAboutBy.y)), glance(kLookAboutBy)));
    about->setTag(kLookAboutTag);
    pupils->runAction(about);
}

} // namespace

GirlFace::GirlFace(const std::string& folder, Sprite* eyeSocket, Sprite* pupils, Sprite* lips, Sprite* chest)
    : folder_(folder), eyeSocket_(eyeSocket), pupils_(pupils), lips_(lips), chest_(chest), figure_(Node::create())
{
    if (eyeSocket_ && figure_) eyeSocket_->addChild(figure_.get());
}

bool GirlFace::alive() const { return figure_ && figure_->getParent(); }

Point GirlFace::restingPupils() const
{
    if (!alive()) return {};
    const Size socket = eyeSocket_->getContentSize();
    return {socket.width * 0.5f, socket.height * 0.5f};
}

void GirlFace::lookAt(const Point& point)
{
    if (!alive() || !pupils_) return;
    const Point towards = point - eyeSocket_->getPosition();
    const float distance = towards.length();
    Point by;
    if (distance > 0 && std::isfinite(distance)) {
        const float share = std::min(distance / kFullLookDistance, 1.0f) / distance;
        by = Point(towards.x * share * kPupilReachX, towards.y * share * kPupilReachY);
    }
    pupils_->stopActionByTag(kLookAheadTag);
    pupils_->stopActionByTag(kLookAboutTag);
    pupils_->setPosition(restingPupils() + by);
}

void GirlFace::lookAhead()
{
    if (!alive() || !pupils_) return;
    pupils_->stopActionByTag(kLookAheadTag);
    pupils_->stopActionByTag(kLookAboutTag);
    const Point rest = restingPupils();
    // Run on the pupils, which their running action keeps alive.
    Sprite* pupils = pupils_;
    Action* glance = Sequence::create(EaseSineInOut::create(MoveTo::create(kLookAheadTime, rest)),
                                      CallFunc::create([pupils, rest] { lookAbout(pupils, rest); }));
    glance->setTag(kLookAheadTag);
    pupils_->runAction(glance);
}

void GirlFace::showMouth(Mouth mouth)
{
    if (!alive() || !lips_ || mouth == mouth_) return;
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
    if (!alive()) return;
    if (pupils_ && !pupils_->getActionByTag(kLookAboutTag)) lookAbout(pupils_, restingPupils());
    if (!chest_ || chest_->getNumberOfRunningActions() > 0) return;
    chest_->runAction(
        RepeatForever::create(Sequence::create(EaseSineInOut::create(ScaleTo::create(kBreathTime, 1, 1 + kBreathRise)),
                                               EaseSineInOut::create(ScaleTo::create(kBreathTime, 1, 1)))));
}
