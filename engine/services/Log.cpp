#include "engine/services/Log.h"

#include "engine/services/Jni.h"
#include "engine/services/Services.h"

#if defined(__ANDROID__)
#include <android/log.h>
#endif

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

LogSink& sink() { return Services::shared().logSink(); }

// Lines may come from any thread (a worker that fails to read a file); they reach the sink one
// at a time. Recursive, for a sink that logs.
std::recursive_mutex& sinkMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

std::string formatLine(const char* format, va_list args)
{
    va_list sizing;
    va_copy(sizing, args);
    int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    while (!line.empty() && line.back() == '\n') line.pop_back();
    // The mask the hosts apply to Java call arguments: no id or key reaches any log.
    return Jni::forDisplay(std::move(line));
}

void emit(const std::string& line)
{
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    if (sink()) {
        sink()(line);
    } else {
#if defined(__ANDROID__)
        // logcat, where an app's own lines go; stderr goes nowhere on a phone.
        __android_log_print(ANDROID_LOG_INFO, "Tressly", "%s", line.c_str());
#else
        std::fprintf(stderr, "%s\n", line.c_str());
#endif
    }
}

struct Misuses {
    std::atomic<unsigned long> count{0};
    std::mutex mutex;
    std::string last;
};

Misuses& misuses()
{
    static Misuses state;
    return state;
}

} // namespace

void log(const char* format, ...)
{
    if (!format) return;
    va_list args;
    va_start(args, format);
    const std::string line = formatLine(format, args);
    va_end(args);
    emit(line);
}

void logMisuse(const char* format, ...)
{
    if (!format) return;
    va_list args;
    va_start(args, format);
    const std::string line = kMisuseMarker + formatLine(format, args);
    va_end(args);
    Misuses& state = misuses();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.last = line;
    }
    ++state.count;
    emit(line);
}

unsigned long misuseCount() { return misuses().count.load(); }

std::string lastMisuse()
{
    std::lock_guard<std::mutex> lock(misuses().mutex);
    return misuses().last;
}

void setLogSink(LogSink newSink)
{
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    sink() = std::move(newSink);
}

} // namespace engine
