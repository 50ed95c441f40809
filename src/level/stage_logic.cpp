#include "level/stage_logic.h"

#include "level/checkpoint.h"
#include "level/world_effects.h"
#include "player/camera.h"
#include "player/hero.h"
#include "shared/console_modes.h"
#include "shared/pause_button.h"
#include "shared/pause_menu_types.h"
#include "shared/rooms.h"
#include "shared/start_point.h"
#include "shared/worlds.h"
#include "shell/black_overlay.h"
#include "shell/console_services.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "shell/shell.h"
#include "shell/snow_flake.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// Built with the shell and the front end.
const rt::LateType pause_menu_type("pause_menu");
const rt::LateType adjust_controls_type("adjust_controls");
const rt::LateType pad_controller_type("pad_controller");
const rt::LateType pause_menu_inner_type("pause_menu_inner");
// A Home or Restart choice of the menu is running its cover (the panel's `leaving_for_room`): the room is
// about to change, so no second pause may open over the cover.
bool menu_leaving_level() {
    const rt::TypeInfo* t = pause_menu_inner_type.find();
    const rt::FieldDecl* f = t ? t->field("leaving_for_room") : nullptr;
    if (!f) return false;
    for (rt::Entity* e : rt::world().all(*t))
        if (std::get<bool>(f->get(*e))) return true;
    return false;
}
} // namespace

RT_TYPE(stage_logic, rt::Entity) {}
RT_TYPE(timer_banner, rt::Entity) {
    t.sprite("timer_banner");
}

namespace stage {

int level_number_of(const std::string& room_name) {
    if (room_name.find("Level") == std::string::npos) return 0;
    return rt::digits_of(room_name);
}

namespace {
std::string two_digits(double v) {
    std::string s = std::to_string(static_cast<long long>(std::round(v)));
    return s.size() == 1 ? "0" + s : s;
}
} // namespace

std::string timer_text(int minutes, int seconds, double hundredths) {
    if (minutes >= 10) return "10:00:00";
    return two_digits(minutes) + ":" + two_digits(seconds) + ":" + two_digits(hundredths);
}

} // namespace stage

namespace {

rt::World& w() {
    return rt::world();
}

// Places a named layer of the room at a room position (a layer the room lacks is skipped).
void place_layer(const char* name, double x, double y) {
    if (rt::Layer* l = w().layer(name)) {
        l->data.x = x;
        l->data.y = y;
    }
}

int irandom(int a, int b) {
    return static_cast<int>(w().random().irandom_range(a, b));
}

} // namespace

// --- level start -------------------------------------------------------------------------------------

void stage_logic::on_create() {
    level_start();
}

void stage_logic::level_start() {
    // Cover the screen, wake everything a freeze left asleep, and sit in front of the level so the frozen
    // picture of a pause covers it.
    place_start_cover("FrontTop");
    w().activate_all();
    w().move_to_layer(*this, "FrontTop");

    // A fresh pause state and timer display, the phone's pause button, calm snow and silence.
    global.camera_peek = false;
    reset_pause_state();
    if (global.mobile) pause_button = w().create<::pause_button>(x, y, -2);
    reset_timer_display();
    snow_speed = 0;
    alarm[stage::alarm_snow] = 42;
    w().audio().stop_all();

    // The level number and its world come from the room's name; an arena is no level, and its world is
    // its boss's.
    const std::string& room = w().room_name();
    const WorldInfo* arena_world = world_of_arena(room);
    level_number = arena_world ? 0 : stage::level_number_of(room);
    if (arena_world)
        global.stage_type = arena_world->name;
    else if (room.find("Level") != std::string::npos)
        global.stage_type = world_of_level(level_number).name;

    // Remember and save the last level played (an arena is not progress), then start the world's ambience.
    if (!arena_world) global.last_stage_played = level_number;
    request_save();
    // The ambience loops in every case; its gain follows the sound setting, so sound off stays silent.
    ambiences_follow_sound_setting();
    const WorldInfo* world = world_named(global.stage_type);
    if (world && *world->ambience) w().audio().loop(world->ambience);

    // The hero at the start point or the passed checkpoint; the start points have done their job.
    spawn_player();
    std::vector<start_point*> starts = w().all<start_point>().to_vector();
    for (start_point* s : starts)
        s->destroy();

    // Timer mode puts up the banner.
    if (global.timer_mode) timer_banner = w().create_on_layer<::timer_banner>(-100, 10, "CameraBounds");

    // The timer, the cloud drift and the embers start from zero.
    reset_timer_counters();
    clouds_pacer = 0;
    clouds_pos = 0;
    alarm[stage::alarm_embers] = 36;
    alarm[stage::alarm_first_embers] = 12;

    // Snow flakes take their wind from the running controller.
    set_snow_speed_source([]() -> std::optional<double> {
        if (stage_logic* s = rt::world().first<stage_logic>()) return s->snow_speed;
        return std::nullopt;
    });
}

