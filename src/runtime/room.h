#pragma once
// Rooms: the data of a room file (data/rooms/<Name>.json) and the layers of the running room.
#include "runtime/sprite.h"
#include "runtime/types.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rt {

enum class LayerKind { Background, Tiles, Instances };

struct InstanceData {
    std::string type;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1, angle = 0;
    std::vector<std::pair<std::string, FieldValue>> fields; // the level-data record, in file order
};

struct LayerData {
    std::string name;
    LayerKind kind = LayerKind::Instances;
    double depth = 0;
    bool visible = true;
    // Background.
    std::uint32_t colour = 0x000000; // 0xBBGGRR
    bool has_colour = false;
    std::string sprite;
    bool htiled = false, vtiled = false, stretch = false;
    double x = 0, y = 0;           // offset
    double hspeed = 0, vspeed = 0; // own scrolling, px per frame
    double scroll_x = 1,
           scroll_y = 1; // how far it moves with the view: 1 = with the room, 0 = fixed to the view
    double alpha = 1;
    // Tiles.
    std::string tileset;
    int tile_width = 32, tile_height = 32;
    int columns = 0, rows = 0;
    std::vector<int> tiles; // row-major, 0 = empty
    // Tile numbers drawn by an autotile group of the tile set (legend {"tile": n, "auto": "group"}): the
    // number stays in `tiles`, the drawn tile is chosen by the neighbours.
    std::map<int, std::string> autotile;
    // Instances.
    std::vector<InstanceData> instances;
};

// Far beyond any room of the game, so a mistyped size fails at load instead of exhausting memory.
inline constexpr int max_room_pixels = 1 << 16; // per side
inline constexpr int max_room_tiles = 1 << 20;  // per tile layer
inline constexpr int max_tile_size = 1024;
inline constexpr int max_tile = 65535;

struct RoomData {
    std::string name;
    int width = 960, height = 540;
    std::uint32_t colour = 0x000000;
    bool persistent = false;
    std::vector<LayerData> layers;
};

// Parses a room. Throws RoomError whose message names the room, and where it applies the instance
// (by index and type) and the field.
class RoomError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
RoomData parse_room(const std::string& name, const std::string& json_text);

// Rooms by name: files under a folder, plus rooms added in memory (tests).
class RoomLibrary {
  public:
    void set_folder(std::string folder) { folder_ = std::move(folder); }
    const std::string& folder() const { return folder_; }
    void add(RoomData room);
    void add_json(const std::string& name, const std::string& json_text) { add(parse_room(name, json_text)); }
    bool exists(const std::string& name) const;
    // Throws RoomError when the room is missing or malformed.
    const RoomData& get(const std::string& name);
    std::vector<std::string> names_on_disk() const;

  private:
    std::string folder_;
    std::map<std::string, RoomData> rooms_;
};

// The number formed by the digits of a room name ("Level12" gives 12, "Level1_1" gives 11, none gives 0).
int digits_of(const std::string& name);

// A layer of the running room.
struct Layer {
    LayerData data;
    int id = 0;
    SpriteId sprite = no_sprite;  // background image
    SpriteId tileset = no_sprite; // tile set image
    std::map<int, int> autotile;  // tile number -> first tile of its autotile group in the tile set
    // Effects set at run time.
    std::string effect; // "" none; e.g. "wave", "heat_haze", "transparent"
    std::map<std::string, double> effect_params;

    const std::string& name() const { return data.name; }
    double depth() const { return data.depth; }
    bool visible() const { return data.visible; }
    // The tile at a room pixel: -1 outside the map (reads as solid), 0 empty, else the tile number.
    int tile_at_pixel(double px, double py) const;
    int tile_at(int column, int row) const;
    void set_tile(int column, int row, int tile);
};

} // namespace rt
