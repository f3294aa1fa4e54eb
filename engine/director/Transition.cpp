#include "engine/director/Transition.h"

#include "engine/base/TimeTolerance.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const char* const kTimelineKey = "transition";

template <typename T>
T* createTransition(T* transition, float duration, Scene* scene)
{
    if (transition->initWithDuration(duration, scene)) {
        transition->autorelease();
        return transition;
    }
    transition->release();
    return nullptr;
}

void setInputOn(bool on)
{
    Director::getInstance()->getTouchDispatcher().setDispatchEvents(on);
    Director::getInstance()->getKeypadDispatcher().setDispatchEvents(on);
}

void exitIfRunning(Scene* scene)
{
    if (scene && scene->isRunning()) scene->onExit();
}

// Moves the incoming scene from x = startX to 0, evenly over the duration.
std::function<void(double)> slideFrom(Scene* in, float startX, double duration)
{
    in->setPosition(startX, 0);
    return [in, startX, duration](double elapsed) {
        double left = duration > 0 ? 1 - elapsed / duration : 0;
        in->setPosition(static_cast<float>(startX * left), 0);
    };
}

} // namespace

bool TransitionScene::initWithDuration(float duration, Scene* incoming)
{
    if (!incoming) {
        logMisuse("TransitionScene: no incoming scene");
        return false;
    }
    Scene* running = Director::getInstance()->getRunningScene();
    if (incoming == running) {
        logMisuse("TransitionScene: the incoming scene is the running scene");
        return false;
    }
    if (!Scene::init()) return false;
    inScene_ = incoming;
    outScene_ = running;
    duration_ = std::isfinite(duration) && duration > 0 ? duration : 0;
    return true;
}

bool TransitionScene::reached(double elapsed, double mark) { return elapsed + kTimeTolerance >= mark; }

// Input goes off for the whole change: a touch landing on a scene that is leaving or not yet
// settled would act on the wrong one. The change itself starts once the pictures the new scene
// shows are in; until then the old scene stays on screen.
void TransitionScene::onEnter()
{
    Scene::onEnter();
    setInputOn(false);
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    Director* director = Director::getInstance();
    std::vector<RefPtr<Texture>> pictures = director->picturesOf(*inScene_);
    inScene_->setVisible(false);
    director->whenPicturesReady(std::move(pictures), [self = RefPtr<TransitionScene>(this)] {
        if (!self->isRunning() || self->started_) return;
        self->started_ = true;
        self->inScene_->setVisible(true);
        self->start();
    });
}

// A transition that leaves before handing over (replaced, ended, reset) takes both its scenes
// down with it.
void TransitionScene::onExit()
{
    Scene::onExit();
    if (handedOver_) return;
    exitIfRunning(outScene_);
    exitIfRunning(inScene_);
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (handedOver_) return;
    if (outScene_) outScene_->cleanup();
    inScene_->cleanup();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!isVisible()) return;
    Scene* under = inSceneOnTop_ ? outScene_.get() : inScene_.get();
    Scene* over = inSceneOnTop_ ? inScene_.get() : outScene_.get();
    if (under && !(finished_ && under == outScene_)) under->visit(renderer, parentToWorld);
    if (over && !(finished_ && over == outScene_)) over->visit(renderer, parentToWorld);
    // The transition's own children (a fade's colour) go over both scenes.
    Scene::visit(renderer, parentToWorld);
}

void TransitionScene::runTimeline(std::function<void(double)> frame)
{
    elapsed_ = 0;
    frame(0);
    auto tick = [this, frame = std::move(frame)](float dt) {
        elapsed_ += dt;
        bool done = reached(elapsed_, duration_);
        frame(done ? duration_ : std::min<double>(elapsed_, duration_));
        if (done) finish();
    };
    Director::getInstance()->getScheduler().schedule(std::move(tick), this, 0, Scheduler::kRepeatForever, 0,
                                                     !isRunning(), kTimelineKey);
}

// The old scene leaves, the new one is told it has settled, and the director is asked to make
// it the running scene; it swaps before drawing this very frame, without entering it again.
void TransitionScene::finish()
{
    if (finished_) return;
    finished_ = true;
    Director::getInstance()->getScheduler().unschedule(kTimelineKey, this);
    if (outScene_) {
        exitIfRunning(outScene_);
        outScene_->cleanup();
    }
    inScene_->setVisible(true);
    inScene_->onEnterTransitionDidFinish();
    // A transition that was itself taken over by a newer one has nothing to hand over to.
    if (Director::getInstance()->getRunningScene() == this) {
        setInputOn(true);
        Director::getInstance()->replaceScene(inScene_);
    }
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    auto* fade = createTransition(new TransitionFade(), duration, scene);
    if (fade) fade->color_ = color;
    return fade;
}

// The colour covers the old scene over the first half, then uncovers the new one.
void TransitionFade::start()
{
    LayerColor* cover = LayerColor::create(Color4B(color_, 0));
    addChild(cover);
    inScene_->setVisible(false);
    runTimeline([this, cover](double elapsed) {
        double half = duration_ / 2.0;
        bool secondHalf = reached(elapsed, half);
        if (outScene_) outScene_->setVisible(!secondHalf);
        inScene_->setVisible(secondHalf);
        double covered = half <= 0 ? 0 : secondHalf ? 1 - (elapsed - half) / half : elapsed / half;
        cover->setOpacity(static_cast<std::uint8_t>(std::lround(255 * std::clamp(covered, 0.0, 1.0))));
    });
}

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene)
{
    return createTransition(new TransitionSlideInL(), duration, scene);
}

void TransitionSlideInL::start()
{
    // From just past the surface's left edge, which may lie beyond the window's.
    const Director* director = Director::getInstance();
    runTimeline(slideFrom(inScene_, director->getSurfaceRect().minX() - director->getWinSize().width, duration_));
}

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene)
{
    return createTransition(new TransitionSlideInR(), duration, scene);
}

void TransitionSlideInR::start()
{
    runTimeline(slideFrom(inScene_, Director::getInstance()->getSurfaceRect().maxX(), duration_));
}

} // namespace engine
