#include "hair/ToolInHand.h"

#include "pickers/ToolTag.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// How the tool moves while it works.
enum class Motion {
    // Blades closing and opening.
    Snip,
    // A quick buzzing shiver.
    Buzz,
    // A dryer's shaking, blowing.
    Shake,
    // Tilted by the stroke, as a hand leads a comb.
    Lead,
    // A bottle held tipped, squeezed again and again.
    Squirt,
    // Plates pressed together and let go.
    Clamp,
    // Turned to and fro, winding a curl.
    Wind,
};

constexpr float kHandScale = 1.25f;
constexpr float kPutBackTime = 0.2f;
// The most the comb leans into a stroke, and how far the finger moves for a degree of it.
constexpr float kLeadMostDegrees = 25;
constexpr float kLeadPointsPerDegree = 0.6f;
constexpr const char* kSprayPicture = "Tools/magic_oil/magic_oil.png";
// The dryer's air leaves its nozzle, at this fraction of the dryer's picture; it shares the
// tools' sheet, so it draws in the dryer's batch.
constexpr const char* kAirPicture = "Tools/dryer/air.png";
constexpr Point kNozzle{0.03f, 0.68f};

} // namespace

struct ToolInHand::Look {
    int tag;
    // The working end, as a fraction of the picture: it lies at the finger.
    Point workingEnd;
    // The angle it is held at.
    float heldAt;
    Motion motion;
    // A picture of its own in place of the tool-bar item's; none means the item's.
    const char* picture;
};

