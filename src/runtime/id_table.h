#pragma once
// A table keyed by entity id, open-addressed with linear probing. Ids are handed out one after another:
// a multiplicative hash scatters them, so that a block of consecutive ids (a room's placed instances)
// never forms one long run that the lookups and insertions of later ids would have to walk.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

template <class V> class IdTable {
  public:
    // Files v under id, replacing what was filed there (an id of 0 or below is no key: it is ignored).
    void put(int id, V v) {
        if (id <= 0) return;
        if ((count_ + 1) * 2 > slots_.size()) grow();
        std::size_t i = home(id);
        while (slots_[i].id != 0 && slots_[i].id != id)
            i = (i + 1) & mask();
        if (slots_[i].id == 0) ++count_;
        slots_[i] = {id, v};
    }

    // What is filed under id, or null.
    const V* find(int id) const {
        if (slots_.empty() || id <= 0) return nullptr;
        for (std::size_t i = home(id);; i = (i + 1) & mask()) {
            if (slots_[i].id == id) return &slots_[i].v;
            if (slots_[i].id == 0) return nullptr;
        }
    }

    void erase(int id) {
        if (slots_.empty() || id <= 0) return;
        std::size_t i = home(id);
        while (slots_[i].id != id) {
            if (slots_[i].id == 0) return;
            i = (i + 1) & mask();
        }
        // Backward-shift deletion: pull later entries of the run into the hole so that no lookup stops
        // short of them.
        for (std::size_t j = (i + 1) & mask(); slots_[j].id != 0; j = (j + 1) & mask()) {
            const std::size_t h = home(slots_[j].id);
            const bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
            if (stays) continue;
            slots_[i] = slots_[j];
            i = j;
        }
        slots_[i] = {};
        --count_;
    }

  private:
    struct Slot {
        int id = 0; // 0: empty
        V v{};
    };
    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t home(int id) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        shift_ = 64 - std::countr_zero(slots_.size());
        count_ = 0;
        for (const Slot& s : old)
            if (s.id != 0) put(s.id, s.v);
    }

    std::vector<Slot> slots_; // a power of two in size, at most half full
    std::size_t count_ = 0;
    int shift_ = 64; // 64 - log2 of the size: the hash's top bits index the table
};

} // namespace rt
