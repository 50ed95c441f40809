/*
 * Carries a story room from a covered screen to the change of room, driven by the controller's
 * alarms. At creation the controller looks its room up in a table, makes the camera and places two
 * bars by the position the camera has published; alarms then open the bars, admit skip presses and
 * bring in the banners. A second skip press and the story object's user event both lead to
 * finish_cutscene, which starts the alarm chain that closes the bars and enters the next room. The
 * shared state is global.camerax and global.cameray: the camera writes them through
 * place_story_view, and bars, banners, background layers and the prompt are placed by them.
 */
#include "story/cutscene_logic_k4.h"

#include "frontend/menu_common.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/rooms.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

RT_TYPE(letterbox, rt::Entity) {
    t.sprite("letterbox");
}
RT_TYPE(cutscene_title_left, cutscene_title_banner) {
    t.sprite("cutscene_title_left");
}
RT_TYPE(cutscene_title_right, cutscene_title_banner) {
    t.sprite("cutscene_title_right");
}
RT_TYPE(cutscene_camera, rt::Entity) {}
RT_TYPE(cutscene_floaty_point, rt::Entity) {}
RT_TYPE(cutscene_logic_k1, cutscene_logic) {}
RT_TYPE(cutscene_logic_k2, cutscene_logic) {}
RT_TYPE(cutscene_logic_k3, cutscene_logic) {}
RT_TYPE(cutscene_logic_k4, cutscene_logic) {}

