/*
 * Turns each event into one complete line of JSON; until a file is open, events are dropped.
 */
#include "hosts/desktop/EventLog.h"

#include <cerrno>
#include <cstring>

EventLog::~EventLog()
{
    if (file_) std::fclose(file_);
}

bool EventLog::open(const std::string& path, std::string& error)
{
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) error = path + ": " + std::strerror(errno);
    return file_ != nullptr;
}

void EventLog::write(const std::function<void(JsonWriter&)>& fill)
{
    if (!file_) return;
    JsonWriter json;
    json.beginObject().key("t").value(time_);
    // Nothing is in the file yet, so an event written inside fill lands whole, before this one.
    fill(json);
    json.endObject();
    std::fputs(json.str().c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}
