#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the engine's thread by code running on other threads: the Java side calls
// the native entry points on threads of its own (ad SDKs report on theirs). Each piece is
// queued with its arguments and run in order at the start of the next frame, so nothing of
// the game runs on a Java thread: the queue's own lock is the only one those threads take.
class FrameQueue {
public:
    // Far more than a frame's worth of reports and touches; past it work is dropped (counted,
    // logged on the engine's thread) rather than kept without bound while no frame runs.
    static constexpr std::size_t kCapacity = 4096;

    static FrameQueue& shared();

    // Safe from any thread. False when the queue is full and the work was dropped.
    bool post(std::function<void()> work);
    // On the engine's thread: runs what was posted before this call, in order. Work posted
    // while it runs waits for the next frame.
    void runPending();
    std::size_t pending() const;
    // Forgets what is queued (a test's or a run's end).
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queued_;
    std::size_t dropped_ = 0;
};

} // namespace engine
