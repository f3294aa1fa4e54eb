#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/FrameQueue.h"
#include "engine/director/GLView.h"
#include "engine/director/Scheduler.h"
#include "engine/director/Transition.h"
#include "engine/input/InputEvents.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "engine/services/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr Size kDefaultWinSize{768, 1024};
constexpr double kDefaultInterval = 1.0 / 60;

// Objects autoreleased while the pool drains wait for another drain; a few rounds empty it.
void drainCompletely()
{
    for (int round = 0; round < 8 && AutoreleasePool::shared().size() > 0; ++round) AutoreleasePool::shared().drain();
}

void exitScene(Scene* scene)
{
    if (!scene) return;
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    scene->cleanup();
}

// Frees `ref` at the end of the frame rather than now: the caller may be running inside it.
template <typename T>
void releaseLater(RefPtr<T>& ref)
{
    if (!ref) return;
    ref->retain();
    ref->autorelease();
    ref.reset();
}

bool isSurface(const Size& size)
{
    return size.width > 0 && size.height > 0 && std::isfinite(size.width * size.height);
}

// The largest rectangle of `shape`'s proportions inside `surface`, centred on it. The side that
// fills the surface is taken as it is, so no rounding pushes an edge past the surface's.
Rect fitted(const Size& shape, const Size& surface)
{
    const bool fillsWidth = surface.width * shape.height <= surface.height * shape.width;
    const Size size = fillsWidth ? Size(surface.width, surface.width * shape.height / shape.width)
                                 : Size(surface.height * shape.width / shape.height, surface.height);
    // Whole pixels keep the window's edges and pictures sharp.
    return Rect(Point(std::round((surface.width - size.width) / 2), std::round((surface.height - size.height) / 2)),
                size);
}

struct PictureWait {
    std::vector<RefPtr<Texture>> pictures;
    std::function<void()> ready;
};

} // namespace

struct Director::Parts {
    Scheduler scheduler;
    ActionManager actionManager;
    TouchDispatcher touchDispatcher;
    KeypadDispatcher keypadDispatcher;
    NullRenderer nullRenderer;
    Renderer* renderer = &nullRenderer;
    RefPtr<Scene> running;
    RefPtr<Scene> next;
    RefPtr<Node> notification;
    std::vector<PictureWait> pictureWaits;
};

Director* Director::getInstance()
{
    // Never destroyed: nodes still alive at process exit must not be torn down after the
    // services they use are gone.
    static Director* instance = new Director();
    return instance;
}

Director::Director() : parts_(std::make_unique<Parts>()) { AutoreleasePool::shared(); }

Director::~Director() = default;

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        logMisuse("Director::runWithScene: no scene given");
        return;
    }
    if (parts_->running) {
        replaceScene(scene);
        return;
    }
    parts_->running = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    firstPicturesIn_ = false;
    whenPicturesReady(picturesOf(*scene), [this] { firstPicturesIn_ = true; });
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        logMisuse("Director::replaceScene: no scene given");
        return;
    }
    // Two presses that land in one frame (next and the back key, say) must not build a scene
    // that replaces the one the child asked for first.
    if (parts_->next) {
        log("Director::replaceScene: a scene change is already on its way; the later request is dropped");
        return;
    }
    parts_->next = scene;
}

bool Director::isSceneChangePending() const { return static_cast<bool>(parts_->next); }

Scene* Director::getRunningScene() const { return parts_->running.get(); }

