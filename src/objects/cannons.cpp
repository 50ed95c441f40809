/*
 * Fires balls from cannons facing four ways and carries each ball until it bursts or leaves the
 * room. The cannon classes differ only in the `Kind` row they return; `cannon_base` reads
 * direction, muzzle, sprites and mode rules from it. An alarm, a user event or the start trigger
 * leads to `fire_cannon`, which creates the ball, gives it its speed and sets the next alarm. The
 * ball looks one step ahead for obstacles, and its collision handler leaves flags about fans for
 * the next step to use.
 */
#include "objects/cannons.h"

#include "hazards/danger_doors.h"
#include "hazards/path_runner.h"
#include "objects/fan_area.h"
#include "objects/level_effects.h"
#include "player/camera.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "runtime/frame_count.h"
#include "shared/hazards.h"
#include "shared/platforms.h"
#include "shared/rooms.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SoundName cannon_sound("cannon");
const rt::SoundName fire_out_sound("fire_out");
const rt::SpriteName smoke_puff_sprite("puff_smoke");
const rt::SpriteName fire_puff_sprite("puff_fire");
const rt::SpriteName cannon_ball_left_sprite("cannon_ball_left");
const rt::SpriteName cannon_ball_right_sprite("cannon_ball_right");
const rt::SpriteName cannon_ball_up_sprite("cannon_ball_up");
const rt::SpriteName cannon_ball_down_sprite("cannon_ball_down");
const rt::SpriteName cannon_left_sprite("cannon_left");
const rt::SpriteName cannon_left_shoot_sprite("cannon_left_shoot");
const rt::SpriteName cannon_right_sprite("cannon_right");
const rt::SpriteName cannon_right_shoot_sprite("cannon_right_shoot");
const rt::SpriteName cannon_up_sprite("cannon_up");
const rt::SpriteName cannon_up_shoot_sprite("cannon_up_shoot");
const rt::SpriteName cannon_down_sprite("cannon_down");
const rt::SpriteName cannon_down_shoot_sprite("cannon_down_shoot");

// A left cannon shoots to the right: its direction is (1, 0) and its ball uses the right-hand
// sprite. The last number is the x shift `withdraw` applies, here 32 px further left.
const cannon_base::Kind left_kind{1,
                                  0,
                                  &cannon_ball_right_sprite,
                                  32,
                                  32,
                                  &cannon_left_sprite,
                                  &cannon_left_shoot_sprite,
                                  &RoomRules::hard_keeps_cannons,
                                  true,
                                  -32};
// The mirror of the left cannon, but with a hard mode rule of its own, and it stays whole in
// possum mode.
const cannon_base::Kind right_kind{-1,
                                   0,
                                   &cannon_ball_left_sprite,
                                   32,
                                   32,
                                   &cannon_right_sprite,
                                   &cannon_right_shoot_sprite,
                                   &RoomRules::hard_keeps_right_cannons,
                                   false,
                                   32};
// The zero at the end of this row and the next makes `withdraw` return at once, so vertical
// cannons stay where they are.
const cannon_base::Kind up_kind{0,
                                -1,
                                &cannon_ball_up_sprite,
                                32,
                                16,
                                &cannon_up_sprite,
                                &cannon_up_shoot_sprite,
                                &RoomRules::hard_keeps_cannons,
                                true,
                                0};
const cannon_base::Kind down_kind{0,
                                  1,
                                  &cannon_ball_down_sprite,
                                  32,
                                  32,
                                  &cannon_down_sprite,
                                  &cannon_down_shoot_sprite,
                                  &RoomRules::hard_keeps_cannons,
                                  true,
                                  0};

// A template because each cannon class has its own builder type, though the fields all belong to
// `cannon_base`.
template <class T> void cannon_fields(rt::TypeBuilder<T>& t) {
    t.field("delay", &cannon_base::delay, 0.0);
    t.field("cannonball_speed", &cannon_base::cannonball_speed, 20.0);
    t.field("frequency", &cannon_base::frequency, 2.0);
    t.field("boss_cannon", &cannon_base::boss_cannon, false);
    t.field("boss_cannon_number", &cannon_base::boss_cannon_number, 0.0);
    t.field("hide", &cannon_base::hide, false);
    t.field("wait_for_trigger", &cannon_base::wait_for_trigger, false);
    // Read by every kind; only the kinds that break in possum mode act on it.
    t.field("break_cannon", &cannon_base::break_cannon, false);
}

} // namespace