namespace {
const rt::SoundName pop_sound("pop");
// The banner pairs: this game's five worlds, and each earlier game's set in its colours.
const rt::SpriteName banner_images[] = {
    rt::SpriteName("cutscene_title_left_garden"),    rt::SpriteName("cutscene_title_right_garden"),
    rt::SpriteName("cutscene_title_left_yard"),      rt::SpriteName("cutscene_title_right_yard"),
    rt::SpriteName("cutscene_title_left_factory"),   rt::SpriteName("cutscene_title_right_factory"),
    rt::SpriteName("cutscene_title_left_sky"),       rt::SpriteName("cutscene_title_right_sky"),
    rt::SpriteName("cutscene_title_left_pit"),       rt::SpriteName("cutscene_title_right_pit"),
    rt::SpriteName("cutscene_title_left_k1_green"),  rt::SpriteName("cutscene_title_right_k1_green"),
    rt::SpriteName("cutscene_title_left_k1_yellow"), rt::SpriteName("cutscene_title_right_k1_yellow"),
    rt::SpriteName("cutscene_title_left_k1_blue"),   rt::SpriteName("cutscene_title_right_k1_blue"),
    rt::SpriteName("cutscene_title_left_k1_brown"),  rt::SpriteName("cutscene_title_right_k1_brown"),
    rt::SpriteName("cutscene_title_left_k1_grey"),   rt::SpriteName("cutscene_title_right_k1_grey"),
    rt::SpriteName("cutscene_title_left_k2_blue"),   rt::SpriteName("cutscene_title_right_k2_blue"),
    rt::SpriteName("cutscene_title_left_k2_green"),  rt::SpriteName("cutscene_title_right_k2_green"),
    rt::SpriteName("cutscene_title_left_k2_purple"), rt::SpriteName("cutscene_title_right_k2_purple"),
    rt::SpriteName("cutscene_title_left_k2_red"),    rt::SpriteName("cutscene_title_right_k2_red"),
    rt::SpriteName("cutscene_title_left_k2_grey"),   rt::SpriteName("cutscene_title_right_k2_grey"),
    rt::SpriteName("cutscene_title_left_k3_green"),  rt::SpriteName("cutscene_title_right_k3_green"),
    rt::SpriteName("cutscene_title_left_k3_yellow"), rt::SpriteName("cutscene_title_right_k3_yellow"),
    rt::SpriteName("cutscene_title_left_k3_grey"),   rt::SpriteName("cutscene_title_right_k3_grey"),
    rt::SpriteName("cutscene_title_left_k3_red"),    rt::SpriteName("cutscene_title_right_k3_red"),
    rt::SpriteName("cutscene_title_left_k3_blue"),   rt::SpriteName("cutscene_title_right_k3_blue"),
};

using G = BossGame;
// clang-format off
constexpr story::SceneRoom scene_rooms[] = {
    {"CutsceneK4Intro", G::fourth, "", "", "", "", "CutsceneGarden"},
    {"CutsceneGarden", G::fourth, "WORLD 1", "DISFALANTA RUINS", "cutscene_title_left_garden", "cutscene_title_right_garden", "Level1"},
    {"CutsceneYard", G::fourth, "WORLD 2", "FERRUBEJO YARD", "cutscene_title_left_yard", "cutscene_title_right_yard", "Level11"},
    {"CutsceneFactory", G::fourth, "WORLD 3", "KORODITA FACTORY", "cutscene_title_left_factory", "cutscene_title_right_factory", "Level21"},
    {"CutsceneSky", G::fourth, "WORLD 4", "SENFINA SKY", "cutscene_title_left_sky", "cutscene_title_right_sky", "Level31"},
    {"CutscenePit", G::fourth, "WORLD 5", "BRULADO PIT", "cutscene_title_left_pit", "cutscene_title_right_pit", "Level41"},

    {"CutsceneIntro", G::first, "", "", "", "", "CutsceneForest"},
    {"CutsceneForest", G::first, "WORLD 1", "ABARO WOODS", "cutscene_title_left_k1_green", "cutscene_title_right_k1_green", "Level1", true},
    {"CutsceneBeach", G::first, "WORLD 2", "STRANDO BEACH", "cutscene_title_left_k1_yellow", "cutscene_title_right_k1_yellow", "Level11"},
    {"CutsceneSnow", G::first, "WORLD 3", "MONTO MOUNTAIN", "cutscene_title_left_k1_blue", "cutscene_title_right_k1_blue", "Level21"},
    {"CutsceneCave", G::first, "WORLD 4", "FUNGO CAVE", "cutscene_title_left_k1_brown", "cutscene_title_right_k1_brown", "Level31"},
    {"CutsceneCastle", G::first, "WORLD 5", "KASTELO FORTRESS", "cutscene_title_left_k1_grey", "cutscene_title_right_k1_grey", "Level41"},

    {"CutsceneOffice", G::second, "WORLD 1", "ENUIGA CORP.", "cutscene_title_left_k2_blue", "cutscene_title_right_k2_blue", "Level51", true},
    {"CutsceneMeadow", G::second, "WORLD 2", "HERBEJO MEADOW", "cutscene_title_left_k2_green", "cutscene_title_right_k2_green", "Level61"},
    {"CutsceneSwamp", G::second, "WORLD 3", "KOTO SWAMP", "cutscene_title_left_k2_purple", "cutscene_title_right_k2_purple", "Level71"},
    {"CutsceneTemple", G::second, "WORLD 4", "FANTOMO TEMPLE", "cutscene_title_left_k2_red", "cutscene_title_right_k2_red", "Level81"},
    {"CutsceneSpace", G::second, "WORLD 5", "SOLECA STATION", "cutscene_title_left_k2_grey", "cutscene_title_right_k2_grey", "Level91"},

    {"CutsceneKibbet3Intro", G::third, "", "", "", "", "CutsceneJungle"},
    {"CutsceneJungle", G::third, "WORLD 1", "GANGALO JUNGLE", "cutscene_title_left_k3_green", "cutscene_title_right_k3_green", "Level101"},
    {"CutsceneDesert", G::third, "WORLD 2", "POLVUJO DESERT", "cutscene_title_left_k3_yellow", "cutscene_title_right_k3_yellow", "Level111"},
    {"CutsceneSewer", G::third, "WORLD 3", "RUBO SEWER", "cutscene_title_left_k1_grey", "cutscene_title_right_k3_grey", "Level121"},
    {"CutscenePort", G::third, "WORLD 4", "HAVENO PORT", "cutscene_title_left_k3_red", "cutscene_title_right_k3_red", "Level131"},
    {"CutsceneSea", G::third, "WORLD 5", "MARFUNDO SEA", "cutscene_title_left_k3_blue", "cutscene_title_right_k3_blue", "Level141"},
};
// clang-format on

enum Alarm { al_open = 0, al_accept = 1, al_arm = 2, al_banners = 3, al_close = 4, al_leave = 5 };

rt::World& w() {
    return rt::world();
}

// A banner name used in scene_rooms must also be listed in banner_images. An empty or unlisted
// name gives no_sprite, which create_banners takes as "keep the type's own image", so a misspelt
// name shows the default banner and raises no error here.
rt::SpriteId banner_image(const std::string& name) {
    if (name.empty()) return rt::no_sprite;
    for (const rt::SpriteName& s : banner_images)
        if (s.name() == name) return rt::sprites().require(s);
    return rt::no_sprite;
}

// A background layer's place, every frame: x = x_factor camerax + x_add (kept where !set_x, or camerax -
// clouds_pos for a cloud layer), y = y_factor cameray + y_screens h + y_add.
struct LayerRule {
    const char* room;
    BossGame game; // the game of the room; a controller applies the rules of its game and the earlier ones
    const char* layer;
    // False leaves the layer's x as it is and makes x_factor and x_add irrelevant; y is set either
    // way.
    bool set_x;
    double x_factor, x_add;
    // Wins over set_x: a cloud row takes its x from clouds_pos, and its x_factor and x_add are not
    // read.
    bool clouds;
    // Worked for the Cave row with a 540 px screen: 1 * cameray + 0.5 * 540 - 436 puts the layer
    // at cameray - 166.
    double y_factor, y_screens, y_add;
};

// clang-format off
constexpr LayerRule layer_rules[] = {
    {"CutsceneForest", G::first, "Background", true, 0.6, 0, false, 0.6, 0, 0},
    {"CutsceneBeach", G::first, "Background", true, 0.6, 0, false, 1, 0, 0},
    {"CutsceneSnow", G::first, "Background", true, 0.6, 0, false, 1, 0, 0},
    {"CutsceneIntro", G::first, "Background", true, 0.6, 0, false, 1, 0, 0},
    {"CutsceneCave", G::first, "Background", true, 0.6, 0, false, 1, 0.5, -436},
    {"CutsceneCastle", G::first, "Background", true, 0.6, 0, false, 0.6, 0, 0},
    {"CutsceneOffice", G::second, "Background_1", true, 0.6, 0, false, 1, 1, -280},
    {"CutsceneOffice", G::second, "Background_2", false, 0, 0, false, 1, 1, -320},
    {"CutsceneMeadow", G::second, "Background_1", true, 1, 0, false, 1, 1, -256},
    {"CutsceneMeadow", G::second, "Background_2", false, 0, 0, false, 1, 1, -400},
    {"CutsceneSwamp", G::second, "Background_1", true, 1, 0, false, 1, 1, -360},
    {"CutsceneSwamp", G::second, "Background_2", false, 0, 0, false, 1, 1, -400},
    {"CutsceneJungle", G::third, "Background_1", true, 0.3, 0, false, 0.3, 0, 0},
    {"CutsceneJungle", G::third, "Background_2", true, 0.9, 0, false, 0.9, 0, 0},
    {"CutsceneDesert", G::third, "Background_1", true, 0.8, 0, false, 1, 1, -590},
    {"CutsceneDesert", G::third, "Background_2", true, 0.9, 0, false, 1, 1, -590},
    {"CutsceneDesert", G::third, "Background_3", true, 1, 0, true, 1, 1, -590},
    {"CutsceneDesert", G::third, "Background_4", true, 1, 64, false, 1, 0, 64},
    {"CutscenePort", G::third, "Background_1", true, 0.95, 0, false, 1, 1, -590},
    {"CutscenePort", G::third, "Background_2", true, 1, 0, true, 1, 1, -590},
    {"CutscenePort", G::third, "Background_Boat", true, 0.8, 0, false, 1, 1, -430},
    {"CutsceneSea", G::third, "Background_1", true, 0.8, 0, false, 1, 1, -590},
    {"CutsceneKibbet3Intro", G::third, "Background", true, 0.6, 0, false, 1, 0, 0},
};
// clang-format on

// Which rooms' rows a controller holds: its own game's, and the third game's controller every earlier
// game's too.
bool holds_room(BossGame controller, BossGame room) {
    return room == controller || (controller == BossGame::third && room != BossGame::fourth);
}
} // namespace

