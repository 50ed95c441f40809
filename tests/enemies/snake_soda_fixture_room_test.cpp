// The snake and soda fixture room played headless by its input script: the hero runs under the risen
// cupcake snake, waits out the first soda's blast, bounces off the spring on the second and dies walking
// into the third. (kibbet4_headless plays the same room and script for PNG frames.)
#include "enemies/cupcake_snake.h"
#include "enemies/suspicious_soda.h"
#include "player/kibbet.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

test::Replay fixture(long frames) {
    return test::fixture_room_replay("Level12", "tests/enemies/snake_soda_fixture_room.json",
                                     "tests/enemies/snake_soda_fixture_room.txt", frames);
}

TEST(SnakeSodaFixtureRoom, TheHeroRunsUnderTheSnakeWaitsOutASodaBouncesOffAnotherAndDiesOnTheLast) {
    {
        test::ReplayResult r = test::run_replay(fixture(520));
        ASSERT_TRUE(r.entered);
        const kibbet* k = r.world->first<kibbet>();
        ASSERT_TRUE(k);
        EXPECT_FALSE(k->dead);
        const cupcake_snake* head = r.world->first<cupcake_snake>();
        ASSERT_TRUE(head);
        EXPECT_GT(k->bbox_left(), head->x + 6 * 32) << "past the snake's tail, under its wave";
    }
    {
        test::ReplayResult r = test::run_replay(fixture(600));
        const kibbet* k = r.world->first<kibbet>();
        const std::vector<suspicious_soda*> sodas = r.world->all<suspicious_soda>().to_vector();
        ASSERT_TRUE(k && sodas.size() == 3);
        EXPECT_TRUE(sodas[0]->detonate) << "it noticed the hero stopping short of it";
        EXPECT_FALSE(sodas[1]->detonate);
    }
    {
        test::ReplayResult r = test::run_replay(fixture(700));
        const kibbet* k = r.world->first<kibbet>();
        ASSERT_TRUE(k);
        EXPECT_FALSE(k->dead) << "the blast fell short of him";
        EXPECT_EQ(r.world->count<suspicious_soda>(), 2);
    }
    {
        test::ReplayResult r = test::run_replay(fixture(800));
        const kibbet* k = r.world->first<kibbet>();
        ASSERT_TRUE(k);
        EXPECT_TRUE(k->springing) << "thrown up by the spring on the second soda";
        EXPECT_FALSE(k->dead);
    }
    test::ReplayResult r = test::run_replay(fixture(880));
    const kibbet* k = r.world->first<kibbet>();
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->dead) << "walking on into the last soda";
    EXPECT_LE(r.world->count<suspicious_soda>(), 1) << "the first two have blown";
}

} // namespace
