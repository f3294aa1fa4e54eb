/*
 * Turns script text into a list of checked commands before any of them is played. Each line loses
 * its comment, is split into words and matched to a row of the grammar table; parseCommand then
 * fills in the command, and its simulated time is added to a running total with a limit. Loading
 * from a file only adds the reading and puts the path in front of the error. The player indexes a
 * command's numbers without checking, so the argument counts enforced here are what it relies on.
 */
#include "hosts/desktop/Script.h"

#include "hosts/desktop/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using Kind = ScriptCommand::Kind;

// What each command takes: its fixed numbers, and whether a touch id may follow them.
struct Grammar {
    const char* word;
    Kind kind;
    int numbers;
    bool touchId;
    // A row with a name must have 0 numbers: parseCommand reads the name from the first argument
    // and returns before it looks for numbers.
    bool name;
};

// Where a command has a time it is the last of its numbers: a drag's five are x1, y1, x2, y2 and
// seconds. The negative-time check depends on that order.
constexpr Grammar kGrammar[] = {
    {"wait", Kind::Wait, 1, false, false},
    {"down", Kind::Down, 2, true, false},
    {"move", Kind::Move, 2, true, false},
    {"up", Kind::Up, 2, true, false},
    {"tap", Kind::Tap, 2, true, false},
    {"drag", Kind::Drag, 5, true, false},
    {"key", Kind::Key, 0, false, true},
    {"background", Kind::Background, 0, false, false},
    {"foreground", Kind::Foreground, 0, false, false},
    {"clock", Kind::Clock, 1, false, false},
    {"shot", Kind::Shot, 0, false, true},
    {"dump", Kind::Dump, 0, false, true},
    {"stats", Kind::Stats, 0, false, true},
    {"quit", Kind::Quit, 0, false, false},
};

// All the simulated time a script may take (waits, drags, taps and clock jumps together):
// about 31,700 years, far inside the 64-bit microseconds of the clock whatever it starts at.
constexpr double kLongestScriptSeconds = 1e12;

// The simulated seconds a command moves the clock by.
double secondsOf(const ScriptCommand& command)
{
    // Follows what ScriptPlayer does: a tap runs one frame, and a drag of 0 seconds still runs
    // one. Reads numbers by index, so the command must have passed parseCommand first.
    switch (command.kind) {
    case Kind::Wait:
    case Kind::Clock: return command.numbers[0];
    case Kind::Drag: return std::max(command.numbers[4], ScriptPlayer::kFrame);
    case Kind::Tap: return ScriptPlayer::kFrame;
    default: return 0;
    }
}

