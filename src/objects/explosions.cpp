/*
 * Drives blasts and what follows them through alarms, steps and destruction. An exploding crate
 * that leaves its start burns a fuse through alternating flash alarms, bursts, and leaves a
 * generator whose own destruction creates the next crate. Creators share one chain: the effects
 * helper spawns an explosion, its creation launches four orbs, and its last image turns into
 * smoke. The ground bomb waits for contact with explosions or orbs and crumbles shortly after. The
 * huge fake crate builds its own springs and sets them in place again at each end step.
 */
#include "objects/explosions.h"

#include "objects/crate_debris.h"
#include "objects/springs.h"
#include "player/camera.h"
#include "player/hero.h"
#include "runtime/canvas.h"
#include "runtime/names.h"
#include "shared/hazards.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

namespace {
const rt::SpriteName puff_smoke_sprite("puff_smoke");
const rt::SoundName explosion_sound("explosion");
const rt::SoundName crumble_sound("crumble");
const rt::SoundName alarm_sound("alarm");
const rt::SoundName crate_break_sound("crate_break");
const rt::SpriteName exploding_crate_sprite("exploding_crate");
const rt::SpriteName exploding_crate_flash_sprite("exploding_crate_flash");

// Four puffs from the middle of the image, out diagonally by 32 px.
void corner_puffs(const rt::Entity& e, const std::string& sprite) {
    // The height serves for both axes, so the puffs start from the middle when the image is
    // square. At height 32 the offset is 16 - 8 = 8 px each way.
    const double h = e.sprite_height();
    for (const auto& [dx, dy] : {std::pair{-32, -32}, {32, -32}, {-32, 32}, {32, 32}})
        spawn_puff_on_layer(e.x + h / 2 - 8, e.y + h / 2 - 8, "Instances", sprite,
                            PuffMove{double(dx), double(dy)})
            ->depth = 0;
}
} // namespace

RT_TYPE(explosion, hazards) {
    t.sprite("explosion");
}
RT_TYPE(explosion_small, explosion) {
    t.sprite("explosion_small");
}
RT_TYPE(explosion_orb, rt::Entity) {
    t.sprite("explosion_orb");
}
// on_collision does not look at what touched the bomb, so the types registered here decide what
// starts the crumble.
RT_TYPE(bomb_ground, walls) {
    t.sprite("bomb_ground");
    t.collides<explosion>();
    t.collides<explosion_orb>();
}
RT_TYPE(exploding_crate_generator, rt::Entity) {
    t.sprite("exploding_crate");
}
RT_TYPE(huge_fake_crate, crate_base) {
    t.sprite("huge_fake_crate");
    t.field("has_spring", &crate_base::has_spring, false);
    t.field("non_stick", &crate_base::non_stick, false);
    t.field("can_make_noise", &crate_base::can_make_noise, false);
    t.field("stay_above_start_y", &crate_base::stay_above_start_y, false);
    t.field("boss14_barrel", &crate_base::boss14_barrel, false);
    t.field("floater", &crate_base::floater, false);
    t.field("no_push", &crate_base::no_push, false);
    t.field("not_in_grunce_mode", &crate_base::not_in_grunce_mode, false);
}

// --- explosions ----------------------------------------------------------------------------------------

explosion* spawn_explosion(const rt::Entity& creator) {
    // The 80 px are half of a 160 px image, taken off the creator's centre. A creator at x 100 and
    // 64 px wide gives 100 + 32 - 80 = 52. Position, size and depth are read once; the explosion
    // does not follow its creator.
    return rt::world().create<explosion>(creator.x + creator.sprite_width() / 2 - 80,
                                         creator.y + creator.sprite_height() / 2 - 80, creator.depth);
}

void blast_effects(const rt::Entity& source) {
    play_effect(explosion_sound);
    shake_camera(0.8);
    const rt::Entity* k = current_hero();
    // Without a hero, or with him exactly at the source's x, the rumble is the right-hand one.
    rumble(k && k->x > source.x ? "Explode Left" : "Explode Right");
    spawn_explosion(source);
}

double explosion::reach() const {
    return is<explosion_small>() ? 32 : 96;
}

