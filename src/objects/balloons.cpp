/*
 * Balloons and clouds that throw the hero upward, a hatch that launches balloons on an event, and
 * an invisible generator that releases hearts. A touch starts in one of the contact functions at
 * the end, which sets the hero's speed and calls the object's touched or bounced. From there a
 * chain of alarms flashes, puffs and then restores or removes the object. `springing` is the lock
 * on that chain, so a contact lasting several frames starts it once.
 */
#include "objects/balloons.h"

#include "hazards/path_runner.h"

#include "objects/springs.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "runtime/canvas.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "runtime/room.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

namespace {
const rt::SpriteName balloon_sprite("balloon");
const rt::SpriteName balloon_appear_sprite("balloon_appear");
const rt::SpriteName balloon_hidden_sprite("balloon_hidden");
const rt::SpriteName balloon_hatch_sprite("balloon_hatch");
const rt::SpriteName balloon_hatch_shoot_sprite("balloon_hatch_shoot");
const rt::SpriteName puff_small_sprite("puff_small");
const rt::SoundName balloon_pop_sound("balloon_pop");
const rt::SoundName bounce_sound("bounce");
const rt::SpriteName bouncy_cloud_sprite("bouncy_cloud");
const rt::SpriteName bouncy_cloud_bounce_sprite("bouncy_cloud_bounce");
const rt::SpriteName puff_air_sprite("puff_air");
const rt::SoundName cloud_bounce_sound("cloud_bounce");
const rt::LateType boss8_heart_type("boss8_heart");
const rt::LateType cutscene_kibbet_k4_type("cutscene_kibbet_k4");

} // namespace

template <class T> static void balloon_fields(rt::TypeBuilder<T>& t) {
    path::declare_fields(t);
}

RT_TYPE(balloon, balloon_base) {
    t.sprite("balloon");
    balloon_fields(t);
}
RT_TYPE(hatch_balloon, balloon_base) {
    t.sprite("balloon_appear");
    balloon_fields(t);
    t.collides<walls>();
}
RT_TYPE(bouncy_cloud, balloon_base) {
    t.sprite("bouncy_cloud");
    balloon_fields(t);
    t.collides(cutscene_kibbet_k4_type.name()); // a story scene's hero bounces off it too
}
RT_TYPE(balloon_hatch, walls) {
    t.sprite("balloon_hatch");
    t.field("balloon_speed", &balloon_hatch::balloon_speed, -10.0);
    t.field("button_number", &balloon_hatch::button_number, 0.0);
}
RT_TYPE(balloon_generator, rt::Entity) {
    t.sprite("balloon_generator");
    t.field("frequency", &balloon_generator::frequency, 6.0);
    t.field("delay", &balloon_generator::delay, 0.0);
    t.field("on_trigger", &balloon_generator::on_trigger, false);
}

// --- shared --------------------------------------------------------------------------------------------

void balloon_base::init_images(const std::string& appear, const std::string& normal) {
    appear_image = rt::sprites().require(appear);
    normal_image = rt::sprites().require(normal);
    // A balloon with a path starts on its own after its delay, whatever its speed; it is its own speed
    // tracker and carries no rider.
    path::reset_state(*this, *this);
    if (path_string != "empty") {
        // The added tenth of a second means a placed delay of 0 still arms the alarm with a real
        // wait.
        delay += 0.1;
        alarm[0] = rt::frames_of_seconds(delay);
    }
}

PathOptions balloon_base::path_options() {
    PathOptions o;
    o.count_width = 2;
    o.hard_factor = 1;
    o.repeat = PathOptions::Repeat::Loop;
    o.tracker = false;
    o.standing_start = false;
    o.touch_start = false;
    return o;
}

void balloon_base::run_path_step() {
    path::run_step(*this, *this, path_options());
}