void stage_logic::spawn_player() {
    if (global.checkpoint_passed) {
        std::vector<checkpoint*> points = w().all<checkpoint>().to_vector();
        for (checkpoint* c : points) {
            double bottom = c->bbox_bottom();
            // The father stands 21 px higher than the son.
            w().create_on_layer(hero_type(), c->x + 46, global.possum_mode ? bottom - 17 : bottom + 4,
                                "Instances");
        }
        global.camera_boundary_number = global.checkpoint_camera;
        for (camera* cam : w().all<camera>())
            cam->camera_number = static_cast<int>(global.checkpoint_camera);
    } else {
        global.camera_boundary_number = 1;
        std::vector<start_point*> starts = w().all<start_point>().to_vector();
        for (start_point* s : starts)
            w().create_on_layer(hero_type(), s->x + 16, s->bbox_bottom() - 28, "Instances");
    }
}

void stage_logic::reset_pause_state() {
    free_paused_surf();
    pause_menu_created = true;
}

void stage_logic::reset_timer_display() {
    minutes_string = "00";
    seconds_string = "00";
    hundreths_string = "00";
    time_string = "00:00:00";
    timer_banner_x = -100;
}

void stage_logic::reset_timer_counters() {
    timer_on = false;
    timer_hundreths = 0;
    timer_seconds = 0;
    timer_minutes = 0;
    total_in_hundreths = 0;
    previous_total = 0;
}

// --- every frame -------------------------------------------------------------------------------------

void stage_logic::on_step() {
    pause_request();
    parallax();
    count_timer();
}

void stage_logic::pause_request() {
    const rt::Input& in = w().input();
    bool pressed = in.pad_pressed(global.pad(), rt::PadButton::Start) || in.key_pressed(rt::Key::Escape);
    // No pause while the menu's Home or Restart cover runs: the room is about to change.
    const bool leaving = menu_leaving_level();
    if (!global.stage_clear && !global.game_paused && pressed && !leaving) global.game_paused = true;
    // Xbox: a constrained (backgrounded) game pauses itself.
    if (global.console_mode == console_xbox && console_services().system_paused() && !leaving)
        global.game_paused = true;

    if (global.game_paused && !pause_menu_created) {
        pause_menu_created = true;
        w().create(*pause_menu_type, global.camerax, global.cameray, 0);
    }
}

void stage_logic::parallax() {
    const WorldInfo* world = world_named(global.stage_type);
    if (!world) return;
    const double cx = global.camerax, cy = global.cameray;
    for (const ParallaxLayer& l : world->layers())
        place_layer(l.layer, l.clouds ? cx - clouds_pos : l.x_factor * cx + l.x_offset,
                    l.y_factor * cy + l.y_offset);
}

void stage_logic::count_timer() {
    if (timer_counts()) add_to_timer(stage::hundredths_per_frame);
}

// The timer runs only while no conversation is open, the hero lives and the game is not paused.
bool stage_logic::timer_counts() const {
    return timer_on && !global.dialog_box_open && !global.gameover && !global.game_paused;
}

void stage_logic::add_to_timer(double hundredths) {
    timer_hundreths += hundredths;
    total_in_hundreths += hundredths;
    if (timer_hundreths > 99) {
        ++timer_seconds;
        timer_hundreths = 0; // the part above 100 is dropped
        if (timer_seconds > 59) {
            ++timer_minutes;
            timer_seconds = 0;
        }
    }
    time_string = stage::timer_text(timer_minutes, timer_seconds, timer_hundreths);
    minutes_string = time_string.substr(0, 2);
    seconds_string = time_string.substr(3, 2);
    hundreths_string = time_string.substr(6, 2);
}

