#include "hosts/desktop/HeadlessPump.h"

#include "hosts/desktop/FrameLog.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/services/WorkerThread.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

// What this thread has run, whatever else the machine runs beside it.
double threadCpuMicros()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

} // namespace

HeadlessPump::HeadlessPump(engine::Renderer& renderer, EventRecorder* recorder, EventLog* events, FrameLog* frames)
    : GamePump(renderer, recorder, events), frames_(frames)
{}

bool HeadlessPump::frame()
{
    if (isEnded()) return false;
    if (frames_) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMicros();
        stepGame(ScriptPlayer::kFrame, true);
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        const double cpu = threadCpuMicros() - cpuStart;
        // The rasterising waits outside the timed part: a phone's GPU does it beside the frame.
        renderer_.finish();
        // Paced as a phone's display paces it, so the decoder thread gets the time a phone gives it.
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        engine::Director* director = engine::Director::getInstance();
        frames_->record(director->getRunningScene(), took.count(), cpu, renderer_.heldTextureBytes(),
                        renderer_.lastFrameStats().textureBytes, director->isWaitingForPictures());
    } else {
        stepGame(ScriptPlayer::kFrame, true);
        engine::WorkerThread::waitForAllIdle();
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