namespace story {

// A matching name is not enough, the controller must hold the room's game as well. With the
// default held_by, "CutsceneForest" gives null, since the fourth game's controller holds its own
// rooms only; asked for the third game it gives the row. The pointer leads into the constant
// table, so it stays valid and nobody frees it.
const SceneRoom* scene_room(const std::string& room, BossGame held_by) {
    for (const SceneRoom& r : scene_rooms)
        if (room == r.room && holds_room(held_by, r.game)) return &r;
    return nullptr;
}

std::string skip_prompt() {
    // Tested before console_mode, so on mobile the mode's value does not matter.
    if (global.mobile) return "TAP TO SKIP";
    switch (global.console_mode) {
    case 0:
        return "{ SKIP";
    case 1:
        return "` SKIP";
    case 2:
        return "( SKIP";
    case 4:
        return global.keyboard_mode ? "$ SKIP" : "{ SKIP";
    // With an empty prompt on_draw shows nothing, yet the two presses still skip the scene,
    // because press_skip never looks at the prompt.
    default:
        return "";
    }
}

int text_width_in(rt::FontId font, const std::string& text) {
    rt::Canvas& c = w().canvas();
    // The canvas keeps one current font. It is put back after measuring, so a caller in the middle
    // of drawing goes on with the font it had set.
    const rt::FontId before = c.font();
    c.set_font(font);
    const int width = c.text_width(text);
    c.set_font(before);
    return width;
}

// Needs to run once per step: each call draws a new random offset and takes 0.1 off shakeValue.
// With power 5 a shakeValue of 2 moves the view by up to 20 px, the next call's 1.9 by up to
// 18.05, and after about twenty calls it rests at 0.
void place_story_view(double cx, double cy, double width, double height, double& shakeValue, double power) {
    const double shake = shakeValue * shakeValue * power;
    if (shake > 0) {
        cx += w().random().random_range(-shake, shake);
        cy += w().random().random_range(-shake, shake);
    }
    // The shaken position is what gets published, so whatever is placed by camerax and cameray
    // shakes along with the view.
    global.camerax = cx - width / 2;
    global.cameray = cy - height / 2;
    w().view().x = global.camerax;
    w().view().y = global.cameray;
    if (shakeValue > 0) shakeValue = std::max(0.0, shakeValue - 0.1);
}

} // namespace story

