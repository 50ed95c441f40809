#pragma once
// What the front end's tests share: a world with the global controller alive across rooms (as after
// start-up) whose rooms are the game's own room files, and scripted keys, pads and touches.
#include "runtime/world.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace fronttest {

struct World {
    std::unique_ptr<rt::World> w;
    global_controller* controller = nullptr;

    explicit World(bool draw = false, std::uint64_t seed = 1) : w(test::make_world(seed, draw)) {
        controller = w->create<global_controller>(0, 0, 0);
    }
    rt::World* operator->() { return w.get(); }

    bool start(const std::string& room) { return w->start_room(room); }
    void frames(int n) { w->run_frames(n); }
    // Steps until the room is no longer `room` (at most `limit` frames); the frames it took.
    int frames_until_room_leaves(const std::string& room, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            w->frame();
            if (w->room_name() != room) return i;
        }
        return -1;
    }
    // A key press that lasts one frame.
    void tap(rt::Key k) {
        w->input().key_down(k);
        w->frame();
        w->input().key_up(k);
    }
    void tap_pad(int pad, rt::PadButton b) { test::tap_pad(*w, pad, b); }
    void touch_view(double x, double y) { test::touch_view(*w, x, y); }
    // A touch on the middle of an entity's box.
    void touch(const rt::Entity& e) {
        const rt::Box b = e.box();
        touch_view((b.left + b.right) / 2.0 - w->view().x, (b.top + b.bottom) / 2.0 - w->view().y);
    }
    bool played(const std::string& name) const {
        const auto all = w->audio().played();
        return std::find(all.begin(), all.end(), name) != all.end();
    }
    // A save was asked for and not yet started; clears the request.
    bool save_requested() {
        const bool asked = controller->try_to_save;
        controller->try_to_save = false;
        return asked;
    }
    // Saves written to the save area so far (a request is written within a few frames).
    int saves_written() {
        auto* memory = dynamic_cast<rt::MemoryStorage*>(&w->save_area().storage());
        return memory ? memory->writes : -1;
    }
    // The gain most recently set on a sound (1 when never set).
    double gain(const std::string& name) const { return w->audio().gain(name); }
};

} // namespace fronttest
