#pragma once

#include "hosts/desktop/Script.h"

#include "engine/base/Geometry.h"

#include <cstddef>
#include <optional>
#include <string>

class EventLog;

// What a script drives: frames of 1/60 s and pictures of them. The headless runner and the
// desktop window both are one.
class FramePump {
public:
    virtual ~FramePump() = default;
    // Runs one frame; false when the program is over (the game ended, the window closed).
    virtual bool frame() = 0;
    // Writes the last finished frame as a PNG; false when it could not.
    virtual bool saveScreenshot(const std::string& path) = 0;
    // What the textures uploaded by the pump's GL renderer and still alive take.
    virtual std::size_t heldTextureBytes() const { return 0; }
};

// Plays a script command by command: touches and keys go in through the engine's input entry
// points, time passes only in whole frames.
class ScriptPlayer {
public:
    static constexpr double kFrame = 1.0 / 60;

    // `events` may be null (a window without an event log).
    ScriptPlayer(FramePump& pump, std::string outDir, EventLog* events);
    // From now on the script's points are points of a design canvas this big (origin at the
    // lower left), placed where the screen rule puts the canvas on the surface: one script
    // plays the same session on every surface.
    void setCanvas(const engine::Size& canvas) { canvas_ = canvas; }

    // True when the script ran through, quit or the game ended; false, with `error` set, when
    // a shot or a dump could not be written.
    bool play(const Script& script, std::string& error);

private:
    // False when the program is over.
    bool frames(double seconds);
    bool run(const ScriptCommand& command, std::string& error, bool& over);
    void touch(ScriptCommand::Kind kind, int id, double x, double y);

    FramePump& pump_;
    std::string outDir_;
    EventLog* events_;
    std::optional<engine::Size> canvas_;
};
