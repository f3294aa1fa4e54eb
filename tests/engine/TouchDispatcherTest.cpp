/*
 * Tests touch dispatching at three levels: a dispatcher owned by the fixture, the director's
 * dispatcher as layers come and go with their scenes, and the window-coordinate entry points in
 * engine::input. Recording handlers append a line per call to an EventLog, and comparing it with
 * an exact list shows wrong order, missing calls and extra calls alike. Targeted handlers are
 * asked about touches one at a time and hear the later phases of those they claimed; standard
 * handlers get the touches that no swallowing handler claimed, as one set.
 */
#include "DirectorProbes.h"
#include "support/EngineFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::string ids(const std::vector<Touch*>& touches)
{
    std::string text;
    for (Touch* touch : touches) text += (text.empty() ? "" : ",") + std::to_string(touch->getId());
    return text;
}

// A targeted handler that records "name:phase#id" and claims what `claims` says.
class Targeted : public TargetedTouchDelegate {
public:
    Targeted(std::string name, EventLog& log, bool claims = true) : name_(std::move(name)), log_(log), claims_(claims)
    {}

    // The return value decides whether this handler hears the touch's later phases. The call is
    // logged before the hook runs, so it precedes whatever the hook causes.
    bool touchBegan(Touch* touch) override
    {
        record("began", touch);
        if (onBegan) onBegan();
        // With claimOnlyId at 1, touch 1 is claimed and touch 2 refused; a handler built with
        // claims false refuses both.
        return claims_ && (claimOnlyId < 0 || touch->getId() == claimOnlyId);
    }
    void touchMoved(Touch* touch) override { record("moved", touch); }
    void touchEnded(Touch* touch) override { record("ended", touch); }
    void touchCancelled(Touch* touch) override { record("cancelled", touch); }

    // Runs inside the dispatch, which lets a test add or remove handlers half way through one. It
    // may be empty, and calling an empty std::function throws, hence the check in touchBegan.
    std::function<void()> onBegan;
    int claimOnlyId = -1;

private:
    void record(const char* phase, Touch* touch)
    {
        log_.push_back(name_ + ":" + phase + "#" + std::to_string(touch->getId()));
    }

    std::string name_;
    EventLog& log_;
    bool claims_;
};

// A standard handler that records "name:phase[ids]".
class Standard : public StandardTouchDelegate {
public:
    Standard(std::string name, EventLog& log) : name_(std::move(name)), log_(log) {}

    void touchesBegan(const std::vector<Touch*>& t) override { log_.push_back(name_ + ":began[" + ids(t) + "]"); }
    void touchesMoved(const std::vector<Touch*>& t) override { log_.push_back(name_ + ":moved[" + ids(t) + "]"); }
    void touchesEnded(const std::vector<Touch*>& t) override { log_.push_back(name_ + ":ended[" + ids(t) + "]"); }
    void touchesCancelled(const std::vector<Touch*>& t) override
    {
        log_.push_back(name_ + ":cancelled[" + ids(t) + "]");
    }

private:
    std::string name_;
    EventLog& log_;
};

class TouchDispatcherTest : public EngineFixture {
protected:
    TouchDispatcher dispatcher;
    // Declared before the handler lists, so it is destroyed after the handlers, which hold a
    // reference to it.
    EventLog log;
    // Holds pointers because the dispatcher is given the handlers' raw addresses: the vector may
    // grow during a dispatch, and the objects must not move when it does.
    std::vector<std::unique_ptr<Targeted>> targeted;
    std::vector<std::unique_ptr<Standard>> standard;

    Targeted* addTargeted(const std::string& name, int priority, bool swallows, bool claims = true)
    {
        targeted.push_back(std::make_unique<Targeted>(name, log, claims));
        dispatcher.addTargetedDelegate(targeted.back().get(), priority, swallows);
        return targeted.back().get();
    }
    Standard* addStandard(const std::string& name, int priority)
    {
        standard.push_back(std::make_unique<Standard>(name, log));
        dispatcher.addStandardDelegate(standard.back().get(), priority);
        return standard.back().get();
    }
    void send(TouchPhase phase, std::vector<Touch*> touches) { dispatcher.dispatch(phase, touches); }
};

// For a standard handler `swallows` and `claims` have no effect, since addStandard takes neither.
struct Registration {
    const char* name;
    bool isTargeted;
    int priority;
    bool swallows;
    bool claims;
};

