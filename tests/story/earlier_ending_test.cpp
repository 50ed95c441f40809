// The first game's ending: its seven scenery steps, the last one faded but never hidden; its credits;
// the camera that catches up with the dad (the room holds no flyer); the end sequence from the dad's stop
// to the collection's title; and the theme, voice and screech under the sound settings.
#include "story/earlier_ending_k1.h"
#include "story/earlier_endings.h"
#include "story/earlier_heroes.h"
#include "story_fixture.h"

namespace {

using storytest::StoryTest;

// Tells a layer that was switched off from one that merely has an alpha of 0. A layer that does
// not exist counts as not hidden, so a false result does not prove that the layer is there.
bool hidden(rt::World& w, const std::string& layer) {
    rt::Layer* l = w.layer(layer);
    return l && l->effect == "transparent";
}

// Runs the ending from its own room and measures time from the frame in which that room started,
// not from the start of the world.
class K1Ending : public StoryTest {
  protected:
    ending* start() {
        // The ending finishes by going to Title, so a bare room of that name is added before the
        // start.
        w->rooms().add_json("Title", R"({"name":"Title","width":960,"height":540,"layers":[]})");
        EXPECT_TRUE(w->start_room("K1Ending")) << w->last_error();
        started = w->frame_number();
        return w->first<ending>();
    }
    long now() const { return w->frame_number() - started; }
    // Takes a frame number counted from the room's start, not a number of frames to run. It can
    // only go forwards: the target must not lie before now().
    void run_to(long frame) { frames(static_cast<int>(frame - now())); }
    long started = 0;
};

TEST_F(K1Ending, SevenStepsFadeTheWorldsInTurnAndTheLastIsNeverHidden) {
    ending* e = start();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(global.current_game, "kibbet1");
    EXPECT_TRUE(stopped_all());
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        // The first step begins at frame 30 and the others follow 480 frames apart: 510 for the
        // second, 2910 for the seventh. The loop looks at the frame before each one and at the
        // frame itself, so a step that is one frame early or late fails.
        const long begins = 30 + 480 * (k - 1);
        run_to(begins - 1);
        EXPECT_EQ(e->layer1_number, k - 1);
        frames(1);
        EXPECT_EQ(e->layer1_number, k);
        if (k > 1) {
            // Step k hides the tiles and the background of step k - 1.
            EXPECT_TRUE(hidden(*w, "Tiles_" + std::to_string(k - 1)));
            EXPECT_TRUE(hidden(*w, "Backgrounds_" + std::to_string(k - 1)));
        }
    }
    // An eighth step would begin at 30 + 480 * 7 = 3390, so frame 3400 is late enough to show that
    // none comes.
    run_to(3400);
    EXPECT_EQ(e->layer1_number, 7) << "no step follows the seventh";
    EXPECT_FALSE(hidden(*w, "Tiles_7"));
    EXPECT_NEAR(w->layer("Tiles_7")->data.alpha, 0, 1e-9) << "faded out";
    EXPECT_FALSE(hidden(*w, "Tiles_8"));
    EXPECT_DOUBLE_EQ(w->layer("Backgrounds_3")->data.y, 1548);
}

TEST_F(K1Ending, TheCreditsThankYouAndPromiseTheSequel) {
    ending* e = start();
    // Titles and credits are two lists read by the same index, so a pair added to one needs its
    // partner in the other. The size is asserted first because indexes up to 7 are read below.
    ASSERT_EQ(e->credits.size(), 8u);
    EXPECT_EQ(e->credits_titles[0], "A GAME BY");
    EXPECT_EQ(e->credits_titles[6], "THANKS");
    EXPECT_EQ(e->credits[6], "...YOU!");
    // The last pair's title is a single space and not an empty string.
    EXPECT_EQ(e->credits_titles[7], " ");
    EXPECT_EQ(e->credits[7], "KIBBET WILL RETURN IN KIBBET 2");
    run_to(89);
    EXPECT_EQ(e->credits_item_count, 0);
    run_to(90);
    EXPECT_EQ(e->credits_item_count, 1);
    run_to(390);
    EXPECT_EQ(e->credits_item_count, 2) << "a pair every 300 frames";
}

