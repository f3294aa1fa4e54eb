#pragma once

#include "engine/director/Application.h"

// The game's application object: the start-up sequence, the music and the director paused
// while the game is in the background, and at the end a portrait still being kept finished.
class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Hands the daily bonus the sixteen items the catalogue makes locked, in the order it
    // unlocks them. The game manager is first used here, which builds the catalogue and reads
    // the profile. Part of the start-up; scenes under test use it to get the same catalogue.
    static void registerDailyBonusItems();
};
