#pragma once

// The game's four shared objects: the game manager, the sound manager, the ad service and the
// daily bonus. Each keeps its own accessor, which makes it on first use.
class GameSingletons {
public:
    // Forgets all four, so the next use of each builds it afresh through its own set-up, as a
    // new process would. Run it only with no scene left that uses them.
    static void reset();
};
