/*
 * Runs the cart as a chain of alarms and picture changes. The shot alarm starts the leap picture,
 * the end of that picture fires the sausage, and the end of the shoot picture returns to idle, so
 * the picture shown doubles as the state. A crate that lands on the cart starts a second chain:
 * hurt, slide out, swap sides, slide in, settle. `hurt` holds back the shots until that chain is
 * over. The settled boss and a missed crate both call raise_boss11_buttons, which brings up the
 * buttons for the next try.
 */
#include "bosses/boss11.h"

#include "bosses/boss_boundaries.h"
#include "bosses/boss_button.h"
#include "enemies/enemy_toolkit.h"
#include "hazards/mechanism_fx.h"
#include "objects/platform1.h"
#include "player/camera.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/crate_kinds.h"
#include "shared/games.h"
#include "shared/hazards.h"
#include "shared/speed_units.h"
#include "shared/walls.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName idle_left("boss11_idle_left"), idle_right("boss11_idle_right"),
    leap_left("boss11_leap_left"), leap_right("boss11_leap_right"), shoot_left("boss11_shoot_left"),
    shoot_right("boss11_shoot_right"), hurt_left("boss11_hurt_left"), hurt_right("boss11_hurt_right"),
    sausage_left("big_sausage_left"), sausage_right("big_sausage_right");
const rt::SoundName shot_sound("sausage_shot"), big_thud_sound("big_thud"), scream_sound("boss_voice_a_high"),
    splat_sound("splat");

constexpr double sausage_speed = 32; // speed units
constexpr double side_shift = 160;   // its spot, inside the marker of its side
constexpr double barrier_slide = 128;

BossSettings boss11_settings() {
    BossSettings s;
    s.game = BossGame::third;
    s.number = 11;
    s.health = s.hard_health = 3;
    return s;
}

// The barriers of one set slide 128 px one way over 12 steps.
void slide_barriers(bool set_left, double dir) {
    // The move is relative to where a barrier stands, so a second call with the same dir adds
    // another 128 px, and dir -1 after dir 1 takes the set back.
    rt::World& w = rt::world();
    for (boss11_barrier* b : w.all<boss11_barrier>())
        if (b->left == set_left) w.tweens().x_by(*b, barrier_slide * dir, 12, rt::Ease::InOutQuad);
}

const kibbet_contact contact_boss11 = kibbet_contact::with<boss11>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(boss11, boss_frame) {
    t.sprite("boss11_idle_right");
    t.collides<big_crate>();
    t.field("left", &boss11::left, false); // read by the code-11 buttons
}
RT_TYPE(big_sausage, hazards) {
    t.sprite("big_sausage_right");
}
RT_TYPE(boss11_crate_generator, rt::Entity) {
    t.sprite("boss11_crate_generator");
}
RT_TYPE(boss11_crate_destroy, rt::Entity) {
    t.sprite("boss11_crate_destroy");
    t.collides<big_crate>();
}
RT_TYPE(boss11_barrier, walls) {
    t.sprite("boss11_barrier");
    t.field("left", &boss11_barrier::left, false);
}
RT_TYPE(boss11_dead, k3_boss_corpse) {
    t.sprite("boss11_dead");
}
RT_TYPE(boss11_gibs, boss_gib) {
    t.sprite("boss11_gibs");
}

boss11::boss11() : boss_frame(boss11_settings()) {}

void boss11::on_create() {
    boss_frame::on_create();
    // Filled by position: the order must match the members of Pictures, since a swapped pair would
    // still compile.
    pics = {rt::sprites().require(idle_left),    rt::sprites().require(idle_right),
            rt::sprites().require(leap_left),    rt::sprites().require(leap_right),
            rt::sprites().require(shoot_left),   rt::sprites().require(shoot_right),
            rt::sprites().require(hurt_left),    rt::sprites().require(hurt_right),
            rt::sprites().require(sausage_left), rt::sprites().require(sausage_right)};
    rt::World& w = rt::world();
    // A missing marker leaves its value at 0, and the slides of al_leave and al_come_in would then
    // use x 0.
    if (const auto* m = w.first<boss_boundary_left>()) marker_left = m->x;
    if (const auto* m = w.first<boss_boundary_right>()) marker_right = m->x;
    sprite_index = idle();
}

