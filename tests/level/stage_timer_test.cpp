// Timer mode: the level timer's count and display, and the best times it keeps.
#include "level/stage_logic.h"
#include "player/hero.h"
#include "shell/global.h"
#include "stage_fixture.h"

#include <gtest/gtest.h>

using stage_test::usual_instances;

namespace {

struct TimerRoom : stage_test::World {
    stage_logic* s = nullptr;
    explicit TimerRoom(const std::string& room = "Level7", const std::string& instances = usual_instances()) {
        global.timer_mode = true;
        add(room, instances);
        EXPECT_TRUE(start(room));
        s = w->first<stage_logic>();
        save_requested(); // the level start's own save
    }
};

} // namespace

TEST(StageTimer, CountsSixtyFramesToTheSecondAndShowsRoundedHundredths) {
    TimerRoom t;
    t.s->user_event(stage::ev_start_level_timer);
    const char* first_frames[] = {"00:00:02", "00:00:03", "00:00:05", "00:00:07", "00:00:08", "00:00:10"};
    for (const char* shown : first_frames) {
        t->frame();
        EXPECT_EQ(t.s->time_string, shown);
    }
    t->run_frames(53); // 59 frames
    EXPECT_EQ(t.s->time_string, "00:00:98");
    EXPECT_EQ(t.s->timer_seconds, 0);
    t->frame();
    EXPECT_EQ(t.s->time_string, "00:01:00");
    EXPECT_EQ(t.s->seconds_string, "01");
    EXPECT_NEAR(t.s->total_in_hundreths, 60 * stage::hundredths_per_frame, 1e-6);

    // It does not count while a dialog is open, the hero is dead or the game is paused.
    for (bool* guard : {&global.dialog_box_open, &global.gameover, &global.game_paused}) {
        *guard = true;
        const double before = t.s->total_in_hundreths;
        t.s->on_step();
        EXPECT_EQ(t.s->total_in_hundreths, before);
        *guard = false;
    }
}

TEST(StageTimer, DisplayStopsAtTenMinutesWhileTheTotalRunsOn) {
    TimerRoom t;
    t.s->user_event(stage::ev_start_level_timer);
    t.s->timer_minutes = 9;
    t.s->timer_seconds = 59;
    t.s->timer_hundreths = 58 * stage::hundredths_per_frame;
    t.s->on_step();
    EXPECT_EQ(t.s->time_string, "09:59:98");
    t.s->on_step();
    EXPECT_EQ(t.s->timer_minutes, 10);
    EXPECT_EQ(t.s->time_string, "10:00:00");
    for (int i = 0; i < 200; ++i)
        t.s->on_step();
    EXPECT_EQ(t.s->time_string, "10:00:00");
    EXPECT_EQ(t.s->minutes_string, "10");
    EXPECT_GT(t.s->timer_seconds, 2);
    EXPECT_NEAR(t.s->total_in_hundreths, 202 * stage::hundredths_per_frame, 1e-6);

    // A first clear after ten minutes stores the capped text with its true total.
    t.s->total_in_hundreths = 61234.5;
    t.s->user_event(stage::ev_stop_level_timer);
    EXPECT_EQ(global.best_times[6], "10:00:00");
    EXPECT_DOUBLE_EQ(global.best_times_h[6], 61234.5);
}

TEST(StageTimer, KeepsTheBestTimeOfTheLevelAndSavesOnlyABetterOne) {
    struct Run {
        int frames;
        bool stored;
    };
    // Level 7 keeps slot 6. The first run always counts; an equal run does not; a faster one does.
    const Run runs[] = {{600, true}, {600, false}, {900, false}, {599, true}};
    TimerRoom t;
    bool first = true;
    for (const Run& r : runs) {
        SCOPED_TRACE(r.frames);
        if (!first) {
            t->restart_room(); // a new controller, as after a death or a replay
            t->frame();
            t.s = t->first<stage_logic>();
            t.save_requested();
        }
        first = false;
        const std::vector<std::string> times = global.best_times;
        const std::vector<double> totals = global.best_times_h;
        t.s->user_event(stage::ev_start_level_timer);
        t->run_frames(r.frames);
        t.s->user_event(stage::ev_stop_level_timer);
        EXPECT_FALSE(t.s->timer_on);
        EXPECT_EQ(t.save_requested(), r.stored);
        if (r.stored) {
            EXPECT_NEAR(global.best_times_h[6], r.frames * stage::hundredths_per_frame, 1e-6);
            EXPECT_EQ(global.best_times[6], t.s->time_string);
        } else {
            EXPECT_EQ(global.best_times_h, totals);
            EXPECT_EQ(global.best_times, times);
        }
    }
    EXPECT_EQ(global.best_times[6], "00:09:98");
}

TEST(StageTimer, ALevelWithoutAHeroOrWithoutANumberStopsSafely) {
    // No start point: no hero and no camera; the banner and the record still work.
    {
        TimerRoom t("Level9", R"({"type":"stage_logic","x":32,"y":32})");
        EXPECT_EQ(t->count(hero_type()), 0);
        t.s->user_event(stage::ev_start_level_timer);
        t->run_frames(120);
        t.s->user_event(stage::ev_stop_level_timer);
        EXPECT_EQ(global.best_times[8], "00:02:00");
        EXPECT_TRUE(t.save_requested());
    }
    // A room whose name gives level 0 has no best-time slot: nothing is written anywhere.
    {
        TimerRoom t("TimerTestRoom");
        std::vector<std::string> times = global.best_times;
        std::vector<double> totals = global.best_times_h;
        t.s->user_event(stage::ev_start_level_timer);
        t->run_frames(30);
        t.s->user_event(stage::ev_stop_level_timer);
        EXPECT_EQ(global.best_times, times);
        EXPECT_EQ(global.best_times_h, totals);
        EXPECT_FALSE(t.save_requested());
    }
}
