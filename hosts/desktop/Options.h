#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The command line of the tressly program.
struct Options {
    bool headless = false;
    // Script points are design-canvas points, mapped through the screen rule.
    bool canvas = false;
    std::string script;
    std::string out;
    // The drawing surface in pixels; 0 picks one (768x1024 headless, fitted to the display).
    int width = 0;
    int height = 0;
    std::string home;
    // Headless: every frame drawn with GL, each one's main-thread time and textures written here.
    std::string frames;
    std::optional<std::int64_t> clockMs;
    std::optional<long> seed;
    // Families mode for this run, whatever the build's default.
    bool families = false;
    // Hair drawn at the tools' angles without motion, for pictures that must stay the same.
    bool stillHair = false;

    // False, with a message in `error`, on a bad argument; `help` is set for --help.
    static bool parse(int argc, char** argv, Options& options, std::string& error, bool& help);
    static const char* usage();
};
