#include "hosts/desktop/HeadlessPump.h"

bool HeadlessPump::frame()
{
    if (isEnded()) return false;
    stepGame(ScriptPlayer::kFrame, true);
    takeRequestedScreenshots();
    return !isEnded();
}
