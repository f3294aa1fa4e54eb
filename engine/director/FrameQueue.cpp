/*
 * Closures posted under a mutex gather in one vector, which runPending() takes whole and runs with
 * the mutex released.
 */
#include "engine/director/FrameQueue.h"

#include "engine/services/Log.h"

namespace engine {

FrameQueue& FrameQueue::shared()
{
    static FrameQueue instance;
    return instance;
}

bool FrameQueue::post(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (queued_.size() >= kCapacity) {
        ++dropped_;
        return false;
    }
    queued_.push_back(std::move(work));
    return true;
}

void FrameQueue::runPending()
{
    std::vector<std::function<void()>> batch;
    std::size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapped out so the work runs unlocked: a closure calling post() would otherwise lock the
        // same non-recursive mutex twice and grow the vector being walked.
        batch.swap(queued_);
        dropped = dropped_;
        // Reset under the same lock, so no drop is logged twice.
        dropped_ = 0;
    }
    if (dropped > 0) log("FrameQueue: %zu calls from Java came while %zu were waiting; dropped", dropped, kCapacity);
    for (auto& work : batch) work();
}

std::size_t FrameQueue::pending() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return queued_.size();
}

void FrameQueue::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.clear();
    dropped_ = 0;
}

} // namespace engine
