// The star record of the stage controller and the possum-mode unlock at the 43rd star.
#include "level/stage_logic.h"
#include "player/kibbet.h"
#include "shell/global.h"
#include "stage_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using stage_test::usual_instances;

namespace {

// The 43 levels that have a star, without `except`.
std::vector<double> star_levels_except(int except) {
    std::vector<double> v;
    for (int n = 1; n <= 50; ++n) {
        // Levels 1 and 2 and the five multiples of ten are skipped, which leaves 50 - 7 = 43.
        const bool none = n == 1 || n == 2 || n % 10 == 0;
        // No level is numbered 0, so passing 0 gives the full 43, while passing 12 gives 42.
        if (!none && n != except) v.push_back(n);
    }
    return v;
}

struct StarRoom : stage_test::World {
    stage_logic* s = nullptr;
    kibbet* hero = nullptr;
    explicit StarRoom(std::vector<double> stars, bool unlocked = false) {
        add("Level12", usual_instances());
        EXPECT_TRUE(start("Level12"));
        // Written after start() has run, so the test begins from exactly these values whatever the
        // level start did with them.
        global.stars_list = std::move(stars);
        global.possum_mode_unlocked = unlocked;
        s = w->first<stage_logic>();
        hero = w->first<kibbet>();
        // Reading the request also clears it. This drops the save left by the level start, so
        // later checks see only saves caused by the star.
        save_requested();
    }
};

} // namespace

TEST(StageStar, RecordsTheLevelOnceAndSavesOnlyWhenItIsNew) {
    StarRoom t({3, 4});
    t.s->user_event(stage::ev_record_star);
    EXPECT_EQ(global.stars_list, (std::vector<double>{3, 4, 12}));
    EXPECT_TRUE(t.save_requested());
    t.s->user_event(stage::ev_record_star);
    EXPECT_EQ(global.stars_list.size(), 3u);
    EXPECT_FALSE(t.save_requested());
    EXPECT_FALSE(global.possum_mode_unlocked);
}

TEST(StageStar, TheFortyThirdStarUnlocksPossumModeOnce) {
    ASSERT_EQ(star_levels_except(12).size(), 42u);
    struct Case {
        const char* what;
        std::vector<double> stars;
        bool unlocked_before;
        bool hero_marked;
        bool saved;
    };
    // The list and the flag count separately. In the second row no star is added, yet the full
    // list still unlocks, marks the hero and saves. In the third the star is new and saved, but
    // the flag was already set, so the hero gets no mark.
    const Case cases[] = {
        {"the 43rd star", star_levels_except(12), false, true, true},
        {"already held, not yet unlocked", star_levels_except(0), false, true, true},
        {"unlocked earlier on a map", star_levels_except(12), true, false, true},
        {"already held and unlocked", star_levels_except(0), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StarRoom t(c.stars, c.unlocked_before);
        ASSERT_NE(t.hero, nullptr);
        t.s->record_star();
        EXPECT_EQ(global.stars_list.size(), 43u);
        EXPECT_TRUE(global.possum_mode_unlocked);
        EXPECT_EQ(t.hero->show_possum_message, c.hero_marked);
        EXPECT_EQ(t.save_requested(), c.saved);
        // A later call changes nothing.
        t.hero->show_possum_message = false;
        // The mark was just cleared by hand, so it can only be true again if this call raises it.
        t.s->record_star();
        EXPECT_FALSE(t.hero->show_possum_message);
        EXPECT_FALSE(t.save_requested());
    }
}