struct OrderCase {
    const char* name;
    std::vector<Registration> handlers;
    EventLog expected; // one touch (#1) going down and up
};

class TouchDispatchOrderTest : public TouchDispatcherTest, public ::testing::WithParamInterface<OrderCase> {};

// Rows are registered from top to bottom, which matters because equal priorities are served in
// reverse order of registration. A targeted handler that refused the touch leaves no "ended" line,
// so the second phase shows who claimed it.
TEST_P(TouchDispatchOrderTest, ServesHandlersInOrder)
{
    for (const Registration& r : GetParam().handlers) {
        if (r.isTargeted)
            addTargeted(r.name, r.priority, r.swallows, r.claims);
        else
            addStandard(r.name, r.priority);
    }
    Touch* touch = Touch::create(1, {10, 10});
    send(TouchPhase::Began, {touch});
    send(TouchPhase::Ended, {touch});
    EXPECT_EQ(log, GetParam().expected);
}

// Priorities 5, -3 and 0 for a, b and c are served as b, c, a; with all three at 0 the order is c,
// b, a. Where menu refuses the touch, s is registered last at the same priority as layer and still
// hears nothing: targeted handlers go before standard ones, and layer swallows the touch. Case
// names become part of the test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchDispatchOrderTest,
    ::testing::Values(
        OrderCase{"LowerPriorityFirst",
                  {{"a", true, 5, false, true}, {"b", true, -3, false, true}, {"c", true, 0, false, true}},
                  {"b:began#1", "c:began#1", "a:began#1", "b:ended#1", "c:ended#1", "a:ended#1"}},
        OrderCase{"EqualPriorityLastRegisteredFirst",
                  {{"a", true, 0, false, false}, {"b", true, 0, false, false}, {"c", true, 0, false, false}},
                  {"c:began#1", "b:began#1", "a:began#1"}},
        OrderCase{
            "SwallowingClaimTakesTheTouchFromEveryoneAfter",
            {{"s", false, -10, false, false}, {"late", true, 5, false, true}, {"menu", true, -2147483647, true, true}},
            {"menu:began#1", "menu:ended#1"}},
        OrderCase{
            "SwallowingHandlerThatDoesNotClaimPassesTheTouchOn",
            {{"menu", true, -2147483647, true, false}, {"layer", true, 0, true, true}, {"s", false, 0, false, false}},
            {"menu:began#1", "layer:began#1", "layer:ended#1"}},
        OrderCase{"ClaimWithoutSwallowingShares",
                  {{"watch", true, -1, false, true}, {"s", false, 0, false, false}},
                  {"watch:began#1", "s:began[1]", "watch:ended#1", "s:ended[1]"}},
        OrderCase{"StandardHandlersByPriorityToo",
                  {{"s1", false, 0, false, false}, {"s2", false, 0, false, false}, {"s0", false, -1, false, false}},
                  {"s0:began[1]", "s2:began[1]", "s1:began[1]", "s0:ended[1]", "s2:ended[1]", "s1:ended[1]"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

TEST_F(TouchDispatcherTest, OnlyTheClaimingHandlerHearsMovesAndEnds)
{
    addTargeted("no", 0, false, false);
    addTargeted("yes", 1, false, true);
    Touch* touch = Touch::create(3, {0, 0});
    send(TouchPhase::Began, {touch});
    touch->moveTo({5, 5});
    send(TouchPhase::Moved, {touch});
    send(TouchPhase::Cancelled, {touch});
    // The cancel ended the claim, so this move must add nothing to the log.
    send(TouchPhase::Moved, {touch});
    EXPECT_EQ(log, (EventLog{"no:began#3", "yes:began#3", "yes:moved#3", "yes:cancelled#3"}));
}

// Several fingers in one dispatch are served one by one; the standard handlers get, as one set,
// the ones no swallowing handler claimed.
TEST_F(TouchDispatcherTest, StandardHandlersGetTheTouchesTheSwallowersLeft)
{
    Targeted* menu = addTargeted("menu", -5, true, true);
    // At Began menu is asked about both fingers and claims only 1. After that it hears nothing of
    // 2, which goes to rest, while rest never sees 1.
    menu->claimOnlyId = 1;
    addStandard("rest", 0);
    Touch* first = Touch::create(1, {0, 0});
    Touch* second = Touch::create(2, {0, 0});
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) send(phase, {first, second});
    EXPECT_EQ(log, (EventLog{"menu:began#1", "menu:began#2", "rest:began[2]", "menu:moved#1", "rest:moved[2]",
                             "menu:ended#1", "rest:ended[2]"}));
}

TEST_F(TouchDispatcherTest, HandlersAddedDuringADispatchWaitForTheNext)
{
    Targeted* first = addTargeted("first", 0, false, false);
    first->onBegan = [this] {
        // The hook runs again in the second dispatch, where the size check stops it from adding
        // another handler. Priority -100 puts "added" ahead of "first", yet it may lead only from
        // that second dispatch on.
        if (targeted.size() == 1) addTargeted("added", -100, false, false);
    };
    Touch* touch = Touch::create(1, {0, 0});
    send(TouchPhase::Began, {touch});
    EXPECT_EQ(log, (EventLog{"first:began#1"}));
    send(TouchPhase::Began, {touch});
    EXPECT_EQ(log, (EventLog{"first:began#1", "added:began#1", "first:began#1"}));
}

TEST_F(TouchDispatcherTest, HandlersRemovedDuringADispatchAreNotCalledAgain)
{
    Targeted* first = addTargeted("first", 0, false, false);
    Targeted* second = addTargeted("second", 1, false, false);
    addStandard("s", 0);
    // Covers three removals at once: a targeted handler still waiting for its turn, the one now
    // running, and a standard one due after them. The fixture still owns the objects, so
    // touchBegan can read its members after the hook.
    first->onBegan = [this, first, second] {
        dispatcher.removeDelegate(second);
        dispatcher.removeDelegate(first);
        dispatcher.removeDelegate(standard.back().get());
    };
    Touch* touch = Touch::create(1, {0, 0});
    send(TouchPhase::Began, {touch});
    send(TouchPhase::Began, {touch});
    EXPECT_EQ(log, (EventLog{"first:began#1"}));
    EXPECT_FALSE(dispatcher.hasDelegate(first));
    EXPECT_FALSE(dispatcher.hasDelegate(second));
}

// A layer registers through one of its bases; it may be removed by that base or as itself.
TEST_F(TouchDispatcherTest, RemovesAHandlerByItsInterfaceOrItsObject)
{
    InputProbeLayer* layer = InputProbeLayer::create("layer", log, false, false);
    dispatcher.addTargetedDelegate(layer, 0, true);
    // The cast gives the address of one base part of the layer, which in an object with several
    // bases can differ from the address of the layer itself. The dispatcher must find the
    // registration by either.
    EXPECT_TRUE(dispatcher.hasDelegate(static_cast<TargetedTouchDelegate*>(layer)));
    EXPECT_TRUE(dispatcher.hasDelegate(layer));
    dispatcher.removeDelegate(layer);
    EXPECT_FALSE(dispatcher.hasDelegate(static_cast<TargetedTouchDelegate*>(layer)));

    dispatcher.addStandardDelegate(layer, 0);
    // The layer is now registered as a standard handler only, so removal through the targeted base
    // must leave it in place; removal through the standard base takes it out.
    dispatcher.removeDelegate(static_cast<TargetedTouchDelegate*>(layer));
    EXPECT_TRUE(dispatcher.hasDelegate(layer));
    dispatcher.removeDelegate(static_cast<StandardTouchDelegate*>(layer));
    EXPECT_FALSE(dispatcher.hasDelegate(layer));
}

TEST_F(TouchDispatcherTest, HoldsAReferenceOnHandlersThatAreRefs)
{
    expectMisuse();
    InputProbeLayer* layer = InputProbeLayer::create("layer", log, false, false);
    unsigned before = layer->referenceCount();
    dispatcher.addTargetedDelegate(layer, 0, true);
    // The second registration is the expected misuse. It must not take another reference: the
    // count stays at before + 1, and removing all handlers brings it back to before.
    dispatcher.addTargetedDelegate(layer, 3, false);
    EXPECT_EQ(layer->referenceCount(), before + 1);
    dispatcher.removeAllDelegates();
    EXPECT_EQ(layer->referenceCount(), before);
}

// A handler that unregisters itself and drops its last reference while handling a touch
// survives until the dispatch is over.
TEST_F(TouchDispatcherTest, AHandlerDroppedDuringItsOwnCallLivesUntilTheDispatchEnds)
{
    // Gives up its registration, then the reference the test got from new, and goes on using its
    // own members. The dispatch has to hold the object until the call returns, or setTag and
    // getTag would work on freed memory.
    class SelfRemoving : public Layer {
    public:
        explicit SelfRemoving(TouchDispatcher& d) : dispatcher_(d) { init(); }
        bool touchBegan(Touch*) override
        {
            dispatcher_.removeDelegate(this);
            release();
            setTag(42);
            return getTag() == 42;
        }

    private:
        TouchDispatcher& dispatcher_;
    };
    auto* layer = new SelfRemoving(dispatcher);
    dispatcher.addTargetedDelegate(layer, 0, true);
    send(TouchPhase::Began, {Touch::create(1, {0, 0})});
    EXPECT_FALSE(dispatcher.hasDelegate(layer));
}

TEST_F(TouchDispatcherTest, RegisteringTwiceKeepsOneRegistration)
{
    expectMisuse();
    Targeted* once = addTargeted("once", 0, false, false);
    dispatcher.addTargetedDelegate(once, 0, false);
    send(TouchPhase::Began, {Touch::create(1, {0, 0})});
    EXPECT_EQ(log, (EventLog{"once:began#1"}));
}

// The standard handler is here for touch 2: no targeted handler claimed it, so if its move after
// switching on were treated as usual, s would log moved[2]. Touch 3 is served in full, and as t
// swallows it, s stays silent throughout.
TEST_F(TouchDispatcherTest, NothingIsDispatchedWhileOff)
{
    addTargeted("t", 0, true, true);
    addStandard("s", 0);
    Touch* before = Touch::create(1, {0, 0});
    send(TouchPhase::Began, {before});

    dispatcher.setDispatchEvents(false);
    EXPECT_FALSE(dispatcher.isDispatchEvents());
    Touch* during = Touch::create(2, {0, 0});
    send(TouchPhase::Began, {during});
    send(TouchPhase::Moved, {before, during});
    // A touch that began before and ends while off is dropped: its handler never hears the end.
    send(TouchPhase::Ended, {before});
    dispatcher.setDispatchEvents(true);

    // A touch that went down while off stays unheard until it lifts.
    send(TouchPhase::Moved, {during});
    send(TouchPhase::Ended, {during});
    Touch* after = Touch::create(3, {0, 0});
    send(TouchPhase::Began, {after});
    send(TouchPhase::Ended, {after});
    EXPECT_EQ(log, (EventLog{"t:began#1", "t:began#3", "t:ended#3"}));
}

// ---- Layers and the director's dispatcher

class LayerTouchTest : public EngineFixture {
protected:
    EventLog log;
};

// The layer is registered as soon as runWithScene returns, without a step, whereas the replacement
// is checked only after the step that carries it out. The second tap then leaves the log at the
// two lines of the first.
TEST_F(LayerTouchTest, LayerRegistersWhenItsSceneRunsAndUnregistersWhenItIsReplaced)
{
    Scene* a = Scene::create();
    InputProbeLayer* layer = InputProbeLayer::create("layer", log, true, false);
    a->addChild(layer);
    TouchDispatcher& touches = director().getTouchDispatcher();
    EXPECT_FALSE(touches.hasDelegate(layer));

    director().runWithScene(a);
    EXPECT_TRUE(touches.hasDelegate(layer));
    tap({100, 100});
    EXPECT_EQ(log, (EventLog{"layer.began", "layer.ended"}));

    director().replaceScene(Scene::create());
    step();
    EXPECT_FALSE(touches.hasDelegate(layer));
    tap({100, 100});
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(LayerTouchTest, ChildLayersOfEqualPriorityAreServedBeforeTheirParent)
{
    Scene* a = Scene::create();
    InputProbeLayer* parent = InputProbeLayer::create("parent", log, true, false);
    // Both layers must let the touch through; if the child swallowed it, the parent would hear
    // nothing and there would be no order to compare.
    parent->setSwallowsTouches(false);
    InputProbeLayer* child = InputProbeLayer::create("child", log, true, false);
    child->setSwallowsTouches(false);
    parent->addChild(child);
    a->addChild(parent);
    director().runWithScene(a);
    touchDown({1, 1});
    EXPECT_EQ(log, (EventLog{"child.began", "parent.began"}));
}

// ---- The input entry points

// Records where each touch is, in world points.
class Where : public TargetedTouchDelegate {
public:
    explicit Where(EventLog& log) : log_(log) {}
    bool touchBegan(Touch* t) override { return record("began", t); }
    void touchMoved(Touch* t) override { record("moved", t); }
    void touchEnded(Touch* t) override { record("ended", t); }
    void touchCancelled(Touch* t) override { record("cancelled", t); }

private:
    // Returns true so that touchBegan can log and claim the touch in one expression; the other
    // phases ignore the result.
    bool record(const char* phase, Touch* t)
    {
        auto text = [](Point p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); };
        log_.push_back(std::string(phase) + "#" + std::to_string(t->getId()) + " at " + text(t->getLocation()) +
                       " from " + text(t->getPreviousLocation()) + " start " + text(t->getStartLocation()));
        return true;
    }
    EventLog& log_;
};

class InputEventsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        director().getTouchDispatcher().addTargetedDelegate(&where, 0, true);
    }
    EventLog log;
    Where where{log};
};

