/*
 * Checks when actions end and how time left over from one step passes to the next. The
 * parameterised tests run the same action under several frame patterns: FrameSteps supplies the
 * step lengths, Clock sums them, and after a step the node is compared with a formula of total
 * time alone. Time lost or gained at a boundary therefore shows as a wrong position, count or
 * frame. The clock has to tick before the manager steps, since call-backs may read it during the
 * step. The remaining tests use a few chosen steps for instants, null or reused steps, repeats and
 * easing.
 */
#include "ActionTestFixture.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <cmath>
#include <string>

using namespace engine;

namespace {

struct StepPattern {
    // Becomes part of the test name, so GoogleTest needs it to be unique and made of letters,
    // digits or underscores.
    std::string name;
    // Must not be empty, because FrameSteps takes its index modulo the size.
    std::vector<float> steps;
};

// The steps range from 0.001 s, far shorter than the moves, to 5 s, which passes the end of the
// finite actions in one frame.
const std::vector<StepPattern> kPatterns{
    {"Sixtieths", {1.0f / 60}},   {"Uneven", {0.016f, 0.05f, 0.1f, 0.007f}},
    {"Tenths", {0.1f}},           {"Jerky", {0.33f, 0.001f, 0.19f}},
    {"LongerThanASteps", {0.7f}}, {"OneHugeFrame", {5.0f}},
};

// The time a frame reaches, summed the way the actions sum it.
struct Clock {
    // Together with now this brackets the current frame, so a test can tell in which frame a
    // moment was crossed.
    double before = 0;
    double now = 0;
    void tick(float dt)
    {
        before = now;
        now += dt;
    }
    // The tolerance counts a sum that rounding left just short of t as having arrived.
    bool reached(double t) const { return now >= t - kTimeTolerance; }
};

class SequenceTiming : public ActionTest, public ::testing::WithParamInterface<StepPattern> {};

// Three moves at different speeds with a call-back after each: 0.3 s at 100/s, 0.2 s at
// 200/s, 0.5 s at 20/s. Any time lost or gained between steps shows in the position.
TEST_P(SequenceTiming, CarriesLeftOverTimeIntoTheNextStep)
{
    // Frames count from 1, so -1 marks a call-back that has not run and matches no frame.
    std::vector<int> markFrame(3, -1);
    int frame = 0;
    // i is captured by value because mark() has returned long before the call-back runs.
    auto mark = [&](int i) { return CallFunc::create([&markFrame, &frame, i] { markFrame[i] = frame; }); };
    run(Sequence::create(MoveBy::create(0.3f, {30, 0}), mark(0), MoveBy::create(0.2f, {40, 0}), mark(1),
                         MoveBy::create(0.5f, {10, 0}), mark(2)));
    // Piecewise position for the three moves: at 0.4 s it is 30 + 200 * 0.1 = 50, and from 1 s on
    // it stays at 80.
    auto expectedX = [](double t) {
        if (t <= 0.3) return 100 * t;
        if (t <= 0.5) return 30 + 200 * (t - 0.3);
        return std::min(70 + 20 * (t - 0.5), 80.0);
    };
    FrameSteps steps(GetParam().steps);
    Clock clock;
    // The frame limit ends the loop if the sequence fails to finish.
    while (running() && frame < 1000) {
        ++frame;
        const float dt = steps.next();
        clock.tick(dt);
        step(dt);
        EXPECT_NEAR(node()->getPositionX(), expectedX(clock.now), 1e-3) << "frame " << frame;
        // Both sides are true only in the frame that crosses 0.3 s. With the uneven pattern that
        // is frame 7, which runs from 0.239 to 0.339.
        EXPECT_EQ(markFrame[0] == frame, clock.reached(0.3) && clock.before < 0.3 - kTimeTolerance);
        EXPECT_EQ(running(), !clock.reached(1.0)) << "frame " << frame;
    }
    // Compared exactly: the end must be 80 even when the last frame runs well past 1 s.
    EXPECT_EQ(node()->getPositionX(), 80);
    EXPECT_GT(markFrame[0], 0);
    EXPECT_LE(markFrame[0], markFrame[1]);
    // The last call-back runs in the frame the last move ends, which ends the sequence.
    EXPECT_EQ(markFrame[2], frame);
}

// GoogleTest instantiates parameters per suite, so each of these types needs its own
// INSTANTIATE_TEST_SUITE_P below for its test to run.
class SpawnTiming : public SequenceTiming {};
class RepeatTiming : public SequenceTiming {};
class RepeatForeverTiming : public SequenceTiming {};

TEST_P(SpawnTiming, LastsAsLongAsTheLongestPart)
{
    int calls = 0;
    run(Spawn::create(MoveBy::create(0.5f, {50, 0}), RotateBy::create(1.2f, 120), CallFunc::create([&] { ++calls; })));
    FrameSteps steps(GetParam().steps);
    Clock clock;
    while (running()) {
        const float dt = steps.next();
        clock.tick(dt);
        step(dt);
        // The instant part runs in the first frame and must not run again while the longer parts
        // go on.
        EXPECT_EQ(calls, 1);
        // Both parts change by 100 per second, 50 in 0.5 s and 120 in 1.2 s, but each stops at its
        // own end.
        EXPECT_NEAR(node()->getPositionX(), std::min(clock.now, 0.5) * 100, 1e-3);
        EXPECT_NEAR(node()->getRotation(), std::min(clock.now, 1.2) * 100, 1e-3);
        EXPECT_EQ(running(), !clock.reached(1.2));
    }
}

TEST_P(RepeatTiming, EachRoundTakesOverTheTimeTheLastLeft)
{
    // When each round's call-back ran: the frame's start and end times.
    std::vector<std::pair<double, double>> roundEnds;
    Clock clock;
    // Reads the clock from inside step(), so it sees the bounds of the frame that is being
    // stepped.
    auto record = [&] { roundEnds.emplace_back(clock.before, clock.now); };
    run(Repeat::create(Sequence::create(MoveBy::create(0.3f, {10, 0}), CallFunc::create(record)), 4));
    FrameSteps steps(GetParam().steps);
    while (running()) {
        const float dt = steps.next();
        clock.tick(dt);
        step(dt);
        // Progress is 10 per 0.3 s across round boundaries, up to 40 at 1.2 s.
        EXPECT_NEAR(node()->getPositionX(), std::min(clock.now, 1.2) / 0.3 * 10, 1e-3);
        EXPECT_EQ(running(), !clock.reached(1.2));
    }
    ASSERT_EQ(roundEnds.size(), 4u);
    // A round's call-back runs in the first frame that reaches the round's end.
    for (std::size_t i = 0; i < roundEnds.size(); ++i) {
        // A single 5 s frame records (0, 5) for all four rounds, which passes as each end lies
        // between those times.
        const double end = 0.3 * static_cast<double>(i + 1);
        EXPECT_GE(roundEnds[i].second, end - kTimeTolerance) << "round " << i;
        EXPECT_LT(roundEnds[i].first, end - kTimeTolerance) << "round " << i;
    }
    EXPECT_EQ(node()->getPositionX(), 40);
}

// A pulse of period 2 s is a function of the time alone, however many periods and frames.
TEST_P(RepeatForeverTiming, StaysOnTheClockOverManyPeriods)
{
    int rounds = 0;
    run(RepeatForever::create(
        Sequence::create(ScaleTo::create(1, 2), ScaleTo::create(1, 1), CallFunc::create([&] { ++rounds; }))));
    FrameSteps steps(GetParam().steps);
    Clock clock;
    while (clock.now < 300) {
        const float dt = steps.next();
        clock.tick(dt);
        step(dt);
        // The tolerance is added before fmod and taken off after it, so a time just short of a
        // multiple of 2 gives a phase near 0 and not near 2.
        const double phase = std::fmod(clock.now + kTimeTolerance, 2.0) - kTimeTolerance;
        // The scale rises from 1 to 2 and falls back: phase 0.5 and phase 1.5 both give 1.5.
        const double expected = phase < 1 ? 1 + phase : 3 - phase;
        // ASSERT ends the test at the first mismatch, so one slip is not reported again for the
        // rest of the 300 s.
        ASSERT_NEAR(node()->getScale(), expected, 1e-4) << "at " << clock.now;
        // One round per full period: after 5 s two rounds have ended and the third is half done.
        ASSERT_EQ(rounds, static_cast<int>(std::floor((clock.now + kTimeTolerance) / 2))) << "at " << clock.now;
    }
    EXPECT_TRUE(running());
}

INSTANTIATE_TEST_SUITE_P(Steps, SequenceTiming, ::testing::ValuesIn(kPatterns),
                         [](const auto& i) { return i.param.name; });
INSTANTIATE_TEST_SUITE_P(Steps, SpawnTiming, ::testing::ValuesIn(kPatterns),
                         [](const auto& i) { return i.param.name; });
INSTANTIATE_TEST_SUITE_P(Steps, RepeatTiming, ::testing::ValuesIn(kPatterns),
                         [](const auto& i) { return i.param.name; });
INSTANTIATE_TEST_SUITE_P(Steps, RepeatForeverTiming, ::testing::ValuesIn(kPatterns),
                         [](const auto& i) { return i.param.name; });

TEST_F(ActionTest, ActionEndsInTheFrameItsTimeReachesTheDuration)
{
    // 0.1f and 0.7f are not exact in binary; their sums land a hair on either side of 1 s.
    for (auto pattern : {std::vector<float>{0.1f}, std::vector<float>{0.3f, 0.7f}, std::vector<float>{0.25f}}) {
        run(MoveBy::create(1, {10, 0}));
        FrameSteps steps(pattern);
        int frames = 0;
        double now = 0;
        // The margin accepts a sum just short of 1 s. The patterns take 10, 2 and 4 frames.
        while (now < 1 - 1e-6) {
            const float dt = steps.next();
            now += dt;
            ++frames;
            // Checked before the step, this catches an action that ended a frame early; the check
            // after the loop catches one that ends late.
            EXPECT_TRUE(running()) << "frame " << frames;
            step(dt);
        }
        EXPECT_FALSE(running()) << "after " << frames << " frames";
        node()->setPosition(0, 0);
    }
}

TEST_F(ActionTest, InstantStepsRunInTheFrameTheyAreReached)
{
    std::vector<std::string> calls;
    auto call = [&](const char* name) { return CallFunc::create([&calls, name] { calls.push_back(name); }); };
    run(Sequence::create(call("first"), Hide::create(), call("second"), DelayTime::create(0.5f), call("third"),
                         DelayTime::create(0), Show::create(), call("last")));
    step(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(node()->isVisible());
    // The delay began at time 0, as the instants before it take no time, so 0.01 + 0.48 = 0.49 s
    // is still short of its end.
    step(0.48f);
    EXPECT_EQ(calls.size(), 2u);
    // Reaches 0.5 s. The zero-length delay uses no frame of its own, so everything after it runs
    // in this step too.
    step(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "last"}));
    EXPECT_TRUE(node()->isVisible());
    EXPECT_FALSE(running());
}

