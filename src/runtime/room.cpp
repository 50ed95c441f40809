/*
 * Turns room files in JSON into RoomData, keeps parsed rooms by name and answers tile lookups on a
 * layer's map. Parsing is strict: an unknown key, a field of the wrong kind or a tile row of
 * another length ends in a RoomError that names the room and the place. RoomLibrary::get parses a
 * room when it is first asked for and returns the stored copy from then on; rooms given to add
 * share that store and come before a file of the same name. The tile methods rely on the
 * row-by-row list that parse_tiles builds.
 */
#include "runtime/room.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace rt {

namespace {

using nlohmann::json;

// Every key a room file may hold, by level; any other is a mistake in the file.
const std::set<std::string> room_keys = {"name", "width", "height", "persistent", "colour", "layers"};
// Allowed in a layer of any type, next to the keys of its own type.
const std::set<std::string> layer_keys = {"name", "type", "depth", "visible", "alpha"};
const std::set<std::string> background_keys = {"colour", "htiled", "vtiled", "stretch",  "sprite",  "x",
                                               "y",      "hspeed", "vspeed", "scroll_x", "scroll_y"};
const std::set<std::string> tile_keys = {"tileset",     "tile_size", "tile_width",
                                         "tile_height", "legend",    "rows"};
const std::set<std::string> instance_layer_keys = {"instances"};
const std::set<std::string> instance_keys = {"type", "x", "y", "xscale", "yscale", "angle", "data"};

void check_keys(const std::string& room, const json& obj, const std::string& where,
                std::initializer_list<const std::set<std::string>*> allowed) {
    // A key passes when at least one of the sets holds it. That way a layer is checked once
    // against the common keys and those of its type together, and a tile key in a background layer
    // is still refused.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const auto* set : allowed)
            known = known || set->count(it.key());
        if (!known) throw RoomError("room " + room + ": " + where + " unknown key \"" + it.key() + "\"");
    }
}

// A whole-number field, checked for its range before it is converted.
int get_int(const std::string& room, const json& obj, const char* key, int def, const std::string& where,
            long long lo, long long hi) {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    // Every JSON number converts to a double safely; the bounds are far inside its exact range.
    const double v = it->is_number() ? it->get<double>() : std::nan("");
    // A value that is not a number is NaN here and fails each comparison, so it gets the same
    // message as 2.5 or a number out of range. 32.0 is accepted as 32.
    const bool fits = v == std::floor(v) && v >= static_cast<double>(lo) && v <= static_cast<double>(hi);
    if (!fits)
        throw RoomError("room " + room + ": " + where + " field \"" + key +
                        "\" must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(v);
}

// Accepts a number, used as it stands in the game's order, or a text in the file's order, which is
// turned round. Anything else reaches the error at the end.
std::uint32_t parse_colour(const std::string& room, const json& v, const std::string& what) {
    // The sign is tested before the value is read as unsigned; otherwise -1 would become a huge
    // number. One above 0xFFFFFF falls through to the error.
    if (v.is_number_unsigned() || (v.is_number_integer() && v.get<long long>() >= 0))
        if (v.get<unsigned long long>() <= 0xFFFFFF)
            return static_cast<std::uint32_t>(v.get<unsigned long long>());
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() == 7 && s[0] == '#') {
            try {
                // "#FF8000" is read as 0xFF8000 and returned as 0x0080FF: red and blue change
                // places and green stays. When stoul finds no number it throws, and the empty
                // handler lets the code go on to the error below.
                unsigned long rgb = std::stoul(s.substr(1), nullptr, 16);
                // "#RRGGBB" in the file; 0xBBGGRR in the game.
                return static_cast<std::uint32_t>(((rgb >> 16) & 255) | (rgb & 0xFF00) | ((rgb & 255) << 16));
            } catch (const std::exception&) {
            }
        }
    }
    throw RoomError("room " + room + ": " + what + " is not a colour (\"#RRGGBB\")");
}

