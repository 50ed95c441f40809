// The last boss: its talk (or none once read), then it creeps off to the right at 10 px a step and is
// gone past the view; the fight's theme starts 12 steps after start_boss_fight.
#include "boss5_fixture.h"
#include "shell/boot.h"

namespace boss_test {
namespace {

TEST_F(Boss5Test, ItTalksThenLeavesToTheRightAndIsRemovedPastTheView) {
    for (const bool possum : {false, true}) {
        fresh();
        arena();
        global.possum_mode = possum;
        hero_at(300, floor_top);
        k4_boss5* b = w->create_on_layer<k4_boss5>(400, floor_top - 128, "Instances");
        frames(2);
        ASSERT_TRUE(global.dialog_box_open);
        const dialog_box* d = w->first<dialog_box>();
        EXPECT_EQ(d->character_1, possum ? "kibbet" : "kj");
        EXPECT_EQ(d->character_2, "k4_boss5");
        EXPECT_EQ(paragraphs(*d), 12);
        // The search also matches inside longer words, so the possum wording must not hold "son"
        // even as part of another word, nor the normal wording "father".
        EXPECT_NE(d->dialog_text.find(possum ? "father" : "son"), std::string::npos);
        EXPECT_EQ(d->dialog_text.find(possum ? "son" : "father"), std::string::npos);
        const long closed = read_dialog();
        EXPECT_EQ(b->hspeed, 10);
        EXPECT_EQ(b->sprite_index, rt::sprites().find("k4_boss5_creep"));
        // The boss already creeps while the 12 steps run: at 10 px each it has gone about 120 px,
        // to near x = 520, when the fight starts, so it must not be removed before then.
        frames_until([&] { return b->go; }, 40);
        EXPECT_EQ(w->frame_number() - closed, 12);
        EXPECT_TRUE(global.boss_dialog_read[5]);
        EXPECT_EQ(looped("k4_boss_theme"), 1);
        frames_until([&] { return !w->exists(b); }, 200);
        EXPECT_EQ(count<k4_boss5>(), 0);
        EXPECT_EQ(count<dialog_box>(), 0);
    }
}

TEST_F(Boss5Test, WithItsTalkReadItLeavesAtOnce) {
    arena();
    // Set before the boss is created. Position and frame count match the talking case, where two
    // frames are enough to open the box, so a closed box here comes from the flag.
    global.boss_dialog_read[5] = true;
    hero_at(300, floor_top);
    k4_boss5* b = w->create_on_layer<k4_boss5>(400, floor_top - 128, "Instances");
    frames(2);
    EXPECT_FALSE(global.dialog_box_open);
    EXPECT_EQ(b->hspeed, 10);
    frames_until([&] { return !w->exists(b); }, 200);
    EXPECT_EQ(count<k4_boss5>(), 0);
}

TEST_F(Boss5Test, TheSkyAndPitBossesSpeakWithVoicesAndPortraitsOfTheirOwn) {
    load_game_assets();
    arena();
    auto* box = w->create_on_layer<dialog_box>(0, 0, "FrontTop");
    for (const std::string key : {"k4_boss4", "k4_boss5"}) {
        EXPECT_EQ(box->voice_of(key), key);
        // Five vowels, each plain and high, make ten sounds a boss, named like k4_boss4_voice_a
        // and k4_boss4_voice_a_high.
        for (const char* v : {"a", "e", "i", "o", "u"}) {
            EXPECT_TRUE(game_sounds().has(key + "_voice_" + v)) << key << v;
            EXPECT_TRUE(game_sounds().has(key + "_voice_" + v + "_high")) << key << v;
        }
        for (const char* image : {"", "_speak", "_blink"}) {
            const rt::SpriteId id = rt::sprites().find("portrait_" + key + image);
            // An ASSERT, because it leaves the test before the look-up below is made with an id
            // that stands for no sprite. The check after it then refuses a name that is registered
            // only as a placeholder.
            ASSERT_NE(id, rt::no_sprite) << key << image;
            EXPECT_FALSE(rt::sprites().get(id).placeholder) << key << image;
        }
    }
}

} // namespace
} // namespace boss_test
