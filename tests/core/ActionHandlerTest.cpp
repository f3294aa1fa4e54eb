/*
 * Runs the repeating scale and rotate actions from ActionHandler on a node in a running scene and
 * checks its pose at the turning points. advanceTo() steps the headless engine frame by frame and
 * notes the extremes it meets, so the tests also catch an overshoot between two checked moments.
 * Times are absolute, counted from the start of the fixture, and have to be passed in rising
 * order. The last test looks at the returned actions themselves instead of their motion.
 */
#include "core/ActionHandler.h"

#include "support/EngineFixture.h"

#include "engine/actions/ActionComposite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

class ActionHandlerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Scene* scene = Scene::create();
        director().runWithScene(scene);
        node_ = Node::create();
        scene->addChild(node_);
    }

    // Whole frames until the time since the start reaches `seconds`.
    void advanceTo(double seconds)
    {
        // The small tolerance absorbs the rounding of many added frame times, which could
        // otherwise cost one extra frame.
        while (now_ < seconds - 1e-6) {
            step();
            now_ += HeadlessEngine::kFrame;
            // Both axes are sampled, so an action that scaled only one of them unevenly would show
            // up in the range.
            lowest_ = std::min({lowest_, node_->getScaleX(), node_->getScaleY()});
            highest_ = std::max({highest_, node_->getScaleX(), node_->getScaleY()});
            widest_ = std::max(widest_, std::fabs(node_->getRotation()));
        }
    }
    // Forgets the extremes seen so far. The pulse test needs this after growing from 0, because
    // lowest_ would otherwise stay near 0 and fail the lower bound.
    void resetRange() { lowest_ = highest_ = node_->getScale(); }

    Node* node_ = nullptr;
    double now_ = 0;
    // The scale limits begin at 1, the scale of a node that has not been changed.
    float lowest_ = 1, highest_ = 1, widest_ = 0;
};

TEST_F(ActionHandlerTest, PulseGrowsFromNothingThenBreathes)
{
    node_->setScale(0);
    node_->runAction(ActionHandler::getRepeatingScaleAction(1, 0.9f, 1));
    // Growth is linear: half of the first one-second step brings the scale from 0 to 0.5.
    advanceTo(0.5);
    EXPECT_NEAR(node_->getScale(), 0.5f, 1e-3);
    advanceTo(1);
    EXPECT_NEAR(node_->getScale(), 1, 1e-4);
    resetRange();
    for (int cycle = 0; cycle < 5; ++cycle) {
        // After the first second spent growing, low points fall on even seconds and high points on
        // odd ones: the first cycle is checked at 2 and 3 s, the fifth at 10 and 11 s.
        advanceTo(2 + 2 * cycle);
        EXPECT_NEAR(node_->getScale(), 0.9f, 1e-4) << "cycle " << cycle;
        EXPECT_NEAR(node_->getScaleY(), 0.9f, 1e-4);
        advanceTo(3 + 2 * cycle);
        EXPECT_NEAR(node_->getScale(), 1, 1e-4) << "cycle " << cycle;
    }
    EXPECT_GE(lowest_, 0.9f - 1e-4);
    EXPECT_LE(highest_, 1 + 1e-4);
}

struct PulseCase {
    float duration, low, high;
};

class Pulses : public ActionHandlerTest, public ::testing::WithParamInterface<PulseCase> {};

// The title's (1, 0.97, 1), the buttons' (1, 0.9, 1) and the selection's (1, 1, 0.95): the
// first half goes to `high`, the second to `low`, two durations per cycle.
TEST_P(Pulses, AlternateBetweenHighAndLow)
{
    const PulseCase c = GetParam();
    node_->runAction(ActionHandler::getRepeatingScaleAction(c.duration, c.low, c.high));
    for (int cycle = 0; cycle < 3; ++cycle) {
        // With a duration of 0.5 s, the second cycle reaches its high at 0.5 * 3 = 1.5 s and its
        // low at 0.5 * 4 = 2 s.
        advanceTo(c.duration * (2 * cycle + 1));
        EXPECT_NEAR(node_->getScale(), c.high, 1e-4);
        advanceTo(c.duration * (2 * cycle + 2));
        EXPECT_NEAR(node_->getScale(), c.low, 1e-4);
    }
    EXPECT_GE(lowest_, std::min(c.low, c.high) - 1e-4);
    // The node starts at scale 1 before the first half begins, so 1 counts as allowed even if both
    // targets were lower.
    EXPECT_LE(highest_, std::max({c.low, c.high, 1.0f}) + 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Game, Pulses,
                         ::testing::Values(PulseCase{1, 0.97f, 1}, PulseCase{1, 0.9f, 1}, PulseCase{1, 1, 0.95f},
                                           PulseCase{0.5f, 0.5f, 2}));

struct WobbleCase {
    float duration, angle;
};

class Wobbles : public ActionHandlerTest, public ::testing::WithParamInterface<WobbleCase> {};

// Tilts to +angle, back to 0, to -angle, back to 0, one duration each.
TEST_P(Wobbles, TiltBothWaysAndComeBackToLevel)
{
    const WobbleCase c = GetParam();
    node_->runAction(ActionHandler::getRepeatingRotateAction(c.duration, c.angle));
    const float expected[] = {c.angle, 0, -c.angle, 0};
    // Twelve steps make three full cycles. Step 7, for example, reads entry (7 - 1) % 4 = 2, the
    // tilt to -angle, so drift from one cycle to the next would show.
    for (int quarter = 1; quarter <= 12; ++quarter) {
        advanceTo(c.duration * quarter);
        EXPECT_NEAR(node_->getRotation(), expected[(quarter - 1) % 4], 1e-3)
            << "after " << c.duration * quarter << " s";
    }
    // The absolute value is needed because one case passes -8, which tilts the other way first.
    EXPECT_LE(widest_, std::fabs(c.angle) + 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Game, Wobbles,
                         ::testing::Values(WobbleCase{1, 5}, WobbleCase{0.5f, 5}, WobbleCase{0.25f, -8}));

TEST_F(ActionHandlerTest, PlayButtonWobbleIsLevelAtTwoAndFourSeconds)
{
    node_->runAction(ActionHandler::getRepeatingRotateAction(1, 5));
    advanceTo(2);
    EXPECT_NEAR(node_->getRotation(), 0, 1e-4);
    advanceTo(4);
    EXPECT_NEAR(node_->getRotation(), 0, 1e-4);
    EXPECT_LE(widest_, 5 + 1e-4);
}

TEST_F(ActionHandlerTest, EveryCallBuildsANewAutoreleasedAction)
{
    RepeatForever* first = ActionHandler::getRepeatingScaleAction(1, 0.9f, 1);
    RepeatForever* second = ActionHandler::getRepeatingScaleAction(1, 0.9f, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    // The single reference is the one the autorelease pool will give up, so a caller that wants to
    // keep the action has to retain it or run it on a node.
    EXPECT_EQ(first->referenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::shared().contains(first));
    RepeatForever* wobble = ActionHandler::getRepeatingRotateAction(1, 5);
    ASSERT_NE(wobble, nullptr);
    auto* cycle = dynamic_cast<Sequence*>(wobble->getInnerAction());
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(cycle->size(), 4u);
    // Four steps of one second each: out, back, out to the other side and back.
    EXPECT_FLOAT_EQ(cycle->getDuration(), 4);
}

} // namespace