void stage_logic::on_end_step() {
    if (::pause_button* b = pause_button.get()) {
        b->x = global.camerax + global.screen_width - 56;
        b->y = global.cameray + 12;
    }
    if (::timer_banner* b = timer_banner.get()) {
        b->x = global.camerax + timer_banner_x;
        b->y = global.cameray + 10;
        b->time_string = time_string;
    }
}

void stage_logic::on_frame_end() {
    cloud_drift();
    if (global.game_paused) freeze();
    if (::timer_banner* b = timer_banner.get()) {
        // The banner is as wide as the time needs: measured in the font it is drawn in.
        rt::Canvas& c = w().canvas();
        rt::FontId before = c.font();
        c.set_font(global.cutscene_font_mono);
        timer_banner_x = -(b->sprite_width() - (c.text_width(time_string) + 48));
        c.set_font(before);
    }
}

void stage_logic::on_draw(rt::Canvas& c) {
    if (global.game_paused) draw_frozen(c);
}

void stage_logic::cloud_drift() {
    const WorldInfo* world = world_named(global.stage_type);
    if (!world || world->clouds.pacing == 0) return;
    const CloudDrift* d = &world->clouds;
    if (clouds_pacer < d->pacing) {
        ++clouds_pacer;
        return;
    }
    if (clouds_pos == d->width) clouds_pos = 0;
    clouds_pacer = 0;
    ++clouds_pos;
}

// The pause freezes the scene at the end of the frame it began in, drawn or not; the pause menu opens in
// the next step.
void stage_logic::freeze() {
    if (pause_frozen) return;
    pause_frozen = true;
    pause_menu_created = false;
    const bool pit = global.stage_type == "Pit";
    const bool switch_pads = global.console_mode == console_switch;
    const rt::TypeInfo* pads = pad_controller_type.find();
    w().deactivate_all([&](const rt::Entity& e) {
        return &e == this || e.is<global_controller>() || (pit && e.is<heat_shader>()) ||
               (switch_pads && pads && e.is(*pads));
    });
}

void stage_logic::draw_frozen(rt::Canvas& c) {
    if (paused_surf == rt::no_surface) {
        int sw = static_cast<int>(global.screen_width), sh = static_cast<int>(global.screen_height);
        paused_surf = c.surface_create(sw, sh);
        if (rt::Image* img = c.surface(paused_surf)) {
            // The frame as drawn so far: the level behind this controller.
            const rt::Image& frame = c.frame();
            for (int yy = 0; yy < std::min(sh, frame.height); ++yy)
                for (int xx = 0; xx < std::min(sw, frame.width); ++xx)
                    img->at(xx, yy) = frame.at(xx, yy);
        }
        return;
    }
    // A picture the platform has discarded is not taken again: nothing is drawn until the pause ends.
    if (rt::Image* img = c.surface(paused_surf)) c.draw_image(*img, global.camerax, global.cameray);
}

void stage_logic::free_paused_surf() {
    if (paused_surf != rt::no_surface && rt::World::has_current()) w().canvas().surface_free(paused_surf);
    paused_surf = rt::no_surface;
    pause_frozen = false;
}

// --- events ------------------------------------------------------------------------------------------

void stage_logic::on_user(int n) {
    switch (n) {
    case stage::ev_record_star:
        record_star();
        break;
    case stage::ev_start_level_timer:
        start_level_timer();
        break;
    case stage::ev_stop_level_timer:
        stop_level_timer();
        break;
    case stage::ev_action_text: // a conversation's "~" hook: nothing answers it
    default:
        break;
    }
}

void stage_logic::record_star() {
    auto& stars = global.stars_list;
    const double n = level_number;
    // Only this game's levels hold stars: a number above 50 would make the load refuse the whole list.
    const bool own_level = level_number >= 1 && level_number <= level_count;
    if (own_level && std::find(stars.begin(), stars.end(), n) == stars.end()) {
        stars.push_back(n);
        request_save();
    }
    if (stars.size() >= static_cast<std::size_t>(star_count) && !global.possum_mode_unlocked) {
        global.possum_mode_unlocked = true;
        for (rt::Entity* k : w().all(hero_type()))
            show_possum_message(*k);
        request_save();
    }
}

void stage_logic::start_level_timer() {
    timer_on = true;
}

