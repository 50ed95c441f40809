/*
 * Runs a can from its patrol to its blast, and then the bits it leaves. Each step moves the can
 * and measures the hero's distance until light_fuse() sets detonate; from there the alarms alone
 * carry it on, al_fuse to al_blast to blast(). The dirt alarm ticks from creation but throws
 * nothing before the fuse. The bits live on by themselves, bouncing until a timer or a tile ends
 * them.
 */
#include "enemies/suspicious_soda.h"

#include "objects/explosions.h"
#include "player/hero.h"
#include "runtime/canvas.h"
#include "runtime/names.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

namespace {
const rt::SpriteName walk_left("suspicious_soda_walk_left"), walk_right("suspicious_soda_walk_right");
const rt::SpriteName idle_left("suspicious_soda_idle_left"), idle_right("suspicious_soda_idle_right");
const rt::SpriteName det_left("suspicious_soda_detonate_left"), det_right("suspicious_soda_detonate_right");
const rt::SpriteName explode_sprite("suspicious_soda_explode");
const rt::SpriteName bit1("soda_bits1"), bit2("soda_bits2"), bit3("soda_bits3"), bit4("soda_bits4");
const rt::SpriteName puff_dirt_sprite("puff_dirt");
const rt::SoundName fizz_sound("fizz"), metal_bounce_sound("metal_bounce");

rt::Random& dice() {
    return rt::world().random();
}
} // namespace

RT_TYPE(suspicious_soda, ledge_walker) {
    t.sprite("suspicious_soda_walk_left");
    t.field("face_left", &ledge_walker::face_left, false);
    t.field("has_spring", &ledge_walker::has_spring, false);
    t.field("walk_speed", &ledge_walker::walk_speed, 8.0);
    t.field("left_idle", &suspicious_soda::left_idle, false);
    t.field("right_idle", &suspicious_soda::right_idle, false);
    t.field("floater", &suspicious_soda::floater, false);
}
RT_TYPE(soda_bits, rt::Entity) {
    t.sprite("soda_bits1");
}

// --- the can -----------------------------------------------------------------------------------------------

double suspicious_soda::speed_factor() const {
    return global.hard_mode ? 2 : 1;
}

void suspicious_soda::on_create() {
    rt::SpriteTable& table = rt::sprites();
    pics.walk_left = table.require(walk_left);
    pics.walk_right = table.require(walk_right);
    detonate_left = table.require(det_left);
    detonate_right = table.require(det_right);
    ledge_walker::on_create();
    // These looks are shown after the base has set itself up. left_idle wins if both are set, and
    // face_left is brought into line because light_fuse() picks its look by it.
    if (left_idle) {
        show(table.require(idle_left), true);
        face_left = true;
    } else if (right_idle) {
        show(table.require(idle_right), true);
        face_left = false;
    }
    alarm[al_dirt] = 6;
    if (floater) alarm[al_hover] = 1;
    // Drawn for every can, though on_step turns floaters alone. A draw of 0 gives a floater that
    // hangs straight.
    turning_speed = dice().irandom_range(-50, 50);
}

void suspicious_soda::on_step() {
    // At the largest draw, 50, this adds 0.87 degrees a step. It stands before the detonate test,
    // so a floater keeps spinning while its fuse burns.
    if (floater && turning_speed != 0) image_angle += turning_speed * 0.0174;
    if (detonate) return;
    // A floater has no ledge under it: the walk would turn it back every step.
    if (!idle() && !floater) walk();
    // The first step only looks the hero up, so the fuse can be lit from the second step on.
    if (!looked) {
        looked = true;
        dude = current_hero();
        return;
    }
    const rt::Entity* k = dude.get();
    if (!k || !hero_in_play(*k)) return;
    // Measured from the hero's origin to the can's middle, and strictly less: a hero 60 px across
    // and 80 px down is at exactly 100, which leaves a walker quiet but sets off a floater, whose
    // reach is 150.
    if (std::hypot(k->x - middle_x(), k->y - middle_y()) < reach()) light_fuse();
}

// Runs once per can, since on_step returns early when detonate is set. hspeed has to be cleared
// here because walk() is no longer called to govern it.
void suspicious_soda::light_fuse() {
    detonate = true;
    fizz_voice = play_effect(fizz_sound);
    hspeed = 0;
    show(face_left ? detonate_left : detonate_right, true);
    alarm[al_fuse] = global.hard_mode ? 24 : 48;
}

