// A level-design rule of our rooms: the hero is two tiles tall and cannot crouch, and its ceiling snap
// would push it into the floor of a passage one tile high, so no room has such a passage: no two
// neighbouring empty cells that both have solid ground right above and right below.
#include "runtime/room.h"
#include "support/support.h"

#include <gtest/gtest.h>

TEST(RoomOpenings, NoLevelRoomHasAPassageOneTileHigh) {
    auto w = test::make_world();
    int checked = 0;
    for (const std::string& name : w->rooms().names_on_disk()) {
        if (name.rfind("Level", 0) != 0) continue;
        SCOPED_TRACE(name);
        const rt::RoomData& room = w->rooms().get(name);
        for (const rt::LayerData& l : room.layers) {
            if (l.name != "Collisions" || l.kind != rt::LayerKind::Tiles) continue;
            ++checked;
            auto solid = [&](int c, int r) {
                if (c < 0 || c >= l.columns || r < 0 || r >= l.rows) return true; // outside reads as solid
                return l.tiles[static_cast<std::size_t>(r) * l.columns + c] != 0;
            };
            auto squeezed = [&](int c, int r) { return !solid(c, r) && solid(c, r - 1) && solid(c, r + 1); };
            for (int r = 1; r + 1 < l.rows; ++r)
                for (int c = 0; c + 1 < l.columns; ++c)
                    EXPECT_FALSE(squeezed(c, r) && squeezed(c + 1, r))
                        << "a passage one tile high at column " << c << ", row " << r;
        }
    }
    EXPECT_GE(checked, 3); // Level1, Level1_1 and Level2 at least
}
