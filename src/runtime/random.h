#pragma once
// Seeded random numbers, so that a replay with the same seed produces the same game.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace rt {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { set_seed(seed); }
    void set_seed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }
    std::uint32_t next_u32();
    // A whole number from lo to hi, both included (either order).
    int irandom_range(int lo, int hi);
    // A whole number from 0 to n, both included.
    int irandom(int n) { return irandom_range(0, n); }
    // A real in [0, n).
    double random(double n);
    double random_range(double lo, double hi) { return lo + random(hi - lo); }
    // True with probability p (0..1).
    bool chance(double p) { return random(1.0) < p; }
    template <class T> T choose(std::initializer_list<T> items) {
        std::vector<T> v(items);
        return v[static_cast<std::size_t>(irandom_range(0, static_cast<int>(v.size()) - 1))];
    }

  private:
    std::uint64_t seed_ = 1;
    std::uint64_t state_ = 0;
};

} // namespace rt
