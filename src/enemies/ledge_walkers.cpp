/*
 * Runs walking enemies that turn at ledge ends and walls, and the projectiles two of them release.
 * The shared base does the walking, the turning and a shot cycle driven by alarms, and each kind
 * supplies pictures, a speed factor, a shot period and its release. A shot goes from al_shot to
 * al_throw to al_release, and the end of the shoot picture hands control back to the walk.
 * Pictures also serve as state, so a change of sprite can change behaviour. Projectiles then move
 * on their own, testing for obstacles each step until they splat or burst.
 */
#include "enemies/ledge_walkers.h"

#include "objects/cannons.h"
#include "objects/springs.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/platforms.h"
#include "shared/rooms.h"
#include "shared/speed_units.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

namespace {
const rt::SpriteName bully_walk_left("burger_bully_walk_left"), bully_walk_right("burger_bully_walk_right");
const rt::SpriteName bucket_walk_left("bad_bucket_walk_left"), bucket_walk_right("bad_bucket_walk_right");
const rt::SpriteName bucket_charge_left("bad_bucket_charge_left"),
    bucket_charge_right("bad_bucket_charge_right");
const rt::SpriteName bucket_shoot_left("bad_bucket_shoot_left"), bucket_shoot_right("bad_bucket_shoot_right");
const rt::SpriteName mustard_walk_left("musty_mustard_walk_left"),
    mustard_walk_right("musty_mustard_walk_right");
const rt::SpriteName mustard_charge_left("musty_mustard_charge_left"),
    mustard_charge_right("musty_mustard_charge_right");
const rt::SpriteName mustard_shoot_left("musty_mustard_shoot_left"),
    mustard_shoot_right("musty_mustard_shoot_right");
const rt::SpriteName mustard_turn_left_right("musty_mustard_turn_left_right"),
    mustard_turn_right_left("musty_mustard_turn_right_left");
const rt::SpriteName leg_left("chicken_leg_left"), leg_right("chicken_leg_right");
const rt::SpriteName ball_start_left("mustard_ball_start_left"), ball_start_right("mustard_ball_start_right");
const rt::SpriteName ball_left("mustard_ball_left"), ball_right("mustard_ball_right");
const rt::SpriteName puff_mustard_sprite("puff_mustard");
const rt::SoundName sausage_shot_sound("sausage_shot"), squirt_sound("squirt"), splat_sound("splat"),
    fire_out_sound("fire_out");

rt::SpriteId sprite(const std::string& name) {
    return rt::sprites().require(name);
}
} // namespace

RT_TYPE(burger_bully, ledge_walker) {
    t.sprite("burger_bully_walk_left");
    t.field("face_left", &ledge_walker::face_left, false);
    t.field("has_spring", &ledge_walker::has_spring, false);
    t.field("walk_speed", &ledge_walker::walk_speed, 8.0);
}
RT_TYPE(bad_bucket, ledge_walker) {
    t.sprite("bad_bucket_walk_left");
    t.field("face_left", &ledge_walker::face_left, false);
    t.field("has_spring", &ledge_walker::has_spring, false);
    t.field("walk_speed", &ledge_walker::walk_speed, 8.0);
    t.field("cannonball_speed", &ledge_walker::cannonball_speed, 20.0);
}
RT_TYPE(musty_mustard, ledge_walker) {
    t.sprite("musty_mustard_walk_left");
    t.field("face_left", &ledge_walker::face_left, false);
    t.field("has_spring", &ledge_walker::has_spring, false);
    t.field("walk_speed", &ledge_walker::walk_speed, 8.0);
    t.field("cannonball_speed", &ledge_walker::cannonball_speed, 20.0);
}
RT_TYPE(chicken_leg, enemy_danger) {
    t.sprite("chicken_leg_left");
}
RT_TYPE(mustard_ball, enemy_danger) {
    t.sprite("mustard_ball_start_left");
}

// --- the walk ---------------------------------------------------------------------------------------------

