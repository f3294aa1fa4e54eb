// A surface that only changes size (a phone turned, a window dragged) keeps every texture: the
// canvas is fitted again through the renderer's resize entry. Only a surface made anew, after
// the GL context was lost, uploads the textures again.
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/HostLifecycle.h"
#include "engine/render/RecordingRenderer.h"

#include <gtest/gtest.h>
#include <jni.h>

extern "C" {
JNIEXPORT void JNICALL Java_org_tressly_engine_EngineRenderer_nativeResize(JNIEnv*, jclass, jint width, jint height);
}

namespace {

class ReloadCountingRenderer : public engine::RecordingRenderer {
public:
    void reloadTextures() override { ++reloads; }
    int reloads = 0;
};

class EmptyApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(SurfaceResizeTest, AResizeRefitsTheCanvasAndOnlyANewContextReloadsTextures)
{
    ReloadCountingRenderer renderer;
    engine::host::surfaceCreated(engine::Size(720, 1280), &renderer);
    engine::host::renderFrame(1.0f / 60);
    ASSERT_TRUE(engine::host::isStarted());

    Java_org_tressly_engine_EngineRenderer_nativeResize(nullptr, nullptr, 1280, 720);
    engine::host::renderFrame(1.0f / 60);
    EXPECT_EQ(renderer.reloads, 0);
    EXPECT_EQ(engine::GLView::getInstance()->getFrameSize().width, 1280);
    EXPECT_EQ(engine::Director::getInstance()->getSurfaceSize().height, 720);

    engine::host::surfaceCreated(engine::Size(1280, 720), &renderer);
    EXPECT_EQ(renderer.reloads, 1);
    engine::host::shutdown();
}

} // namespace

engine::Application* engine::createApplication() { return new EmptyApplication(); }
