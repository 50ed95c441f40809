// The earlier games' world-map controllers of the rooms that hold the level-select panel, and the fixed
// map camera.
#include "frontend/menu_common.h"
#include "frontend/older_maps.h"
#include "frontend/overworld.h"
#include "frontend/title_k4.h"
#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"

#include <cstring>

RT_TYPE(overworld_k1_mobile, overworld_earlier) {}
RT_TYPE(overworld_k2, overworld_earlier) {}
RT_TYPE(overworld_camera_k2, rt::Entity) {}

using menu::w;

namespace {

const rt::SoundName k1_theme("k1_overworld_theme");
const rt::SoundName k2_theme("k2_overworld_theme");
const rt::SoundName hard_theme("hard_theme");

// The world theme and hard_theme start together; one of them is heard, by the hard-mode setting.
void start_themes(const rt::SoundName& world_theme) {
    w().audio().loop(world_theme);
    w().audio().loop(hard_theme);
    w().audio().set_gain(world_theme, global.hard_mode ? 0 : 1);
    w().audio().set_gain(hard_theme, global.hard_mode ? 1 : 0);
}

// Both overriding clear_run_flags() call this and then clear their own range of boss_dialog_read,
// 11 to 15 or 6 to 10. The base version wipes the dialog flags through clear_dialog_read_flags()
// instead.
void clear_common_run_flags() {
    global.dead = false;
    global.checkpoint_passed = false;
    global.star_collected = false;
    global.dialog_box_open = false;
}

// A backdrop layer's place: x = cx × c + co (or c - the cloud offset), y = cy × r + ro + h × rh.
struct LayerPlace {
    const char* room;
    const char* layer;
    // cx is the share of the camera's movement that the layer follows: at 1 it stays fixed in the
    // view, at 0.6 it slides across the view at 0.4 of the camera's speed.
    double cx, co;
    bool clouds; // x = c - o
    // When set, y is left as the room has it and cy, ro and rh are not read.
    bool keep_y;
    // With rh 1 the layer hangs from the view's bottom: -590 puts it 590 px above that edge. With
    // rh 0.5 it is measured from the middle.
    double cy, ro, rh;
};
// clang-format off
const LayerPlace layer_places[] = {
    {"MapForestMobile", "Background_1", 0.6, 0, false, true, 0, 0, 0},
    {"MapCastleMobile", "Background_1", 0.6, 0, false, true, 0, 0, 0},
    {"MapBeachMobile", "Background_1", 0.6, 0, false, false, 1, 0, 0},
    {"MapSnowMobile", "Background_1", 0.6, 0, false, false, 1, 0, 0},
    {"MapCaveMobile", "Background_2", 0.6, 0, false, false, 1, -436, 0.5},
    {"MapJungle", "Background_1", 0.3, 0, false, false, 0.3, 0, 0},
    {"MapJungle", "Background_2", 0.9, 0, false, false, 0.9, 0, 0},
    {"MapDesert", "Background_1", 0.8, 0, false, false, 1, -590, 1},
    {"MapDesert", "Background_2", 0.9, 0, false, false, 1, -590, 1},
    {"MapDesert", "Background_3", 1, 0, true, false, 1, -590, 1},
    {"MapDesert", "Background_4", 1, 64, false, false, 1, 64, 0},
    {"MapPort", "Background_1", 0.95, 0, false, false, 1, -590, 1},
    {"MapPort", "Background_2", 1, 0, true, false, 1, -590, 1},
    {"MapPort", "Background_Boat", 0.8, 0, false, false, 1, -430, 1},
    {"MapSea", "Background_1", 0.8, 0, false, false, 1, -590, 1},
    {"MapSea", "Background_2", 0.8, -602, false, false, 1, 0, 0},
    {"MapOffice", "Background_1", 1, 0, false, false, 1, -280, 1},
    {"MapOffice", "Background_2", 1, 0, true, false, 1, -320, 1},
    {"MapOffice", "Background_3", 1, 0, false, false, 1, 0, 0},
    {"MapMeadow", "Background_1", 1, 0, false, false, 1, -256, 1},
    {"MapMeadow", "Background_2", 1, 0, true, false, 1, -400, 1},
    {"MapSwamp", "Background_1", 1, 0, false, false, 1, -360, 1},
    {"MapSwamp", "Background_2", 1, 0, true, false, 1, -400, 1},
    {"MapTemple", "Background", 0.6, 0, false, false, 0.6, 0, 0},
    {"MapSpace", "Background_2", 1, 0, false, false, 1, 0, 0},
};
// clang-format on

void place_older_layers(const std::string& room, int cloud_offset) {
    const double c = global.camerax, r = global.cameray, h = global.screen_height;
    for (const LayerPlace& p : layer_places) {
        // A room may have several rows, so the search goes on after a match.
        if (room != p.room) continue;
        rt::Layer* l = w().layer(p.layer);
        if (!l) continue;
        // For Background_2 of MapSea with camerax 1000, x is 1000 × 0.8 - 602 = 198. A cloud row
        // ignores cx and co.
        l->data.x = p.clouds ? c - cloud_offset : c * p.cx + p.co;
        if (!p.keep_y) l->data.y = r * p.cy + p.ro + h * p.rh;
    }
}

// A pixel every `every` frames, wrapping at `wrap`.
struct Drift {
    // The rooms listed here are those with a cloud row in layer_places. A cloud row without an
    // entry here would keep the offset 0 and stand still in the view.
    const char* room;
    int every, wrap;
};
const Drift drifts[] = {{"MapDesert", 9, 930},
                        {"MapOffice", 9, 480},
                        {"MapPort", 3, 960},
                        {"MapMeadow", 3, 480},
                        {"MapSwamp", 11, 580}};
// Null means that the room has no drift. cloud_every() turns it into 0, at which on_frame_end()
// stops before it counts.
const Drift* drift_of(const std::string& room) {
    for (const Drift& d : drifts)
        if (room == d.room) return &d;
    return nullptr;
}

// With above_view false the flakes are spread around the view's top edge, to fill the scene at
// once. With it true they start 16 px or more above the view.
void spawn_snow(int count, bool above_view) {
    const double cx = global.camerax, cy = global.cameray, sw = global.screen_width,
                 sh = global.screen_height;
    for (int i = 0; i < count; ++i) {
        // The range is two screens wide, from half a screen left of the view to half a screen
        // right of it.
        const double x = cx - sw / 2 + w().random().random(2 * sw);
        const double y =
            above_view ? cy - 16 - w().random().random(sh) : cy - sh / 2 + w().random().random(sh);
        spawn_snow_flake(x, y, "FrontInstances");
    }
}

} // namespace