// Window y runs down and world y runs up over a height of 1024, so 24 becomes 1000 and 1024
// becomes 0. The fingers are interleaved to show that each keeps its own previous and start
// location.
TEST_F(InputEventsTest, WindowCoordinatesArriveAsWorldPointsPerFinger)
{
    engine::input::touchDown(1, 10, 24);
    engine::input::touchDown(2, 300, 1024);
    engine::input::touchMove(2, 310, 1000);
    engine::input::touchMove(1, 20, 14);
    engine::input::touchUp(1, 30, 4);
    engine::input::touchCancel(2, 320, 990);
    // Finger 1 is already up, so this move is dropped.
    engine::input::touchMove(1, 40, 4);
    EXPECT_EQ(
        log,
        (EventLog{"began#1 at 10,1000 from 10,1000 start 10,1000", "began#2 at 300,0 from 300,0 start 300,0",
                  "moved#2 at 310,24 from 300,0 start 300,0", "moved#1 at 20,1010 from 10,1000 start 10,1000",
                  "ended#1 at 30,1020 from 20,1010 start 10,1000", "cancelled#2 at 320,34 from 310,24 start 300,0"}));
}

TEST_F(InputEventsTest, ASecondDownForAFingerCancelsTheFirst)
{
    engine::input::touchDown(1, 10, 24);
    // No up came for finger 1, so its first touch is cancelled where it was last seen, at 10,1000,
    // and a new one begins whose start is 50,1000.
    engine::input::touchDown(1, 50, 24);
    engine::input::touchUp(1, 50, 24);
    EXPECT_EQ(
        log,
        (EventLog{"began#1 at 10,1000 from 10,1000 start 10,1000", "cancelled#1 at 10,1000 from 10,1000 start 10,1000",
                  "began#1 at 50,1000 from 50,1000 start 50,1000", "ended#1 at 50,1000 from 50,1000 start 50,1000"}));
}

