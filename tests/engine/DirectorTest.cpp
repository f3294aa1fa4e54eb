/*
 * Steps the director frame by frame and checks what scenes, nodes and actions report against the
 * order expected of them. Probes and a recording action append lines to the fixture's `log`, which
 * a test compares whole or filters by name when other probes write to it too. A scene change is
 * requested first and looked for after step(), because the switch happens inside a frame. The
 * later tests turn to geometry: window against world points, a design canvas fitted into a
 * surface, and a box grown until it covers that surface.
 */
#include "DirectorProbes.h"
#include "services/LogCapture.h"
#include "support/EngineFixture.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

#include <algorithm>
#include <limits>

using namespace engine;

namespace {

// An action that never ends and records each frame it is advanced.
class RecordingAction : public Action {
public:
    // The action keeps a reference to the log, so the log must outlive it. The returned pointer
    // belongs to the autorelease pool, so a caller that wants it past the next drain has to hold
    // it, as runAction does here.
    static RecordingAction* create(EventLog& log)
    {
        auto* action = new RecordingAction(log);
        action->autorelease();
        return action;
    }
    // The copy writes into the same log. This compiles in a const method because constness does
    // not reach through a reference member.
    RecordingAction* clone() const override { return create(log_); }
    bool isDone() const override { return false; }
    // Ignores the time step: only the place of the line among the others counts. The "frame."
    // prefix matches the line the scheduled call writes in the frame order test.
    void step(float) override { log_.push_back("frame.action"); }

private:
    explicit RecordingAction(EventLog& log) : log_(log) {}
    EventLog& log_;
};

// Counts the frames it was asked to draw, and with what.
class FrameRenderer : public NullRenderer {
public:
    // Grows with each frame, while the two values below are overwritten and so tell about the
    // latest frame alone.
    int frames = 0;
    Size viewport;
    Color4B clear;

protected:
    void onBeginFrame(Size size, Color4B color) override
    {
        ++frames;
        viewport = size;
        clear = color;
    }
};

class DirectorTest : public EngineFixture {
protected:
    // Probes write here even from their destructors, so they have to be freed before the fixture
    // object goes.
    EventLog log;
};

TEST_F(DirectorTest, RunWithSceneEntersItAtOnce)
{
    ProbeScene* a = ProbeScene::create("A", log);
    director().runWithScene(a);

    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    // There is no "A.draw" line: entering needs no frame, and none has run yet.
    EXPECT_EQ(log, (EventLog{"A.enter", "A.enterDone"}));
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheNextFrameOldSceneLeavingFirst)
{
    director().runWithScene(ProbeScene::create("A", log));
    // The drain at the end of this frame drops the pool's hold on A. Without it A would outlive
    // its replacement until the next drain, and "A.freed" would come after "B.draw".
    step();
    log.clear();

    ProbeScene* b = ProbeScene::create("B", log);
    director().replaceScene(b);
    // The request is only noted: B has not entered and A has not begun to leave.
    EXPECT_NE(director().getRunningScene(), b);
    EXPECT_TRUE(log.empty());

    step();
    EXPECT_EQ(director().getRunningScene(), b);
    // A is gone completely, freed included, before B enters. A has no draw line because the change
    // comes before the drawing, so B is drawn in the very frame that brings it in.
    EXPECT_EQ(only(log, {"A", "B"}),
              (EventLog{"A.exitStart", "A.exit", "A.cleanup", "A.freed", "B.enter", "B.enterDone", "B.draw"}));
}

TEST_F(DirectorTest, OnlyTheFirstOfSeveralReplacementsInAFrameRunsAndTheLaterOnesAreLogged)
{
    LogCapture logged;
    director().runWithScene(ProbeScene::create("A", log));
    // Running the first scene is no pending change, as it took effect inside the call.
    EXPECT_FALSE(director().isSceneChangePending());
    director().replaceScene(ProbeScene::create("B", log));
    EXPECT_TRUE(director().isSceneChangePending());
    director().replaceScene(ProbeScene::create("C", log));
    step();

    EXPECT_EQ(only(log, {"B"}), (EventLog{"B.enter", "B.enterDone", "B.draw"}));
    // C was refused, so the pool alone held it. It is freed at the drain without ever entering.
    EXPECT_EQ(only(log, {"C"}), (EventLog{"C.freed"}));
    EXPECT_FALSE(director().isSceneChangePending());
    EXPECT_TRUE(logged.contains("the later request is dropped"));
}

TEST_F(DirectorTest, RunWithSceneWhileOneRunsReplacesIt)
{
    director().runWithScene(ProbeScene::create("A", log));
    ProbeScene* b = ProbeScene::create("B", log);
    director().runWithScene(b);
    step();
    // The result is checked after a frame, as with replaceScene; the test says nothing about the
    // moment of the call.
    EXPECT_EQ(director().getRunningScene(), b);
}

// The frame: scheduled calls, actions, the scene change, the running scene's drawing, the
// notification node's drawing, then the pool drain.
TEST_F(DirectorTest, StepRunsTheFrameInOrder)
{
    ProbeScene* a = ProbeScene::create("A", log);
    director().runWithScene(a);
    director().setNotificationNode(ProbeNode::create("N", log));
    // An interval of 0 asks for a call on each frame.
    a->schedule([this](float) { log.push_back("frame.scheduler"); }, 0, "probe");
    a->runAction(RecordingAction::create(log));
    // Frame one lets the pool drop its holds on A, N and the action, so that A can be freed in the
    // middle of the next frame.
    step();
    director().replaceScene(ProbeScene::create("B", log));
    // Drained at the end of this frame, after the drawing.
    ProbeNode::create("pooled", log);
    log.clear();

    step();
    // The log is compared unfiltered, so an extra or missing event fails too. A's scheduled call
    // and action still run in this frame, since both come before the scene change.
    EXPECT_EQ(log, (EventLog{"frame.scheduler", "frame.action", "A.exitStart", "A.exit", "A.cleanup", "A.freed",
                             "B.enter", "B.enterDone", "B.draw", "N.draw", "pooled.freed"}));
    EXPECT_EQ(director().getTotalFrames(), 2u);
}

TEST_F(DirectorTest, DrawsThroughTheRendererItIsGivenWithWindowSizeAndClearColour)
{
    FrameRenderer renderer;
    director().setWinSize({480, 800});
    director().setClearColor({10, 20, 30, 255});
    director().setRenderer(&renderer);
    director().runWithScene(Scene::create());
    // 0.05 seconds at 60 frames a second make 3 frames.
    advance(0.05f);

    EXPECT_EQ(renderer.frames, 3);
    EXPECT_EQ(renderer.viewport, Size(480, 800));
    EXPECT_EQ(renderer.clear, Color4B(10, 20, 30, 255));
    // The renderer is a local, so the director must let go of it before the test returns. Null
    // makes the director use another one, which is why getRenderer() can still return a reference.
    director().setRenderer(nullptr);
    EXPECT_NE(&director().getRenderer(), &renderer);
}

TEST_F(DirectorTest, PauseStopsScheduledCallsAndActionsButNotDrawing)
{
    ProbeScene* a = ProbeScene::create("A", log);
    director().runWithScene(a);
    int calls = 0;
    a->schedule([&calls](float) { ++calls; }, 0, "count");
    Node* mover = Node::create();
    a->addChild(mover);
    mover->runAction(MoveBy::create(1, {60, 0}));

    advance(0.5f);
    director().pause();
    EXPECT_TRUE(director().isPaused());
    log.clear();
    advance(0.5f);
    // The first half second gave 30 calls and moved the node 30 of its 60 points. The paused half
    // second adds to neither, yet A is drawn in all of its 30 frames.
    EXPECT_EQ(calls, 30);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 30);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.draw"), 30);

