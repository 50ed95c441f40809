#pragma once
// The hero of every level room: the son, or the dad in possum mode. It waits in the ground until the
// first jump press, rises out of it and from then on runs, jumps, lands and collides under the player's
// control. Other entities act on it only through its user events, its alarm 1 and the public fields
// below (see the table of writers in kibbet.cpp).
//
// The step handler runs 28 phases in a fixed order (on_step in kibbet.cpp); each phase is one method.
// Contacts with level objects are functions registered by type with `kibbet_contact`
// (player/kibbet_contact.h) in the objects' own files, so a new object never edits the hero.
#include "runtime/world.h"

#include <string>
#include <vector>

class kibbet_hurtbox;
class camera;
class arrow;
class direction_hint_display;
class keyboard_hint;

class kibbet : public rt::Entity {
  public:
    // User events.
    enum : int {
        ev_emerge_player = 0,
        ev_complete_level = 1,
        ev_kill_player = 2,
        ev_leave_cannon = 3,
        ev_board_exit_burgurgular = 7,
        ev_dismount = 9,
        ev_pop_bubble = 11,
    };
    // Alarms.
    enum : int {
        al_finish_emergence = 0,
        al_cover_screen_later = 1,
        al_restart_after_death = 2,
        al_exit_stars = 3,
        al_crate_sweat = 4,
        al_crate_steps = 5,
        al_cannon_allow_shot = 6,
        al_cannon_follow = 7,
        al_cannon_squash_back = 8,
        al_shoot_from_cannon = 9,
        al_climb_release = 10,
        al_breath_bubbles = 11,
    };

    // The units and motion constants start at their creation values (the constructor, in kibbet.cpp).
    kibbet();

    // --- units (own copies) --------------------------------------------------------------------------
    double stepadjust;
    double stencyladjust;

    // --- motion constants ----------------------------------------------------------------------------
    double jump_speed;
    double run_speed;
    double og_run_speed;
    double gravity_speed;
    double grunce_jump_x_speed;
    double grunce_jump_y_speed;

    // --- fields, in the order the creation sets them ---------------------------------------------------
    rt::Layer* collision_tile_map_id = nullptr; // layer "Collisions" (null: nothing is solid)
    bool fly_up = false;
    bool fly_burg = false;
    bool conveyor_left_check = false, conveyor_right_check = false;
    double conveyor_speed_offset = 0;
    bool on_conveyor_left = false, on_conveyor_right = false;
    bool on_fan = false, fan_check = false;
    rt::Ref<kibbet_hurtbox> hurtbox;
    bool ground_check = false;
    bool on_ground = false;
    bool on_platform = false;
    int jump_amnesty = 0;
    int platform_threshold = 0;
    bool facing_right = true;
    bool move_to_baby_position = false;
    bool entrance_tween = false;
    bool exiting = false;
    int jump_hang = 0;
    bool jumping = false;
    int jump_touch_timer = 0;
    bool sensor_on_ground = false;
    bool has_entered = false;
    bool dead = false, hurt = false;
    bool exit_animation = false;
    bool can_double_jump = true;
    bool big_spring = false;
    bool springing = false;
    double fall_timer = 0;
    double baby_exit_origin_y = 0;
    bool platform_check = false;
    int platform_release_delay = 0;
    bool crate_check = false;
    int crate_release_delay = 0;
    bool pushing_crate = false;
    rt::Ref<rt::Entity> current_platform;
    rt::Ref<rt::Entity> baby; // the goal sibling, the exit burglar or the hidden dummy goal
    bool has_hit_baby = false;
    double platform_x_speed_offset = 0;
    double exit_origin_y = 0;
    bool fly_off_screen = false;
    rt::Ref<::arrow> arrow;
    double baby_x_pos = 0;
    double exit_camera_x = 0, exit_camera_y = 0;
    bool exit_go = false;
    int baby_type_number = 1;
    bool star_collected = false;
    int direction_rn = 0;
    rt::Ref<rt::Entity> current_crate;
    bool step_1 = false;
    bool left_was_hit = false;
    bool on_hook = false;
    rt::Ref<rt::Entity> last_hook;
    bool left_hook = false;
    bool in_bubble = false;
    rt::Ref<rt::Entity> bubble_overlay;
    bool in_tube = false, tube_enter = false;
    rt::Ref<rt::Entity> tube_node; // the hero itself at creation
    bool tube_check = false, tube_check2 = false, tube_reverse = false;
    double riding_look_offset = 0, riding_look_target = 0;
    double riding_look_y_offset = 0, riding_look_y_target = 0;
    double baby_dance_timer = 0;
    bool baby_dance_go = false;
    int baby_dance_steps = 0;
    bool baby_dance_right = false;
    double platform_pos_x = 0;
    bool left_touch_is_down = false, right_touch_is_down = false;
    bool cannon_sensor_check = false;
    bool in_cannon = false;
    bool no_shoot = false;
    rt::Ref<rt::Entity> current_cannon;
    bool cannonball = false;
    rt::Ref<rt::Entity> current_cannon_sensor;
    bool follow_cannon = false;
    bool leaving_cannon = false;
    int cannonball_timer = 0;
    bool gravity_on = true;
    bool climbing = false;
    rt::Ref<rt::Entity> grunce_sprite;
    bool wall_slide_left = false, wall_slide_right = false;
    rt::Ref<::camera> camera_target;
    bool in_quicksand = false;
    bool ride_ended = false;
    bool exit_burg = false;
    // The last movement tween the hero started on itself; read as a flag (0 = none/false, any handle or
    // 1 = set). Mounts write 1 just before storing their handle and 0 when they seat the hero.
    rt::TweenId tween = 0;
    bool exitburg_smashed = false;
    bool riding = false;
    bool burgy = false;
    rt::Ref<rt::Entity> burgurgular; // the mount, any of the three kinds
    bool ride_eject = false;
    bool get_on_burg = false;
    bool no_ground_puffs = false;
    bool climb_drop = false;
    bool climbing_check = false;
    rt::Ref<rt::Entity> climbing_actor;
    bool can_release_climb = false;
    double climbing_y = 0;
    int climb_drop_timer = 0;
    bool quicksand_immune = false;
    bool quicksand_check = false;
    double quicksand_y = 0;
    int quicksand_immune_timer = 0;
    bool dummy_baby = false;
    double lookahead = 0;
    int lookahead_threshold = 0;
    bool grunce_can_hop = false;
    int ceiling_timer = 0;
    int level_number = 0;
    rt::Ref<direction_hint_display> direction_hint;
    bool show_possum_message = false;
    bool left_pressed = false, right_pressed = false;
    bool skidding = false;
    int wall_repel_left_timer = 0, wall_repel_right_timer = 0;
    int wall_stick_timer = 0;
    bool wall_slide_left_anim = false, wall_slide_right_anim = false;

