/*
 * Releases bubbles that rise, burst under a ceiling or solid, or take the hero in. The generator
 * creates each big bubble and then gives it its upward speed. The bubble first plays its appearing
 * animation and can neither catch nor burst until the normal image shows. A burst flashes white
 * and leaves the puffs and the removal to an alarm, while a catch removes the bubble at once and
 * puts an overlay on the hero.
 */
#include "objects/big_bubble.h"

#include "hazards/path_runner.h"

#include "player/bubble_overlay.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "runtime/room.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

namespace {
const rt::SpriteName big_bubble_sprite("big_bubble");
const rt::SpriteName big_bubble_appear_sprite("big_bubble_appear");
const rt::SpriteName puff_small_sprite("puff_small");
const rt::SoundName bounce_sound("bounce");
} // namespace

RT_TYPE(big_bubble, balloon_base) {
    t.sprite("big_bubble_appear");
    path::declare_fields(t);
}
RT_TYPE(big_bubble_generator, rt::Entity) {
    t.sprite("big_bubble_generator");
    t.field("frequency", &big_bubble_generator::frequency, 8.0);
    t.field("delay", &big_bubble_generator::delay, 0.0);
    t.field("on_trigger", &big_bubble_generator::on_trigger, false);
}

// --- the big bubble ------------------------------------------------------------------------------------

void big_bubble::on_create() {
    init_images(big_bubble_appear_sprite, big_bubble_sprite);
    sprite_index = appear_image;
    image_index = 0;
}

void big_bubble::on_step() {
    settle_appearing();
    // Without the `springing` test a blocked bubble would set its alarm back to 6 on each step,
    // and the burst would never come.
    if (!floating() || springing) return;
    // It bursts, silently, on the frame its next move would take it into a solid or a ceiling.
    bool blocked = place_meeting<walls>(0, vspeed);
    if (rt::Layer* tiles = rt::world().layer("Collisions")) {
        const rt::Box b = box();
        // Rounding up a negative speed goes towards zero: -1.4 probes 1 px above the top edge,
        // -0.4 the edge itself.
        const double probe_y = b.top + std::ceil(vspeed);
        blocked = blocked || tiles->tile_at_pixel(b.left, probe_y) != 0 ||
                  tiles->tile_at_pixel(b.right - 1, probe_y) != 0;
    }
    if (!blocked) return;
    springing = true;
    flash_white = true;
    alarm[al_remove] = 6;
}

void big_bubble::on_alarm(int n) {
    if (n == al_path_step) run_path_step();
    if (n != al_remove) return;
    burst_puffs(puff_small_sprite, 16);
    destroy();
}

// --- the generator -------------------------------------------------------------------------------------

void big_bubble_generator::on_create() {
    alarm[al_release] = rt::frames_of_seconds(delay + 0.1);
    alarm[al_small_bubble] = 12;
}

void big_bubble_generator::on_alarm(int n) {
    if (n == al_small_bubble) {
        bubble* b = spawn_bubble(x - 4, y, depth);
        // The random part gives -8 to -2 before scaling, so the small bubbles differ in speed but
        // all rise.
        b->vspeed = (-6 + rt::world().random().irandom_range(-2, 4)) * global.stencyladjust;
        alarm[al_small_bubble] = 30;
    } else if (n == al_release) {
        // With `on_trigger` the alarm keeps running but releases nothing; a bubble then comes only
        // when the event is raised from elsewhere.
        if (!on_trigger) user_event(ev_release);
        alarm[al_release] = rt::frames_of_seconds(frequency);
    }
}

void big_bubble_generator::on_user(int n) {
    if (n != ev_release) return;
    auto* b = rt::world().create<big_bubble>(x - 30, y, depth);
    b->vspeed = -6 * global.stencyladjust;
}

// --- the hero's contact: climbing in -------------------------------------------------------------------

namespace {
void touch_big_bubble(kibbet& k, rt::Entity& other) {
    if (global.gameover || k.in_bubble) return;
    auto* b = other.as<big_bubble>();
    if (!b || !b->floating()) return;
    // Set until other code clears it, this makes the hero pass through further bubbles without
    // using them up.
    k.in_bubble = true;
    auto* o = rt::world().create<bubble_overlay>(k.x, k.y, k.depth - 1);
    o->owner = &k;
    k.bubble_overlay = o;
    k.can_double_jump = true;
    play_effect(bounce_sound);
    other.destroy();
}
const kibbet_contact contact_big_bubble = kibbet_contact::with<big_bubble>(&touch_big_bubble);
} // namespace