void ledge_walker::on_create() {
    tiles = enemy::collision_layer();
    // Scales the level's value in place, so this must run only once per walker. A bucket set to 8
    // walks at 8 * 0.5 = 4, or at 6 with the hard factor of 0.75.
    walk_speed *= speed_factor();
    frequency = shot_period();
    // Reads `pics`, so every kind fills in its pictures before calling this method. The types
    // start on their left walk picture, which is why only the right side needs a change.
    if (!face_left) show(pics.walk_right, true);
    if (has_spring) {
        spring = rt::world().create_on_layer<::spring>(x + 2, y - 12, "Instances");
        spring->depth = depth - 1;
    }
    // With a period of 0, as for the bully, al_shot is never set and the whole shot cycle stays
    // off.
    if (frequency > 0) alarm[al_shot] = rt::frames_of_seconds(frequency);
}

void ledge_walker::show(rt::SpriteId s, bool restart) {
    if (restart) image_index = 0;
    rt::Entity::show(s);
}

void ledge_walker::show_turn() {
    sprite_index = walk_picture();
}

// Probes the side it faces: floor 2 px below the box and 4 px in from its edge, and a wall at the
// edge itself, 4 px above the bottom. Missing floor or a present wall means a turn.
void ledge_walker::walk() {
    const rt::Box b = box();
    // One test a step: the side it faces decides which.
    const bool turn =
        face_left
            ? !enemy::solid(tiles, b.left + 4, b.bottom + 2) || enemy::solid(tiles, b.left, b.bottom - 4)
            : !enemy::solid(tiles, b.right - 4, b.bottom + 2) || enemy::solid(tiles, b.right, b.bottom - 4);
    if (turn) {
        // Flipped before show_turn and the speed line, which both read the new side, so it already
        // heads back in the step that turns it.
        face_left = !face_left;
        show_turn();
    }
    hspeed = (face_left ? -walk_speed : walk_speed) * speed_unit;
}

void ledge_walker::on_step() {
    // During a shot nothing here sets hspeed again, so the 0 from al_shot holds until `shoot` is
    // cleared.
    if (!shoot) walk();
}

void ledge_walker::on_end_step() {
    // Repeats the offsets used at creation once the walker has its position for the step. The
    // spring may be gone, so the reference is checked.
    if (::spring* s = spring.get()) {
        s->x = x + 2;
        s->y = y - 12;
    }
}

void ledge_walker::on_alarm(int n) {
    switch (n) {
    case al_shot:
        // Set again before the blocked test, so a skipped shot waits a full period and does not
        // end the cycle. The period runs from one due time to the next: the 48 + 6 frames up to
        // the release are part of it.
        alarm[al_shot] = rt::frames_of_seconds(frequency);
        if (shot_blocked()) break;
        shoot = true;
        hspeed = 0;
        show(face_left ? pics.charge_left : pics.charge_right, true);
        alarm[al_throw] = 48;
        break;
    case al_throw:
        show(face_left ? pics.shoot_left : pics.shoot_right, true);
        alarm[al_release] = 6;
        break;
    case al_release:
        release();
        break;
    default:
        break;
    }
}

void ledge_walker::on_animation_end() {
    // The picture is tested as well as `shoot`, since the charge picture can also reach its end
    // during its 48 frames, and that must not end the shot.
    if (shoot && (sprite_index == pics.shoot_left || sprite_index == pics.shoot_right)) {
        show(walk_picture(), true);
        shoot = false;
    }
}

// --- the kinds --------------------------------------------------------------------------------------------

void burger_bully::on_create() {
    // The charge and shoot pictures stay at no_sprite: without a shot period they are never shown.
    pics.walk_left = sprite(bully_walk_left);
    pics.walk_right = sprite(bully_walk_right);
    ledge_walker::on_create();
}

double burger_bully::speed_factor() const {
    if (!global.hard_mode) return 1;
    // A walk speed of 8 becomes 12 in hard mode, or 9.6 in rooms with the milder rule.
    return room_rules().mild_hard_burger_bullies ? 1.2 : 1.5;
}