void explosion::on_create() {
    const double h = sprite_height();
    for (const auto& [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
        // All four orbs start from one point and differ only in their tween. With a reach of 96
        // the third direction, (-1, 0), gives a relative move of (-96, 0). OutBack carries an orb
        // a little past that point before it settles.
        auto* orb = rt::world().create_on_layer<explosion_orb>(x + h / 2 - 48, y + h / 2 - 48, "Instances");
        orb->depth = 0;
        rt::TweenSpec spec;
        spec.kind = rt::TweenKind::XY;
        spec.curve = rt::Ease::OutBack;
        spec.frames = 36;
        spec.relative = true;
        spec.to1 = dx * reach();
        spec.to2 = dy * reach();
        // An orb ends where its flight does.
        spec.on_end = [orb = rt::Ref<rt::Entity>(orb)] {
            // The callback holds a Ref instead of the raw pointer, so an orb that has gone by then
            // is skipped.
            if (rt::Entity* o = orb.get()) o->destroy();
        };
        rt::world().tweens().start(*orb, spec);
    }
}

void explosion::on_step() {
    // With 10 images this waits for image_index to reach 9, so the smoke comes as the last image
    // starts, and destroy() below makes it happen once.
    if (image_index < image_number() - 1) return;
    const double cx = x + sprite_width() / 2, cy = y + sprite_height() / 2;
    rt::Random& r = rt::world().random();
    for (int i = 0; i < 6; ++i) {
        // For a centre at 100 the draw is 68 to 132, and the puff's corner lands on 60 to 124.
        const double px = r.irandom_range(int(cx - 32), int(cx + 32)) - 8;
        const double py = r.irandom_range(int(cy - 32), int(cy + 32)) - 8;
        spawn_puff(px, py, depth, puff_smoke_sprite);
    }
    destroy();
}

// --- the exploding crate's fuse and blast ------------------------------------------------------------------

void exploding_crate::burn_fuse() {
    // Any move off its start lights the fuse for good.
    if (x != start_x && !detonate) {
        // The flag keeps the flash alarm from being armed again on later frames, even if the crate
        // comes back to start_x. Only x is compared, so a purely vertical move lights nothing.
        detonate = true;
        alarm[al_fuse_flash] = 6;
    }
    if (detonate && fuse > 0) --fuse;
}

// Flash and unflash arm each other until the fuse is at 60 or less when a flash ends; then the
// crate bursts, so the fuse need not reach 0. With 200 left the next flash comes after 20 frames,
// with 100 left after 10. Each flash lasts 12 frames.
void exploding_crate::on_alarm(int n) {
    switch (n) {
    case al_fuse_flash:
        if (!detonate) break;
        sprite_index = rt::sprites().require(exploding_crate_flash_sprite);
        play_effect(alarm_sound);
        alarm[al_fuse_unflash] = 12;
        break;
    case al_fuse_unflash:
        sprite_index = rt::sprites().require(exploding_crate_sprite);
        if (fuse > 60) {
            // The flashes come faster as the fuse burns down.
            alarm[al_fuse_flash] = fuse * 0.1;
            if (fuse < 180 && !smoke) {
                // The flag lets the smoke alarm be started once; from then on that alarm rearms
                // itself every 6 frames.
                smoke = true;
                alarm[al_smoke] = 6;
            }
        } else {
            blast();
        }
        break;
    case al_smoke: {
        if (!smoke) break;
        rt::Random& r = rt::world().random();
        const double cx = x + sprite_width() / 2;
        for (int i = 0; i < 8; ++i)
            spawn_puff(r.irandom_range(int(cx - 32), int(cx + 16)), y, depth - 1, puff_smoke_sprite,
                       PuffMove{0, -double(r.irandom_range(16, 32))});
        alarm[al_smoke] = 6;
        break;
    }
    default:
        crate_base::on_alarm(n);
    }
}

// destroy() comes last because the debris and the effects are placed from this crate.
void exploding_crate::blast() {
    smoke = detonate = false;
    fuse = startfuse;
    throw_debris(*this, DebrisLook::exploding, true);
    play_effect(crate_break_sound);
    blast_effects(*this);
    // The replacement goes to where the crate started, not to where it burst. With dont_restore
    // set, nothing comes back.
    if (!dont_restore) rt::world().create<exploding_crate_generator>(start_x, start_y, depth);
    destroy();
}

// A barrel gets the full blast with explosion, shake and rumble when it is destroyed; other crates
// only get the breaking sound.
void exploding_crate::on_destroy() {
    const bool barrel = boss14_barrel;
    throw_debris(*this, barrel ? DebrisLook::barrel : DebrisLook::exploding, false);
    if (barrel)
        blast_effects(*this);
    else
        play_effect(crate_break_sound);
}

// --- the ground bomb -----------------------------------------------------------------------------------

void bomb_ground::on_collision(rt::Entity&) {
    // Each frame of contact puts the crumble off again.
    flash_white = true;
    // The bomb goes six frames after the last contact, not the first. It stays white until then,
    // since flash_white is not cleared here.
    alarm[al_crumble] = 6;
}

void bomb_ground::on_alarm(int n) {
    if (n != al_crumble) return;
    play_effect(crumble_sound);
    corner_puffs(*this, puff_smoke_sprite);
    destroy();
}

void bomb_ground::on_draw(rt::Canvas& c) {
    if (!flash_white) {
        draw_self(c);
        return;
    }
    c.draw_sprite_silhouette(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                             image_alpha);
}

// --- the exploding crate's replacement -------------------------------------------------------------------

void exploding_crate_generator::on_create() {
    alarm[al_flash] = 120;
}

void exploding_crate_generator::on_alarm(int n) {
    if (n == al_flash) {
        flash = true;
        alarm[al_allow] = 30;
    } else if (n == al_allow) {
        can_create = true;
    }
}

void exploding_crate_generator::on_step() {
    const rt::Entity* k = current_hero();
    // Measured sideways only, from the generator's middle. Without a hero it is 0, which fails the
    // distance test in on_end_step, so the crate waits for one.
    x_distance = k ? std::fabs(k->x - (x + sprite_width() / 2)) : 0;
}

void exploding_crate_generator::on_draw(rt::Canvas& c) {
    if (show) draw_self(c);
}

void exploding_crate_generator::on_end_step() {
    // The blinking counts frames of play, drawn or not.
    if (!flash) return;
    // Four frames shown, four hidden.
    if (++pacer < 4) return;
    pacer = 0;
    show = !show;
    // Tested right after the toggle, so the generator can only go at the moment its image appears,
    // once every eight frames. A hero 40 px away at that moment holds the crate back until a later
    // blink.
    if (show && can_create && x_distance > 50) destroy();
}

void exploding_crate_generator::on_destroy() {
    // Destroying the generator is what brings the crate back, so any other cause of its
    // destruction does so too.
    rt::world().create<exploding_crate>(x, y, depth);
}

// --- the huge fake crate -------------------------------------------------------------------------------

void huge_fake_crate::on_create() {
    // The flag is switched off during the base creation and put back afterwards, so the level's
    // value still decides below whether the three springs are made.
    const bool springs = has_spring;
    has_spring = false; // its springs are its own three
    crate_base::on_create();
    has_spring = springs;
    // The base creation can end with the crate destroyed, and then no springs may be made for it.
    if (!has_spring || !alive()) return;
    rt::Ref<rt::Entity>* slots[] = {&spring1, &spring2, &spring3};
    for (auto* slot : slots) {
        // This position is only a start; on_end_step spreads the three along the top.
        auto* s = rt::world().create<big_spring>(x, y - 32, depth);
        s->can_hit_big_boy = false;
        *slot = s;
    }
}

void huge_fake_crate::on_end_step() {
    rt::Entity *a = spring1.get(), *b = spring2.get(), *c = spring3.get();
    // Also covers a crate without springs, whose Refs are empty. If one of the three is gone, the
    // others are no longer moved.
    if (!a || !b || !c) return;
    // The outer springs keep 8 px from the edges. For a crate at x 100, 192 px wide, with 48 px
    // springs, they stand at 108, 172 and 236.
    a->x = x + 8;
    b->x = x + sprite_width() / 2 - b->sprite_width() / 2;
    c->x = x + sprite_width() - (c->sprite_width() + 8);
    for (rt::Entity* s : {a, b, c})
        s->y = y - s->sprite_height();
}
