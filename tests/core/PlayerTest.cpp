#include "GameFixture.h"

#include "core/Addon.h"
#include "core/GameManager.h"
#include "core/Girl.h"
#include "core/HairColor.h"
#include "core/Player.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

#include "support/DamagedFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

class PlayerTest : public GameFixture {
protected:
    std::vector<bool> addonLocks() const
    {
        std::vector<bool> locks;
        for (Addon* addon : GameManager::sharedGameManager()->getAddons()) locks.push_back(addon->isLocked());
        return locks;
    }
};

struct ProfileCase {
    const char* label;
    bool present;
    std::string bytes;
    bool addonsUnlocked;
};

const std::vector<bool> kCatalogueLocks = {false, false, false, false, true, true};
const std::vector<bool> kAllOpen(6, false);

// A profile of exactly `size` bytes ending in `tail`.
std::string profileOfSize(std::size_t size, const std::string& tail)
{
    std::string text;
    while (text.size() < size) text += "Girl_2;Girl_4;color;Glasses;Caps;Pins;Flowers;";
    text.resize(size - tail.size());
    return text + tail;
}

// The unlock list is the whole file up to 64 KiB, whatever its bytes; only "addon" matters, and
// only to the add-ons.
const ProfileCase kProfiles[] = {
    {"missing", false, "", false},
    {"empty", true, "", false},
    {"addon", true, "addon;", true},
    {"girl only", true, "Girl_2;", false},
    {"part of a longer word", true, "myaddons", true},
    {"other case", true, "Addon;ADDON;", false},
    {"no terminator, nul before", true, std::string("x\0\0addon", 8), true},
    {"exactly the limit", true, profileOfSize(Player::kMaxProfileBytes, "addon;"), true},
    {"split across a buffer edge", true, std::string(4093, ' ') + "addon", true},
};

TEST_F(PlayerTest, ProfileFileDecidesTheAddonsOnly)
{
    for (const ProfileCase& c : kProfiles) {
        restartProcess();
        std::remove((writableDir() + "/data.data").c_str());
        if (c.present) writeProfile(c.bytes);
        GameManager* manager = GameManager::sharedGameManager();
        EXPECT_EQ(manager->getPlayer()->getUnlockedItems(), c.bytes) << c.label;
        EXPECT_EQ(addonLocks(), c.addonsUnlocked ? kAllOpen : kCatalogueLocks) << c.label;
        // Girls, colours and accessories are never unlocked by the profile.
        EXPECT_TRUE(manager->getCharacters()[1]->isLocked()) << c.label;
        EXPECT_TRUE(manager->getCharacters()[3]->isLocked()) << c.label;
    }
}

// Past 64 KiB a profile counts as its start, with a log line, however big the file is.
TEST_F(PlayerTest, ALongProfileCountsAsItsFirst64KiB)
{
    struct Row {
        const char* what;
        std::string bytes;
        bool addonsUnlocked;
    };
    const Row rows[] = {
        {"unlock at the start", "addon;" + profileOfSize(2 * Player::kMaxProfileBytes, ";"), true},
        {"unlock just past the limit", profileOfSize(Player::kMaxProfileBytes + 6, "addon;"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        restartProcess();
        writeProfile(row.bytes);
        std::vector<std::string> lines;
        setLogSink([&lines](const std::string& line) { lines.push_back(line); });
        GameManager* manager = GameManager::sharedGameManager();
        setLogSink({});
        EXPECT_EQ(manager->getPlayer()->getUnlockedItems(), row.bytes.substr(0, Player::kMaxProfileBytes));
        EXPECT_EQ(addonLocks(), row.addonsUnlocked ? kAllOpen : kCatalogueLocks);
        EXPECT_EQ(std::count_if(
                      lines.begin(), lines.end(),
                      [](const std::string& line) { return line.find("only its start is read") != std::string::npos; }),
                  1);
    }
}

// A profile that is no plain file neither blocks the start nor unlocks anything; a 3 GiB one
// costs 64 KiB; a link to a real profile elsewhere is followed.
TEST_F(PlayerTest, DamagedProfilesGiveAQuickSafeStart)
{
    const std::string outside =
        writableDir() + "/../" + std::filesystem::path(writableDir()).filename().string() + ".profile";
    std::ofstream(outside, std::ios::binary) << "addon;";
    for (const DamageKind& kind : kDamageKinds) {
        SCOPED_TRACE(kind.name);
        restartProcess();
        damageFile(writableDir() + "/" + Player::kFileName, kind.damage, outside, "addon;");
        std::vector<std::string> lines;
        setLogSink([&lines](const std::string& line) { lines.push_back(line); });
        {
            Watchdog watchdog("loading a damaged profile");
            GameManager::sharedGameManager();
        }
        setLogSink({});
        const bool readable = kind.damage == Damage::LinkOutside || kind.damage == Damage::Huge;
        std::string expected = readable ? "addon;" : "";
        if (kind.damage == Damage::Huge) expected.resize(Player::kMaxProfileBytes, '\0');
        EXPECT_EQ(GameManager::sharedGameManager()->getPlayer()->getUnlockedItems(), expected);
        EXPECT_EQ(addonLocks(), readable ? kAllOpen : kCatalogueLocks);
        const bool damaged = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("is damaged") != std::string::npos;
        });
        EXPECT_EQ(damaged, !readable);
    }
    std::filesystem::remove(outside);
    std::filesystem::remove(outside + ".fifo");
}