void suspicious_soda::on_alarm(int n) {
    switch (n) {
    case al_dirt:
        // Re-armed before the test, so the tick keeps going while the can is still unlit.
        alarm[al_dirt] = 6;
        if (!detonate) break;
        // More dirt with every tick of the fuse.
        for (long i = 0, count = std::lround(detonate_timer / 2.0); i < count; ++i) {
            const int mx = static_cast<int>(std::floor(middle_x()));
            // lround takes halves upwards, so successive ticks throw 0, 1, 1, 2, 2, 3, 3 puffs and
            // so on.
            const double px = dice().irandom_range(mx - 16, mx);
            const double py = floater ? middle_y() - 8 : double(y);
            const double rise = dice().irandom_range(16, 32);
            spawn_puff(px, py, depth + 1, puff_dirt_sprite, {0, -rise, 18, rt::Ease::OutBack});
        }
        ++detonate_timer;
        break;
    case al_hover:
        // up starts false, so the first move is 12 px down and the next 12 px back. The move takes
        // 24 of the 30 frames, which leaves a rest of 6 at each end.
        rt::world().tweens().y_by(*this, up ? -hover_distance : hover_distance, 24, rt::Ease::InOutQuad);
        up = !up;
        alarm[al_hover] = 30;
        break;
    case al_fuse:
        // Only its own fizz: another can may still be burning its fuse.
        if (fizz_voice != -1) rt::world().audio().stop_voice(fizz_voice);
        fizz_voice = -1;
        show(rt::sprites().require(explode_sprite), true);
        alarm[al_blast] = 6;
        break;
    case al_blast:
        blast();
        break;
    default:
        break;
    }
}

// The explosion centred on the can, four bits flung out diagonally, and the can gone. Its spring stays.
void suspicious_soda::blast() {
    blast_effects(*this);
    const rt::SpriteName* looks[] = {&bit1, &bit2, &bit3, &bit4};
    // Matched by index with the looks above: bit1 goes up and left, bit4 down and right.
    const double speeds[][2] = {{-30, -30}, {30, -30}, {-30, 30}, {30, 30}};
    for (int i = 0; i < 4; ++i) {
        auto* b = rt::world().create<soda_bits>(x - 8, y - 4, depth);
        b->sprite_index = rt::sprites().require(*looks[i]);
        b->hspeed = speeds[i][0] * speed_unit;
        b->vspeed = speeds[i][1] * speed_unit;
    }
    // Comes last, as the bits take their place and depth from the can.
    destroy();
}

// A floater spins about its middle.
void suspicious_soda::on_draw(rt::Canvas& c) {
    if (image_angle == 0) {
        draw_self(c);
        return;
    }
    constexpr double degrees = 3.14159265358979323846 / 180;
    // The sprite is drawn from its top left corner, so turning it about the middle means moving
    // that corner too. At 90 degrees the cosine is 0 and the sine 1: the corner lands hh left of
    // the middle and hw below it, where the bottom left was.
    const double a = image_angle * degrees, hw = sprite_width() / 2, hh = sprite_height() / 2;
    // The corner that is the origin, turned about the middle (angles counter-clockwise, y down).
    const double ox = middle_x() + (-hw) * std::cos(a) + (-hh) * std::sin(a);
    const double oy = middle_y() - (-hw) * std::sin(a) + (-hh) * std::cos(a);
    c.draw_sprite_ext(sprite_index, image_index, ox, oy, image_xscale, image_yscale, image_angle, image_blend,
                      image_alpha);
}

// --- the bits ----------------------------------------------------------------------------------------------

void soda_bits::on_create() {
    tiles = enemy::collision_layer();
    gravity_speed = dice().irandom_range(28, 48);
    alarm[al_times_up] = 60;
}

void soda_bits::on_alarm(int n) {
    // Only a mark: a bit in the air flies on until on_step finds ground under it.
    if (n == al_times_up) times_up = true;
}

void soda_bits::on_step() {
    // Tested only while falling, so a bit that has just bounced is not caught again on its way up.
    // The reach is this step's fall rounded up, plus one pixel.
    if (vspeed > 0 && enemy::floor_below(tiles, box(), std::ceil(vspeed) + 1)) {
        if (times_up) return user_event(ev_splat);
        // The new speed is drawn afresh and owes nothing to the fall, so the bounces do not die
        // down.
        vspeed = dice().irandom_range(-64, -50) * speed_unit;
        play_effect(metal_bounce_sound);
    }
    // A tile ahead ends the bit at once, whether or not its time is up.
    if (enemy::tile_ahead(tiles, box(), hspeed)) return user_event(ev_splat);
    enemy::fall(*this, 2, gravity_speed);
    enemy::remove_if_out_of_room(*this);
}

void soda_bits::on_user(int n) {
    if (n != ev_splat || dead) return;
    dead = true;
    enemy::splat(*this, metal_bounce_sound, false);
}
