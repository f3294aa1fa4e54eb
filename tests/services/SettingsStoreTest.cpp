/*
 * Drives a settings store against real files: values are set, flushed and read back through a
 * second store over the same directory, so a pass proves what reached the disk and not what sat in
 * memory. One flush leaves a main file and a backup, and most cases damage, remove or renumber one
 * of them before a new store starts. Failing system calls are simulated by replacing single
 * entries of the store's file operations. The format's own encode and decode build and inspect
 * files without a store in between, and captured log lines tell which copy was taken.
 */
#include "engine/services/SettingsStore.h"

#include "LogCapture.h"
#include "TempDir.h"
#include "support/DamagedFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

using engine::FileOps;
using engine::SettingsFormat;
using engine::SettingsStore;
using engine::SettingsValues;

namespace {

// Binary mode keeps bytes exact for comparison. A path that cannot be opened gives an empty
// string, just as an empty file does.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next line opens it. A failed open is not reported: with a directory at the path nothing
    // is written.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

using namespace std::string_literals;
// The s suffix takes the length from the literal, so the text goes on past the embedded NUL. Its
// tail looks like the file's own closing line, which a reader must not mistake for the end.
const std::string kOddKey = "line\nbreak \0nul END 1 00000000"s;
// Starts with a NUL, holds a line that looks like a pair of lengths, then a four-byte UTF-8
// character and the byte 0xFF, which no valid UTF-8 text contains.
const std::string kOddValue = "\0\n\n 12 34\n\xF0\x9F\x98\x80 \xFF"s;

class SettingsStoreTest : public ::testing::Test {
protected:
    std::string mainFile() const { return dir.file(SettingsStore::kFileName); }
    std::string backupFile() const { return mainFile() + SettingsStore::kBackupSuffix; }

    // Stores values of every kind and flushes them; the file the damage cases start from.
    void writeGoodCopy()
    {
        SettingsStore store(dir.path());
        store.setBool("isAfterFirstSession", true);
        store.setInteger("GameSessionCount", 7);
        store.setString(kOddKey, kOddValue);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(store.flush());
    }

    static void expectGoodCopy(const SettingsStore& store)
    {
        EXPECT_TRUE(store.getBool("isAfterFirstSession"));
        EXPECT_EQ(store.getInteger("GameSessionCount"), 7);
        EXPECT_EQ(store.getString(kOddKey), kOddValue);
    }

    static void expectDefaults(const SettingsStore& store)
    {
        EXPECT_FALSE(store.getBool("isAfterFirstSession"));
        // The defaults are values a store would not give by itself, so an answer of 0 or an empty
        // string cannot pass for the caller's default.
        EXPECT_EQ(store.getInteger("GameSessionCount", -5), -5);
        EXPECT_EQ(store.getString(kOddKey, "none"), "none");
    }

