#pragma once
// The earlier games' world maps in one table: each game's five maps in world order with their world
// names, the levels their panels number (the first game's levels are this game's rooms Level1 to Level50;
// the second game's are Level51 onward, the third's Level101 onward), and the title Home leads to.
#include <string>

enum class Game; // its values: shared/games.h

namespace older_maps {
struct Map {
    const char* room;
    const char* world_name;
    Game game;
    int world; // 1 to 5
};
// The row of a map room; null for a room that is none of these maps.
const Map* map_named(const std::string& room);
// The neighbouring map of the same game and kind before (-1) or after (+1), or "" at either end.
std::string neighbour_map(const std::string& room, int way);
// What a game's level numbers 1 to 50 are offset by in its level rooms' names: 0, 50 or 100.
int level_room_offset(Game game);
// The room Home on a map of the game leads to: its own title.
const char* title_of(Game game);
} // namespace older_maps
