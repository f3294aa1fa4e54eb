/*
 * Checks the easing curves against a table of values, by running eased moves backwards, and by
 * easing a sequence with a curve that overshoots. A table row holds a factory that wraps whatever
 * inner action it is given, so the same rows serve both parameterised tests. A test hands the
 * action to run, lets time pass with step and reads the node's position.
 */
#include "ActionTestFixture.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"

#include <functional>
#include <string>

using namespace engine;

namespace {

using Make = std::function<ActionEase*(ActionInterval*)>;

// Progress may leave the range 0 to 1: BackOut's 1.0876975 at half time puts a node that moves 100
// points at about 108.77.
struct EaseCase {
    std::string name;
    Make make;
    float quarter; // the eased progress at t = 0.25
    float half;    // and at t = 0.5
};

// Values worked out by hand from the curves' formulas.
const std::vector<EaseCase> kEases{
    {"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.0641366f, -0.0876975f},
    {"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.8174097f, 1.0876975f},
    {"BackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, -0.0996818f, 0.5f},
    {"BounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.0273438f, 0.234375f},
    {"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.4726563f, 0.765625f},
    {"BounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, 0.1171875f, 0.5f},
    {"ElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, -0.0055243f, -0.015625f},
    {"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0.9116117f, 1.015625f},
    {"ElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }, -0.0078125f, 0.5f},
    {"ElasticOutLongPeriod", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.6f); }, 1.1530931f, 0.984375f},
    {"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.0761205f, 0.2928932f},
    {"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.3826834f, 0.7071068f},
    {"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.1464466f, 0.5f},
    {"RateIn", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.0625f, 0.25f},
    {"RateOut", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.5f, 0.7071068f},
    {"RateInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.125f, 0.5f},
    {"RateInOutCubic", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, 0.0625f, 0.5f},
};

class Easings : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

// Eases a one-second move of 100 points, so the x position is 100 times the eased progress.
TEST_P(Easings, StartMiddleAndEnd)
{
    const EaseCase& c = GetParam();
    ActionEase* ease = run(c.make(MoveBy::create(1, {100, 0})));
    EXPECT_FLOAT_EQ(ease->getDuration(), 1);
    step(0);
    EXPECT_EQ(node()->getPositionX(), 0);
    // step takes the time since the last step, not the time since the start: 0, 0.25, 0.25 and 0.5
    // add up to the full second.
    step(0.25f);
    EXPECT_NEAR(node()->getPositionX(), 100 * c.quarter, 1e-3);
    step(0.25f);
    EXPECT_NEAR(node()->getPositionX(), 100 * c.half, 1e-3);
    EXPECT_TRUE(running());
    step(0.5f);
    // Compared exactly, unlike the middle values: whatever the curve does on the way, it has to
    // land on the full move.
    EXPECT_EQ(node()->getPositionX(), 100);
    EXPECT_FALSE(running());
}

// The reverse retraces the eased motion: at s seconds into the reverse the node is where it
// was at d - s seconds into the original.
TEST_P(Easings, ReverseRetracesTheMotion)
{
    ActionEase* ease = run(GetParam().make(MoveBy::create(1, {100, 0})));
    std::vector<float> there;
    for (int i = 0; i < 10; ++i) {
        step(0.1f);
        there.push_back(node()->getPositionX());
    }
    // The reverse may start only after the forward run has ended, or both would move the node at
    // once.
    ASSERT_FALSE(running());
    run(ease->reverse());
    // there[i] holds the position at (i + 1) * 0.1 seconds. The reverse starts from there[9], so
    // its first step has to reach there[8], the position at 0.9 seconds, and its ninth there[0].
    // The tenth step, after the loop, returns to the start.
    for (int i = 8; i >= 0; --i) {
        step(0.1f);
        EXPECT_NEAR(node()->getPositionX(), there[static_cast<std::size_t>(i)], 1e-3) << "step " << i;
    }
    step(0.1f);
    EXPECT_NEAR(node()->getPositionX(), 0, 1e-4);
}

// The row names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, Easings, ::testing::ValuesIn(kEases), [](const auto& info) { return info.param.name; });

TEST(EaseCurves, UnusableParametersFallBackToTheDefaults)
{
    EXPECT_FLOAT_EQ(ease(EaseCurve::ElasticOut, 0.5f, 0), ease(EaseCurve::ElasticOut, 0.5f, kDefaultElasticPeriod));
    // A rate of -2 acts like a rate of 1, which is linear: 0.3 stays 0.3, where a rate of 2 would
    // give 0.09.
    EXPECT_FLOAT_EQ(ease(EaseCurve::RateIn, 0.3f, -2), 0.3f);
}

TEST(EaseCurves, NoInnerActionGivesNothing) { EXPECT_EQ(EaseSineInOut::create(nullptr), nullptr); }

// Under a curve that swings back, a sequence is taken back over steps it had left.
TEST_F(ActionTest, BackEasedSequenceFollowsTheCurveBothWays)
{
    run(EaseBackOut::create(Sequence::create(MoveBy::create(0.5f, {50, 0}), MoveBy::create(0.5f, {0, 50}))));
    // Works out the position from the eased progress p: the first half of the sequence moves along
    // x, the second along y. At t = 0.5, p is 1.0876975, so the node is expected at about (50,
    // 58.77), beyond the end point, and it then comes back to (50, 50).
    auto expected = [](float t) {
        const float p = ease(EaseCurve::BackOut, t, 0);
        return p <= 0.5f ? Point(100 * p, 0) : Point(50, 100 * (p - 0.5f));
    };
    for (int i = 1; i <= 20; ++i) {
        step(0.05f);
        // The cap keeps rounding from pushing the time past the end of the curve.
        const Point e = expected(std::min(i * 0.05f, 1.0f));
        EXPECT_TRUE(node()->getPosition().fuzzyEquals(e, 1e-3f))
            << "step " << i << ": " << node()->getPositionX() << "," << node()->getPositionY();
    }
    EXPECT_TRUE(node()->getPosition().fuzzyEquals({50, 50}, 1e-4f));
}

} // namespace
