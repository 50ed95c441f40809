#pragma once
// The hero ready in a room: the set-up every suite that plays the hero starts from. A level room written
// with `test::Room`, keyboard play with the global controller living across rooms as after start-up, and
// the hero made where a test puts him, brought out of the ground by a jump press and standing.
//
// The hero's class is only declared here, so that a suite's file that never reads his fields does not
// rebuild with his header; a test that reads them includes "player/kibbet.h".
#include "support/room_builder.h"
#include "support/support.h"

#include <algorithm>
#include <string>
#include <vector>

class kibbet;
class global_controller;

namespace test {

// Makes the hero at (x, y) on the layer "Instances", still in the ground.
kibbet* make_hero(rt::World& w, double x, double y);
// The hero in the world (null when there is none).
kibbet* hero_in(rt::World& w);
// Makes the hero at (x, y) on the layer "Instances" and brings him out: a jump press, then frames (at
// most 120) until he has entered and stands on the ground, then `settle` more frames (the landing squash
// of the emergence is over after 30). The sounds played so far are cleared.
kibbet* emerge_hero(rt::World& w, double x, double y, int settle = 0);

class HeroRoomTest : public WorldTest {
  protected:
    global_controller* controller = nullptr;

    // Keyboard play (the touch tests switch `global.mobile` on) and the global controller.
    void SetUp() override;
    // A new world for the next case of a table (the old one ends first, so the new one is current).
    void fresh() {
        w.reset();
        w = make_world(1, false);
        SetUp();
    }
    // Starts a level room of tile rows ('#' solid) with `placed` (the inside of a JSON array) on the
    // layer "Instances".
    void load(const std::string& name, const std::vector<std::string>& rows, const std::string& placed = "") {
        level_room(name, rows, placed).add_to(*w);
        ASSERT_TRUE(w->start_room(name)) << w->last_error();
    }
    // The hero at (x, y), emerged and standing (see emerge_hero).
    kibbet* emerged_hero(double x, double y, int settle = 0) { return emerge_hero(*w, x, y, settle); }
    kibbet* hero() const { return hero_in(*w); }
    template <class T> T* place(double x, double y) { return w->create_on_layer<T>(x, y, "Instances"); }
    // Runs frames until `done` holds (at most `limit`); returns how many ran.
    template <class F> int frames_until(F done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            w->frame();
            ++n;
        }
        return n;
    }
    // How often a sound was played since the last clear.
    int count_played(const std::string& name) const {
        const auto all = w->audio().played();
        return static_cast<int>(std::count(all.begin(), all.end(), name));
    }
};

} // namespace test
