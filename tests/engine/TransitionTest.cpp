/*
 * Runs the fade and the two slide transitions through the fixture's director and checks which
 * scene is running, what is drawn and in what order the old and new scene are told to enter, exit
 * and clean up. Probe scenes and input layers write their events into one shared log, which the
 * tests clear at a chosen moment and then compare as a sequence. One suite holds the rules common
 * to all three kinds; two smaller ones check the fade's cover and the slide's positions at given
 * times. Most tests follow the same path: A runs, a transition to B replaces it, one step starts
 * the change, and further time carries it to its end.
 */
#include "DirectorProbes.h"
#include "support/EngineFixture.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <functional>

using namespace engine;

namespace {

using MakeTransition = std::function<TransitionScene*(float, Scene*)>;

struct Kind {
    const char* name;
    MakeTransition make;
};

// The order matters: the fade suite picks its kind as entry 0, the slide suite as entries 1 and 2.
// New kinds go at the end.
const Kind kKinds[] = {
    {"Fade", [](float d, Scene* s) -> TransitionScene* { return TransitionFade::create(d, s, Color3B(255, 0, 0)); }},
    {"SlideInL", [](float d, Scene* s) -> TransitionScene* { return TransitionSlideInL::create(d, s); }},
    {"SlideInR", [](float d, Scene* s) -> TransitionScene* { return TransitionSlideInR::create(d, s); }},
};

class TransitionTest : public EngineFixture {
protected:
    // A runs; a transition of `duration` to B is asked for; nothing has stepped yet.
    TransitionScene* startFromAToB(const MakeTransition& make, float duration)
    {
        // A must be running before the transition is made, because the kinds look at the running
        // scene on creation: they refuse it as the incoming one, and have no outgoing scene
        // without it.
        a = ProbeScene::create("A", log);
        director().runWithScene(a);
        step();
        // Drops what A logged while entering, so that expected sequences begin with A's exit.
        log.clear();
        b = ProbeScene::create("B", log);
        TransitionScene* transition = make(duration, b);
        director().replaceScene(transition);
        return transition;
    }
    EventLog lifeCycle() const
    {
        // Draw lines depend on how many frames ran; without them the rest can be compared as one
        // exact sequence.
        EventLog kept;
        for (const auto& line : only(log, {"A", "B"}))
            if (line.find(".draw") == std::string::npos) kept.push_back(line);
        return kept;
    }

    EventLog log;
    // Not owned: A is freed when the transition ends or is taken down, so this pointer may be used
    // only before then.
    ProbeScene* a = nullptr;
    ProbeScene* b = nullptr;
};

class TransitionKindTest : public TransitionTest, public ::testing::WithParamInterface<Kind> {};

// Pictures asked for come in only once the gate opens, as a slow phone's decoder would bring
// them: a frame that draws one before then is noted among its late pictures.
class PictureGate : public NullRenderer {
public:
    bool open = false;
    // Kept for comparing addresses only; the textures are not held alive by it.
    std::vector<const Texture*> asked;

    void prepare(const Texture* texture) override
    {
        // Noted even while the gate is shut, and still passed on to the base class, so opening the
        // gate later is enough and nothing has to be asked for twice.
        asked.push_back(texture);
        NullRenderer::prepare(texture);
    }
    bool isResident(const Texture* texture) const override
    {
        // A texture that needs no decoding counts as in at once. One that does needs both the open
        // gate and the base class's word.
        return !texture->needsDecoding() || (open && NullRenderer::isResident(texture));
    }
};

// A picture decoded from a source, as every file's is.
Texture* filePicture()
{
    // The decoder reports success without delivering any pixels; only whether the picture counts
    // as resident matters here.
    return Texture::createFromSource(
        2, 2, [](const PixelBox&, const Texture::BandSink&) { return true; }, "picture.png");
}

// The old scene stays on screen, and the change's time does not run, until the new scene's
// pictures are in (even one it hides until later); no frame draws one of them before.
TEST_P(TransitionKindTest, StartsOnceTheNewScenesPicturesAreIn)
{
    PictureGate gate;
    director().setRenderer(&gate);
    a = ProbeScene::create("A", log);
    director().runWithScene(a);
    step();
    b = ProbeScene::create("B", log);
    Texture* shown = filePicture();
    Texture* hidden = filePicture();
    b->addChild(Sprite::createWithTexture(shown));
    Sprite* later = Sprite::createWithTexture(hidden);
    // An invisible sprite is not drawn, so its picture is asked for only if the wait looks at the
    // whole scene and not just at what shows.
    later->setVisible(false);
    b->addChild(later);
    TransitionScene* transition = GetParam().make(0.5f, b);
    director().replaceScene(transition);
    log.clear();

    // Four times the transition's duration: if its clock ran during the wait, B would be running
    // by now.
    advance(2);
    EXPECT_EQ(director().getRunningScene(), transition);
    for (const Texture* picture : {shown, hidden})
        EXPECT_NE(std::find(gate.asked.begin(), gate.asked.end(), picture), gate.asked.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "B.draw"), 0);
    EXPECT_GT(std::count(log.begin(), log.end(), "A.draw"), 100);

