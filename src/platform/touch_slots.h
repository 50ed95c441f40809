#pragma once
// Which of the six touch points each finger (and the mouse) holds. The mouse always uses point 0, so the
// phone build plays on a desktop; fingers take the lowest free point.
#include <array>
#include <cstdint>

namespace platform {

class TouchSlots {
  public:
    static constexpr int count = 6;
    static constexpr std::int64_t mouse = INT64_MIN; // the key of the mouse; finger ids are the device's

    // The point for a new contact, or -1 when none is free (a seventh finger is ignored).
    int acquire(std::int64_t key);
    // The point a contact holds, or -1.
    int find(std::int64_t key) const;
    // Frees the contact's point and returns it, or -1 when it held none.
    int release(std::int64_t key);
    void clear() { used_.fill(false); }

  private:
    std::array<std::int64_t, count> keys_{};
    std::array<bool, count> used_{};
};

} // namespace platform
