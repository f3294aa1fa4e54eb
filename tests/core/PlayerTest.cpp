#include "GameFixture.h"

#include "core/Addon.h"
#include "core/GameManager.h"
#include "core/Girl.h"
#include "core/HairColor.h"
#include "core/Player.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <cstdio>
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

std::string longProfile()
{
    std::string text;
    while (text.size() < (1u << 20)) text += "Girl_2;Girl_4;color;Glasses;Caps;Pins;Flowers;";
    return text + "addon;";
}

// The unlock list is the whole file, whatever its length or bytes; only "addon" matters, and
// only to the add-ons.
const ProfileCase kProfiles[] = {
    {"missing", false, "", false},
    {"empty", true, "", false},
    {"addon", true, "addon;", true},
    {"girl only", true, "Girl_2;", false},
    {"part of a longer word", true, "myaddons", true},
    {"other case", true, "Addon;ADDON;", false},
    {"no terminator, nul before", true, std::string("x\0\0addon", 8), true},
    {"longer than any buffer", true, longProfile(), true},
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
    files->setMissingFileNotifier({});
    files->setPopupNotify(true);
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
