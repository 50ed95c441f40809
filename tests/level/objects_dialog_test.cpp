// The dialog box: wrapping, layout, typing, paging, paragraphs, the close back to its opener, and the
// voices. Rooms here have no camera and no hero, which the box must survive.
#include "level/dialog_box.h"
#include "level/portrait.h"
#include "objects_fixture.h"
#include "player/kibbet.h"
#include "runtime/canvas.h"
#include "shell/global.h"
#include "shell/start_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

// An opener that records when its conversation closed.
class objects_test_opener : public rt::Entity {
  public:
    int closes = 0;
    long close_frame = -1;
    void on_user(int n) override {
        if (n != 0) return;
        ++closes;
        close_frame = rt::world().frame_number();
    }
};
RT_TYPE(objects_test_opener, rt::Entity) {}

namespace {

using objects_test::tap_space;

struct DialogFixture : ::testing::Test {
    std::unique_ptr<rt::World> w = test::make_world();
    objects_test_opener* opener = nullptr;

    // A new world (the old one goes first, so the new one stays current).
    void fresh() {
        w.reset();
        w = test::make_world();
    }
    void start(const std::string& room = "T") {
        objects_test::add_room(*w, room);
        ASSERT_TRUE(w->start_room(room));
        opener = w->create<objects_test_opener>(0, 0, 0);
    }
    dialog_box* open(const std::string& text, const std::string& c1 = "kj", const std::string& c2 = "baby1") {
        return dialog_box::open(*opener, text, c1, c2);
    }
    // Frames until the visible page is typed out (bounded).
    void type_page(dialog_box* b) {
        for (int i = 0; i < 400 && (b->display_character_count < b->total_text_length ||
                                    b->total_text_length == 0 || b->text_scrolling_up);
             ++i) {
            w->frame();
            if (b->total_text_length == 0 && !b->text_scrolling_up && b->lines_ready) break;
        }
    }
};

TEST(DialogWrap, BreaksAtTheLastSpaceWithinTheLimitAndHardBreaksLongWords) {
    struct Case {
        std::string text;
        int limit;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"hello world", 51, {"hello world"}},
        {"aaaa bbbb cccc", 10, {"aaaa bbbb ", "cccc"}},
        // The space right after the limit still ends the line: L + 1 characters.
        {"aaaa bbbb cccc", 9, {"aaaa bbbb ", "cccc"}},
        {"aaaa bbbb cccc dddd eeee", 10, {"aaaa bbbb ", "cccc dddd ", "eeee"}},
        // A word longer than the line is cut at the limit instead of stalling the wrap.
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"ab abcdefghijkl", 5, {"ab ", "abcde", "fghij", "kl"}},
        {"", 17, {""}},
        {"ab", 0, {"a", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dialog_box::wrap(c.text, c.limit), c.lines) << c.text << " / " << c.limit;
}

TEST_F(DialogFixture, PanelLayoutFollowsTheViewWidth) {
    struct Case {
        double view;
        double x, width;
        int limit;
    };
    for (const Case& c : {Case{960, 24, 912, 51}, Case{1170, 129, 912, 51}, Case{720, 24, 672, 36},
                          Case{416, 24, 368, 17}, Case{100, 24, 52, 1}}) {
        fresh();
        global.screen_width = c.view;
        start();
        dialog_box* b = open("hello");
        EXPECT_DOUBLE_EQ(b->panel_x, c.x) << c.view;
        EXPECT_DOUBLE_EQ(b->panel_width, c.width) << c.view;
        EXPECT_EQ(b->line_limit, c.limit) << c.view;
        // No camera in this room: the shared screen height stands in for it.
        EXPECT_DOUBLE_EQ(b->panel_y, global.screen_height - (dialog_box::panel_height() + 24));
        EXPECT_TRUE(global.dialog_box_open);
    }
}

// The game's conversations, every room's paragraphs run together as one long paragraph.
std::string all_conversations(rt::World& w) {
    std::string text;
    for (const std::string& name : w.rooms().names_on_disk()) {
        if (name.rfind("Level", 0) != 0) continue;
        for (const rt::LayerData& l : w.rooms().get(name).layers)
            for (const rt::InstanceData& i : l.instances)
                for (const auto& [field, value] : i.fields)
                    if (field == "dialog_text" && std::holds_alternative<std::string>(value))
                        text += (text.empty() ? "" : " ") + std::get<std::string>(value);
    }
    std::replace(text.begin(), text.end(), '|', ' ');
    std::erase(text, '#');
    return text;
}

// The line length counts about 16 px a character: in the dialog font a full line of the game's text fills
// most of the panel right of the portrait, and no line runs past the panel's edge, on any view width.
TEST_F(DialogFixture, FullLinesFillThePanelAndStayInsideIt) {
    for (double view : {416.0, 720.0, 960.0, 1170.0, 1920.0}) {
        fresh();
        global.screen_width = view;
        start();
        const std::string text = all_conversations(*w);
        ASSERT_GT(text.size(), 200u);
        dialog_box* b = open(text);
        w->frame();
        ASSERT_GT(b->dialog_text_list.size(), 3u);
        rt::Canvas c;
        c.set_font(dialog_font());
        const double room = b->panel_width - 120; // right of the portrait
        int full_lines = 0;
        double full_width = 0;
        for (std::size_t i = 0; i < b->dialog_text_list.size(); ++i) {
            std::string line = b->dialog_text_list[i];
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            const int width = c.text_width(line);
            EXPECT_LE(width + 2, room) << view << ": " << line; // with its 2-px shadow
            // A full line (the wrap left at most a tenth of the limit unused) fills most of the room: on
            // the whole, since a line of narrow letters (i, l, full stops) is shorter than the average.
            if (static_cast<double>(line.size()) >= 0.9 * b->line_limit) {
                ++full_lines;
                full_width += width;
                EXPECT_GE(width, 0.65 * room) << view << ": " << line;
            }
        }
        ASSERT_GT(full_lines, 0) << view;
        EXPECT_GE(full_width / full_lines, 0.75 * room) << view;
    }
}

TEST_F(DialogFixture, TypesEverySecondFrameAndEveryFrameWhileConfirmIsHeld) {
    start();
    dialog_box* b = open("aaaa bbbb cccc dddd eeee ffff");
    w->run_frames(20);
    EXPECT_EQ(b->display_character_count, 10);

    fresh();
    start();
    b = open("aaaa bbbb cccc dddd eeee ffff");
    w->input().key_down(rt::Key::Space); // the press finds the page typing and only speeds it up
    w->run_frames(11);
    EXPECT_EQ(b->display_character_count, 10);
    EXPECT_EQ(b->current_page, 0);
}

TEST_F(DialogFixture, ThreeLineParagraphScrollsOneLinePerPress) {
    global.screen_width = 304; // a panel of 256 px: ten characters a line
    start();
    dialog_box* b = open("aaaa bbbb cccc dddd eeee");
    w->run_frames(30);
    ASSERT_EQ(b->line_limit, 10);
    ASSERT_EQ(b->dialog_text_list.size(), 3u);
    tap_space(*w); // still typing: nothing changes
    EXPECT_EQ(b->current_page, 0);
    w->input().key_up(rt::Key::Space);
    type_page(b);
    w->run_frames(1);
    ASSERT_EQ(b->display_character_count, 20);
    tap_space(*w);
    EXPECT_EQ(b->current_page, 1);
    EXPECT_TRUE(b->text_scrolling_up);
    w->run_frames(3);
    // Line 2 stands complete at once, line 3 is being typed.
    EXPECT_FALSE(b->text_scrolling_up);
    EXPECT_GE(b->display_character_count, 10);
    EXPECT_LT(b->display_character_count, 14);
    type_page(b);
    w->run_frames(1);
    EXPECT_TRUE(b->last_page);
    EXPECT_EQ(b->total_text_length, 14);
}

TEST_F(DialogFixture, LastPressClosesTwelveFramesLaterAndCallsTheOpener) {
    start();
    dialog_box* b = open("hi");
    w->run_frames(6);
    tap_space(*w);
    ASSERT_TRUE(b->closing);
    const long pressed = w->frame_number() - 1;
    for (int i = 0; i < 10; ++i)
        tap_space(*w); // ignored while closing
    w->run_frames(1);
    EXPECT_EQ(opener->closes, 0);
    EXPECT_TRUE(global.dialog_box_open);
    w->run_frames(1);
    EXPECT_EQ(opener->closes, 1);
    EXPECT_EQ(opener->close_frame, pressed + 12);
    EXPECT_FALSE(global.dialog_box_open);
    EXPECT_EQ(w->count<dialog_box>(), 0);
    EXPECT_EQ(w->count<portrait>(), 0);
    EXPECT_EQ(w->count<down_arrow>(), 0);
}

TEST_F(DialogFixture, ParagraphsAlternateSpeakersAndPanelSides) {
    start();
    dialog_box* b = open("one|two", "kj", "baby1");
    auto arrow = [&] { return rt::sprites().get(b->down_arrow_entity->sprite_index).name; };
    w->run_frames(2);
    EXPECT_FALSE(b->top);
    EXPECT_EQ(b->character, "kj");
    EXPECT_EQ(arrow(), "down_arrow_hidden"); // typing
    w->run_frames(8);
    ASSERT_TRUE(b->end_of_paragraph);
    EXPECT_EQ(arrow(), "down_arrow"); // the page waits for a press
    tap_space(*w);
    EXPECT_EQ(b->current_paragraph, 2);
    EXPECT_EQ(b->character, "baby1");
    EXPECT_TRUE(b->top);
    EXPECT_EQ(b->portrait_entity->shown, "portrait_baby1");
    w->run_frames(3);
    EXPECT_DOUBLE_EQ(b->panel_y, 24);
    EXPECT_DOUBLE_EQ(b->portrait_entity->y, 24);
    EXPECT_EQ(b->portrait_entity->shown, "portrait_baby1_speak"); // talking while the page types
    w->run_frames(8);
    EXPECT_EQ(b->portrait_entity->shown, "portrait_baby1");
    EXPECT_TRUE(b->last_page);
    EXPECT_EQ(arrow(), "down_arrow_hidden"); // no arrow on the last page
}

TEST_F(DialogFixture, EmptyParagraphWaitsForAPressWithoutAPanel) {
    start();
    dialog_box* b = open("a||b");
    w->run_frames(4);
    tap_space(*w);
    w->run_frames(5);
    EXPECT_EQ(b->current_paragraph, 2);
    EXPECT_EQ(b->display_character_count, 0);
    EXPECT_TRUE(b->end_of_paragraph);
    tap_space(*w);
    EXPECT_EQ(b->current_paragraph, 3);
}

TEST_F(DialogFixture, ClosesEvenWhenItsOpenerIsGone) {
    start();
    dialog_box* b = open("bye");
    opener->destroy();
    w->run_frames(8);
    tap_space(*w);
    ASSERT_TRUE(b->closing);
    w->run_frames(12);
    EXPECT_EQ(w->count<dialog_box>(), 0);
    EXPECT_FALSE(global.dialog_box_open);
}

TEST_F(DialogFixture, NarrowViewWithLongWordsStillReachesTheEnd) {
    global.screen_width = 200; // three characters a line
    start();
    open("incomprehensibilities abound|ok");
    for (int i = 0; i < 3000 && opener->closes == 0; ++i) {
        w->run_frames(1);
        if (i % 7 == 0) tap_space(*w);
    }
    EXPECT_EQ(opener->closes, 1);
}

TEST_F(DialogFixture, OpeningHoldsTheWalkingHeroStill) {
    objects_test::ensure_hero_box();
    objects_test::add_room(*w, "H", R"({"type":"kibbet","x":300,"y":300})");
    ASSERT_TRUE(w->start_room("H"));
    opener = w->create<objects_test_opener>(0, 0, 0);
    kibbet* k = w->first<kibbet>();
    k->sprite_index = k->s_walk_right;
    k->hspeed = 2.8;
    k->right_touch_is_down = true;
    open("hold on");
    EXPECT_EQ(k->sprite_index, k->s_idle_right);
    EXPECT_EQ(k->hspeed, 0);
    EXPECT_FALSE(k->right_touch_is_down);
}

TEST_F(DialogFixture, DrawsThePanelOnceTheFirstCharacterIsTyped) {
    w.reset();
    w = test::make_world(1, true);
    start();
    dialog_box* b = open("Hello there, friend. How are you today? I am fine!|Good.");
    w->run_frames(1);
    const int px = static_cast<int>(b->panel_x) + 400, py = static_cast<int>(b->panel_y) + 90;
    const rt::Pixel before = w->screen().at(px, py);
    w->run_frames(3);
    EXPECT_NE(w->screen().at(px, py), before);             // the panel stands once typing begins
    for (int i = 0; i < 400 && opener->closes == 0; ++i) { // and every page draws safely to the end
        w->run_frames(1);
        if (i % 5 == 0) tap_space(*w);
    }
    EXPECT_EQ(opener->closes, 1);
}

TEST_F(DialogFixture, PortraitBlinksOnlyWhileThePageStandsComplete) {
    start();
    dialog_box* b = open("hi|hello there", "baby1", "baby1");
    portrait* p = b->portrait_entity.get();
    const std::string plain = "portrait_baby1", blink = "portrait_baby1_blink";
    bool blinked = false, back_to_plain = false;
    for (int i = 0; i < 54 * 40 && !back_to_plain; ++i) {
        w->frame();
        if (b->display_character_count < b->total_text_length) {
            EXPECT_NE(p->shown, blink);
        }
        if (p->shown == blink) blinked = true;
        back_to_plain = blinked && p->shown == plain;
    }
    ASSERT_TRUE(back_to_plain); // a blink ends on the plain image
    for (int i = 0; i < 54 * 40 && p->shown != blink; ++i)
        w->frame();
    ASSERT_EQ(p->shown, blink);
    tap_space(*w); // the next paragraph cuts the blink short
    w->run_frames(3);
    EXPECT_EQ(p->shown, "portrait_baby1_speak");

    // The earlier games' bosses never blink and animate at half speed.
    fresh();
    start();
    b = open("hi", "boss3", "boss3");
    for (int i = 0; i < 54 * 20; ++i) {
        w->frame();
        EXPECT_NE(b->portrait_entity->shown, "portrait_boss3_blink");
    }
    EXPECT_EQ(b->portrait_entity->shown, "portrait_boss3");
    EXPECT_DOUBLE_EQ(b->portrait_entity->image_speed, 0.5);
}

// The sounds the first page makes, typed at normal speed.
std::vector<std::string> sounds_of(rt::World& w, dialog_box* b) {
    w.audio().clear_calls();
    for (int i = 0;
         i < 200 && !(b->display_character_count >= b->total_text_length && b->total_text_length > 0); ++i)
        w.frame();
    return w.audio().played();
}

TEST_F(DialogFixture, VowelsSoundHighForThreeWordsThenEveryFifth) {
    start();
    const auto played = sounds_of(*w, open("a a a a a a a a a a"));
    const std::string h = "kibbet_voice_a_high", n = "kibbet_voice_a";
    EXPECT_EQ(played, (std::vector<std::string>{h, h, h, n, n, n, n, h, n}));
}

TEST_F(DialogFixture, VoiceRulesPerCharacter) {
    struct Case {
        std::string room, text, speaker;
        std::vector<std::string> played;
    };
    const std::vector<Case> cases = {
        // The first character is examined twice: a leading Y and the e after it sound "e" twice.
        {"T", "Yes", "kj", {"kibbet_voice_e_high", "kibbet_voice_e_high"}},
        // Of two sounding characters in a row only the first sounds; digits sound like vowels.
        {"T", "xoo 3x", "baby2", {"baby_voice_o_high", "baby_voice_a_high"}},
        // A sigh mutes the rest of the paragraph; above room 50 it is a fart.
        {"T", "a#bo", "momato", {"momato_voice_a_high", "sigh"}},
        {"Level61", "a#bo", "boss15", {"dolphin_voice_a_high", "fart"}},
        {"T", "ee", "k4_boss3", {"boss_voice_e_high"}},
        {"T", "ee", "baby16", {"abom2_voice_e_high"}},
        {"T", "ee", "stranger", {"kibbet_voice_e_high"}},
    };
    for (const Case& c : cases) {
        fresh();
        start(c.room);
        EXPECT_EQ(sounds_of(*w, open(c.text, c.speaker, c.speaker)), c.played) << c.text << " " << c.speaker;
    }
}

TEST_F(DialogFixture, ScreechingSiblingScreechesOnceWithoutVowels) {
    for (bool muted : {false, true}) {
        fresh();
        global.sound_disabled = muted;
        start("Level8");
        dialog_box* b = open("aeiou aeiou", "baby6", "kj");
        const auto played = sounds_of(*w, b);
        EXPECT_EQ(played, muted ? std::vector<std::string>{} : std::vector<std::string>{"screech"});
        EXPECT_TRUE(b->screech);
        EXPECT_EQ(b->portrait_entity->shown, "portrait_baby6");
    }
    // In the one room that marks the screech as spent the sibling talks like the others.
    fresh();
    start("Level29");
    EXPECT_EQ(sounds_of(*w, open("ee", "baby6", "kj")), std::vector<std::string>{"baby_voice_e_high"});
}

// The screech shakes the player's own pad, only while vibration is on, muted or not, and stops 72 frames
// later; no other pad is touched.
TEST_F(DialogFixture, ScreechVibratesThePlayersPadOnlyWhenVibrationIsOn) {
    struct Case {
        bool vibrate, muted;
        int pad;
    };
    const std::vector<Case> cases = {
        {true, false, 0},  {true, true, 0},  {true, false, 2},
        {false, false, 0}, {false, true, 0}, {false, false, 2},
    };
    for (const Case& c : cases) {
        fresh();
        global.vibrate = c.vibrate;
        global.sound_disabled = c.muted;
        global.playing_index = c.pad;
        start("Level8");
        sounds_of(*w, open("aeiou aeiou", "baby6", "kj"));
        for (int slot : {0, 1, 2}) {
            const double expected = (c.vibrate && slot == c.pad) ? 0.4 : 0.0;
            EXPECT_DOUBLE_EQ(w->input().pad(slot).vibration_left, expected)
                << "vibrate " << c.vibrate << " muted " << c.muted << " pad " << c.pad << " slot " << slot;
            EXPECT_DOUBLE_EQ(w->input().pad(slot).vibration_right, expected);
        }
        w->run_frames(72);
        EXPECT_EQ(w->input().pad(c.pad).vibration_left, 0.0);
    }
}

// Opening and closing a box stops the player's pad, whichever slot that is.
TEST_F(DialogFixture, OpenAndCloseStopThePlayersPad) {
    global.playing_index = 1;
    start();
    w->input().set_vibration(1, 0.3, 0.3);
    dialog_box* b = open("hi");
    EXPECT_EQ(w->input().pad(1).vibration_left, 0.0);
    type_page(b);
    w->input().set_vibration(1, 0.3, 0.3);
    tap_space(*w);
    w->run_frames(14);
    EXPECT_EQ(opener->closes, 1);
    EXPECT_EQ(w->input().pad(1).vibration_left, 0.0);
}

} // namespace
