/*
 * Looks up world-map rooms in one constant table, whose row order carries meaning. A room name is
 * first resolved to its row, and a neighbour is then found by moving along the rows from there.
 * The two game-keyed functions work without the table.
 */
#include "frontend/older_maps.h"

#include "shared/games.h"

#include <iterator>

namespace older_maps {

namespace {
using G = Game;
// Each run of five is one game's maps of one kind, worlds 1 to 5.
const Map maps[] = {
    {"MapForest", "ABARO WOODS", G::first, 1},         {"MapBeach", "STRANDO BEACH", G::first, 2},
    {"MapSnow", "MONTO MOUNTAIN", G::first, 3},        {"MapCave", "FUNGO CAVE", G::first, 4},
    {"MapCastle", "KASTELO FORTRESS", G::first, 5},    {"MapForestMobile", "ABARO WOODS", G::first, 1},
    {"MapBeachMobile", "STRANDO BEACH", G::first, 2},  {"MapSnowMobile", "MONTO MOUNTAIN", G::first, 3},
    {"MapCaveMobile", "FUNGO CAVE", G::first, 4},      {"MapCastleMobile", "KASTELO FORTRESS", G::first, 5},
    {"MapOffice", "ENUIGA CORPORATION", G::second, 1}, {"MapMeadow", "HERBEJO MEADOW", G::second, 2},
    {"MapSwamp", "KOTO SWAMP", G::second, 3},          {"MapTemple", "FANTOMO TEMPLE", G::second, 4},
    {"MapSpace", "SOLECA STATION", G::second, 5},      {"MapJungle", "GANGALO JUNGLE", G::third, 1},
    {"MapDesert", "POLVUJO DESERT", G::third, 2},      {"MapSewer", "RUBO SEWER", G::third, 3},
    {"MapPort", "HAVENO PORT", G::third, 4},           {"MapSea", "MARFUNDO SEA", G::third, 5},
};
} // namespace

const Map* map_named(const std::string& room) {
    for (const Map& m : maps)
        if (room == m.room) return &m;
    // Callers must test for this null, as neighbour_map does.
    return nullptr;
}

std::string neighbour_map(const std::string& room, int way) {
    const Map* m = map_named(room);
    if (!m) return "";
    const int world = m->world + way;
    // Keeps the step inside one run: MapCastle is world 5, so +1 gives 6 and returns "" instead of
    // reaching MapForestMobile in the next row.
    if (world < 1 || world > 5) return "";
    // Pointer arithmetic on the table, so a run's rows must stay adjacent and in world order.
    return (m + way)->room;
}

int level_room_offset(Game game) {
    // Level 7 of the second game becomes 57; the fourth game gets 0, like the first.
    return game == G::second ? 50 : game == G::third ? 100 : 0;
}

const char* title_of(Game game) {
    switch (game) {
    case G::first:
        return "K1Title";
    case G::second:
        return "K2Title";
    case G::third:
        return "K3Title";
    case G::fourth:
        // Leaves the switch for the K4Title return below, which also catches values outside the
        // enum's names.
        break;
    }
    return "K4Title";
}

} // namespace older_maps
