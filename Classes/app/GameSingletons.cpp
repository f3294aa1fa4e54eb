/*
 * Purges the daily bonus, whose list holds the game manager's catalogue items, first and the game
 * manager last.
 */
#include "app/GameSingletons.h"

#include "ads/BriskAdServiceX.h"
#include "bonus/DailyBonus.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"

void GameSingletons::reset()
{
    DailyBonus::purgeDailyLoginBonus();
    BriskAdServiceX::purgeSharedBriskAdServiceX();
    SoundManager::purgeSharedSoundManager();
    GameManager::purgeSharedGameManager();
}
