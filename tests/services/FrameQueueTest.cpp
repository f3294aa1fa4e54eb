// The queue that carries work from Java's threads to the next frame: its order, its bound and
// the one line it writes when that bound was reached.
#include "engine/director/FrameQueue.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::FrameQueue;

namespace {

int droppedLines(const LogCapture& log)
{
    int lines = 0;
    for (const std::string& line : log.lines()) lines += line.find("FrameQueue:") != std::string::npos;
    return lines;
}

TEST(FrameQueueTest, WorkRunsInOrderAndWhatItPostsWaitsForTheNextFrame)
{
    FrameQueue queue;
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i) {
        queue.post([&ran, &queue, i] {
            ran.push_back(i);
            if (i == 1) queue.post([&ran] { ran.push_back(10); });
        });
    }
    EXPECT_TRUE(ran.empty());

    queue.runPending();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(queue.pending(), 1u);

    queue.runPending();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 10}));
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(FrameQueueTest, PastItsCapacityWorkIsDroppedWithOneLineForTheEpisode)
{
    FrameQueue queue;
    int ran = 0;
    for (std::size_t i = 0; i < FrameQueue::kCapacity; ++i) ASSERT_TRUE(queue.post([&ran] { ++ran; }));
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(queue.post([&ran] { ++ran; }));
    EXPECT_EQ(queue.pending(), FrameQueue::kCapacity);

    LogCapture log;
    queue.runPending();
    EXPECT_EQ(ran, static_cast<int>(FrameQueue::kCapacity));
    EXPECT_EQ(droppedLines(log), 1);
    EXPECT_TRUE(log.contains("50 calls"));

    // The frames after it are quiet, and the queue takes work again.
    log.clear();
    EXPECT_TRUE(queue.post([&ran] { ++ran; }));
    queue.runPending();
    queue.runPending();
    EXPECT_EQ(droppedLines(log), 0);
    EXPECT_EQ(ran, static_cast<int>(FrameQueue::kCapacity) + 1);
}

TEST(FrameQueueTest, ClearForgetsTheWorkAndTheDrops)
{
    FrameQueue queue;
    int ran = 0;
    for (std::size_t i = 0; i <= FrameQueue::kCapacity; ++i) queue.post([&ran] { ++ran; });
    queue.clear();
    LogCapture log;
    queue.runPending();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(droppedLines(log), 0);
}

} // namespace