void stage_logic::stop_level_timer() {
    timer_on = false;
    // Level 0 (a room without "Level") has no slot, and a short list from an odd save is never overrun.
    const int slot = level_number - 1;
    if (slot < 0 || slot >= static_cast<int>(global.best_times_h.size()) ||
        slot >= static_cast<int>(global.best_times.size()))
        return;
    previous_total = global.best_times_h[slot];
    if (total_in_hundreths < previous_total || previous_total == 0) {
        global.best_times_h[slot] = total_in_hundreths;
        global.best_times[slot] = time_string;
        request_save();
    }
}

void stage_logic::on_alarm(int n) {
    switch (n) {
    case stage::alarm_resume_from_pause:
        resume_from_pause();
        break;
    case stage::alarm_close_pause_menu:
        close_pause_menu();
        break;
    case stage::alarm_release_pause:
        release_pause();
        break;
    case stage::alarm_old_timer:
        old_timer();
        break;
    case stage::alarm_first_embers:
        if (world_or_plain(global.stage_type).embers) spawn_embers(irandom(6, 9), false);
        break;
    case stage::alarm_embers:
        if (world_or_plain(global.stage_type).embers) {
            spawn_embers(irandom(0, 2), true);
            alarm[stage::alarm_embers] = 54;
        }
        break;
    case stage::alarm_snow:
        if (global.stage_type == "Snow") {
            fall_snow();
            alarm[stage::alarm_snow] = 42;
        }
        break;
    default:
        break;
    }
}

// The wind turns a step now and then, and one to three flakes start above the view, wider than it.
void stage_logic::fall_snow() {
    if (irandom(0, 1) == 0) {
        if (irandom(0, 1) == 0)
            snow_speed = std::min(snow_speed + 1, 12);
        else
            snow_speed = std::max(snow_speed - 1, -12);
    }
    const int count = irandom(1, 3);
    const double sw = global.screen_width;
    for (int i = 0; i < count; ++i) {
        const int fx =
            irandom(static_cast<int>(global.camerax - sw / 2), static_cast<int>(global.camerax + 1.5 * sw));
        const int fy =
            static_cast<int>(global.cameray) - 16 - irandom(0, static_cast<int>(global.screen_height));
        spawn_snow_flake(fx, fy, "FrontTop");
    }
}

void stage_logic::spawn_embers(int count, bool above_view) {
    const int left = static_cast<int>(global.camerax);
    const int right = static_cast<int>(global.camerax + global.screen_width - 32);
    for (int i = 0; i < count; ++i) {
        int ex = irandom(left, right);
        int ey = above_view ? static_cast<int>(global.cameray) - irandom(32, 128)
                            : static_cast<int>(global.cameray) +
                                  irandom(32, static_cast<int>(global.screen_height) - 32);
        spawn_leaf(ex, ey, "Instances");
    }
}

void stage_logic::resume_from_pause() {
    if (!global.game_paused) return;
    global.game_paused = false;
    w().activate_all();
    free_paused_surf();
}

void stage_logic::close_pause_menu() {
    auto remove_all = [](const rt::TypeInfo& t) {
        std::vector<rt::Entity*> list = rt::world().all(t).to_vector();
        for (rt::Entity* e : list)
            e->destroy();
    };
    for (const rt::LateType* t : pause_menu_types)
        remove_all(**t);
    if (global.mobile) remove_all(*adjust_controls_type);
}

void stage_logic::release_pause() {
    if (!global.game_paused) return;
    global.game_paused = false;
    free_paused_surf();
}

// The older timer: 10 hundredths every 6 frames under the same guards. Nothing starts it.
void stage_logic::old_timer() {
    if (timer_counts()) add_to_timer(10);
    alarm[stage::alarm_old_timer] = 6;
}

void stage_logic::on_destroy() {
    free_paused_surf();
}

// --- the banner --------------------------------------------------------------------------------------

void timer_banner::on_draw(rt::Canvas& c) {
    draw_self(c);
    rt::FontId before = c.font();
    c.set_font(global.cutscene_font_mono);
    c.set_halign(rt::HAlign::Left);
    const int tw = c.text_width(time_string);
    c.draw_text(x + sprite_width() - (tw + 16), y - 1, time_string);
    c.set_font(before);
}