void bad_bucket::on_create() {
    pics = {sprite(bucket_walk_left),    sprite(bucket_walk_right), sprite(bucket_charge_left),
            sprite(bucket_charge_right), sprite(bucket_shoot_left), sprite(bucket_shoot_right)};
    ledge_walker::on_create();
}

double bad_bucket::speed_factor() const {
    // The same room exception governs this factor and shot_period, so a bucket gets both hard-mode
    // changes or neither.
    return global.hard_mode && !room_rules().hard_keeps_bad_buckets ? 0.5 * 1.5 : 0.5;
}

double bad_bucket::shot_period() const {
    return global.hard_mode && !room_rules().hard_keeps_bad_buckets ? 3 : 4;
}

void bad_bucket::show_turn() {
    // Unlike the base version, the walk picture starts again from its first frame.
    show(walk_picture(), true);
}

void bad_bucket::release() {
    if (enemy::on_screen(*this)) play_effect(sausage_shot_sound);
    // Both legs leave from the same point near the middle of the bucket, and only picture and
    // sideways speed differ.
    const double lx = x + sprite_width() / 2 - 28, ly = y + 12;
    for (const bool left : {true, false}) {
        auto* leg = rt::world().create<chicken_leg>(lx, ly, depth + 1);
        // More than looks: chicken_leg::on_step reads the direction of flight from this picture.
        leg->sprite_index = sprite(left ? leg_left : leg_right);
        leg->image_index = 0;
        leg->hspeed = (left ? -12 : 12) * speed_unit;
        leg->vspeed = -50 * speed_unit;
    }
}

void musty_mustard::on_create() {
    // `pics` has to be ready before the base on_create, which may show the right walk picture at
    // once.
    pics = {sprite(mustard_walk_left),    sprite(mustard_walk_right), sprite(mustard_charge_left),
            sprite(mustard_charge_right), sprite(mustard_shoot_left), sprite(mustard_shoot_right)};
    turn_left_right = sprite(mustard_turn_left_right);
    turn_right_left = sprite(mustard_turn_right_left);
    ledge_walker::on_create();
}

double musty_mustard::speed_factor() const {
    // A walk speed of 8 becomes 2.4, or 3.6 in hard mode. No room rule is consulted here, unlike
    // for the bucket.
    return global.hard_mode ? 0.3 * 1.5 : 0.3;
}

double musty_mustard::shot_period() const {
    return global.hard_mode ? 2 : 4;
}

void musty_mustard::show_turn() {
    // Now facing right, it was turning from the left.
    show(face_left ? turn_right_left : turn_left_right, true);
}

bool musty_mustard::shot_blocked() const {
    // The turn picture itself marks a turn in progress. Because a shot cannot start during it, and
    // a walker that shoots does not turn, the two sequences never overlap.
    return sprite_index == turn_left_right || sprite_index == turn_right_left;
}

void musty_mustard::on_animation_end() {
    // Ends the turn and lifts the block on shots. Anything else is left to the base, which ends a
    // shot.
    if (shot_blocked()) {
        show(walk_picture(), true);
        return;
    }
    ledge_walker::on_animation_end();
}

void musty_mustard::release() {
    if (enemy::on_screen(*this)) play_effect(squirt_sound);
    // The ball starts at the side faced: at x to the left, 32 px further to the right.
    auto* ball = rt::world().create<mustard_ball>(face_left ? x : x + 32, y + 20, depth + 1);
    ball->sprite_index = sprite(face_left ? ball_start_left : ball_start_right);
    ball->image_index = 0;
    ball->hspeed = (face_left ? -cannonball_speed : cannonball_speed) * speed_unit;
}

// --- the chicken leg --------------------------------------------------------------------------------------

void chicken_leg::on_create() {
    tiles = enemy::collision_layer();
    left_leg = sprite(leg_left);
}

