/*
 * Reads the command line in one pass from left to right into an Options struct. A word is first
 * looked up in the table of valueless flags; otherwise it must be one of the options that take the
 * next word as their value, and numbers are range-checked before they are stored. The first bad
 * argument ends the pass with a message, leaving what earlier arguments set in place. When an
 * option is given twice, the later value wins.
 */
#include "hosts/desktop/Options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace {

// Accepts the text only when the whole of it is a number within min and max: "12x" stops with end
// at the x, and a text with no digits leaves end at its start. The value may be overwritten even
// when the answer is false.
bool readInteger(const char* text, long long min, long long max, long long& value)
{
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // otherwise fail a good number.
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && end != text && *end == 0 && value >= min && value <= max;
}

// Splits at the first x, so "800x600" gives 800 and 600, while "800x600x2" fails because "600x2"
// is not a number. Width and height change only when both sides pass.
bool readSize(const std::string& text, int& width, int& height)
{
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!readInteger(text.substr(0, x).c_str(), 16, 8192, w) || !readInteger(text.substr(x + 1).c_str(), 16, 8192, h)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The options that take no value: each sets its flag.
struct Flag {
    std::string_view name;
    // A pointer to member, so one loop can set whichever flag matched.
    bool Options::*field;
};

constexpr Flag kFlags[] = {
    {"--headless", &Options::headless},
    {"--canvas", &Options::canvas},
    {"--families", &Options::families},
    {"--still-hair", &Options::stillHair},
};

} // namespace

const char* Options::usage()
{
    return "usage: tressly [--headless] [--script FILE] [--canvas] [--out DIR] [--size WxH]\n"
           "               [--home DIR] [--clock MS] [--seed N] [--families] [--frames FILE]\n"
           "               [--still-hair]\n"
           "  --headless    draw offscreen with simulated time (needs no display)\n"
           "  --script FILE play an input script\n"
           "  --canvas      the script's points are 768x1024 canvas points, on any surface\n"
           "  --out DIR     where screenshots, dumps and events.jsonl go\n"
           "  --size WxH    the drawing surface in pixels (768x1024 headless)\n"
           "  --home DIR    the writable directory: settings and profile live here\n"
           "  --clock MS    the wall clock at start, milliseconds since 1970\n"
           "  --seed N      seeds the random source\n"
           "  --families    families mode: a grown-up's gate before leaving the app, no ads, no analytics\n"
           "  --still-hair  hair without motion: every strand drawn at the angle the tools set\n"
           "  --frames FILE headless: draw every frame with GL as a phone does, and write each frame's\n"
           "                main-thread time, scene and texture bytes to FILE\n";
}

bool Options::parse(int argc, char** argv, Options& options, std::string& error, bool& help)
{
    help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Returns before the remaining arguments and the --out rule are checked, so the caller
        // must look at help before it uses the options.
        if (arg == "--help" || arg == "-h") {
            help = true;
            return true;
        }
        const auto flag =
            std::find_if(std::begin(kFlags), std::end(kFlags), [&](const Flag& f) { return f.name == arg; });
        if (flag != std::end(kFlags)) {
            options.*(flag->field) = true;
            continue;
        }
        // An option with a value has to be named here and in the chain below, whose last branch
        // takes whatever is left as --seed.
        const bool takesValue = arg == "--script" || arg == "--out" || arg == "--size" || arg == "--home" ||
                                arg == "--clock" || arg == "--seed" || arg == "--frames";
        if (!takesValue) {
            error = "unknown option " + std::string(arg);
            return false;
        }
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        // The next word is taken even if it begins with a dash, which lets "--seed -5" work.
        const std::string value = argv[++i];
        long long number = 0;
        if (arg == "--script")
            options.script = value;
        else if (arg == "--out")
            options.out = value;
        else if (arg == "--home")
            options.home = value;
        else if (arg == "--frames")
            options.frames = value;
        else if (arg == "--size") {
            if (!readSize(value, options.width, options.height)) {
                error = "--size takes WxH with each side from 16 to 8192, got " + value;
                return false;
            }
        } else if (arg == "--clock") {
            // The lower bound of 0 keeps both parts from being negative when the start-up code
            // splits the value into seconds and a remainder.
            if (!readInteger(value.c_str(), 0, 253402300799999LL, number)) {
                error = "--clock takes milliseconds since 1970, got " + value;
                return false;
            }
            options.clockMs = number;
        } else {
            // These are the 32-bit signed limits, so the cast to long keeps the value even where
            // long has 32 bits.
            if (!readInteger(value.c_str(), -2147483648LL, 2147483647LL, number)) {
                error = "--seed takes a whole number, got " + value;
                return false;
            }
            options.seed = static_cast<long>(number);
        }
    }
    // Headless, whatever it draws would go nowhere.
    if (options.headless && options.out.empty()) {
        // Checked after the loop because --out may come after --headless.
        error = "--headless needs --out DIR";
        return false;
    }
    return true;
}
