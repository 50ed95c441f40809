#pragma once
// Set-up of the path mover tests: a tiny room of tile rows with placed movers, an optional emerged hero,
// and frame counting.
#include "hazards/path_runner.h"
#include "player/kibbet.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace path_test {

// A room of `columns` x `rows_high` tiles whose last row is solid, with placed instances (the inside of a
// JSON array).
inline std::string room_json(const std::string& name, int columns, int rows_high,
                             const std::string& instances) {
    std::string r;
    for (int i = 0; i < rows_high; ++i)
        r += std::string(i ? ",\"" : "\"") +
             std::string(static_cast<std::size_t>(columns), i == rows_high - 1 ? '#' : '.') + "\"";
    return "{\"name\":\"" + name + "\",\"width\":" + std::to_string(columns * 32) +
           ",\"height\":" + std::to_string(rows_high * 32) +
           ",\"layers\":[{\"name\":\"FrontTop\",\"type\":\"instances\",\"depth\":-100,\"instances\":[]}," +
           "{\"name\":\"CameraBounds\",\"type\":\"instances\",\"depth\":-50,\"instances\":[]}," +
           "{\"name\":\"Instances\",\"type\":\"instances\",\"depth\":0,\"instances\":[" + instances + "]}," +
           "{\"name\":\"Collisions\",\"type\":\"tiles\",\"depth\":100,\"legend\":{\"#\":1},\"rows\":[" + r +
           "]}]}";
}

// One placed instance: `"type"` at (x, y) with a record (the inside of a JSON object).
inline std::string placed(const std::string& type, double x, double y, const std::string& data = "") {
    return "{\"type\":\"" + type + "\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
           (data.empty() ? "" : ",\"data\":{" + data + "}") + "}";
}

class PathTest : public test::WorldTest {
  protected:
    void SetUp() override {
        global.mobile = false;
        w->create<global_controller>(0, 0, 0);
    }
    // A room 60 tiles wide and 17 high (floor top at y = 512).
    void load(const std::string& instances, const std::string& name = "Level12") {
        w->rooms().add_json(name, room_json(name, 60, 17, instances));
        ASSERT_TRUE(w->start_room(name)) << w->last_error();
    }
    // A hero standing on the floor at x, emerged.
    kibbet* hero_at(double x) {
        kibbet* k = w->create_on_layer<kibbet>(x, 512 + 3, "Instances");
        tap(rt::Key::Space);
        for (int i = 0; i < 120 && !(k->has_entered && k->on_ground); ++i)
            w->frame();
        EXPECT_TRUE(k->has_entered && k->on_ground);
        w->audio().clear_calls();
        return k;
    }
    template <class T> T* only() { return w->first<T>(); }
    // Frames run until `done` holds (at most `limit`).
    int frames_until(const std::function<bool()>& done, int limit = 2000) {
        int n = 0;
        while (!done() && n < limit) {
            w->frame();
            ++n;
        }
        return n;
    }
    // The frames after which each of the next `count` changes of `value` happens, counted from now.
    std::vector<int> changes(const std::function<double()>& value, int count, int limit = 4000) {
        std::vector<int> at;
        double last = value();
        for (int n = 1; n <= limit && static_cast<int>(at.size()) < count; ++n) {
            w->frame();
            const double v = value();
            if (v != last) at.push_back(n);
            last = v;
        }
        return at;
    }
};

} // namespace path_test
