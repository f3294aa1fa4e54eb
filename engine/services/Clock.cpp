#include "engine/services/Clock.h"

#include <sys/time.h>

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
    if (micros < 0) {
        micros += kMicrosPerSecond;
        --seconds;
    }
    return {seconds, micros};
}

} // namespace

std::optional<TimeOfDay>& Clock::fixed()
{
    static std::optional<TimeOfDay> time;
    return time;
}

TimeOfDay Clock::now() { return fixed() ? *fixed() : systemTime(); }

void Clock::set(TimeOfDay time)
{
    fixed() = fromMicroseconds(time.seconds * kMicrosPerSecond + time.microseconds);
}

void Clock::advance(std::int64_t microseconds)
{
    TimeOfDay base = now();
    fixed() = fromMicroseconds(base.seconds * kMicrosPerSecond + base.microseconds + microseconds);
}

void Clock::useSystemTime() { fixed().reset(); }

bool Clock::isSet() { return fixed().has_value(); }

} // namespace engine
