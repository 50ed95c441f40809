#pragma once
// The one way tests write a room: a name, a size, its layers in order (instance layers with placed
// instances, a collision tile layer drawn as text rows) and an optional background colour.
//
//   test::Room("Level3").tiles(test::floor_rows(40, 15)).layer("Instances", 0,
//   R"({"type":"key","x":64,"y":32})")
//       .add_to(w);
//
// Placed instances are written as the inside of a JSON array. Layers keep the order they are added in,
// which is the order their placed instances are created in.
#include "runtime/world.h"

#include <string>
#include <utility>
#include <vector>

namespace test {

constexpr int tile = 32;

// `rows` rows of `columns` tiles whose last `solid` rows are solid ('#'), the rest empty ('.').
inline std::vector<std::string> floor_rows(int columns, int rows, int solid = 1) {
    std::vector<std::string> out(static_cast<std::size_t>(rows),
                                 std::string(static_cast<std::size_t>(columns), '.'));
    for (int i = rows - solid; i < rows; ++i)
        if (i >= 0) out[static_cast<std::size_t>(i)] = std::string(static_cast<std::size_t>(columns), '#');
    return out;
}

class Room {
  public:
    // Without a size, the room takes the size of its tile rows (or stays 0 x 0 with none).
    explicit Room(std::string name, int width = 0, int height = 0)
        : name_(std::move(name)), width_(width), height_(height) {}

    // An instance layer at `depth` with placed instances (the inside of a JSON array).
    Room& layer(const std::string& name, int depth, const std::string& instances = "") {
        layers_.push_back(R"({"name":")" + name + R"(","type":"instances","depth":)" + std::to_string(depth) +
                          R"(,"instances":[)" + instances + "]}");
        return *this;
    }
    // A tile layer of 32-px tiles, '#' solid (tile 1), anything else empty.
    Room& tiles(const std::vector<std::string>& rows, const std::string& name = "Collisions",
                int depth = 100) {
        std::string r;
        for (std::size_t i = 0; i < rows.size(); ++i)
            r += (i ? ",\"" : "\"") + rows[i] + "\"";
        layers_.push_back(R"({"name":")" + name + R"(","type":"tiles","depth":)" + std::to_string(depth) +
                          R"(,"legend":{"#":1},"rows":[)" + r + "]}");
        if (width_ == 0 && !rows.empty()) width_ = static_cast<int>(rows[0].size()) * tile;
        if (height_ == 0) height_ = static_cast<int>(rows.size()) * tile;
        return *this;
    }
    // Any other layer, written as its JSON object.
    Room& raw_layer(std::string json) {
        layers_.push_back(std::move(json));
        return *this;
    }
    Room& colour(const std::string& c) {
        colour_ = c;
        return *this;
    }

    std::string json() const {
        std::string layers;
        for (std::size_t i = 0; i < layers_.size(); ++i)
            layers += (i ? "," : "") + layers_[i];
        return R"({"name":")" + name_ + R"(","width":)" + std::to_string(width_) + R"(,"height":)" +
               std::to_string(height_) + (colour_.empty() ? "" : R"(,"colour":")" + colour_ + "\"") +
               R"(,"layers":[)" + layers + "]}";
    }
    // Adds the room to the world's rooms under its name.
    void add_to(rt::World& w) const { w.rooms().add_json(name_, json()); }
    const std::string& name() const { return name_; }

  private:
    std::string name_;
    int width_, height_;
    std::string colour_;
    std::vector<std::string> layers_;
};

// One placed instance: `type` at (x, y) with level data (the inside of a JSON object), for the inside of
// a layer's instance array.
inline std::string placed(const std::string& type, double x, double y, const std::string& data = "") {
    return R"({"type":")" + type + R"(","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) +
           (data.empty() ? "" : R"(,"data":{)" + data + "}") + "}";
}

// A level room of tile rows ('#' solid) with the layers the game's levels have: "FrontTop",
// "CameraBounds" and "Instances" holding `placed` (the inside of a JSON array of instances).
inline Room level_room(const std::string& name, const std::vector<std::string>& rows,
                       const std::string& placed = "") {
    Room r(name);
    r.layer("FrontTop", -100).layer("CameraBounds", -50).layer("Instances", 0, placed).tiles(rows);
    return r;
}

} // namespace test