template <class T>
T get_or(const std::string& room, const json& obj, const char* key, T def, const std::string& where) {
    // The default is only for a key that is absent. A key that is there with the wrong kind of
    // value is an error, so a slip in the file is not hidden behind the default.
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        throw RoomError("room " + room + ": " + where + " field \"" + key + "\" has the wrong kind");
    }
}

FieldValue to_field_value(const std::string& room, const json& v, const std::string& where,
                          const std::string& field) {
    // Whole and fractional numbers both become double. Lists, objects and null are refused.
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return v.get<std::string>();
    throw RoomError("room " + room + ": " + where + " field \"" + field +
                    "\" must be a number, flag or text");
}

// Reads the legend first and then the rows, turning each character into its tile number.
// layer.name must be set before the call, since the messages use it.
void parse_tiles(const std::string& room, const json& j, LayerData& layer) {
    std::string where = "layer \"" + layer.name + "\"";
    layer.tileset = get_or<std::string>(room, j, "tileset", "", where);
    // tile_size is the default for both sides, and either can be given separately: a tile_size of
    // 16 with a tile_height of 8 makes tiles of 16 by 8.
    int size = get_int(room, j, "tile_size", 32, where, 1, max_tile_size);
    layer.tile_width = get_int(room, j, "tile_width", size, where, 1, max_tile_size);
    layer.tile_height = get_int(room, j, "tile_height", size, where, 1, max_tile_size);
    // '.' and ' ' mean tile 0 from the start, so a room need not list them; a legend entry for one
    // of them replaces that.
    std::map<char, int> legend{{'.', 0}, {' ', 0}};
    if (auto it = j.find("legend"); it != j.end()) {
        if (!it->is_object()) throw RoomError("room " + room + ": " + where + " legend must be an object");
        for (auto& [k, entry] : it->items()) {
            // {"tile": n, "auto": "group"}: tile n, drawn by the tile set's autotile group.
            json v = entry;
            // Both forms of an entry end with v as the plain tile number, so the range check
            // further down covers both.
            if (entry.is_object()) {
                auto t = entry.find("tile");
                auto g = entry.find("auto");
                // Exactly two entries with both names found leaves no place for a third, unknown
                // key. The kind of "tile" is tested before its value is read.
                if (entry.size() != 2 || t == entry.end() || g == entry.end() || !g->is_string() ||
                    g->get<std::string>().empty() || !t->is_number_integer() || t->get<long long>() < 1)
                    throw RoomError(
                        "room " + room + ": " + where + " legend entry \"" + k +
                        "\" must be a tile number or {\"tile\": n, \"auto\": \"group\"} with n above 0");
                v = *t;
                // The group is stored by tile number and not by character, so two characters for
                // the same tile share one group, and the entry read last decides it.
                layer.autotile[static_cast<int>(t->get<long long>())] = g->get<std::string>();
            }
            if (k.size() != 1 || !v.is_number_integer() || v.get<long long>() < 0 ||
                v.get<long long>() > max_tile)
                throw RoomError("room " + room + ": " + where + " legend entry \"" + k +
                                "\" must map one character to a tile number from 0 to " +
                                std::to_string(max_tile));
            legend[k[0]] = static_cast<int>(v.get<long long>());
        }
    }
    auto rows = j.find("rows");
    if (rows == j.end() || !rows->is_array())
        throw RoomError("room " + room + ": " + where + " needs \"rows\"");
    // -1 marks that no row has been read yet; the first row replaces it with its length.
    layer.columns = -1;
    // This limit is needed beside the one on tiles below, because rows of no characters would make
    // a product of 0 however many there are. It also comes before the size is converted to int.
    if (rows->size() > static_cast<std::size_t>(max_room_tiles))
        throw RoomError("room " + room + ": " + where + " has more than " + std::to_string(max_room_tiles) +
                        " rows");
    layer.rows = static_cast<int>(rows->size());
    int r = 0;
    for (const auto& row : *rows) {
        if (!row.is_string())
            throw RoomError("room " + room + ": " + where + " row " + std::to_string(r) + " is not text");
        std::string s = row.get<std::string>();
        if (layer.columns < 0) {
            // Tested before memory is reserved, so a map that is too large is refused without
            // allocating for it.
            if (s.size() * rows->size() > static_cast<std::size_t>(max_room_tiles))
                throw RoomError("room " + room + ": " + where + " has more than " +
                                std::to_string(max_room_tiles) + " tiles");
            layer.columns = static_cast<int>(s.size());
            layer.tiles.reserve(s.size() * rows->size());
        }
        // Equal lengths are what make row * columns + column the right index in tile_at and
        // set_tile.
        if (static_cast<int>(s.size()) != layer.columns)
            throw RoomError("room " + room + ": " + where + " row " + std::to_string(r) + " has " +
                            std::to_string(s.size()) + " characters, expected " +
                            std::to_string(layer.columns));
        for (char c : s) {
            auto it = legend.find(c);
            if (it == legend.end())
                throw RoomError("room " + room + ": " + where + " row " + std::to_string(r) + " uses '" +
                                std::string(1, c) + "', which the legend lacks");
            layer.tiles.push_back(it->second);
        }
        ++r;
    }
    // A map with no rows gets 0 columns, not the -1 marker, and lookups then find each position
    // outside it.
    if (layer.columns < 0) layer.columns = 0;
    // The product of two ints could exceed int, so it is taken in long long.
    if (static_cast<long long>(layer.columns) * layer.tile_width > max_room_pixels ||
        static_cast<long long>(layer.rows) * layer.tile_height > max_room_pixels)
        throw RoomError("room " + room + ": " + where + " is larger than " + std::to_string(max_room_pixels) +
                        " pixels");
}

} // namespace