// --- the bars and banners -------------------------------------------------------------------------------

void letterbox::on_create() {
    if (sprite_index == rt::no_sprite) return;
    const rt::Sprite& s = rt::sprites().get(sprite_index);
    // The divisor is held at 1 or more, so an image with no width or height cannot cause a
    // division by zero.
    image_xscale = (global.screen_width + 10) / std::max(1, s.width);
    image_yscale = (global.screen_height / 2 + 5) / std::max(1, s.height);
}

void letterbox::on_end_step() {
    // Only x is written. The y belongs to the tweens that open and close the bar, and setting it
    // here would undo their movement every frame.
    x = global.camerax;
}

void cutscene_title_banner::on_draw(rt::Canvas& c) {
    draw_self(c);
    const double width = story::text_width_in(global.cutscene_font_black, text);
    // The left edge comes from the subclass, which gets the measured width because the left banner
    // aligns its text to the right. Rounding keeps the text on whole pixels while a tween moves
    // the banner through fractions.
    menu::draw_text(c, global.cutscene_font_black, std::round(text_left(width)), std::round(y.value()), text);
}

double cutscene_title_left::text_left(double text_width) const {
    return x + sprite_width() - (text_width + 14);
}

double cutscene_title_right::text_left(double) const {
    return x + 14;
}

