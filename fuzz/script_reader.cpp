// The headless runner's script reader on arbitrary text: it must read or refuse it, never crash,
// and what it reads must play safely: finite numbers, times that keep the clock in range.
#include "hosts/desktop/Script.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Script script;
    std::string error;
    const bool read = Script::parse(std::string(reinterpret_cast<const char*>(data), size), script, error);
    if (!read && error.rfind("line ", 0) != 0) __builtin_trap(); // every refusal names its line
    double seconds = 0;
    for (const ScriptCommand& command : script.commands) {
        for (double number : command.numbers) {
            if (!std::isfinite(number)) __builtin_trap();
        }
        if (command.kind == ScriptCommand::Kind::Wait || command.kind == ScriptCommand::Kind::Clock) {
            seconds += command.numbers[0];
        }
    }
    if (read && seconds * 1e6 > 9.2e18) __builtin_trap(); // microseconds past 64 bits
    return 0;
}