// The name is the one the caller asked for and is used in each message. Any problem in the file
// ends in a RoomError, so a caller gets a complete room or none.
RoomData parse_room(const std::string& name, const std::string& text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        throw RoomError("room " + name + ": not valid JSON: " + e.what());
    }
    if (!j.is_object()) throw RoomError("room " + name + ": must be a JSON object");
    RoomData room;
    room.name = get_or<std::string>(name, j, "name", name, "room");
    // The name may be left out of the file, since the default is the one asked for, but a
    // different one is refused. This catches a file that was copied and not renamed inside.
    if (room.name != name) throw RoomError("room " + name + ": file says its name is " + room.name);
    check_keys(name, j, "room", {&room_keys});
    room.width = get_int(name, j, "width", 960, "room", 1, max_room_pixels);
    room.height = get_int(name, j, "height", 540, "room", 1, max_room_pixels);
    room.persistent = get_or<bool>(name, j, "persistent", false, "room");
    if (auto it = j.find("colour"); it != j.end()) room.colour = parse_colour(name, *it, "colour");
    // A room without "layers" is valid and has an empty list.
    auto layers = j.find("layers");
    if (layers != j.end()) {
        if (!layers->is_array()) throw RoomError("room " + name + ": \"layers\" must be a list");
        for (const auto& lj : *layers) {
            if (!lj.is_object()) throw RoomError("room " + name + ": a layer must be an object");
            LayerData layer;
            // The name is read before the keys are checked, so that later messages can say which
            // layer is wrong.
            layer.name = get_or<std::string>(name, lj, "name", "", "layer");
            if (layer.name.empty()) throw RoomError("room " + name + ": a layer has no name");
            std::string where = "layer \"" + layer.name + "\"";
            std::string kind = get_or<std::string>(name, lj, "type", "instances", where);
            // An unknown type matches none of these branches and goes on unchecked; the last else
            // of the longer chain below refuses it.
            if (kind == "background")
                check_keys(name, lj, where, {&layer_keys, &background_keys});
            else if (kind == "tiles")
                check_keys(name, lj, where, {&layer_keys, &tile_keys});
            else if (kind == "instances")
                check_keys(name, lj, where, {&layer_keys, &instance_layer_keys});
            layer.depth = get_or<double>(name, lj, "depth", 0.0, where);
            layer.visible = get_or<bool>(name, lj, "visible", true, where);
            layer.alpha = get_or<double>(name, lj, "alpha", 1.0, where);
            if (kind == "background") {
                layer.kind = LayerKind::Background;
                if (auto it = lj.find("colour"); it != lj.end()) {
                    layer.colour = parse_colour(name, *it, where + " colour");
                    // Tells a layer that asks for a colour apart from one that has none, which the
                    // number alone could not show.
                    layer.has_colour = true;
                }
                layer.sprite = get_or<std::string>(name, lj, "sprite", "", where);
                layer.htiled = get_or<bool>(name, lj, "htiled", false, where);
                layer.vtiled = get_or<bool>(name, lj, "vtiled", false, where);
                layer.stretch = get_or<bool>(name, lj, "stretch", false, where);
                layer.x = get_or<double>(name, lj, "x", 0.0, where);
                layer.y = get_or<double>(name, lj, "y", 0.0, where);
                layer.hspeed = get_or<double>(name, lj, "hspeed", 0.0, where);
                layer.vspeed = get_or<double>(name, lj, "vspeed", 0.0, where);
                layer.scroll_x = get_or<double>(name, lj, "scroll_x", 1.0, where);
                layer.scroll_y = get_or<double>(name, lj, "scroll_y", 1.0, where);
            } else if (kind == "tiles") {
                layer.kind = LayerKind::Tiles;
                parse_tiles(name, lj, layer);
            } else if (kind == "instances") {
                layer.kind = LayerKind::Instances;
                auto list = lj.find("instances");
                if (list != lj.end()) {
                    if (!list->is_array())
                        throw RoomError("room " + name + ": " + where + " \"instances\" must be a list");
                    // Counts from 0 and serves only the messages.
                    int index = 0;
                    for (const auto& ij : *list) {
                        std::string iw = "instance " + std::to_string(index);
                        if (!ij.is_object())
                            throw RoomError("room " + name + ": " + iw + " must be an object");
                        InstanceData inst;
                        inst.type = get_or<std::string>(name, ij, "type", "", iw);
                        // The type is required, and it is read before the keys are checked so that
                        // messages can include it, as in "instance 3 (coin)".
                        if (inst.type.empty()) throw RoomError("room " + name + ": " + iw + " has no type");
                        iw += " (" + inst.type + ")";
                        check_keys(name, ij, iw, {&instance_keys});
                        inst.x = get_or<double>(name, ij, "x", 0.0, iw);
                        inst.y = get_or<double>(name, ij, "y", 0.0, iw);
                        inst.xscale = get_or<double>(name, ij, "xscale", 1.0, iw);
                        inst.yscale = get_or<double>(name, ij, "yscale", 1.0, iw);
                        inst.angle = get_or<double>(name, ij, "angle", 0.0, iw);
                        if (auto d = ij.find("data"); d != ij.end()) {
                            if (!d->is_object())
                                throw RoomError("room " + name + ": " + iw + " \"data\" must be an object");
                            // The keys inside "data" are free, unlike the others in the file; only
                            // the kind of each value is checked.
                            for (auto& [k, v] : d->items())
                                inst.fields.emplace_back(k, to_field_value(name, v, iw, k));
                        }
                        layer.instances.push_back(std::move(inst));
                        ++index;
                    }
                }
            } else {
                throw RoomError("room " + name + ": " + where + " has unknown type \"" + kind + "\"");
            }
            room.layers.push_back(std::move(layer));
        }
    }
    return room;
}