    gate.open = true;
    // This step lets the change start; 0.45 s then stays short of the 0.5 s duration, and 0.1 s
    // more passes it.
    step();
    advance(0.45f);
    EXPECT_EQ(director().getRunningScene(), transition) << "its whole time runs after the wait";
    advance(0.1f);
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_TRUE(gate.lastFrameStats().latePictures.empty());
    // The gate is a local object, so the director must let go of it before the test returns. The
    // checks above are EXPECTs for that reason too: a failed ASSERT would return before this line.
    director().setRenderer(nullptr);
}

TEST_P(TransitionKindTest, OldSceneLeavesAndIsFreedNewSceneEntersOnce)
{
    TransitionScene* transition = startFromAToB(GetParam().make, 1);
    step();
    EXPECT_EQ(director().getRunningScene(), transition);
    EXPECT_EQ(lifeCycle(), (EventLog{"A.exitStart", "B.enter"}));

    advance(1);
    EXPECT_EQ(director().getRunningScene(), b);
    // A is fully gone before the test ends, and B hears that its entry is done after A's cleanup
    // but before A is freed.
    EXPECT_EQ(lifeCycle(), (EventLog{"A.exitStart", "B.enter", "A.exit", "A.cleanup", "B.enterDone", "A.freed"}));
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(b->getPosition(), Point(0, 0));
    EXPECT_TRUE(b->isVisible());
}

// The transition starts in the frame after replaceScene and ends in the frame in which its
// time reaches the duration, whatever the steps.
TEST_P(TransitionKindTest, EndsInTheFrameItsTimeIsReached)
{
    startFromAToB(GetParam().make, 0.9f);
    // The starting frame's own 0.1 s does not count. The later steps add up to 0.3 + 0.3 + 0.2999
    // = 0.8999, just short, and the last 0.0001 reaches 0.9. Were the first step counted, the
    // change would already be over at 0.9999.
    step(0.1f);
    for (float dt : {0.3f, 0.3f}) {
        step(dt);
        EXPECT_NE(director().getRunningScene(), b);
    }
    step(0.2999f);
    EXPECT_NE(director().getRunningScene(), b);
    step(0.0001f);
    EXPECT_EQ(director().getRunningScene(), b);
}

TEST_P(TransitionKindTest, TouchesAndKeysAreOffWhileItRuns)
{
    TransitionScene* transition = startFromAToB(GetParam().make, 0.5f);
    InputProbeLayer* layerA = InputProbeLayer::create("layerA", log);
    a->addChild(layerA);
    InputProbeLayer* layerB = InputProbeLayer::create("layerB", log);
    b->addChild(layerB);
    // Pressed while A still takes input, so layerA logs its beginning; the matching release comes
    // during the transition and must leave no line.
    touchDown({10, 10}, 1);
    step();
    ASSERT_EQ(director().getRunningScene(), transition);
    EXPECT_FALSE(director().getTouchDispatcher().isDispatchEvents());

    tap({10, 10}, 2);
    backKey();
    menuKey();
    // Began before the transition, ended during it: dropped.
    touchUp({10, 10}, 1);
    advance(0.5f);
    ASSERT_EQ(director().getRunningScene(), b);
    EXPECT_TRUE(director().getTouchDispatcher().isDispatchEvents());
    tap({10, 10}, 3);
    backKey();
    EXPECT_EQ(only(log, {"layerA", "layerB"}),
              (EventLog{"layerA.began", "layerB.began", "layerB.ended", "layerB.back"}));
}

TEST_P(TransitionKindTest, ResetWhileItRunsTakesBothScenesDown)
{
    startFromAToB(GetParam().make, 1);
    advance(0.5f);
    // Both scenes exit before either is cleaned up, and both are cleaned up before either is
    // freed.
    director().reset();
    EXPECT_EQ(lifeCycle(),
              (EventLog{"A.exitStart", "B.enter", "A.exit", "B.exit", "A.cleanup", "B.cleanup", "A.freed", "B.freed"}));
}

TEST_P(TransitionKindTest, AReplacementDuringItTakesBothScenesDown)
{
    startFromAToB(GetParam().make, 1);
    advance(0.5f);
    ProbeScene* c = ProbeScene::create("C", log);
    director().replaceScene(c);
    step();
    EXPECT_EQ(director().getRunningScene(), c);
    EXPECT_EQ(lifeCycle(),
              (EventLog{"A.exitStart", "B.enter", "A.exit", "B.exit", "A.cleanup", "B.cleanup", "A.freed", "B.freed"}));
    EXPECT_TRUE(director().getTouchDispatcher().isDispatchEvents());
    // Longer than the abandoned transition's 1 s, so a leftover timer would have brought B back by
    // now.
    advance(2);
    EXPECT_EQ(director().getRunningScene(), c);
}

