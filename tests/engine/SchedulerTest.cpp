/*
 * Drives a scheduler by hand with chosen frame times and checks when, how often and in what order
 * its calls run. Most tests use the fixture's own scheduler, where time moves when the test calls
 * update. The tests that schedule through a node instead go through the director's scheduler and
 * advance it with step. Several tests change the schedule from inside a running call, or count
 * references, to pin down who keeps a target alive.
 */
#include "support/EngineFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Scheduler.h"
#include "engine/nodes/Node.h"

#include <vector>

using namespace engine;

namespace {

// Counts its per-frame updates.
class Ticker : public Node {
public:
    // The new node is handed to the autorelease pool, so a caller that needs it past a drain must
    // hold a reference of its own.
    static Ticker* create()
    {
        auto* ticker = new Ticker();
        ticker->init();
        ticker->autorelease();
        return ticker;
    }
    // One entry is kept per update, so the list gives both the number of calls and the time each
    // one carried.
    void update(float dt) override { times.push_back(dt); }
    std::vector<float> times;

private:
    // Private, so a ticker can be made by create alone and is initialised and autoreleased every
    // time.
    Ticker() = default;
};

// Scheduler tests run a scheduler of their own, apart from the director's frame.
class SchedulerTest : public EngineFixture {
protected:
    Scheduler scheduler;
    // The RefPtr keeps the node alive whatever happens to the autorelease pool's reference.
    RefPtr<Node> target = Node::create();
};

// One row of the timing table. The repeat count is for calls after the first, so 2 means three
// calls in all. The steps and calls lists need the same length, since the test compares one count
// per step.
struct TimingCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<float> steps;
    // Calls made in each step.
    std::vector<int> calls;
};

class SchedulerTimingTest : public SchedulerTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SchedulerTimingTest, FiresInTheFrameTheTimeIsReachedCarryingTheRest)
{
    const TimingCase& c = GetParam();
    int calls = 0;
    scheduler.schedule([&calls](float) { ++calls; }, target, c.interval, c.repeat, c.delay, false, "timer");
    std::vector<int> perStep;
    for (float dt : c.steps) {
        // The difference over one update is recorded, not the running total, so a step that fires
        // twice shows up as 2.
        int before = calls;
        scheduler.update(dt);
        perStep.push_back(calls - before);
    }
    EXPECT_EQ(perStep, c.calls);
}

std::vector<float> frames(int n) { return std::vector<float>(static_cast<std::size_t>(n), 1.0f / 60); }

// Positions count from zero and must be below n, as the indexing is unchecked. Position 29 is the
// thirtieth frame.
std::vector<int> onlyAt(int n, std::vector<int> at)
{
    std::vector<int> calls(static_cast<std::size_t>(n), 0);
    for (int i : at) calls[static_cast<std::size_t>(i)] = 1;
    return calls;
}

const unsigned kForever = Scheduler::kRepeatForever;

