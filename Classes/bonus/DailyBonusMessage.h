#pragma once

#include "bonus/DailyBonusOverlay.h"

#include <string>

// The congratulation shown when the daily bonus has just unlocked an item: a panel with
// "Hey " and the text, and an okay button.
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

private:
    DailyBonusMessage() = default;

    std::string message_;
};