    director().resume();
    advance(0.5f);
    // Both go on from where they stopped, and the paused time is not caught up: 30 + 30 calls, and
    // the move ends at 60.
    EXPECT_EQ(calls, 60);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 60);
}

TEST_F(DirectorTest, EndMakesTheRunningSceneLeaveAndCallsTheEndHandler)
{
    director().runWithScene(ProbeScene::create("A", log));
    // B is still waiting when end() comes, so the test also covers a scene that never gets its
    // turn.
    director().replaceScene(ProbeScene::create("B", log));
    int ended = 0;
    director().setEndHandler([&ended] { ++ended; });

    director().end();
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(only(log, {"A"}), (EventLog{"A.enter", "A.enterDone", "A.exitStart", "A.exit", "A.cleanup"}));

    // Freed at the next drain, not inside end(): end() may be called from the scene's own code.
    step();
    EXPECT_EQ(only(log, {"A", "B"}),
              (EventLog{"A.enter", "A.enterDone", "A.exitStart", "A.exit", "A.cleanup", "B.freed", "A.freed"}));
    // Ending twice is harmless: the handler is not called again.
    director().end();
    EXPECT_EQ(ended, 1);
}

TEST_F(DirectorTest, NotificationNodeLivesAcrossSceneChangesAndDrawsLast)
{
    director().runWithScene(ProbeScene::create("A", log));
    ProbeNode* n = ProbeNode::create("N", log);
    director().setNotificationNode(n);
    // The node enters inside the call, without waiting for a frame.
    EXPECT_TRUE(n->isRunning());
    EXPECT_EQ(only(log, {"N"}), (EventLog{"N.enter", "N.enterDone"}));

    director().replaceScene(ProbeScene::create("B", log));
    step();
    step();
    EXPECT_EQ(director().getNotificationNode(), n);
    EXPECT_TRUE(n->isRunning());
    // N enters once and has no exit line, although A gave way to B in between. In both frames it
    // is drawn after the scene.
    EXPECT_EQ(only(log, {"B", "N"}),
              (EventLog{"N.enter", "N.enterDone", "B.enter", "B.enterDone", "B.draw", "N.draw", "B.draw", "N.draw"}));

    log.clear();
    director().setNotificationNode(ProbeNode::create("M", log));
    step();
    // The node that was replaced leaves without an "exitStart" line, unlike a scene.
    EXPECT_EQ(only(log, {"N"}), (EventLog{"N.exit", "N.cleanup", "N.freed"}));
}

