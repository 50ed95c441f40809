// The hero: creation, the step handler and its phase order, and the dispatch of events, alarms and
// contacts. The phases themselves live in the kibbet_*.cpp files named after what they do.
//
// Fields that others write (everything else of the hero is its own):
//   vspeed, springing, can_double_jump (+ on_ground, big_spring, hspeed)  launches: springs, balloons, ...
//   tween, riding, on_ground, x, y, image, no_ground_puffs                 mounts seating the rider
//   hspeed, left/right_touch_is_down, standing image                       the dialog box opening
//   in_tube, hspeed, vspeed                                                tube nodes
//   star_collected                                                         the level's star
//   show_possum_message                                                    stage_logic's star record
//   baby, dummy_baby                                                       the burglar's hat
//   camera_target->camera_number                                           chase machines' zone change
#include "player/kibbet.h"

#include "player/arrow.h"
#include "player/camera.h"
#include "player/hints.h"
#include "player/kibbet_contact.h"
#include "player/kibbet_hurtbox.h"
#include "runtime/names.h"
#include "runtime/room.h"
#include "shared/console_modes.h"
#include "shared/rooms.h"
#include "shared/speed_units.h"
#include "shell/global.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SpriteName kibbet_jump_left_sprite("kibbet_jump_left");
const rt::SpriteName kibbet_ride_sprite("kibbet_ride");
const rt::SpriteName kibbet_ride_left_sprite("kibbet_ride_left");
} // namespace

// --- contacts ---------------------------------------------------------------------------------------------

std::vector<kibbet_contact::Entry>& kibbet_contact::all() {
    static std::vector<Entry> entries;
    return entries;
}

std::vector<void (*)()>& kibbet_emergence_listener::all() {
    static std::vector<void (*)()> listeners;
    return listeners;
}

kibbet_contact::kibbet_contact(rt::TypeInfo* const* other, Handler handler) {
    all().push_back({other, handler});
    // When the hero's type is already registered, add the collision target to it; otherwise its
    // registration below picks this entry up.
    if (rt::TypeInfo* info = rt::TypeTag<kibbet>::info) info->collide_classes.push_back(other);
}

RT_TYPE(kibbet, rt::Entity) {
    t.sprite("kj_under_ground");
    t.mask("kibbet_jump_left");
    for (const auto& c : kibbet_contact::all())
        t.collides(c.other);
}

void kibbet::on_collision(rt::Entity& other) {
    // The runtime calls this once per collision target that the other entity belongs to; a contact acts
    // once per frame.
    long f = rt::world().frame_number();
    if (contact_frame != f) {
        contact_frame = f;
        contacts_seen.clear();
    }
    if (std::find(contacts_seen.begin(), contacts_seen.end(), other.id()) != contacts_seen.end()) return;
    contacts_seen.push_back(other.id());
    // Every handler whose type the other entity is a member of runs, in registration order.
    for (const auto& c : kibbet_contact::all()) {
        if (!alive() || !other.alive()) return;
        if (*c.other && other.is(**c.other)) c.handler(*this, other);
    }
}

// --- creation ----------------------------------------------------------------------------------------------

kibbet::kibbet()
    : stepadjust(step_unit), stencyladjust(speed_unit), jump_speed(46 * speed_unit),
      run_speed(16 * speed_unit), og_run_speed(16 * speed_unit), gravity_speed(48 * speed_unit),
      grunce_jump_x_speed(26 * speed_unit), grunce_jump_y_speed(-45 * speed_unit) {}

