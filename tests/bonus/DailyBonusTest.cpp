// The daily bonus across simulated days and restarts: the clock is set, the settings store is
// reopened from its file for each start, and each start registers sixteen fresh locked items.
#include "bonus/DailyBonus.h"
#include "engine/services/Clock.h"
#include "engine/services/Jni.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"
#include "support/EngineFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::SettingsStore;

// The keys are spelled out here instead of being taken from the class, so a renamed key, which
// would lose the progress already saved under the old one, fails these tests.
constexpr const char* kLastOpened = "DLB_CCDefaults_Key_LastOpened";
constexpr const char* kUnlockIndex = "DLB_CCDefaults_Key_UnlockIndex";
constexpr const char* kUnlockDelay = "DLB_CCDefaults_Key_UnlockDelay";
constexpr const char* kRewardType = "DLB_CCDefaults_Key_RewardType";

// The categories of the sixteen items start-up registers, in their order.
const char* const kCategories[] = {"character2", "character4", "Color", "Color", "Color",   "Color",   "Addon", "Addon",
                                   "Glasses",    "Glasses",    "Pins",  "Pins",  "Flowers", "Flowers", "Caps",  "Caps"};
constexpr std::size_t kItemCount = std::size(kCategories);

constexpr std::int64_t kFirstStartSeconds = 1700000000;

// The text is compared whole, so the missing space before "Keep" and the spaces around the line
// breaks are part of what is expected.
std::string congratulation(const std::string& category)
{
    return "Congratulations !!\n You have unlocked a " + category +
           ".Keep returning \n each day to unlock new cool items";
}

class BonusItem : public BaseItem {
public:
    // Items differ only in their category, which is the part the congratulation names, and they
    // start out locked.
    static BonusItem* make(const std::string& category)
    {
        return engine::autoreleaseIfInitialised(new BonusItem(), [&](BonusItem& item) {
            item.setRecord("item", category, "1", true);
            return item.init();
        });
    }
};

// Drives the schedule by moving the clock and calling start() for each launch. Analytics events
// and log lines are collected from SetUp onwards, while store writes are collected only after
// countWrites().
class DailyBonusTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Jni::setCallObserver([this](const engine::HostCall& call) {
            // Other calls into Java are ignored, so the tests can compare the event list as a
            // whole.
            if (call.method == "GASendEvent") events.push_back(call.arguments);
        });
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        // The clock has to be set before the first start(), because the schedule stores the
        // current time when it finds none saved.
        atDay(0);
    }

    // Time on the set clock, in days since the first start.
    void atDay(double days) { engine::Clock::set({kFirstStartSeconds + static_cast<std::int64_t>(days * 86400), 0}); }
    // Truncates to whole seconds exactly as atDay does, so the two agree for fractional days as
    // well: 0.999 days is 86313 seconds in both.
    static std::string millisAtDay(double days)
    {
        return std::to_string((kFirstStartSeconds + static_cast<std::int64_t>(days * 86400)) * 1000);
    }

    // A new process: the store read back from its file, a new schedule, new locked items.
    void start(std::size_t registered = kItemCount)
    {
        const std::string dir = writableDir();
        // The path is captured by value because the provider stays installed after this function
        // returns.
        SettingsStore::setDirectoryProvider([dir] { return dir; });
        bonus = std::make_unique<DailyBonus>();
        // The saved state is read before any item is registered; addBonusItem then reapplies
        // earlier unlocks as the list fills up. Swapping these steps would test a different
        // start-up.
        bonus->initializeDailyLoginBonus();
        items.clear();
        for (std::size_t i = 0; i < registered; ++i) register_(kCategories[i]);
    }
    void register_(const char* category)
    {
        // The list holds plain pointers to autoreleased items and owns none of them.
        items.push_back(BonusItem::make(category));
        bonus->addBonusItem(items.back());
    }

    static void store(const char* key, const std::string& text)
    {
        SettingsStore::getInstance()->setString(key, text);
        // The flush puts the value into the file, where the store reopened by a later start() will
        // find it.
        SettingsStore::getInstance()->flush();
    }
    // The fallback text lets a failing comparison tell a key that was never written from one that
    // holds an empty text.
    static std::string stored(const char* key) { return SettingsStore::getInstance()->getString(key, "<missing>"); }

    std::size_t unlockedCount() const
    {
        std::size_t count = 0;
        for (const BaseItem* item : items) count += item->isLocked() ? 0 : 1;
        return count;
    }
    // Counts the writes to the store from now on.
    void countWrites()
    {
        // Keys are kept in the order they were written and the values are dropped; tests that need
        // a value read it back with stored().
        SettingsStore::setObserver(
            {[this](const std::string& key, const SettingsStore::WrittenValue&) { writtenKeys.push_back(key); }, {}});
    }

    std::unique_ptr<DailyBonus> bonus;
    std::vector<BaseItem*> items;
    std::vector<std::vector<std::string>> events;
    std::vector<std::string> logLines;
    std::vector<std::string> writtenKeys;
};

