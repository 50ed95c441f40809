#pragma once
// Helpers shared by the tests: a fresh current world (the game's tests also get `global` reset to its
// defaults through the hook that the game's test support installs), a fixture that scripts its input,
// and box sprites.
#include "runtime/log.h"
#include "runtime/sprite.h"
#include "runtime/types.h"
#include "runtime/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace test {

// Set by the game's test support: resets the game's shared state before each new world.
inline void (*reset_game_state)() = nullptr;

// A world that is the current one, with the debug log cleared (and `global` reset in game tests).
inline std::unique_ptr<rt::World> make_world(std::uint64_t seed = 1, bool draw = false) {
    rt::World::Options o;
    o.seed = seed;
    o.draw = draw;
    if (reset_game_state) reset_game_state(); // before the world, so types find their sprites
    auto w = std::make_unique<rt::World>(std::move(o));
    rt::debug_log().clear();
    return w;
}

// A pad button press that lasts one frame (released before the next).
inline void tap_pad(rt::World& w, int pad, rt::PadButton b) {
    w.input().pad_down(pad, b);
    w.frame();
    w.input().pad_up(pad, b);
}
// A touch at a view point for one frame, lifted before the next.
inline void touch_view(rt::World& w, double x, double y) {
    w.input().touch_down(0, x, y);
    w.frame();
    w.input().touch_up(0);
}

// A fixture with a current world, scripted keyboard input and the sounds played.
class WorldTest : public ::testing::Test {
  protected:
    std::unique_ptr<rt::World> w = make_world(1, false);

    // A press that lasts one frame (released before the next).
    void tap(rt::Key key) {
        w->input().key_down(key);
        w->frame();
        w->input().key_up(key);
    }
    void tap_pad(int pad, rt::PadButton b) { test::tap_pad(*w, pad, b); }
    void touch_view(double x, double y) { test::touch_view(*w, x, y); }
    void hold(rt::Key key) { w->input().key_down(key); }
    void let_go(rt::Key key) { w->input().key_up(key); }
    void frames(int n) { w->run_frames(n); }

    bool played(const std::string& name) const {
        const auto all = w->audio().played();
        return std::find(all.begin(), all.end(), name) != all.end();
    }
};

// A sprite without pixels whose collision box is the whole `width` x `height` frame.
inline rt::SpriteId add_box_sprite(const std::string& name, int width, int height, int xorigin = 0,
                                   int yorigin = 0) {
    rt::Sprite s;
    s.name = name;
    s.width = width;
    s.height = height;
    s.xorigin = xorigin;
    s.yorigin = yorigin;
    s.bbox_right = width - 1;
    s.bbox_bottom = height - 1;
    return rt::sprites().add(std::move(s));
}

// Gives `name` a real box when the sprite table only holds a placeholder (or nothing) for it.
inline void ensure_sprite(const std::string& name, int w, int h, int xo = 0, int yo = 0) {
    rt::SpriteId id = rt::sprites().find(name);
    if (id != rt::no_sprite && !rt::sprites().get(id).placeholder) return;
    add_box_sprite(name, w, h, xo, yo);
    rt::types().finalize(); // types resolve their default sprites again
}

// The hero's collision image: 32 x 48 around its origin.
inline void ensure_hero_box() {
    ensure_sprite("kibbet_jump_left", 32, 48, 16, 24);
}

} // namespace test