void kibbet::on_create() {
    rt::World& w = rt::world();
    // 1. Solid ground and every field (the members start at their creation values).
    collision_tile_map_id = w.layer("Collisions");
    stepadjust = step_unit;
    stencyladjust = speed_unit;
    jump_speed = 46 * stencyladjust;
    run_speed = og_run_speed = 16 * stencyladjust;
    gravity_speed = 48 * stencyladjust;
    grunce_jump_x_speed = 26 * stencyladjust;
    grunce_jump_y_speed = -45 * stencyladjust;
    tube_node = this;
    mask_index = rt::sprites().require(kibbet_jump_left_sprite);

    // 2. The hazard sensor, one depth step in front.
    auto* hb = w.create<kibbet_hurtbox>(x, y, depth - 1);
    hb->owner = this;
    hurtbox = hb;

    // 3.
    global.stage_clear = false;
    global.dialog_box_open = false;
    global.gameover = false;

    // 4. The level camera; it finds this hero as the one without a camera yet.
    camera_target = w.create<camera>(x, y, -10);

    // 5. The crate-pushing effects.
    alarm[al_crate_sweat] = 30;
    alarm[al_crate_steps] = 12;

    // 6. The start arrow above the waiting hero.
    arrow = w.create<::arrow>(x - 16, bbox_top() - 82, depth - 1);

    // 7.
    level_number = is_arena(w.room_name()) ? 0 : rt::digits_of(w.room_name()); // an arena is no level
    choose_image_set();

    // 8. Breath bubbles in the "Sea" world (no world of this game).
    if (global.stage_type == "Sea") alarm[al_breath_bubbles] = 18;

    // 9. Double taps stay ordinary touches: our input layer never turns them into a second button.

    // 10. The desktop build's keyboard prompt.
    if (global.console_mode == console_store) w.create<keyboard_hint>(0, 0, -1);
}

void kibbet::choose_image_set() {
    // The son's images in normal mode, the dad's in possum mode.
    const std::string p = global.possum_mode ? "kibbet_" : "kj_";
    auto img = [&](const char* role) { return rt::sprites().require(p + role); };
    s_under_ground = img("under_ground");
    s_emerge = img("emerge");
    s_idle_left = img("idle_left");
    s_idle_right = img("idle_right");
    s_walk_left = img("walk_left");
    s_walk_right = img("walk_right");
    s_jump_left = img("jump_left");
    s_jump_right = img("jump_right");
    s_flip_left = img("flip_left");
    s_flip_right = img("flip_right");
    s_fall_left = img("fall_left");
    s_fall_right = img("fall_right");
    s_ground_left = img("ground_left");
    s_ground_right = img("ground_right");
    s_spin = img("spin");
    s_struggle = img("struggle");
    s_climb_left = img("climb_left");
    s_climb_right = img("climb_right");
    s_climb_left_idle = img("climb_left_idle");
    s_climb_right_idle = img("climb_right_idle");
    s_ride = img("ride");
    s_ride_left = img("ride_left");
    s_ride_right = img("ride_right");
    s_ride_dead = img("ride_dead");
    s_dead = img("dead");
    // The collision images are the dad's in both modes.
    mask_normal = rt::sprites().require(kibbet_jump_left_sprite);
    mask_ride = rt::sprites().require(kibbet_ride_sprite);
    mask_ride_left = rt::sprites().require(kibbet_ride_left_sprite);
    if (global.possum_mode) show(s_under_ground);
}

// --- the step ----------------------------------------------------------------------------------------------

void kibbet::on_step() {
    phase_touch_scan();             // 1
    phase_quicksand_sink();         // 2
    phase_wall_slide();             // 3
    phase_jump_press();             // 4
    phase_release_cut();            // 5
    phase_forget_platform();        // 6
    phase_mount_speed();            // 7
    phase_gravity();                // 8
    phase_vertical_collisions();    // 9
    phase_ground_sensor();          // 10
    phase_ground_logic();           // 11
    phase_goal_fall();              // 12
    phase_alternate_tilt();         // 13
    phase_exit_burglar();           // 14
    phase_mount_bubble_images();    // 15
    phase_image_choice();           // 16
    phase_collision_shape();        // 17
    phase_walk_to_goal();           // 18
    phase_dance();                  // 19
    phase_cannonball();             // 20
    phase_climb_quicksand_timers(); // 21
    phase_camera_lookahead();       // 22
    phase_ceiling_wall_timers();    // 23
    phase_riding_offsets();         // 24
    phase_bubble_tube_flags();      // 25
    phase_alternate_ceiling();      // 26
    phase_conveyor_carry();         // 27
    phase_fan_lift();               // 28
}

