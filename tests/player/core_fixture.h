#pragma once
// Shared set-up of the hero tests: tiny rooms written as tile rows, a hero placed as the stage controller
// places it at a start point, and scripted keyboard input.
#include "player/camera.h"
#include "player/kibbet.h"
#include "runtime/log.h"
#include "shell/global.h"
#include "support/hero_room.h"
#include "support/room_builder.h"
#include "support/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace core {

using namespace test::units;
using test::floor_rows;
using test::tile;

// The hero on his own: keyboard play without the global controller.
class HeroTest : public test::HeroRoomTest {
  protected:
    void SetUp() override {
        global.mobile = false; // keyboard tests; the touch tests switch it on
        // A 32 x 32 block and a 64 x 16 slab for stand-in solids, platforms and crates.
        test::add_box_sprite("test_block", 32, 32);
        test::add_box_sprite("test_slab", 64, 16);
    }

    // A room of `rows` (32-px tiles, '#' solid) with placed instances (the inside of a JSON array).
    void load(const std::vector<std::string>& rows, const std::string& instances = "",
              const std::string& name = "Level3") {
        test::Room(name).layer("FrontTop", -100).layer("Instances", 0, instances).tiles(rows).add_to(*w);
        ASSERT_TRUE(w->start_room(name)) << w->last_error();
    }

    // The hero at a start point whose top-left corner is (sx, sy), as the stage controller places it.
    kibbet* spawn(double sx, double sy) {
        return w->create_on_layer<kibbet>(sx + 16, sy + 31 - 28, "Instances");
    }

    // A spawned hero that has emerged and stands on the ground below it.
    kibbet* emerged(double sx, double sy) {
        kibbet* k = emerged_hero(sx + 16, sy + 31 - 28, 30);
        EXPECT_TRUE(k->sprite_index == k->s_idle_right || k->sprite_index == k->s_idle_left);
        return k;
    }

    // A stand-in entity of a type (usually a category) with a test sprite.
    template <class T> T* place(double x, double y, const char* sprite = "test_block") {
        T* e = w->create_on_layer<T>(x, y, "Instances");
        e->sprite_index = rt::sprites().find(sprite);
        e->mask_index = rt::no_sprite;
        return e;
    }
};

} // namespace core