RT_TYPE(cannon_left, cannon_base) {
    t.sprite("cannon_left");
    cannon_fields(t);
}
RT_TYPE(cannon_right, cannon_base) {
    t.sprite("cannon_right");
    cannon_fields(t);
}
RT_TYPE(cannon_up, cannon_base) {
    t.sprite("cannon_up");
    cannon_fields(t);
}
RT_TYPE(cannon_down, cannon_base) {
    t.sprite("cannon_down");
    cannon_fields(t);
}
RT_TYPE(cannon_ball, hazards) {
    t.sprite("cannon_ball_right");
    t.collides<fan_area>();
}
RT_TYPE(cannon_start, rt::Entity) {
    t.sprite("cannon_start");
}
RT_TYPE(broken_cannon, walls) {
    t.sprite("broken_cannon");
}

const cannon_base::Kind& cannon_left::kind() const {
    return left_kind;
}
const cannon_base::Kind& cannon_right::kind() const {
    return right_kind;
}
const cannon_base::Kind& cannon_up::kind() const {
    return up_kind;
}
const cannon_base::Kind& cannon_down::kind() const {
    return down_kind;
}

void cannon_base::on_create() {
    auto& w = rt::world();
    idle_ = rt::sprites().require(*kind().idle_sprite);
    shoot_ = rt::sprites().require(*kind().shoot_sprite);
    delay += 0.1;
    // A boss or waiting cannon gets no alarm here and stays quiet until its user event or, for a
    // waiting one, the start trigger fires it. For the others a delay of 0 becomes 0.1 seconds.
    if (!boss_cannon && !wait_for_trigger) alarm[al_fire] = rt::frames_of_seconds(delay);
    if (hide) x -= 32;
    // The kind names which room rule to read. Unless that rule keeps the period, 2 seconds become
    // 1.5; the delay before the first shot is not shortened.
    if (global.hard_mode && !(room_rules().*kind().hard_keeps_period)) frequency *= 0.75;
    if (global.possum_mode && break_cannon && kind().breaks_in_possum) {
        w.create<broken_cannon>(x, y, depth);
        destroy();
    }
}

void cannon_base::on_step() {
    // The shot plays once, then the cannon rests again.
    if (sprite_index == shoot_ && image_index >= image_number() - 1) {
        sprite_index = idle_;
        image_index = 0;
    }
}

void cannon_base::on_user(int n) {
    if (n == ev_fire_cannon) fire_cannon();
}

void cannon_base::on_alarm(int n) {
    if (n == al_fire)
        fire_cannon();
    else if (n == al_boss_hide)
        withdraw();
}

void cannon_base::fire_cannon() {
    const Kind& k = kind();
    auto& w = rt::world();
    // Cleared on the first shot, so the start trigger will pass over a cannon that some other call
    // has already set off.
    wait_for_trigger = false;
    sprite_index = shoot_;
    image_index = 0;
    // Sound, shake and smoke are for cannons in view only; the ball is fired either way.
    if (path::in_view(x, y)) {
        play_effect(cannon_sound);
        shake_camera(0.8);
        smoke_puffs();
    }
    auto* ball = w.create<cannon_ball>(x + k.ball_x, y + k.ball_y, depth + 1);
    ball->sprite_index = rt::sprites().require(*k.ball_sprite);
    // The ball's `on_create` has already run by now, so it cannot rely on the speed or the sprite
    // set here. At the default 20 a left cannon's ball gets an `hspeed` of 20 times
    // `stencyladjust` and no `vspeed`.
    const double speed = cannonball_speed * global.stencyladjust;
    ball->hspeed = k.dx * speed;
    ball->vspeed = k.dy * speed;
    // A boss cannon sets no further shot: it withdraws 24 frames later and has to be fired again
    // from elsewhere.
    if (boss_cannon)
        alarm[al_boss_hide] = 24;
    else
        alarm[al_fire] = rt::frames_of_seconds(frequency);
}

