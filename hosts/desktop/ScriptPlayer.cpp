/*
 * Plays checked commands in order against a FramePump. Only wait, tap and drag ask the pump for
 * frames; the others act at once, between frames. A frame that answers false means the program is
 * over: that travels back through the over flag and ends the script as a success, while a false
 * result from run is an error and gets the line number put in front.
 */
#include "hosts/desktop/ScriptPlayer.h"

#include "hosts/desktop/EventLog.h"
#include "hosts/desktop/NodeDump.h"

#include "engine/director/Director.h"
#include "engine/input/InputEvents.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SurfacePin.h"
#include "engine/platform/HostLifecycle.h"
#include "engine/render/Renderer.h"
#include "engine/services/Clock.h"

#include <algorithm>
#include <cmath>
#include <fstream>

using Kind = ScriptCommand::Kind;

ScriptPlayer::ScriptPlayer(FramePump& pump, std::string outDir, EventLog* events)
    : pump_(pump), outDir_(std::move(outDir)), events_(events)
{}

bool ScriptPlayer::play(const Script& script, std::string& error)
{
    for (const ScriptCommand& command : script.commands) {
        bool over = false;
        if (!run(command, error, over)) {
            error = "line " + std::to_string(command.line) + ": " + error;
            return false;
        }
        if (over) break;
    }
    return true;
}

// Runs whole frames, rounding up: 0.51 s is 30.6 frames and runs 31, and 0 s runs none. Stops at
// the first frame that reports the end.
bool ScriptPlayer::frames(double seconds)
{
    // A hair under a whole frame still counts as that frame: 0.5 s is 30 frames, not 31.
    const long count = static_cast<long>(std::ceil(seconds / kFrame - 1e-6));
    for (long i = 0; i < count; ++i) {
        if (!pump_.frame()) return false;
    }
    return true;
}

void ScriptPlayer::touch(Kind kind, int id, double x, double y)
{
    // Script points are y up; the input entry points take surface coordinates, y down.
    const engine::Director* director = engine::Director::getInstance();
    const engine::Point point(static_cast<float>(x), static_cast<float>(y));
    // On a surface 1024 high, a script y of 100 becomes 924.
    engine::Point window(point.x, director->getSurfaceSize().height - point.y);
    if (canvas_) {
        // With a canvas set, the point is scaled to the director's window size first: on a canvas
        // 768 wide and a window size of 1152, x 100 becomes 150. Pinning works on that scaled
        // point, and convertToUI then gives the surface coordinates that replace the flipped ones
        // above.
        const engine::Size win = director->getWinSize();
        // A point on the canvas place of a button pinned to the surface's edge finds the button.
        window = director->convertToUI(engine::SurfacePin::follow(
            engine::Point(point.x * win.width / canvas_->width, point.y * win.height / canvas_->height)));
    }
    switch (kind) {
    case Kind::Down: engine::input::touchDown(id, window.x, window.y); break;
    case Kind::Move: engine::input::touchMove(id, window.x, window.y); break;
    // run passes only Down, Move and Up, so this is Up.
    default: engine::input::touchUp(id, window.x, window.y); break;
    }
}

// Returns false only when a shot or dump could not be written; the end of the program or a quit
// sets over and returns true.
bool ScriptPlayer::run(const ScriptCommand& command, std::string& error, bool& over)
{
    const auto& n = command.numbers;
    switch (command.kind) {
    case Kind::Wait: over = !frames(n[0]); return true;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up: touch(command.kind, command.touchId, n[0], n[1]); return true;
    case Kind::Tap:
        touch(Kind::Down, command.touchId, n[0], n[1]);
        // The frame between down and up lets the game run once with the finger held. If the
        // program ends in it, no up is sent.
        over = !pump_.frame();
        if (!over) touch(Kind::Up, command.touchId, n[0], n[1]);
        return true;
    case Kind::Drag: {
        touch(Kind::Down, command.touchId, n[0], n[1]);
        // At least one step, so a drag of 0 s still reaches its end point; 0.1 s gives 6 steps.
        const long steps = std::max(1L, static_cast<long>(std::ceil(n[4] / kFrame - 1e-6)));
        for (long i = 1; i <= steps && !over; ++i) {
            // Counting from 1 to steps makes the last fraction exactly 1. From x 100 to 400 in 6
            // steps the finger goes to 150, 200 and so on up to 400, with one frame after each
            // move.
            const double f = static_cast<double>(i) / static_cast<double>(steps);
            touch(Kind::Move, command.touchId, n[0] + (n[2] - n[0]) * f, n[1] + (n[3] - n[1]) * f);
            over = !pump_.frame();
        }
        if (!over) touch(Kind::Up, command.touchId, n[2], n[3]);
        return true;
    }
    case Kind::Key:
        // The script parser lets through only "back" and "menu".
        if (command.name == "back")
            engine::input::backKey();
        else
            engine::input::menuKey();
        return true;
    case Kind::Background: engine::host::enterBackground(); return true;
    case Kind::Foreground: engine::host::enterForeground(); return true;
    // Seconds become microseconds, so +3600 adds 3,600,000,000. The clock jumps without running a
    // frame.
    case Kind::Clock: engine::Clock::advance(static_cast<std::int64_t>(std::llround(n[0] * 1e6))); return true;
    case Kind::Shot: {
        const std::string path = outDir_ + "/" + command.name + ".png";
        if (!pump_.saveScreenshot(path)) {
            error = "could not write " + path;
            return false;
        }
        // Written after the picture is saved, so a failed shot leaves no event.
        if (events_) events_->write([&](JsonWriter& json) { json.key("shot").value(command.name); });
        return true;
    }
    case Kind::Dump: {
        const std::string path = outDir_ + "/" + command.name + ".json";
        const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        // Without a running scene the file holds null, which is still valid JSON. A stream that
        // did not open stays failed through this output, so the test below reports a missing
        // folder as well.
        file << (scene ? dumpNodeTree(*scene) : std::string("null")) << '\n';
        if (!file) {
            error = "could not write " + path;
            return false;
        }
        return true;
    }
    case Kind::Stats: {
        // The last finished frame, as the renderer counted it.
        const engine::FrameStats& stats = engine::Director::getInstance()->getRenderer().lastFrameStats();
        // Without an event log the command does nothing and still succeeds.
        if (events_) {
            events_->write([&](JsonWriter& json) {
                json.key("stats").value(command.name);
                json.key("drawCalls").value(stats.drawCalls);
                json.key("quads").value(stats.quads);
                json.key("textures").value(stats.textures);
                json.key("textureBytes").value(static_cast<double>(stats.textureBytes));
                // The writer has no overload for size_t, and the cast picks the double one, which
                // prints whole numbers as integers. A pump that does not override this count
                // reports 0.
                json.key("glTextureBytes").value(static_cast<double>(pump_.heldTextureBytes()));
            });
        }
        return true;
    }
    case Kind::Quit: over = true; return true;
    }
    return true;
}