TEST_F(DailyBonusTest, TheFirstStartStartsTheClockAndTheFirstItemComesADayLater)
{
    start();
    EXPECT_EQ(stored(kLastOpened), millisAtDay(0));
    EXPECT_EQ(bonus->checkDailyBonus(), std::nullopt);
    // With nothing saved beforehand the schedule falls back to index 0, a delay of one day and
    // reward type 1.
    EXPECT_EQ(stored(kUnlockIndex), "0");
    EXPECT_EQ(stored(kUnlockDelay), "1");
    EXPECT_EQ(stored(kRewardType), "1");

    // 0.999 days is 86313 of the 86400 seconds needed, which counts as zero whole days.
    atDay(0.999);
    EXPECT_EQ(bonus->checkDailyBonus(), std::nullopt);
    EXPECT_EQ(unlockedCount(), 0u);

    atDay(1);
    EXPECT_EQ(bonus->checkDailyBonus(), congratulation("character2"));
    EXPECT_FALSE(items[0]->isLocked());
    EXPECT_EQ(unlockedCount(), 1u);
    EXPECT_EQ(stored(kUnlockIndex), "1");
    // Giving an item moves the saved time to that moment, and the next delay is measured from
    // there.
    EXPECT_EQ(stored(kLastOpened), millisAtDay(1));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(DailyBonusTest, FiveDaysAwayGiveOneItemAndTheNextComesADayAfterThatVisit)
{
    start();
    atDay(1);
    ASSERT_TRUE(bonus->checkDailyBonus());
    // 5.5 days have passed since the unlock on day 1, yet only one item is due. The visit restarts
    // the wait at 6.5, so day 7.4 is still 0.9 days in and day 7.5 is the first moment that gives
    // again.
    atDay(6.5);
    EXPECT_EQ(bonus->checkDailyBonus(), congratulation("character4"));
    EXPECT_EQ(bonus->checkDailyBonus(), std::nullopt);
    EXPECT_EQ(unlockedCount(), 2u);
    atDay(7.4);
    EXPECT_EQ(bonus->checkDailyBonus(), std::nullopt);
    atDay(7.5);
    EXPECT_EQ(bonus->checkDailyBonus(), congratulation("Color"));
}

TEST_F(DailyBonusTest, GivesAllSixteenInOrderThenNothingAndWritesNothing)
{
    start();
    for (std::size_t day = 1; day <= kItemCount; ++day) {
        atDay(static_cast<double>(day));
        // Day 1 gives the item at position 0, hence the offset of one.
        EXPECT_EQ(bonus->checkDailyBonus(), congratulation(kCategories[day - 1])) << "day " << day;
        EXPECT_FALSE(items[day - 1]->isLocked());
    }
    EXPECT_EQ(stored(kUnlockIndex), "16");
    // Counting begins only now, so the writes made by the sixteen unlocks are left out and any key
    // seen here comes from the check on day 30.
    countWrites();
    atDay(30);
    EXPECT_EQ(bonus->checkDailyBonus(), std::nullopt);
    EXPECT_TRUE(writtenKeys.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(DailyBonusTest, ItemsUnlockedElsewhereAreSkippedWithAnEventEach)
{
    start();
    items[0]->setLocked(false);
    items[1]->setLocked(false);
    atDay(1);
    EXPECT_EQ(bonus->checkDailyBonus(), congratulation("Color"));
    // The index moves past the two skipped items as well as the one given: 2 + 1 = 3.
    EXPECT_EQ(stored(kUnlockIndex), "3");
    // Events number the items from 1, so the item at position 0 is reported as Item_1.
    const std::vector<std::vector<std::string>> expected = {{"Daily_Bonus_Catatgory", "Unlocked", "Item_1"},
                                                            {"Daily_Bonus_Catatgory", "Unlocked", "Item_2"}};
    EXPECT_EQ(events, expected);
}

TEST_F(DailyBonusTest, WhenEveryRemainingItemIsUnlockedNothingIsGivenAndTheIndexStays)
{
    start();
    for (std::size_t i = 5; i < kItemCount; ++i) items[i]->setLocked(false);
    store(kUnlockIndex, "5");
    // Reloads the changed index into the schedule already running, which keeps the registered
    // items and their unlocked flags.
    bonus->loadDailyBonusState();
    atDay(1);
    countWrites();
    EXPECT_EQ(bonus->checkDailyBonus(), std::nullopt);
    EXPECT_TRUE(writtenKeys.empty());
    EXPECT_EQ(stored(kUnlockIndex), "5");
    // Positions 5 to 15 are eleven unlocked items, but ten events are expected: 16 - 6 = 10.
    EXPECT_EQ(events.size(), kItemCount - 6);
}

TEST_F(DailyBonusTest, RewardTypeZeroGivesNothingButRewritesTheState)
{
    // Stored before start() so that the schedule reads it while initialising.
    store(kRewardType, "0");
    start();
    countWrites();
    for (int day : {1, 2, 10}) {
        atDay(day);
        EXPECT_EQ(bonus->checkDailyBonus(), std::nullopt);
    }
    EXPECT_EQ(unlockedCount(), 0u);
    const std::vector<std::string> threeKeys = {kUnlockIndex, kUnlockDelay, kRewardType};
    // Three checks write three keys each. The saved time is not among them, so the wait is not
    // restarted when nothing is given.
    ASSERT_EQ(writtenKeys.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(writtenKeys.begin(), writtenKeys.begin() + 3), threeKeys);
    EXPECT_EQ(stored(kRewardType), "0");
}

TEST_F(DailyBonusTest, AnUnlockDelayOfThreeGivesAnItemEveryThreeDays)
{
    store(kUnlockDelay, "3");
    start();
    struct Visit {
        double day;
        bool gives;
    };
    // Each wait is measured from the last item given: day 5 is two days after day 3, and day 8.99
    // is 2.99 days after day 6, which still counts as two whole days.
    for (Visit visit : {Visit{1, false}, Visit{2.9, false}, Visit{3, true}, Visit{5, false}, Visit{6, true},
                        Visit{8.99, false}, Visit{9, true}}) {
        atDay(visit.day);
        EXPECT_EQ(bonus->checkDailyBonus().has_value(), visit.gives) << "day " << visit.day;
    }
    EXPECT_EQ(unlockedCount(), 3u);
    EXPECT_EQ(stored(kUnlockDelay), "3");
}

TEST_F(DailyBonusTest, AClockSetBackWaitsUntilItHasPassedTheLastUnlockByTheDelay)
{
    start();
    atDay(1);
    ASSERT_TRUE(bonus->checkDailyBonus());
    // Measured from the unlock on day 1, these visits are -4, -1, -0.5, 0.5 and 0.99 days away.
    // None reaches one whole day, and none may move the saved time, or day 2 would no longer give
    // an item.
    for (double day : {-3.0, 0.0, 0.5, 1.5, 1.99}) {
        atDay(day);
        EXPECT_EQ(bonus->checkDailyBonus(), std::nullopt) << "day " << day;
    }
    atDay(2);
    EXPECT_EQ(bonus->checkDailyBonus(), congratulation("character4"));
}

TEST_F(DailyBonusTest, ARestartReappliesTheUnlocksOnceTheListHoldsThatMany)
{
    start();
    for (int day : {1, 2, 3}) {
        atDay(day);
        ASSERT_TRUE(bonus->checkDailyBonus());
    }
    atDay(3.5);
    // The saved index says three were given, but positions 0 to 2 do not all exist yet, so nothing
    // is unlocked for now.
    start(2);
    EXPECT_EQ(unlockedCount(), 0u) << "two items registered, three given";
    register_(kCategories[2]);
    // The third registration completes the range, and all three unlocks are applied at once.
    EXPECT_EQ(unlockedCount(), 3u);
    for (std::size_t i = 3; i < kItemCount; ++i) register_(kCategories[i]);
    EXPECT_EQ(unlockedCount(), 3u);
    EXPECT_EQ(stored(kLastOpened), millisAtDay(3)) << "a restart does not move the clock";
    // Only half a day has passed since the unlock on day 3.
    EXPECT_EQ(bonus->checkDailyBonus(), std::nullopt);
    atDay(4);
    EXPECT_EQ(bonus->checkDailyBonus(), congratulation("Color"));
    EXPECT_FALSE(items[3]->isLocked());
    EXPECT_TRUE(items[4]->isLocked());
}

// One unreadable saved value and what should follow from it. givenItem is a position in
// kCategories, or empty when the check on checkDay should give nothing.
struct Damaged {
    const char* key;
    const char* text;
    double checkDay;
    std::optional<std::size_t> givenItem;
    std::size_t unlockedAtStart;
};

class DailyBonusDamagedTest : public DailyBonusTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DailyBonusDamagedTest, ADamagedValueIsLoggedAndReadAsZero)
{
    const Damaged& c = GetParam();
    // The damage has to be in the file before start(), since that is when the schedule reads it.
    store(c.key, c.text);
    start();
    EXPECT_EQ(unlockedCount(), c.unlockedAtStart);
    atDay(c.checkDay);
    const std::optional<std::string> text = bonus->checkDailyBonus();
    if (c.givenItem) {
        EXPECT_EQ(text, congratulation(kCategories[*c.givenItem]));
    } else {
        EXPECT_EQ(text, std::nullopt);
    }
    // Stops here when nothing was logged, because the next line indexes the first entry. That
    // entry must name the damaged key.
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines[0].find(c.key), std::string::npos) << logLines[0];
}

INSTANTIATE_TEST_SUITE_P(Keys, DailyBonusDamagedTest,
                         ::testing::Values(
                             // The first unlock comes a day after the damaged clock is reset to the start.
                             Damaged{kLastOpened, "yesterday", 0.5, std::nullopt, 0},
                             Damaged{kLastOpened, "yesterday", 1, 0, 0},
                             Damaged{kLastOpened, "99999999999999999999999", 1, 0, 0},
                             Damaged{kUnlockIndex, "3 items", 1, 0, 0}, Damaged{kUnlockIndex, "", 1, 0, 0},
                             // A negative index points before the list: counted as nothing given yet.
                             Damaged{kUnlockIndex, "-4", 1, 0, 0},
                             // A delay read as 0 days lets the bonus come on the same day.
                             Damaged{kUnlockDelay, "one", 0, 0, 0}, Damaged{kRewardType, "on", 5, std::nullopt, 0}),
                         [](const ::testing::TestParamInfo<Damaged>& info) {
                             // Test names may hold only letters, digits and underscores, and some
                             // of the damaged texts contain spaces or are empty, so the row's
                             // index is used.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(DailyBonusTest, AnIndexPastTheListUnlocksNothingAndGivesNothing)
{
    // 16 would mean that every item was given; 17 is the first value that no full list can reach.
    store(kUnlockIndex, "17");
    start();
    EXPECT_EQ(unlockedCount(), 0u);
    atDay(2);
    EXPECT_EQ(bonus->checkDailyBonus(), std::nullopt);
}

TEST_F(DailyBonusTest, TheSharedScheduleIsMadeOnceAndStartsTheClock)
{
    DailyBonus* shared = DailyBonus::dailyLoginBouns();
    EXPECT_EQ(DailyBonus::dailyLoginBouns(), shared);
    EXPECT_EQ(stored(kLastOpened), millisAtDay(0));
    // The shared schedule starts without items; whoever uses it has to register them.
    EXPECT_TRUE(shared->getBonusItemsList().empty());
}

TEST(DailyBonusDays, AreWhole24HourPeriodsTruncatedTowardZero)
{
    struct Row {
        std::int64_t millis;
        std::int64_t days;
    };
    // Division drops the remainder toward zero, so -86400001 ms gives -1 where rounding down would
    // give -2, and -1 ms gives 0. A clock set slightly back therefore counts as no days passed.
    for (Row row : {Row{0, 0}, Row{86399999, 0}, Row{86400000, 1}, Row{5 * 86400000LL + 1, 5}, Row{-1, 0},
                    Row{-86400000, -1}, Row{-86400001, -1}}) {
        EXPECT_EQ(DailyBonus::milliToDays(row.millis), row.days) << row.millis;
    }
}

} // namespace
