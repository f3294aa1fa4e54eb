#pragma once

#include "hosts/desktop/Json.h"

#include <cstdio>
#include <functional>
#include <string>

// events.jsonl: one JSON object a line, each starting with `t`, the simulated seconds since the
// start. Lines are flushed as they are written, so a run that dies leaves what it saw.
class EventLog {
public:
    EventLog() = default;
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // False, with the reason in `error`, when the file cannot be made.
    bool open(const std::string& path, std::string& error);
    void setTime(double seconds) { time_ = seconds; }
    double time() const { return time_; }

    // Writes `{"t":..., <what fill adds>}`.
    void write(const std::function<void(JsonWriter&)>& fill);

private:
    std::FILE* file_ = nullptr;
    double time_ = 0;
};