TEST_F(ActionTest, SequenceOfInstantsEndsInTheFirstFrame)
{
    int calls = 0;
    run(Sequence::create(CallFunc::create([&] { ++calls; }), CallFunc::create([&] { ++calls; })));
    // A step of no time is enough, since the whole sequence has no length.
    step(0);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(running());
}

TEST_F(ActionTest, CallBackGetsTheNodeAndMemberFunctionsBind)
{
    struct Listener : Node {
        static Listener* create() { return detail::autoreleased(new Listener()); }
        void ping() { ++pings; }
        void pingWith(Node* n) { from = n; }
        int pings = 0;
        Node* from = nullptr;
    };
    RefPtr<Listener> listener = Listener::create();
    Node* given = nullptr;
    run(Sequence::create(CallFunc::create([&](Node* n) { given = n; }),
                         CallFunc::create(listener.get(), &Listener::ping),
                         CallFunc::create(listener.get(), &Listener::pingWith)));
    // The member call-backs keep their object alive until the action goes.
    EXPECT_GT(listener->referenceCount(), 1u);
    step(0);
    EXPECT_EQ(given, node());
    EXPECT_EQ(listener->pings, 1);
    EXPECT_EQ(listener->from, node());
    // The action has ended, but the pool still holds it, and with it the listener. Draining leaves
    // the RefPtr as the one owner.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(listener->referenceCount(), 1u);
}