// In UnevenSteps the time left over is carried: after two calls the 0.2 step holds two intervals,
// then 0.04 is too short and 0.06 completes the next 0.1. In DelayThenInterval the calls fall due
// at 0.25, 0.35 and 0.45, which the third, fourth and fifth steps reach. Thirty frames of a
// sixtieth make half a second, so rounding in the summed floats must not push that call to the
// thirty-first.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTimingTest,
    ::testing::Values(
        TimingCase{"EveryFrame", 0, kForever, 0, {0.01f, 0.5f, 0.02f}, {1, 1, 1}},
        TimingCase{
            "UnevenSteps", 0.1f, kForever, 0, {0.05f, 0.05f, 0.05f, 0.05f, 0.2f, 0.04f, 0.06f}, {0, 1, 0, 1, 2, 0, 1}},
        TimingCase{"RepeatTwiceMeansThreeCalls", 0.1f, 2, 0, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {1, 1, 1, 0, 0}},
        TimingCase{"LongStepIsCappedByRepeats", 0.1f, 1, 0, {1.0f, 1.0f}, {2, 0}},
        TimingCase{"DelayThenInterval", 0.1f, kForever, 0.25f, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {0, 0, 1, 1, 1}},
        TimingCase{"DelayThenEveryFrame", 0, 2, 0.1f, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {1, 1, 1, 0, 0}},
        TimingCase{"OnceAfterHalfASecondOfFrames", 0, 0, 0.5f, frames(32), onlyAt(32, {29})},
        TimingCase{"EverySecondOfFrames", 1, kForever, 0, frames(121), onlyAt(121, {59, 119})},
        TimingCase{"ZeroStepsAdvanceNothing", 0.1f, kForever, 0, {0, 0, 0.1f}, {0, 0, 1}}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST_F(SchedulerTest, UpdateCallsTheTargetsUpdateWithTheFrameTime)
{
    Ticker* ticker = Ticker::create();
    scheduler.scheduleUpdate(ticker, false);
    // Scheduling the same node's update twice must leave one call per frame: two updates give two
    // times, not four.
    scheduler.scheduleUpdate(ticker, false);
    scheduler.update(0.25f);
    scheduler.update(0.5f);
    EXPECT_EQ(ticker->times, (std::vector<float>{0.25f, 0.5f}));

    scheduler.unscheduleUpdate(ticker);
    scheduler.update(0.5f);
    EXPECT_EQ(ticker->times.size(), 2u);
}

TEST_F(SchedulerTest, CallsRunInTheOrderTheyWereScheduled)
{
    std::vector<std::string> order;
    Node* other = Node::create();
    // The targets alternate, so a scheduler that grouped its calls by target would give first,
    // third, second.
    scheduler.schedule([&order](float) { order.push_back("first"); }, other, 0, kForever, 0, false, "a");
    scheduler.schedule([&order](float) { order.push_back("second"); }, target, 0, kForever, 0, false, "b");
    scheduler.schedule([&order](float) { order.push_back("third"); }, other, 0, kForever, 0, false, "c");
    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(SchedulerTest, PausedTargetsNeitherRunNorGainTime)
{
    int calls = 0;
    scheduler.schedule([&calls](float) { ++calls; }, target, 0.1f, kForever, 0, false, "timer");
    scheduler.update(0.05f);
    scheduler.pauseTarget(target);
    scheduler.update(1.0f);
    EXPECT_EQ(calls, 0);

    // A call added to a paused target waits with it.
    int later = 0;
    scheduler.schedule([&later](float) { ++later; }, target, 0, kForever, 0, false, "later");
    scheduler.update(0.1f);
    EXPECT_EQ(later, 0);

    scheduler.resumeTarget(target);
    // The timer had 0.05 before the pause and gained nothing from the 1.0 and 0.1 steps. This step
    // brings it to 0.09, and the next one to the 0.1 it needs. The call without an interval runs
    // in both steps, hence 2.
    scheduler.update(0.04f);
    EXPECT_EQ(calls, 0);
    scheduler.update(0.01f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(later, 2);
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesTheCall)
{
    int oldCalls = 0, newCalls = 0;
    scheduler.schedule([&oldCalls](float) { ++oldCalls; }, target, 0, kForever, 0, false, "timer");
    // The same key on the same target names the same entry, so the first call is dropped before it
    // has run.
    scheduler.schedule([&newCalls](float) { ++newCalls; }, target, 0, kForever, 0, false, "timer");
    scheduler.update(0.1f);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
}

TEST_F(SchedulerTest, FinishedAndUnscheduledCallsAreNoLongerScheduled)
{
    // No repeats and a delay of 0.1: the single update of 0.1 below both runs this call and
    // finishes it.
    scheduler.schedule([](float) {}, target, 0, 0, 0.1f, false, "once");
    scheduler.schedule([](float) {}, target, 1, kForever, 0, false, "forever");
    // A null target is allowed. Such a call belongs to no node, so unscheduling everything for the
    // target leaves it in place.
    scheduler.schedule([](float) {}, nullptr, 1, kForever, 0, false, "global");
    EXPECT_TRUE(scheduler.isScheduled("once", target));
    // The target is part of the lookup: the same key under another target is a different entry.
    EXPECT_FALSE(scheduler.isScheduled("once", nullptr));
    scheduler.update(0.1f);
    EXPECT_FALSE(scheduler.isScheduled("once", target));
    EXPECT_TRUE(scheduler.isScheduled("forever", target));

    scheduler.unscheduleAllForTarget(target);
    EXPECT_FALSE(scheduler.isScheduled("forever", target));
    EXPECT_TRUE(scheduler.isScheduled("global", nullptr));
    scheduler.unscheduleAll();
    EXPECT_FALSE(scheduler.isScheduled("global", nullptr));
}

TEST_F(SchedulerTest, HoldsTheTargetWhileACallIsScheduled)
{
    unsigned before = target->referenceCount();
    scheduler.schedule([](float) {}, target, 0, kForever, 0, false, "a");
    scheduler.scheduleUpdate(target, false);
    // The keyed call and the per-frame update each hold one reference to the target, and
    // unscheduling must give both back.
    EXPECT_EQ(target->referenceCount(), before + 2);
    scheduler.unscheduleAllForTarget(target);
    EXPECT_EQ(target->referenceCount(), before);
}

// Changes made from inside a call: removed calls do not run again and added ones wait for the
// next frame.
TEST_F(SchedulerTest, ChangesFromInsideACallAreSafe)
{
    std::vector<std::string> order;
    scheduler.schedule(
        [&](float) {
            order.push_back("remover");
            scheduler.unschedule("victim", target);
            scheduler.unschedule("remover", target);
            scheduler.schedule([&order](float) { order.push_back("added"); }, target, 0, kForever, 0, false, "added");
        },
        target, 0, kForever, 0, false, "remover");
    // Scheduled after the remover, so it is still waiting its turn in the same frame when it is
    // removed.
    scheduler.schedule([&order](float) { order.push_back("victim"); }, target, 0, kForever, 0, false, "victim");

    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"remover"}));
    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"remover", "added"}));
}

