#pragma once
// The collision index: for every type that box tests are made against, its members filed by the cells
// of a uniform grid over the room that their boxes cover. A box test then looks only at the members
// filed near the box. Members are filed active or not (the query checks); a member's entry follows its
// box, because the fields that give the box tell the world when they change.
#include "runtime/entity.h"
#include "runtime/id_table.h"

#include <memory>
#include <vector>

namespace rt {

class CollisionIndex {
  public:
    // A fresh index for a room of this size (every type is filed again at its next query).
    void reset(int room_width, int room_height);

    // Calls f(Entity&) for every filed member of `t` whose box overlaps `b`, once each, in no set order.
    // `members` lists the type's members (descendants included) for filing it at its first query.
    template <class F>
    void visit(const TypeInfo& t, const std::vector<Entity*>& members, const Box& b, F&& f);

    // A new member of the types whose grids exist (by its ancestors), and one that is gone.
    void add(Entity& e);
    void remove(Entity& e);
    // Brings the entries of entities whose box fields changed up to date.
    void refresh(std::vector<Entity*>& changed);

  private:
    struct Entry {
        Entity* e = nullptr; // null: a free slot
        Box box;
        int c0 = 0, r0 = 0, c1 = -1, r1 = -1; // cells filed in (c1 < c0: none, or in the wide list)
        bool wide = false;
        unsigned mark = 0;
    };
    struct Grid {
        std::vector<Entry> entries;
        std::vector<int> free;
        IdTable<int> slot;                   // entry slot by entity id
        std::vector<std::vector<int>> cells; // entry slots per cell, row-major
        std::vector<int> wide;               // entries covering too many cells to file one by one
        unsigned mark = 0;
        unsigned sprite_generation = 0;
    };
    Grid* grid_of(const TypeInfo& t, const std::vector<Entity*>& members);
    void file(Grid& g, int slot);
    void unfile(Grid& g, int slot);
    void insert(Grid& g, Entity& e);
    void erase(Grid& g, Entity& e);
    void update(Grid& g, Entity& e, const Box& b);
    void cell_range(const Box& b, int& c0, int& r0, int& c1, int& r1) const;

    std::vector<std::unique_ptr<Grid>> grids_; // by type index; null until the type is queried
    int cell_ = 64, columns_ = 1, rows_ = 1;
};

template <class F>
void CollisionIndex::visit(const TypeInfo& t, const std::vector<Entity*>& members, const Box& b, F&& f) {
    Grid* g = grid_of(t, members);
    if (!g || !b.valid()) return;
    unsigned mark = ++g->mark;
    if (mark == 0) { // wrapped: clear the old marks so none is mistaken for this query's
        for (Entry& en : g->entries)
            en.mark = 0;
        mark = g->mark = 1;
    }
    auto look = [&](int slot) {
        Entry& en = g->entries[static_cast<std::size_t>(slot)];
        if (en.mark == mark) return;
        en.mark = mark;
        if (b.overlaps(en.box)) f(*en.e);
    };
    for (int slot : g->wide)
        look(slot);
    int c0, r0, c1, r1;
    cell_range(b, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            for (int slot : g->cells[static_cast<std::size_t>(r) * columns_ + c])
                look(slot);
}

} // namespace rt
