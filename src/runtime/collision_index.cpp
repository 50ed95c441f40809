/*
 * Narrows box tests to nearby entities by filing a queried type's members under the grid cells
 * their boxes cover. grid_of builds a type's grid on demand; add, remove and refresh then keep it
 * current and pass over types that have none. Cells and the wide list hold slot numbers into the
 * grid's entries, so a slot has to leave those lists before it is reused. The grids share one cell
 * size and column count, which is why reset drops them before changing either.
 */
#include "runtime/collision_index.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace rt {

namespace {
// Cells per side kept small enough for any room; a member covering more cells than this is wide.
constexpr int max_cells = 1 << 16;
constexpr int max_cells_per_entry = 64;
} // namespace

void CollisionIndex::reset(int room_width, int room_height) {
    grids_.clear();
    cell_ = 64;
    // Rounds up, with at least one cell: 540 px at 64 gives (540 + 63) / 64 = 9.
    auto count = [&](int size) { return std::max(1, (std::max(size, 1) + cell_ - 1) / cell_); };
    // Doubling keeps the size a power of two, which the shift in cell_range relies on. A 20000 x
    // 20000 room needs 313 x 313 = 97969 cells at 64, so it settles on 128 with 157 x 157 = 24649.
    while (static_cast<long long>(count(room_width)) * count(room_height) > max_cells)
        cell_ *= 2;
    columns_ = count(room_width);
    rows_ = count(room_height);
}

void CollisionIndex::cell_range(const Box& b, int& c0, int& r0, int& c1, int& r1) const {
    // Boxes beyond the room fall into its edge cells, on filing and on looking alike.
    // The cell size is a power of two: a shift divides the non-negative edges.
    const int shift = std::countr_zero(static_cast<unsigned>(cell_));
    auto cell = [&](int v, int n) {
        int c = v >= 0 ? v >> shift : -1;
        return std::clamp(c, 0, n - 1);
    };
    c0 = cell(b.left, columns_);
    c1 = cell(b.right, columns_);
    r0 = cell(b.top, rows_);
    r1 = cell(b.bottom, rows_);
}

CollisionIndex::Grid* CollisionIndex::grid_of(const TypeInfo& t, const std::vector<Entity*>& members) {
    if (t.index < 0) return nullptr;
    auto i = static_cast<std::size_t>(t.index);
    if (grids_.size() <= i) grids_.resize(i + 1);
    std::unique_ptr<Grid>& g = grids_[i];
    // Replaced sprites may change every box: file the type again.
    if (g && g->sprite_generation != sprites().generation()) g.reset();
    if (!g) {
        g = std::make_unique<Grid>();
        g->sprite_generation = sprites().generation();
        g->cells.resize(static_cast<std::size_t>(columns_) * rows_);
        for (Entity* e : members)
            if (e->alive()) insert(*g, *e);
    }
    return g.get();
}

void CollisionIndex::file(Grid& g, int slot) {
    Entry& en = g.entries[static_cast<std::size_t>(slot)];
    en.wide = false;
    // An empty column range means filed in no cell, so a later unfile has nothing to drop there.
    en.c1 = en.c0 - 1;
    if (!en.box.valid()) return; // no box meets anything
    int c0, r0, c1, r1;
    cell_range(en.box, c0, r0, c1, r1);
    // A box over 8 x 8 cells is still filed cell by cell; 9 x 8 = 72 goes to the wide list, which
    // every query scans.
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > max_cells_per_entry) {
        en.wide = true;
        g.wide.push_back(slot);
        return;
    }
    en.c0 = c0, en.r0 = r0, en.c1 = c1, en.r1 = r1;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            g.cells[static_cast<std::size_t>(r) * columns_ + c].push_back(slot);
}

void CollisionIndex::unfile(Grid& g, int slot) {
    Entry& en = g.entries[static_cast<std::size_t>(slot)];
    // Overwrites the slot with the last one instead of shifting the rest; list order carries no
    // meaning.
    auto drop = [slot](std::vector<int>& list) {
        auto it = std::find(list.begin(), list.end(), slot);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    };
    if (en.wide) drop(g.wide);
    for (int r = en.r0; r <= en.r1 && en.c1 >= en.c0; ++r)
        for (int c = en.c0; c <= en.c1; ++c)
            drop(g.cells[static_cast<std::size_t>(r) * columns_ + c]);
    en.wide = false;
    en.c1 = en.c0 - 1;
}

void CollisionIndex::insert(Grid& g, Entity& e) {
    if (g.slot.find(e.id())) return;
    int slot;
    if (!g.free.empty()) {
        slot = g.free.back();
        g.free.pop_back();
    } else {
        slot = static_cast<int>(g.entries.size());
        g.entries.emplace_back();
    }
    Entry& en = g.entries[static_cast<std::size_t>(slot)];
    en.e = &e;
    en.box = e.box();
    // A query's mark is never 0, so a reused slot is not mistaken for one already seen.
    en.mark = 0;
    g.slot.put(e.id(), slot);
    file(g, slot);
}

void CollisionIndex::erase(Grid& g, Entity& e) {
    const int* found = g.slot.find(e.id());
    if (!found) return;
    const int slot = *found;
    g.slot.erase(e.id());
    unfile(g, slot);
    g.entries[static_cast<std::size_t>(slot)].e = nullptr;
    g.free.push_back(slot);
}

void CollisionIndex::update(Grid& g, Entity& e, const Box& b) {
    const int* found = g.slot.find(e.id());
    if (!found) return;
    const int slot = *found;
    Entry& en = g.entries[static_cast<std::size_t>(slot)];
    if (b.left == en.box.left && b.top == en.box.top && b.right == en.box.right && b.bottom == en.box.bottom)
        return;
    int c0 = 0, r0 = 0, c1 = -1, r1 = -1;
    if (b.valid()) cell_range(b, c0, r0, c1, r1);
    bool same_cells =
        en.box.valid() && b.valid() && !en.wide && c0 == en.c0 && c1 == en.c1 && r0 == en.r0 && r1 == en.r1;
    // Stored even when the cells stay the same, because visit tests the exact box. unfile works
    // from the stored cell range, so it still finds the old cells.
    en.box = b;
    if (same_cells) return; // most moves stay within their cells
    unfile(g, slot);
    file(g, slot);
}

void CollisionIndex::add(Entity& e) {
    for (const TypeInfo* a : e.type().ancestors) {
        // A negative index becomes a huge unsigned value and fails the bounds check.
        auto i = static_cast<std::size_t>(a->index);
        if (i < grids_.size() && grids_[i]) insert(*grids_[i], e);
    }
}

void CollisionIndex::remove(Entity& e) {
    for (const TypeInfo* a : e.type().ancestors) {
        auto i = static_cast<std::size_t>(a->index);
        if (i < grids_.size() && grids_[i]) erase(*grids_[i], e);
    }
}

void CollisionIndex::refresh(std::vector<Entity*>& changed) {
    for (Entity* e : changed) {
        // Cleared before the alive check, so entities that are skipped lose the flag too.
        e->shape_changed_ = false;
        if (!e->alive()) continue;
        std::optional<Box> b; // worked out once, for the first of its types that has a grid
        for (const TypeInfo* a : e->type().ancestors) {
            auto i = static_cast<std::size_t>(a->index);
            if (i < grids_.size() && grids_[i]) {
                if (!b) b = e->box();
                update(*grids_[i], *e, *b);
            }
        }
    }
    changed.clear();
}

} // namespace rt