void boss11::on_fight_start() {
    // 4 s * 60 = 240 steps, so the first shot needs the same wait as the later ones.
    alarm[al_shot] = frequency * 60;
}

void boss11::on_step() {
    frame_step();
}

// The leap ends in the shot; the shot ends in the idle picture.
void boss11::on_animation_end() {
    if (!go) return;
    // A hit during the leap swaps in the hurt picture, so this test fails and that leap fires
    // nothing.
    if (sprite_index == pics.leap_left || sprite_index == pics.leap_right) {
        sprite_index = left ? pics.shoot_left : pics.shoot_right;
        image_index = 0;
        fire_sausage();
    } else if (sprite_index == pics.shoot_left || sprite_index == pics.shoot_right) {
        sprite_index = idle();
        image_index = 0;
    }
}

void boss11::fire_sausage() {
    rt::World& w = rt::world();
    // Facing left it starts 6 px in from x, facing right 156 px in from the image's right side: x
    // 100 and a width of 300 give 244.
    const double sx = left ? x + 6 : x + sprite_width() - 156;
    auto* s = w.create_on_layer<big_sausage>(sx, y + 44, "FrontTop");
    s->hspeed = (left ? -sausage_speed : sausage_speed) * speed_unit;
    s->sprite_index = left ? pics.sausage_left : pics.sausage_right;
}

// Any crate is smashed; only a boss that is not hurt takes the hit (before the fight too).
void boss11::on_collision(rt::Entity& other) {
    if (!other.is<big_crate>() || dead) return;
    other.destroy();
    take_hit();
}

// `left` still names the old side here, since al_come_in flips it 84 steps later; barriers,
// picture and exit all follow the side where the hit came. The chain is 60 steps of hurt picture,
// 24 out and 24 in.
void boss11::hurt_reaction() {
    shake_camera(2.6);
    // The second barrier set: the one the buttons did not slide.
    if (!left)
        slide_barriers(false, -1);
    else
        slide_barriers(true, 1);
    sprite_index = left ? pics.hurt_left : pics.hurt_right;
    play_effect(big_thud_sound);
    play_effect(scream_sound);
    sided_rumble("Big Thud");
    alarm[al_leave] = 60;
}

void boss11::defeat() {
    hspeed = 0;
    // From here on_collision leaves crates alone.
    dead = true;
    stop_theme();
    sink_boss_buttons();
    rt::world().create<boss11_dead>(x, y, depth);
    play_effect(big_thud_sound);
    play_effect(scream_sound);
    destroy();
    shake_camera(2.6);
}

void boss11::boss_alarm(int n) {
    rt::World& w = rt::world();
    switch (n) {
    case al_shot:
        // Re-armed before the checks, so a shot that is skipped is lost but the beat goes on: hurt
        // at step 240, the cart tries again at 480.
        alarm[al_shot] = frequency * 60;
        if (!go || hurt || sprite_index != idle()) break;
        sprite_index = left ? pics.leap_left : pics.leap_right;
        image_index = 0;
        if (!global.sound_disabled) alarm[al_shot_sound] = 6;
        break;
    case al_shot_sound:
        play_effect(shot_sound);
        break;
    case al_leave:
        sprite_index = idle();
        // It goes out on the side it sits on, so this must come before `left` flips.
        w.tweens().x_to(*this, left ? marker_right : marker_left, 24, rt::Ease::InOutQuad);
        // As long as the slide, so the jump to the other marker happens when this one has ended.
        alarm[al_come_in] = 24;
        break;
    case al_come_in:
        // With markers at 100 and 1000, a cart that left at 1000 now has `left` false, is put at
        // 100 and slides in to 260.
        left = !left;
        x = left ? marker_right : marker_left;
        w.tweens().x_by(*this, left ? -side_shift : side_shift, 24, rt::Ease::InOutQuad);
        sprite_index = idle();
        alarm[al_settled] = 24;
        break;
    case al_settled:
        hurt = false;
        raise_boss11_buttons(left);
        // `left` flips with each hit, so these shifts alternate between 32 and -32 px and the
        // platforms swing between two places.
        for (platform1_left* p : w.all<platform1_left>())
            w.tweens().x_by(*p, left ? 32 : -32, 24, rt::Ease::InOutQuad);
        for (platform1_right* p : w.all<platform1_right>())
            w.tweens().x_by(*p, left ? 32 : -32, 24, rt::Ease::InOutQuad);
        break;
    default:
        break;
    }
}