TEST_F(ActionTest, EmptyCallBackDoesNothing)
{
    // Invoking an empty std::function throws std::bad_function_call, so the action must get
    // through its step without calling it.
    run(CallFunc::create(std::function<void()>()));
    step(0);
    EXPECT_FALSE(running());
}

TEST_F(ActionTest, SameActionTwiceInASequenceRunsTwice)
{
    MoveBy* move = MoveBy::create(0.5f, {10, 0});
    // One object fills all three places, so it must start afresh from the current position each
    // time: 10, 20, 30.
    run(Sequence::create(move, move, move));
    step(1.5f);
    EXPECT_EQ(node()->getPositionX(), 30);
}

TEST_F(ActionTest, NullStepsAreLeftOut)
{
    Sequence* sequence = run(Sequence::create(MoveBy::create(0.5f, {10, 0}), nullptr, MoveBy::create(0.5f, {10, 0})));
    // The null is dropped and not kept as an empty step, so it does not count towards the size.
    EXPECT_EQ(sequence->size(), 2u);
    step(1);
    EXPECT_EQ(node()->getPositionX(), 20);
    // With nothing to repeat there is no action to build, and create returns null.
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

TEST_F(ActionTest, SequenceAcceptsAnyNumberOfSteps)
{
    std::vector<FiniteTimeAction*> steps;
    for (int i = 0; i < 25; ++i) steps.push_back(MoveBy::create(0.1f, {1, 0}));
    run(Sequence::create(steps));
    // One step covers all 25 moves of 0.1 s. The small tolerance below allows for float error
    // summed over them.
    step(2.5f);
    EXPECT_FALSE(running());
    EXPECT_NEAR(node()->getPositionX(), 25, 1e-4);
}

TEST_F(ActionTest, RepeatCarriesACallBackEveryRoundEvenInOneLongFrame)
{
    int calls = 0;
    run(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 5));
    // The five rounds need 0.5 s; the other 9.5 s must not start more.
    step(10);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(running());
}

