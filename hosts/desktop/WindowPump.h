#pragma once

#include "hosts/desktop/GamePump.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

// The desktop window: an SDL2 window with a GL ES 2 context, a portrait 3:4 surface fitted to
// the display unless a size is given. It can be resized to any shape: the game stays whole in
// it. The left mouse button and touch-screen fingers are touches, Escape and Backspace the back
// key, F1 the menu key; minimising or hiding the window sends the game to the background and
// restoring it brings it back.
class WindowPump : public GamePump {
public:
    struct Surface {
        SDL_Window* window = nullptr;
        SDL_GLContext context = nullptr;
        int width = 0;
        int height = 0;
    };

    // Opens the window; false, with the reason in `error`, when it cannot.
    static bool open(int width, int height, Surface& surface, std::string& error);
    static void close(Surface& surface);

    WindowPump(const Surface& surface, engine::Renderer& renderer, EventRecorder* recorder, EventLog* events);

    // One frame: input, a step of the animation interval, drawing, and a wait for the next one.
    bool frame() override;
    // A window's finished frame is gone once shown, so this draws the scene once more, with no
    // time passing, and keeps that picture.
    bool saveScreenshot(const std::string& path) override;
    // Plays until the window closes or the game ends, stepping by the time that really passed.
    void run();

private:
    bool frameOf(double dt);
    bool screenshotPending_ = false;
    bool screenshotSaved_ = false;
    void handle(const SDL_Event& event);
    void mouse(const SDL_Event& event);
    void finger(const SDL_Event& event);
    void windowEvent(const SDL_WindowEvent& event);
    int fingerId(SDL_FingerID finger, bool lifting);

    Surface surface_;
    bool quit_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    Uint64 lastFrame_ = 0;
};
