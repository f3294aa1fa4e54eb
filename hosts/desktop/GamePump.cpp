/*
 * Advances the game one step at a time and saves drawn frames as PNG files. stepGame moves the
 * event time and, if asked, the engine clock before the frame runs, then lets the recorder look at
 * the scene and logs late pictures. Screenshot requests pile up in requested_ until a host takes
 * them after drawing.
 */
#include "hosts/desktop/GamePump.h"

#include "hosts/desktop/EventLog.h"
#include "hosts/desktop/EventRecorder.h"

#include "engine/director/Director.h"
#include "engine/platform/HostLifecycle.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"

#include <cmath>

GamePump::GamePump(engine::Renderer& renderer, EventRecorder* recorder, EventLog* events)
    : renderer_(renderer), recorder_(recorder), events_(events)
{}

void GamePump::stepGame(double dt, bool simulatedClock)
{
    steppedSeconds_ += dt;
    if (events_) events_->setTime(elapsed());
    if (simulatedClock) {
        // Whole microseconds from the start, so the clock does not drift by rounding.
        const long long total = std::llround(steppedSeconds_ * 1e6);
        // With dt at 1/60 the rounded totals are 16667, 33333 and 50000, so the clock advances by
        // 16667, 16666 and 16667.
        engine::Clock::advance(total - clockMicros_);
        clockMicros_ = total;
    }
    engine::host::renderFrame(static_cast<float>(dt));
    if (recorder_) recorder_->afterFrame();
    // A picture the frame drew before it was asked for: the frame decoded it, a stall.
    const auto& late = engine::Director::getInstance()->getRenderer().lastFrameStats().latePictures;
    if (events_ && !late.empty()) {
        events_->write([&late](JsonWriter& json) {
            json.key("late").beginArray();
            for (const std::string& name : late) json.value(name);
            json.endArray();
        });
    }
}

bool GamePump::saveScreenshot(const std::string& path)
{
    int width = 0, height = 0;
    const std::vector<unsigned char>& rgba = renderer_.readPixels(width, height);
    if (rgba.empty()) {
        engine::log("Screenshot: no frame to save as %s", path.c_str());
        return false;
    }
    return engine::writePng(path, width, height, rgba);
}

std::size_t GamePump::heldTextureBytes() const { return renderer_.heldTextureBytes(); }

bool GamePump::takeRequestedScreenshots()
{
    std::vector<std::string> paths;
    // Emptying the list first means a failed screenshot is not tried again on the next frame.
    paths.swap(requested_);
    bool all = true;
    for (const std::string& path : paths) {
        // The qualified call bypasses HeadlessPump's override, which can draw the scene again for
        // each path.
        const bool saved = GamePump::saveScreenshot(path);
        if (saved) engine::log("Screenshot saved: %s", path.c_str());
        // One failure makes the result false but does not keep the remaining paths from being
        // saved.
        all = all && saved;
    }
    return all;
}