    TempDir dir;
};

TEST_F(SettingsStoreTest, EveryTypeSurvivesAFlushAndAReload)
{
    const std::string longValue(100000, 'x');
    {
        // The inner block ends this store before the next one opens the directory.
        SettingsStore store(dir.path());
        store.setBool("on", true);
        store.setBool("off", false);
        store.setInteger("min", INT_MIN);
        store.setInteger("max", INT_MAX);
        store.setInteger("zero", 0);
        // An empty key is a key like any other, and an empty value is a stored value, distinct
        // from a missing one.
        store.setString("", "empty key");
        store.setString("empty", "");
        store.setString("long", longValue);
        store.setString(kOddKey, kOddValue);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore reloaded(dir.path());
    // Each default here is the opposite of what was stored, so a lost key fails the check instead
    // of hiding behind its default.
    EXPECT_TRUE(reloaded.getBool("on", false));
    EXPECT_FALSE(reloaded.getBool("off", true));
    EXPECT_EQ(reloaded.getInteger("min"), INT_MIN);
    EXPECT_EQ(reloaded.getInteger("max"), INT_MAX);
    EXPECT_EQ(reloaded.getInteger("zero", 9), 0);
    EXPECT_EQ(reloaded.getString(""), "empty key");
    EXPECT_EQ(reloaded.getString("empty", "default"), "");
    EXPECT_EQ(reloaded.getString("long"), longValue);
    EXPECT_EQ(reloaded.getString(kOddKey), kOddValue);
}

TEST_F(SettingsStoreTest, MissingKeysAndTextOfTheWrongFormGiveTheDefault)
{
    SettingsStore store(dir.path());
    EXPECT_TRUE(store.getBool("absent", true));
    EXPECT_EQ(store.getInteger("absent", 42), 42);
    EXPECT_EQ(store.getString("absent", "d"), "d");

    store.setString("number", "12");
    store.setString("signed", "-3");
    // Text with a number only at its start is refused as a whole: 12x gives the default, not 12.
    store.setString("word", "12x");
    // Beyond INT_MAX, 2147483647, so the answer is the default and not a clamped or wrapped
    // number.
    store.setString("huge", "99999999999");
    store.setString("bool", "true");
    store.setString("yes", "yes");
    EXPECT_EQ(store.getInteger("number"), 12);
    EXPECT_EQ(store.getInteger("signed"), -3);
    EXPECT_EQ(store.getInteger("word", 5), 5);
    EXPECT_EQ(store.getInteger("huge", 5), 5);
    EXPECT_TRUE(store.getBool("bool"));
    // Asked with both defaults, since one call alone could not tell a default from a fixed reading
    // of the word.
    EXPECT_TRUE(store.getBool("yes", true));
    EXPECT_FALSE(store.getBool("yes", false));
}

TEST_F(SettingsStoreTest, ANewDirectoryStartsFromTheDefaultsWithoutComplaint)
{
    // Capturing begins before the store is built, so nothing logged while it starts is missed.
    LogCapture log;
    SettingsStore store(dir.path());
    expectDefaults(store);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, FlushWritesOnlyWhenAValueChanged)
{
    int writes = 0;
    FileOps counting = FileOps::system();
    counting.write = [&writes](int fd, const void* data, size_t size) {
        ++writes;
        return ::write(fd, data, size);
    };
    SettingsStore store(dir.path(), counting);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(writes, 0);
    store.setInteger("n", 1);
    EXPECT_TRUE(store.flush());
    // How many write calls one flush takes is left open; only the count staying the same
    // afterwards matters.
    const int afterFirst = writes;
    EXPECT_GT(afterFirst, 0);
    // Setting the value already held must not count as a change.
    store.setInteger("n", 1);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(writes, afterFirst);
}

TEST_F(SettingsStoreTest, ShortWritesStillStoreEveryByte)
{
    FileOps trickle = FileOps::system();
    // Accepts at most three bytes and returns that short count, as write may. A store that took
    // one call for the whole buffer would leave a truncated file.
    trickle.write = [](int fd, const void* data, size_t size) { return ::write(fd, data, size < 3 ? size : 3); };
    {
        SettingsStore store(dir.path(), trickle);
        store.setString(kOddKey, kOddValue);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(SettingsStore(dir.path()).getString(kOddKey), kOddValue);
}

TEST_F(SettingsStoreTest, FlushIntoAMissingDirectoryFailsAndKeepsTheValues)
{
    LogCapture log;
    // The directory is not created here, and the store does not create it either, so neither copy
    // can be written and flush reports failure.
    SettingsStore store(dir.file("gone"));
    store.setInteger("n", 3);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("could not save"));
    EXPECT_EQ(store.getInteger("n"), 3);
}

// Each case damages the main file of a good copy in its own way.
struct Damage {
    const char* name;
    std::function<void(const std::string& path, const std::string& good)> apply;
};

// Gives six fixed cases, then one truncation for each shorter length and two flips for each byte:
// a good file of 100 bytes makes 6 + 100 + 200 = 306 cases. The lambdas copy their loop values
// because they run after the loops have ended.
std::vector<Damage> damages(const std::string& good)
{
    std::vector<Damage> cases = {
        {"empty", [](const std::string& path, const std::string&) { writeFile(path, ""); }},
        {"garbage",
         [](const std::string& path, const std::string&) { writeFile(path, "\x89PNG\r\n\x1a\n not settings at all"); }},
        {"header only", [](const std::string& path, const std::string&) { writeFile(path, "TRESSLY SETTINGS 1\n"); }},
        {"trailing bytes", [](const std::string& path, const std::string& bytes) { writeFile(path, bytes + "x"); }},
        {"huge length",
         [](const std::string& path, const std::string&) {
             // Both lengths are the largest 32-bit number while only two bytes follow. Adding them
             // in 32 bits would wrap, so a bounds check done on such a sum could be fooled.
             writeFile(path, "TRESSLY SETTINGS 1\n4294967295 4294967295\nab\nEND 1 00000000\n");
         }},
        {"a directory in its place",
         [](const std::string& path, const std::string&) {
             // The file has to go first, as a directory cannot be created under a name already in
             // use.
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
    };
    // Stops one short of the full length, which would be no damage at all.
    for (std::size_t length = 0; length < good.size(); ++length) {
        cases.push_back({"truncated", [length](const std::string& path, const std::string& bytes) {
                             writeFile(path, bytes.substr(0, length));
                         }});
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        // The low bit can turn one digit into another, 6 (0x36) into 7 (0x37), leaving text that
        // still looks well formed. The high bit takes an ASCII byte out of the ASCII range.
        for (unsigned char bit : {0x01, 0x80}) {
            cases.push_back({"flipped", [at, bit](const std::string& path, const std::string& bytes) {
                                 std::string flipped = bytes;
                                 flipped[at] = static_cast<char>(flipped[at] ^ bit);
                                 writeFile(path, flipped);
                             }});
        }
    }
    return cases;
}

// Every damage of the main file, with and without the backup the last flush left.
TEST_F(SettingsStoreTest, ADamagedFileFallsBackToTheBackupOrTheDefaults)
{
    struct Case {
        const char* name;
        bool backup;
        const char* logLine;
    };
    const Case cases[] = {{"with the backup", true, "last good copy"},
                          {"without a backup", false, "starting from the defaults"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before leaves its last damaged file behind; both copies go so that the good one
        // is written from nothing. Removing a file that is not there does no harm.
        std::filesystem::remove(mainFile());
        std::filesystem::remove(backupFile());
        writeGoodCopy();
        const std::string good = readFile(mainFile());
        // The backup cases below rest on this: one flush gives both files the same bytes.
        ASSERT_EQ(readFile(backupFile()), good);
        if (!c.backup) std::filesystem::remove(backupFile());
        for (const Damage& damage : damages(good)) {
            SCOPED_TRACE(damage.name);
            // An earlier case may have left a directory here, which writeFile could not replace.
            // Restoring the good bytes keeps damages from adding up.
            std::filesystem::remove_all(mainFile());
            writeFile(mainFile(), good);
            damage.apply(mainFile(), good);
            LogCapture log;
            SettingsStore store(dir.path());
            if (c.backup)
                expectGoodCopy(store);
            else
                expectDefaults(store);
            EXPECT_TRUE(log.contains(c.logLine));
        }
    }
}

TEST_F(SettingsStoreTest, TheNextFlushRepairsAFileRestoredFromTheBackup)
{
    writeGoodCopy();
    const std::string good = readFile(mainFile());
    writeFile(mainFile(), "broken");
    {
        SettingsStore store(dir.path());
        // No value was set, yet this flush has to write: a start from the backup leaves the main
        // file still to be saved.
        EXPECT_TRUE(store.flush());
    }
    const auto repaired = SettingsFormat::decode(readFile(mainFile()));
    ASSERT_TRUE(repaired.has_value());
    // Compares values, not bytes, since the repaired file may carry another sequence number.
    EXPECT_EQ(repaired->values, SettingsFormat::decode(good)->values);
}

TEST_F(SettingsStoreTest, BothCopiesDamagedGiveTheDefaults)
{
    writeGoodCopy();
    writeFile(mainFile(), "broken");
    writeFile(backupFile(), "");
    LogCapture log;
    SettingsStore store(dir.path());
    expectDefaults(store);
    EXPECT_TRUE(log.contains("starting from the defaults"));
}

// Fails the n-th call of one of the write, sync and rename steps.
struct Fault {
    const char* step;
    int failAt = 0;
    int calls = 0;

    bool hit()
    {
        // Counting starts at 1, so a failAt of 0 never fires. With failAt 2 the first call passes,
        // the second fails and all later ones pass again, which lets a flush fail on one copy and
        // succeed on the other.
        if (++calls != failAt) return false;
        // Callers of the real functions find the cause in errno, so the simulated failure sets it
        // too.
        errno = EIO;
        return true;
    }
};

// The operations hold a reference to the fault, which must outlive the store using them. Through
// it the test reads the call count and later switches the fault off.
FileOps faultyOps(Fault& fault)
{
    FileOps ops = FileOps::system();
    // A std::string makes the comparisons below compare text and not pointers.
    const std::string step = fault.step;
    if (step == "write") {
        // Small pieces, so failures land at many offsets of the file.
        ops.write = [&fault](int fd, const void* data, size_t size) -> ssize_t {
            // Forty bytes, for example, go out as 16, 16 and 8, giving three places to fail
            // instead of one.
            return fault.hit() ? -1 : ::write(fd, data, size < 16 ? size : 16);
        };
    } else if (step == "sync") {
        ops.sync = [&fault](int fd) { return fault.hit() ? -1 : ::fsync(fd); };
    } else {
        ops.rename = [&fault](const char* from, const char* to) { return fault.hit() ? -1 : ::rename(from, to); };
    }
    return ops;
}

TEST_F(SettingsStoreTest, AFailedStepLeavesTheOldOrTheNewContent)
{
    const SettingsValues oldValues = {{"GameSessionCount", "1"}, {"name", "old"}};
    const SettingsValues newValues = {{"GameSessionCount", "2"}, {"name", "new"}, {kOddKey, kOddValue}};
    for (const char* step : {"write", "sync", "rename"}) {
        // Has no upper bound of its own: n grows until a flush makes fewer than n calls of the
        // step. If a flush made four, rounds 1 to 4 would each fail one and round 5 would run
        // clean and end the loop.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::string(step) + " #" + std::to_string(n));
            // A new directory for each round, so no round starts from what a failed one left.
            TempDir run;
            {
                SettingsStore store(run.path());
                for (const auto& [key, value] : oldValues) store.setString(key, value);
                ASSERT_TRUE(store.flush());
            }
            Fault fault{step, n};
            SettingsStore store(run.path(), faultyOps(fault));
            store.setString("GameSessionCount", "2");
            store.setString("name", "new");
            store.setString(kOddKey, kOddValue);
            LogCapture log;
            const bool flushed = store.flush();
            // Taken before the second flush below, whose calls would raise the count and keep the
            // loop from ending.
            const bool failed = fault.calls >= n;

            const std::string file = run.file(SettingsStore::kFileName);
            std::optional<engine::SettingsSnapshot> onDisk = SettingsFormat::decode(readFile(file));
            ASSERT_TRUE(onDisk.has_value());
            // The main file is wholly old or wholly new, never a mixture, wherever the failure
            // fell.
            EXPECT_TRUE(onDisk->values == oldValues || onDisk->values == newValues);
            if (flushed) {
                // Success with old content in the main file is allowed only when the log says so;
                // the new values are then in the backup.
                EXPECT_TRUE(onDisk->values == newValues || log.contains("could not save the settings"));
            } else {
                EXPECT_TRUE(log.contains("could not save"));
            }
            // A failed save must not leave its temporary file behind.
            EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

            SettingsStore reloaded(run.path());
            const std::string name = reloaded.getString("name");
            EXPECT_TRUE(name == "old" || name == "new");
            if (flushed) {
                // Holds even when the main file kept the old values, because a start picks the
                // newer valid copy.
                EXPECT_EQ(name, "new");
            }

            // With the fault gone the same store stores the new values.
            fault.failAt = 0;
            // Nothing is set again in between: values from a failed flush must still count as
            // unsaved.
            EXPECT_TRUE(store.flush());
            EXPECT_EQ(SettingsStore(run.path()).getString(kOddKey), kOddValue);
            if (!failed) break;
        }
    }
}

TEST_F(SettingsStoreTest, TheSharedStoreLivesInTheProvidedDirectory)
{
    // The trailing slash must not show up doubled in the file path checked below.
    SettingsStore::setDirectoryProvider([this] { return dir.path() + "/"; });
    SettingsStore::getInstance()->setBool("BriskPrivacyPolicy", true);
    EXPECT_TRUE(SettingsStore::getInstance()->flush());
    EXPECT_EQ(SettingsStore::getInstance()->filePath(), mainFile());
    SettingsStore::setDirectoryProvider([this] { return dir.path(); });
    EXPECT_TRUE(SettingsStore::getInstance()->getBool("BriskPrivacyPolicy"));
    // The provider captures this fixture and the shared store outlives it, so it is cleared before
    // the fixture is destroyed.
    SettingsStore::setDirectoryProvider({});
}

// Each file of the store replaced by something that is not a plain file of ours: the store
// never blocks, never writes through a link, logs the damage and goes on with the other copy.
TEST_F(SettingsStoreTest, DamagedHomesNeitherHangNorLoseValues)
{
    struct Place {
        const char* suffix;
        // Whether a start opens this file, and so whether its damage is logged before any save.
        // The temporary files matter only to a save.
        bool readAtStart;
    };
    const Place places[] = {{"", true}, {".tmp", false}, {".bak", true}, {".bak.tmp", false}};
    for (const Place& place : places) {
        for (const DamageKind& kind : kDamageKinds) {
            SCOPED_TRACE(std::string(SettingsStore::kFileName) + place.suffix + " is " + kind.name);
            TempDir home;
            // Lies outside the store's home, so a write that followed a link out of it would show
            // up here.
            const std::string outside = dir.file("victim");
            writeFile(outside, "not the game's");
            {
                SettingsStore store(home.path());
                store.setInteger("GameSessionCount", 7);
                ASSERT_TRUE(store.flush());
            }
            damageFile(home.file(std::string(SettingsStore::kFileName) + place.suffix), kind.damage, outside);
            // Set up before the store opens the damaged file, so the start is watched as well as
            // the save.
            Watchdog watchdog("a start and a save over a damaged home");
            LogCapture log;
            SettingsStore store(home.path());
            // The first flush left the value in both copies, so one damaged file cannot lose it.
            EXPECT_EQ(store.getInteger("GameSessionCount"), 7);
            // An equality, so that the line must also be absent when a temporary file is the
            // damaged one.
            EXPECT_EQ(log.contains("damaged"), place.readAtStart) << (log.lines().empty() ? "" : log.lines()[0]);

            store.setInteger("GameSessionCount", 8);
            EXPECT_TRUE(store.flush());
            EXPECT_EQ(SettingsStore(home.path()).getInteger("GameSessionCount"), 8);
            EXPECT_EQ(readFile(outside), "not the game's");
        }
    }
}

// A save whose main file cannot be replaced still reaches the backup, and the next start reads
// whichever valid copy is newer: the run's writes are not lost to stale values.
TEST_F(SettingsStoreTest, AFailedSaveKeepsTheRunsWritesInTheBackup)
{
    writeGoodCopy();
    std::filesystem::remove(mainFile());
    // A file cannot be renamed over a directory, so each save of the main file fails while this
    // stands.
    std::filesystem::create_directory(mainFile());
    {
        SettingsStore store(dir.path());
        expectGoodCopy(store);
        store.setString("DLB_CCDefaults_Key_UnlockIndex", "3");
        LogCapture log;
        // One written copy is enough for success; the log line alone tells that the main file was
        // not saved.
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(log.contains("could not save the settings"));
    }
    LogCapture log;
    SettingsStore reloaded(dir.path());
    EXPECT_EQ(reloaded.getString("DLB_CCDefaults_Key_UnlockIndex"), "3");
    EXPECT_TRUE(log.contains("taken as damaged"));
}

// The same store tries the main file again at its next flush once the fault is gone, even with
// no value changed since.
TEST_F(SettingsStoreTest, TheNextFlushRetriesTheMainFileOnceTheFaultClears)
{
    writeGoodCopy();
    std::filesystem::remove(mainFile());
    std::filesystem::create_directory(mainFile());
    SettingsStore store(dir.path());
    store.setString("DLB_CCDefaults_Key_UnlockIndex", "3");
    EXPECT_TRUE(store.flush());
    // Shows that the save left the obstacle in place, so the file found later comes from the
    // second flush.
    ASSERT_TRUE(std::filesystem::is_directory(mainFile()));

    std::filesystem::remove(mainFile());
    EXPECT_TRUE(store.flush());
    const auto saved = SettingsFormat::decode(readFile(mainFile()));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->values.at("DLB_CCDefaults_Key_UnlockIndex"), "3");
    EXPECT_EQ(saved->values, SettingsFormat::decode(readFile(backupFile()))->values);
}

TEST_F(SettingsStoreTest, TheNewerOfTwoValidCopiesWins)
{
    struct Row {
        const char* what;
        std::uint64_t mainSequence;
        std::uint64_t backupSequence;
        const char* expected;
        // Whether a line about the newer copy is expected: only where the backup wins over a main
        // file that is itself valid.
        bool logged;
    };
    // A tie goes to the main file. In the last row 1 << 40 has 32 low bits of zero, so a
    // comparison cut to 32 bits would see 0 against 4 and wrongly choose the backup.
    const Row rows[] = {
        {"main newer", 5, 4, "main", false},
        {"backup newer", 4, 5, "backup", true},
        {"both the same", 5, 5, "main", false},
        {"sequence beyond 32 bits", 1ULL << 40, 4, "main", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        writeFile(mainFile(), SettingsFormat::encode({{"copy", "main"}}, row.mainSequence));
        writeFile(backupFile(), SettingsFormat::encode({{"copy", "backup"}}, row.backupSequence));
        LogCapture log;
        SettingsStore store(dir.path());
        EXPECT_EQ(store.getString("copy"), row.expected);
        EXPECT_EQ(log.contains("newer copy"), row.logged);
        // The next save is newer than both.
        store.setString("copy", "next");
        ASSERT_TRUE(store.flush());
        const auto saved = SettingsFormat::decode(readFile(mainFile()));
        ASSERT_TRUE(saved.has_value());
        // Counts on from the higher number whichever file held it: main 4 and backup 5 give 6.
        EXPECT_EQ(saved->sequence, std::max(row.mainSequence, row.backupSequence) + 1);
    }
}

// Files written before saves were numbered read as the oldest save.
TEST_F(SettingsStoreTest, AFileWithoutASequenceStillReads)
{
    // The lengths 1 and 4 split xtrue into the key x and the value true. With no sequence in the
    // file it reads as 0, so a valid copy with a higher number wins over it.
    writeFile(mainFile(), "TRESSLY SETTINGS 1\n1 4\nxtrue\nEND 1 801f0e75\n");
    const auto snapshot = SettingsFormat::decode(readFile(mainFile()));
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->sequence, 0u);
    EXPECT_TRUE(SettingsStore(dir.path()).getBool("x"));
}

} // namespace
