/*
 * Finds, claims and frees points in two parallel arrays; a key counts only while its used_ flag is
 * set, so release can leave the old key behind.
 */
#include "platform/touch_slots.h"

namespace platform {

int TouchSlots::find(std::int64_t key) const {
    for (int i = 0; i < count; ++i)
        if (used_[i] && keys_[i] == key) return i;
    return -1;
}

int TouchSlots::acquire(std::int64_t key) {
    // Pressing again returns the point already held, so no key takes two.
    if (int held = find(key); held >= 0) return held;
    if (key == mouse) {
        if (used_[0]) return -1;
        used_[0] = true;
        keys_[0] = key;
        return 0;
    }
    for (int i = 0; i < count; ++i)
        if (!used_[i]) {
            used_[i] = true;
            keys_[i] = key;
            return i;
        }
    return -1;
}

int TouchSlots::release(std::int64_t key) {
    int i = find(key);
    if (i >= 0) used_[i] = false;
    return i;
}

} // namespace platform
