/*
 * Runs an action only after a finger has stayed on a picture for kHoldSeconds. touchBegan() starts
 * a tagged sequence that swells and tints the picture and ends by calling held_. Lifting,
 * cancelling or sliding off calls letGo(), which stops that sequence before its last step.
 * holding_ is true just while the sequence runs.
 */
#include "album/HoldButton.h"

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"

using namespace engine;

namespace {

constexpr float kHeldScale = 1.3f;
constexpr Color3B kHeldTint{255, 90, 90};
constexpr int kHoldTag = 7;

} // namespace

HoldButton* HoldButton::create(const std::string& picture, std::function<void()> held)
{
    return autoreleaseIfInitialised(new HoldButton(), [&](HoldButton& b) { return b.initWithPicture(picture, std::move(held)); });
}

bool HoldButton::initWithPicture(const std::string& picture, std::function<void()> held)
{
    if (!Layer::init()) return false;
    picture_ = Sprite::create(picture);
    if (!picture_) {
        log("HoldButton: no picture \"%s\"", picture.c_str());
        return false;
    }
    addChild(picture_);
    held_ = std::move(held);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void HoldButton::setButtonPosition(const Point& position) { picture_->setPosition(position); }

bool HoldButton::covers(const Touch* touch) const
{
    // A hidden ancestor hides the button without changing its own flag, so the whole chain is
    // checked.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    // The box grows with the swelling picture, up to 1.3 times, so a finger gains room to drift
    // during the hold.
    return picture_->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch));
}

bool HoldButton::touchBegan(Touch* touch)
{
    // A second finger is turned away while a hold is running.
    if (holding_ || !covers(touch)) return false;
    holding_ = true;
    auto* hold = Sequence::create(
        Spawn::create(ScaleTo::create(kHoldSeconds, kHeldScale), TintTo::create(kHoldSeconds, kHeldTint)),
        CallFunc::create([this] {
            // The hold's own last step: it ends by itself, so only the look goes back.
            holding_ = false;
            picture_->setScale(1);
            picture_->setColor(Color3B::white());
            if (held_) held_();
        }));
    hold->setTag(kHoldTag);
    picture_->runAction(hold);
    return true;
}

void HoldButton::touchMoved(Touch* touch)
{
    if (holding_ && !covers(touch)) letGo();
}

void HoldButton::touchEnded(Touch*) { letGo(); }
void HoldButton::touchCancelled(Touch*) { letGo(); }

void HoldButton::letGo()
{
    // After a completed hold the flag is already down, so lifting the finger changes nothing.
    if (!holding_) return;
    holding_ = false;
    picture_->stopActionByTag(kHoldTag);
    picture_->setScale(1);
    picture_->setColor(Color3B::white());
}
