/*
 * Flies the swoopers along timed arcs and lets the pizza fish drift on its own speed. A swooper
 * owns two tweeners: its alarms start tweens on them through swing(), and on_step copies x from
 * one and y from the other. Its alarms re-arm one another in a loop, so the frame counts in
 * on_alarm have to fit the tween lengths. The bomb and the fish use no tweeners and test the
 * ground and walls themselves.
 */
#include "enemies/swoopers.h"

#include "objects/explosions.h"
#include "player/camera.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "runtime/tween.h"
#include "shared/platforms.h"
#include "shared/quicksand_area.h"
#include "shared/rooms.h"
#include "shared/speed_units.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SpriteName floss_plain("floss"), floss_drop("floss_drop_bomb"), floss_surprised("floss_surprised");
const rt::SpriteName bomb_exploding("floss_bomb_exploding"), punk_dead("flying_pizza_punk_dead");
const rt::SpriteName ice_jump_left("iceblock_jump_left"), ice_jump_right("iceblock_jump_right"),
    ice_land_left("iceblock_landing_left"), ice_land_right("iceblock_landing_right"),
    ice_idle_left("iceblock_idle_left"), ice_idle_right("iceblock_idle_right");
const rt::SpriteName fish_swim_left("pizza_fish_swim_left"), fish_swim_right("pizza_fish_swim_right"),
    puff_small_sprite("puff_small");
const rt::SoundName bomb_drop_sound("bomb_drop"), explode_sound("explosion"), bounce_sound("bounce"),
    small_thud_sound("small_thud");
const rt::LateType chase_hotdog_blocker_type("chase_hotdog_blocker");
} // namespace

RT_TYPE(swoop_tweener, rt::Entity) {}
RT_TYPE(floss, swooper) {
    t.sprite("floss");
    t.field("left", &swooper::left, true);
}
RT_TYPE(flying_pizza_punk, swooper) {
    t.sprite("flying_pizza_punk");
    t.field("left", &swooper::left, false);
    t.field("no_swoop", &flying_pizza_punk::no_swoop, false);
}
RT_TYPE(iceblock, swooper) {
    t.sprite("iceblock_idle_left");
    t.field("left", &swooper::left, true);
    t.field("no_swoop", &iceblock::no_swoop, false);
}
RT_TYPE(pizza_fish, enemy_danger) {
    t.sprite("pizza_fish_rest_left");
}
RT_TYPE(floss_bomb, enemy_danger) {
    t.sprite("floss_bomb");
    t.collides<quicksand_area>();
}

// --- the swoop pair ---------------------------------------------------------------------------------------

void swooper::on_create() {
    // Both tweeners start where the swooper stands, so the first copy in on_step does not move it.
    start_y = y;
    x_tweener = rt::world().create_on_layer<swoop_tweener>(x, y, "Instances");
    y_tweener = rt::world().create_on_layer<swoop_tweener>(x, y, "Instances");
}

void swooper::on_step() {
    swoop_tweener* tx = x_tweener.get();
    swoop_tweener* ty = y_tweener.get();
    // With either tweener gone the swooper stays where it is. Otherwise its position is
    // overwritten every step, so to move it for good the tweeners have to move.
    if (!tx || !ty) return;
    x = tx->x;
    y = ty->y;
}

void swooper::swing(swoop_tweener& t, double dx, double dy, double frames, rt::Ease curve) {
    // One call moves one axis: with a dx other than 0, dy is ignored. A curve takes two calls, one
    // for each tweener.
    t.tween = dx != 0 ? rt::world().tweens().x_by(t, dx, frames, curve)
                      : rt::world().tweens().y_by(t, dy, frames, curve);
}

// --- the floss --------------------------------------------------------------------------------------------

void floss::on_create() {
    swooper::on_create();
    plain = rt::sprites().require(floss_plain);
    drop_look = rt::sprites().require(floss_drop);
    surprised = rt::sprites().require(floss_surprised);
    alarm[al_swoop] = 60;
}