TEST_F(ActionTest, RepeatForeverOfAnInstantActsOncePerFrame)
{
    int calls = 0;
    // An instant uses up no time, so repeating it until the frame's time is spent would not end.
    // One run per frame is the rule.
    run(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    for (int i = 0; i < 3; ++i) step(1.0f / 60);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, RepeatForeverOfRelativeStepsDoesNotDrift)
{
    // The wobble shape: +5, back, -5, back. Any lost or doubled step would leave it off 0.
    RotateBy* tilt = RotateBy::create(0.5f, 5);
    // The same tilt object serves as first and last step, so one cycle is four turns of 0.5 s, or
    // 2 s.
    run(RepeatForever::create(Sequence::create(tilt, tilt->reverse(), tilt->reverse(), tilt)));
    FrameSteps steps{0.016f, 0.05f, 0.1f, 0.007f};
    double now = 0;
    while (now < 200) {
        const float dt = steps.next();
        now += dt;
        step(dt);
        ASSERT_LE(std::fabs(node()->getRotation()), 5 + 1e-3) << "at " << now;
    }
    // Land exactly on a whole cycle.
    step(static_cast<float>(202 - now));
    // 202 s is 101 whole cycles, and a cycle adds up to 5 - 5 - 5 + 5 = 0.
    EXPECT_NEAR(node()->getRotation(), 0, 1e-3);
}

TEST_F(ActionTest, EasedSequenceEndsAtItsExactEnd)
{
    // An elastic-out curve overshoots and swings back before it settles, across a sequence that
    // holds a call-back. Only the final position is checked.
    run(EaseElasticOut::create(
        Sequence::create(MoveBy::create(0.5f, {10, 0}), CallFunc::create([] {}), MoveBy::create(0.5f, {0, 10}))));
    FrameSteps steps{1.0f / 60};
    for (int i = 0; i < 60; ++i) step(steps.next());
    EXPECT_FALSE(running());
    EXPECT_TRUE(node()->getPosition().fuzzyEquals({10, 10}, 1e-4f));
}

} // namespace
