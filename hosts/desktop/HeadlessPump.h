#pragma once

#include "hosts/desktop/GamePump.h"

// Frames as fast as they come, 1/60 s of simulated time each, each ending once the workers have
// done what it gave them, so a run repeats exactly. The director draws them with
// no renderer at all: only a frame that becomes a screenshot is drawn offscreen with GL, which
// keeps a long scripted session from spending its time in the software rasteriser.
class HeadlessPump : public GamePump {
public:
    using GamePump::GamePump;

    bool frame() override;
    bool saveScreenshot(const std::string& path) override;

private:
    void drawForScreenshot();
};
