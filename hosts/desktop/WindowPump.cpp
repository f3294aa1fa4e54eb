/*
 * Runs the game in an SDL window, frame by frame: drain the event queue, step the game, take
 * requested screenshots, show the picture, then sleep out the rest of the animation interval.
 * Mouse, finger and key events become engine touches and keys on the way, with positions scaled to
 * pixels of the drawing surface. A Surface has to be filled by open first; the pump works on its
 * own copy, so closing is left to whoever opened it. Quit, background and touch state set by one
 * event decides what later frames and events do.
 */
#include "hosts/desktop/WindowPump.h"

#include "engine/director/Director.h"
#include "engine/input/InputEvents.h"
#include "engine/platform/HostLifecycle.h"

#include <algorithm>
#include <cmath>

namespace {

// The mouse is touch 0; fingers take the ids after it.
constexpr int kMouseTouch = 0;
constexpr double kLongestFrame = 0.25;

// The largest 3:4 portrait surface that fits 90% of the display's usable height.
void fitToDisplay(int& width, int& height)
{
    SDL_Rect usable{0, 0, 768, 1024};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 768, 1024};
    // With 1920x1040 usable this gives a height of 936 and a width of 702; the floor of 240 holds
    // however small the reported display is.
    height = std::max(240, static_cast<int>(usable.h * 0.9));
    width = height * 3 / 4;
    // A narrow display is limited by its width instead: 600x1000 first gives 675x900, too wide,
    // and ends as 600x800.
    if (width > usable.w) {
        width = usable.w;
        height = width * 4 / 3;
    }
}

} // namespace

bool WindowPump::open(int width, int height, Surface& surface, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    // One dimension that is zero or negative is enough to discard both.
    if (width <= 0 || height <= 0) fitToDisplay(width, height);
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    surface.window = SDL_CreateWindow("Tressly", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!surface.window) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    surface.context = SDL_GL_CreateContext(surface.window);
    if (!surface.context) {
        error = std::string("no GL ES 2 context: ") + SDL_GetError();
        close(surface);
        return false;
    }
    // Pacing is ours, at the animation interval.
    SDL_GL_SetSwapInterval(0);
    SDL_GL_GetDrawableSize(surface.window, &surface.width, &surface.height);
    return true;
}

void WindowPump::close(Surface& surface)
{
    // Either handle may be null: open comes here with a window but no context when the context
    // cannot be made.
    if (surface.context) SDL_GL_DeleteContext(surface.context);
    if (surface.window) SDL_DestroyWindow(surface.window);
    surface = {};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowPump::WindowPump(const Surface& surface, engine::Renderer& renderer, EventRecorder* recorder, EventLog* events)
    : GamePump(renderer, recorder, events), surface_(surface)
{}

bool WindowPump::frame() { return frameOf(engine::Director::getInstance()->getAnimationInterval()); }

bool WindowPump::saveScreenshot(const std::string& path)
{
    requestScreenshot(path);
    screenshotPending_ = true;
    // Stays false if the frame below stops early, on a quit event or the game's end, before it
    // reaches the screenshot step.
    screenshotSaved_ = false;
    frameOf(0);
    screenshotPending_ = false;
    return screenshotSaved_;
}

void WindowPump::run()
{
    lastFrame_ = SDL_GetPerformanceCounter();
    while (true) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // Measured from the start of the previous step, so it includes that frame's drawing and
        // wait. A stall of 3 seconds still steps the game by only 0.25.
        const double passed =
            static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
        if (!frameOf(std::clamp(passed, 0.0, kLongestFrame))) return;
    }
}

bool WindowPump::frameOf(double dt)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    // Tested after the whole queue is drained, so a quit event stops the game before another step.
    if (quit_ || isEnded()) return false;

    const Uint64 start = SDL_GetPerformanceCounter();
    lastFrame_ = start;
    stepGame(dt, false);
    // The step itself can end the game; nothing is drawn to the window after that.
    if (isEnded()) return false;
    // Must come before the swap, after which the back buffer's contents are undefined.
    const bool saved = takeRequestedScreenshots();
    if (screenshotPending_) screenshotSaved_ = saved;
    SDL_GL_SwapWindow(surface_.window);

    // Waits out the rest of the animation interval (longer in the background: nothing shows).
    const double interval = engine::Director::getInstance()->getAnimationInterval() * (background_ ? 6 : 1);
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Whole milliseconds, rounded down: with an interval of 1/60 s and 4 ms spent, the delay is 12
    // ms.
    if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
    return true;
}

