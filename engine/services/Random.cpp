#include "engine/services/Random.h"

#include "engine/services/Services.h"

#include <chrono>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::uint64_t kLcgMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kLcgIncrement = 0xBULL;
constexpr std::uint64_t kLcgMask = (1ULL << 48) - 1;
constexpr std::uint64_t kLcgSeedLow = 0x330EULL;
constexpr int kRandDiscarded = 310;

// Bytes of the kernel's entropy; zeros when there is none to be had.
std::uint64_t entropy()
{
    std::uint64_t bits = 0;
    if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        if (::read(fd, &bits, sizeof bits) != static_cast<ssize_t>(sizeof bits)) bits = 0;
        ::close(fd);
    }
    return bits;
}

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

void Random::seed(long seed)
{
    srand48(seed);
    srand(static_cast<unsigned>(seed));
}

bool Random::seedUnlessSeeded()
{
    if (seeded_) return false;
    // The clock alone would do on most starts; the entropy keeps two starts in one tick apart.
    const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                     static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::uint64_t mixed = entropy() ^ now ^ (now >> 32);
    lcg_.srand48(static_cast<long>(mixed & 0x7FFFFFFF));
    additive_.srand(static_cast<unsigned>(mixed >> 32));
    return true;
}

Random& Random::shared() { return Services::shared().random(); }

} // namespace engine