// --- what the panel maps share ---------------------------------------------------------------------------

void overworld_earlier::place_layers() {
    place_older_layers(roomname, clouds_pos);
}

int overworld_earlier::cloud_every() const {
    const Drift* d = drift_of(roomname);
    return d ? d->every : 0;
}

int overworld_earlier::cloud_wrap() const {
    const Drift* d = drift_of(roomname);
    return d ? d->wrap : 0;
}

// --- the first game's phone maps and the third game's maps ----------------------------------------------

void overworld_k1_mobile::on_create() {
    // The base runs first because it sets roomname. It also calls clear_run_flags() and
    // start_weather() of this class, so those two run before fade_actor exists.
    overworld_k3::on_create();
    fade_actor = w().create<sea_light_fade>(0, 0, 0);
}

void overworld_k1_mobile::start_theme() {
    if (!global.music_disabled) start_themes(k1_theme);
}

void overworld_k1_mobile::clear_run_flags() {
    clear_common_run_flags();
    for (int b = 11; b <= 15; ++b)
        global.boss_dialog_read[b] = false;
    global.momato_dialog_read = false;
    global.dolphin_dialog_read = false;
}

void overworld_k1_mobile::start_weather() {
    // roomname is already set when the base's on_create() calls this. Alarm 3 is armed past this
    // test, so the snow loop in on_alarm() stays limited to MapSnowMobile.
    if (roomname != "MapSnowMobile") return;
    spawn_snow(16, false);
    alarm[3] = 18;
}

