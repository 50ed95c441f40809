#pragma once
// A busy level room for the logic benchmarks: 400 x 24 tiles with a floor along the bottom, the instances
// placed by `add`, and the hero running right through it, sent back to the start near the far end.
#include "player/kibbet.h"
#include "runtime/world.h"

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

class BusyRoom {
  public:
    // One placed instance; `data` is the inside of its JSON data object.
    void add(const std::string& type, int x, int y, const std::string& data = "") {
        placed_ += (placed_.empty() ? "" : ",") + std::string(R"({"type":")") + type + R"(","x":)" +
                   std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"data":{)" + data + "}}";
    }

    // Builds the room with the placed instances and enters it as `name`.
    void enter(rt::World& w, const std::string& name) const {
        std::string rows;
        for (int r = 0; r < 24; ++r)
            rows += (r ? ",\"" : "\"") + std::string(400, r == 23 ? '#' : '.') + "\"";
        w.rooms().add_json(name, R"({"name":")" + name + R"(","width":12800,"height":768,"layers":[
            {"name":"Instances","type":"instances","depth":0,"instances":[)" +
                                     placed_ + R"(]},
            {"name":"Collisions","type":"tiles","depth":100,"legend":{"#":1},"rows":[)" +
                                     rows + "]}]}");
        w.start_room(name);
    }

    // Makes the hero at the start, lets him emerge and settle for 120 frames, and holds right.
    static kibbet* emerge_hero(rt::World& w) {
        auto* hero = w.create_on_layer<kibbet>(80, 700, "Instances");
        w.input().key_down(rt::Key::Space);
        w.frame();
        w.input().key_up(rt::Key::Space);
        w.run_frames(120);
        w.input().key_down(rt::Key::Right);
        return hero;
    }

    // Enters the room as `name` with the hero emerged, then times one frame per iteration with the hero
    // running right.
    void run(rt::World& w, const std::string& name, benchmark::State& state) const {
        enter(w, name);
        kibbet* hero = emerge_hero(w);
        for (auto _ : state) {
            if (hero->x > 12000) hero->x = 80;
            w.frame();
        }
        state.counters["entities"] = static_cast<double>(w.live_entities().size());
        state.counters["target_us"] = 100;
    }

  private:
    std::string placed_;
};

} // namespace bench
