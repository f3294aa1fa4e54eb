#pragma once

#include "hosts/desktop/ScriptPlayer.h"

#include <string>
#include <vector>

class EventLog;
class EventRecorder;

namespace engine {
class Renderer;
}

// The frame both desktop hosts share: the director's step, the event log's clock, the scene
// watch, and the screenshots the Java side asked for, taken from the frame just drawn. A host
// adds how it shows the frame and where input comes from.
class GamePump : public FramePump {
public:
    // `recorder` and `events` may be null (a window without an event log).
    GamePump(engine::Renderer& renderer, EventRecorder* recorder, EventLog* events);

    bool saveScreenshot(const std::string& path) override;
    std::size_t heldTextureBytes() const override;
    // A screenshot the Java side asked for: written after the next frame is drawn.
    void requestScreenshot(const std::string& path) { requested_.push_back(path); }
    void gameEnded() { ended_ = true; }
    bool isEnded() const { return ended_; }
    // Seconds of simulated (headless) or stepped (window) time so far.
    double elapsed() const { return steppedSeconds_; }

protected:
    // Steps the game by dt and draws; the wall clock moves on with it when `simulatedClock`.
    void stepGame(double dt, bool simulatedClock);
    // Writes the screenshots asked for since the last frame; call while the frame is readable.
    // False when one could not be written.
    bool takeRequestedScreenshots();
    bool hasRequestedScreenshots() const { return !requested_.empty(); }

    engine::Renderer& renderer_;

private:
    EventRecorder* recorder_;
    EventLog* events_;
    std::vector<std::string> requested_;
    double steppedSeconds_ = 0;
    long long clockMicros_ = 0;
    bool ended_ = false;
};
