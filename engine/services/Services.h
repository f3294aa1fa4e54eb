#pragma once

#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/MessageBox.h"
#include "engine/services/SettingsStore.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class AudioEngine;
class FileUtils;
class FontCache;
class NotificationCenter;
class Random;
class TextureCache;
struct HostCall;

// Every service of the engine, and every hook a host or a test sets on one, in one object.
// Each service keeps its own accessor (getInstance(), shared(), its static setters), which
// reaches in here. Main thread only. The director's layer keeps its own reset.
class Services {
public:
    static Services& shared();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Gives every service back exactly as a new process has it. Each is rebuilt in place, so a
    // pointer taken from an accessor stays valid and sees the new one; what others hold
    // (textures in nodes, an audio back-end) lives on with them. No other thread may be using
    // a service meanwhile. The log's misuse count and the Java VM are the process's, not reset.
    void reset();

    FileUtils& files();
    TextureCache& textures();
    FontCache& fonts();
    AudioEngine& audio();
    NotificationCenter& notifications();
    Random& random();
    SettingsStore::Shared& settings();
    // Set while the clock is set; empty while it reads the system time.
    std::optional<TimeOfDay>& clockTime();
    MessageBox::Presenter& messagePresenter();
    std::function<void(const HostCall&)>& jniCallObserver();
    std::function<std::string(std::string)>& jniDisplayFilter();
    LogSink& logSink();

private:
    Services();
    struct State;

    std::unique_ptr<State> state_;
};

} // namespace engine
