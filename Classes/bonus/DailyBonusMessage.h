#pragma once

#include "bonus/DailyBonusOverlay.h"

#include <string>

namespace engine {
class Sprite;
}

// The congratulation shown when the daily bonus has just unlocked an item: a panel with
// "Hey " and the text, an okay button, and the picture of what was unlocked, large.
class DailyBonusMessage : public DailyBonusOverlay {
public:
    // The opener's operation is called with no object once the message has shrunk away.
    template <typename Target>
    static DailyBonusMessage* create(Target* target, const std::string& text, void (Target::*selector)(engine::Ref*))
    {
        return create(text, engine::menuCallback(target, selector));
    }
    static DailyBonusMessage* create(const std::string& text, engine::MenuCallback closeCallback);

    void setContent();
    const std::string& getMessage() const { return message_; }
    // The unlocked item's picture; none when the schedule unlocked nothing this run.
    engine::Sprite* getPrize() const { return prize_; }

private:
    DailyBonusMessage() = default;
    void addPrize(engine::Node* panel);

    std::string message_;
    engine::Sprite* prize_ = nullptr;
};
