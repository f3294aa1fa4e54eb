#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// Time of day as the C library gives it: whole seconds since 1970-01-01 00:00 UTC plus the
// microseconds into the current second (0..999999).
struct TimeOfDay {
    std::int64_t seconds = 0;
    std::int64_t microseconds = 0;

    // Only for times the clock can hold, as every TimeOfDay it gives can.
    std::int64_t milliseconds() const { return seconds * 1000 + microseconds / 1000; }
    bool operator==(const TimeOfDay& other) const
    {
        return seconds == other.seconds && microseconds == other.microseconds;
    }
};

// The one wall clock of the engine. It reads the system time unless a test or the headless
// runner has set it; a set clock stands still until it is set or advanced again. A set clock
// holds 64 bits of microseconds and stops at either end of that range instead of wrapping.
class Clock {
public:
    static TimeOfDay now();

    static void set(TimeOfDay time);
    // Moves a set clock forward (or back, for negative values); a system clock is first
    // frozen at the current system time.
    static void advance(std::int64_t microseconds);
    static bool isSet();

private:
    static std::optional<TimeOfDay>& fixed();
};

} // namespace engine
