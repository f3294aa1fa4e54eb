// The game killed at every system call of its saves, as a power cut or the system's task killer
// would stop it: after each kill a restart reads the last completed save or the one in flight,
// whole, with no key lost and no damage logged. The kills come from the program's own hook
// (TRESSLY_KILL_AT_SAVE_CALL), so they land exactly between two calls of a real save.
#include "support/ProgramRun.h"

#include "engine/services/Log.h"
#include "engine/services/SettingsFile.h"
#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace programrun;

namespace {

constexpr long long kFirstStart = 1700000000000LL;
// A day later: the daily bonus is due, so this start saves twice (the day opened, the bonus).
constexpr long long kNextDay = kFirstStart + 26LL * 3600 * 1000;

// Every key the game stores.
const char* const kGameKeys[] = {"isAfterFirstSession",
                                 "GameSessionCount",
                                 "DLB_CCDefaults_Key_LastOpened",
                                 "DLB_CCDefaults_Key_UnlockIndex",
                                 "DLB_CCDefaults_Key_UnlockDelay",
                                 "DLB_CCDefaults_Key_RewardType",
                                 "BriskPrivacyPolicy"};
const char* const kDamageWords[] = {"damaged", "cannot read", "starting from the defaults", "could not save"};

// What a restart finds in a home: the keys it reads, the number of the save they come from,
// and any complaint of the store about the files.
struct Found {
    std::map<std::string, std::string> keys;
    std::uint64_t sequence = 0;
    std::vector<std::string> complaints;
};

bool isComplaint(const std::string& line)
{
    return std::any_of(std::begin(kDamageWords), std::end(kDamageWords),
                       [&](const char* word) { return line.find(word) != std::string::npos; });
}

Found whatARestartReads(const fs::path& home)
{
    Found found;
    engine::setLogSink([&found](const std::string& line) {
        if (isComplaint(line)) found.complaints.push_back(line);
    });
    const engine::SettingsStore store(home.string());
    engine::setLogSink({});
    for (const char* key : kGameKeys) {
        const std::string absent = "\x01"
                                   "absent";
        const std::string value = store.getString(key, absent);
        if (value != absent) found.keys[key] = value;
    }
    for (const char* name : {"settings.dat", "settings.dat.bak"}) {
        if (const auto copy = engine::SettingsFormat::decode(readFile(home / name))) {
            found.sequence = std::max(found.sequence, copy->sequence);
        }
    }
    return found;
}

class SaveCrashTest : public ::testing::Test {
protected:
    // One headless start over `home`; `killAt` 0 runs it to its end.
    Outcome start(const fs::path& home, long long clock, long killAt, const std::string& script, const fs::path& out)
    {
        std::string env = "TRESSLY_HOST_JAR= ";
        if (killAt > 0) env += "TRESSLY_KILL_AT_SAVE_CALL=" + std::to_string(killAt) + " ";
        return run(env + TRESSLY_GAME_PROGRAM + " --headless --script " + quoted(script) + " --out " +
                   quoted(out.string()) + " --home " + quoted(home.string()) + " --clock " + std::to_string(clock) +
                   " --seed 1");
    }

    fs::path path(const std::string& name) const { return dir.path() / name; }

    TempDir dir;
};

TEST_F(SaveCrashTest, AKillAtAnyCallOfASaveLosesNothing)
{
    const std::string session = path("session.script").string();
    std::ofstream(session) << "wait 3\nquit\n";
    const std::string restart = path("restart.script").string();
    std::ofstream(restart) << "wait 0.1\nquit\n";

    // The saves before: one whole first start.
    const fs::path before = path("before");
    ASSERT_EQ(start(before, kFirstStart, 0, session, path("out-before")).status, 0);
    const Found first = whatARestartReads(before);
    ASSERT_TRUE(first.complaints.empty());
    ASSERT_GT(first.sequence, 0u);

    // The same start run whole, for what its last save holds.
    const fs::path whole = path("whole");
    fs::copy(before, whole, fs::copy_options::recursive);
    ASSERT_EQ(start(whole, kNextDay, 0, session, path("out-whole")).status, 0);
    const Found last = whatARestartReads(whole);
    ASSERT_GT(last.sequence, first.sequence);

    Found previous = first;
    int kills = 0;
    for (long call = 1;; ++call) {
        SCOPED_TRACE("killed at save call " + std::to_string(call));
        const fs::path home = path("home-" + std::to_string(call));
        fs::copy(before, home, fs::copy_options::recursive);
        const Outcome killed = start(home, kNextDay, call, session, path("out-killed"));
        const bool finished = killed.status == 0;
        kills += finished ? 0 : 1;

        const Found found = whatARestartReads(home);
        EXPECT_EQ(found.complaints, std::vector<std::string>{});
        // Saves only move forward, one at a time, and each holds every key the one before held.
        EXPECT_GE(found.sequence, previous.sequence);
        EXPECT_LE(found.sequence, previous.sequence + 1);
        if (found.sequence == previous.sequence) {
            EXPECT_EQ(found.keys, previous.keys);
        }
        for (const auto& [key, value] : first.keys) EXPECT_EQ(found.keys.count(key), 1u) << key << " lost";

        // The game itself starts again on that home with no word of damage.
        const Outcome again = start(home, kNextDay + 60000, 0, restart, path("out-restart"));
        EXPECT_EQ(again.status, 0) << again.output;
        for (const std::string& line : lines(readFile(path("out-restart") / "events.jsonl"))) {
            EXPECT_FALSE(isComplaint(line)) << line;
        }
        fs::remove_all(home);
        previous = found;
        if (finished) {
            EXPECT_EQ(found.sequence, last.sequence);
            EXPECT_EQ(found.keys, last.keys);
            break;
        }
        ASSERT_LT(call, 1000) << "the run never got past its saves";
    }
    // Two saves of two files, each file some nine calls.
    EXPECT_GE(kills, 30);
    std::printf("killed the game at %d save calls over %llu saves\n", kills,
                static_cast<unsigned long long>(last.sequence - first.sequence));
}

} // namespace
