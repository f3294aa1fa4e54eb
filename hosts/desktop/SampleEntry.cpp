// The application object that stands in for the game's own until the game's start-up is in
// the build (then this file leaves it): it sets the screen up the way the game does and runs
// the sample scene.
#include "hosts/desktop/SampleScene.h"

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"

namespace {

class SampleApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        engine::FileUtils::getInstance()->setAssetDirectory("Images");
        engine::Director* director = engine::Director::getInstance();
        const engine::Size frame = engine::GLView::getInstance()->getFrameSize();
        director->setWinSize(frame);
        // Pictures are drawn for a canvas 1024 high.
        director->setContentScaleFactor(1024.0f / frame.height);
        director->setAnimationInterval(1.0 / 60);
        director->runWithScene(SampleScene::scene());
        return true;
    }

    void applicationDidEnterBackground() override
    {
        engine::AudioEngine::getInstance()->pauseBackgroundMusic();
        engine::Director::getInstance()->pause();
    }

    void applicationWillEnterForeground() override
    {
        engine::Director::getInstance()->resume();
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    }
};

} // namespace

engine::Application* engine::createApplication() { return new SampleApplication(); }
