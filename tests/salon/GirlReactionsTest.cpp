// The girl reacts to the child's finger in the salon: her pupils follow it within the sockets and
// glance back when it lifts, her mouth laughs under the dryer and gasps at the blades, and she
// breathes while she sits.
#include "SalonFixture.h"

#include "core/Girl.h"
#include "core/GirlFace.h"

using namespace engine;

namespace {

class GirlReactionsTest : public SalonFixture {
protected:
    const GirlFace& face() const { return game().getPlayer()->getCurrentCharacter()->getFace(); }
    Point pupils() const { return face().getPupils()->getPosition() - face().restingPupils(); }
    std::string mouth() const { return face().getLips()->getPictureName(); }
    Point eyes() const { return face().getEyeSocket()->getPosition(); }
};

TEST_F(GirlReactionsTest, PupilsFollowAFingerToEitherSideAndComeBackAfterTheLift)
{
    pick(5); // the comb
    const struct {
        const char* side;
        float dx;
    } sides[] = {{"left", -240}, {"right", 240}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.side);
        const Point held = eyes() + Point(side.dx, -20);
        down(held);
        step();
        move(held + Point(0, -10));
        step();
        // Turned all the way towards the finger, and no farther than the sockets let them.
        EXPECT_NEAR(pupils().x, side.dx < 0 ? -GirlFace::kPupilReachX : GirlFace::kPupilReachX, 0.5f);
        EXPECT_LT(pupils().y, 0);
        EXPECT_LE(std::fabs(pupils().y), GirlFace::kPupilReachY);
        up(held);
        advance(0.5f);
        EXPECT_NEAR(pupils().x, 0, 1e-3f);
        EXPECT_NEAR(pupils().y, 0, 1e-3f);
    }
    // A finger close to her eyes turns them only part of the way.
    down(eyes() + Point(30, 0));
    step();
    EXPECT_GT(pupils().x, 0);
    EXPECT_LT(pupils().x, GirlFace::kPupilReachX / 2);
    up(eyes() + Point(30, 0));
}

TEST_F(GirlReactionsTest, HerMouthLaughsUnderTheDryerGaspsAtTheBladesAndSmilesAfter)
{
    const std::string folder = "Characters/girl_1/";
    EXPECT_EQ(mouth(), folder + "lips-smile.png");
    const struct {
        const char* tool;
        int tag;
        const char* face;
    } tools[] = {{"dryer", 4, "lips-delighted.png"},
                 {"scissors", 6, "lips-surprised.png"},
                 {"trimmer", 7, "lips-surprised.png"}};
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.tool);
        pick(tool.tag);
        const Point from = root() + Point(-60, -40), to = root() + Point(60, -40);
        down(from);
        move(to);
        step();
        EXPECT_EQ(mouth(), folder + tool.face);
        up(to);
        step();
        EXPECT_EQ(mouth(), folder + "lips-smile.png");
    }
    // Under the dryer she keeps her eyes shut, and blinks again after it.
    pick(4);
    down(root());
    move(root() + Point(10, 0));
    step();
    EXPECT_TRUE(salon().getEyeBlink()->isVisible());
    up(root() + Point(10, 0));
    step();
    EXPECT_NE(salon().getEyeBlink()->getNumberOfRunningActions(), 0u);
}

TEST_F(GirlReactionsTest, SheBreathesAndLooksAboutWhileSheSits)
{
    Sprite* chest = face().getChest();
    ASSERT_NE(chest, nullptr);
    float lowest = chest->getScaleY(), highest = lowest, farthest = 0;
    for (int i = 0; i < 240; ++i) {
        step();
        lowest = std::min(lowest, chest->getScaleY());
        highest = std::max(highest, chest->getScaleY());
        // She looks about, within her sockets.
        farthest = std::max(farthest, std::fabs(pupils().x));
        ASSERT_LE(std::fabs(pupils().x), GirlFace::kPupilReachX);
        ASSERT_LE(std::fabs(pupils().y), GirlFace::kPupilReachY);
    }
    EXPECT_GT(farthest, 2);
    EXPECT_FLOAT_EQ(lowest, 1);
    EXPECT_GT(highest, 1.02f);
    EXPECT_LT(highest, 1.05f);
    EXPECT_FLOAT_EQ(chest->getScaleX(), 1);
}

} // namespace
