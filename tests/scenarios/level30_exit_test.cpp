// Level30 played by its replay to its scripted exit: the possum's press starts the five grate fans of
// the sibling's bay (the room's `fan2` records) and leaves the two boss fans as the fight left them;
// their updraft lifts the sibling and the hero, and the level counts as cleared without a star. In
// possum mode (the father's route, tests/replays/Level30_possum.txt) the play goes on into the Sky's
// first level instead of its scene.
#include "level/level_exit.h"
#include "objects/fan_area.h"
#include "player/kibbet.h"
#include "shared/baby.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Seen {
    long started = -1;                 // the frame the exit started
    std::vector<bool> bay_fans_before; // the fan2 fans as the exit starts
    std::vector<bool> boss_fans_before;
    std::vector<bool> bay_fans_after; // 130 frames later, after the press
    std::vector<bool> boss_fans_after;
    bool sibling_lifted = false, hero_lifted = false;
    double highest_level_at_end = 0;
    bool star = false;
};

void fan_states(rt::World& w, std::vector<bool>& bay, std::vector<bool>& boss) {
    for (fan* f : w.all<fan>().to_vector())
        (f->is<fan2>() ? bay : boss).push_back(f->fan_on);
}

Seen play_to_the_exit(bool possum, std::vector<std::string>& rooms) {
    test::Replay r = test::golden_replay(possum ? "Level30_possum" : "Level30");
    r.frames = 4300; // past the room change, before the scene ends
    Seen s;
    long frame = 0;
    r.after_frame = [&](rt::World& w) {
        ++frame;
        if (possum) global.possum_mode = true; // as the title's switch leaves it, after the start-up
        if (w.room_name() != "Level30") return false;
        factory_exit* e = w.first<factory_exit>();
        if (e && e->started && s.started < 0) {
            s.started = frame;
            fan_states(w, s.bay_fans_before, s.boss_fans_before);
        }
        if (s.started > 0 && frame == s.started + 130) fan_states(w, s.bay_fans_after, s.boss_fans_after);
        if (baby* b = w.first<baby>()) s.sibling_lifted = s.sibling_lifted || b->fly_up;
        if (kibbet* k = w.first<kibbet>()) {
            s.hero_lifted = s.hero_lifted || k->fly_up;
            s.star = s.star || k->star_collected;
        }
        s.highest_level_at_end = global.highest_level;
        return false;
    };
    test::ReplayResult result = test::run_replay(r);
    rooms = result.rooms;
    return s;
}

TEST(Level30Exit, ThePossumsPressStartsTheBaysFansWhoseUpdraftLiftsTheSiblingAndTheHeroOut) {
    for (const bool possum : {false, true}) {
        SCOPED_TRACE(possum ? "possum mode" : "normal mode");
        std::vector<std::string> rooms;
        const Seen s = play_to_the_exit(possum, rooms);
        ASSERT_GT(s.started, 0) << "the sibling's talk closed and started the exit";
        EXPECT_EQ(s.bay_fans_before, std::vector<bool>(5, false));
        EXPECT_EQ(s.bay_fans_after, std::vector<bool>(5, true));
        // Five presses of the boss button leave the left fan off and the right one running; the
        // possum's press does not touch them.
        EXPECT_EQ(s.boss_fans_before, (std::vector<bool>{false, true}));
        EXPECT_EQ(s.boss_fans_after, s.boss_fans_before);
        EXPECT_TRUE(s.sibling_lifted);
        EXPECT_TRUE(s.hero_lifted);
        EXPECT_FALSE(s.star);
        EXPECT_EQ(s.highest_level_at_end, 30);
        ASSERT_FALSE(rooms.empty());
        EXPECT_EQ(rooms.back(), possum ? "Level31" : "CutsceneSky");
    }
}

} // namespace