void WindowPump::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: mouse(event); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: finger(event); break;
    case SDL_KEYDOWN:
        // Holding a key down counts as one press.
        if (event.key.repeat) break;
        switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: engine::input::backKey(); break;
        case SDLK_F1:
        case SDLK_MENU: engine::input::menuKey(); break;
        default: break;
        }
        break;
    case SDL_WINDOWEVENT: windowEvent(event.window); break;
    default: break;
    }
}

void WindowPump::mouse(const SDL_Event& event)
{
    // Touch screens also send made-up mouse events; the fingers are handled on their own.
    if (event.button.which == SDL_TOUCH_MOUSEID) return;
    // Mouse positions come in window units, touches go out in surface pixels: a 600x800 window
    // over a 1200x1600 surface turns (100, 50) into (200, 100). Sizes below 1 are raised to avoid
    // dividing by zero.
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(surface_.window, &windowW, &windowH);
    const float sx = static_cast<float>(surface_.width) / static_cast<float>(std::max(1, windowW));
    const float sy = static_cast<float>(surface_.height) / static_cast<float>(std::max(1, windowH));
    if (event.type == SDL_MOUSEMOTION) {
        if (mouseDown_) engine::input::touchMove(kMouseTouch, event.motion.x * sx, event.motion.y * sy);
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    const float x = event.button.x * sx, y = event.button.y * sy;
    // The flag pairs each release with a press; a release after the background has cleared it is
    // dropped.
    if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
        mouseDown_ = true;
        engine::input::touchDown(kMouseTouch, x, y);
    } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
        mouseDown_ = false;
        engine::input::touchUp(kMouseTouch, x, y);
    }
}

// Maps SDL's arbitrary finger ids to small touch ids. With 1 and 2 held, lifting the first makes 1
// free for the next finger.
int WindowPump::fingerId(SDL_FingerID finger, bool lifting)
{
    auto found = fingers_.find(finger);
    int id = 0;
    if (found != fingers_.end()) {
        id = found->second;
    } else {
        // The smallest id no finger holds.
        for (id = kMouseTouch + 1;; ++id) {
            const bool taken =
                std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; });
            if (!taken) break;
        }
        fingers_[finger] = id;
    }
    // Erased only after the id is read, so the caller can still report the lift under it.
    if (lifting) fingers_.erase(finger);
    return id;
}

void WindowPump::finger(const SDL_Event& event)
{
    // SDL gives finger positions as fractions of the window, so the surface size alone scales
    // them.
    const float x = event.tfinger.x * static_cast<float>(surface_.width);
    const float y = event.tfinger.y * static_cast<float>(surface_.height);
    // Looked up first because fingerId would hand a new id to an unknown finger, giving a move or
    // lift with no touch down before it.
    const bool known = fingers_.count(event.tfinger.fingerId) > 0;
    if (event.type == SDL_FINGERDOWN) {
        engine::input::touchDown(fingerId(event.tfinger.fingerId, false), x, y);
    } else if (known && event.type == SDL_FINGERMOTION) {
        engine::input::touchMove(fingerId(event.tfinger.fingerId, false), x, y);
    } else if (known && event.type == SDL_FINGERUP) {
        engine::input::touchUp(fingerId(event.tfinger.fingerId, true), x, y);
    }
}

void WindowPump::windowEvent(const SDL_WindowEvent& event)
{
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        SDL_GL_GetDrawableSize(surface_.window, &surface_.width, &surface_.height);
        engine::host::surfaceResized(
            engine::Size(static_cast<float>(surface_.width), static_cast<float>(surface_.height)));
        return;
    }
    const bool leaving = event.event == SDL_WINDOWEVENT_MINIMIZED || event.event == SDL_WINDOWEVENT_HIDDEN;
    const bool back = event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_SHOWN;
    // Minimising and hiding may both be reported; the flag lets only the first one through.
    if (leaving && !background_) {
        background_ = true;
        mouseDown_ = false;
        fingers_.clear();
        engine::host::enterBackground();
    } else if (back && background_) {
        background_ = false;
        engine::host::enterForeground();
    }
}