void overworld_k1_mobile::on_step() {
    overworld_k3::on_step();
    if (roomname != "MapSea" || !fade_actor) return;
    // The actor's x serves as a percentage: 50 gives the layer an alpha of 0.5.
    if (rt::Layer* l = w().layer("Background_2")) l->data.alpha = fade_actor->x * 0.01;
}

// On the phone the star icon is put back at its corner every step, whatever moved it.
void overworld_k1_mobile::on_end_step() {
    overworld_k3::on_end_step();
    if (!global.mobile || !star_count_star) return;
    star_count_star->screen_x = 84;
    star_count_star->screen_y = 24;
}

void overworld_k1_mobile::on_alarm(int n) {
    if (n == 3) {
        spawn_snow(w().random().irandom_range(4, 9), true);
        // Rearming keeps the snowfall going: a new batch every 42 frames after the first wait of
        // 18.
        alarm[3] = 42;
        return;
    }
    overworld_k3::on_alarm(n);
}

// --- the second game's maps -----------------------------------------------------------------------------

void overworld_k2::start_theme() {
    start_themes(k2_theme);
}

void overworld_k2::clear_run_flags() {
    clear_common_run_flags();
    for (int b = 6; b <= 10; ++b)
        global.boss_dialog_read[b] = false;
}

void overworld_k2::start_weather() {
    // Armed in all rooms of this controller; on_alarm() decides by the room whether leaves appear.
    alarm[6] = 6;
}

void overworld_k2::on_alarm(int n) {
    // Alarm 6 is taken here and not passed on, because the base would spawn its embers on it.
    if (n == 6) {
        if (roomname == "MapMeadow") {
            const double cx = global.camerax, cy = global.cameray;
            // The leaves start up to 64 px beyond the view's right edge, in a band that ends 96 px
            // above its bottom.
            const int count = w().random().irandom_range(0, 2);
            for (int i = 0; i < count; ++i)
                spawn_leaf(cx + global.screen_width + w().random().random(64),
                           cy + w().random().random(global.screen_height - 96), "Instances");
        }
        alarm[6] = 36;
        return;
    }
    overworld_k3::on_alarm(n);
}

// --- the fixed map camera -------------------------------------------------------------------------------

void overworld_camera_k2::on_create() {
    real_x = x;
    real_y = y;
    publish();
}

// The rest position is published, not the shaken one, so backdrop layers that follow camerax and
// cameray do not shake with the view.
void overworld_camera_k2::publish() {
    global.camerax = real_x - global.screen_width / 2;
    global.cameray = real_y - global.screen_height / 2;
}

void overworld_camera_k2::on_end_step() {
    // The view takes x and y as the last step left them, so the shake offset chosen below is seen
    // one end step later.
    w().view().x = x - global.screen_width / 2;
    w().view().y = y - global.screen_height / 2;
    if (shakeValue <= 0) {
        // A shake that has just ended leaves its last offset behind: the camera returns to its rest first.
        if (shook_) x = real_x, y = real_y;
        // Without a shake, wherever others have moved the camera becomes its new rest. During a
        // shake the rest is kept and x and y are rebuilt from it, so the offsets do not add up.
        real_x = x, real_y = y;
    }
    shook_ = shakeValue > 0;
    // The reach falls with the square of shakeValue: at shakePower 5, a value of 2 gives up to 20
    // px either way and a value of 1 gives 5 px.
    const double s = shook_ ? shakeValue * shakeValue * shakePower : 0;
    x = real_x + (s > 0 ? w().random().random(2 * s) - s : 0);
    y = real_y + (s > 0 ? w().random().random(2 * s) - s : 0);
    publish();
    if (shakeValue > 0) shakeValue -= 0.1;
}
