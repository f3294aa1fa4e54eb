/*
 * Gives the engine's time of day from gettimeofday, or from one shared optional slot reached
 * through Services once a time is put there. Writes turn the time into a single signed count of
 * microseconds and back, so what is stored is clamped and normalised before now() returns it.
 */
#include "engine/services/Clock.h"

#include "engine/services/Services.h"

#include <sys/time.h>

#include <limits>

namespace engine {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1000000;

TimeOfDay systemTime()
{
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return {static_cast<std::int64_t>(tv.tv_sec), static_cast<std::int64_t>(tv.tv_usec)};
}

// Keeps the microseconds in 0..999999 whatever sign the total has.
TimeOfDay fromMicroseconds(std::int64_t total)
{
    std::int64_t seconds = total / kMicrosPerSecond;
    std::int64_t micros = total % kMicrosPerSecond;
    // Division truncates toward zero, so a total of -1 gives 0 and -1 here, which becomes second
    // -1 with 999999 microseconds.
    if (micros < 0) {
        micros += kMicrosPerSecond;
        --seconds;
    }
    return {seconds, micros};
}

constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kEarliest = std::numeric_limits<std::int64_t>::min();

// The clock stops at the ends of what 64 bits of microseconds hold instead of wrapping round.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Two numbers overflow only when their signs agree, so the sign of b tells which end was
    // passed.
    return b > 0 ? kLatest : kEarliest;
}

std::int64_t toMicroseconds(TimeOfDay time)
{
    std::int64_t micros = 0;
    if (__builtin_mul_overflow(time.seconds, kMicrosPerSecond, &micros)) {
        return time.seconds > 0 ? kLatest : kEarliest;
    }
    return saturatingAdd(micros, time.microseconds);
}

} // namespace

std::optional<TimeOfDay>& Clock::fixed() { return Services::shared().clockTime(); }

TimeOfDay Clock::now() { return fixed() ? *fixed() : systemTime(); }

void Clock::set(TimeOfDay time) { fixed() = fromMicroseconds(toMicroseconds(time)); }

void Clock::advance(std::int64_t microseconds)
{
    fixed() = fromMicroseconds(saturatingAdd(toMicroseconds(now()), microseconds));
}

bool Clock::isSet() { return fixed().has_value(); }

} // namespace engine
