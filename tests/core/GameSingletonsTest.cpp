/*
 * Checks that GameSingletons::reset() puts the game's shared objects back to their starting state,
 * by changing each listed one and looking at its default before and after the reset.
 */
#include "support/EngineFixture.h"

#include "ads/BriskAdServiceX.h"
#include "app/GameSingletons.h"
#include "bonus/DailyBonus.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"

#include "engine/nodes/Menu.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class GameSingletonsTest : public EngineFixture {};

// One row per shared object: a change away from what a new process has, and how its default shows.
struct SingletonRow {
    const char* singleton;
    // The change must leave a trace that isNew can see. Both fetch the object through its accessor
    // on each call, so neither keeps a pointer across a reset.
    std::function<void()> change;
    std::function<bool()> isNew;
};

TEST_F(GameSingletonsTest, ResetGivesEachSharedObjectBackAsANewProcessHasIt)
{
    const SingletonRow rows[] = {
        {"game manager", [] { GameManager::sharedGameManager()->setMainMenu(engine::Menu::create()); },
         [] { return GameManager::sharedGameManager()->getMainMenu() == nullptr; }},
        {"sound manager", [] { SoundManager::sharedSoundManager()->soundsOff(); },
         [] { return SoundManager::sharedSoundManager()->isSoundOn(); }},
        {"ad service", [] { BriskAdServiceX::sharedBriskAdServiceX()->BAS_Initialize(); },
         [] { return !BriskAdServiceX::sharedBriskAdServiceX()->isShowingAds(); }},
        {"daily bonus",
         [] { DailyBonus::dailyLoginBouns()->addBonusItem(GameManager::sharedGameManager()->getCaps().at(0)); },
         [] { return DailyBonus::dailyLoginBouns()->getBonusItemsList().empty(); }},
    };
    for (const SingletonRow& row : rows) {
        SCOPED_TRACE(row.singleton);
        row.change();
        // Without this check a change that did nothing would let the reset pass unproven.
        EXPECT_FALSE(row.isNew()) << "the change does not show";
        GameSingletons::reset();
        EXPECT_TRUE(row.isNew());
        // isNew goes through the accessor again and may create objects, so a second reset keeps
        // them from reaching the next row.
        GameSingletons::reset();
    }
}

} // namespace