// --- the camera and the bob point ------------------------------------------------------------------------

void cutscene_camera::on_create() {
    // The real screen size replaces the 960 x 540 defaults before the first placement.
    camera_width = global.screen_width;
    camera_height = global.screen_height;
    shakePower = 5;
    shakeValue = 0;
    start_x = x;
    start_y = y;
    // Publishes camerax and cameray at once, without waiting for the first step: the controller
    // reads them for the bars right after creating the camera.
    story::place_story_view(x, y, camera_width, camera_height, shakeValue, shakePower);
}

void cutscene_camera::on_step() {
    // Centres on the stored start, not on the last shaken position, so shake offsets do not add up
    // and the view returns exactly to its place when the shake ends.
    story::place_story_view(start_x, start_y, camera_width, camera_height, shakeValue, shakePower);
}

void cutscene_floaty_point::on_create() {
    up = false;
    hover_distance = w().random().irandom_range(32, 64);
    go_speed = w().random().irandom_range(40, 100) / 100.0;
    alarm[0] = 1;
}

void cutscene_floaty_point::on_alarm(int n) {
    if (n != 0) return;
    // The move is relative, so down and up legs must use the same hover_distance to end at the
    // creation height. With 40 px the point goes 40 down, then 40 up, and so on.
    w().tweens().y_by(*this, up ? -hover_distance : hover_distance, rt::frames_of_seconds(go_speed),
                      rt::Ease::InOutQuad);
    up = !up;
    // The extra 0.1 second lets one leg finish before the next begins: a 0.4 second leg is
    // followed by the next after 0.5. Overlapping relative moves would disturb the turning points.
    alarm[0] = rt::frames_of_seconds(go_speed + 0.1);
}

// --- the controller --------------------------------------------------------------------------------------

void cutscene_logic::on_create() {
    // The first two games' controllers keep the depth the room gives them.
    if (game() == BossGame::third || game() == BossGame::fourth) depth = -4;
    roomname = w().room_name();
    // A room without a row leaves the texts and next_room empty: no banners appear, and after the
    // closing the room is not left.
    if (const story::SceneRoom* r = story::scene_room(roomname, game())) {
        left_text = r->left_text;
        right_text = r->right_text;
        // "CutsceneForest" under the first game's controller gets empty names here and so keeps
        // the types' own images; under the third game's controller it gets the green pair from its
        // row.
        const bool own = r->own_banners_at_home && r->game == game();
        left_banner = own ? "" : r->left_banner;
        right_banner = own ? "" : r->right_banner;
        next_room = r->next_room;
    }
    clouds_pacer = clouds_pos = 0;
    no_skip = true;
    button_pressed = can_skip = finished = false;

    // Must come before the bars, whose start positions use the camerax and cameray that the camera
    // publishes in its on_create.
    camera =
        w().create_on_layer<cutscene_camera>(w().room_width() / 2.0, w().room_height() / 2.0, "Instances");
    const double h = global.screen_height;
    // The bars start 5 px above the view and at its middle. Each is half a screen plus 5 px high,
    // so together they cover the view's full height until al_open.
    top_letterbox = w().create_on_layer<letterbox>(global.camerax - 5, global.cameray - 5, "FrontTop");
    bottom_letterbox = w().create_on_layer<letterbox>(global.camerax - 5, global.cameray + h / 2, "FrontTop");
    skip_text_mid_y = h - 48;
    alarm[al_open] = story::bars_open_at;
    alarm[al_accept] = story::skip_open_at;
    // The left text decides for both banners, so a row with only a right text would show neither.
    // The intro rooms have both empty and get none.
    if (!left_text.empty()) alarm[al_banners] = story::banners_at;
}