void cannon_base::smoke_puffs() {
    // From just outside the middle of the muzzle: straight along the shot and diagonally to either side.
    const Kind& k = kind();
    const double w = sprite_width(), h = sprite_height();
    double px, py;
    if (k.dx > 0) {
        px = x + w, py = y + h / 2 - 8;
    } else if (k.dx < 0) {
        px = x - 16, py = y + h / 2 - 8;
    } else if (k.dy < 0) {
        px = x + w / 2 - 8, py = y - 16;
    } else {
        px = x + w / 2 - 8, py = y + h;
    }
    // Swapping the two parts of a straight direction gives one at right angles to it. A shot to
    // the right, (1, 0), has (0, 1) across it, so the puffs move by (32, 0), (32, 32) and (32,
    // -32).
    const double sx = k.dy, sy = k.dx; // across the shot
    const double moves[3][2] = {{k.dx * 32, k.dy * 32},
                                {k.dx * 32 + sx * 32, k.dy * 32 + sy * 32},
                                {k.dx * 32 - sx * 32, k.dy * 32 - sy * 32}};
    for (const auto& m : moves)
        spawn_puff(px, py, depth + 1, smoke_puff_sprite, PuffMove{m[0], m[1], 18, rt::Ease::OutBack});
}

void cannon_base::withdraw() {
    // A boss cannon withdraws 32 px into its wall, and the hidden cannons facing it come out.
    const double d = kind().hide_dx;
    if (d == 0) return;
    auto& w = rt::world();
    hide = true;
    w.tweens().x_by(*this, d, 24, rt::Ease::InOutQuad);
    const rt::TypeInfo& other = is<cannon_left>() ? rt::type_of<cannon_right>() : rt::type_of<cannon_left>();
    // The first cannon opposite speaks for its whole side: if it is not hidden, none of them is
    // moved. The flags on one side therefore have to change together, as the loop below does.
    auto* first = static_cast<cannon_base*>(w.all(other).first());
    if (!first || !first->hide) return;
    for (rt::Entity* e : w.all(other).to_vector()) {
        auto* c = static_cast<cannon_base*>(e);
        c->hide = false;
        // Undoes the shift of the cannon's own kind: a right cannon, with 32, moves 32 px to the
        // left.
        w.tweens().x_by(*c, -c->kind().hide_dx, 24, rt::Ease::InOutQuad);
    }
}

// --- the ball ----------------------------------------------------------------------------------------

void cannon_ball::on_create() {
    // Read once, so a change of the room's rule does not reach balls already in flight.
    ignore_fan = room_rules().cannon_balls_ignore_fans;
    left_ = rt::sprites().require(cannon_ball_left_sprite);
    right_ = rt::sprites().require(cannon_ball_right_sprite);
    alarm[al_smoke] = 12;
}

// Judged by the sprite and not by the speed, because a fan can give a sideways ball a `vspeed`
// too.
bool cannon_ball::horizontal() const {
    return sprite_index == left_ || sprite_index == right_;
}

// Probes the two corners of the leading edge where the next move would put them. With a right edge
// at 100 and an `hspeed` of 8, both probes are at x 108, one at the top and one at the bottom of
// the box.
bool cannon_ball::hits_tile() const {
    auto& w = rt::world();
    const rt::Box b = box();
    auto solid = [&](double px, double py) { return w.tile_at_pixel("Collisions", px, py) != 0; };
    if (horizontal()) {
        const double lead = (hspeed > 0 ? b.right : b.left) + hspeed;
        return solid(lead, b.top) || solid(lead, b.bottom);
    }
    const double lead = (vspeed > 0 ? b.bottom : b.top) + vspeed;
    return solid(b.left, lead) || solid(b.right, lead);
}

bool cannon_ball::hits_solid() const {
    // A ball passes its own cannon, and every cannon facing its way, without bursting.
    if (vspeed == 0) {
        // The ball starts out overlapping its cannon, so a wall met together with a cannon that
        // shoots the same way is let pass for that step. Platforms and danger doors are still
        // tested after it.
        if (place_meeting<walls>(hspeed, 0)) {
            const bool own_way = (hspeed > 0 && place_meeting<cannon_left>(hspeed, 0)) ||
                                 (hspeed < 0 && place_meeting<cannon_right>(hspeed, 0));
            if (!own_way) return true;
        }
        return place_meeting<platforms>(hspeed, 0) || place_meeting<danger_door>(hspeed, 0);
    }
    if (place_meeting<walls>(0, vspeed)) {
        const bool own_way = (vspeed > 0 && place_meeting<cannon_down>(hspeed, 0)) ||
                             (vspeed < 0 && place_meeting<cannon_up>(hspeed, 0));
        if (!own_way) return true;
    }
    return place_meeting<platforms>(0, vspeed);
}

