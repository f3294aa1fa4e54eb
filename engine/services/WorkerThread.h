#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// One background thread that runs jobs in the order they were given. A job must not touch
// engine objects (reference counts, nodes, the log sink are main-thread only); it hands its
// results back through data it owns.
class WorkerThread {
public:
    using Job = std::function<void()>;

    WorkerThread();
    // Runs what is still queued, then joins.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts the thread on the first job.
    void post(Job job);
    // Blocks until every job given so far has run.
    void waitIdle();
    bool isIdle() const;
    // Blocks until every worker has run every job given so far. A headless run calls it after
    // each frame, so that what a worker reports lands in the same frame on any machine.
    static void waitForAllIdle();

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace engine