// A call that unschedules itself and drops the last other reference to its target still has a
// live target until it returns; the target goes right after.
TEST_F(SchedulerTest, ATargetLivesUntilItsCallReturns)
{
    Node* owned = Node::create();
    owned->setTag(7);
    // Must come before the drain, which gives up the pool's reference and would otherwise free the
    // node.
    owned->retain();
    AutoreleasePool::shared().drain();
    int tagSeen = 0;
    scheduler.schedule(
        [&](float) {
            scheduler.unscheduleAllForTarget(owned);
            owned->release();
            // Read after both counted references are given up, so the node is alive here just
            // because the scheduler keeps it for the length of the call.
            tagSeen = owned->getTag();
        },
        owned, 0, kForever, 0, false, "self");
    // One reference is the retain above, the other belongs to the scheduled call.
    EXPECT_EQ(owned->referenceCount(), 2u);
    scheduler.update(0.1f);
    EXPECT_EQ(tagSeen, 7);
}

// A node that only its call holds goes when the call is unscheduled, and its destructor
// unschedules again while the list is being tidied.
TEST_F(SchedulerTest, ATargetFreedByItsUnscheduleMayUnscheduleAsItGoes)
{
    Node* held = Node::create();
    RefPtr<Node> after = Node::create();
    int calls = 0;
    held->schedule([](float) {}, 0, "only");
    after->schedule([&calls](float) { ++calls; }, 0, "after");
    held->onEnter();
    after->onEnter();
    // With the pool's reference gone, the scheduled call is the last thing holding this node,
    // while the RefPtr still holds the other.
    AutoreleasePool::shared().drain();
    held->onExit();
    // This gives up the last reference, so the pointer must not be used from here on.
    held->unschedule("only");
    // The second node's call stands behind the removed one and must still run exactly once.
    step();
    EXPECT_EQ(calls, 1);
    after->onExit();
}

TEST_F(SchedulerTest, UnscheduleAllFromInsideACallStopsTheRestOfTheFrame)
{
    int later = 0;
    // The second call is due in this same frame, so its count stays at 0 only if the removal takes
    // effect at once.
    scheduler.schedule([&](float) { scheduler.unscheduleAll(); }, target, 0, kForever, 0, false, "first");
    scheduler.schedule([&later](float) { ++later; }, target, 0, kForever, 0, false, "second");
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(later, 0);
}

TEST_F(SchedulerTest, PausingFromInsideAMultipleFireStopsAtOnce)
{
    int calls = 0;
    scheduler.schedule(
        [&](float) {
            ++calls;
            scheduler.pauseTarget(target);
        },
        target, 0.1f, kForever, 0, false, "t");
    // A step of 0.5 has room for several intervals of 0.1, but the pause in the first call must
    // hold back the rest.
    scheduler.update(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, NodeCallsAreTheDirectorsAndStopWithCleanup)
{
    RefPtr<Node> node = Node::create();
    int calls = 0;
    // Goes to the director's scheduler, not the fixture's, so it is step that advances it.
    node->schedule([&calls](float) { ++calls; }, 0, "count");
    // Not running yet: held until the node enters.
    step();
    EXPECT_EQ(calls, 0);
    node->onEnter();
    step();
    EXPECT_EQ(calls, 1);
    node->onExit();
    step();
    EXPECT_EQ(calls, 1);
    // Entering again makes the node run, so the count staying at 1 below is due to cleanup and not
    // to the pause on exit.
    node->onEnter();
    node->cleanup();
    step();
    EXPECT_EQ(calls, 1);
    node->onExit();
}

} // namespace