void floss::on_alarm(int n) {
    swoop_tweener* tx = x_tweener.get();
    swoop_tweener* ty = y_tweener.get();
    switch (n) {
    case al_swoop:
        // Climbs a quarter of the distance, 50 px of 200, in 60 frames. The way down starts at
        // frame 75 and ends at 135, before the earliest next swoop at 138.
        if (ty) swing(*ty, 0, -ty->distance / 4, 60, rt::Ease::InOutQuad);
        alarm[al_down] = 75;
        if (tx) swing(*tx, left ? -tx->distance : tx->distance, 0, 120, rt::Ease::InOutQuad);
        alarm[al_decide] = 126;
        break;
    case al_down:
        if (ty) swing(*ty, 0, ty->distance / 4, 60, rt::Ease::InOutQuad);
        break;
    case al_decide:
        // Both ends are included, so 0 to 3 gives four equal chances and only 0 skips the bomb.
        // With a bomb the next swoop comes 78 frames from here, without one 12; the turn comes 6
        // frames before it either way, so that swoop already goes to the new side.
        if (rt::world().random().irandom_range(0, 3) != 0) {
            sprite_index = drop_look;
            alarm[al_drop] = 60;
            alarm[al_turn] = 72;
            alarm[al_swoop] = 78;
        } else {
            alarm[al_turn] = 6;
            alarm[al_swoop] = 12;
        }
        break;
    case al_drop: {
        auto* bomb = rt::world().create<floss_bomb>(x + 23, y + 17, depth + 1);
        bomb->vspeed = 16 * speed_unit;
        sprite_index = surprised;
        if (enemy::on_screen(*this)) play_effect(bomb_drop_sound);
        // 60 frames to the drop and 18 more make 78: the plain look returns in the frame of the
        // next swoop.
        alarm[al_plain] = 18;
        break;
    }
    case al_plain:
        sprite_index = plain;
        break;
    case al_turn:
        left = !left;
        break;
    default:
        break;
    }
}

// --- the bomb ---------------------------------------------------------------------------------------------

void floss_bomb::on_create() {
    tiles = enemy::collision_layer();
    exploding = rt::sprites().require(bomb_exploding);
}

// Starts the 6 frames to the blast. stopped keeps on_step from calling it again, which would put
// the blast off at every step.
void floss_bomb::stop() {
    vspeed = 0;
    sprite_index = exploding;
    image_index = 0;
    alarm[al_blast] = 6;
    stopped = true;
}

void floss_bomb::on_step() {
    // A bomb that falls out of the room is gone for good.
    if (enemy::remove_if_out_of_room(*this) || dead || stopped) return;
    // on_step adds no gravity, so the bomb falls at the speed the floss gave it. The ground is
    // looked for one pixel beyond this step's fall.
    if ((vspeed > 0 && enemy::floor_below(tiles, box(), std::ceil(vspeed) + 1)) ||
        place_meeting<walls>(0, vspeed))
        stop();
}

void floss_bomb::on_collision(rt::Entity& other) {
    // The bomb may go on touching the quicksand after it stops; dead lets only the first touch
    // start the countdown.
    if (dead || !other.is<quicksand_area>()) return;
    dead = true;
    stop();
}

void floss_bomb::on_alarm(int n) {
    if (n != al_blast) return;
    if (enemy::on_screen(*this)) {
        play_effect(explode_sound);
        shake_camera(0.8);
        enemy::sided_rumble("Explode", *this);
    }
    // Made off screen too, where only the sound, shake and rumble are left out. Its origin goes 80
    // px left of and above the bomb's middle.
    rt::world().create<explosion_small>(x + sprite_width() / 2 - 80, y + sprite_height() / 2 - 80, depth);
    destroy();
}

// --- the flying pizza punk --------------------------------------------------------------------------------

void flying_pizza_punk::on_create() {
    swooper::on_create();
    dead_look = rt::sprites().require(punk_dead);
    // The room's rule overrides the level data. With no alarm armed no tween ever starts, and the
    // punk hangs where it was placed.
    if (room_rules().pizza_punks_never_swoop) no_swoop = true;
    if (!no_swoop) alarm[al_dip] = 60;
}

