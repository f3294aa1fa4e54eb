// The application object of the library the JVM test loads: a layer that reports every touch,
// key and lifecycle step to the Java test through the JNI helper.
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/services/Jni.h"

#include <string>

namespace {

// The class name takes slashes, as JNI expects.
void report(const std::string& what) { engine::Jni::callStaticVoid("org/tressly/test/EntryProbe", "record", what); }

// Gives the id, x and y separated by spaces. The casts drop the fraction, so touch 0 at (12.7,
// 30.2) becomes "0 12 30".
std::string at(const engine::Touch* touch)
{
    const engine::Point p = touch->getLocation();
    return std::to_string(touch->getId()) + " " + std::to_string(static_cast<int>(p.x)) + " " +
           std::to_string(static_cast<int>(p.y));
}

class ProbeLayer : public engine::Layer {
public:
    static ProbeLayer* create()
    {
        // Input is switched on only once init() has succeeded; a failed init() leaves the callback
        // early with false.
        return engine::autoreleaseIfInitialised(new ProbeLayer(), [](ProbeLayer& layer) {
            if (!layer.init()) return false;
            layer.setTouchEnabled(true);
            layer.setTouchMode(engine::TouchMode::OneByOne);
            layer.setKeypadEnabled(true);
            return true;
        });
    }

    bool touchBegan(engine::Touch* touch) override
    {
        report("began " + at(touch));
        return true;
    }
    void touchMoved(engine::Touch* touch) override { report("moved " + at(touch)); }
    void touchEnded(engine::Touch* touch) override { report("ended " + at(touch)); }
    void touchCancelled(engine::Touch* touch) override { report("cancelled " + at(touch)); }
    void keyBackClicked() override
    {
        // Reported before the director is told to end, so this record comes ahead of "director
        // ended".
        report("back");
        engine::Director::getInstance()->end();
    }
    void keyMenuClicked() override { report("menu"); }

private:
    ProbeLayer() = default;
};

class ProbeApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        engine::Director* director = engine::Director::getInstance();
        const engine::Size frame = engine::GLView::getInstance()->getFrameSize();
        // Taking the frame size as the window size makes one scene unit one frame pixel.
        director->setWinSize(frame);
        // Set before the scene runs, so an end during its start is reported too. The lambda
        // captures nothing and so does not depend on this object's lifetime.
        director->setEndHandler([] { report("director ended"); });
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(ProbeLayer::create());
        director->runWithScene(scene);
        report("launched " + std::to_string(static_cast<int>(frame.width)) + "x" +
               std::to_string(static_cast<int>(frame.height)));
        return true;
    }
    void applicationDidEnterBackground() override
    {
        engine::Director::getInstance()->pause();
        // The state is read back from the director, so the record shows whether the pause took
        // effect.
        report(std::string("background paused=") + (engine::Director::getInstance()->isPaused() ? "yes" : "no"));
    }
    void applicationWillEnterForeground() override
    {
        engine::Director::getInstance()->resume();
        report(std::string("foreground paused=") + (engine::Director::getInstance()->isPaused() ? "yes" : "no"));
    }
};

} // namespace

// Defined outside the unnamed namespace because the engine's declaration needs a definition that
// other translation units can link to.
engine::Application* engine::createApplication() { return new ProbeApplication(); }
