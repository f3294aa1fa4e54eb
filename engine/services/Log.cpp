#include "engine/services/Log.h"

#include "engine/services/Jni.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

LogSink& sink()
{
    static LogSink current;
    return current;
}

} // namespace

void log(const char* format, ...)
{
    if (!format) return;
    va_list args;
    va_start(args, format);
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
    va_end(args);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    // The mask the hosts apply to Java call arguments: no id or key reaches any log.
    line = Jni::forDisplay(std::move(line));

    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void setLogSink(LogSink newSink) { sink() = std::move(newSink); }

} // namespace engine
