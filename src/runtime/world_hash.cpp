/*
 * Folds a world's room name, optionally its frame number, and the fields of its live entities into
 * one 64-bit value. Both public functions go through hash_of, which feeds a fresh hasher in a
 * fixed order. The result depends on that order, so hashes stored earlier stop matching once a
 * field is added, dropped or moved.
 */
#include "runtime/world_hash.h"

#include "runtime/world.h"

#include <bit>
#include <string>

namespace rt {

namespace {

class Fnv1a {
  public:
    // Continues from the state the previous call left; the multiplication wraps modulo 2^64, which
    // FNV-1a relies on.
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 0x100000001b3ull;
        }
    }
    void number(double v) {
        if (v == 0) v = 0; // -0 and +0 are the same state
        // Hashes the exact bit pattern, so doubles differing only in the last place hash apart.
        auto bits = std::bit_cast<std::uint64_t>(v);
        bytes(&bits, sizeof bits);
    }
    void integer(std::int64_t v) { bytes(&v, sizeof v); }
    void text(const std::string& s) {
        integer(static_cast<std::int64_t>(s.size())); // length first, so "ab"+"c" differs from "a"+"bc"
        bytes(s.data(), s.size());
    }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

std::uint64_t hash_of(const World& w, bool with_frame) {
    Fnv1a h;
    h.text(w.room_name());
    if (with_frame) h.integer(w.frame_number());
    for (const Entity* e : w.live_entities()) {
        h.text(e->type_name());
        h.integer(e->active() ? 1 : 0); // a frozen scene hashes apart from a running one
        h.number(e->x);
        h.number(e->y);
        h.number(e->hspeed);
        h.number(e->vspeed);
        for (double a : e->alarm)
            h.number(a);
        h.number(e->image_index);
    }
    return h.value();
}

} // namespace

std::uint64_t world_hash(const World& w) {
    return hash_of(w, true);
}

std::uint64_t room_state_hash(const World& w) {
    return hash_of(w, false);
}

} // namespace rt