namespace {

// clang-format off
constexpr ToolInHand::Look kLooks[] = {
//   tool               working end          held at  motion          picture
    {kScissorsTag,      {0.5f, 0.8f},        0,       Motion::Snip,   nullptr},
    {kTrimmerTag,       {0.5f, 0.92f},       0,       Motion::Buzz,   nullptr},
    {kDryerTag,         {-0.12f, 0.72f},     0,       Motion::Shake,  nullptr},
    {kCombTag,          {0.5f, 0.08f},       0,       Motion::Lead,   nullptr},
    {kOilTag,           {0.5f, 1.0f},        150,     Motion::Squirt, nullptr},
    {kStraightenerTag,  {0.5f, 0.9f},        0,       Motion::Clamp,  nullptr},
    {kCurlerTag,        {0.5f, 0.9f},        0,       Motion::Wind,   nullptr},
    {kColourTag,        {0.5f, 1.0f},        -70,     Motion::Squirt, kSprayPicture},
};
// clang-format on

// The world scale of a node: how long one of its points is on the screen.
float worldScaleOf(const Node& node)
{
    const AffineTransform t = node.getNodeToWorldTransform();
    return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

FiniteTimeAction* twice(FiniteTimeAction* there, FiniteTimeAction* back) { return Sequence::create(there, back); }

// The endless motion of a tool held at `angle`, at the scale `s`.
Action* motionOf(Motion motion, float s, float angle)
{
    switch (motion) {
    case Motion::Snip:
        return RepeatForever::create(twice(ScaleTo::create(0.08f, 0.8f * s, s), ScaleTo::create(0.08f, s)));
    case Motion::Buzz:
        return RepeatForever::create(Sequence::create(
            RotateTo::create(0.02f, angle + 3), RotateTo::create(0.04f, angle - 3), RotateTo::create(0.02f, angle)));
    case Motion::Shake:
        return RepeatForever::create(Sequence::create(
            RotateTo::create(0.05f, angle + 5), RotateTo::create(0.1f, angle - 5), RotateTo::create(0.05f, angle)));
    case Motion::Squirt:
        return RepeatForever::create(twice(ScaleTo::create(0.15f, 1.1f * s, 0.9f * s), ScaleTo::create(0.15f, s)));
    case Motion::Clamp:
        return RepeatForever::create(twice(ScaleTo::create(0.12f, 0.82f * s, s), ScaleTo::create(0.12f, s)));
    case Motion::Wind:
        return RepeatForever::create(twice(RotateTo::create(0.3f, angle + 20), RotateTo::create(0.3f, angle - 20)));
    case Motion::Lead: return nullptr;
    }
    return nullptr;
}

} // namespace

const ToolInHand::Look* ToolInHand::lookOf(int tag)
{
    const auto found =
        std::find_if(std::begin(kLooks), std::end(kLooks), [tag](const Look& l) { return l.tag == tag; });
    return found == std::end(kLooks) ? nullptr : found;
}

void ToolInHand::attach(Node* layer, int z)
{
    sprite_ = Sprite::create();
    sprite_->setVisible(false);
    if (layer) layer->addChild(sprite_, z);
    air_ = Sprite::createOrBlank(kAirPicture);
    air_->setAnchorPoint(Point(1, 0.5f));
    air_->setVisible(false);
    sprite_->addChild(air_);
}

// Blown air streams from the nozzle, flickering as it goes.
void ToolInHand::blow(bool on)
{
    air_->stopAllActions();
    air_->setVisible(on);
    if (!on) return;
    const Size size = sprite_->getContentSize();
    air_->setPosition(kNozzle.x * size.width, kNozzle.y * size.height);
    air_->setOpacity(230);
    air_->runAction(RepeatForever::create(
        Spawn::create(Sequence::create(FadeTo::create(0.1f, 120), FadeTo::create(0.1f, 230)),
                      Sequence::create(ScaleTo::create(0.1f, 0.85f, 1), ScaleTo::create(0.1f, 1.1f, 1)))));
}

void ToolInHand::work(const MenuItem& tool, const Point& world, const Color3B& colour)
{
    if (!sprite_ || !sprite_->getParent()) return;
    const Look* look = lookOf(tool.getTag());
    if (!look) return;
    if (!inHand_ || tool_ != &tool) takeUp(tool, *look, colour);
    sprite_->setPosition(sprite_->getParent()->convertToNodeSpace(world));
    if (look_->motion == Motion::Lead) {
        const float dx = world.x - lastFinger_.x;
        tilt_ = std::clamp(tilt_ * 0.7f + dx / kLeadPointsPerDegree * 0.3f, -kLeadMostDegrees, kLeadMostDegrees);
        sprite_->setRotation(look_->heldAt + tilt_);
    }
    lastFinger_ = world;
}

void ToolInHand::takeUp(const MenuItem& tool, const Look& look, const Color3B& colour)
{
    tool_ = &tool;
    look_ = &look;
    inHand_ = true;
    tilt_ = 0;
    const auto* item = dynamic_cast<const MenuItemSprite*>(&tool);
    const auto* picture = item ? dynamic_cast<const Sprite*>(item->getNormalImage()) : nullptr;
    const std::string name = look.picture ? look.picture : picture ? picture->getPictureName() : std::string();
    if (name.empty() || !sprite_->setTexture(name)) log("ToolInHand: no picture for the tool %d", tool.getTag());
    sprite_->setColor(look.tag == kColourTag ? colour : Color3B::white());
    scale_ = worldScaleOf(tool) * kHandScale / std::max(worldScaleOf(*sprite_->getParent()), 1e-3f);
    sprite_->stopAllActions();
    sprite_->setAnchorPoint(look.workingEnd);
    sprite_->setScale(scale_);
    sprite_->setRotation(look.heldAt);
    sprite_->setOpacity(255);
    sprite_->setVisible(true);
    if (Action* motion = motionOf(look.motion, scale_, look.heldAt)) sprite_->runAction(motion);
    blow(look.motion == Motion::Shake);
}

void ToolInHand::putBack()
{
    if (!inHand_) return;
    inHand_ = false;
    sprite_->stopAllActions();
    blow(false);
    Node* layer = sprite_->getParent();
    if (!tool_ || !layer || !tool_->getParent()) {
        sprite_->setVisible(false);
        return;
    }
    // Its picture's centre goes to the item's centre.
    const Rect home = tool_->getWorldBoundingBox();
    const Size size = sprite_->getContentSize();
    const Point anchor = sprite_->getAnchorPoint();
    const float s = worldScaleOf(*tool_) / std::max(worldScaleOf(*layer), 1e-3f);
    const Point centre = layer->convertToNodeSpace(Point(home.midX(), home.midY()));
    const Point to(centre.x + (anchor.x - 0.5f) * size.width * s, centre.y + (anchor.y - 0.5f) * size.height * s);
    sprite_->runAction(
        Sequence::create(Spawn::create(MoveTo::create(kPutBackTime, to), ScaleTo::create(kPutBackTime, s),
                                       RotateTo::create(kPutBackTime, 0), FadeTo::create(kPutBackTime, 0)),
                         Hide::create()));
    tool_ = nullptr;
}
