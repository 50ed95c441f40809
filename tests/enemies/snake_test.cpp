// The cupcake snake: where its segments are made, when each part starts its path (a tenth of a second
// apart, whatever the head's own delay), how long its moves and pauses take in normal and hard mode, the
// head's own easing, the waiting head that holds its body until a trigger starts it, and the hero against
// its parts.
#include "enemies_fixture.h"

#include "enemies/cupcake_snake.h"
#include "hazards/movement_triggers.h"
#include "player/kibbet.h"

#include <map>
#include <vector>

namespace enemies_test {
namespace {

constexpr double snake_x = 320, snake_y = 224;

class Snake : public EnemiesTest {
  protected:
    cupcake_snake* head = nullptr;
    std::vector<cupcake_snake_body*> body;

    // A 30 x 12 room with a floor in its last row and a snake placed with `data`.
    void snake(const std::string& data = "{}", const std::string& more = "") {
        load("Level12", test::floor_rows(30, 12),
             placed("cupcake_snake", snake_x, snake_y, data) + (more.empty() ? "" : "," + more));
        head = w->first<cupcake_snake>();
        ASSERT_NE(head, nullptr);
        body = w->all<cupcake_snake_body>().to_vector();
    }
    // The head and its segments in order.
    std::vector<cupcake_snake_part*> parts() const {
        std::vector<cupcake_snake_part*> all{head};
        all.insert(all.end(), body.begin(), body.end());
        return all;
    }
    // The frame (counted from now) at which each part runs its first path step; -1 for none in `limit`.
    std::vector<long> first_steps(int limit = 200) {
        const std::vector<cupcake_snake_part*> parts = this->parts();
        std::vector<long> at(parts.size(), -1);
        for (int f = 1; f <= limit; ++f) {
            w->frame();
            for (std::size_t i = 0; i < parts.size(); ++i)
                if (at[i] < 0 && parts[i]->current_move != "empty") at[i] = f;
        }
        return at;
    }
};

struct StartCase {
    const char* what;
    const char* data;
    bool hard;
    std::vector<long> starts; // head first, then each segment
};

TEST_F(Snake, EachPartStartsATenthOfASecondAfterTheOneInFront) {
    const StartCase cases[] = {
        {"defaults", "{}", false, {6, 12, 18, 24, 30, 36}},
        {"hard mode", "{}", true, {6, 12, 18, 24, 30, 36}},
        {"no body", R"({"length":0})", false, {6}},
        {"a second's head delay: the body goes first", R"({"delay":1,"length":2})", false, {66, 12, 18}},
        {"no path: nothing moves", R"({"path_string":"empty","length":2})", false, {-1, -1, -1}},
        {"no speed: nothing moves", R"({"move_speed":0,"length":2})", false, {-1, -1, -1}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        global.hard_mode = c.hard;
        snake(c.data);
        EXPECT_EQ(first_steps(), c.starts);
    }
}

TEST_F(Snake, SegmentsTrailBehindTheHeadAndCarryTheirOwnTrackers) {
    struct Case {
        const char* data;
        double side; // +1: the body trails to the right
        std::size_t length;
    };
    for (const Case c : {Case{"{}", 1, 5}, Case{R"({"left":false,"length":3})", -1, 3}}) {
        SCOPED_TRACE(c.data);
        fresh();
        snake(c.data);
        ASSERT_EQ(body.size(), c.length);
        EXPECT_EQ(head->sprite_index,
                  rt::sprites().find(c.side > 0 ? "cupcake_snake_left" : "cupcake_snake_right"));
        for (std::size_t i = 0; i < body.size(); ++i) {
            EXPECT_EQ(body[i]->x, snake_x + c.side * 32 * double(i + 1));
            EXPECT_EQ(body[i]->y, snake_y);
            EXPECT_EQ(body[i]->depth, head->depth);
            EXPECT_EQ(body[i]->path_string, "U5|D5");
            EXPECT_NE(body[i]->speed_tracker.get(), body[i]);
        }
        EXPECT_NE(head->speed_tracker.get(), head);
    }
    // Without a path the head keeps no tracker; its segments made theirs before the head's path reached them.
    fresh();
    snake(R"({"path_string":"empty"})");
    EXPECT_EQ(head->speed_tracker.get(), head);
    EXPECT_NE(body[0]->speed_tracker.get(), body[0]);
}

TEST_F(Snake, MovesAndPausesTakeThreeQuartersOfTheTimeInHardMode) {
    struct Case {
        bool hard;
        long rise;    // frames of the rise, from the frame after the first step's
        long next_at; // frames from the first step to the second ("D5")
        double speed; // move_speed after creation
    };
    for (const Case c : {Case{false, 150, 153, 0.5}, Case{true, 113, 115, 0.375}}) {
        SCOPED_TRACE(c.hard ? "hard" : "normal");
        fresh();
        global.hard_mode = c.hard;
        snake(R"({"length":1})");
        for (const cupcake_snake_part* p : parts()) {
            EXPECT_DOUBLE_EQ(p->move_speed, c.speed);
        }
        w->run_frames(6); // the head's first step
        ASSERT_EQ(head->current_move, "U5");
        long rise = -1, next = -1;
        for (long f = 1; f <= 200 && next < 0; ++f) {
            w->frame();
            if (rise < 0 && head->y == snake_y - 160) rise = f;
            if (head->current_move == "D5") next = f;
        }
        EXPECT_EQ(rise, c.rise);
        EXPECT_EQ(next, c.next_at);
        // The segment makes the same moves a tenth of a second later.
        w->run_frames(6);
        EXPECT_EQ(body[0]->current_move, "D5");
    }
}

TEST_F(Snake, AHeadThatDoesNotEaseMovesLinearlyWhileItsSegmentsEase) {
    snake(R"({"ease":false,"length":1})");
    w->run_frames(6);
    w->run_frames(37); // a quarter of the head's 150-frame rise
    EXPECT_NEAR(snake_y - head->y, 160 * 37 / 150.0, 1.5);
    w->run_frames(6); // the segment is as far into its own rise
    const double t = 37 / 150.0;
    EXPECT_NEAR(snake_y - body[0]->y, 160 * 2 * t * t, 1.5);
}

TEST_F(Snake, AWaitingHeadHoldsItsBodyUntilATriggerStartsThem) {
    // A trigger aimed at snakes, under the hero's feet once he stands at x 100.
    snake(R"({"touch_to_start":true,"length":3})",
          placed("movement_trigger", 2000, 288, R"({"object_target":"cupcake_snake"})"));
    w->run_frames(300);
    for (const cupcake_snake_part* p : parts()) {
        EXPECT_EQ(p->y, snake_y);
        EXPECT_EQ(p->current_move, "empty");
    }
    kibbet* k = hero_at(100, 352);
    auto* trigger = w->first<movement_trigger>();
    trigger->x = k->x - 16;
    frames_until([&] { return trigger->done; }, 10);
    ASSERT_TRUE(trigger->done);
    EXPECT_FALSE(head->touch_to_start);
    // The head after its delay and a tenth, each segment a tenth after the part in front of it.
    EXPECT_EQ(first_steps(), (std::vector<long>{6, 12, 18, 24}));
    // A second start changes nothing.
    const long next = static_cast<long>(head->alarm[cupcake_snake_part::al_path_step]);
    head->user_event(cupcake_snake::ev_start_mover);
    EXPECT_EQ(static_cast<long>(head->alarm[cupcake_snake_part::al_path_step]), next);
}

TEST_F(Snake, TheHeroDiesOnAnyPartFromTheSideOrFromAbove) {
    struct Case {
        const char* what;
        bool on_head;
        bool from_above;
    };
    for (const Case c : {Case{"walking into the tail", false, false}, Case{"landing on the head", true, true},
                         Case{"landing on a segment", false, true}}) {
        SCOPED_TRACE(c.what);
        fresh();
        // Standing on the floor, still: a pause it never leaves.
        snake(R"({"path_string":"P1","length":2})");
        for (cupcake_snake_part* p : parts())
            p->y = 351 - (p->bbox_bottom() - p->y);
        EXPECT_TRUE(head->is<enemy_danger>());
        EXPECT_FALSE(head->is(rt::types().get("hazards"))) << "a charger meeting the snake is not hurt";
        const cupcake_snake_part* target = c.on_head ? static_cast<cupcake_snake_part*>(head) : body[1];
        kibbet* k = hero_at(500, 352);
        if (c.from_above) {
            k->x = target->x + 16;
            k->y = target->y - 120;
            k->vspeed = 0;
            k->on_ground = false;
        } else {
            hold(rt::Key::Left);
        }
        frames_until([&] { return k->dead; }, 300);
        EXPECT_TRUE(k->dead);
    }
}

} // namespace
} // namespace enemies_test
