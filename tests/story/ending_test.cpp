// The ending: the fade steps and the credit pairs on their frames, the letters' places, bob phases and
// font, the theme, the flyer's arrival that starts the rise, END and the closing bars, and the way in from
// the fiftieth level.
#include "player/kibbet.h"
#include "player/states_fixture.h"
#include "story/cutscene_actors.h"
#include "story/cutscene_logic_k4.h"
#include "story/ending_k4.h"
#include "story_fixture.h"

#include <cmath>
#include <map>

namespace {

using storytest::StoryTest;

bool hidden(rt::World& w, const std::string& layer) {
    rt::Layer* l = w.layer(layer);
    return l && l->effect == "transparent";
}

class Ending : public StoryTest {
  protected:
    ending_k4* start() {
        EXPECT_TRUE(w->start_room("K4Ending")) << w->last_error();
        return w->first<ending_k4>();
    }
    // Frames stepped since the room started.
    long now() const { return w->frame_number() - started; }
    void run_to(long frame) { frames(static_cast<int>(frame - now())); }
    long started = 0;
};

TEST_F(Ending, EachWorldFadesOutInTurnFromThePitToTheGardenAndIsThenHidden) {
    ending_k4* e = start();
    started = w->frame_number();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(stopped_all());
    struct Step {
        long begins;          // frame of the step
        const char* faded;    // a layer of this step
        const char* previous; // a layer of the step before, hidden from now on ("" for none)
    };
    const Step steps[] = {{30, "w5_bg1", ""},         {588, "w4_bg1", "w5_bg3"},  {1146, "w3_bg4", "w4_bg4"},
                          {1704, "w2_bg2", "w3_bg1"}, {2262, "w1_bg5", "w2_bg4"}, {2820, "", "w1_bg1"}};
    int k = 0;
    for (const Step& s : steps) {
        ++k;
        SCOPED_TRACE(k);
        run_to(s.begins - 1);
        EXPECT_EQ(e->layer1_number, k - 1);
        if (*s.previous) {
            EXPECT_FALSE(hidden(*w, s.previous));
        }
        frames(1);
        EXPECT_EQ(e->layer1_number, k);
        if (*s.previous) {
            EXPECT_TRUE(hidden(*w, s.previous));
        }
        EXPECT_DOUBLE_EQ(e->x, 100);
        if (!*s.faded) continue;
        frames(6);
        EXPECT_DOUBLE_EQ(e->x, 100) << "the fade starts 6 frames into the step, moving from the next";
        frames(1);
        EXPECT_LT(e->x, 100);
        frames(233);
        EXPECT_NEAR(w->layer(s.faded)->data.alpha, 0.5, 0.02) << "half way through its 468 frames";
        frames(234);
        EXPECT_NEAR(w->layer(s.faded)->data.alpha, 0, 1e-9);
    }
    frames(1000);
    ASSERT_EQ(w->room_name(), "K4Ending");
    EXPECT_EQ(e->layer1_number, 6) << "no step follows the sixth";
    ASSERT_NE(w->layer("Tiles_6"), nullptr);
    EXPECT_FALSE(hidden(*w, "Tiles_6"));
    EXPECT_DOUBLE_EQ(w->layer("Tiles_6")->data.alpha, 1);
}

TEST_F(Ending, CreditPairsComeEveryThreeHundredFramesFromNinetyAndEachVanishesAsAWhole) {
    ending_k4* e = start();
    started = w->frame_number();
    const long pairs[] = {90, 390, 690, 990, 1290, 1590, 1890, 2190};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        run_to(pairs[i] - 1);
        EXPECT_EQ(e->credits_item_count, i);
        frames(1);
        EXPECT_EQ(e->credits_item_count, i + 1);
        const std::size_t letters = e->credits[static_cast<std::size_t>(i)].size() +
                                    e->credits_titles[static_cast<std::size_t>(i)].size();
        EXPECT_EQ(static_cast<std::size_t>(w->count<area_clear_letter>()), letters)
            << "one letter a character, a lone space included";
        frames(270);
        EXPECT_EQ(static_cast<std::size_t>(w->count<area_clear_letter>()), letters);
        frames(1);
        EXPECT_EQ(w->count<area_clear_letter>(), 0) << "271 frames after the pair came";
        EXPECT_EQ(w->count<area_clear_letter_proxy>(), 0);
    }
    frames(600);
    EXPECT_EQ(e->credits_item_count, 8);
    EXPECT_EQ(w->count<area_clear_letter>(), 0);
}

TEST_F(Ending, LettersLineUpCentredInTheCreditFontAndBobAgainstTheirNeighbours) {
    ending_k4* e = start();
    started = w->frame_number();
    run_to(89);
    // Whatever font was set last, the lines are measured in their own fonts.
    w->canvas().set_font(global.font_tiny);
    frames(1);
    const double h = global.screen_height;
    std::vector<area_clear_letter*> names, titles;
    for (area_clear_letter* l : w->all<area_clear_letter>())
        (l->white ? titles : names).push_back(l);
    ASSERT_EQ(names.size(), e->credits[0].size());
    ASSERT_EQ(titles.size(), e->credits_titles[0].size());
    double total = 0;
    for (char c : e->credits[0])
        total += story::text_width_in(global.cutscene_font_blue, std::string(1, c));
    double at = global.screen_width / 2 - total / 2;
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_NEAR(names[i]->target_pos, at, 1e-9) << i;
        EXPECT_DOUBLE_EQ(names[i]->delay, 6.0 * static_cast<double>(i));
        EXPECT_EQ(names[i]->up, i % 2 == 1);
        at += story::text_width_in(global.cutscene_font_blue, names[i]->letter);
    }
    EXPECT_DOUBLE_EQ(names[0]->origin_y, h - 97);
    EXPECT_DOUBLE_EQ(titles[0]->origin_y, h - 119);
    frames(24 + 6 * static_cast<int>(names.size()));
    EXPECT_NEAR(names.back()->x, names.back()->target_pos, 1e-9) << "each letter slides in after its delay";
    // The alternation runs on into the next pair: "THE KIBBET 4 TEAM" has 17 letters, so the next name line
    // starts on the other phase.
    run_to(390);
    area_clear_letter* first = nullptr;
    for (area_clear_letter* l : w->all<area_clear_letter>())
        if (!l->white && !first) first = l;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->up, e->credits[0].size() % 2 == 1);
}

