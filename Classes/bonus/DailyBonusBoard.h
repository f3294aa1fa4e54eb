#pragma once

#include "bonus/DailyBonusOverlay.h"

// The daily-bonus status board: a panel with a scrolling strip of day boxes, one per bonus
// item in schedule order, each with its day, the item's picture and a tick once the item is
// unlocked. A snapshot: the ticks are those of the moment it is built.
class DailyBonusBoard : public DailyBonusOverlay {
public:
    // The opener's operation is called with no object once the board has shrunk away.
    template <typename Target>
    static DailyBonusBoard* create(Target* target, void (Target::*selector)(engine::Ref*))
    {
        return create(engine::menuCallback(target, selector));
    }
    static DailyBonusBoard* create(engine::MenuCallback closeCallback);

    void setContent();

private:
    DailyBonusBoard() = default;
};
