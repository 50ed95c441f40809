/*
 * Lets a dead boss act as a spring while its own alarm plays out a landing or a key drop. The base
 * class finds the heroes, throws one and times the spring, and calls back for the images to show.
 * Each corpse looks up its sprites and stops the theme at creation, then handles its own alarm
 * through corpse_alarm(). The springing flag belongs to the corpse, so heroes share one spring.
 */
#include "bosses/boss_corpses.h"
#include "player/camera.h"

#include "bosses/boss_frame.h"
#include "hazards/mechanism_fx.h"
#include "player/hero.h"
#include "runtime/names.h"
#include "shared/speed_units.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName boss1_dead_left("boss1_dead_left"), boss1_dead_right("boss1_dead_right"),
    boss1_spring_left("boss1_dead_spring_left"), boss1_spring_right("boss1_dead_spring_right");
const rt::SpriteName boss2_dead_sprite("boss2_dead"), boss2_rest_sprite("boss2_dead_rest"),
    boss2_spring_sprite("boss2_dead_spring");
const rt::SoundName bounce_sound("bounce"), big_thud_sound("big_thud"), k1_theme("k1_boss_theme");
} // namespace

RT_TYPE(boss1_dead, boss_spring_corpse) {
    t.sprite("boss1_dead_left");
}
RT_TYPE(boss2_dead, boss_spring_corpse) {
    t.sprite("boss2_dead");
}

// --- the spring -----------------------------------------------------------------------------------------

void boss_spring_corpse::on_step() {
    for (rt::Entity* k : rt::world().all(hero_type())) {
        if (!box().overlaps(k->box()) || !catches(*k)) continue;
        // This comes before the springing test, so a caught hero's vertical speed is cleared even
        // while the spring runs; only the throw waits.
        k->vspeed = 0;
        if (springing) continue;
        springing = true;
        spring_hero(*k, -72 * speed_unit);
        show_springing();
        play_effect(bounce_sound);
        rumble("Spring");
        alarm[al_spring_done] = spring_steps();
    }
}

// Alarm 1 is used up here and never reaches corpse_alarm(), so a derived corpse must pick another
// number for its own events.
void boss_spring_corpse::on_alarm(int n) {
    if (n == al_spring_done) {
        show_resting();
        springing = false;
        return;
    }
    corpse_alarm(n);
}

// --- the burglar's corpse -------------------------------------------------------------------------------

void boss1_dead::on_create() {
    looks = {rt::sprites().require(boss1_dead_left), rt::sprites().require(boss1_dead_right),
             rt::sprites().require(boss1_spring_left), rt::sprites().require(boss1_spring_right)};
    rt::world().audio().stop(k1_theme);
    alarm[al_settled] = 18.6;
}

void boss1_dead::corpse_alarm(int n) {
    if (n != al_settled) return;
    shake_camera(1.6);
    play_effect(big_thud_sound);
    landing_puffs(*this);
}

void boss1_dead::show_springing() {
    // This reads the side from the resting image, which works because springing blocks a second
    // call until show_resting() has run. With a spring image showing, the test would fail and turn
    // him right.
    faced_left = sprite_index == looks.rest_left;
    sprite_index = faced_left ? looks.spring_left : looks.spring_right;
    image_index = 0;
}

void boss1_dead::show_resting() {
    sprite_index = faced_left ? looks.rest_left : looks.rest_right;
}

// --- the blob's corpse ----------------------------------------------------------------------------------

void boss2_dead::on_create() {
    start_id = rt::sprites().require(boss2_dead_sprite);
    rest_id = rt::sprites().require(boss2_rest_sprite);
    spring_id = rt::sprites().require(boss2_spring_sprite);
    rt::world().audio().stop(k1_theme);
    // This is a separate alarm from the spring's, so a bouncing hero does not delay the key.
    alarm[al_drop_key] = 18.6;
}

// Both limits are exclusive. With x 200 and a width of 128 the middle is 264, so hero.x must lie
// between 216 and 312.
bool boss2_dead::catches(const rt::Entity& hero) const {
    const double mid = x + sprite_width() / 2;
    return hero.x > mid - 48 && hero.x < mid + 48;
}

void boss2_dead::show_springing() {
    sprite_index = spring_id;
    image_index = 0;
}

void boss2_dead::show_resting() {
    sprite_index = rest_id;
}

// The spring image may finish before the 42 steps do. The corpse then looks at rest, but springing
// still holds until the alarm.
void boss2_dead::on_animation_end() {
    if (sprite_index == start_id || sprite_index == spring_id) sprite_index = rest_id;
}

void boss2_dead::corpse_alarm(int n) {
    if (n != al_drop_key) return;
    // A 128 by 96 corpse at (200, 300) puts the key's corner at (248, 332).
    drop_rising_key_at(x + sprite_width() / 2 - 16, y + sprite_height() / 2 - 16);
}
