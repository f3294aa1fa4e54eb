#pragma once

namespace engine {

// The game's answer to the engine's start and to the app leaving and rejoining the screen.
// There is one: the object made first becomes the instance, until it is destroyed.
class Application {
public:
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Builds the first scene; false when the game cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Starts the game: applicationDidFinishLaunching, once; later calls answer what it answered.
    bool run();

private:
    bool launched_ = false;
    bool started_ = false;
};

// Made by the game: its application object, created once by the host that starts the engine.
// The desktop program and the Android-shaped entry points call it.
Application* createApplication();

} // namespace engine