TEST_F(DirectorTest, ResetTakesEverythingDownAndRestoresTheDefaults)
{
    director().setWinSize({320, 480});
    director().setContentScaleFactor(2);
    director().setAnimationInterval(1.0 / 30);
    director().runWithScene(ProbeScene::create("A", log));
    director().replaceScene(ProbeScene::create("B", log));
    director().setNotificationNode(ProbeNode::create("N", log));
    // A node outside any scene with an action and a scheduled call of its own, to show that
    // reset() clears those as well and not just what hangs below the running scene.
    Node* orphan = Node::create();
    orphan->retain();
    orphan->runAction(MoveBy::create(1, {1, 1}));
    director().getScheduler().schedule([](float) {}, orphan, 1, Scheduler::kRepeatForever, 0, false, "orphan");
    // Paused and ended on purpose, so that reset() has both states to undo.
    director().pause();
    director().end();
    step();
    log.clear();
    director().runWithScene(ProbeScene::create("C", log));

    director().reset();
    // C was made after the last step, so the pool still holds it and it is freed when the pool is
    // emptied. N lost its pool reference in that step and goes as soon as the director drops it.
    EXPECT_EQ(only(log, {"C", "N"}), (EventLog{"C.enter", "C.enterDone", "C.exitStart", "C.exit", "C.cleanup", "N.exit",
                                               "N.cleanup", "N.freed", "C.freed"}));
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getNotificationNode(), nullptr);
    EXPECT_EQ(director().getWinSize(), Size(768, 1024));
    EXPECT_EQ(director().getContentScaleFactor(), 1);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(director().isEnded());
    EXPECT_EQ(director().getTotalFrames(), 0u);
    EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
    // Nothing holds the orphan any more but this test.
    EXPECT_EQ(orphan->referenceCount(), 1u);
    EXPECT_FALSE(director().getScheduler().isScheduled("orphan", orphan));
    orphan->release();
}

TEST_F(DirectorTest, ResetDuringAFrameChangeDropsThePendingSceneUnentered)
{
    director().runWithScene(ProbeScene::create("A", log));
    director().replaceScene(ProbeScene::create("B", log));
    director().reset();
    // No frame ran after the request, so B has no enter line, but it is still cleaned up before it
    // is freed.
    EXPECT_EQ(only(log, {"B"}), (EventLog{"B.cleanup", "B.freed"}));
}

