/*
 * Assembles a girl's figure from the pictures in her folder and hands the parts to a GirlFace,
 * which moves the pupils, mouth and chest from then on. getCharacterImage comes first: it records
 * the body size that places the default and wet hair, and until it has run the face calls do
 * nothing. The salon's strands are separate, fetched from GameManager and kept until they are
 * replaced or dropped.
 */
#include "core/Girl.h"

#include "core/GameManager.h"
#include "core/Hair.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

#include <algorithm>
#include <array>

using namespace engine;

namespace {

// Where the face sits on the body, as fractions of the body's size.
constexpr Point kEyes{0.52f, 0.747f};
constexpr Point kLips{0.515f, 0.584f};
constexpr Point kDefaultHair{0.5f, 0.819f};
// The chest rises from its lower edge, which lies at this height of the body.
constexpr Point kChestAnchor{0.5f, 0};
constexpr float kChestFoot = 0.325f;

constexpr std::array<const char*, 4> kGirlNames = {"Girl_1", "Girl_2", "Girl_3", "Girl_4"};

// On a body of 400 x 800, kEyes gives (208, 597.6).
Point scaled(Point fraction, Size size) { return {fraction.x * size.width, fraction.y * size.height}; }

// The closed eyes: hidden for `pause` seconds, then flashed twice within a second, round after
// round.
Action* blinking(float pause)
{
    // Hide comes first because a new sprite is visible and would cover the eyes during the pause.
    return RepeatForever::create(
        Sequence::create(Hide::create(), DelayTime::create(pause), Blink::create(1, 2), Show::create()));
}

} // namespace

// Defined here because releasing the strands needs the full Hair type, which Girl.h only declares.
Girl::~Girl() = default;

Girl* Girl::create()
{
    return autoreleaseIfInitialised(new Girl(), [](Girl& girl) { return girl.init(); });
}

Girl* Girl::create(const std::string& name, const std::string& category, const std::string& type, bool locked,
                   float scale, const std::string& extraText, const Color3B& colour, const Point& referencePoint)
{
    Girl* girl = create();
    if (!girl) return nullptr;
    girl->setColoredRecord(name, category, type, locked, scale, extraText, colour);
    girl->setReferencePoint(referencePoint);
    return girl;
}

std::string Girl::getInGameImageName() const { return getType(); }

std::string Girl::getGridImageName() const { return imageName("CharacterSelection/%s.png", getCategory()); }

Sprite* Girl::picture(const char* pattern) const
{
    const std::string path = imageName(pattern, getInGameImageName());
    // Callers use the result without a null check, so a missing picture has to give a sprite too.
    return Sprite::createOrBlank(path);
}

Sprite* Girl::getCharacterImage()
{
    Sprite* body = picture("Characters/%s/body.png");
    const Size size = body->getContentSize();
    lastBodySize_ = size;

    Sprite* eyes = picture("Characters/%s/eye-socket.png");
    eyes->setPosition(scaled(kEyes, size));
    body->addChild(eyes);
    Sprite* pupils = picture("Characters/%s/eye-pupils.png");
    const Size socket = eyes->getContentSize();
    // The pupils hang in the socket, so their position is in its space: an 80 x 30 socket puts
    // them at (40, 15).
    pupils->setPosition(socket.width * 0.5f, socket.height * 0.5f);
    eyes->addChild(pupils);

    Sprite* blink = picture("Characters/%s/eye-blink.png");
    blink->setPosition(scaled(kEyes, size));
    body->addChild(blink, 0, kEyeBlinkTag);
    const float pause = static_cast<float>(Random::shared().lrand48() % 3 + 1);
    blink->runAction(blinking(pause));

    // Has to be the smile: a new GirlFace takes that as the mouth shown and skips a request for
    // the same one.
    Sprite* lips = picture("Characters/%s/lips-smile.png");
    lips->setPosition(scaled(kLips, size));
    body->addChild(lips);

    // Below the face, so drawn after it without covering any of it.
    Sprite* chest = picture("Characters/%s/chest.png");
    chest->setAnchorPoint(kChestAnchor);
    chest->setPosition(size.width * kChestAnchor.x, size.height * kChestFoot);
    body->addChild(chest);
    // From here on the face calls act on this figure; one made earlier gets no more of them.
    face_ = GirlFace(getInGameImageName(), eyes, pupils, lips, chest);
    return body;
}

Sprite* Girl::getDefaultHair() { return placedHair("Characters/%s/default_hair.png"); }

Sprite* Girl::getWetHair() { return placedHair("Characters/%s/wet_hair.png"); }

// A 400 x 800 body puts the hair at (200, 655.2). An item whose name is not in kGirlNames gets its
// hair unplaced, with no log line.
Sprite* Girl::placedHair(const char* pattern) const
{
    Sprite* hair = picture(pattern);
    if (!isOneOfTheGirls()) return hair;
    if (!lastBodySize_) {
        log("Girl %s: hair asked for before any figure was made; it stays at (0, 0)", getName().c_str());
        return hair;
    }
    hair->setPosition(scaled(kDefaultHair, *lastBodySize_));
    return hair;
}

void Girl::animateCharacter() { face_.breathe(); }

void Girl::setEyesPosition(const Point& point) { face_.lookAt(point); }

void Girl::setEyesToCenter(const Point&) { face_.lookAhead(); }

void Girl::getHairData() { hairLayout_ = GameManager::sharedGameManager()->getGirlHairData(); }

void Girl::dropHairData() { hairLayout_.clear(); }

bool Girl::isOneOfTheGirls() const
{
    return std::find(kGirlNames.begin(), kGirlNames.end(), getName()) != kGirlNames.end();
}
