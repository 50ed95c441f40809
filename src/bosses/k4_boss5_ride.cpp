/*
 * Drives the vehicle from charger pieces without the charger's own step: look_around and measure
 * start the chase, fall and the two landing functions move it vertically, and the hero's hspeed
 * moves it sideways. Alarms carry the chase, the bombs and the smoke. Contacts leave flags that
 * on_step consumes: touch_quicksand raises quicksand_check, which leads to sink, and the landing
 * functions raise ground_check, which becomes on_ground. From sink on, in_quicksand switches off
 * the chase, new wind-ups and the deadly touch.
 */
#include "bosses/k4_boss5_ride.h"

#include "bosses/k4_boss5_parts.h"
#include "enemies/charger.h"
#include "enemies/enemy_toolkit.h"
#include "objects/springs.h"
#include "player/hero.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/quicksand_area.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

namespace {
const rt::SpriteName ride_idle("k4_boss5_ride"), ride_shoot("k4_boss5_ride_shoot"),
    ride_defeated("k4_boss5_ride_defeated");
const rt::SoundName engine_sound("k4_boss5_engine"), skid_sound("skid"), sizzle_sound("k4_boss5_sizzle"),
    hurt_sound("boss_hurt"), pop_sound("pop"), thud_sound("big_thud"), boing_sound("spring_boing");
const std::string dirt("puff_dirt"), smoke("puff_smoke2");

// The vehicle is deadly to the hero until it has sunk.
void touch_ride(kibbet& k, rt::Entity& other) {
    // The cast relies on contact_ride below, which ties this function to k4_boss5_ride.
    const auto& ride = static_cast<const k4_boss5_ride&>(other);
    if (ride.in_quicksand || !hurtbox_meets(k, other)) return;
    kill_hero_by(k, other);
}
const kibbet_contact contact_ride = kibbet_contact::with<k4_boss5_ride>(&touch_ride);
} // namespace

RT_TYPE(k4_boss5_ride, rt::Entity) {
    t.sprite("k4_boss5_ride");
    t.collides<quicksand_area>();
    t.collides<spring>();
}

void k4_boss5_ride::on_create() {
    collision_tile_map_id = enemy::collision_layer();
    // Of the speeds set here this class needs gravity_speed, the limit that charger::fall puts on
    // its drop.
    charger::set_speeds(*this);
    idle = rt::sprites().require(ride_idle);
    shoot = rt::sprites().require(ride_shoot);
    defeated = rt::sprites().require(ride_defeated);
    alarm[al_check] = 6;
    alarm[al_bomb] = 120;
    alarm[al_dust] = 6;
}

void k4_boss5_ride::start_chase() {
    charging = skid = true;
    alarm[al_skid_end] = 60;
    loop_effect(engine_sound);
    play_effect(skid_sound);
}

void k4_boss5_ride::on_alarm(int n) {
    const rt::Box b = box();
    switch (n) {
    case al_check: {
        // look_around refreshes on_screen, so it must run before the test. It returns the hero
        // known before the call, so the check that first finds him starts nothing and the chase
        // begins 6 steps later at the earliest.
        const rt::Entity* known = charger::look_around(*this, *this);
        if (on_screen && known && charger::measure(*this, *this, *known) < 650) start_chase();
        if (!charging) alarm[al_check] = 6;
        break;
    }
    case al_skid_end:
        skid = false;
        break;
    case al_bomb:
        if (charging && on_ground && !in_quicksand) {
            sprite_index = shoot;
            image_index = 0;
            alarm[al_launch] = 42;
        }
        // Re-armed whether or not a wind-up began, so a turn missed in the air costs the full 180
        // steps.
        alarm[al_bomb] = 180;
        break;
    case al_launch:
        rt::world().create<k4_boss5_bomb>(x + 68, y + 96, depth - 1);
        play_effect(pop_sound);
        break;
    case al_smoke: {
        rt::Random& r = rt::world().random();
        // The 8 px taken off place each puff's corner so that the cloud spreads evenly round the
        // middle of the box, up to 32 px each way.
        const double cx = (b.left + b.right + 1) / 2.0 - 8, cy = (b.top + b.bottom + 1) / 2.0 - 8;
        for (int i = 0; i < 6; ++i) {
            const double px = cx + r.irandom_range(-32, 32), py = cy + r.irandom_range(-32, 32);
            spawn_puff(px, py, depth - 1, smoke,
                       {0, -double(r.irandom_range(16, 32)), 18, rt::Ease::OutBack});
        }
        alarm[al_smoke] = 12;
        break;
    }
    case al_dust:
        if (skid) spawn_puff(b.left + 26, b.bottom - 8, depth - 1, dirt, {-32, -32, 18, rt::Ease::OutBack});
        alarm[al_dust] = 6;
        break;
    default:
        break;
    }
}

void k4_boss5_ride::sink() {
    in_quicksand = true;
    // Has to precede the two sounds below, which it would otherwise cut off along with the engine
    // loop.
    rt::world().audio().stop_all();
    play_effect(hurt_sound);
    play_effect(sizzle_sound);
    alarm[al_smoke] = 12;
    sprite_index = defeated;
    const rt::Box b = box();
    const double py = quicksand_y - 8;
    spawn_puff_on_layer((b.left + b.right + 1) / 2.0 - 8, py, "Instances", dirt,
                        {0, -32, 18, rt::Ease::OutBack})
        ->depth = 0;
    spawn_puff_on_layer(b.left - 8, py, "Instances", dirt, {-32, -32, 18, rt::Ease::OutBack})->depth = 0;
    spawn_puff_on_layer(b.right - 8, py, "Instances", dirt, {32, -32, 18, rt::Ease::OutBack})->depth = 0;
    // The speeds are cleared once only. From the next step charger::fall sets vspeed to 3 speed
    // units, and since the hero's hspeed is no longer copied, it sinks straight down.
    hspeed = vspeed = 0;
}

void k4_boss5_ride::on_step() {
    charger::fall(*this, *this);
    const rt::Entity* k = dude.get();
    // When the hero is dead or gone, hspeed is left alone and the vehicle rolls on at the last
    // speed copied.
    if (charging && !in_quicksand && k && !hero_dead(*k)) hspeed = k->hspeed;
    if (quicksand_check && !in_quicksand) sink();
    quicksand_check = false;
    // While it rises the landing tests are skipped, so the ground it is leaving cannot cancel a
    // spring's throw.
    if (vspeed >= 0) {
        charger::land_on_tiles(*this, *this);
        charger::land_on_walls(*this, *this);
    }
    if (ground_check) {
        // on_ground still holds the previous step's answer here, which makes the thud sound on
        // touchdown and not on every step spent on the ground.
        if (!on_ground && charging) play_effect(thud_sound);
        on_ground = true;
    } else {
        on_ground = false;
    }
    ground_check = false;
    if (sprite_index == shoot && image_index >= image_number() - 1) sprite_index = idle;
}

void k4_boss5_ride::on_collision(rt::Entity& other) {
    if (other.is<quicksand_area>()) {
        charger::touch_quicksand(*this, *this);
        return;
    }
    auto* s = other.as<spring>();
    if (!s || s->springing || dead) return;
    vspeed = -100 * speed_unit;
    s->start_animation();
    // The leading :: picks the free function; plain on_screen would name the inherited flag about
    // the vehicle itself.
    if (::on_screen(*s)) play_effect(boing_sound);
}