struct ConversionCase {
    Size window;
    Point windowPoint;
    Point world;
};

class DirectorConversionTest : public EngineFixture, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(DirectorConversionTest, WindowCoordinatesHaveYDownWorldYUp)
{
    const ConversionCase& c = GetParam();
    director().setWinSize(c.window);
    // World y is the window height minus window y, and x stays: in a window 1024 high, y 24
    // becomes 1000. Points outside are not clamped, so y -50 in a window 800 high becomes 850.
    EXPECT_EQ(director().convertToGL(c.windowPoint), c.world);
    EXPECT_EQ(director().convertToUI(c.world), c.windowPoint);
}

INSTANTIATE_TEST_SUITE_P(Points, DirectorConversionTest,
                         ::testing::Values(ConversionCase{{768, 1024}, {0, 0}, {0, 1024}},
                                           ConversionCase{{768, 1024}, {0, 1024}, {0, 0}},
                                           ConversionCase{{768, 1024}, {100, 24}, {100, 1000}},
                                           ConversionCase{{480, 800}, {479, 799}, {479, 1}},
                                           ConversionCase{{480, 800}, {10, -50}, {10, 850}}));

TEST_F(DirectorTest, BadValuesAreRefusedAndTheOldOnesKept)
{
    expectMisuse();
    director().setWinSize({-1, 100});
    director().setWinSize({0, 0});
    // NaN needs its own check, since a comparison such as `width <= 0` is false for it. Infinity,
    // below, likewise passes a test for being positive.
    director().setWinSize({std::numeric_limits<float>::quiet_NaN(), 1});
    EXPECT_EQ(director().getWinSize(), Size(768, 1024));
    director().setContentScaleFactor(0);
    director().setContentScaleFactor(std::numeric_limits<float>::infinity());
    EXPECT_EQ(director().getContentScaleFactor(), 1);

    director().runWithScene(nullptr);
    director().replaceScene(nullptr);
    EXPECT_EQ(director().getRunningScene(), nullptr);

    ProbeScene* a = ProbeScene::create("A", log);
    director().runWithScene(a);
    Node* mover = Node::create();
    a->addChild(mover);
    mover->runAction(MoveBy::create(1, {60, 0}));
    step(-1);
    step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(mover->getPositionX(), 0);
    // Both bad steps still count as frames, though they advance nothing. A NaN let through would
    // have spoiled the mover's position for good.
    EXPECT_EQ(director().getTotalFrames(), 2u);
}

} // namespace

struct FitCase {
    Size surface;
    Size window;
    Point origin; // where the window's lower-left corner lies on the surface, in pixels
};

class DirectorFitTest : public EngineFixture, public ::testing::WithParamInterface<FitCase> {};

// The design canvas is kept whole: the largest rectangle of its shape, centred on the surface.
// Touches land in window points wherever the window sits, and the surface's margins lie in
// world points around it.
TEST_P(DirectorFitTest, TheCanvasIsFittedWholeAndCentred)
{
    const FitCase& c = GetParam();
    director().fitWindowInSurface(c.surface, {768, 1024});
    // The smaller of the two ratios decides. For 720 by 1280 they are 720 / 768 = 0.9375 and 1280
    // / 1024 = 1.25, so the window is 720 by 960 and the 320 rows left over make margins of 160.
    EXPECT_EQ(director().getWinSize(), c.window);
    EXPECT_EQ(director().getSurfaceSize(), c.surface);
    EXPECT_EQ(director().getSurfaceRect(), Rect(-c.origin, c.surface));
    // The surface's lower-left pixel (y down: its last row) is the surface rectangle's corner.
    EXPECT_EQ(director().convertToGL({0, c.surface.height}), -c.origin);
    EXPECT_EQ(director().convertToUI(Point()), Point(c.origin.x, c.surface.height - c.origin.y));

    FrameRenderer renderer;
    director().setRenderer(&renderer);
    director().runWithScene(Scene::create());
    step();
    // The renderer gets the whole surface and not just the window, so the margins belong to the
    // frame.
    EXPECT_EQ(renderer.viewport, c.surface);
    director().setRenderer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, DirectorFitTest,
                         ::testing::Values(FitCase{{768, 1024}, {768, 1024}, {0, 0}},
                                           FitCase{{1536, 2048}, {1536, 2048}, {0, 0}},
                                           FitCase{{720, 1280}, {720, 960}, {0, 160}},
                                           FitCase{{1080, 2340}, {1080, 1440}, {0, 450}},
                                           FitCase{{800, 1280}, {800, 800 * 1024 / 768.0f}, {0, 107}},
                                           FitCase{{1280, 720}, {540, 720}, {370, 0}}));

