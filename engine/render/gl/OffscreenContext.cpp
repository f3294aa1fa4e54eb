/*
 * Brings up EGL on Mesa's surfaceless platform, makes a GL ES 2 context current with no surface,
 * and binds a framebuffer object that receives the drawing. create() works through these steps in
 * order and records each handle as soon as it exists, so fail() can leave a half-built state to
 * destroy(). destroy() goes back to the empty state; create() starts with it and the destructor
 * ends with it.
 */
#include "engine/render/gl/OffscreenContext.h"

#include "engine/render/gl/GlErrors.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <dlfcn.h>

#include <cstring>

namespace engine {

void pinGlDriverLibraries()
{
    static bool pinned = false;
    if (pinned) return;
    pinned = true;
    // The results are ignored: a library that is absent here is simply not pinned. RTLD_NODELETE
    // keeps a loaded one mapped until the process ends.
    for (const char* name : {"libEGL_mesa.so.0", "libGLX_mesa.so.0"}) {
        dlopen(name, RTLD_NOW | RTLD_NODELETE);
    }
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri/", "/usr/lib/aarch64-linux-gnu/dri/", "/usr/lib/dri/"}) {
        std::string path = std::string(dir) + "swrast_dri.so";
        if (dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE)) break;
    }
}

OffscreenContext::~OffscreenContext() { destroy(); }

// Keeps the reason before tearing down; destroy() leaves error_ alone, so error() still tells it
// afterwards.
bool OffscreenContext::fail(const std::string& why)
{
    error_ = why;
    destroy();
    return false;
}

bool OffscreenContext::create(int width, int height)
{
    destroy();
    pinGlDriverLibraries();
    // Checked after destroy(), so a bad size also ends the context made before, and width() and
    // height() read 0.
    if (width <= 0 || height <= 0) return fail("bad size");
    // An extension function, so it is looked up at run time; a null pointer leaves display at
    // EGL_NO_DISPLAY and ends in the failure below.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay) display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return fail("no surfaceless EGL display");
    display_ = display;
    if (!eglInitialize(display, nullptr, nullptr)) return fail("eglInitialize failed");
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    // eglMakeCurrent below passes EGL_NO_SURFACE twice, which EGL accepts only with this
    // extension.
    if (!extensions || !std::strstr(extensions, "EGL_KHR_surfaceless_context")) return fail("no surfaceless contexts");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("no GL ES API");

    // The surface type is named because EGL otherwise looks for window configurations. The colour
    // sizes are minimums.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // eglChooseConfig also succeeds when nothing matches, hence the look at found.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &found) || found == 0) {
        return fail("no GL ES 2 configuration");
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return fail("eglCreateContext failed");
    context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) return fail("eglMakeCurrent failed");

    // With no surface there is no default framebuffer to draw to. This one stays bound when
    // create() returns, and has colour only, no depth or stencil.
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    if (!GlErrors().check("setting up the offscreen framebuffer")) return fail("the framebuffer could not be made");
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return fail("framebuffer incomplete");
    width_ = width;
    height_ = height;
    error_.clear();
    return true;
}

void OffscreenContext::destroy()
{
    if (context_) {
        // Deleting GL objects takes a current context, so this comes before the context is
        // released, and the display goes last.
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    if (display_) eglTerminate(display_);
    framebuffer_ = colorBuffer_ = 0;
    context_ = display_ = nullptr;
    width_ = height_ = 0;
}

} // namespace engine
