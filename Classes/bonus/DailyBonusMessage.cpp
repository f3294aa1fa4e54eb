/*
 * Builds the congratulation panel in one pass: create runs init for the window size, stores the
 * callback and the text, and only then calls setContent, which reads both the size and the text.
 * The label is not updated afterwards, so the text must be set first.
 */
#include "bonus/DailyBonusMessage.h"

#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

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
    Label* label = Label::create(text, "Fonts/GROBOLD.ttf", 22.0f / Director::getInstance()->getContentScaleFactor());
    // The panel and its okay button are already in place, so a message without a label can still
    // be closed.
    if (!label) return;
    label->setColor(Color3B(255, 251, 131));
    const Size panelSize = panel->getContentSize();
    label->setPosition(panelSize.width * 0.51f, panelSize.height * 0.48f);
    panel->addChild(label);
}
