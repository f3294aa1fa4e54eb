#pragma once

#include <functional>
#include <string>

namespace engine {

// The debug log: printf-style, one line per call. Hosts print it; tests read it through a sink.
// Every line passes through Jni's display filter first, the mask of Java call arguments.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A call that the engine's contract rules out (a programmer error, never bad data): logged
// like any line, behind kMisuseMarker, and counted, so that tests and the demo fail on it.
void logMisuse(const char* format, ...) __attribute__((format(printf, 1, 2)));
constexpr const char* kMisuseMarker = "Engine misuse: ";
// How many misuse lines were logged since the process started, and the last of them.
unsigned long misuseCount();
std::string lastMisuse();

using LogSink = std::function<void(const std::string& line)>;
// Replaces where lines go (standard error by default, logcat on Android); an empty sink restores
// the default.
void setLogSink(LogSink sink);

} // namespace engine
