#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"

#include <functional>

namespace engine {

// A scene that shows the change from the running scene to a new one. While it runs, touches
// are off; when it ends, the old scene exits and is cleaned up and the new one becomes the
// running scene (its enter has run at the transition's start, its enter-finished at the end).
class TransitionScene : public Scene {
public:
    bool initWithDuration(float duration, Scene* incoming);

    Scene* getInScene() const { return inScene_.get(); }
    // The scene that was running when the transition was made; null when there was none.
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    TransitionScene() = default;
    // Starts the transition's own actions; they must call finish() at the end.
    virtual void start() = 0;
    void finish();
    // Calls `frame` once per frame with the time since the start, capped at the duration, and
    // finishes in the frame in which that time reaches the duration.
    void runTimeline(std::function<void(double elapsed)> frame);
    // Whether `elapsed` has reached `mark`, allowing for the rounding of summed frame steps.
    static bool reached(double elapsed, double mark);
    // Whether the incoming scene draws above the outgoing one.
    bool inSceneOnTop_ = true;

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;

private:
    // The director swaps to the incoming scene once the transition finished.
    friend class Director;

    bool finished_ = false;
    bool handedOver_ = false;
    bool started_ = false;
    double elapsed_ = 0;
};

// Fades the old scene out to a colour and the new one in from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());

protected:
    void start() override;

private:
    Color3B color_;
};

// The new scene slides in from the left edge over the old one.
class TransitionSlideInL : public TransitionScene {
public:
    static TransitionSlideInL* create(float duration, Scene* scene);

protected:
    void start() override;
};

// The new scene slides in from the right edge over the old one.
class TransitionSlideInR : public TransitionScene {
public:
    static TransitionSlideInR* create(float duration, Scene* scene);

protected:
    void start() override;
};

} // namespace engine