void cutscene_logic::on_alarm(int n) {
    // On a 540 px screen each bar travels 166.86 px, which leaves 103.14 px of it in view: the
    // 0.191 band, as 0.5 - 0.309 = 0.191.
    const double travel = story::bar_travel * global.screen_height;
    switch (n) {
    case al_open:
        if (top_letterbox)
            w().tweens().y_by(*top_letterbox.get(), -travel, story::bar_move_frames, rt::Ease::OutBack);
        if (bottom_letterbox)
            w().tweens().y_by(*bottom_letterbox.get(), travel, story::bar_move_frames, rt::Ease::OutBack);
        break;
    case al_accept:
        no_skip = false;
        break;
    case al_arm:
        // Frees the latch set by the first press, so the next press can count as the confirming
        // one.
        button_pressed = false;
        can_skip = true;
        break;
    case al_banners:
        create_banners();
        break;
    case al_close: {
        if (top_letterbox)
            w().tweens().y_by(*top_letterbox.get(), travel, story::bar_move_frames, rt::Ease::InQuad);
        if (bottom_letterbox)
            w().tweens().y_by(*bottom_letterbox.get(), -travel, story::bar_move_frames, rt::Ease::InQuad);
        // Takes each banner back by the distance create_banners moved it, text width + 42. The
        // text must stay the same in between, or the banner stops short of its start or passes it.
        auto slide_out = [](cutscene_title_banner& b, double dir) {
            const double width = story::text_width_in(global.cutscene_font_black, b.text);
            w().tweens().x_by(b, dir * (width + 42), story::bar_move_frames, rt::Ease::OutQuad);
        };
        if (title_left) slide_out(*title_left.get(), -1);
        if (title_right) slide_out(*title_right.get(), 1);
        // Counted from the start of the closing move: the bars meet after 24 frames, and the
        // screen stays covered for 18 more before the room changes.
        alarm[al_leave] = story::room_after_close;
        break;
    }
    case al_leave:
        // With an empty next_room the scene ends here behind closed bars.
        if (!next_room.empty()) w().goto_room(next_room);
        break;
    default:
        break;
    }
}

void cutscene_logic::create_banners() {
    const double h = global.screen_height;
    // The first game's banners sit 21 px above their bands' middles, the others' 11.
    const double half_band = story::band * h / 2 - (game() == BossGame::first ? 21 : 11);
    title_left = w().create<cutscene_title_left>(global.camerax - 398, global.cameray + half_band, 0);
    title_left->text = left_text;
    if (rt::SpriteId s = banner_image(left_banner); s != rt::no_sprite) title_left->sprite_index = s;
    const double lw = story::text_width_in(global.cutscene_font_black, left_text);
    // The distance grows with the text, so a longer title pulls more of the image into view. An
    // image 398 px wide would end with its right edge at text width + 42 and its text starting 28
    // px into the view.
    w().tweens().x_by(*title_left.get(), lw + 42, story::bar_move_frames, rt::Ease::OutQuad);

    // Read from the bar itself, whose opening move has ended by now (18 + 24 = 42, banners at 54).
    // Without a bar the same place is computed: 0.809 of the screen height.
    const double bar_y =
        bottom_letterbox ? bottom_letterbox->y.value() : global.cameray + (1 - story::band) * h;
    title_right =
        w().create<cutscene_title_right>(global.camerax + global.screen_width, bar_y + half_band, 0);
    title_right->text = right_text;
    if (rt::SpriteId s = banner_image(right_banner); s != rt::no_sprite) title_right->sprite_index = s;
    const double rw = story::text_width_in(global.cutscene_font_black, right_text);
    // For a 100 px text the banner stops 142 px before the view's right edge; its text starts 14
    // px further in and ends 28 px before the edge.
    w().tweens().x_by(*title_right.get(), -(rw + 42), story::bar_move_frames, rt::Ease::OutQuad);
}

void cutscene_logic::on_user(int n) {
    if (n == story::ev_finish_cutscene) finish_cutscene();
    if (n == story::ev_press_skip) press_skip();
}

