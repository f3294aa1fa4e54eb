#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"

#include <functional>
#include <string>

class EventLog;

namespace engine {
struct HostCall;
}

// Connects the engine's observers to the event log: log lines, calls into the Java side,
// settings writes and flushes, missing files, message boxes, the scene that starts running
// and the end of the game. Everything is disconnected again when it goes.
class EventRecorder {
public:
    // `echo` gets every log line too (the window's terminal); may be empty.
    EventRecorder(EventLog& events, std::function<void(const std::string&)> echo);
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    // Shows a message box the host's way after it was logged (the window's dialog).
    void setMessageBoxShower(std::function<void(const std::string&, const std::string&)> show);
    // Call after every frame: notes a scene that started running since the last call.
    void afterFrame();
    // Call from the director's end handler.
    void ended();

private:
    void javaCall(const engine::HostCall& call);

    EventLog& events_;
    std::function<void(const std::string&)> echo_;
    std::function<void(const std::string&, const std::string&)> showMessageBox_;
    // Held, so a new scene made where a freed one was is still seen as new.
    engine::RefPtr<engine::Scene> lastScene_;
};
