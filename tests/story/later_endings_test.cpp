// The second and third games' endings, played from their rooms to the collection's title: the camera's
// way down or up, the backdrop fades and credit pairs at their frames, the children's colours, the landing
// or surfacing, the end sequence, and the siblings' images back on their corners in the title after.
#include "shared/sibling_sprites.h"
#include "story/cutscene_baby.h"
#include "story/earlier_endings.h"
#include "story/earlier_heroes.h"
#include "story/later_endings.h"
#include "story_fixture.h"

namespace {

using storytest::StoryTest;

class LaterEnding : public StoryTest {
  protected:
    // The ending needs a Title room to leave for, so an empty one is added first. The siblings'
    // origins are remembered before the room starts because the ending moves them. The frame
    // number is taken last, so that `now()` counts from the room's start. A failed ASSERT returns
    // from this helper only, not from the test that called it.
    void start(const std::string& room) {
        w->rooms().add_json("Title", R"({"name":"Title","width":960,"height":540,"layers":[]})");
        remember_sibling_origins();
        ASSERT_TRUE(w->start_room(room)) << w->last_error();
        started = w->frame_number();
    }
    long now() const { return w->frame_number() - started; }
    long started = 0;
};

TEST(LaterEndingLooks, ChildrenTakeTheCycleColoursAndTheSpecialNumbersTheirOwn) {
    using endings::child_look;
    struct Case {
        bool third, possum;
        int number, cycle;
        int colour;
        bool set_colour;
        const char* image;
    };
    // In the second game 12, 22 and 33 are special; in the third it is 23, 32 and 3333, so its 12
    // keeps the cycle's colour 2. Possum mode drops the special numbers: the second game then adds
    // 6 to the cycle, 2 giving 8 and 3 giving 9, with a plain right-facing image, while the third
    // keeps the cycle colour and the jump.
    const Case cases[] = {
        {false, false, 1, 1, 1, false, "baby1_jump_right"},
        {false, false, 12, 2, 13, true, "baby13_jump_right"},
        {false, false, 22, 2, 14, false, "baby14_jump_right"},
        {false, false, 33, 3, 12, false, "baby12_jump_right"},
        {false, true, 12, 2, 8, false, "baby8_right"},
        {false, true, 33, 3, 9, false, "baby9_right"},
        {true, false, 12, 2, 2, false, "baby2_jump_right"},
        {true, false, 23, 3, 13, true, "baby13_jump_right"},
        {true, false, 32, 2, 14, false, "baby14_jump_right"},
        {true, true, 33, 3, 3, false, "baby3_jump_right"},
        {true, false, 3333, 3, 12, false, "baby12_jump_right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const endings::ChildLook l = child_look(c.third, c.possum, c.number, c.cycle, true);
        EXPECT_EQ(l.colour, c.colour);
        EXPECT_EQ(l.set_colour, c.set_colour);
        EXPECT_EQ(l.image, c.image);
    }
    // The last argument picks the side: true gave the right-facing images above, false gives the
    // left.
    EXPECT_EQ(child_look(false, false, 5, 5, false).image, "baby5_jump_left");
}

TEST_F(LaterEnding, TheSecondEndingDescendsLandsTheDadAndTheBurglarAndLeavesForTheTitle) {
    global.sound_disabled = false;
    global.music_disabled = false;
    start("K2Ending");
    auto* e = w->first<k2_ending>();
    auto* cam = w->first<ending_camera_k2>();
    auto* dad = w->first<cutscene_kibbet_k2>();
    auto* burglar = w->first<ending_burgurgular>();
    ASSERT_TRUE(e && cam && dad && burglar);
    EXPECT_EQ(global.current_game, "kibbet2");
    EXPECT_DOUBLE_EQ(dad->turning_speed, 40);
    ASSERT_EQ(e->backdrops.size(), 8u);
    ASSERT_TRUE(w->first<ending_bg_1>() && w->first<ending_bg_8>());
    EXPECT_EQ(w->first<ending_bg_8>()->depth, w->first<ending_bg_1>()->depth + 7) << "the first in front";
    EXPECT_EQ(w->first<cutscene_baby>()->colour, 1);
    EXPECT_NE(w->first<cutscene_baby>()->sprite_index, rt::no_sprite);
    const rt::Sprite& jump = rt::sprites().get(w->first<cutscene_baby>()->sprite_index);
    EXPECT_EQ(jump.xorigin, jump.width / 2) << "the children turn about their centres";

    std::vector<long> pairs, fades;
    // -1 stands for "not seen yet". Each event is stored only while its value is still negative,
    // so the first frame it held is kept.
    long camera_moves = -1, camera_stop = -1, dad_lands = -1, burglar_lands = -1, title = -1;
    int last_pair = 0, last_fade = 0;
    while (now() < 9000 && title < 0) {
        frames(1);
        // This has to come before the reads below: changing rooms ends the entities, and `e`,
        // `cam` and `burglar` would then point at nothing that lives.
        if (w->room_name() != "K2Ending") {
            title = now();
            break;
        }
        if (camera_moves < 0 && cam->vspeed > 0) camera_moves = now();
        // The stop counts only after the camera has been seen moving, so a camera that is at rest
        // at the start is not taken for one that has arrived.
        if (camera_moves >= 0 && camera_stop < 0 && cam->stopped) camera_stop = now();
        if (dad_lands < 0 && cam->hero_landed) dad_lands = now();
        if (burglar_lands < 0 && burglar->thudded) burglar_lands = now();
        // A frame is stored whenever the index changes, so an index that went back to an earlier
        // pair would add an entry and fail the count of nine.
        if (e->pair_index != last_pair) pairs.push_back(now()), last_pair = e->pair_index;
        if (e->fade_count != last_fade) fades.push_back(now()), last_fade = e->fade_count;
    }
    EXPECT_EQ(camera_moves, 20) << "it starts down at 19.2";
    ASSERT_EQ(pairs.size(), 9u) << "nine pairs, none repeated";
    // The first pair comes at 90 and the ninth at 90 + 8 * 300 = 2490.
    for (std::size_t k = 0; k < pairs.size(); ++k)
        EXPECT_EQ(pairs[k], 90 + 300 * static_cast<long>(k));
    ASSERT_EQ(fades.size(), 8u);
    // The fades run from 540 to 8 * 540 = 4320.
    for (std::size_t k = 0; k < fades.size(); ++k)
        EXPECT_EQ(fades[k], 540 * static_cast<long>(k + 1));
    EXPECT_GT(camera_stop, 0);
    // A landing that never happened is still -1 and fails here, so these comparisons check both
    // the event and its order.
    EXPECT_GT(dad_lands, camera_stop);
    EXPECT_GT(burglar_lands, dad_lands);
    EXPECT_EQ(title, burglar_lands + 618) << "END, the bars and the title from the burglar's landing";
    EXPECT_EQ(count_played("ending_theme_k2"), 1);
    EXPECT_GE(count_played("thud"), 1);
    EXPECT_EQ(count_played("big_thud"), 1);
}

TEST_F(LaterEnding, AfterAnEndingThisGamesTitleDrawsTheSiblingsFromTheirCornersAgain) {
    remember_sibling_origins();
    // The sprite table is shared by the whole process, so origins moved by an earlier test would
    // otherwise be read below as the table's own.
    restore_sibling_origins(); // whatever an ending played before left
    const rt::SpriteId jump = rt::sprites().require("baby1_jump_right");
    const int table_x = rt::sprites().get(jump).xorigin, table_y = rt::sprites().get(jump).yorigin;
    start("K2Ending");
    frames(2);
    // Without this the last two checks would also pass if the ending had never touched the origin.
    ASSERT_NE(rt::sprites().get(jump).yorigin, table_y) << "the ending moved it";
    ASSERT_TRUE(w->start_room("K4Title")) << w->last_error();
    frames(1);
    EXPECT_EQ(rt::sprites().get(jump).xorigin, table_x);
    EXPECT_EQ(rt::sprites().get(jump).yorigin, table_y);
}

} // namespace

namespace {

TEST_F(LaterEnding, TheThirdEndingRisesToTheSurfaceWhereTheHelicopterComesAndLeavesForTheTitle) {
    global.sound_disabled = false;
    global.music_disabled = true;
    start("Ending");
    auto* e = w->first<k3_ending>();
    auto* cam = w->first<ending_camera_k3>();
    auto* dad = w->first<cutscene_kibbet_k3>();
    auto* surfacing = w->first<ending_exit_kibbet>();
    auto* water = w->first<ending_water>();
    ASSERT_TRUE(e && cam && dad && surfacing && water);
    EXPECT_EQ(global.current_game, "kibbet3");
    EXPECT_DOUBLE_EQ(dad->turning_speed, 40);
    // Half a screen above the water's lower edge, just as the start is half a screen above the
    // room's floor.
    EXPECT_DOUBLE_EQ(cam->end_target, water->bbox_bottom() - global.screen_height / 2);
    EXPECT_DOUBLE_EQ(cam->y, w->room_height() - global.screen_height / 2);
    const double surfacing_y = surfacing->y;

    std::vector<long> pairs, fades;
    long moves = -1, surface = -1, heli = -1, marked = -1, rises = -1, under = -1, title = -1;
    int last_pair = 0, last_fade = 0;
    double surfaced_y = surfacing_y; // read while the room stands: the title ends every entity of it
    while (now() < 6000) {
        frames(1);
        // As in the second ending, the room is checked before any entity of it is read.
        if (w->room_name() != "Ending") {
            title = now();
            break;
        }
        surfaced_y = surfacing->y;
        if (moves < 0 && cam->vspeed < 0) moves = now();
        if (surface < 0 && cam->stopped) surface = now();
        if (heli < 0 && cam->heli) heli = now();
        if (marked < 0 && surfacing->mark) marked = now();
        // The camera also has a negative speed on its first climb to the surface, so the second
        // rise is looked for only once the helicopter is there.
        if (heli > 0 && rises < 0 && cam->vspeed < 0) rises = now();
        if (under < 0 && cam->stopped_under) under = now();
        if (e->pair_index != last_pair) pairs.push_back(now()), last_pair = e->pair_index;
        if (e->fade_count != last_fade) fades.push_back(now()), last_fade = e->fade_count;
    }
    EXPECT_EQ(moves, 20);
    ASSERT_EQ(pairs.size(), 10u);
    // Ten pairs here, the last at 90 + 9 * 300 = 2790.
    for (std::size_t k = 0; k < pairs.size(); ++k)
        EXPECT_EQ(pairs[k], 90 + 300 * static_cast<long>(k));
    ASSERT_EQ(fades.size(), 7u) << "the eighth backdrop stays";
    for (std::size_t k = 0; k < fades.size(); ++k)
        EXPECT_EQ(fades[k], 480 * static_cast<long>(k + 1));
    // The frames below are counted from the surfacing, so a camera that never stopped must end the
    // test here and not give sums based on -1.
    ASSERT_GT(surface, 0);
    EXPECT_EQ(heli, surface + 300);
    EXPECT_EQ(marked, surface + 306);
    EXPECT_EQ(rises, surface + 600);
    ASSERT_GT(under, rises);
    EXPECT_EQ(title, under + 390);
    // y grows downward, so popping up takes 56 off it.
    EXPECT_NEAR(surfacing_y - 56, surfaced_y, 1e-6) << "it popped up 56 px";
    EXPECT_EQ(count_played("ending_theme_k3"), 0) << "music off";
    EXPECT_GE(count_played("splash"), 1);
    EXPECT_TRUE(stopped_all());
}

} // namespace

namespace {

TEST_F(LaterEnding, InPossumModeTheSecondEndingsChildrenAreSevenToElevenAndTheDadKeepsHisImage) {
    global.possum_mode = true;
    w->rooms().add_json("Title", R"({"name":"Title","width":960,"height":540,"layers":[]})");
    ASSERT_TRUE(w->start_room("K2Ending")) << w->last_error();
    auto* dad = w->first<cutscene_kibbet_k2>();
    ASSERT_NE(dad, nullptr);
    EXPECT_NE(dad->sprite_index, dad->pose(earlier_kibbet::fall_left)) << "no fall-left image in possum mode";
    int n = 0;
    for (const cutscene_baby* b : w->all<cutscene_baby>()) {
        ++n;
        EXPECT_GE(b->colour, 7);
        EXPECT_LE(b->colour, 11);
        // Child 1 gets 7, child 5 gets 11 and child 6 starts again at 7. Child 12 gets 11 % 5 + 7
        // = 8, the same as its place in the cycle, so the special number has no effect.
        EXPECT_EQ(b->colour, (n - 1) % 5 + 7);
        EXPECT_TRUE(rt::sprites().valid(b->sprite_index));
    }
    EXPECT_GE(n, 33) << "enough children that the normal mode's 12, 22 and 33 would show";
    // The flag is global and outlives this test's body, so it is put back.
    global.possum_mode = false;
}

} // namespace
