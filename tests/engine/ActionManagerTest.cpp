/*
 * Checks how the action manager adds, steps, pauses, finds, removes and releases actions, above
 * all when a call-back changes the manager in the middle of an update. Tests start actions with
 * run() and move time with step(), which updates the Director's manager directly, so nothing
 * advances in between. That manager is shared between tests, and the fixture's destructor empties
 * it and drains the autorelease pool. The helper classes make visible when a node is freed, what
 * was logged and how often an action was stopped.
 */
#include "ActionTestFixture.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/services/Log.h"

#include <string>

using namespace engine;

namespace {

// A node that reports when it is freed.
class Watched : public Node {
public:
    // The flag must outlive the node, because the destructor writes through this raw pointer. The
    // result is autoreleased, so without another owner it goes when the pool drains.
    static Watched* create(bool* freed)
    {
        auto* node = new Watched();
        node->freed_ = freed;
        return detail::autoreleased(node);
    }
    ~Watched() override { *freed_ = true; }

private:
    bool* freed_ = nullptr;
};

class LogLines {
public:
    LogLines()
    {
        // The sink captures this, so the object must stay in place while the sink is installed.
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // Replaces the sink while the vector still exists: members are destroyed after the destructor
    // body has run.
    ~LogLines() { setLogSink({}); }
    std::vector<std::string> lines;
};

CallFunc* callback(std::function<void()> f) { return CallFunc::create(std::move(f)); }

// An instant action that runs a function in its step and counts how often it is stopped.
class CountedStop : public ActionInstant {
public:
    // The function receives the action itself, so a step can remove or restart the very action
    // that is running.
    static CountedStop* create(std::function<void(CountedStop*)> perform)
    {
        return detail::autoreleased(new CountedStop(std::move(perform)));
    }
    // The clone gets a copy of the function, but its stop count begins at 0.
    CountedStop* clone() const override { return create(perform_); }
    void stop() override
    {
        ++stops;
        ActionInstant::stop();
    }
    int stops = 0;

private:
    explicit CountedStop(std::function<void(CountedStop*)> perform) : perform_(std::move(perform)) {}
    void perform(Node&) override { perform_(this); }
    std::function<void(CountedStop*)> perform_;
};

// Actions step grouped by target, not in the order of the run() calls. The first target holds a
// and c, the second holds b, which gives "acb" and not "abc".
TEST_F(ActionTest, TargetActionsStepInTheOrderTheyWereAdded)
{
    RefPtr<Node> second = Node::create();
    std::string order;
    run(callback([&] { order += "a"; }));
    run(callback([&] { order += "b"; }), second.get());
    run(callback([&] { order += "c"; }));
    step(0);
    EXPECT_EQ(order, "acb");
}

TEST_F(ActionTest, RetainsActionAndTargetUntilTheActionEnds)
{
    bool freed = false;
    Watched* node = Watched::create(&freed);
    MoveBy* move = run(MoveBy::create(1, {1, 0}), node);
    // Drops the pool's references, so the manager alone keeps the node and the move alive.
    AutoreleasePool::shared().drain();
    EXPECT_FALSE(freed);
    EXPECT_EQ(move->referenceCount(), 1u);
    step(0.5f);
    EXPECT_FALSE(freed);
    // Completes the 1 s move. The node pointer dangles from here on, so only the flag is read.
    step(0.5f);
    EXPECT_TRUE(freed);
}

TEST_F(ActionTest, FinishedActionsAreStoppedAndRemoved)
{
    MoveBy* move = run(MoveBy::create(0.1f, {1, 0}));
    EXPECT_EQ(move->getTarget(), node());
    step(0.1f);
    // The pool has not been drained yet, and its reference is what still keeps the finished move
    // valid here.
    EXPECT_EQ(move->getTarget(), nullptr);
    EXPECT_EQ(manager_.numberOfRunningActionsInTarget(node()), 0u);
}

TEST_F(ActionTest, CallBackThatRemovesItsNodeFreesItOnlyAfterTheLoop)
{
    bool freed = false;
    RefPtr<Node> parent = Node::create();
    Watched* child = Watched::create(&freed);
    parent->addChild(child);
    bool ranAfter = false;
    run(Sequence::create(callback([&] {
                             child->removeFromParent(); // with clean-up: stops its actions
                             EXPECT_FALSE(freed);
                             child->setPosition(1, 1); // still a live node
                         }),
                         callback([&] { ranAfter = true; })),
        child);
    // Leaves the parent and the manager as the child's owners. Without this the pool would keep
    // the child alive and the flag would still be false after the step.
    AutoreleasePool::shared().drain();
    step(0);
    EXPECT_TRUE(freed);
    // The clean-up stopped the sequence, so its later steps never ran.
    EXPECT_FALSE(ranAfter);
}

TEST_F(ActionTest, ActionRemovingItselfStopsAtOnce)
{
    int after = 0;
    // The removal comes from inside the sequence's own step. It must prevent the second call-back
    // in that same frame as well as the move in the next one.
    Sequence* sequence = Sequence::create(callback([&] { manager_.removeAllActionsFromTarget(node()); }),
                                          callback([&] { ++after; }), MoveBy::create(1, {5, 0}));
    run(sequence);
    step(0.5f);
    step(0.5f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node()->getPositionX(), 0);
    EXPECT_EQ(sequence->getTarget(), nullptr);
}

TEST_F(ActionTest, ActionRemovedInItsOwnFinalStepIsStoppedOnce)
{
    // Done and removed in the same step: the removal stopped it, the manager must not again.
    CountedStop* action = run(CountedStop::create([this](CountedStop* self) { manager_.removeAction(self); }));
    // Keeps the action readable after the manager has let go of it.
    RefPtr<CountedStop> held = action;
    step(0);
    EXPECT_EQ(held->stops, 1);
    EXPECT_FALSE(running());
    // Restarted by its own step: the new run is not stopped as the old one's end.
    int starts = 0;
    CountedStop* again = run(CountedStop::create([this, &starts](CountedStop* self) {
        // The first run removes and re-adds the action, so it has one stop and is still running.
        // The second run returns here and ends normally, which brings the count to 2.
        if (++starts > 1) return;
        manager_.removeAction(self);
        run(self);
    }));
    RefPtr<CountedStop> heldAgain = again;
    step(0);
    EXPECT_EQ(heldAgain->stops, 1);
    EXPECT_TRUE(running());
    step(0);
    EXPECT_EQ(heldAgain->stops, 2);
    EXPECT_FALSE(running());
}

TEST_F(ActionTest, ActionsAddedFromACallBackStartNextFrame)
{
    int steps = 0;
    run(callback([&] { run(RepeatForever::create(callback([&] { ++steps; }))); }));
    step(0);
    EXPECT_EQ(steps, 0);
    // The outer call-back has ended, so the one action counted is the RepeatForever that waits for
    // its first step.
    EXPECT_EQ(manager_.numberOfRunningActionsInTarget(node()), 1u);
    step(0);
    EXPECT_EQ(steps, 1);
}

TEST_F(ActionTest, CallBackCanRemoveAnotherTargetsActionsBeforeTheyStep)
{
    RefPtr<Node> other = Node::create();
    // Must be added before the other target's move: targets step in the order they got their first
    // action, and the removal has to come first.
    run(callback([&] { manager_.removeAllActionsFromTarget(other.get()); }));
    run(MoveBy::create(1, {10, 0}), other.get());
    step(0.5f);
    EXPECT_EQ(other->getPositionX(), 0);
    EXPECT_EQ(manager_.numberOfRunningActionsInTarget(other.get()), 0u);
}

TEST_F(ActionTest, CallBackCanRemoveEveryAction)
{
    RefPtr<Node> other = Node::create();
    // Added first, so it moves 0.5 s * 10 = 5 before the call-back clears the manager. The move
    // added last gets no step and stays at 0.
    run(MoveBy::create(1, {10, 0}), other.get());
    run(callback([&] { manager_.removeAllActions(); }));
    run(MoveBy::create(1, {10, 0}));
    step(0.5f);
    EXPECT_EQ(node()->getPositionX(), 0);
    EXPECT_EQ(manager_.numberOfRunningActionsInTarget(node()), 0u);
    EXPECT_EQ(manager_.numberOfRunningActionsInTarget(other.get()), 0u);
    // The first target had stepped already.
    EXPECT_EQ(other->getPositionX(), 5);
}

TEST_F(ActionTest, PausedTargetsDoNotAdvance)
{
    run(MoveBy::create(1, {10, 0}));
    manager_.pauseTarget(node());
    step(0.5f);
    EXPECT_EQ(node()->getPositionX(), 0);
    manager_.resumeTarget(node());
    step(0.5f);
    // The paused half second is not made up: x is 5 after resuming, not 10.
    EXPECT_EQ(node()->getPositionX(), 5);
}

TEST_F(ActionTest, ActionAddedPausedWaits)
{
    // Calls the manager directly because run() passes false for the paused argument.
    manager_.addAction(MoveBy::create(1, {10, 0}), node(), true);
    step(1);
    EXPECT_EQ(node()->getPositionX(), 0);
    manager_.resumeTarget(node());
    step(1);
    EXPECT_EQ(node()->getPositionX(), 10);
}

TEST_F(ActionTest, TagsFindAndRemoveActions)
{
    MoveBy* move = MoveBy::create(1, {10, 0});
    move->setTag(7);
    RotateBy* turn = RotateBy::create(1, 90);
    turn->setTag(8);
    run(move);
    run(turn);
    EXPECT_EQ(manager_.getActionByTag(7, node()), move);
    EXPECT_EQ(manager_.getActionByTag(9, node()), nullptr);
    manager_.removeActionByTag(7, node());
    EXPECT_EQ(manager_.getActionByTag(7, node()), nullptr);
    EXPECT_EQ(manager_.numberOfRunningActionsInTarget(node()), 1u);
    manager_.removeAction(turn);
    EXPECT_EQ(manager_.numberOfRunningActionsInTarget(node()), 0u);
    step(1);
    // Both actions were removed before this step, so neither may have changed the node.
    EXPECT_EQ(node()->getPosition(), Point());
    EXPECT_EQ(node()->getRotation(), 0);
}

TEST_F(ActionTest, BadRequestsAreLoggedAndIgnored)
{
    LogLines log;
    MoveBy* move = run(MoveBy::create(1, {10, 0}));
    RefPtr<Node> other = Node::create();
    run(move, other.get()); // already running on node()
    manager_.addAction(nullptr, node(), false);
    manager_.addAction(MoveBy::create(1, {}), nullptr, false);
    manager_.removeAction(nullptr);
    manager_.removeAllActionsFromTarget(nullptr);
    // Five bad requests but three lines: this fits the three refused adds, with the two null
    // removals passing silently.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(manager_.numberOfRunningActionsInTarget(other.get()), 0u);
    step(1);
    EXPECT_EQ(node()->getPositionX(), 10);
}

TEST_F(ActionTest, FinishedActionCanRunAgain)
{
    MoveBy* move = run(MoveBy::create(0.5f, {10, 0}));
    step(0.5f);
    run(move);
    step(0.5f);
    // The second run starts from where the first ended, so the relative move adds up: 10 + 10.
    EXPECT_EQ(node()->getPositionX(), 20);
}

} // namespace
