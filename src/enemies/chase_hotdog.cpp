/*
 * Bobs the hot dog on a tween from one alarm until the trigger sets `chase`; from then on a second
 * alarm gives it a fresh velocity and a turned picture, and each step reverses or cancels that
 * velocity at obstacles. While there is a hero, what the step changes lasts only until the next
 * re-aim. Being run over replaces the swimmer with a separate body entity, which falls and blinks
 * by its own step and alarm.
 */
#include "enemies/chase_hotdog.h"

#include "enemies/tunnel_borer.h"
#include "player/hero.h"
#include "runtime/canvas.h"
#include "runtime/names.h"
#include "shared/speed_units.h"
#include "shared/walls.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

namespace {
const rt::SpriteName lswim_sprite("chase_hotdog_lswim"), rswim_sprite("chase_hotdog_rswim");
const rt::SoundName boss_hurt_sound("boss_hurt");
} // namespace

RT_TYPE(chase_hotdog, enemy_danger) {
    t.sprite("chase_hotdog");
    t.collides<daikon_left>();
    t.collides<hotdog_helper_up>();
}
RT_TYPE(chase_hotdog_trigger, rt::Entity) {
    t.sprite("chase_hotdog_trigger");
    t.collides<kibbet>();
}
RT_TYPE(chase_hotdog_blocker, rt::Entity) {
    t.sprite("chase_hotdog_blocker");
}
RT_TYPE(hotdog_helper_up, rt::Entity) {
    t.sprite("hotdog_helper_up");
}
RT_TYPE(chase_hotdog_dead, rt::Entity) {
    t.sprite("chase_hotdog_dead");
}

// --- the swimmer -------------------------------------------------------------------------------------------

void chase_hotdog::on_create() {
    tiles = enemy::collision_layer();
    a_lswim = rt::sprites().require(lswim_sprite);
    a_rswim = rt::sprites().require(rswim_sprite);
    alarm[al_hover] = 1;
    alarm[al_steer] = 18;
}

void chase_hotdog::on_alarm(int n) {
    if (n == al_hover) {
        if (chase) return; // no bob once the chase is on
        hover =
            rt::world().tweens().y_by(*this, up ? -hover_distance : hover_distance, 24, rt::Ease::InOutQuad);
        up = !up;
        // The 24-frame tween leaves 6 frames of rest; the first bob goes 12 px down and the second
        // comes back up.
        alarm[al_hover] = 30;
    } else if (n == al_steer) {
        steer();
        // Re-armed before the chase too, so the first aim follows the trigger within 18 frames.
        alarm[al_steer] = 18;
    }
}

void chase_hotdog::steer() {
    if (!chase) return;
    // A bob still under way would hold its height against the swim.
    if (hover) {
        rt::world().tweens().cancel(hover);
        hover = 0;
    }
    image_index = 0;
    const rt::Entity* k = current_hero();
    if (!k) return; // nobody to chase: it swims on as it was
    const double heading = enemy::direction_to(x, y, k->x, k->y);
    motion_set(heading, 16 * speed_unit);
    // Only a shallow aim gets the extra half unit toward his height: 15 degrees below level gives
    // about 4.1 units down, raised to 4.6, while 30 degrees gives 8 and stays.
    if (k->y > y && vspeed < 6 * speed_unit)
        vspeed += 0.5 * speed_unit;
    else if (k->y < y && vspeed > -6 * speed_unit)
        vspeed -= 0.5 * speed_unit;
    // This look is drawn half a turn from the heading: swimming at 30 degrees, it is turned by
    // -150.
    if (hspeed > 0) {
        sprite_index = a_lswim;
        cool_angle = heading - 180;
    } else {
        sprite_index = a_rswim;
        cool_angle = heading;
    }
}

void chase_hotdog::on_step() {
    bounce();
}

// Each test works on the speeds the one before left.
void chase_hotdog::bounce() {
    const rt::Box b = box();
    // The reach grows with the speed: 16 px when sinking at 5.5 px a frame, 15 when rising at 5.5,
    // as ceil(-5.5) is -5.
    if (vspeed > 0 && enemy::floor_below(tiles, b, std::ceil(vspeed) + 10)) vspeed = -vspeed;
    if (vspeed < 0 && enemy::ceiling_above(tiles, b, 10 - std::ceil(vspeed))) vspeed = -vspeed;
    if (hspeed > 0 && enemy::tile_ahead(tiles, b, hspeed)) hspeed = -hspeed;
    if (hspeed < 0 && enemy::tile_ahead(tiles, b, hspeed)) hspeed = -hspeed;
    // Unlike the tiles these stop it rather than turn it, and the vertical speed carries on.
    if (place_meeting<walls>(hspeed, 0) || place_meeting<chase_hotdog_blocker>(hspeed, 0)) hspeed = 0;
}

void chase_hotdog::on_collision(rt::Entity& other) {
    // Without this, a second collision after `die` could leave a second body.
    if (!alive()) return;
    if (other.is<daikon_left>())
        die();
    else if (other.is<hotdog_helper_up>())
        vspeed = -20 * speed_unit;
}

void chase_hotdog::die() {
    rt::world().create<chase_hotdog_dead>(x, y, depth);
    play_effect(boss_hurt_sound);
    destroy();
}

void chase_hotdog::on_draw(rt::Canvas& c) {
    c.draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, cool_angle, image_blend,
                      image_alpha);
}

// --- the trigger -------------------------------------------------------------------------------------------

void chase_hotdog_trigger::on_collision(rt::Entity& other) {
    if (done || !other.is(hero_type())) return;
    done = true;
    // Reaches only the hot dogs that exist at this moment, since `done` bars a later pass.
    for (chase_hotdog* h : rt::world().all<chase_hotdog>())
        h->chase = true;
}

// --- the body ----------------------------------------------------------------------------------------------

void chase_hotdog_dead::on_create() {
    vspeed = -10 * speed_unit;
    alarm[al_flash] = 36;
}

void chase_hotdog_dead::on_alarm(int n) {
    if (n != al_flash) return;
    flash = true;
    // Hidden from frame 36, shown from 39, hidden from 42 and so on.
    flash_on = !flash_on;
    alarm[al_flash] = 3;
}

void chase_hotdog_dead::on_step() {
    enemy::fall(*this, 2, gravity_speed);
    if (y > global.cameray + global.screen_height) {
        destroy();
        // The room test must not run on a body already destroyed.
        return;
    }
    enemy::remove_if_out_of_room(*this);
}

void chase_hotdog_dead::on_draw(rt::Canvas& c) {
    if (!flash_on) draw_self(c);
}