// Adding a name again overwrites the stored room in place, so a reference that get returned
// earlier then shows the new data.
void RoomLibrary::add(RoomData room) {
    std::string n = room.name;
    rooms_[n] = std::move(room);
}

// Looks for the file without parsing it, so get can still throw for a room that exists. With the
// error code, a failed look at the disk gives false and not an exception.
bool RoomLibrary::exists(const std::string& name) const {
    if (rooms_.count(name)) return true;
    std::error_code ec;
    return !folder_.empty() && std::filesystem::exists(folder_ + "/" + name + ".json", ec);
}

const RoomData& RoomLibrary::get(const std::string& name) {
    // Stored rooms are returned before the name is checked, so the check applies only to names
    // about to become part of a path.
    auto it = rooms_.find(name);
    if (it != rooms_.end()) return it->second;
    // Room names are identifiers: never let one reach outside the rooms folder.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            throw RoomError("room " + name + ": not a valid room name");
    if (folder_.empty()) throw RoomError("room " + name + ": no such room");
    std::ifstream in(folder_ + "/" + name + ".json");
    if (!in) throw RoomError("room " + name + ": no such room");
    std::stringstream ss;
    ss << in.rdbuf();
    // The right side is evaluated first, so a room that fails to parse throws before an entry is
    // made, and the next call tries the file again.
    rooms_[name] = parse_room(name, ss.str());
    return rooms_[name];
}