void balloon_base::settle_appearing() {
    // Runs every step but acts only on the last image of the appear strip: with 5 images, once
    // image_index reaches 4. The test is >= because the index can advance by fractions. Other
    // sprites, such as the hidden one, are left alone.
    if (sprite_index == appear_image && image_index >= image_number() - 1) {
        sprite_index = normal_image;
        image_index = 0;
    }
}

void balloon_base::burst_puffs(const std::string& sprite, double reach) {
    // From the image's middle, measured from its top-left corner whatever its origin.
    const double h = sprite_height();
    // Worked example: x 100, x origin 16 and scale 1 give left 84; with a height of 32 the puffs
    // start at 84 + 16 - 8 = 92. Without a sprite, x and y stand in for the corner.
    double left = x, top = y;
    if (sprite_index != rt::no_sprite) {
        left -= rt::sprites().get(sprite_index).xorigin * image_xscale;
        top -= rt::sprites().get(sprite_index).yorigin * image_yscale;
    }
    // One puff per diagonal; a reach of 16 sends the first by (-16, -16) and the last by (16, 16).
    for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
        puff* p = spawn_puff_on_layer(left + h / 2 - 8, top + h / 2 - 8, "Instances", sprite,
                                      PuffMove{dx * reach, dy * reach});
        p->depth = 0;
    }
}

// The target is counted from the current y and the direction flips on each call: with `up` false,
// y 200 and a hover distance of 8 it goes to 208, then back to 200. Callers must wait longer than
// the 24 frames (they use 30), or a bob would start from a half-finished one and the balloon would
// drift.
void balloon_base::bob() {
    // Down or up by the hover distance over 24 frames.
    rt::world().tweens().move_to(*this, x, up ? y - hover_distance : y + hover_distance, 24,
                                 rt::Ease::InOutQuad);
    up = !up;
}

void balloon_base::on_draw(rt::Canvas& c) {
    if (!flash_white) {
        draw_self(c);
        return;
    }
    c.draw_sprite_silhouette(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                             image_alpha);
}

// --- the placed balloon --------------------------------------------------------------------------------

void balloon::on_create() {
    init_images(balloon_appear_sprite, balloon_sprite);
    // A balloon on a path never bobs, since both would set its position.
    if (path_string == "empty") alarm[al_bob] = 1;
}

void balloon::on_step() {
    settle_appearing();
}

// Starts the pop and relies on the caller having checked `springing`. The white flash lasts 6
// frames, until al_hide.
void balloon::touched() {
    springing = true;
    rumble("Balloon");
    flash_white = true;
    play_effect(balloon_pop_sound);
    alarm[al_hide] = 6;
}

void balloon::on_alarm(int n) {
    switch (n) {
    case al_path_step:
        run_path_step();
        break;
    case al_hide:
        burst_puffs(puff_small_sprite, 16);
        sprite_index = rt::sprites().require(balloon_hidden_sprite);
        image_index = 0;
        flash_white = false;
        alarm[al_cool_down] = 6;
        break;
    case al_cool_down:
        springing = false;
        // The regrow wait begins only here, so the balloon starts to reappear 6 + 6 + 120 = 132
        // frames after the touch. The step event then swaps in the normal image.
        alarm[al_regrow] = 120;
        break;
    case al_regrow:
        sprite_index = appear_image;
        image_index = 0;
        break;
    case al_bob:
        bob();
        alarm[al_bob] = 30;
        break;
    default:
        break;
    }
}

// --- the hatch balloon ---------------------------------------------------------------------------------

void hatch_balloon::on_create() {
    init_images(balloon_appear_sprite, balloon_sprite);
    sprite_index = appear_image;
    image_index = 0;
}

// The pop without the hero: no rumble, and a sound only when on screen. The guard matters because
// the ceiling test can call this every frame; rearming al_remove each time would keep the alarm
// from ever running out.
void hatch_balloon::burst() {
    if (springing) return;
    springing = true;
    flash_white = true;
    if (on_screen(*this)) play_effect(balloon_pop_sound);
    alarm[al_remove] = 6;
}

