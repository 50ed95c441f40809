// The hero's images: each pose of the son and the dad fills the collision box the rules fix, so that
// what stops the hero (a ceiling, a ledge, an enemy) touches what the player sees.
#include "runtime/data_dir.h"
#include "runtime/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct Bounds {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

Bounds drawn(const rt::Image& img) {
    Bounds b;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (rt::alpha_of(img.at(x, y)) > 0)
                b.left = std::min(b.left, x), b.right = std::max(b.right, x), b.top = std::min(b.top, y),
                b.bottom = std::max(b.bottom, y);
    return b;
}

class HeroArt : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { rt::load_sprites(table(), rt::data_path("assets/sprites")); }
    static rt::SpriteTable& table() {
        static rt::SpriteTable t;
        return t;
    }
    static rt::Sprite& painted(const std::string& name) {
        rt::SpriteId id = table().find(name);
        EXPECT_NE(id, rt::no_sprite) << name;
        rt::Sprite& s = table().get_mutable(id == rt::no_sprite ? table().require(name) : id);
        if (s.images.empty()) rt::paint_sprite(s);
        return s;
    }
};

// A few pixels of slack: a cap's brim or a hand may reach past the box, a stride or a breath may fall
// short of it.
constexpr int kSlack = 5;

TEST_F(HeroArt, StandingPosesFillTheBoxCapToFeet) {
    // Poses on the feet or reaching up: every frame spans the box from its top to its bottom row.
    const char* poses[] = {"idle_left",  "idle_right",      "walk_left",       "walk_right", "jump_left",
                           "jump_right", "fall_left",       "fall_right",      "climb_left", "climb_right",
                           "struggle",   "climb_left_idle", "climb_right_idle"};
    for (const char* mode : {"kj_", "kibbet_"})
        for (const char* pose : poses) {
            std::string name = std::string(mode) + pose;
            const rt::Sprite& s = painted(name);
            ASSERT_EQ(s.bbox_right - s.bbox_left + 1, 32) << name;
            ASSERT_EQ(s.bbox_bottom - s.bbox_top + 1, 48) << name;
            for (std::size_t f = 0; f < s.images.size(); ++f) {
                Bounds b = drawn(s.images[f]);
                EXPECT_LE(b.top, s.bbox_top + 2) << name << " frame " << f;
                EXPECT_GE(b.bottom, s.bbox_bottom - 2) << name << " frame " << f;
                EXPECT_LE(b.left, s.bbox_left + 2) << name << " frame " << f;
                EXPECT_GE(b.right, s.bbox_right - 2) << name << " frame " << f;
                EXPECT_GE(b.left, s.bbox_left - kSlack) << name << " frame " << f;
                EXPECT_LE(b.right, s.bbox_right + kSlack) << name << " frame " << f;
            }
        }
}

TEST_F(HeroArt, LandingEndsStandingAndTheSeatedRiderStartsAtTheBoxTop) {
    for (const char* mode : {"kj_", "kibbet_"}) {
        for (const char* side : {"ground_left", "ground_right"}) {
            std::string name = std::string(mode) + side;
            const rt::Sprite& s = painted(name);
            Bounds first = drawn(s.images.front()), last = drawn(s.images.back());
            EXPECT_GT(first.top, last.top) << name << ": the landing squashes, then stands up";
            EXPECT_LE(last.top, s.bbox_top + 2) << name;
            EXPECT_GE(last.bottom, s.bbox_bottom - 2) << name;
        }
        for (const char* ride : {"ride_left", "ride_right", "ride", "ride_dead"}) {
            std::string name = std::string(mode) + ride;
            const rt::Sprite& s = painted(name);
            for (std::size_t f = 0; f < s.images.size(); ++f) {
                Bounds b = drawn(s.images[f]);
                EXPECT_LE(std::abs(b.top - s.bbox_top), 2) << name << " frame " << f;
                EXPECT_GE(b.right - b.left + 1, 32) << name << " frame " << f;
            }
        }
    }
}

TEST_F(HeroArt, MountsFillTheirBoxes) {
    // The mounts carry the rider on the top of their box and land on its bottom row.
    const char* mounts[] = {"burgurgular_idle",
                            "burgurgular_walk_right",
                            "burgurgular_done",
                            "burgurgular_done_hat",
                            "burgurgular_dead",
                            "k4_fly_burgurgular_fly_right",
                            "k4_fly_burgurgular_idle_left",
                            "k4_fly_burgurgular_done",
                            "k4_fly_burgurgular_dead",
                            "momato_right",
                            "momato_left",
                            "momato_done_right",
                            "momato_done_left"};
    for (const char* name : mounts) {
        const rt::Sprite& s = painted(name);
        for (std::size_t f = 0; f < s.images.size(); ++f) {
            Bounds b = drawn(s.images[f]);
            EXPECT_LE(std::abs(b.top - s.bbox_top), 4) << name << " frame " << f;
            EXPECT_LE(std::abs(b.bottom - s.bbox_bottom), 2) << name << " frame " << f;
            EXPECT_LE(std::abs(b.left - s.bbox_left), kSlack) << name << " frame " << f;
            EXPECT_LE(std::abs(b.right - s.bbox_right), kSlack) << name << " frame " << f;
        }
    }
}

TEST_F(HeroArt, GoalSiblingsFillTheirImageAndDance) {
    // The sibling's box is its whole image; the dance crouches before each hop.
    for (int n : {1, 2, 3, 4, 5, 6, 14, 16})
        for (const char* side : {"left", "right"}) {
            std::string name = "baby" + std::to_string(n) + "_" + side;
            const rt::Sprite& s = painted(name);
            Bounds b = drawn(s.images[0]);
            EXPECT_LE(b.top, s.bbox_top + 3) << name;
            EXPECT_GE(b.bottom, s.bbox_bottom - 1) << name;
            EXPECT_LE(b.left, s.bbox_left + 2) << name;
            EXPECT_GE(b.right, s.bbox_right - 2) << name;
            const rt::Sprite& crouch = painted("baby" + std::to_string(n) + "_crouch_" + side);
            EXPECT_GT(drawn(crouch.images[0]).top, b.top) << name;
            const rt::Sprite& jump = painted("baby" + std::to_string(n) + "_jump_" + side);
            EXPECT_NE(jump.images[0].pixels, s.images[0].pixels) << name;
        }
}

} // namespace
