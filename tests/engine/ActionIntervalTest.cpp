/*
 * Checks timed actions against tables: the values a node shows at given fractions of the duration,
 * whether a reverse brings the node back, and which actions have no reverse. A row of the first
 * table joins a factory for the action with a function that prepares the node and a reader that
 * turns some of its properties into a list of floats, so one test body can compare positions,
 * colours and visibility alike. Single tests then cover odd durations, interruption and cloning.
 * Actions are handed to run, and time passes through step.
 */
#include "ActionTestFixture.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/nodes/Sprite.h"

#include <functional>
#include <string>

using namespace engine;

namespace {

using Values = std::vector<float>;
using Reader = std::function<Values(const Node&)>;

// The readers fix the order of the values: a probe's expected list is compared with the result
// index by index.
const Reader kPosition = [](const Node& n) { return Values{n.getPositionX(), n.getPositionY()}; };
const Reader kScale = [](const Node& n) { return Values{n.getScaleX(), n.getScaleY()}; };
const Reader kRotation = [](const Node& n) { return Values{n.getRotation()}; };
const Reader kSkew = [](const Node& n) { return Values{n.getSkewX(), n.getSkewY()}; };
// The byte is read as a float, so rounding shows: halfway between 0 and 255 is 127.5, and the rows
// expect 128. The fade rows also show fixed starting points: FadeIn begins at 0 on an opaque
// sprite, and FadeOut at 255 although the sprite was prepared with 10.
const Reader kOpacity = [](const Node& n) { return Values{float(n.getOpacity())}; };
const Reader kColor = [](const Node& n) {
    Color3B c = n.getColor();
    return Values{float(c.r), float(c.g), float(c.b)};
};
// Visibility becomes 1 or 0 to fit the float lists. A blink hides the node for its first half and
// shows it for the second: with two blinks, fraction 0.3 is 0.6 of the first one, so visible, and
// 0.6 is 0.2 of the second, so hidden. At the end the node gets back the visibility it had before.
const Reader kVisible = [](const Node& n) { return Values{n.isVisible() ? 1.0f : 0.0f}; };

// Within a case the fractions have to rise, because the test steps forward by the difference
// between neighbours.
struct Probe {
    float fraction; // of the duration
    Values expected;
};

// prepare sets the node up before the action starts, and make builds the action inside the test,
// so the table itself holds no live actions.
struct Case {
    std::string name;
    std::function<void(Node&)> prepare;
    std::function<FiniteTimeAction*()> make;
    Reader read;
    std::vector<Probe> probes;
};

// With a duration other than 1, an action that mistook elapsed seconds for progress would fail:
// halfway through, 1 second has passed but the progress is 0.5.
constexpr float kDuration = 2;

std::vector<Case> cases()
{
    // Builds a prepare function. The coordinates are captured by value because the inner lambda
    // outlives this call.
    auto at = [](float x, float y) { return [x, y](Node& n) { n.setPosition(x, y); }; };
    auto nothing = [](Node&) {};
    // Two control points and then the end point, all relative to the start. Halfway, the points
    // weigh 3/8, 3/8 and 1/8, which gives (50, 75); from a start of (10, 10) that is the expected
    // (60, 85).
    const BezierConfig arch{{0, 100}, {100, 100}, {100, 0}};
    // In the RotateTo rows the node takes the shorter way and its angle is not wrapped afterwards:
    // from 0 to 270 it turns back to -90, and from 170 to -170 it goes on through 180 to 190. An
    // exact half turn goes clockwise, so a target of -180 ends at 180.
    return {
        {"MoveBy",
         at(5, 5),
         [] {
             return MoveBy::create(kDuration, {10, 20});
         },
         kPosition,
         {{0, {5, 5}}, {0.5f, {10, 15}}, {1, {15, 25}}}},
        {"MoveTo",
         at(5, 5),
         [] {
             // The target is absolute: from (5, 5) it gives the same path as the MoveBy row, whose
             // offset is (10, 20).
             return MoveTo::create(kDuration, {15, 25});
         },
         kPosition,
         {{0, {5, 5}}, {0.5f, {10, 15}}, {1, {15, 25}}}},
        {"ScaleBy",
         [](Node& n) { n.setScale(2); },
         [] { return ScaleBy::create(kDuration, 3); },
         kScale,
         {{0, {2, 2}}, {0.5f, {4, 4}}, {1, {6, 6}}}},
        {"ScaleByXY",
         [](Node& n) { n.setScale(1, 2); },
         [] { return ScaleBy::create(kDuration, 2, 0.5f); },
         kScale,
         {{0, {1, 2}}, {0.5f, {1.5f, 1.5f}}, {1, {2, 1}}}},
        {"ScaleTo",
         nothing,
         [] { return ScaleTo::create(kDuration, 0.5f); },
         kScale,
         {{0, {1, 1}}, {0.5f, {0.75f, 0.75f}}, {1, {0.5f, 0.5f}}}},
        {"ScaleToXY",
         [](Node& n) { n.setScale(0); },
         [] { return ScaleTo::create(kDuration, 2, 3); },
         kScale,
         {{0, {0, 0}}, {0.5f, {1, 1.5f}}, {1, {2, 3}}}},
        {"RotateBy",
         [](Node& n) { n.setRotation(10); },
         [] { return RotateBy::create(kDuration, 90); },
         kRotation,
         {{0, {10}}, {0.5f, {55}}, {1, {100}}}},
        {"RotateToTakesTheShortWay",
         nothing,
         [] { return RotateTo::create(kDuration, 270); },
         kRotation,
         {{0, {0}}, {0.5f, {-45}}, {1, {-90}}}},
        {"RotateToAcrossTheHalfTurn",
         [](Node& n) { n.setRotation(170); },
         [] { return RotateTo::create(kDuration, -170); },
         kRotation,
         {{0, {170}}, {0.5f, {180}}, {1, {190}}}},
        {"RotateToHalfTurnGoesClockwise",
         nothing,
         [] { return RotateTo::create(kDuration, -180); },
         kRotation,
         {{0.5f, {90}}, {1, {180}}}},
        {"SkewBy",
         [](Node& n) {
             // Both skews start at 5, so halfway they have gained half the offsets: 5 + 5 = 10 and
             // 5 - 10 = -5.
             n.setSkewX(5);
             n.setSkewY(5);
         },
         [] { return SkewBy::create(kDuration, 10, -20); },
         kSkew,
         {{0, {5, 5}}, {0.5f, {10, -5}}, {1, {15, -15}}}},
        {"SkewTo",
         [](Node& n) { n.setSkewX(10); },
         [] { return SkewTo::create(kDuration, 30, 40); },
         kSkew,
         {{0, {10, 0}}, {0.5f, {20, 20}}, {1, {30, 40}}}},
        {"JumpBy",
         nothing,
         [] {
             // Two jumps share the duration, so the node is at the full height of 50 at fractions
             // 0.25 and 0.75 and back on the ground at 0.5.
             return JumpBy::create(kDuration, {100, 0}, 50, 2);
         },
         kPosition,
         {{0, {0, 0}}, {0.25f, {25, 50}}, {0.5f, {50, 0}}, {0.75f, {75, 50}}, {1, {100, 0}}}},
        {"JumpTo",
         nothing,
         [] {
             // The jump height is added to the straight line towards the target: halfway y is 20
             // from the line plus 10 from the jump, which makes 30.
             return JumpTo::create(kDuration, {100, 40}, 10, 1);
         },
         kPosition,
         {{0, {0, 0}}, {0.5f, {50, 30}}, {1, {100, 40}}}},
        {"BezierBy",
         at(10, 10),
         [arch] { return BezierBy::create(kDuration, arch); },
         kPosition,
         {{0, {10, 10}}, {0.5f, {60, 85}}, {1, {110, 10}}}},
        {"BezierTo",
         at(10, 10),
         [] {
             // These are the points of arch moved by the start position (10, 10), so the absolute
             // form has to pass through the same places as the BezierBy row.
             return BezierTo::create(kDuration, {{10, 110}, {110, 110}, {110, 10}});
         },
         kPosition,
         {{0, {10, 10}}, {0.5f, {60, 85}}, {1, {110, 10}}}},
        {"FadeTo",
         nothing,
         [] { return FadeTo::create(kDuration, 55); },
         kOpacity,
         {{0, {255}}, {0.5f, {155}}, {1, {55}}}},
        {"FadeInStartsFromNothing",
         nothing,
         [] { return FadeIn::create(kDuration); },
         kOpacity,
         {{0, {0}}, {0.5f, {128}}, {1, {255}}}},
        {"FadeOut",
         [](Node& n) { n.setOpacity(10); },
         [] { return FadeOut::create(kDuration); },
         kOpacity,
         {{0, {255}}, {0.5f, {128}}, {1, {0}}}},
        {"TintTo",
         nothing,
         [] {
             // Channels move separately and are rounded: halfway, red is 127.5 and becomes 128,
             // green is 177.5 and becomes 178, and blue stays at 255.
             return TintTo::create(kDuration, {0, 100, 255});
         },
         kColor,
         {{0, {255, 255, 255}}, {0.5f, {128, 178, 255}}, {1, {0, 100, 255}}}},
        {"Blink",
         nothing,
         [] { return Blink::create(kDuration, 2); },
         kVisible,
         {{0.1f, {0}}, {0.3f, {1}}, {0.6f, {0}}, {0.8f, {1}}, {1, {1}}}},
        {"BlinkOfAHiddenNodeEndsHidden",
         [](Node& n) { n.setVisible(false); },
         [] { return Blink::create(kDuration, 1); },
         kVisible,
         {{0.75f, {1}}, {1, {0}}}},
        {"DelayTime",
         at(1, 2),
         [] { return DelayTime::create(kDuration); },
         kPosition,
         {{0, {1, 2}}, {0.5f, {1, 2}}, {1, {1, 2}}}},
    };
}

class IntervalActions : public ActionTest, public ::testing::WithParamInterface<Case> {};

TEST_P(IntervalActions, StartMiddleAndEnd)
{
    const Case& c = GetParam();
    // A sprite, not a plain node, because the fade rows need a node whose opacity the action can
    // change.
    RefPtr<Sprite> sprite = Sprite::create();
    c.prepare(*sprite);
    FiniteTimeAction* action = run(c.make(), sprite.get());
    ASSERT_FLOAT_EQ(action->getDuration(), kDuration);
    float now = 0;
    for (const Probe& probe : c.probes) {
        // Probes are given as points in time but step wants a difference, so now remembers how far
        // the action has come. A first probe at 0 makes a step of 0, which starts the action
        // without moving it on.
        step(probe.fraction * kDuration - now);
        now = probe.fraction * kDuration;
        Values got = c.read(*sprite);
        // Ends the test on a length mismatch, since the loop below indexes both lists.
        ASSERT_EQ(got.size(), probe.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], probe.expected[i], 1e-3) << "at " << probe.fraction << ", value " << i;
        // The action has to be running before the end and gone exactly at fraction 1, neither a
        // step early nor late.
        EXPECT_EQ(running(sprite.get()), probe.fraction < 1) << "at " << probe.fraction;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, IntervalActions, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

// Runs `action`, then `undo` on the same node, and expects the node where it began.
struct ReverseCase {
    std::string name;
    std::function<FiniteTimeAction*()> make;
};

class ReverseActions : public ActionTest, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(ReverseActions, UndoesTheAction)
{
    RefPtr<Sprite> sprite = Sprite::create();
    // The starting values differ from the defaults, so a reverse that merely reset the node would
    // fail. Opacity starts at 0 to give FadeIn something to change and its reverse a value to
    // return to.
    sprite->setPosition(3, 4);
    sprite->setScale(1.5f);
    sprite->setRotation(20);
    sprite->setOpacity(0);
    auto snapshot = [&] {
        return Values{sprite->getPositionX(), sprite->getPositionY(),      sprite->getScaleX(),
                      sprite->getScaleY(),    sprite->getRotation(),       sprite->getSkewX(),
                      sprite->getSkewY(),     float(sprite->getOpacity()), sprite->isVisible() ? 1.0f : 0.0f};
    };
    const Values before = snapshot();
    FiniteTimeAction* action = GetParam().make();
    // The reverse is made before the action has run, so it cannot depend on values picked up
    // during the run.
    FiniteTimeAction* undo = action->reverse();
    ASSERT_NE(undo, nullptr);
    EXPECT_FLOAT_EQ(undo->getDuration(), action->getDuration());
    run(action, sprite.get());
    // The extra 0.01 seconds covers rounding in the duration, and it gives Hide, which takes no
    // time, a step that is not zero.
    step(action->getDuration() + 0.01f);
    // Guards against an empty pass: if the action changed nothing, any reverse that did nothing
    // would look right.
    EXPECT_NE(snapshot(), before);
    run(undo, sprite.get());
    step(undo->getDuration() + 0.01f);
    const Values after = snapshot();
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(after[i], before[i], 1e-3) << "value " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReverseActions,
    ::testing::Values(ReverseCase{"MoveBy",
                                  [] {
                                      return MoveBy::create(1, {10, -5});
                                  }},
                      ReverseCase{"ScaleBy", [] { return ScaleBy::create(1, 2, 4); }},
                      ReverseCase{"RotateBy", [] { return RotateBy::create(1, -75); }},
                      ReverseCase{"SkewBy", [] { return SkewBy::create(1, 15, 25); }},
                      ReverseCase{"JumpBy",
                                  [] {
                                      return JumpBy::create(1, {40, 10}, 30, 3);
                                  }},
                      ReverseCase{"BezierBy",
                                  [] {
                                      return BezierBy::create(1, {{0, 50}, {80, 20}, {60, -10}});
                                  }},
                      ReverseCase{"FadeIn", [] { return FadeIn::create(1); }},
                      ReverseCase{"Hide", [] { return Hide::create(); }},
                      ReverseCase{
                          "Sequence",
                          [] {
                              return Sequence::create(MoveBy::create(0.5f, {10, 0}), RotateBy::create(0.25f, 30));
                          }},
                      ReverseCase{"Spawn",
                                  [] {
                                      // The parts differ in length, so the move is over while the
                                      // scaling still runs; the reverse has to undo both within
                                      // the same total time.
                                      return Spawn::create(MoveBy::create(0.5f, {10, 0}), ScaleBy::create(1, 2));
                                  }},
                      ReverseCase{"Repeat",
                                  [] {
                                      // Three rounds of 7 points move the node by 21, so the
                                      // reverse has to repeat as well: a single round back would
                                      // leave it 14 points off.
                                      return Repeat::create(MoveBy::create(0.25f, {0, 7}), 3);
                                  }},
                      ReverseCase{"Ease",
                                  [] {
                                      return EaseBackOut::create(MoveBy::create(1, {30, 30}));
                                  }}),
    [](const auto& info) { return info.param.name; });

// An absolute action knows its target but not where the node started, so there is nothing to go
// back to and reverse returns null. ScaleBy with a factor of 0 is in the list because no factor
// can undo it, and one part without a reverse leaves the whole sequence without one.
TEST(ActionReverse, AbsoluteActionsHaveNone)
{
    const std::vector<FiniteTimeAction*> absolute{
        MoveTo::create(1, {}),       ScaleTo::create(1, 2),
        RotateTo::create(1, 3),      SkewTo::create(1, 1, 1),
        JumpTo::create(1, {}, 1, 1), BezierTo::create(1, {}),
        FadeTo::create(1, 7),        TintTo::create(1, {1, 2, 3}),
        ScaleBy::create(1, 0),       Sequence::create(MoveBy::create(1, {}), MoveTo::create(1, {}))};
    for (FiniteTimeAction* action : absolute) EXPECT_EQ(action->reverse(), nullptr);
    // These actions are never run on a node; draining the pool releases them, so it has to come
    // after the loop that uses them.
    AutoreleasePool::shared().drain();
}

// BezierBy's reverse travels the same curve: halfway back is where halfway there was.
TEST_F(ActionTest, BezierReverseRetracesTheCurve)
{
    BezierBy* there = BezierBy::create(1, {{0, 50}, {80, 20}, {60, -10}});
    run(there);
    step(0.25f);
    const Point quarter = node()->getPosition();
    // Steps well past the end of the one-second curve, so the reverse starts from the end point.
    step(1);
    run(there->reverse());
    // 0.75 seconds into the reverse corresponds to 0.25 seconds into the original. A reverse that
    // took another curve to the same start would pass an end-point check but fail here.
    step(0.75f);
    EXPECT_TRUE(node()->getPosition().fuzzyEquals(quarter, 1e-3f));
}

TEST_F(ActionTest, ZeroDurationActionEndsAtItsFirstStep)
{
    run(MoveBy::create(0, {5, 6}));
    // Even a step of 0 has to finish the action at its full offset, although progress cannot be
    // worked out as 0 divided by 0.
    step(0);
    EXPECT_EQ(node()->getPosition(), Point(5, 6));
    EXPECT_FALSE(running());
}

TEST_F(ActionTest, NegativeDurationCountsAsZero)
{
    MoveBy* move = run(MoveBy::create(-1, {5, 0}));
    // The duration is stored as 0, not -1, so one frame of 1/60 second completes the whole move.
    EXPECT_EQ(move->getDuration(), 0);
    step(1.0f / 60);
    EXPECT_EQ(node()->getPositionX(), 5);
}

TEST_F(ActionTest, FadeOnANodeWithoutOpacityIsATimerThatChangesNothing)
{
    // The fixture's plain node ignores opacity, so it stays at 255, but the action still lasts its
    // full second. Whatever is timed to follow such a fade therefore keeps its timing.
    run(FadeOut::create(1));
    step(0.5f);
    EXPECT_EQ(node()->getOpacity(), 255);
    EXPECT_TRUE(running());
    step(0.5f);
    EXPECT_FALSE(running());
}

TEST_F(ActionTest, BlinkCutShortShowsTheNodeAgain)
{
    Blink* blink = run(Blink::create(1, 1));
    // One blink in one second hides the node for the first half, so 0.25 seconds falls in the
    // hidden part.
    step(0.25f);
    EXPECT_FALSE(node()->isVisible());
    // Removing the action has to restore visibility, or a node whose blink was cut short here
    // would stay invisible.
    manager_.removeAction(blink);
    EXPECT_TRUE(node()->isVisible());
}

TEST_F(ActionTest, CloneRunsLikeTheOriginalOnAnotherNode)
{
    RefPtr<Node> other = Node::create();
    Sequence* original = Sequence::create(MoveBy::create(1, {10, 0}), JumpBy::create(1, {0, 0}, 20, 1));
    run(original);
    // The clone is made after the original has been given its node, so it must not carry that
    // target over or share the progress.
    run(original->clone(), other.get());
    // Five steps of 0.3 make 1.5 seconds, which passes the change from move to jump at 1 second.
    // Both sequences therefore have to switch parts on their own, and exact equality is expected
    // because they receive the same steps.
    for (int i = 0; i < 5; ++i) {
        step(0.3f);
        EXPECT_EQ(other->getPosition(), node()->getPosition());
    }
}

} // namespace
