// Big fires: the waiting start and its delay, two-digit counts, the hard-mode factor, the body's size, the
// smoke's breathing in height, the three parts keeping step and the fire loop's gain by distance.
#include "hero_room_fixture.h"

#include "objects/big_fires.h"
#include "player/hero.h"

namespace objects_test {
namespace {

class BigFires : public HeroRoomTest {
  protected:
    std::vector<std::string> open_rows() { return std::vector<std::string>(40, std::string(80, '.')); }
};

TEST_F(BigFires, AWaitingPartStepsDelayAfterItsStartAndOnlyOnce) {
    room("Level12", open_rows(),
         R"({"type":"big_fire","x":320,"y":900,"data":{"path_string":"U15","move_speed":0.1,"delay":1,
             "touch_to_start":true}})");
    big_fire* f = w->first<big_fire>();
    frames(120);
    EXPECT_DOUBLE_EQ(f->y, 900); // waiting
    f->user_event(0);
    f->user_event(0); // a second start changes nothing
    const int n = frames_until([&] { return f->y != 900; }, 200);
    EXPECT_EQ(n, 67); // delay 1 + the 0.1 s added at creation, moving from the frame after the step
    // Two-digit counts: "U15" rises 15 tiles, 0.1 s a tile.
    frames(89);
    EXPECT_NEAR(f->y, 900 - 15 * 32, 1e-6);
}

TEST_F(BigFires, HardModeTakesNineTenthsOfTheTimePerTile) {
    for (bool hard : {false, true}) {
        SCOPED_TRACE(hard);
        global.hard_mode = hard;
        room(hard ? "Level13" : "Level12", open_rows(),
             R"({"type":"big_fire","x":320,"y":900,"data":{"path_string":"U1","move_speed":0.5}})");
        big_fire* f = w->first<big_fire>();
        frames_until([&] { return f->y != 900; }, 60);
        const int n = 1 + frames_until([&] { return f->y <= 900 - 32; }, 60);
        EXPECT_EQ(n, hard ? 27 : 30);
    }
}

TEST_F(BigFires, BodyCoversHalfAScreenByAScreenAndATileAndSmokeBreathesInHeight) {
    room("Level12", open_rows(),
         R"({"type":"big_fire_bottom","x":0,"y":600},{"type":"big_fire_smoke","x":0,"y":500})");
    big_fire_bottom* b = w->first<big_fire_bottom>();
    EXPECT_DOUBLE_EQ(b->sprite_width(), 480);
    EXPECT_DOUBLE_EQ(b->sprite_height(), global.screen_height + 32);
    big_fire_smoke* s = w->first<big_fire_smoke>();
    EXPECT_DOUBLE_EQ(s->image_alpha, 0.8);
    frames(30 + 27);
    EXPECT_DOUBLE_EQ(s->image_xscale, 1);
    EXPECT_NEAR(s->image_yscale, 0.8, 1e-9); // the first breath shrinks it
    frames(30);
    EXPECT_NEAR(s->image_yscale, 1, 1e-9);
}

TEST_F(BigFires, PartsGivenOnePathKeepTheirPlacesOnceStarted) {
    const std::string data = R"("data":{"path_string":"U3|D3","move_speed":0.2,"touch_to_start":true})";
    room("Level12", open_rows(),
         R"({"type":"big_fire","x":0,"y":900,)" + data + R"(},{"type":"big_fire_bottom","x":0,"y":964,)" +
             data + R"(},{"type":"big_fire_smoke","x":0,"y":840,)" + data + "}");
    rt::Entity* parts[3] = {w->first<big_fire>(), w->first<big_fire_bottom>(), w->first<big_fire_smoke>()};
    // What a movement trigger runs on each kind.
    w->user_event_all<big_fire>(0);
    w->user_event_all<big_fire_smoke>(0);
    w->user_event_all<big_fire_bottom>(0);
    for (int i = 0; i < 200; ++i) {
        frames(1);
        EXPECT_DOUBLE_EQ(parts[1]->y - parts[0]->y, 64);
        EXPECT_DOUBLE_EQ(parts[0]->y - parts[2]->y, 60);
    }
    EXPECT_NE(parts[0]->y, 900.0); // it moved
}

TEST_F(BigFires, TheLoopFollowsTheHerosDistanceFromTheFront) {
    load("Level12", floor_rows(40, 15), "");
    rt::Entity* k = as_entity(emerged(128, 448));
    // The front's box ends 250 px left of the hero's box.
    auto* f = w->create_on_layer<big_fire>(0, 300, "Instances");
    const double gap = 250;
    f->x = k->bbox_left() - gap - (f->bbox_right() - f->x) - 1;
    w->audio().clear_calls();
    frames(13);
    double gain = -1;
    for (const rt::SoundCall& c : w->audio().calls())
        if (c.op == "gain" && c.name == "fire") gain = c.value;
    EXPECT_NEAR(gain, 0.5, 0.01);
}

} // namespace
} // namespace objects_test