void kibbet::phase_ground_logic() {
    if (exit_animation || in_cannon) return;
    if (has_entered && !hurt) {
        update_eject_landing();
        update_contact_states();
        update_platform_state();
        update_steering();
        update_side_collisions();
        update_buffered_jump();
    }
    if (dead) update_death_fall();
}

void kibbet::on_end_step() {
    if (kibbet_hurtbox* hb = hurtbox.get()) {
        hb->x = x;
        hb->y = y - 2;
    }
    end_step_followers();
    if (direction_hint_display* h = direction_hint.get()) {
        // Screen pixels: the hint is drawn in the GUI pass.
        h->x = global.custom_direction_hint_pos;
        h->y = global.screen_height - (global.tablet ? 116 : 178);
        const char* base = global.tablet ? "direction_hint_small" : "direction_hint";
        std::string name = base;
        if (left_touch_is_down)
            name += "_left";
        else if (right_touch_is_down)
            name += "_right";
        h->sprite_index = rt::sprites().require(name);
    }
}

void kibbet::on_draw(rt::Canvas& c) {
    draw_self(c);
}

void kibbet::on_animation_end() {
    // Images that do not loop stop at their last frame.
    if (clamp_at_last_frame) image_index = std::max(0, image_number() - 1);
}

// --- events and alarms -------------------------------------------------------------------------------------

void kibbet::on_user(int n) {
    switch (n) {
    case ev_emerge_player:
        emerge_player();
        break;
    case ev_complete_level:
        complete_level();
        break;
    case ev_kill_player:
        kill_player();
        break;
    case ev_leave_cannon:
        leave_cannon();
        break;
    case ev_board_exit_burgurgular:
        board_exit_burgurgular();
        break;
    case ev_dismount:
        dismount();
        break;
    case ev_pop_bubble:
        pop_bubble();
        break;
    default:
        break;
    }
}

void kibbet::on_alarm(int n) {
    switch (n) {
    case al_finish_emergence:
        finish_emergence();
        break;
    case al_cover_screen_later:
        cover_screen_later();
        break;
    case al_restart_after_death:
        restart_after_death();
        break;
    case al_exit_stars:
        throw_exit_star();
        break;
    case al_crate_sweat:
        crate_sweat_puff();
        break;
    case al_crate_steps:
        crate_footsteps();
        break;
    case al_cannon_allow_shot:
        allow_cannon_shot();
        break;
    case al_cannon_follow:
        start_follow_cannon();
        break;
    case al_cannon_squash_back:
        squash_cannon_back();
        break;
    case al_shoot_from_cannon:
        shoot_from_cannon();
        break;
    case al_climb_release:
        allow_climb_release();
        break;
    case al_breath_bubbles:
        spawn_breath_bubble();
        break;
    default:
        break;
    }
}

// --- helpers ----------------------------------------------------------------------------------------------

bool kibbet::grunce_rules() const {
    return global.possum_mode && global.current_game == "kibbet2";
}
bool kibbet::wuzzo_rules() const {
    return global.possum_mode && global.current_game == "kibbet3000";
}

bool kibbet::solid_at(double px, double py) const {
    // Outside the map reads as solid (-1); a room without the layer has no solid ground.
    return collision_tile_map_id && collision_tile_map_id->tile_at_pixel(px, py) != 0;
}

void kibbet::set_camera_zone(int zone) {
    if (camera* c = camera_target.get()) c->camera_number = zone;
    global.camera_boundary_number = zone;
}

void kibbet::show_keep_frame(rt::SpriteId s) {
    sprite_index = s;
}

double kibbet::half_width() const {
    return sprite_width() / 2;
}
double kibbet::half_height() const {
    return sprite_height() / 2;
}
