// This game's boss arenas make the hero act: each arena's golden replay is played up to the fight's start,
// then the hero is set down on a spot of the arena's ground and left standing without input. From no spot
// of the floor or its ledges he can reach, taken every 32 px across the area the fight is played in, may
// the boss be beaten (no corpse, no key, no stage clear, no room change; for the last boss, no ride in the
// lava) before the hero is hit, within a bound long enough for several of the boss's cycles.
#include "bosses/boss_corpse_k4.h"
#include "bosses/boss_frame.h"
#include "bosses/k4_boss5_ride.h"
#include "enemies/enemy_toolkit.h"
#include "level/key.h"
#include "player/kibbet.h"
#include "shared/walls.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ArenaStand {
    const char* replay; // its golden replay in tests/replays/
    const char* boss;   // the boss whose `go` starts the fight
    long bound;         // frames of standing still
};

// The hero's box reaches 29 px above the ground he stands on; a spot needs two free tiles above it.
constexpr double hero_above_floor = 29;

struct Spot {
    double x, floor_top;
};

// Where the fight starts (frames from the room's own start), the room area the views of the replay's fight
// showed, and the ground the hero stood on in it.
struct FightStart {
    long frame = -1;
    rt::View area;
    std::vector<Spot> stood;
};

bool fighting(rt::World& w, const char* boss) {
    const rt::TypeInfo* bt = rt::types().find(boss);
    if (!bt) return false;
    for (rt::Entity* e : w.all(*bt))
        if (e->as<boss_frame>()->go) return true;
    return false;
}

bool boss_beaten(rt::World& w) {
    if (w.count<key>() > 0 || global.stage_clear) return true;
    for (rt::Entity* e : w.live_entities())
        if (e->as<k4_boss_corpse>()) return true;
    for (const k4_boss5_ride* ride : w.all<k4_boss5_ride>())
        if (ride->in_quicksand) return true;
    return false;
}

test::Replay arena_replay(const ArenaStand& a) {
    test::Replay r = test::golden_replay(a.replay);
    const std::string name = a.replay;
    if (name.ends_with("_hard")) {
        r.room = name.substr(0, name.size() - 5);
        r.setup = test::golden_replay_hard_setup();
    }
    r.frames = 20000; // the hard replays keep no frames of their own
    return r;
}

FightStart find_fight_start(const ArenaStand& a) {
    test::Replay r = arena_replay(a);
    FightStart start;
    const std::string room = r.room;
    auto first = std::make_shared<long>(-1);
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    r.after_frame = [&, first](rt::World& w) {
        if (w.room_name() != room) return true;
        if (*first < 0) *first = w.frame_number();
        if (start.frame < 0) {
            if (!fighting(w, a.boss)) return false;
            start.frame = w.frame_number() - *first;
        }
        const rt::View& v = w.view();
        left = std::min(left, v.x), top = std::min(top, v.y);
        right = std::max(right, v.x + v.width), bottom = std::max(bottom, v.y + v.height);
        if (const kibbet* k = test::first_live<kibbet>(w); k && k->on_ground)
            start.stood.push_back({k->x, double(k->box().bottom + 1)});
        return boss_beaten(w);
    };
    test::run_replay(r);
    start.area.x = left, start.area.y = top;
    start.area.width = int(right - left), start.area.height = int(bottom - top);
    return start;
}

// Solid for the hero: a collision tile, or a solid entity such as a locked block.
bool solid_at(rt::World& w, const rt::Layer* tiles, double x, double y) {
    if (enemy::solid(tiles, x, y)) return true;
    for (rt::Entity* e : w.live_entities())
        if (e->as<walls>() && e->box().contains(x, y)) return true;
    return false;
}

