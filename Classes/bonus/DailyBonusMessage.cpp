/*
 * Builds the congratulation panel: the okay button, the text and, popping up beneath them, the
 * picture of the item just unlocked. The factory stores the callback and the text before it builds
 * the content, which reads the text. The prize is not passed in but asked of the shared
 * daily-bonus schedule, so the check that unlocks it has to come before the message is made.
 */
#include "bonus/DailyBonusMessage.h"

#include "bonus/DailyBonus.h"
#include "core/ActionHandler.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"

#include <algorithm>

using namespace engine;

namespace {

// The prize stands large in the panel's free lower part, under the okay button, fitted in a
// box of these fractions of the panel.
constexpr Point kPrizePlace{0.5f, 0.19f};
constexpr Size kPrizeBox{0.5f, 0.26f};
// Seconds the prize takes to grow from nothing to its fitted size.
constexpr float kPopTime = 0.8f;
constexpr float kElasticPeriod = 0.4f;
// The low point of the breathing, as a fraction of the fitted scale; the high point is the fitted
// scale itself.
constexpr float kPulseLow = 0.93f;
// Below the prize's order, so the sparkles are drawn behind the picture.
constexpr int kSparklesZ = 1;
constexpr int kPrizeZ = 2;

} // namespace

DailyBonusMessage* DailyBonusMessage::create(const std::string& text, MenuCallback closeCallback)
{
    DailyBonusMessage* message =
        autoreleaseIfInitialised(new DailyBonusMessage(), [](DailyBonusMessage& m) { return m.init(); });
    if (!message) return nullptr;
    message->setPosition(0, 0);
    message->setCloseCallback(std::move(closeCallback));
    message->message_ = text;
    message->setContent();
    return message;
}

void DailyBonusMessage::setContent()
{
    Sprite* panel = Sprite::createOrBlank("DailyBonus/Popup/background.png");
    const Size window = getWindowSize();
    panel->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(panel);
    addCloseButton(panel, "DailyBonus/Popup/okay.png", Point(0.5f, 0.38f));

    const std::string text = "Hey " + message_;
    // Dividing by the content scale turns a size meant for the design canvas into window points:
    // with a factor of 2 the font is 11.
    Label* label = Label::create(text, "Fonts/GROBOLD.ttf", 22.0f / Director::getInstance()->getContentScaleFactor());
    // Without a label the prize is left out too, but the panel and its okay button are already in
    // place, so the message can still be closed.
    if (!label) return;
    label->setColor(Color3B(255, 251, 131));
    const Size panelSize = panel->getContentSize();
    label->setPosition(panelSize.width * 0.51f, panelSize.height * 0.48f);
    panel->addChild(label);
    addPrize(panel);
}

// What she won, for a child who cannot read the text: its picture pops up large among
// sparkles and keeps breathing.
void DailyBonusMessage::addPrize(Node* panel)
{
    const BaseItem* item = DailyBonus::dailyLoginBouns()->getJustUnlockedItem();
    if (!item) return;
    const std::string picture = item->getGridImageName();
    Sprite* prize = Sprite::create(picture);
    if (!prize) {
        log("DailyBonusMessage: no picture \"%s\" for the prize", picture.c_str());
        return;
    }
    const Size panelSize = panel->getContentSize();
    const Size size = prize->getContentSize();
    // The tighter side decides, and small pictures are enlarged: in a 400 x 600 panel the box is
    // 200 x 156, so a 100 x 100 picture gets min(2, 1.56) = 1.56. The floor of 1 avoids dividing
    // by an empty picture's zero size.
    const float fit = std::min(kPrizeBox.width * panelSize.width / std::max(size.width, 1.0f),
                               kPrizeBox.height * panelSize.height / std::max(size.height, 1.0f));
    const Point at(kPrizePlace.x * panelSize.width, kPrizePlace.y * panelSize.height);
    prize->setPosition(at);
    prize->setScale(0);
    panel->addChild(prize, kPrizeZ);
    // The breathing starts only once the pop has ended, so the two never set the scale at the same
    // time. `fit` is captured by value because the callback runs after this function has returned.
    prize->runAction(Sequence::create(
        EaseElasticOut::create(ScaleTo::create(kPopTime, fit), kElasticPeriod), CallFunc::create([fit](Node* node) {
            node->runAction(ActionHandler::getRepeatingScaleAction(1, fit * kPulseLow, fit));
        })));
    if (ParticleSystem* sparkles = ParticleSystem::create("Particles/sparkles.plist")) {
        sparkles->setPosition(at);
        panel->addChild(sparkles, kSparklesZ);
    }
    // Set only when a picture was really added, so it stays null on both early returns.
    prize_ = prize;
}
