#include "engine/services/Random.h"

#include "engine/services/Services.h"

namespace engine {

namespace {

constexpr std::uint64_t kLcgMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kLcgIncrement = 0xBULL;
constexpr std::uint64_t kLcgMask = (1ULL << 48) - 1;
constexpr std::uint64_t kLcgSeedLow = 0x330EULL;
constexpr int kRandDiscarded = 310;

} // namespace

void Lrand48::srand48(long seed) { state_ = ((static_cast<std::uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | kLcgSeedLow; }

long Lrand48::lrand48()
{
    state_ = (kLcgMultiplier * state_ + kLcgIncrement) & kLcgMask;
    return static_cast<long>(state_ >> 17);
}

void Rand::srand(unsigned seed)
{
    // The seed words follow x(i) = 16807 * x(i-1) mod (2^31 - 1), computed by Schrage's method
    // so nothing overflows; a zero seed would give all zeros and counts as one.
    // Seeds above 2^31 are negative words here, exactly as in the C library.
    std::int32_t word = static_cast<std::int32_t>(seed == 0 ? 1u : seed);
    words_[0] = static_cast<std::uint32_t>(word);
    for (int i = 1; i < kWords; ++i) {
        std::int64_t hi = word / 127773;
        std::int64_t lo = word % 127773;
        word = static_cast<std::int32_t>(16807 * lo - 2836 * hi);
        if (word < 0) word += 2147483647;
        words_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(word);
    }
    // Words 31..33 repeat words 0..2, which is where the ring already holds them.
    front_ = kLag;
    for (int i = 0; i < kRandDiscarded; ++i) rand();
}

int Rand::rand()
{
    // The ring holds the last 31 words; the slot of x(i-31) receives x(i).
    auto& slot = words_[static_cast<std::size_t>(front_)];
    slot += words_[static_cast<std::size_t>((front_ + kWords - kLag) % kWords)];
    front_ = (front_ + 1) % kWords;
    return static_cast<int>(slot >> 1);
}

Random& Random::shared() { return Services::shared().random(); }

} // namespace engine