    // The steering split of this frame, room pixels.
    double touch_x = 0;

    // --- image set: the son's images in normal mode, the dad's in possum mode ---------------------------
    rt::SpriteId s_under_ground = rt::no_sprite;
    rt::SpriteId s_emerge = rt::no_sprite;
    rt::SpriteId s_idle_left = rt::no_sprite, s_idle_right = rt::no_sprite;
    rt::SpriteId s_walk_left = rt::no_sprite, s_walk_right = rt::no_sprite;
    rt::SpriteId s_jump_left = rt::no_sprite, s_jump_right = rt::no_sprite;
    rt::SpriteId s_flip_left = rt::no_sprite, s_flip_right = rt::no_sprite;
    rt::SpriteId s_fall_left = rt::no_sprite, s_fall_right = rt::no_sprite;
    rt::SpriteId s_ground_left = rt::no_sprite, s_ground_right = rt::no_sprite;
    rt::SpriteId s_spin = rt::no_sprite;
    rt::SpriteId s_struggle = rt::no_sprite;
    rt::SpriteId s_climb_left = rt::no_sprite, s_climb_right = rt::no_sprite;
    rt::SpriteId s_climb_left_idle = rt::no_sprite, s_climb_right_idle = rt::no_sprite;
    rt::SpriteId s_ride = rt::no_sprite, s_ride_left = rt::no_sprite, s_ride_right = rt::no_sprite;
    rt::SpriteId s_ride_dead = rt::no_sprite;
    rt::SpriteId s_dead = rt::no_sprite;
    // Collision images (the dad's, in both modes): jump facing left, seated on a burglar, on Momato.
    rt::SpriteId mask_normal = rt::no_sprite, mask_ride = rt::no_sprite, mask_ride_left = rt::no_sprite;

    // --- this frame's input (from the touch scan and the devices) --------------------------------------
    bool jump_pressed_now = false;
    bool jump_released_now = false;
    // The ground sensor of this frame's vertical tests (copied to sensor_on_ground in phase 10).
    bool ground_sensor_hit = false;
    // The current image stops at its last frame instead of looping (set by the image choice).
    bool clamp_at_last_frame = false;
    // Entities whose contact already ran this frame (a contact acts once per frame).
    long contact_frame = -1;
    std::vector<int> contacts_seen;

    // --- events --------------------------------------------------------------------------------------
    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_draw(rt::Canvas& c) override;
    void on_animation_end() override;

