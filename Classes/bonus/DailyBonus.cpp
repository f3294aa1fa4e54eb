/*
 * Keeps the daily-bonus schedule: which registered item comes next, and whether enough time has
 * passed to unlock it. The progress is stored as decimal text in the settings, with the unlock
 * index being a position in the item list, so items must be registered in the same order on every
 * start. Set-up reads the state and empties the list; each registration then tries to re-apply the
 * earlier unlocks. A successful check unlocks one item, moves the index past it and restarts the
 * clock.
 */
#include "bonus/DailyBonus.h"

#include "bridge/GoogleAnalyticsX.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

using engine::SettingsStore;

namespace {

// Players' progress is stored under these exact names; with a changed name the old value is no
// longer found and the default applies.
constexpr const char* kLastOpenedKey = "DLB_CCDefaults_Key_LastOpened";
constexpr const char* kUnlockIndexKey = "DLB_CCDefaults_Key_UnlockIndex";
constexpr const char* kUnlockDelayKey = "DLB_CCDefaults_Key_UnlockDelay";
constexpr const char* kRewardTypeKey = "DLB_CCDefaults_Key_RewardType";

constexpr std::int64_t kMillisPerDay = 86400000;

// A stored decimal number; text that is not one whole number in range counts as 0, with a
// log line.
std::int64_t readNumber(const char* key, const char* defaultText, std::int64_t lowest, std::int64_t highest)
{
    const std::string text = SettingsStore::getInstance()->getString(key, defaultText);
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // otherwise be taken for this one.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // `end` stops at the first character that is not part of the number, so "12x" is refused;
    // empty text is refused too.
    const bool whole = !text.empty() && end == text.c_str() + text.size();
    if (!whole || errno == ERANGE || value < lowest || value > highest) {
        engine::log("DailyBonus: %s holds \"%.40s\", which is not a number; 0 is used", key, text.c_str());
        return 0;
    }
    return value;
}

// The limits are those of int, so the cast cannot change the value.
int readInt(const char* key, const char* defaultText)
{
    return static_cast<int>(
        readNumber(key, defaultText, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Far beyond any clock either way, and small enough that no difference with now overflows.
constexpr std::int64_t kFurthestTime = std::int64_t{1} << 62;

std::int64_t readLastOpened() { return readNumber(kLastOpenedKey, "0", -kFurthestTime, kFurthestTime); }

std::int64_t nowMilliseconds() { return engine::Clock::now().milliseconds(); }

} // namespace

DailyBonus* DailyBonus::m_mySingleton = nullptr;

DailyBonus* DailyBonus::dailyLoginBouns()
{
    if (!m_mySingleton) {
        // Stored first: whatever the set-up reaches that asks for the schedule gets this one.
        m_mySingleton = new DailyBonus();
        m_mySingleton->initializeDailyLoginBonus();
    }
    return m_mySingleton;
}

void DailyBonus::purgeDailyLoginBonus()
{
    // Pointers handed out earlier by the accessor dangle after this.
    delete m_mySingleton;
    m_mySingleton = nullptr;
}

void DailyBonus::initializeDailyLoginBonus()
{
    // 0 stands for never opened. Unreadable text also reads as 0, so it restarts the clock as
    // well.
    if (readLastOpened() == 0) saveCurrentTime();
    loadDailyBonusState();
    bonusItems_.clear();
}

// With nothing stored, the first item is next, the delay is one day and the reward type is 1,
// which leaves the bonus switched on.
void DailyBonus::loadDailyBonusState()
{
    unlockIndex_ = readInt(kUnlockIndexKey, "0");
    unlockDelay_ = readInt(kUnlockDelayKey, "1");
    rewardType_ = readInt(kRewardTypeKey, "1");
    // A negative index would point before the list; no item was ever given at such a place.
    if (unlockIndex_ < 0) {
        engine::log("DailyBonus: %s holds %d, below the first item; 0 is used", kUnlockIndexKey, unlockIndex_);
        unlockIndex_ = 0;
    }
}

void DailyBonus::saveDailyBonusState() const
{
    SettingsStore* settings = SettingsStore::getInstance();
    settings->setString(kUnlockIndexKey, std::to_string(unlockIndex_));
    settings->setString(kUnlockDelayKey, std::to_string(unlockDelay_));
    settings->setString(kRewardTypeKey, std::to_string(rewardType_));
    settings->flush();
}

void DailyBonus::saveCurrentTime() const
{
    SettingsStore* settings = SettingsStore::getInstance();
    settings->setString(kLastOpenedKey, std::to_string(nowMilliseconds()));
    settings->flush();
}

// Whole days only, the rest cut off: 47 hours are 169,200,000 ms, which gives 1.
std::int64_t DailyBonus::milliToDays(std::int64_t milliseconds) { return milliseconds / kMillisPerDay; }

// Counts elapsed 24-hour spans, not calendar dates: from 23:00 to 22:00 the next evening is 0
// days, not enough for a delay of 1. A clock set back before the stored time gives no positive
// count.
bool DailyBonus::isBonusReady() const { return milliToDays(nowMilliseconds() - readLastOpened()) >= unlockDelay_; }

void DailyBonus::addBonusItem(BaseItem* item)
{
    if (!item) {
        engine::log("DailyBonus: addBonusItem got no item; nothing is registered");
        return;
    }
    bonusItems_.pushBack(item);
    unlockOldItems();
}

void DailyBonus::unlockOldItems()
{
    // Waits until the list holds all the items unlocked so far. With an index of 3 the first two
    // registrations do nothing and the third unlocks positions 0 to 2; later ones set the same
    // flags again.
    if (unlockIndex_ < 1 || bonusItems_.size() < static_cast<std::size_t>(unlockIndex_)) return;
    for (int i = 0; i < unlockIndex_; ++i) bonusItems_[static_cast<std::size_t>(i)]->setLocked(false);
}

std::optional<std::string> DailyBonus::checkDailyBonus()
{
    // Reward type 0 switches the bonus off.
    if (rewardType_ == 0 || !isBonusReady()) {
        saveDailyBonusState();
        return std::nullopt;
    }
    const std::size_t count = bonusItems_.size();
    std::size_t pos = static_cast<std::size_t>(unlockIndex_);
    // Past the end, or with no items registered, there is nothing to give; the stored time and
    // index stay as they are.
    if (pos >= count) return std::nullopt;
    // Skips items already unlocked by other means. With an index of 2 and positions 2 and 3 open,
    // position 4 is unlocked and the index becomes 5.
    while (!bonusItems_[pos]->isLocked()) {
        if (++pos == count) return std::nullopt;
        // Labelled with the list position of the item looked at next.
        const std::string label = "Item_" + std::to_string(pos);
        GoogleAnalyticsX::GA_sendEvent("Daily_Bonus_Catatgory", "Unlocked", label.c_str());
    }
    BaseItem* item = bonusItems_[pos];
    item->setLocked(false);
    justUnlocked_ = item;
    unlockIndex_ = static_cast<int>(pos + 1);
    const std::string text = "Congratulations !!\n You have unlocked a " + item->getCategory() +
                             ".Keep returning \n each day to unlock new cool items";
    // The next delay runs from this moment, so several days away still earn a single item.
    saveCurrentTime();
    saveDailyBonusState();
    return text;
}