TEST_F(K1Ending, TheCameraCatchesUpWithTheDadAndTheEndSequenceLeadsToTheTitle) {
    // Set before the start, since the voice and the screech are both expected further down.
    global.sound_disabled = false;
    start();
    auto* dad = w->first<cutscene_kibbet_k1>();
    auto* cam = w->first<ending_camera_k1>();
    ASSERT_TRUE(dad && cam);
    frames(200);
    EXPECT_TRUE(cam->follow_dude);
    // The dad walks 12 * k px a frame, so one frame's lag is at most that far; the 1e-9 allows for
    // rounding.
    EXPECT_NEAR(cam->x, dad->x, 12 * storytest::k + 1e-9) << "the camera keeps the dad's x, a frame behind";
    const int walk = frames_until([&] { return dad->ending_stopped; }, 4000);
    ASSERT_GT(walk, 0);
    EXPECT_TRUE(played("kibbet_voice_e"));
    ASSERT_TRUE(cam->possum);
    // The times below count from the dad's stop. The camera keeps this height for 174 frames, and
    // by 174 + 300 = 474 it has risen one and a half screen heights, with the three letters in
    // place.
    const double cam_y = cam->y;
    frames(174);
    EXPECT_DOUBLE_EQ(cam->y, cam_y);
    frames(300);
    EXPECT_NEAR(cam->y, cam_y - global.screen_height * 1.5, 1e-6);
    EXPECT_EQ(w->count<end_letter>(), 3);
    // Moves from frame 474 to 876 after the stop, when the possum changes to its screech. 24
    // frames later, at 900, it has its first image back, which leaves 1056 - 900 = 156 to the
    // title.
    frames(876 - 474);
    EXPECT_EQ(rt::sprites().get(cam->possum->sprite_index).name, "star_possum_screech");
    EXPECT_TRUE(played("screech"));
    frames(24);
    EXPECT_EQ(rt::sprites().get(cam->possum->sprite_index).name, "star_possum");
    EXPECT_EQ(frames_until([&] { return w->room_name() == "Title"; }, 400), 1056 - 900);
}

TEST_F(K1Ending, WithMusicAndSoundOffNothingPlaysAndTheTimingsHold) {
    global.music_disabled = true;
    global.sound_disabled = true;
    start();
    auto* dad = w->first<cutscene_kibbet_k1>();
    const int walk = frames_until([&] { return dad->ending_stopped; }, 4000);
    // The same 1056 frames from stop to title as with sound on: the sequence runs on frame counts
    // and does not wait for a sound to end.
    EXPECT_EQ(frames_until([&] { return w->room_name() == "Title"; }, 1200), 1056);
    EXPECT_GT(walk, 0);
    EXPECT_FALSE(played("ending_theme"));
    EXPECT_FALSE(played("kibbet_voice_e"));
    EXPECT_FALSE(played("screech"));
}

} // namespace

namespace {

class ExitChild : public storytest::StoryTest {};

TEST_F(ExitChild, AChildLeavingTheSecondEndingsPileFallsToTheGroundAndRunsToTheNearerSide) {
    w->rooms().add_json("K2Ending", storytest::room_json("K2Ending", "", 1280, 10240));
    ASSERT_TRUE(w->start_room("K2Ending"));
    // Read after the room has started, because it depends on where that room puts the camera.
    const double centre = global.camerax + global.screen_width / 2;
    auto* left = w->create<ending_exit_baby_k2>(centre - 100, 9700, 0);
    auto* right = w->create<ending_exit_baby_k2>(centre + 100, 9700, 0);
    // Waits for the left child alone. Both start at the same height, so the right one must be
    // running in that same frame too, and the speeds of both are checked there.
    const int f = frames_until([&] { return left->running; }, 200);
    ASSERT_GT(f, 0);
    EXPECT_DOUBLE_EQ(left->y, ending_exit_baby_k2::ground_y);
    EXPECT_NEAR(left->hspeed, -70 * storytest::k, 1e-9);
    EXPECT_NEAR(right->hspeed, 70 * storytest::k, 1e-9);
    EXPECT_LE(left->vspeed, 48 * storytest::k);
    EXPECT_GT(frames_until([&] { return w->count<ending_exit_baby_k2>() == 0; }, 400), 0) << "both run off";
}

} // namespace

