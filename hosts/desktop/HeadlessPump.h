#pragma once

#include "hosts/desktop/GamePump.h"

class FrameLog;

// Frames as fast as they come, 1/60 s of simulated time each. By default each frame ends once the
// workers have done what it gave them, so a run repeats exactly, and the director draws them with
// no renderer at all: only a frame that becomes a screenshot is drawn offscreen with GL, which
// keeps a long scripted session from spending its time in the software rasteriser.
// With a frame log every frame is drawn with GL, as a phone draws them, timed, and paced to 60
// a second of wall time; the workers then go at their own pace, as on a phone.
class HeadlessPump : public GamePump {
public:
    // `frames` may be null; when given, the director must draw with `renderer`.
    HeadlessPump(engine::Renderer& renderer, EventRecorder* recorder, EventLog* events, FrameLog* frames);

    bool frame() override;
    bool saveScreenshot(const std::string& path) override;

private:
    void drawForScreenshot();

    FrameLog* frames_;
};
