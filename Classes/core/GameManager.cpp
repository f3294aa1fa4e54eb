/*
 * Builds the one shared manager, which loads the catalogue, creates the player profile and then
 * unlocks the add-ons that profile lists. The session questions go through SettingsStore:
 * checkAfterFisrtSession records that the game has been started and sets the flag
 * launchRateUsAutoPopUp reads, so it has to run first. The last two functions turn canvas
 * coordinates into window ones.
 */
#include "core/GameManager.h"

#include "core/DataProvider.h"
#include "core/Hair.h"
#include "core/SoundManager.h"

#include "bridge/GoogleAnalyticsX.h"

#include "engine/director/Director.h"
#include "engine/nodes/MenuItem.h"
#include "engine/services/SettingsStore.h"

using namespace engine;

namespace {
constexpr const char* kAfterFirstSessionKey = "isAfterFirstSession";
constexpr const char* kSessionCountKey = "GameSessionCount";
} // namespace

GameManager* GameManager::m_mySingleton = nullptr;

GameManager* GameManager::sharedGameManager()
{
    if (!m_mySingleton) {
        m_mySingleton = new GameManager();
        m_mySingleton->init();
    }
    return m_mySingleton;
}

void GameManager::purgeSharedGameManager()
{
    // Cleared before the release, so a call to sharedGameManager during the destruction builds a
    // new manager instead of returning the dying one.
    GameManager* old = m_mySingleton;
    m_mySingleton = nullptr;
    if (old) old->release();
}

GameManager::~GameManager() = default;

bool GameManager::init()
{
    feelButtons();
    afterFirstSession_ = false;
    rateUsDone_ = false;
    getData();
    player_ = Player::create();
    // Needs both the catalogue and the profile: without a player it changes nothing. A later
    // getData builds new items, so the unlocking has to be repeated after it.
    unlockItems();
    return true;
}

// Every button of the game answers a press: a click unless the press makes a sound of its own,
// and a touch area a child's finger hits, 9 mm on a 6.1-inch phone.
void GameManager::feelButtons()
{
    engine::MenuItem::setPressSound([] { SoundManager::sharedSoundManager()->playButtonClick(); });
    engine::MenuItem::setMinimumTouchSize(engine::Size(kButtonTouchSize, kButtonTouchSize), kDesignWidth);
}

void GameManager::getData()
{
    characters_ = DataProvider::getCharactersData();
    hairColors_ = DataProvider::getHairColorsData();
    addons_ = DataProvider::getAddonsData();
    glasses_ = DataProvider::getGlassesData();
    caps_ = DataProvider::getCapsData();
    pins_ = DataProvider::getPinsData();
    flowers_ = DataProvider::getFlowersData();
}

bool GameManager::checkAfterFisrtSession()
{
    afterFirstSession_ = false;
    SettingsStore* settings = SettingsStore::getInstance();
    if (!settings->getBool(kAfterFirstSessionKey, false)) {
        // Stored at once, so a second call in the same run already answers true; ask once per
        // start.
        settings->setBool(kAfterFirstSessionKey, true);
        settings->setInteger(kSessionCountKey, 0);
        settings->flush();
        GoogleAnalyticsX::GA_sendEvent("Game_Play", "BootUp", "FirstSession");
        return afterFirstSession_;
    }
    afterFirstSession_ = true;
    return afterFirstSession_;
}

bool GameManager::launchRateUsAutoPopUp()
{
    if (rateUsDone_) return false;
    rateUsDone_ = true;
    SettingsStore* settings = SettingsStore::getInstance();
    if (!afterFirstSession_) {
        settings->setInteger(kSessionCountKey, 0);
        settings->flush();
        return false;
    }
    const int sessions = settings->getInteger(kSessionCountKey, 0);
    // The first start stores 0, the second reads 0, stores 1 and answers true, and the third reads
    // 1 and answers false.
    if (sessions != 0) return false;
    settings->setInteger(kSessionCountKey, sessions + 1);
    settings->flush();
    return true;
}

RefVector<Hair> GameManager::getGirlHairData() const { return DataProvider::getGirlHairData(); }

void GameManager::unlockItems() { unlockItemsInArray(addons_); }

void GameManager::unlockIfListed(BaseItem& item) const
{
    // An item without a name is in no list, though "" is found in every text.
    const std::string& name = item.getName();
    if (!player_ || name.empty()) return;
    if (player_->getUnlockedItems().find(name) != std::string::npos) item.setLocked(false);
}

// In a window 1536 wide, 100 becomes 200. Width and height have factors of their own, so a window
// that is not 3:4 stretches the layout.
float GameManager::getWidthAdjustedPoint(float x)
{
    return x * (Director::getInstance()->getWinSize().width / kDesignWidth);
}

float GameManager::getHeightAdjustedPoint(float y)
{
    return y * (Director::getInstance()->getWinSize().height * (1 / kDesignHeight));
}
