#pragma once

#include <array>
#include <cstdint>

namespace engine {

// The 48-bit linear congruential generator of POSIX lrand48/srand48:
// X(n+1) = (0x5DEECE66D * X(n) + 0xB) mod 2^48, each result the top 31 bits of X.
class Lrand48 {
public:
    // Unseeded it starts from X = 0, as the C library does.
    Lrand48() = default;
    explicit Lrand48(long seed) { srand48(seed); }

    // X becomes the low 32 bits of the seed in its high half and 0x330E below.
    void srand48(long seed);
    // Non-negative, 0 .. 2^31 - 1.
    long lrand48();

private:
    std::uint64_t state_ = 0;
};

// The C library's rand/srand: the additive feedback generator x(i) = x(i-3) + x(i-31) over
// 34 seeded words, the first 310 results discarded, each result the word shifted right once.
class Rand {
public:
    static constexpr int kMax = 2147483647;

    Rand() { srand(1); }
    explicit Rand(unsigned seed) { srand(seed); }

    void srand(unsigned seed);
    // 0 .. kMax.
    int rand();

private:
    static constexpr int kWords = 31;
    static constexpr int kLag = 3;

    std::array<std::uint32_t, kWords> words_{};
    int front_ = 0;
};

// The seedable random source every engine and game feature draws from, so a seeded run repeats
// exactly. Not thread-safe: the game uses it on the main thread only.
class Random {
public:
    static Random& shared();

    // Either seed counts as the host's: start-up then leaves the source as it is.
    void srand48(long seed)
    {
        lcg_.srand48(seed);
        seeded_ = true;
    }
    long lrand48() { return lcg_.lrand48(); }
    void srand(unsigned seed)
    {
        additive_.srand(seed);
        seeded_ = true;
    }
    // Both generators from one number: a run that repeats exactly (a test, --seed).
    void seed(long seed);
    // At start-up, unless a seed was set: both generators from the clock and the system's
    // entropy, so that no two starts draw alike (the parental gate's question above all).
    // True when it seeded.
    bool seedUnlessSeeded();
    int rand() { return additive_.rand(); }

    // rand() scaled to 0..1 and to -1..1, both ends included.
    float random01() { return static_cast<float>(rand()) / static_cast<float>(Rand::kMax); }
    float randomMinus1To1() { return random01() * 2.0f - 1.0f; }

private:
    Lrand48 lcg_;
    Rand additive_;
    bool seeded_ = false;
};

} // namespace engine