// The old scene leaves before the new one enters, so the old scene's layers have unregistered
// their handlers by the time the new ones register. Two changes involve a transition: a
// transition taking over the running scene leaves that scene to the transition, and a finished
// transition handing over to its incoming scene, which entered when the transition started.
void Director::setNextScene()
{
    RefPtr<Scene> old = parts_->running;
    RefPtr<Scene> incoming = std::move(parts_->next);
    auto* oldTransition = dynamic_cast<TransitionScene*>(old.get());
    auto* newTransition = dynamic_cast<TransitionScene*>(incoming.get());

    if (oldTransition && oldTransition->finished_ && oldTransition->getInScene() == incoming.get()) {
        oldTransition->handedOver_ = true;
        parts_->running = incoming;
        exitScene(oldTransition);
    } else {
        bool takenOver = newTransition && old && newTransition->getOutScene() == old.get();
        parts_->running = incoming;
        if (!takenOver) {
            exitScene(old);
            old.reset();
        }
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
    bool inTransition = dynamic_cast<TransitionScene*>(parts_->running.get()) != nullptr;
    parts_->touchDispatcher.setDispatchEvents(!inTransition);
    parts_->keypadDispatcher.setDispatchEvents(!inTransition);
}

void Director::setWinSize(const Size& size)
{
    if (!(size.width > 0 && size.height > 0)) {
        log("Director::setWinSize: %gx%g is no window size; keeping %gx%g", double(size.width), double(size.height),
            double(winSize_.width), double(winSize_.height));
        return;
    }
    winSize_ = size;
    surfaceSize_ = size;
    viewOrigin_ = Point();
    viewScale_ = 1;
}

void Director::fitWindowInSurface(const Size& surfacePixels, const Size& design)
{
    if (!isSurface(surfacePixels) || !isSurface(design)) {
        log("Director::fitWindowInSurface: %gx%g in %gx%g is no window; keeping %gx%g", double(design.width),
            double(design.height), double(surfacePixels.width), double(surfacePixels.height), double(winSize_.width),
            double(winSize_.height));
        return;
    }
    const Rect window = fitted(design, surfacePixels);
    winSize_ = window.size;
    surfaceSize_ = surfacePixels;
    viewOrigin_ = window.origin;
    viewScale_ = 1;
}

void Director::setSurfaceSize(const Size& surfacePixels)
{
    if (!isSurface(surfacePixels)) {
        log("Director::setSurfaceSize: %gx%g is no surface; keeping %gx%g", double(surfacePixels.width),
            double(surfacePixels.height), double(surfaceSize_.width), double(surfaceSize_.height));
        return;
    }
    surfaceSize_ = surfacePixels;
    const Rect view = fitted(winSize_, surfaceSize_);
    viewOrigin_ = view.origin;
    viewScale_ = view.size.height / winSize_.height;
}

Rect Director::getSurfaceRect() const { return Rect(-viewOrigin_ / viewScale_, surfaceSize_ / viewScale_); }

void Director::setSafeInsets(float left, float bottom, float right, float top)
{
    const float given[4] = {left, bottom, right, top};
    for (int i = 0; i < 4; ++i) {
        const bool fits = given[i] >= 0 && std::isfinite(given[i]);
        if (!fits) log("Director::setSafeInsets: %g is no inset; none taken", double(given[i]));
        insets_[i] = fits ? given[i] : 0;
    }
}

Rect Director::getSafeRect() const
{
    const Rect surface = getSurfaceRect();
    const float left = insets_[0] / viewScale_, bottom = insets_[1] / viewScale_;
    const float width = std::max(0.0f, surface.size.width - left - insets_[2] / viewScale_);
    const float height = std::max(0.0f, surface.size.height - bottom - insets_[3] / viewScale_);
    return Rect(surface.minX() + left, surface.minY() + bottom, width, height);
}

Rect Director::coverSurface(const Rect& box) const
{
    const Rect surface = getSurfaceRect();
    const bool covers = box.minX() <= surface.minX() && box.minY() <= surface.minY() && box.maxX() >= surface.maxX() &&
                        box.maxY() >= surface.maxY();
    if (covers || !(box.size.width > 0 && box.size.height > 0)) return box;
    // Never below 1: a box larger than the surface but off to one side keeps its size.
    const float grow = std::max({1.0f, surface.size.width / box.size.width, surface.size.height / box.size.height});
    const Size size = box.size * grow;
    const Point offset = Point(box.midX(), box.midY()) - Point(winSize_.width / 2, winSize_.height / 2);
    const Point centre = Point(surface.midX(), surface.midY()) + offset;
    return Rect(centre - Point(size.width / 2, size.height / 2), size);
}

void Director::setContentScaleFactor(float factor)
{
    if (!(factor > 0) || !std::isfinite(factor)) {
        log("Director::setContentScaleFactor: %g is no scale; keeping %g", double(factor), double(contentScale_));
        return;
    }
    contentScale_ = factor;
}

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::end()
{
    if (ended_) return;
    ended_ = true;
    RefPtr<Scene> running = std::move(parts_->running);
    parts_->next.reset();
    exitScene(running);
    releaseLater(running);
    if (endHandler_) endHandler_();
}

void Director::setNotificationNode(Node* node)
{
    if (node == parts_->notification.get()) return;
    RefPtr<Node> old = std::move(parts_->notification);
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    parts_->notification = node;
    if (node) {
        node->onEnter();
        node->onEnterTransitionDidFinish();
    }
}

Node* Director::getNotificationNode() const { return parts_->notification.get(); }

void Director::step(float dt)
{
    if (ended_) {
        drainCompletely();
        return;
    }
    if (!(dt >= 0) || !std::isfinite(dt)) {
        log("Director::step: frame time %g taken as 0", double(dt));
        dt = 0;
    }
    if (!paused_) {
        parts_->scheduler.update(dt);
        parts_->actionManager.update(dt);
    }
    const bool sceneChanged = parts_->next != nullptr;
    if (sceneChanged) setNextScene();

    drawScene(*parts_->renderer);
    // The bands uploaded at this frame's start may have brought a wait's last picture in.
    callPicturesReady();

    AutoreleasePool::shared().drain();
    // The scene just left is gone now, and with it the last users of its pictures; what it
    // freed only as the pool drained (its nodes' actions, say) goes in the next frame.
    if (sceneChanged || dropUnusedPictures_) TextureCache::getInstance()->removeUnusedTextures();
    dropUnusedPictures_ = sceneChanged;
    ++totalFrames_;
}

void Director::drawScene(Renderer& renderer)
{
    renderer.beginFrame(surfaceSize_, clearColor_, {viewOrigin_, viewScale_});
    if (parts_->running && firstPicturesIn_) parts_->running->visit(renderer, AffineTransform::identity());
    if (parts_->notification) parts_->notification->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
}

std::vector<RefPtr<Texture>> Director::picturesOf(Node& node)
{
    std::vector<RefPtr<Texture>> pictures;
    node.addPicturesOfTree(pictures);
    return pictures;
}

void Director::whenPicturesReady(std::vector<RefPtr<Texture>> pictures, std::function<void()> ready)
{
    for (const RefPtr<Texture>& picture : pictures) parts_->renderer->prepare(picture.get());
    parts_->pictureWaits.push_back({std::move(pictures), std::move(ready)});
    callPicturesReady();
}

void Director::releasePictures(const std::vector<RefPtr<Texture>>& pictures)
{
    for (const RefPtr<Texture>& picture : pictures) parts_->renderer->release(picture.get());
}

bool Director::isWaitingForPictures() const { return !parts_->pictureWaits.empty(); }

// A wait's call may start another wait (or change the scene), so each is taken out first.
void Director::callPicturesReady()
{
    auto& waits = parts_->pictureWaits;
    for (std::size_t i = 0; i < waits.size();) {
        const auto& pictures = waits[i].pictures;
        bool in = true;
        for (const RefPtr<Texture>& picture : pictures) {
            if (parts_->renderer->isResident(picture.get())) continue;
            // Asked again each frame: a new renderer or GL context has forgotten what it was given.
            parts_->renderer->prepare(picture.get());
            in = false;
        }
        if (!in) {
            ++i;
            continue;
        }
        std::function<void()> ready = std::move(waits[i].ready);
        waits.erase(waits.begin() + static_cast<std::ptrdiff_t>(i));
        if (ready) ready();
    }
}

void Director::setRenderer(Renderer* renderer) { parts_->renderer = renderer ? renderer : &parts_->nullRenderer; }

Renderer& Director::getRenderer() { return *parts_->renderer; }

Scheduler& Director::getScheduler() { return parts_->scheduler; }

ActionManager& Director::getActionManager() { return parts_->actionManager; }

TouchDispatcher& Director::getTouchDispatcher() { return parts_->touchDispatcher; }

KeypadDispatcher& Director::getKeypadDispatcher() { return parts_->keypadDispatcher; }

Point Director::convertToGL(const Point& windowPoint) const
{
    const Point pixel(windowPoint.x, surfaceSize_.height - windowPoint.y);
    return (pixel - viewOrigin_) / viewScale_;
}

Point Director::convertToUI(const Point& worldPoint) const
{
    const Point pixel = worldPoint * viewScale_ + viewOrigin_;
    return {pixel.x, surfaceSize_.height - pixel.y};
}

void Director::reset()
{
    RefPtr<Scene> running = std::move(parts_->running);
    RefPtr<Scene> next = std::move(parts_->next);
    exitScene(running);
    if (next) next->cleanup();
    setNotificationNode(nullptr);
    running.reset();
    next.reset();

    parts_->scheduler.unscheduleAll();
    parts_->actionManager.removeAllActions();
    parts_->touchDispatcher.removeAllDelegates();
    parts_->touchDispatcher.setDispatchEvents(true);
    parts_->keypadDispatcher.removeAllDelegates();
    parts_->keypadDispatcher.setDispatchEvents(true);
    // Fingers still down belong to the old run; nobody is registered to hear them go.
    input::cancelAllTouches();
    parts_->pictureWaits.clear();
    firstPicturesIn_ = true;
    // Work the other threads queued and the surface belong to the old run too.
    FrameQueue::shared().clear();
    GLView::destroy();
    drainCompletely();

    parts_->renderer = &parts_->nullRenderer;
    // The game's feel of its buttons belongs to the old run as well.
    MenuItem::setPressSound({});
    MenuItem::setMinimumTouchSize(Size(), 0);
    setWinSize(kDefaultWinSize);
    setSafeInsets(0, 0, 0, 0);
    contentScale_ = 1;
    animationInterval_ = kDefaultInterval;
    clearColor_ = Color4B(0, 0, 0, 255);
    paused_ = false;
    ended_ = false;
    dropUnusedPictures_ = false;
    totalFrames_ = 0;
    endHandler_ = nullptr;
}

} // namespace engine