// A writable directory given relative to the current directory is one directory for the whole
// run: the profile is read from where the settings are written, not from under the assets.
TEST_F(PlayerTest, ARelativeWritableDirectoryHoldsBothTheProfileAndTheSettings)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(writableDir());
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath("home");
    std::filesystem::current_path(before);
    const std::string home = writableDir() + "/home/";
    EXPECT_EQ(files->getWritablePath(), home);
    std::ofstream(home + Player::kFileName, std::ios::binary) << "addon;";
    restartProcess();

    EXPECT_EQ(addonLocks(), kAllOpen);
    EXPECT_EQ(SettingsStore::getInstance()->filePath(), home + SettingsStore::kFileName);
    files->setWritablePath(writableDir());
}

// Loading switches the missing-file popup off for the rest of the run, so a missing picture
// later on is skipped as silently as the missing profile.
TEST_F(PlayerTest, MissingProfileRaisesNoPopupAndLaterMissingFilesNoneEither)
{
    std::vector<std::string> popups;
    FileUtils* files = FileUtils::getInstance();
    files->setMissingFileNotifier([&](const std::string& message) { popups.push_back(message); });
    files->setPopupNotify(true);
    GameManager::sharedGameManager();
    EXPECT_TRUE(popups.empty());
    EXPECT_FALSE(files->isPopupNotify());
    EXPECT_FALSE(files->getData("GridItems/Hats/no-such-cap.png"));
    EXPECT_TRUE(popups.empty());
}

TEST_F(PlayerTest, LoadingSelectsTheFirstGirlOfTheCatalogueBeingBuilt)
{
    GameManager* manager = GameManager::sharedGameManager();
    Player* player = manager->getPlayer();
    // The very object of the manager under construction: the singleton was stored first.
    EXPECT_EQ(player->getCurrentCharacter(), manager->getCharacters()[0]);
    player->setCurrentCharacter(manager->getCharacters()[2]);
    player->loadPlayer();
    EXPECT_EQ(player->getCurrentCharacter(), manager->getCharacters()[0]);
}

TEST_F(PlayerTest, ProfileStartsWearingNothing)
{
    Player* player = GameManager::sharedGameManager()->getPlayer();
    EXPECT_EQ(player->getGlasses(), nullptr);
    EXPECT_EQ(player->getCap(), nullptr);
    EXPECT_EQ(player->getFlower(), nullptr);
    EXPECT_EQ(player->getPin(), nullptr);
    EXPECT_TRUE(player->getPlacedAddons().empty());
}

// Flags only ever open: an item the daily bonus already unlocked stays unlocked.
TEST_F(PlayerTest, UnlockingNeverLocks)
{
    GameManager* manager = GameManager::sharedGameManager();
    manager->getHairColors()[9]->setLocked(false);
    manager->unlockItemsInArray(manager->getHairColors());
    EXPECT_FALSE(manager->getHairColors()[9]->isLocked());
    EXPECT_TRUE(manager->getHairColors()[8]->isLocked());
}

} // namespace
