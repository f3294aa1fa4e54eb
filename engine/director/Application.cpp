/*
 * Keeps the process-wide pointer to the acting Application and launches the game at most once.
 */
#include "engine/director/Application.h"

#include "engine/services/Log.h"

namespace engine {

namespace {
Application* instance = nullptr;
}

Application* Application::getInstance() { return instance; }

Application::Application()
{
    if (instance) {
        logMisuse("Application: an application object exists already; the first one stays in charge");
        return;
    }
    instance = this;
}

Application::~Application()
{
    // An object that was turned away at construction must not clear the first one's place.
    if (instance == this) instance = nullptr;
}

bool Application::run()
{
    if (!launched_) {
        // Set before the call, so a nested run() during launch returns false instead of launching
        // again.
        launched_ = true;
        started_ = applicationDidFinishLaunching();
        if (!started_) log("Application: the game did not start");
    }
    return started_;
}

} // namespace engine