void hatch_balloon::touched() {
    springing = true;
    rumble("Balloon");
    flash_white = true;
    play_effect(balloon_pop_sound);
    alarm[al_remove] = 6;
}

void hatch_balloon::on_step() {
    settle_appearing();
    // A ceiling just above its top edge at this frame's rise.
    rt::Layer* tiles = rt::world().layer("Collisions");
    // Without a "Collisions" layer only wall objects can burst it.
    if (!tiles) return;
    const rt::Box b = box();
    // While rising, vspeed is negative and ceil rounds it toward zero: top 100 with vspeed -9.5
    // probes y 91. The right corner uses right - 1, the last pixel column inside the box.
    const double probe_y = b.top + std::ceil(vspeed);
    if (tiles->tile_at_pixel(b.left, probe_y) != 0 || tiles->tile_at_pixel(b.right - 1, probe_y) != 0)
        burst();
}

void hatch_balloon::on_collision(rt::Entity& other) {
    // The hatch is itself a `walls` and the balloon is created on top of it, so without the
    // exception it would burst at launch.
    if (other.is<walls>() && !other.is<balloon_hatch>()) burst();
}

void hatch_balloon::on_alarm(int n) {
    if (n == al_path_step) run_path_step();
    if (n != al_remove) return;
    // The puffs come before destroy because they are placed from this balloon's position and
    // sprite.
    burst_puffs(puff_small_sprite, 16);
    flash_white = false;
    destroy();
}

// --- the bouncy cloud ---------------------------------------------------------------------------------

void bouncy_cloud::on_create() {
    // The bounce strip takes the place of the appear strip, which lets settle_appearing return the
    // cloud to its idle image.
    init_images(bouncy_cloud_bounce_sprite, bouncy_cloud_sprite);
    // Clouds bob out of step with each other.
    alarm[al_bob] = rt::frames_of_seconds(rt::world().random().random_range(0.1, 0.9));
}

void bouncy_cloud::on_step() {
    // The bounce animation ends in the idle image.
    settle_appearing();
}

void bouncy_cloud::on_collision(rt::Entity& other) {
    // The story scene's hero: the bounce on every frame of contact, the first contact's show without a
    // rumble.
    if (!other.is(*cutscene_kibbet_k4_type)) return;
    other.vspeed = -62 * global.stencyladjust;
    if (!springing) bounced();
}

// Shared by the hero and the story scene's hero, so the rumble is left to touch_bouncy_cloud. The
// lock holds for 6 + 6 = 12 frames, and the puffs come halfway.
void bouncy_cloud::bounced() {
    springing = true;
    sprite_index = appear_image;
    image_index = 0;
    play_effect(cloud_bounce_sound);
    alarm[al_puffs] = 6;
}

void bouncy_cloud::on_alarm(int n) {
    switch (n) {
    case al_path_step:
        run_path_step();
        break;
    case al_puffs:
        burst_puffs(puff_air_sprite, 32);
        alarm[al_cool_down] = 6;
        break;
    case al_cool_down:
        springing = false;
        break;
    case al_bob:
        // on_create arms this alarm for every cloud; one with a path stops here without rearming
        // it.
        if (path_string != "empty") break;
        bob();
        alarm[al_bob] = 30;
        break;
    default:
        break;
    }
}

// --- the hatch -----------------------------------------------------------------------------------------

void balloon_hatch::on_create() {
    go = false;
    // Applied once per hatch, so launches don't compound it: the default -10 becomes -11.
    if (global.hard_mode) balloon_speed *= 1.1;
}

