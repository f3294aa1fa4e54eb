// The game started again and again on one device: the headless runner over one --home, each
// run a start a little later than the one before, checked in its event log and in the settings
// it leaves behind.
#include "support/ProgramRun.h"

#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace programrun;

namespace {

constexpr long long kHour = 3600LL * 1000;
constexpr long long kFirstStart = 1700000000000LL;

const char* const kFirstSessionEvent =
    R"("java":"GASendEvent","sig":"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V","args":["Game_Play","BootUp","FirstSession"]})";
// The title scene asks 1.5 s after it starts.
const char* const kRatingPage = R"({"t":1.5,"java":"rateApp","sig":"(Ljava/lang/String;)V","args":[""]})";
const char* const kBonusMessage = R"("class":"DailyBonusMessage")";

struct Start {
    const char* what;
    long long clock;
    int firstSessionEvents;
    bool ratingPage;
    bool bonusMessage;
    // Every write of the two keys in this run, as the event log shows them.
    std::vector<std::string> writes;
    int sessionCount;
};

const std::vector<Start> kStarts = {
    {"first start ever",
     kFirstStart,
     1,
     false,
     false,
     {R"({"t":0,"set":"isAfterFirstSession","value":true})", R"({"t":0,"set":"GameSessionCount","value":0})",
      R"({"t":1.5,"set":"GameSessionCount","value":0})"},
     0},
    {"second start", kFirstStart + 1 * kHour, 0, true, false, {R"({"t":1.5,"set":"GameSessionCount","value":1})"}, 1},
    {"third start", kFirstStart + 2 * kHour, 0, false, false, {}, 1},
    // A day after the first start the bonus is due; its message resets the count.
    {"start with a daily-bonus message",
     kFirstStart + 26 * kHour,
     0,
     false,
     true,
     {R"({"t":1.5,"set":"GameSessionCount","value":0})"},
     0},
    {"start after the message",
     kFirstStart + 27 * kHour,
     0,
     true,
     false,
     {R"({"t":1.5,"set":"GameSessionCount","value":1})"},
     1},
};

std::vector<std::string> settingsWrites(const std::vector<std::string>& events)
{
    std::vector<std::string> writes;
    for (const std::string& line : events) {
        if (contains(line, R"("set":"isAfterFirstSession")") || contains(line, R"("set":"GameSessionCount")")) {
            writes.push_back(line);
        }
    }
    return writes;
}

class HeadlessStartsTest : public ::testing::Test {
protected:
    // The events of one start that stays on the title; its node tree is in out(number)/title.json.
    std::vector<std::string> start(int number, long long clock)
    {
        const fs::path script = dir.path() / "title.script";
        std::ofstream(script) << "wait 3\ndump title\n";
        const fs::path out = this->out(number);
        const Outcome result = run(std::string(TRESSLY_GAME_PROGRAM) + " --headless --script " +
                                   quoted(script.string()) + " --out " + quoted(out.string()) + " --home " +
                                   quoted(home().string()) + " --clock " + std::to_string(clock) + " --seed 1");
        EXPECT_EQ(result.status, 0) << result.output;
        return lines(readFile(out / "events.jsonl"));
    }

    fs::path home() const { return dir.path() / "home"; }
    fs::path out(int number) const { return dir.path() / ("out" + std::to_string(number)); }

    TempDir dir;
};

TEST_F(HeadlessStartsTest, StartsOnOneDeviceReportTheFirstOnceAndAskForARatingOnTheSecond)
{
    int firstSessionEvents = 0;
    for (std::size_t i = 0; i < kStarts.size(); ++i) {
        const Start& expected = kStarts[i];
        SCOPED_TRACE(expected.what);
        const std::vector<std::string> events = start(static_cast<int>(i), expected.clock);
        ASSERT_FALSE(events.empty());

        EXPECT_EQ(count(events, kFirstSessionEvent), expected.firstSessionEvents);
        firstSessionEvents += count(events, kFirstSessionEvent);
        EXPECT_EQ(count(events, R"("java":"rateApp")"), expected.ratingPage ? 1 : 0);
        EXPECT_EQ(count(events, kRatingPage), expected.ratingPage ? 1 : 0);
        const std::string title = readFile(out(static_cast<int>(i)) / "title.json");
        ASSERT_NE(title.find(R"("class":"MainMenuScene")"), std::string::npos) << "no title scene dumped";
        EXPECT_EQ(title.find(kBonusMessage) != std::string::npos, expected.bonusMessage);
        EXPECT_EQ(settingsWrites(events), expected.writes);

        // What the next start finds.
        const engine::SettingsStore settings(home().string());
        EXPECT_TRUE(settings.getBool("isAfterFirstSession"));
        EXPECT_EQ(settings.getInteger("GameSessionCount", -1), expected.sessionCount);
    }
    EXPECT_EQ(firstSessionEvents, 1);
}

TEST_F(HeadlessStartsTest, FirstStartStoresItsKeysBeforeReportingIt)
{
    const std::vector<std::string> events = start(0, kFirstStart);
    const auto at = [&](const std::string& piece) {
        return std::find_if(events.begin(), events.end(),
                            [&](const std::string& line) { return contains(line, piece); });
    };
    const auto zeroCount = at(R"("set":"GameSessionCount","value":0)");
    const auto report = at(kFirstSessionEvent);
    ASSERT_NE(report, events.end());
    ASSERT_LT(at(R"("set":"isAfterFirstSession","value":true)"), zeroCount);
    ASSERT_LT(zeroCount, report);
    EXPECT_NE(std::find(zeroCount, report, R"({"t":0,"flush":true})"), report) << "not flushed before the report";
}

} // namespace
