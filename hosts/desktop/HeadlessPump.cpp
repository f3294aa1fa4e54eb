#include "hosts/desktop/HeadlessPump.h"

#include "engine/director/Director.h"
#include "engine/services/WorkerThread.h"

bool HeadlessPump::frame()
{
    if (isEnded()) return false;
    stepGame(ScriptPlayer::kFrame, true);
    engine::WorkerThread::waitForAllIdle();
    if (hasRequestedScreenshots()) drawForScreenshot();
    takeRequestedScreenshots();
    return !isEnded();
}

bool HeadlessPump::saveScreenshot(const std::string& path)
{
    drawForScreenshot();
    return GamePump::saveScreenshot(path);
}

void HeadlessPump::drawForScreenshot() { engine::Director::getInstance()->drawScene(renderer_); }
