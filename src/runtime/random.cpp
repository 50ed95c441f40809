/*
 * Advances a 64-bit state once per number, and the ranges and reals are built on that one step, so
 * a result depends only on the seed and on how many numbers were drawn before.
 */
#include "runtime/random.h"

namespace rt {

void Random::set_seed(std::uint64_t seed) {
    seed_ = seed;
    state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
}

// PCG-style generator: the same sequence on every compiler and machine.
std::uint32_t Random::next_u32() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + 1442695040888963407ull;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::irandom_range(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    // Worked out in 64 bits because the full int range has 2^32 values, too many for an int. From
    // 1 to 6 the span is 6.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<std::int64_t>(next_u32() % span));
}

double Random::random(double n) {
    return n * (next_u32() / 4294967296.0);
}

} // namespace rt