TEST_P(TransitionKindTest, PausingTheDirectorHoldsIt)
{
    TransitionScene* transition = startFromAToB(GetParam().make, 0.5f);
    step();
    director().pause();
    // Twice the duration passes while paused and must not count; the full 0.5 s is still needed
    // after resuming.
    advance(1);
    EXPECT_EQ(director().getRunningScene(), transition);
    director().resume();
    advance(0.5f);
    EXPECT_EQ(director().getRunningScene(), b);
}

TEST_P(TransitionKindTest, RunningWithNoSceneBeforeShowsTheNewOne)
{
    b = ProbeScene::create("B", log);
    TransitionScene* transition = GetParam().make(0.5f, b);
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getOutScene(), nullptr);
    director().runWithScene(transition);
    // With no outgoing scene there is no separate starting step here: the duration alone must
    // bring B on.
    advance(0.5f);
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_EQ(lifeCycle(), (EventLog{"B.enter", "B.enterDone"}));
}

TEST_P(TransitionKindTest, NeedsAnIncomingSceneOtherThanTheRunningOne)
{
    expectMisuse();
    EXPECT_EQ(GetParam().make(1, nullptr), nullptr);
    Scene* running = Scene::create();
    director().runWithScene(running);
    // No step comes between, so a scene must be refused as soon as runWithScene has returned.
    EXPECT_EQ(GetParam().make(1, running), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TransitionKindTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return info.param.name; });

// ---- What each kind shows

struct FadeCase {
    // Seconds after the starting step, in a fade of 2 s whose halves cover and uncover for 1 s
    // each.
    float at;
    int coverOpacity;
    bool oldShown;
    bool newShown;
};

class TransitionFadeTest : public TransitionTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(TransitionFadeTest, CoversTheOldSceneThenUncoversTheNewOne)
{
    const FadeCase& c = GetParam();
    TransitionScene* fade = startFromAToB(kKinds[0].make, 2);
    step();
    advance(c.at);
    // The cover is the transition's only child; the two scenes are not among its children.
    ASSERT_EQ(fade->getChildrenCount(), 1u);
    Node* cover = fade->getChildren().at(0);
    EXPECT_EQ(cover->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(cover->getContentSize(), director().getWinSize());
    EXPECT_NEAR(cover->getOpacity(), c.coverOpacity, 1);
    EXPECT_EQ(a->isVisible(), c.oldShown);
    EXPECT_EQ(b->isVisible(), c.newShown);

    log.clear();
    // A step of zero time draws one frame without moving the fade on, so the counts belong to the
    // moment checked above.
    step(0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.draw"), c.oldShown ? 1 : 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B.draw"), c.newShown ? 1 : 0);
}

// Opacity rises from 0 to 255 in the first second and falls back in the next: 0.5 s gives 127.5,
// about 128; 59/60 s gives 250.75, about 251; 119/60 s leaves 1/60 of 255, about 4. The scenes
// swap exactly at 1 s, under the full cover.
INSTANTIATE_TEST_SUITE_P(Times, TransitionFadeTest,
                         ::testing::Values(FadeCase{0, 0, true, false}, FadeCase{0.5f, 128, true, false},
                                           FadeCase{59.0f / 60, 251, true, false}, FadeCase{1, 255, false, true},
                                           FadeCase{1.5f, 128, false, true}, FadeCase{119.0f / 60, 4, false, true}));

struct SlideCase {
    const char* name;
    MakeTransition make;
    // B's x in the starting frame, from which it moves evenly to 0. From -768 it stands at -576
    // after a quarter of the time and at -192 after three quarters.
    float startX;
};

class TransitionSlideTest : public TransitionTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(TransitionSlideTest, NewSceneMovesInFromTheEdgeOverTheOldOne)
{
    const SlideCase& c = GetParam();
    startFromAToB(c.make, 1);
    step();
    EXPECT_FLOAT_EQ(b->getPositionX(), c.startX);
    advance(0.25f);
    EXPECT_NEAR(b->getPositionX(), c.startX * 0.75f, 1e-3);
    advance(0.5f);
    EXPECT_NEAR(b->getPositionX(), c.startX * 0.25f, 1e-3);
    EXPECT_EQ(a->getPosition(), Point(0, 0));
    EXPECT_TRUE(a->isVisible());

    // The incoming scene draws over the old one.
    log.clear();
    step(0);
    EXPECT_EQ(only(log, {"A", "B"}), (EventLog{"A.draw", "B.draw"}));
}

INSTANTIATE_TEST_SUITE_P(Sides, TransitionSlideTest,
                         ::testing::Values(SlideCase{"FromLeft", kKinds[1].make, -768},
                                           SlideCase{"FromRight", kKinds[2].make, 768}),
                         [](const ::testing::TestParamInfo<SlideCase>& info) { return info.param.name; });

} // namespace