// The ground within the fight's area, one spot a tile wide in every column: each solid top with two free
// tiles above it. Kept are the spots the hero can reach from the ground he stood on in the replay's fight
// (which holds what poles and platforms took him to): walking on, dropping down, or a double jump up to
// 96 px and 160 px across (two tiles short of his reach) that no wall taller than that jump stands in the
// way of.
std::vector<Spot> spots_in(rt::World& w, const rt::View& v, const std::vector<Spot>& stood) {
    const rt::Layer* tiles = enemy::collision_layer();
    std::vector<Spot> all;
    for (double x = std::floor(v.x / 32) * 32 + 16; x < v.x + v.width; x += 32)
        for (double top = std::floor(v.y / 32) * 32 + 64; top < v.y + v.height; top += 32)
            if (solid_at(w, tiles, x, top) && !solid_at(w, tiles, x, top - 1) &&
                !solid_at(w, tiles, x, top - 33) && !solid_at(w, tiles, x, top - 63))
                all.push_back({x, top});
    const auto walled = [&](const Spot& a, const Spot& b) {
        const double high = std::min(a.floor_top, b.floor_top);
        for (double x = std::min(a.x, b.x) + 32; x < std::max(a.x, b.x); x += 32) {
            bool wall = true;
            for (double y = high - 16; y > high - 16 - 5 * 32 && wall; y -= 32)
                wall = solid_at(w, tiles, x, y);
            if (wall) return true;
        }
        return false;
    };
    const auto reaches = [&](const Spot& a, const Spot& b) {
        const double across = std::abs(a.x - b.x), rise = a.floor_top - b.floor_top;
        if (across <= 32 && rise == 0) return true;
        return across <= 160 && rise <= 96 && !walled(a, b);
    };
    std::vector<bool> reached(all.size(), false);
    std::vector<size_t> todo;
    for (const Spot& h : stood)
        for (size_t i = 0; i < all.size(); ++i)
            if (!reached[i] && std::abs(all[i].x - h.x) <= 16 &&
                std::abs(all[i].floor_top - h.floor_top) <= 4)
                reached[i] = true, todo.push_back(i);
    while (!todo.empty()) {
        const Spot a = all[todo.back()];
        todo.pop_back();
        for (size_t i = 0; i < all.size(); ++i)
            if (!reached[i] && reaches(a, all[i])) reached[i] = true, todo.push_back(i);
    }
    std::vector<Spot> out;
    for (size_t i = 0; i < all.size(); ++i)
        if (reached[i]) out.push_back(all[i]);
    return out;
}

struct StandResult {
    bool won = false, hit = false;
    bool stood_there = false; // on the spot's ground, half a second after he was set down
    std::string how;
};

// Plays the replay to the fight's start, sets the hero down at the spot, releases every key, and stands.
StandResult stand(const ArenaStand& a, const FightStart& start, const Spot* spot, std::vector<Spot>* found) {
    test::Replay r = arena_replay(a);
    r.script = test::golden_script_before(a.replay, start.frame);
    const std::string at = std::to_string(start.frame);
    for (const char* k : {"left", "right", "space"})
        r.script += at + " release " + k + "\n";
    r.frames = start.frame + a.bound;
    const std::string room = r.room;
    StandResult res;
    auto first = std::make_shared<long>(-1);
    r.after_frame = [&, first](rt::World& w) {
        if (w.room_name() != room) {
            res.won = true;
            res.how = "left the room";
            return true;
        }
        if (*first < 0) *first = w.frame_number();
        const long f = w.frame_number() - *first;
        kibbet* k = test::first_live<kibbet>(w);
        if (f == start.frame) {
            if (found) {
                *found = spots_in(w, start.area, start.stood);
                return true;
            }
            if (k) {
                k->x = spot->x;
                k->y = spot->floor_top - hero_above_floor;
                k->hspeed = k->vspeed = 0;
            }
        }
        if (f < start.frame) return false;
        if (f == start.frame + 30 && k && k->on_ground &&
            std::abs(k->box().bottom + 1 - spot->floor_top) <= 2)
            res.stood_there = true;
        if (!k || k->dead || k->hurt) {
            res.hit = true;
            return true;
        }
        if (boss_beaten(w)) {
            res.won = true;
            res.how = "beaten at frame " + std::to_string(f - start.frame) + " of standing";
            return true;
        }
        return false;
    };
    test::run_replay(r);
    return res;
}

class ArenaStanding : public ::testing::TestWithParam<ArenaStand> {};

TEST_P(ArenaStanding, NoSpotWhereTheHeroStandsStillWinsTheFight) {
    const ArenaStand a = GetParam();
    const FightStart start = find_fight_start(a);
    ASSERT_GE(start.frame, 0) << "the replay starts the fight";
    std::vector<Spot> spots;
    stand(a, start, nullptr, &spots);
    ASSERT_GE(spots.size(), 10u) << "a row of spots across the arena's ground";
    for (const Spot& s : spots) {
        const StandResult res = stand(a, start, &s, nullptr);
        EXPECT_TRUE(res.hit || res.stood_there)
            << a.replay << ": set down at x " << s.x << ", y " << s.floor_top;
        EXPECT_FALSE(res.won) << a.replay << ": standing at x " << s.x << " on the ground at y "
                              << s.floor_top << " " << res.how;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FourthGame, ArenaStanding,
    ::testing::Values(
        // clang-format off
        ArenaStand{"Level10", "k4_boss1", 3600}, ArenaStand{"Level10_hard", "k4_boss1", 3600},
        ArenaStand{"Level20", "k4_boss2", 3600}, ArenaStand{"Level20_hard", "k4_boss2", 3600},
        ArenaStand{"Level30", "k4_boss3", 3600}, ArenaStand{"Level30_hard", "k4_boss3", 3600},
        ArenaStand{"Level40", "k4_boss4", 3600}, ArenaStand{"Level40_hard", "k4_boss4", 3600},
        ArenaStand{"Level50", "k4_boss5", 3600}, ArenaStand{"Level50_hard", "k4_boss5", 3600} // clang-format on
        ),
    [](const auto& info) { return std::string(info.param.replay); });

} // namespace
