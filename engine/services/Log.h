#pragma once

#include <functional>
#include <string>

namespace engine {

// The debug log: printf-style, one line per call. Hosts print it; tests read it through a sink.
// Every line passes through Jni's display filter first, the mask of Java call arguments.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Replaces where lines go (standard error by default); an empty sink restores the default.
void setLogSink(LogSink sink);

} // namespace engine
