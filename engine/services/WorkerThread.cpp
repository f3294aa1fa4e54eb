#include "engine/services/WorkerThread.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> runsInline{false};
} // namespace

void WorkerThread::setRunsInline(bool value) { runsInline = value; }

WorkerThread::~WorkerThread()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::post(Job job)
{
    if (runsInline) {
        // After what the thread still has, so jobs keep their order.
        waitIdle();
        job();
        return;
    }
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
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

} // namespace engine
