#pragma once

#include <string>
#include <vector>

// An input script: one command a line, `#` starts a comment, coordinates in window points with
// the origin at the lower left and y up.
struct ScriptCommand {
    enum class Kind { Wait, Down, Move, Up, Tap, Drag, Key, Background, Foreground, Clock, Shot, Dump, Stats, Quit };

    Kind kind = Kind::Quit;
    int line = 0;
    // In the order written: x, y (x1, y1, x2, y2 for a drag); seconds for wait, drag and clock.
    std::vector<double> numbers;
    int touchId = 0;
    // The key ("back", "menu") or the shot, dump or stats name.
    std::string name;
};

struct Script {
    std::vector<ScriptCommand> commands;

    // Reads the whole text first, so a bad line stops the run before anything happens. On
    // failure `error` says which line and why.
    static bool parse(const std::string& text, Script& script, std::string& error);
    static bool load(const std::string& path, Script& script, std::string& error);
    // Whether it saves anything (a shot, a dump, stats), which needs a folder to go to.
    bool writesFiles() const;
};
