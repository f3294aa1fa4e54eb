// Background workers: jobs in order, and a wait for every worker that a headless run ends each
// frame with.
#include "engine/services/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using engine::WorkerThread;

namespace {

TEST(WorkerThreadTest, JobsRunInTheOrderGiven)
{
    std::vector<int> ran;
    WorkerThread worker;
    for (int i = 0; i < 5; ++i) worker.post([&ran, i] { ran.push_back(i); });
    worker.waitIdle();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(worker.isIdle());
}

TEST(WorkerThreadTest, WaitingForAllWaitsForEveryWorkersJobs)
{
    std::atomic<int> done{0};
    WorkerThread first, second;
    const auto slow = [&done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ++done;
    };
    first.post(slow);
    second.post(slow);
    second.post(slow);
    WorkerThread::waitForAllIdle();
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(first.isIdle() && second.isIdle());
}

TEST(WorkerThreadTest, AWorkerGoneIsNoLongerWaitedFor)
{
    {
        WorkerThread gone;
    }
    WorkerThread::waitForAllIdle(); // must not touch the worker that is gone
    SUCCEED();
}

} // namespace
