#include "hosts/desktop/HeadlessPump.h"

#include "hosts/desktop/FrameLog.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

#include <chrono>

HeadlessPump::HeadlessPump(engine::Renderer& renderer, EventRecorder* recorder, EventLog* events, FrameLog* frames)
    : GamePump(renderer, recorder, events), frames_(frames)
{}

bool HeadlessPump::frame()
{
    if (isEnded()) return false;
    if (frames_) {
        const auto start = std::chrono::steady_clock::now();
        stepGame(ScriptPlayer::kFrame, true);
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        // The rasterising waits outside the timed part: a phone's GPU does it beside the frame.
        renderer_.finish();
        frames_->record(engine::Director::getInstance()->getRunningScene(), took.count(),
                        renderer_.heldTextureBytes(), renderer_.lastFrameStats().textureBytes);
    } else {
        stepGame(ScriptPlayer::kFrame, true);
        if (hasRequestedScreenshots()) drawForScreenshot();
    }
    takeRequestedScreenshots();
    return !isEnded();
}

bool HeadlessPump::saveScreenshot(const std::string& path)
{
    // Every frame drawn: the last one is the frame to save.
    if (!frames_) drawForScreenshot();
    return GamePump::saveScreenshot(path);
}

void HeadlessPump::drawForScreenshot() { engine::Director::getInstance()->drawScene(renderer_); }
