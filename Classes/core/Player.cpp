#include "core/Player.h"

#include "core/GameManager.h"
#include "core/Girl.h"

#include "engine/nodes/Sprite.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

using namespace engine;

Player* Player::create()
{
    return autoreleaseIfInitialised(new Player(), [](Player& player) { return player.init(); });
}

bool Player::init()
{
    loadPlayer();
    return true;
}

void Player::loadPlayer()
{
    FileUtils* files = FileUtils::getInstance();
    // A new player has no profile file: that is no reason for a popup. The popup stays off
    // for the run: the game skips any missing file silently and goes on.
    files->setPopupNotify(false);
    const std::optional<std::string> bytes = files->readWritableFile(kFileName, kMaxProfileBytes);

    unlockedItems_ = bytes.value_or(std::string());
    if (!bytes) log("Player: no profile \"%s\"; nothing is unlocked by it", kFileName);

    const RefVector<Girl>& girls = GameManager::sharedGameManager()->getCharacters();
    currentCharacter_ = girls.empty() ? nullptr : girls.front();
}