namespace {

class LaterEndings : public storytest::StoryTest {
  protected:
    // Registers the room and the title it leads to, then starts it. The helper returns void
    // because ASSERT_TRUE needs that, and a failed assert leaves just this helper, not the test
    // that called it.
    void tall_room(const std::string& name) {
        w->rooms().add_json(name, storytest::room_json(name, "", 1280, 10240));
        w->rooms().add_json("Title", R"({"name":"Title","width":960,"height":540,"layers":[]})");
        ASSERT_TRUE(w->start_room(name));
    }
};

TEST_F(LaterEndings, TheBurglarFallsLandsOnceWithABigThudAndEndsTheGameAfterItsSequence) {
    global.sound_disabled = false;
    tall_room("K2Ending");
    auto* b = w->create<ending_burgurgular>(600, 9500, 0);
    frames(30);
    EXPECT_DOUBLE_EQ(b->y, 9500) << "it hangs until the dad sends it";
    // Stands in for the dad's part: these two fields are what release the burglar from his place.
    b->end_bit = true;
    b->turning_speed = 0;
    const int fall = frames_until([&] { return b->landed; }, 300);
    ASSERT_GT(fall, 0);
    EXPECT_DOUBLE_EQ(b->y, 9815);
    EXPECT_EQ(count_played("big_thud"), 1);
    EXPECT_GT(frames_until([&] { return b->hspeed > 0; }, 100), 0) << "it walks off after its landing";
    EXPECT_TRUE(played("pop"));
    // Puts him straight past the step instead of waiting for the walk. The ground there is 10 px
    // lower, 9825 against 9815, and he must settle on it without counting as landing again.
    b->x = ending_burgurgular::step_x + 1; // over the lower ground
    frames(10);
    EXPECT_DOUBLE_EQ(b->y, 9825);
    EXPECT_EQ(count_played("big_thud"), 1) << "no second thud";
    EXPECT_EQ(w->count<end_letter>(), 0);
    // The end sequence runs 258 frames from the landing: END, the bars at +270 and the title at +360.
    EXPECT_GT(frames_until([&] { return w->count<end_letter>() == 3; }, 300), 0);
    // The title is 90 frames behind the bars, and the letters come earlier still, so more than 300
    // frames must pass between the letters and the title.
    EXPECT_GT(frames_until([&] { return w->room_name() == "Title"; }, 400), 300);
}

TEST_F(LaterEndings, TheHelicoptersGainFollowsItsDistanceAndStaysSilentWithSoundOff) {
    for (bool off : {false, true}) {
        SCOPED_TRACE(off ? "sound off" : "sound on");
        // The second pass needs its own world: the gain set while sound was on must not be there
        // when the silent pass looks for an untouched 1.
        w = test::make_world();
        SetUp();
        global.sound_disabled = off;
        tall_room("Ending");
        const double centre = global.cameray + global.screen_height / 2;
        auto* h = w->create<helicopter>(600, 0, 0);
        // Set after creation because it needs the sprite's height. It puts the helicopter's middle
        // 200 px below the middle of the view, the distance for which a gain of 0.3 is expected.
        h->y = centre - h->sprite_height() / 2 + 200;
        frames(6);
        if (off) {
            EXPECT_FALSE(played("helicopter"));
            EXPECT_DOUBLE_EQ(w->audio().gain("helicopter"), 1) << "never set";
        } else {
            EXPECT_TRUE(played("helicopter"));
            EXPECT_NEAR(w->audio().gain("helicopter"), 0.3, 1e-9);
        }
    }
}

} // namespace