TEST_F(Ending, TheThemePlaysOnceAtThirtyUnlessMusicIsOff) {
    for (bool off : {false, true}) {
        w = test::make_world();
        SetUp();
        global.music_disabled = off;
        start();
        frames(29);
        EXPECT_FALSE(played("k4_ending_theme"));
        frames(1);
        EXPECT_EQ(count_played("k4_ending_theme"), off ? 0 : 1);
        frames(600);
        EXPECT_EQ(count_played("k4_ending_theme"), off ? 0 : 1);
    }
}

// The end of the road in a short room: the flyer starts just before its stop.
TEST_F(Ending, TheFlyersArrivalStartsTheRiseEndDropsInAndTheBarsCloseBeforeTheTitle) {
    add_room("K4Title");
    w->rooms().add_json("K4Ending",
                        storytest::room_json("K4Ending",
                                             R"({"type":"ending_k4","x":0,"y":0},)"
                                             R"({"type":"cutscene_flyburg","x":10600,"y":1660},)"
                                             R"({"type":"cutscene_momato_k4","x":10500,"y":1700})",
                                             11520, 3104));
    ASSERT_TRUE(w->start_room("K4Ending"));
    cutscene_flyburg* flyer = w->first<cutscene_flyburg>();
    cutscene_momato_k4* mom = w->first<cutscene_momato_k4>();
    ending_camera_k4* cam = w->first<ending_camera_k4>();
    ASSERT_TRUE(flyer && mom && cam);
    EXPECT_DOUBLE_EQ(flyer->hspeed, 3);
    ASSERT_GT(frames_until([&] { return flyer->stopped; }), 0);
    EXPECT_DOUBLE_EQ(flyer->hspeed, 0);
    EXPECT_TRUE(mom->stop);
    EXPECT_DOUBLE_EQ(mom->hspeed, 0);
    EXPECT_EQ(rt::sprites().get(flyer->sprite_index).name, "flyburg_dad_idle");
    frames(299);
    EXPECT_FALSE(cam->up);
    frames(1);
    EXPECT_TRUE(cam->up) << "300 frames after the flyer stopped";
    const double y0 = cam->y;
    cam->start_ending_rise(); // a second call changes nothing
    frames(6 + 120);
    EXPECT_NEAR(cam->y, y0 - global.screen_height * 0.25, 1e-6);
    EXPECT_NEAR(mom->y, 1888, 1e-9) << "the stopped Momato stands on its line";
    // END drops in 144 frames after the rise began (a frame sooner when the flyer's call comes before the
    // camera's own count in that frame), then N and D 12 frames apart.
    const int e_after = 126 + frames_until([&] { return w->count<end_letter>() == 1; }, 40);
    EXPECT_NEAR(e_after, 144, 1);
    frames(11);
    EXPECT_EQ(w->count<end_letter>(), 1);
    frames(1);
    EXPECT_EQ(w->count<end_letter>(), 2);
    frames(12);
    EXPECT_EQ(w->count<end_letter>(), 3);
    const int bars = w->count<letterbox>();
    frames(708 - 168 - 1);
    EXPECT_EQ(w->count<letterbox>(), bars);
    frames(1);
    EXPECT_EQ(w->count<letterbox>(), bars + 2) << "the closing bars, 708 frames in";
    frames(24);
    for (letterbox* b : w->all<letterbox>())
        if (b->y < global.cameray) {
            EXPECT_NEAR(b->y, global.cameray - 5, 1e-6) << "the top bar closed";
        }
    frames(59 - 24);
    EXPECT_EQ(w->room_name(), "K4Ending");
    frames(1);
    EXPECT_EQ(w->room_name(), "K4Title") << "768 frames after the rise began";
}

// The fiftieth level's completion leads here, and the ending back to the title.
class FromLevelFifty : public states_test::StatesTest {};

TEST_F(FromLevelFifty, CompletingLevelFiftyEntersTheEndingWhichEndsOnTheTitle) {
    build_sprite_fonts(true);
    load("Level50", states_test::floor_rows(60, 15),
         R"({"type":"stage_logic","x":32,"y":32},{"type":"transitions","x":0,"y":0})");
    kibbet* k = emerged(128, 448);
    w->rooms().add_json("K4Title", storytest::room_json("K4Title", ""));
    k->user_event(kibbet::ev_complete_level);
    frames(265);
    ASSERT_EQ(w->room_name(), "K4Ending");
    EXPECT_EQ(global.highest_level, 50);
    for (int i = 0; i < 6000 && w->room_name() == "K4Ending"; ++i)
        w->frame();
    EXPECT_EQ(w->room_name(), "K4Title");
}

} // namespace