void cutscene_logic::finish_cutscene() {
    // Both the story object and a skip can get here. Without this guard a second call would set
    // al_close again and run the closing moves twice.
    if (finished) return;
    finished = true;
    alarm[al_close] = story::close_after_finish;
}

void cutscene_logic::press_skip() {
    // Drops presses made in the first 24 frames, during the 6 arming frames, and after the
    // confirming press.
    if (no_skip || button_pressed) return;
    if (!can_skip) {
        // The first press only asks for the prompt. The latch stays set until al_arm, so a quick
        // double press does not skip the scene.
        button_pressed = true;
        alarm[al_arm] = story::skip_arm_frames;
        return;
    }
    // Nothing clears the latch after this, as al_arm is set by the first press only. It hides the
    // prompt and keeps the sound from playing again.
    button_pressed = true;
    play_effect(pop_sound);
    finish_cutscene();
}

void cutscene_logic::read_inputs() {
    const rt::Input& in = w().input();
    // The player's own pad: on a console the one that took the title's start.
    const bool tap = global.mobile && in.touch(0).pressed;
    // The sources are joined into one test, so a pad button and Enter in the same step count as
    // one press, not as request and confirmation.
    if (tap || in.pad_pressed(global.pad(), menu::confirm_button()) || in.key_pressed(rt::Key::Enter))
        press_skip();
}

void cutscene_logic::on_step() {
    read_inputs();
    place_layers();
}

void cutscene_logic::place_layers() {
    const double h = global.screen_height;
    if (game() == BossGame::fourth && room_rules().intro_backdrop)
        if (rt::Layer* l = w().layer("Background")) {
            l->data.x = 0.6 * global.camerax;
            l->data.y = global.cameray;
        }
    // A room may have several rows, one for each layer, so the loop does not stop at the first
    // match.
    for (const LayerRule& r : layer_rules) {
        // Each controller applies its own game's rules and the earlier games'.
        if (r.game > game() || roomname != r.room) continue;
        rt::Layer* l = w().layer(r.layer);
        if (!l) continue;
        // Must be tested before set_x, because the cloud rows have set_x true as well and would
        // otherwise stand still on the camera.
        if (r.clouds)
            l->data.x = global.camerax - clouds_pos;
        else if (r.set_x)
            l->data.x = r.x_factor * global.camerax + r.x_add;
        l->data.y = r.y_factor * global.cameray + r.y_screens * h + r.y_add;
    }
}

// The cloud layers of the Desert and the Port drift one px every 9 and every 3 frames, wrapping at their
// widths; once a drawn frame.
void cutscene_logic::scroll_clouds() {
    int pacing = 0, width = 0;
    // The pacing is one less than the frames per pixel, since the call that finds the pacer full
    // does the moving: eight calls count up and the ninth shifts the clouds.
    if (roomname == "CutsceneDesert") pacing = 8, width = 930;
    if (roomname == "CutscenePort") pacing = 2, width = 960;
    if (!pacing) return;
    if (clouds_pacer < pacing) {
        ++clouds_pacer;
        return;
    }
    clouds_pacer = 0;
    // Wraps before the increment, so after 930 comes 1, not 0. That leaves no extra stop at the
    // seam if the picture repeats every 930 px, where 930 and 0 look the same.
    if (clouds_pos == width) clouds_pos = 0;
    ++clouds_pos;
}

void cutscene_logic::on_draw(rt::Canvas& c) {
    if (game() == BossGame::third || game() == BossGame::fourth) scroll_clouds();
    // The prompt is visible only between the arming and the confirming press.
    if (!can_skip || button_pressed) return;
    const std::string prompt = story::skip_prompt();
    if (prompt.empty()) return;
    // The prompt's y is 60 px above the view's bottom, 480 on a 540 px screen, which lies on the
    // opened lower bar that begins at 436.86.
    menu::draw_text(c, global.cutscene_font_white, global.camerax + 42, global.cameray + skip_text_mid_y - 12,
                    prompt);
}
