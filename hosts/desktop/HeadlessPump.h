#pragma once

#include "hosts/desktop/GamePump.h"

// Frames as fast as they come, 1/60 s of simulated time each, drawn offscreen.
class HeadlessPump : public GamePump {
public:
    using GamePump::GamePump;

    bool frame() override;
};