void balloon_hatch::on_user(int n) {
    // Events that arrive within 30 frames of a launch are dropped, not queued.
    if (n != ev_open_balloon_hatch || go) return;
    go = true;
    sprite_index = rt::sprites().require(balloon_hatch_shoot_sprite);
    image_index = 0;
    alarm[al_ready] = 30;
    play_effect(bounce_sound);
    // The width is that of the shoot sprite set just above; at 64 px the balloon starts at x + 14.
    // The greater depth draws it behind the hatch.
    auto* b = rt::world().create<hatch_balloon>(x + sprite_width() / 2 - 18, y, depth + 1);
    b->vspeed = balloon_speed * global.stencyladjust;
}

void balloon_hatch::on_alarm(int n) {
    if (n == al_ready) go = false;
}

void balloon_hatch::on_step() {
    const rt::SpriteId shoot = rt::sprites().find(balloon_hatch_shoot_sprite);
    // Only the picture closes here; readiness for the next launch depends on al_ready alone.
    if (sprite_index == shoot && image_index >= image_number() - 1) {
        sprite_index = rt::sprites().require(balloon_hatch_sprite);
        image_index = 0;
    }
}

// --- the generator -------------------------------------------------------------------------------------

void balloon_generator::on_create() {
    visible = false;
    alarm[al_release] = rt::frames_of_seconds(delay + 0.1);
}

void balloon_generator::on_alarm(int n) {
    if (n != al_release) return;
    // With on_trigger set the timer still rearms but releases nothing, leaving ev_release to come
    // from elsewhere. `frequency` is the gap in seconds between releases, so a larger value means
    // fewer hearts.
    if (!on_trigger) user_event(ev_release);
    alarm[al_release] = rt::frames_of_seconds(frequency);
}

void balloon_generator::on_user(int n) {
    if (n != ev_release) return;
    const rt::TypeInfo* heart = boss8_heart_type.find();
    if (!heart) return; // the heart is not in this build yet
    rt::Entity* h = rt::world().create(*heart, x, y, depth);
    h->vspeed = -6 * global.stencyladjust;
}

// --- the hero's contacts -------------------------------------------------------------------------------

namespace {
void touch_balloon(kibbet& k, rt::Entity& other) {
    auto& b = *other.as<balloon>();
    if (k.dead || k.exiting || !b.shows_normal()) return;
    // On Momato (riding, not a burglar) the bounce is higher.
    k.vspeed = (k.riding && !k.burgy ? -76 : -56) * global.stencyladjust;
    // The speed is set before this check, so contact during the flash keeps throwing the hero
    // while the pop, rumble and renewed double jump happen once.
    if (b.springing) return;
    b.touched();
    k.springing = true;
    k.can_double_jump = true;
}

// Unlike touch_balloon, this doesn't ask for the normal image, so a balloon still growing out of
// the hatch can be hit. The bounce is the same whether or not the hero is riding.
void touch_hatch_balloon(kibbet& k, rt::Entity& other) {
    auto& b = *other.as<hatch_balloon>();
    if (k.dead || k.exiting) return;
    k.vspeed = -56 * global.stencyladjust;
    if (b.springing) return;
    b.touched();
    k.springing = true;
    k.can_double_jump = true;
}

void touch_bouncy_cloud(kibbet& k, rt::Entity& other) {
    auto& c = *other.as<bouncy_cloud>();
    if (k.dead || k.exiting) return;
    k.vspeed = (k.riding && !k.burgy ? -96 : -56) * global.stencyladjust;
    if (c.springing) return;
    rumble("Balloon");
    k.springing = true;
    k.can_double_jump = true;
    c.bounced();
}

// The type given to `with` must match the `as` cast in its function, because the function
// dereferences the result unchecked.
const kibbet_contact contact_bouncy_cloud = kibbet_contact::with<bouncy_cloud>(&touch_bouncy_cloud);
const kibbet_contact contact_balloon = kibbet_contact::with<balloon>(&touch_balloon);
const kibbet_contact contact_hatch_balloon = kibbet_contact::with<hatch_balloon>(&touch_hatch_balloon);
} // namespace
