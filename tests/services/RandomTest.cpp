#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The C library of this machine is the reference for both contracts. The widest seed passes
// only its low 32 bits where long has no more (32-bit ARM), as it does to the C library there.
const long long kLcgSeeds[] = {0, 1, 42, -1, 0x7FFFFFFFLL, 0x123456789ABCLL};
const unsigned kRandSeeds[] = {0u, 1u, 2u, 12345u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
constexpr int kDraws = 5000;

TEST(RandomTest, Lrand48MatchesTheCLibraryForTheSameSeed)
{
    for (long long wide : kLcgSeeds) {
        const long seed = static_cast<long>(wide);
        SCOPED_TRACE(seed);
        engine::Lrand48 ours(seed);
        ::srand48(seed);
        for (int i = 0; i < kDraws; ++i) ASSERT_EQ(ours.lrand48(), ::lrand48()) << "draw " << i;
    }
}

TEST(RandomTest, Lrand48ResultsAreNonNegative31BitNumbers)
{
    engine::Lrand48 ours(7);
    for (int i = 0; i < kDraws; ++i) {
        long value = ours.lrand48();
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 1LL << 31);
    }
}

TEST(RandomTest, RandMatchesTheCLibraryForTheSameSeed)
{
    for (unsigned seed : kRandSeeds) {
        SCOPED_TRACE(seed);
        engine::Rand ours(seed);
        ::srand(seed);
        for (int i = 0; i < kDraws; ++i) ASSERT_EQ(ours.rand(), ::rand()) << "draw " << i;
    }
    EXPECT_EQ(engine::Rand::kMax, RAND_MAX);
}

TEST(RandomTest, UnseededGeneratorsStartWhereTheCLibraryStarts)
{
    engine::Rand rand;
    ::srand(1); // the C library's rand starts as if seeded with 1
    EXPECT_EQ(rand.rand(), ::rand());
    // lrand48 before any srand48 starts from a zero state in the C library; the first result
    // of X = 0 is (0xB >> 17) = 0, then the sequence follows from X = 0xB.
    engine::Lrand48 lcg;
    EXPECT_EQ(lcg.lrand48(), 0);
    EXPECT_EQ(lcg.lrand48(), static_cast<long>(((0x5DEECE66DULL * 0xB + 0xB) & ((1ULL << 48) - 1)) >> 17));
}

TEST(RandomTest, TheSharedSourceRepeatsAfterReseeding)
{
    auto& source = engine::Random::shared();
    source.srand48(99);
    source.srand(99);
    const long first48 = source.lrand48();
    const int firstRand = source.rand();
    const float unit = source.random01();
    EXPECT_GE(unit, 0.0f);
    EXPECT_LE(unit, 1.0f);
    source.srand48(99);
    source.srand(99);
    EXPECT_EQ(source.lrand48(), first48);
    EXPECT_EQ(source.rand(), firstRand);
    EXPECT_EQ(source.random01(), unit);
}

// Start-up seeds a source nobody seeded, differently each time, and leaves a seeded one alone.
TEST(RandomTest, StartUpSeedsOnlyASourceTheHostLeftUnseeded)
{
    const auto draws = [](engine::Random& source) {
        std::vector<long> out;
        for (int i = 0; i < 4; ++i) out.push_back(source.lrand48() ^ (static_cast<long>(source.rand()) << 1));
        return out;
    };
    engine::Random first, second, unseeded;
    EXPECT_TRUE(first.seedUnlessSeeded());
    EXPECT_TRUE(second.seedUnlessSeeded());
    const std::vector<long> fromFirst = draws(first);
    EXPECT_NE(fromFirst, draws(second));
    EXPECT_NE(fromFirst, draws(unseeded));

    for (const auto& seed : {std::function<void(engine::Random&)>([](engine::Random& r) { r.seed(7); }),
                             std::function<void(engine::Random&)>([](engine::Random& r) { r.srand48(7); }),
                             std::function<void(engine::Random&)>([](engine::Random& r) { r.srand(7); })}) {
        engine::Random host, again;
        seed(host);
        seed(again);
        EXPECT_FALSE(host.seedUnlessSeeded());
        EXPECT_EQ(draws(host), draws(again));
    }
}

} // namespace