void cannon_ball::on_step() {
    // Bursting destroys the ball, so the step ends here and leaves the fan and room tests alone.
    if (hits_tile() || hits_solid()) {
        burst_cannon_ball();
        return;
    }
    // The updraft: a contact noted in the last frame lifts it, at most 10 px per frame above its entry
    // speed; out of it, it returns to that speed.
    if (fan_check) {
        // The flag lasts one step and has to be set again by a new contact. A ball entering with a
        // `vspeed` of 0 gains 0.1 upwards per step until about -10, then loses it at the same rate
        // once outside.
        fan_check = false;
        on_fan = true;
        if (vspeed > original_speed - 10) vspeed -= 0.1;
    } else {
        on_fan = false;
        // `fan_entered` keeps balls that never met a fan out of this, as they have no entry speed
        // noted.
        if (fan_entered && vspeed < original_speed) vspeed += 0.1;
    }
    // Nothing stops a ball that has left the room: it goes.
    auto& w = rt::world();
    const rt::Box b = box();
    // The whole box has to be outside. This removal is direct, without the sound and puffs of a
    // burst.
    if (b.right < 0 || b.left > w.room_width() || b.bottom < 0 || b.top > w.room_height()) destroy();
}

void cannon_ball::on_collision(rt::Entity& other) {
    if (ignore_fan || !other.is<fan_area>()) return;
    // `on_fan` stays true while contacts go on, so the entry speed is taken once and not
    // overwritten with a speed the fan has already changed.
    if (!on_fan) original_speed = vspeed;
    fan_entered = true;
    fan_check = true;
}

void cannon_ball::on_alarm(int n) {
    if (n != al_smoke) return;
    const rt::Box b = box();
    // The box edges are inclusive: from 10 to 25 is a width of 16.
    const double w = b.right - b.left + 1, h = b.bottom - b.top + 1;
    spawn_puff(b.left + w / 2 - 8, b.top + h / 2 - 8, depth + 1, smoke_puff_sprite);
    alarm[al_smoke] = 12;
}

void cannon_ball::on_user(int n) {
    if (n == ev_burst_cannon_ball) burst_cannon_ball();
}

void cannon_ball::burst_cannon_ball() {
    // The user event may ask for a burst when the ball is already destroyed; this keeps the sound
    // and puffs from coming twice.
    if (!alive()) return;
    if (path::in_view(x, y)) {
        play_effect(fire_out_sound);
        // Two fire puffs at the leading edge, thrown back and to either side.
        const rt::Box b = box();
        const double w = b.right - b.left + 1, h = b.bottom - b.top + 1;
        double px, py, bx = 0, by = 0;
        // The sideways speed decides first, and a ball that neither moves sideways nor rises is
        // treated as falling. For one flying right, `bx` is -16 and `sy` is 16, so the puffs move
        // by (-16, 16) and (-16, -16).
        if (hspeed < 0) {
            px = b.left, py = b.top + h / 2 - 8, bx = 16;
        } else if (hspeed > 0) {
            px = b.left + w - 16, py = b.top + h / 2 - 8, bx = -16;
        } else if (vspeed < 0) {
            px = b.left + w / 2 - 8, py = b.top, by = 16;
        } else {
            px = b.left + w / 2 - 8, py = b.top + h - 16, by = -16;
        }
        const double sx = by != 0 ? 16 : 0, sy = bx != 0 ? 16 : 0;
        spawn_puff(px, py, depth - 1, fire_puff_sprite, PuffMove{bx + sx, by + sy, 18, rt::Ease::OutBack});
        spawn_puff(px, py, depth - 1, fire_puff_sprite, PuffMove{bx - sx, by - sy, 18, rt::Ease::OutBack});
    }
    destroy();
}

// --- the start trigger -------------------------------------------------------------------------------

void cannon_start::trigger() {
    // One trigger works once, however long the hero stays in contact with it.
    if (done) return;
    done = true;
    auto& w = rt::world();
    // Only right and left cannons are started here. Their first shot also sets the alarm for the
    // next, so they go on firing without the trigger.
    for (cannon_right* c : w.all<cannon_right>().to_vector())
        if (c->wait_for_trigger) c->fire_cannon();
    for (cannon_left* c : w.all<cannon_left>().to_vector())
        if (c->wait_for_trigger) c->fire_cannon();
}

namespace {
void touch_cannon_start(kibbet& k, rt::Entity& other) {
    // A hero who is not riding leaves `done` unset, so the trigger still works on a later pass.
    if (k.riding) static_cast<cannon_start&>(other).trigger();
}
const kibbet_contact contact_cannon_start = kibbet_contact::with<cannon_start>(&touch_cannon_start);
} // namespace
