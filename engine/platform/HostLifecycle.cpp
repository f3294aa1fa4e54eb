/*
 * Drives the engine through its life: surface made or resized, frames, background and foreground,
 * and the end. The game's application object sits in one function-local pointer, which is null
 * before the first surface and after shutdown. Whether a view exists decides if a new surface
 * starts the game or just refreshes its textures.
 */
#include "engine/platform/HostLifecycle.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/FrameQueue.h"
#include "engine/director/GLView.h"
#include "engine/input/InputEvents.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"

#include <memory>

namespace engine::host {

namespace {
std::unique_ptr<Application>& application()
{
    static std::unique_ptr<Application> instance;
    return instance;
}
} // namespace

void surfaceCreated(const Size& pixels, Renderer* renderer)
{
    Director* director = Director::getInstance();
    director->setRenderer(renderer);
    if (!GLView::getInstance()) {
        // Seeding comes before the application object is made, so the game's own start-up already
        // draws from a seeded source.
        if (Random::shared().seedUnlessSeeded()) log("host: the random source is seeded from the clock and the system");
        GLView::create(pixels);
        application().reset(createApplication());
        if (!application()) {
            log("host: the game made no application object");
            return;
        }
        application()->run();
        return;
    }
    surfaceResized(pixels);
    director->getRenderer().reloadTextures();
    // Posted last, so listeners find the new size fitted and the textures reloaded.
    NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
}

void surfaceResized(const Size& pixels)
{
    GLView* view = GLView::getInstance();
    if (!view) return;
    view->setFrameSize(pixels);
    Director::getInstance()->setSurfaceSize(view->getFrameSize());
}

bool isStarted() { return application() != nullptr; }

void renderFrame(float dt)
{
    // Queued touches and keys run before the step, so this frame already shows their effect.
    FrameQueue::shared().runPending();
    Director::getInstance()->step(dt);
}

void enterBackground()
{
    // Touches are cancelled even when there is no application yet, and before the game hears of
    // the pause.
    input::cancelAllTouches();
    if (application()) application()->applicationDidEnterBackground();
}

void enterForeground()
{
    if (application()) application()->applicationWillEnterForeground();
}

void shutdown()
{
    Director* director = Director::getInstance();
    // The reset drops the queued work and the surface as well.
    director->reset();
    director->setRenderer(nullptr);
    application().reset();
    // Drained last, so objects that the teardown above left to the pool are released as well.
    AutoreleasePool::shared().drain();
}

} // namespace engine::host
