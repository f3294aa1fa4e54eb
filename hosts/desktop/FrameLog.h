#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace engine {
class Scene;
}

// frames.tsv: one line a frame, as bench/frames reads it: the frame's number, the scene it
// showed ("to X" while a transition brings X in), its main-thread time in microseconds (wall
// time, and what the thread ran: a busy machine's preemptions left out), the texture bytes
// held in GL after it, the bytes of the textures it drew, and 1 while pictures asked for ahead
// are on their way in (held before what shows them shows), else 0.
class FrameLog {
public:
    FrameLog() = default;
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // False, with the reason in `error`, when the file cannot be made.
    bool open(const std::string& path, std::string& error);
    void record(const engine::Scene* running, double micros, double cpuMicros, std::size_t heldBytes,
                std::size_t drawnBytes, bool waiting);

private:
    std::FILE* file_ = nullptr;
    unsigned frame_ = 0;
};
