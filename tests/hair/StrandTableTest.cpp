// The packed copy the salon's tools read of every strand: each change made through a strand's
// setters shows in its entry the next time a tool looks, for the first strand, a middle one and
// the last.
#include "hair/StrandTable.h"

#include "core/Hair.h"
#include "support/EngineFixture.h"

#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

#include <functional>

using namespace engine;

namespace {

bool sameShape(const HairTools::Shape& a, const HairTools::Shape& b)
{
    const auto same = [](const AffineTransform& x, const AffineTransform& y) {
        return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
    };
    return same(a.strandToGirl, b.strandToGirl) && same(a.layerToStrand, b.layerToStrand) && a.picture == b.picture &&
           a.pivot == b.pivot && a.size == b.size;
}

class StrandTableTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        for (int i = 0; i < 5; ++i)
            strands_.pushBack(Hair::create("hair", "Hair", "straight", false, 1, "", Color3B(212, 50, 25), 0, 0.75f,
                                           {0.2f * static_cast<float>(i), 0.9f}, i));
        table_.hold(strands_);
    }

    // The entry matches what the strand's nodes say now.
    ::testing::AssertionResult current(std::size_t i)
    {
        const StrandTable::Entry& entry = table_.entry(i);
        if (!sameShape(entry.shape, HairTools::shapeOf(*strands_.at(i))))
            return ::testing::AssertionFailure() << "a stale shape";
        if (entry.tint != strands_.at(i)->getStrandSprite()->getColor())
            return ::testing::AssertionFailure() << "a stale tint";
        return ::testing::AssertionSuccess();
    }

    RefVector<Hair> strands_;
    StrandTable table_;
};

TEST_F(StrandTableTest, EverySetterAToolReadsMarksTheStrand)
{
    struct Setter {
        const char* name;
        std::function<void(Hair&, int round)> apply;
    };
    const Setter setters[] = {
        {"size", [](Hair& s, int round) { s.setHairSize(0.3f + 0.1f * static_cast<float>(round)); }},
        {"rotation", [](Hair& s, int round) { s.setRotation(20.0f * static_cast<float>(round + 1)); }},
        {"tint", [](Hair& s, int round) { s.setTint(Color3B(10, static_cast<std::uint8_t>(40 * round), 200)); }},
        {"type", [](Hair& s, int round) { s.setHairType(round % 2 == 0 ? TypeHair::FullCurl : TypeHair::Straight); }},
    };
    for (const std::size_t i : {std::size_t(0), std::size_t(2), strands_.size() - 1}) {
        for (const Setter& setter : setters) {
            for (int round = 0; round < 3; ++round) {
                SCOPED_TRACE(std::string(setter.name) + " of strand " + std::to_string(i) + ", round " +
                             std::to_string(round));
                ASSERT_TRUE(current(i)); // read, so the entry is clean before the change
                setter.apply(*strands_.at(i), round);
                EXPECT_TRUE(current(i));
            }
        }
    }
}

TEST_F(StrandTableTest, ChangesToTheNodesThemselvesShowOnceAnnounced)
{
    ASSERT_TRUE(current(4));
    strands_.at(4)->getStrandLayer()->setSkewX(12);
    table_.invalidate();
    EXPECT_TRUE(current(4));
}

TEST_F(StrandTableTest, StrandsLetGoStopMarkingTheTable)
{
    RefPtr<Hair> kept(strands_.at(1));
    table_.hold(RefVector<Hair>());
    kept->setHairSize(0.5f); // must not write into the entries given up
    EXPECT_EQ(table_.size(), 0u);
}

} // namespace