// stod throws both for text that is no number and for one out of range. It also stops quietly at
// trailing text and accepts "inf" and "nan", so the last line refuses "12px" by its length and the
// other two as not finite.
bool readNumber(const std::string& word, double& value)
{
    std::size_t used = 0;
    try {
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == word.size() && std::isfinite(value);
}

// Shot and dump names become file names in the output directory: no paths, nothing hidden.
bool isFileName(const std::string& name)
{
    // The leading-dot rule also keeps out "." and "..", and the slash is not among the characters
    // allowed below.
    if (name.empty() || name[0] == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Checks the words of one command; the message says what is wrong, without the line number.
std::string parseCommand(const Grammar& grammar, const std::vector<std::string>& words, ScriptCommand& command)
{
    // The first word is the command itself. "tap 10 20 1" has 3 given against 2 fixed, which
    // passes because a tap may carry a touch id; "wait 1 2" has 2 against 1 and fails.
    const std::size_t given = words.size() - 1;
    const std::size_t fixed = static_cast<std::size_t>(grammar.numbers) + (grammar.name ? 1 : 0);
    if (given < fixed || given > fixed + (grammar.touchId ? 1 : 0)) {
        std::string expected = std::to_string(fixed);
        if (grammar.touchId) expected += " or " + std::to_string(fixed + 1);
        return std::string("\"") + grammar.word + "\" takes " + expected + " argument" +
               (fixed == 1 && !grammar.touchId ? "" : "s") + ", got " + std::to_string(given);
    }
    if (grammar.name) {
        command.name = words[1];
        if (grammar.kind == Kind::Key) {
            if (command.name != "back" && command.name != "menu") {
                return "unknown key \"" + command.name + "\" (back or menu)";
            }
        } else if (!isFileName(command.name)) {
            return "\"" + command.name + "\" is not a plain file name (letters, digits, '_', '-', '.')";
        }
        return {};
    }
    for (std::size_t i = 1; i <= given; ++i) {
        std::string word = words[i];
        if (grammar.kind == Kind::Clock) {
            // The plus sign is required, then removed before the number is read: "+3600" becomes
            // 3600. "+-5" gets through here as -5 and is refused by the negative-time check at the
            // end.
            if (word.empty() || word[0] != '+') return "clock takes a jump ahead like +3600, got \"" + word + "\"";
            word.erase(0, 1);
        }
        double value = 0;
        if (!readNumber(word, value)) return "\"" + words[i] + "\" is not a number";
        // The argument after the fixed numbers is the touch id, for a drag the sixth. It was read
        // as a double, so it must be shown to be whole, and the upper limit keeps the cast to int
        // in range.
        if (i == static_cast<std::size_t>(grammar.numbers) + 1) {
            if (value < 0 || value != std::floor(value) || value > 1e6) {
                return "touch id \"" + words[i] + "\" is not a whole number from 0";
            }
            command.touchId = static_cast<int>(value);
            continue;
        }
        command.numbers.push_back(value);
    }
    const bool timed = grammar.kind == Kind::Wait || grammar.kind == Kind::Drag || grammar.kind == Kind::Clock;
    // The touch id was stored apart from the numbers, so the last number is the time even for a
    // drag that has an id.
    if (timed && command.numbers.back() < 0) return "a time cannot be negative";
    return {};
}

} // namespace

// On failure the commands before the bad line stay in the script, so callers must go by the
// result. An empty text is a valid script with no commands.
bool Script::parse(const std::string& text, Script& script, std::string& error)
{
    script.commands.clear();
    std::istringstream lines(text);
    std::string line;
    double seconds = 0;
    for (int number = 1; std::getline(lines, line); ++number) {
        // A # cuts the line wherever it stands, even inside a word: "shot a#b" saves under the
        // name a.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        // Splitting on white space also drops the carriage return of a file with Windows line
        // ends.
        for (std::string word; in >> word;) words.push_back(word);
        // Blank and comment lines still count, since the loop header advances the number; messages
        // therefore match what an editor shows.
        if (words.empty()) continue;

        const Grammar* grammar = nullptr;
        for (const Grammar& g : kGrammar) {
            if (words[0] == g.word) grammar = &g;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!grammar) {
            error = where + "unknown command \"" + words[0] + "\"";
            return false;
        }
        ScriptCommand command;
        command.kind = grammar->kind;
        command.line = number;
        if (std::string why = parseCommand(*grammar, words, command); !why.empty()) {
            error = where + why;
            return false;
        }
        // Times are not negative, so no single one can exceed the limit once the total passes. The
        // player's conversion to microseconds then reaches at most 1e18, below the 64-bit limit of
        // about 9.2e18.
        seconds += secondsOf(command);
        if (seconds > kLongestScriptSeconds) {
            error = where + "the simulated clock would run past the " +
                    std::to_string(static_cast<long long>(kLongestScriptSeconds)) +
                    " s a script may take; it would overflow";
            return false;
        }
        script.commands.push_back(std::move(command));
    }
    return true;
}

bool Script::load(const std::string& path, Script& script, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the script " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!parse(text.str(), script, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Stats counts too, because it goes to the event log, which exists only with an output folder. A
// new command that saves something must be added here.
bool Script::writesFiles() const
{
    return std::any_of(commands.begin(), commands.end(), [](const ScriptCommand& command) {
        return command.kind == ScriptCommand::Kind::Shot || command.kind == ScriptCommand::Kind::Dump ||
               command.kind == ScriptCommand::Kind::Stats;
    });
}