void raise_boss11_buttons(bool boss_left) {
    rt::World& w = rt::world();
    for (boss_button* b : w.all<boss_button>()) {
        if (b->left == boss_left || !b->hide) continue;
        w.tweens().y_by(*b, -32, 24, rt::Ease::InOutQuad);
        b->sprite_index = b->up_id;
        b->last = false;
        b->alarm[boss_button::al_rearm] = 24;
    }
}

// --- the sausage ------------------------------------------------------------------------------------------

void big_sausage::on_create() {
    tiles = enemy::collision_layer();
    // A rate from 0.70 to 1.30, drawn once for each sausage.
    image_speed = rt::world().random().irandom_range(70, 130) * 0.01;
}

void big_sausage::on_step() {
    const rt::Box b = box();
    // The front edge after the coming step: with the right side at 500 and hspeed 8 it tests x
    // 508, so the sausage stops before it enters the tile.
    const double lead = (hspeed > 0 ? b.right : b.left) + hspeed;
    if (!dead && (enemy::solid(tiles, lead, b.top) || enemy::solid(tiles, lead, b.bottom))) {
        // Keeps the impact from running again on later steps, which would set al_drop back to 6
        // each time, and makes on_user ignore a burst.
        dead = true;
        hspeed = 0;
        image_speed = 0;
        shake_camera(0.7);
        play_effect(big_thud_sound);
        enemy::sided_rumble("Big Thud", *this);
        alarm[al_drop] = 6;
        return;
    }
    // Gone past the room's sides without meeting a tile: removed.
    enemy::remove_if_out_of_room(*this);
}

void big_sausage::on_alarm(int n) {
    if (n == al_drop) {
        // The bottom of the view is read once, when the drop starts.
        rt::world().tweens().y_to(*this, global.cameray + global.screen_height, 30, rt::Ease::InQuad);
        // Six steps longer than the 30-step drop, so it has reached its end before it is removed.
        alarm[al_gone] = 36;
    } else if (n == al_gone) {
        destroy();
    }
}

void big_sausage::on_user(int n) {
    if (n != ev_burst_big_sausage || dead) return;
    dead = true;
    enemy::splat(*this, splat_sound);
}

// --- the arena's pieces -----------------------------------------------------------------------------------

void boss11_crate_generator::on_alarm(int n) {
    if (n != 0) return;
    auto* c = rt::world().create<big_crate>(x, y, depth);
    c->non_stick = true;
}

void boss11_crate_destroy::on_collision(rt::Entity& other) {
    if (!other.is<big_crate>()) return;
    other.destroy();
    // With no boss in the room this stays false, and the sunk buttons whose `left` is true rise.
    bool boss_left = false;
    if (const boss11* b = rt::world().first<boss11>()) boss_left = b->left;
    raise_boss11_buttons(boss_left);
}

// --- the corpse and its gibs ------------------------------------------------------------------------------

const rt::TypeInfo& boss11_dead::gib_type() const {
    return rt::type_of<boss11_gibs>();
}
