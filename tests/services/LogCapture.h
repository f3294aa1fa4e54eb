/*
 * Sends the engine log into a list for as long as the object exists, so that tests can search what
 * was reported.
 */
#pragma once

#include "engine/services/Log.h"

#include <string>
#include <vector>

// Collects the debug log while it lives.
class LogCapture {
public:
    LogCapture()
    {
        engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    // Installs an empty sink instead of an earlier one, so the end of a nested capture would also
    // silence the outer one.
    ~LogCapture() { engine::setLogSink({}); }
    // The sink holds this object's address, which a copy would not take over.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& part) const
    {
        for (const auto& line : lines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};