    // --- the step's phases, in order ------------------------------------------------------------------
    void phase_touch_scan();             // 1: touch scan and steering direction
    void phase_quicksand_sink();         // 2
    void phase_wall_slide();             // 3: alternate hero
    void phase_jump_press();             // 4: cannon shot, emergence, ground jump, double jump, buffer
    void phase_release_cut();            // 5
    void phase_forget_platform();        // 6
    void phase_mount_speed();            // 7: take-off speed, forced steering on burglars, eject stop
    void phase_gravity();                // 8
    void phase_vertical_collisions();    // 9
    void phase_ground_sensor();          // 10
    void phase_ground_logic();           // 11: runs the update_... sub-steps below
    void update_eject_landing();         //   11a: eject dismount, landing and thuds, jump grace
    void update_contact_states();        //   11b: quicksand, conveyor, fan and climbing states
    void update_platform_state();        //   11c: platform state and platform speed
    void update_steering();              //   11d: steering and braking
    void update_side_collisions();       //   11e: side tiles and solids, crate pushing, platform carry
    void update_buffered_jump();         //   11f
    void update_death_fall();            //   11g: while dying
    void phase_goal_fall();              // 12
    void phase_alternate_tilt();         // 13
    void phase_exit_burglar();           // 14: exit burglar jump image, brick wall smash
    void phase_mount_bubble_images();    // 15
    void phase_image_choice();           // 16
    void phase_collision_shape();        // 17
    void phase_walk_to_goal();           // 18
    void phase_dance();                  // 19
    void phase_cannonball();             // 20: cannonball trail and cannon following
    void phase_climb_quicksand_timers(); // 21: climb and quicksand timers, eject stop again
    void phase_camera_lookahead();       // 22
    void phase_ceiling_wall_timers();    // 23
    void phase_riding_offsets();         // 24: riding images and camera offsets
    void phase_bubble_tube_flags();      // 25
    void phase_alternate_ceiling();      // 26
    void phase_conveyor_carry();         // 27
    void phase_fan_lift();               // 28

    // --- user events ------------------------------------------------------------------------------------
    void emerge_player();          // 0
    void complete_level();         // 1
    void kill_player();            // 2
    void leave_cannon();           // 3
    void board_exit_burgurgular(); // 7
    void dismount();               // 9
    void pop_bubble();             // 11

    // --- alarms -----------------------------------------------------------------------------------------
    void finish_emergence();    // 0
    void cover_screen_later();  // 1
    void restart_after_death(); // 2
    void throw_exit_star();     // 3
    void crate_sweat_puff();    // 4
    void crate_footsteps();     // 5
    void allow_cannon_shot();   // 6
    void start_follow_cannon(); // 7
    void squash_cannon_back();  // 8
    void shoot_from_cannon();   // 9
    void allow_climb_release(); // 10
    void spawn_breath_bubble(); // 11

    // --- what contacts with level objects use (each contact lives in its object's file) -----------------
    void grab_hook(rt::Entity& hook); // a hook or a vine hook: hang from it
    // The goal contacts: the walk to the spot beside the goal (centre: the goal's middle), the camera's
    // framing of the exit and the greeting jump (also the dance's hops).
    void stop_level_timer_if_timed();
    void head_for_goal(rt::Entity& goal, double centre, bool goal_faces_left);
    void frame_exit();
    void ending_jump(int hang);

    // --- hooks of the later behaviours, called from the phases above -------------------------------------
    void grunce_input();                // hop arming and rise cut in the input step (left_pressed and
                                        // right_pressed still hold the previous frame's direction)
    void grunce_steering();             // the hop and its friction, in place of steering
    bool grunce_ceiling_test(double v); // its own ceiling test; true when it ran
    void leave_quicksand();             // the jump out of quicksand (puffs, immunity)
    void release_climb();               // a jump lets go of a climbable when it may
    void drop_from_hook();              // lets go of the hook hung from (by a jump or a wall met)
    void landing_bounce();              // a landing while riding (the Momato bounces the rider at once)
    void end_step_followers();          // mount, bubble overlay, hook hang, companion, climbing actor

    // --- helpers ------------------------------------------------------------------------------------------
    bool grunce_rules() const;                 // possum mode in the second game's flow
    bool wuzzo_rules() const;                  // possum mode with "kibbet3000" (never set)
    bool solid_at(double px, double py) const; // a "Collisions" pixel is solid
    void set_camera_zone(int zone);
    void show_keep_frame(rt::SpriteId s); // switch image, keeping the running frame number
    double half_width() const;            // half the current image's width
    double half_height() const;           // half the current image's height
    void choose_image_set();
    // Snaps to the tile grid, keeping the offset between origin and box: the box bottom to
    // (y down to 16) + 31, the box top to y down to 16, the box left to x down to 32, the box right to
    // (x down to 32) + 31.
    void snap_falling();
    void snap_rising();
    void snap_left();
    void snap_right();
    // The snap after a vertical tile hit at speed v: the falling snap when v > 0, else the rising one.
    void snap_vertical(double v);
};