TEST_F(DirectorTest, AResizedSurfaceKeepsTheWindowAndScalesItIntoTheNewFit)
{
    director().fitWindowInSurface({768, 1024}, {768, 1024});
    // Unlike fitWindowInSurface, this leaves the window's size in points alone and changes only
    // the scale and offset that place it.
    director().setSurfaceSize({1000, 1000});
    EXPECT_EQ(director().getWinSize(), Size(768, 1024));
    // 1000 pixels high for 1024 points, centred across: 750 wide from x 125.
    const float scale = 1000.0f / 1024;
    EXPECT_EQ(director().convertToGL({125, 1000}), Point(0, 0));
    const Point top = director().convertToGL({125 + 768 * scale, 0});
    EXPECT_FLOAT_EQ(top.x, 768);
    EXPECT_FLOAT_EQ(top.y, 1024);
    // The surface measured in world points: 1000 pixels at 1000 / 1024 pixels a point are 1024
    // points across.
    EXPECT_FLOAT_EQ(director().getSurfaceRect().size.width, 1000 / scale);

    director().setSurfaceSize({0, 500});
    EXPECT_EQ(director().getSurfaceSize(), Size(1000, 1000));
}

TEST_F(DirectorTest, ABackgroundIsGrownAboutTheSurfaceUntilItCoversIt)
{
    director().fitWindowInSurface({720, 1280}, {768, 1024});
    const Rect window(0, 0, 720, 960);
    const Rect cover = director().coverSurface(window);
    // The surface spans y -160 to 1120 in world points. Its height needs a factor of 1280 / 960 =
    // 4/3, which makes the box 960 wide, and centring that over 720 puts x at -120.
    EXPECT_EQ(cover, Rect(-120, -160, 960, 1280));
    // A box covering the surface already is left alone; one sliding in brings its cover along.
    EXPECT_EQ(director().coverSurface(cover), cover);
    // The cover keeps the centre of the box, here x -360, and so moves with it instead of staying
    // on the surface.
    EXPECT_EQ(director().coverSurface(Rect(-720, 0, 720, 960)), Rect(-840, -160, 960, 1280));
}

// A box larger than the surface: left alone when it covers it, and never made smaller than
// itself when it is off to one side (a big picture sliding in).
TEST_F(DirectorTest, ABoxLargerThanTheSurfaceIsNeverShrunk)
{
    director().fitWindowInSurface({720, 1280}, {768, 1024});
    const Rect surface = director().getSurfaceRect();
    const struct {
        const char* name;
        Rect box;
    } boxes[] = {
        {"covering it", Rect(-300, -400, 1400, 2000)},
        {"twice as large, centred", Rect(-480, -800, 1680, 2560)},
        {"off to the right", Rect(200, -400, 1400, 2000)},
        {"below", Rect(-300, -1500, 1400, 2000)},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        // Guards the table: with a box larger both ways, a factor taken from the sizes alone would
        // be below 1. For 1400 by 2000 it would be 1280 / 2000 = 0.64.
        ASSERT_GT(b.box.size.width, surface.size.width);
        ASSERT_GT(b.box.size.height, surface.size.height);
        const Rect cover = director().coverSurface(b.box);
        EXPECT_GE(cover.size.width, b.box.size.width);
        EXPECT_GE(cover.size.height, b.box.size.height);
        // Growing must keep the shape, or a picture would be distorted.
        EXPECT_FLOAT_EQ(cover.size.width / cover.size.height, b.box.size.width / b.box.size.height);
    }
    // The first two boxes contain the surface and must come back unchanged. The other two miss
    // part of it, so only their size and shape are checked.
    EXPECT_EQ(director().coverSurface(boxes[0].box), boxes[0].box);
    EXPECT_EQ(director().coverSurface(boxes[1].box), boxes[1].box);
}