void flying_pizza_punk::on_alarm(int n) {
    swoop_tweener* tx = x_tweener.get();
    swoop_tweener* ty = y_tweener.get();
    switch (n) {
    case al_dip: {
        // The turn falls due in the same frame as every dip after the first and runs after it, so each
        // dip takes the side from before the turn. Re-arming it would cancel this frame's turn: run it here.
        const bool turn_due = alarm[al_turn] <= 0 && alarm[al_turn] > -1;
        if (ty) swing(*ty, 0, ty->distance / 2, 72, rt::Ease::InOutQuad);
        // Down 100 px in 72 frames, and back up from frame 75 to 147, just inside the shorter
        // cycle of 150.6.
        alarm[al_up] = 75;
        if (tx) swing(*tx, left ? -200 : 200, 0, 150, rt::Ease::InOutQuad);
        // Counted down one a frame, 204 ends on 0 and 150.6 on -0.4, which is why turn_due accepts
        // the range above -1 up to 0.
        alarm[al_turn] = alarm[al_dip] = global.hard_mode ? 150.6 : 204;
        // Runs after swing() has read left. With left false at the start the dips go right, right,
        // left, right, left: the first has no turn due, and the second turns only after setting
        // out.
        if (turn_due) on_alarm(al_turn);
        break;
    }
    case al_up:
        if (ty) swing(*ty, 0, -ty->distance / 2, 72, rt::Ease::InOutQuad);
        break;
    case al_turn:
        left = !left;
        break;
    default:
        break;
    }
}

void flying_pizza_punk::on_step() {
    swooper::on_step();
    if (!dead) return;
    if (sprite_index != dead_look) sprite_index = dead_look;
    // The copy above still puts y back on the tweener each step, so it is the growing vspeed that
    // takes the dead punk further below that point.
    vspeed += 2;
}

// --- the ice block ----------------------------------------------------------------------------------------

void iceblock::on_create() {
    swooper::on_create();
    jump_left = rt::sprites().require(ice_jump_left);
    jump_right = rt::sprites().require(ice_jump_right);
    land_left = rt::sprites().require(ice_land_left);
    land_right = rt::sprites().require(ice_land_right);
    idle_left = rt::sprites().require(ice_idle_left);
    idle_right = rt::sprites().require(ice_idle_right);
    time = 1.2;
    // Replaces the tweeners' default of 1 second. The climb and the move across get their lengths
    // from this, while al_down and al_land count a fixed 36 and 72 frames, so a new time needs new
    // counts there.
    for (swoop_tweener* t : {x_tweener.get(), y_tweener.get()})
        t->time = time;
    if (!no_swoop) alarm[al_take_off] = 60;
}

void iceblock::on_alarm(int n) {
    swoop_tweener* tx = x_tweener.get();
    swoop_tweener* ty = y_tweener.get();
    const auto show = [this](rt::SpriteId s) {
        sprite_index = s;
        image_index = 0;
        // Needed because on_animation_end stops the jump look on its last picture; the landing has
        // to run again.
        image_speed = 1;
    };
    switch (n) {
    case al_take_off:
        show(left ? jump_left : jump_right);
        alarm[al_leap] = 6;
        break;
    case al_leap:
        // Slowing on the way up, gaining speed on the way down and steady across gives a thrown
        // arc: 18 frames in, the block is 150 px up and 50 px across.
        if (ty) swing(*ty, 0, -ty->distance, rt::frames_of_seconds(ty->time * 0.5), rt::Ease::OutQuad);
        alarm[al_down] = 36;
        if (tx) swing(*tx, left ? -200 : 200, 0, rt::frames_of_seconds(tx->time), rt::Ease::Linear);
        if (enemy::on_screen(*this)) play_effect(bounce_sound);
        alarm[al_land] = 72;
        break;
    case al_down:
        // Has to equal the climb, or the tweener would end each leap at another height.
        if (ty) swing(*ty, 0, 200, 36, rt::Ease::InQuad);
        break;
    case al_land: {
        // It lands facing the way it came from, ready to leap back.
        show(left ? land_left : land_right);
        left = !left;
        // Set before the puffs are placed, so they come from the resting height whatever the last
        // copied y was.
        y = start_y;
        if (enemy::on_screen(*this)) {
            play_effect(small_thud_sound);
            const double px = x + sprite_width() / 2 - 8, py = y + sprite_height() - 8;
            for (const double dx : {-16.0, 16.0})
                spawn_puff(px, py, depth - 1, puff_small_sprite, {dx, -16, 18, rt::Ease::OutBack});
        }
        alarm[al_take_off] = 72;
        break;
    }
    default:
        break;
    }
}

