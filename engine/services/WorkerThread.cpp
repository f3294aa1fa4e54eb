/*
 * Runs queued jobs one at a time on a thread that the first post starts. mutex_ guards the queue
 * and both flags, wake_ signals work or shutdown, and idle_ signals a drained queue. Live workers
 * are also listed in one registry with a lock of its own, taken before a worker's mutex_ where
 * both are held.
 */
#include "engine/services/WorkerThread.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Workers {
    std::mutex mutex;
    std::vector<WorkerThread*> all;
};

// Never destroyed: a worker that is a static object may go after it otherwise.
Workers& workers()
{
    static Workers* everyone = new Workers;
    return *everyone;
}

} // namespace

WorkerThread::WorkerThread()
{
    std::lock_guard<std::mutex> lock(workers().mutex);
    workers().all.push_back(this);
}

WorkerThread::~WorkerThread()
{
    {
        // Leaves the registry first, so that waitForAllIdle cannot reach a worker that is being
        // destroyed.
        std::lock_guard<std::mutex> lock(workers().mutex);
        auto& all = workers().all;
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::post(Job job)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void WorkerThread::waitIdle()
{
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void WorkerThread::waitForAllIdle()
{
    // Held during the waits, so a job must not create or destroy a WorkerThread: each would wait
    // for the other.
    std::lock_guard<std::mutex> lock(workers().mutex);
    for (WorkerThread* worker : workers().all) worker->waitIdle();
}

bool WorkerThread::isIdle() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.empty() && !running_;
}

void WorkerThread::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping alone does not end the loop: with three jobs left, all three still run.
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before unlocking: the queue may be empty while the job runs, and waitIdle must not
        // return yet.
        running_ = true;
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

} // namespace engine
