#pragma once

#include "core/BaseItem.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

#include <cstdint>
#include <optional>
#include <string>

// Hands out the registered locked items one at a time, at most one per unlock delay, to
// players who come back. Only four settings keys survive a restart; the unlocks given so far
// are re-applied to the items as start-up registers them.
class DailyBonus {
public:
    // The game's schedule. Made on the first call, which stores it before setting it up.
    static DailyBonus* dailyLoginBouns();
    // Forgets the schedule: the next use reads its state afresh.
    static void purgeDailyLoginBonus();

    // A schedule that has not read its state yet; the game uses the shared one.
    DailyBonus() = default;
    virtual ~DailyBonus() = default;
    DailyBonus(const DailyBonus&) = delete;
    DailyBonus& operator=(const DailyBonus&) = delete;

    // Starts the unlock clock on the very first start, then reads the stored state.
    void initializeDailyLoginBonus();
    void loadDailyBonusState();
    void saveDailyBonusState() const;
    void saveCurrentTime() const;

    static std::int64_t milliToDays(std::int64_t milliseconds);
    bool isBonusReady() const;

    void addBonusItem(BaseItem* item);
    void unlockOldItems();
    const engine::RefVector<BaseItem>& getBonusItemsList() const { return bonusItems_; }

    // Unlocks the next locked item when the delay has passed and gives the congratulation
    // text; nothing when no item is due.
    std::optional<std::string> checkDailyBonus();
    // The item the last check of this run unlocked, for the congratulation to show; none
    // before one was.
    BaseItem* getJustUnlockedItem() const { return justUnlocked_.get(); }

private:
    static DailyBonus* m_mySingleton;

    engine::RefVector<BaseItem> bonusItems_;
    engine::RefPtr<BaseItem> justUnlocked_;
    int unlockIndex_ = 0;
    int unlockDelay_ = 0;
    int rewardType_ = 0;
};
