// The native side of the engine's Java renderer class (org.tressly.engine.EngineRenderer): the
// host calls init and render on its drawing thread; touches, keys, pause and resume may come
// from any Java thread and are queued for the start of the next frame. Touch coordinates are
// surface pixels with y down, which are the window's points as they are.
#include "engine/director/Director.h"
#include "engine/director/FrameQueue.h"
#include "engine/input/InputEvents.h"
#include "engine/platform/AudioLog.h"
#include "engine/platform/HostLifecycle.h"
#include "engine/platform/HostPaths.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/services/Jni.h"
#include "engine/services/Log.h"

#include <EGL/egl.h>
#include <jni.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace {

using FrameClock = std::chrono::steady_clock;

// A frame after a long stall (a debugger, the app in the background) counts as this long, so
// actions do not jump.
constexpr float kLongestFrame = 0.25f;

std::optional<FrameClock::time_point> lastFrame;

// Real GL when the host made a context current on this thread; the null renderer otherwise
// (the JVM tests drive the entry points without one).
engine::Renderer* rendererForCurrentContext()
{
    static std::unique_ptr<engine::GlRenderer> gl;
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) return nullptr;
    if (!gl) {
        gl = std::make_unique<engine::GlRenderer>();
        if (!gl->isReady()) {
            engine::log("EngineRenderer: the GL context gave no usable shader; drawing nothing");
            gl.reset();
        }
    }
    return gl.get();
}

// A test host that plays a script frame by frame sets TRESSLY_FIXED_FRAMES: every frame then
// counts as one animation interval, however long it took.
float frameTime()
{
    static const bool fixedFrames = std::getenv("TRESSLY_FIXED_FRAMES") != nullptr;
    const auto now = FrameClock::now();
    const float interval = static_cast<float>(engine::Director::getInstance()->getAnimationInterval());
    if (fixedFrames) return interval;
    float dt = interval;
    if (lastFrame) dt = std::chrono::duration<float>(now - *lastFrame).count();
    lastFrame = now;
    return std::clamp(dt, 0.0f, kLongestFrame);
}

void onEngineThread(std::function<void()> work) { engine::FrameQueue::shared().post(std::move(work)); }

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    engine::Jni::setJavaVM(vm);
    // Android finds the app's classes only through the class loader current here.
    for (const char* path : {"com/razudezod/AdNetworks/AdsHandler", "org/tressly/engine/EngineActivity"}) {
        if (!engine::Jni::cacheClass(path)) engine::log("JNI_OnLoad: class %s is not there", path);
    }
    engine::host::chooseLibraryAudio();
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_tressly_engine_EngineRenderer_nativeSetPaths(JNIEnv* env, jclass, jstring assets,
                                                                             jstring files)
{
    engine::host::usePaths(engine::Jni::readString(env, assets), engine::Jni::readString(env, files));
}

JNIEXPORT void JNICALL Java_org_tressly_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height)
{
    lastFrame.reset();
    engine::host::surfaceCreated(engine::Size(static_cast<float>(width), static_cast<float>(height)),
                                 rendererForCurrentContext());
}

// The parts of the surface's edges that the status bar and the display's cut-out cover, in pixels
// in Android's order: scenes built from the next frame on keep their corner buttons clear of them.
JNIEXPORT void JNICALL Java_org_tressly_engine_EngineRenderer_nativeSetSafeInsets(JNIEnv*, jclass, jint left, jint top,
                                                                                  jint right, jint bottom)
{
    onEngineThread([=] {
        engine::Director::getInstance()->setSafeInsets(static_cast<float>(left), static_cast<float>(bottom),
                                                       static_cast<float>(right), static_cast<float>(top));
    });
}

// The surface took a new size on the drawing thread: the canvas is fitted again, and every
// texture stays as it is.
JNIEXPORT void JNICALL Java_org_tressly_engine_EngineRenderer_nativeResize(JNIEnv*, jclass, jint width, jint height)
{
    engine::host::surfaceResized(engine::Size(static_cast<float>(width), static_cast<float>(height)));
}

JNIEXPORT void JNICALL Java_org_tressly_engine_EngineRenderer_nativeRender(JNIEnv*, jclass)
{
    engine::host::renderFrame(frameTime());
}

JNIEXPORT void JNICALL Java_org_tressly_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                                 jfloat y)
{
    onEngineThread([id, x, y] { engine::input::touchDown(id, x, y); });
}

JNIEXPORT void JNICALL Java_org_tressly_engine_EngineRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x,
                                                                                jfloat y)
{
    onEngineThread([id, x, y] { engine::input::touchMove(id, x, y); });
}

JNIEXPORT void JNICALL Java_org_tressly_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                               jfloat y)
{
    onEngineThread([id, x, y] { engine::input::touchUp(id, x, y); });
}

JNIEXPORT void JNICALL Java_org_tressly_engine_EngineRenderer_nativeTouchesCancel(JNIEnv*, jclass, jint id, jfloat x,
                                                                                  jfloat y)
{
    onEngineThread([id, x, y] { engine::input::touchCancel(id, x, y); });
}

JNIEXPORT void JNICALL Java_org_tressly_engine_EngineRenderer_nativeBackKey(JNIEnv*, jclass)
{
    onEngineThread([] { engine::input::backKey(); });
}

JNIEXPORT void JNICALL Java_org_tressly_engine_EngineRenderer_nativeMenuKey(JNIEnv*, jclass)
{
    onEngineThread([] { engine::input::menuKey(); });
}

JNIEXPORT void JNICALL Java_org_tressly_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass)
{
    onEngineThread([] { engine::host::enterBackground(); });
}

JNIEXPORT void JNICALL Java_org_tressly_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass)
{
    onEngineThread([] {
        lastFrame.reset();
        engine::host::enterForeground();
    });
}

} // extern "C"