void chicken_leg::on_step() {
    const rt::Box b = box();
    // Tested only while falling, so a leg on its way up is not stopped by floor it has just left.
    // The reach is rounded up past this step's drop: a vspeed of 2.3 looks 3 + 1 = 4 px down.
    if (vspeed > 0 && enemy::floor_below(tiles, b, std::ceil(vspeed) + 1)) return splat();
    // Unlike the floor test this also runs on the way up, so a wall overhead splats the leg too.
    if (place_meeting<walls>(0, vspeed)) return splat();
    if (enemy::tile_ahead(tiles, b, hspeed)) return splat();
    if (place_meeting<walls>(hspeed, 0)) return splat();
    // From its first step on it travels at 8, whatever it was thrown at.
    hspeed = (sprite_index == left_leg ? -8 : 8) * speed_unit;
    fall();
    enemy::remove_if_out_of_room(*this);
}

void chicken_leg::fall() {
    // In space the cap of the fall halves from 48 to 24 and the figure before it drops from 2 to
    // 0.9.
    if (global.stage_type == "Space")
        enemy::fall(*this, 0.9, 24);
    else
        enemy::fall(*this, 2, gravity_speed);
}

void chicken_leg::splat() {
    // Later calls do nothing, so the splat and its sound come once.
    if (dead) return;
    dead = true;
    enemy::splat(*this, splat_sound);
}

// --- the mustard ball -------------------------------------------------------------------------------------

void mustard_ball::on_create() {
    tiles = enemy::collision_layer();
    start_left = sprite(ball_start_left);
    start_right = sprite(ball_start_right);
    fly_left = sprite(ball_left);
    fly_right = sprite(ball_right);
    alarm[al_trail] = 12;
}

bool mustard_ball::flying_left() const {
    return sprite_index == fly_left;
}

void mustard_ball::on_alarm(int n) {
    if (n != al_trail) return;
    const rt::Box b = box();
    // The box edges count as whole pixels, hence the + 1: with left 10 and right 25 the middle is
    // 18, and the puff is placed 8 px before it, at 10.
    spawn_puff((b.left + b.right + 1) / 2.0 - 8, (b.top + b.bottom + 1) / 2.0 - 8, depth + 1,
               puff_mustard_sprite);
    alarm[al_trail] = 12;
}

void mustard_ball::on_step() {
    // A ball flying right may pass a cannon_left, one flying left a cannon_right. This lifts only
    // the wall test: a tile or platform ahead still bursts it.
    const auto through_cannon = [&] {
        return hspeed > 0 ? place_meeting<cannon_left>(hspeed, 0) : place_meeting<cannon_right>(hspeed, 0);
    };
    if (enemy::tile_ahead(tiles, box(), hspeed) || (place_meeting<walls>(hspeed, 0) && !through_cannon()) ||
        place_meeting<platforms>(hspeed, 0)) {
        // The burst destroys the ball, so the step returns without the room test.
        user_event(ev_burst);
        return;
    }
    enemy::remove_if_out_of_room(*this);
}

void mustard_ball::on_animation_end() {
    if (sprite_index == start_left)
        sprite_index = fly_left;
    else if (sprite_index == start_right)
        sprite_index = fly_right;
}

void mustard_ball::on_user(int n) {
    // The alive test makes a second burst in the same step harmless, as on_step and other callers
    // can both ask for one.
    if (n != ev_burst || !alive()) return;
    if (enemy::on_screen(*this)) {
        play_effect(fire_out_sound);
        const double w = sprite_width(), h = sprite_height();
        const bool left = flying_left();
        // The puffs start at the leading edge and drift 16 px back, one up and one down. For a
        // ball flying right with a width of 48 that is x + 32, moving left.
        const double px = left ? x : x + w - 16, py = y + h / 2 - 8, dx = left ? 16 : -16;
        for (const double dy : {-16.0, 16.0}) {
            puff* p = spawn_puff_on_layer(px, py, "Instances", puff_mustard_sprite,
                                          {dx, dy, 18, rt::Ease::OutBack});
            p->depth = depth - 1;
        }
    }
    // Outside the screen test: a ball out of view goes too, just without sound or puffs.
    destroy();
}
