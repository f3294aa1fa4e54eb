/*
 * Writes a tab-separated table: open replaces any existing file and puts down the header row, each
 * record call adds a row, and the destructor closes the file.
 */
#include "hosts/desktop/FrameLog.h"

#include "hosts/desktop/NodeDump.h"

#include "engine/director/Transition.h"

#include <cerrno>
#include <cstring>

FrameLog::~FrameLog()
{
    if (file_) std::fclose(file_);
}

bool FrameLog::open(const std::string& path, std::string& error)
{
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    std::fputs("frame\tscene\tmicros\tcpu\theld\tdrawn\twaiting\n", file_);
    return true;
}

void FrameLog::record(const engine::Scene* running, double micros, double cpuMicros, std::size_t heldBytes,
                      std::size_t drawnBytes, bool waiting)
{
    // Without an open file frame_ stays put too, so the first row written is numbered 0.
    if (!file_) return;
    std::string scene = running ? sceneName(*running) : "none";
    // A null scene fails this cast as well, so "none" gets no prefix.
    if (dynamic_cast<const engine::TransitionScene*>(running)) scene = "to " + scene;
    std::fprintf(file_, "%u\t%s\t%.1f\t%.1f\t%zu\t%zu\t%d\n", frame_++, scene.c_str(), micros, cpuMicros, heldBytes,
                 drawnBytes, waiting ? 1 : 0);
}
