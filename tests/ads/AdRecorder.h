#pragma once

#include <string>
#include <vector>

// Everything the ad code lets out, recorded for as long as it lives: calls into Java (as
// "Class.method(arg, arg)"), debug log lines and message boxes ("title / text").
class AdRecorder {
public:
    AdRecorder();
    ~AdRecorder();
    AdRecorder(const AdRecorder&) = delete;
    AdRecorder& operator=(const AdRecorder&) = delete;

    void clear();

    std::vector<std::string> calls;
    std::vector<std::string> logLines;
    std::vector<std::string> messageBoxes;
};

// The call as the recorder writes it, for expectations.
std::string javaCall(const std::string& classAndMethod, const std::vector<std::string>& arguments = {});
// An analytics event.
std::string gaEvent(const std::string& category, const std::string& action, const std::string& label);