// Lists only what is in the folder, not rooms that were merely added. A folder that is unset or
// absent gives an empty list.
std::vector<std::string> RoomLibrary::names_on_disk() const {
    std::vector<std::string> out;
    std::error_code ec;
    if (folder_.empty() || !std::filesystem::is_directory(folder_, ec)) return out;
    for (const auto& e : std::filesystem::directory_iterator(folder_, ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    // A directory is listed in no fixed order, so sorting keeps the result the same from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

// Joins the digits from the whole name, not just one group: "a12b3" gives 123. The result is 0
// both for a name without digits and for one whose digits are zeros.
int digits_of(const std::string& name) {
    std::string digits;
    for (char c : name)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty()) return 0;
    // Nine digits are at most 999999999, which fits a 32-bit int, so stoi cannot go out of range.
    // Further digits are dropped.
    if (digits.size() > 9) digits = digits.substr(0, 9);
    return std::stoi(digits);
}

// Returns 0 on a layer that has no tiles and -1 outside the map. A tile can be 0 as well, so
// callers must keep the two answers apart.
int Layer::tile_at(int column, int row) const {
    if (data.kind != LayerKind::Tiles) return 0;
    if (column < 0 || row < 0 || column >= data.columns || row >= data.rows) return -1;
    // The row is widened before it is multiplied, so the index is not worked out in int.
    return data.tiles[static_cast<std::size_t>(row) * data.columns + column];
}

namespace {
// v / n, as a multiplication when n is a power of two (then the two are the same number).
inline double per_tile(double v, int n) {
    // A power of two has a single bit set, so 32 & 31 is 0, and 1/32 is exact in binary. 48 & 47
    // is 32, so 48 is divided, as 1/48 would be rounded. The test for n above 0 is needed because
    // 0 passes the bit test.
    return (n & (n - 1)) == 0 && n > 0 ? v * (1.0 / n) : v / n;
}
} // namespace

// Does the same as tile_at for a position in pixels, with the same answers of 0 and -1. At a tile
// width of 32, pixel 70 gives 2.1875 and so column 2.
int Layer::tile_at_pixel(double px, double py) const {
    if (data.kind != LayerKind::Tiles) return 0;
    const double column = per_tile(px, data.tile_width);
    const double row = per_tile(py, data.tile_height);
    // Outside the map (NaN included) before converting: a pixel far away is no int column. Inside, the
    // quotients are not negative, so truncation is their floor.
    if (!(column >= 0 && row >= 0 && column < data.columns && row < data.rows)) return -1;
    return data
        .tiles[static_cast<std::size_t>(static_cast<int>(row)) * data.columns + static_cast<int>(column)];
}

// Does nothing on a layer without tiles or at a position outside the map, and does not report it.
// The tile number itself is stored unchecked.
void Layer::set_tile(int column, int row, int tile) {
    if (data.kind != LayerKind::Tiles) return;
    if (column < 0 || row < 0 || column >= data.columns || row >= data.rows) return;
    data.tiles[static_cast<std::size_t>(row) * data.columns + column] = tile;
}

} // namespace rt