TEST_F(InputEventsTest, CancelAllLiftsEveryFinger)
{
    engine::input::touchDown(4, 0, 0);
    engine::input::touchDown(5, 0, 0);
    engine::input::cancelAllTouches();
    engine::input::touchUp(4, 0, 0);
    EXPECT_EQ(log.size(), 4u);
    // Eleven characters cover "cancelled#4", which leaves the location out of the comparison.
    EXPECT_EQ(log[2].substr(0, 11), "cancelled#4");
    EXPECT_EQ(log[3].substr(0, 11), "cancelled#5");
}

TEST_F(InputEventsTest, FixtureHelpersTakeWorldPoints)
{
    tap({100, 200});
    // Three moves split the way into steps of 10,20. The up comes at the point of the last move,
    // hence "ended#7 at 30,60 from 30,60".
    drag({0, 0}, {30, 60}, 3, 7);
    EXPECT_EQ(log, (EventLog{"began#0 at 100,200 from 100,200 start 100,200",
                             "ended#0 at 100,200 from 100,200 start 100,200", "began#7 at 0,0 from 0,0 start 0,0",
                             "moved#7 at 10,20 from 0,0 start 0,0", "moved#7 at 20,40 from 10,20 start 0,0",
                             "moved#7 at 30,60 from 20,40 start 0,0", "ended#7 at 30,60 from 30,60 start 0,0"}));
}

} // namespace