void iceblock::on_animation_end() {
    // A finished landing passes into the idle look, on the side al_land has already switched to.
    // An idle look is left to loop, and a jump look is held on its last picture for the rest of
    // the flight.
    if (sprite_index == land_left || sprite_index == land_right) {
        sprite_index = left ? idle_left : idle_right;
        image_index = 0;
    } else if (sprite_index != idle_left && sprite_index != idle_right) {
        image_index = image_number() - 1;
        image_speed = 0;
    }
}

// --- the pizza fish ---------------------------------------------------------------------------------------

void pizza_fish::on_create() {
    tiles = enemy::collision_layer();
    swim_left = rt::sprites().require(fish_swim_left);
    swim_right = rt::sprites().require(fish_swim_right);
    // May be null, so on_step tests it before use.
    blocker = chase_hotdog_blocker_type.find();
    alarm[al_burst] = 60;
}

void pizza_fish::on_alarm(int n) {
    if (n != al_burst) return;
    rt::Random& r = rt::world().random();
    // Both parts of the speed must be under 5 units; a fish still coasting is asked again 0.1 to
    // 0.6 seconds later. Straight along an axis, 20 units at 0.1 a step take about 150 steps to
    // get there.
    if (std::fabs(hspeed) < 5 * speed_unit && std::fabs(vspeed) < 5 * speed_unit) {
        image_index = 0;
        image_speed = 1;
        motion_set(r.irandom_range(0, 360), 20 * speed_unit);
    }
    alarm[al_burst] = rt::frames_of_seconds(r.irandom_range(10, 60) * 0.01);
}

void pizza_fish::on_step() {
    // Its look is drawn turned along its way.
    if (hspeed > 0) {
        sprite_index = swim_left;
        cool_angle = direction() - 180;
    } else {
        sprite_index = swim_right;
        cool_angle = direction();
    }
    image_angle = cool_angle;
    const double drag = 0.1 * speed_unit;
    // Stops at 0, so the drag cannot push the fish backwards. Each part loses the same amount, so
    // the smaller runs out first: from 10 across and 2 down, 20 steps leave 8 across and none
    // down.
    const auto slow = [drag](double v) { return v > 0 ? std::max(0.0, v - drag) : std::min(0.0, v + drag); };
    hspeed = slow(hspeed);
    vspeed = slow(vspeed);
    // The swim plays once for each burst and then holds; al_burst starts it again.
    if (image_index >= image_number() - 1) {
        image_index = image_number() - 1;
        image_speed = 0;
    }
    const rt::Box b = box();
    // Worked out once, before any bounce. For a fish rising at 3.4 it is -3 + 1 = -2, so the test
    // looks 2 px above its top corners.
    const double reach = std::ceil(vspeed) + 1;
    if (vspeed > 0 && enemy::floor_below(tiles, b, reach)) vspeed = -vspeed;
    if (vspeed < 0 &&
        (enemy::solid(tiles, b.left, b.top + reach) || enemy::solid(tiles, b.right, b.top + reach)))
        vspeed = -vspeed;
    if (place_meeting<walls>(0, vspeed)) vspeed = -vspeed;
    // Each test uses the speed the one before it left, so after a bounce off a wall this one looks
    // the new way.
    if (place_meeting<platforms>(0, vspeed)) vspeed = -vspeed;
    if (hspeed != 0 && enemy::tile_ahead(tiles, b, hspeed)) hspeed = -hspeed;
    if (place_meeting<walls>(hspeed, 0)) hspeed = -hspeed;
    if (blocker && place_meeting(hspeed, 0, *blocker)) hspeed = -hspeed;
}
