/*
 * Drives the fight as a chain of alarms: a swoop tweens two carrier entities, the end step copies
 * their coordinates onto the boss, and the arrival alarm turns it round and returns it to the idle
 * pose that the shot timer waits for. A hit starts the chain again through hurt_reaction. The
 * pose, set through show, decides whether a shot may start and what the end of an animation does.
 * At defeat a corpse takes the boss's place, and its removal takes the carriers along.
 */
#include "bosses/k4_boss3.h"

#include "bosses/boss_boundaries.h"
#include "enemies/enemy_toolkit.h"
#include "objects/cannons.h"
#include "objects/explosions.h"
#include "player/kibbet_contact.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/shell.h"

namespace {
const rt::SoundName bounce_sound("bounce"), cannon_sound("cannon"), explosion_sound("explosion");
const rt::SpriteName idle_l("k4_boss3_idle_left"), idle_r("k4_boss3_idle_right"),
    jump_l("k4_boss3_jump_left"), jump_r("k4_boss3_jump_right"), shoot_l("k4_boss3_shoot_left"),
    shoot_r("k4_boss3_shoot_right"), hurt_l("k4_boss3_hurt_left"), hurt_r("k4_boss3_hurt_right"),
    gib_cog("k4_boss3_gibs_2");
const rt::SpriteName ball_left("cannon_ball_left"), ball_right("cannon_ball_right"), smoke("puff_smoke");
constexpr double ball_speed = 20;        // speed units
// Four hits bring the interval from 2.2 down to 2.2 - 4 * 0.45 = 0.4 seconds.
constexpr double quicker_per_hit = 0.45; // seconds off the shot interval

BossSettings k4_boss3_settings() {
    BossSettings s;
    s.game = BossGame::fourth;
    s.number = 3;
    s.health = 5;
    s.hard_health = 5;
    s.flash_alarm = k4_boss3::al_flash;
    s.hit_shake = 2.6;
    s.hit_rumble = true;
    return s;
}
} // namespace

RT_TYPE(k4_boss3, boss_frame) {
    t.sprite("k4_boss3_idle_right");
    t.collides<explosion>();
}
RT_TYPE(k4_boss3_dead, k4_boss_corpse) {
    t.sprite("k4_boss3_dead");
}
RT_TYPE(k4_boss3_gibs, boss_gib) {
    t.sprite("k4_boss3_gibs");
}

namespace {
const kibbet_contact contact_k4_boss3 = kibbet_contact::with<k4_boss3>(&boss_frame::touch_hero);
} // namespace

k4_boss3::k4_boss3() : boss_frame(k4_boss3_settings()) {}

void k4_boss3::on_create() {
    boss_frame::on_create();
    const auto two = [](Set& s, const rt::SpriteName& l, const rt::SpriteName& r) {
        s.left = rt::sprites().require(l);
        s.right = rt::sprites().require(r);
    };
    two(idle, idle_l, idle_r);
    two(jump, jump_l, jump_r);
    two(shoot, shoot_l, shoot_r);
    two(hurt_set, hurt_l, hurt_r);
    // show reads the sets filled just above; called earlier it would put no_sprite on the boss.
    show(Pose::idle, left);
    rt::World& w = rt::world();
    boundary_left = w.first<boss_boundary_left>();
    boundary_right = w.first<boss_boundary_right>();
    // The carriers start where the boss stands, so copying their coordinates leaves it in place
    // until a swoop moves them.
    xtweener = w.create<swoop_tweener>(x, y, depth);
    ytweener = w.create<swoop_tweener>(x, y, depth);
}

void k4_boss3::on_step() {
    frame_step();
}

void k4_boss3::on_fight_start() {
    alarm[al_swoop] = 6;
}

void k4_boss3::on_destroy() {
    // Its carriers go with it.
    if (swoop_tweener* t = xtweener.get()) t->destroy();
    if (swoop_tweener* t = ytweener.get()) t->destroy();
}

// Restarts the animation even when the pose is unchanged; the speed of 1 undoes the freeze that a
// finished jump leaves.
void k4_boss3::show(Pose p, bool facing_left) {
    const Set& s = p == Pose::idle ? idle : p == Pose::jump ? jump : p == Pose::shoot ? shoot : hurt_set;
    pose = p;
    sprite_index = facing_left ? s.left : s.right;
    image_index = 0;
    image_speed = 1;
}

void k4_boss3::on_end_step() {
    // While the carriers live, a value written straight to x or y is lost here: to move the boss,
    // move them.
    if (swoop_tweener* t = xtweener.get()) x = t->x;
    if (swoop_tweener* t = ytweener.get()) y = t->y;
}

void k4_boss3::on_animation_end() {
    if (pose == Pose::jump) {
        image_index = image_number() - 1; // held while it flies
        image_speed = 0;
    } else if (pose == Pose::shoot) {
        show(Pose::idle, left);
    }
}

// Here left names the side to fly to as well as the facing. It starts false, so the first swoop
// goes to the right marker and the arrival then turns the boss to the left. Without a marker its
// tween is skipped, but the alarms still run.
void k4_boss3::swoop() {
    rt::TweenService& tw = rt::world().tweens();
    swoop_tweener* tx = xtweener.get();
    swoop_tweener* ty = ytweener.get();
    const rt::Entity* target = left ? boundary_left.get() : boundary_right.get();
    show(Pose::jump, left);
    if (tx && target) tw.x_to(*tx, target->x, 60, rt::Ease::InOutQuad, 6);
    // The right marker's y is the top of the arc and the left marker's y, used in al_top, is the
    // landing height, whichever way it flies.
    if (ty && boundary_right) tw.y_to(*ty, boundary_right->y, 30, rt::Ease::OutQuad, 6);
    alarm[al_take_off] = 6;
    alarm[al_shot] = 6;
    // The tweens wait 6 frames, so the rise ends at 6 + 30 = 36; al_arrive adds 30 more, which
    // makes the 66 at which the 60-frame sideways tween ends.
    alarm[al_top] = 36;
}

void k4_boss3::fire() {
    play_effect(cannon_sound);
    // The two offsets mirror each other for a ball 32 pixels wide: on a 200-pixel sprite it spans
    // 62 to 94 facing left and 106 to 138 facing right.
    const double bx = left ? x + 62 : x + sprite_width() - 94, by = y + 102;
    auto* ball = rt::world().create<cannon_ball>(bx, by, depth - 1);
    ball->sprite_index = rt::sprites().require(left ? ball_left : ball_right);
    ball->hspeed = (left ? -ball_speed : ball_speed) * speed_unit;
    const double d = left ? -48 : 48;
    for (const double dy : {0.0, -48.0, 48.0})
        spawn_puff(bx + 16, by + 16, depth - 2, smoke, {d, dy, 18, rt::Ease::OutBack});
}

void k4_boss3::boss_alarm(int n) {
    switch (n) {
    case al_shot:
        // Rearmed before the test, so a shot refused in mid-swoop waits a whole interval instead
        // of ending the timer.
        alarm[al_shot] = rt::frames_of_seconds(frequency);
        if (go && !hurt && pose == Pose::idle) {
            show(Pose::shoot, left);
            alarm[al_fire] = 12;
        }
        break;
    case al_fire:
        fire();
        break;
    case al_take_off:
        play_effect(bounce_sound);
        break;
    case al_swoop:
        swoop();
        break;
    case al_top:
        hurt = false;
        if (swoop_tweener* ty = ytweener.get(); ty && boundary_left)
            rt::world().tweens().y_to(*ty, boundary_left->y, 30, rt::Ease::InQuad);
        alarm[al_arrive] = 30;
        break;
    case al_arrive:
        hurt = false;
        left = !left;
        show(Pose::idle, left);
        break;
    default:
        break;
    }
}

// --- hits
// -----------------------------------------------------------------------------------------------------

void k4_boss3::on_collision(rt::Entity& other) {
    if (!go || !other.is<explosion>()) return;
    // An explosion that take_hit turns down leaves the interval alone.
    if (take_hit()) frequency -= quicker_per_hit;
}

void k4_boss3::hurt_reaction() {
    show(Pose::hurt, left);
    alarm[al_swoop] = 60;
}

void k4_boss3::defeat() {
    hspeed = 0;
    dead = true;
    image_index = 0;
    stop_theme();
    sink_boss_buttons();
    // Its shots still in the air go with the fight, so none meets the hero on his way to the key.
    for (cannon_ball* b : rt::world().all<cannon_ball>().to_vector())
        b->burst_cannon_ball();
    rt::world().create<k4_boss3_dead>(x, y, depth);
    destroy();
}

// --- the corpse
// -----------------------------------------------------------------------------------------------

const rt::TypeInfo& k4_boss3_dead::gib_type() const {
    return rt::type_of<k4_boss3_gibs>();
}

std::string k4_boss3_dead::burst_sound() const {
    return explosion_sound;
}

void k4_boss3_dead::key_point(double& kx, double& ky) const {
    // Both from its width: a square corpse.
    kx = x + sprite_width() / 2 - 16;
    ky = y + sprite_width() / 2 - 16;
}

void k4_boss3_dead::gib_point(double& gx, double& gy) {
    rt::Random& r = rt::world().random();
    // Taking off 32 keeps a 32-pixel piece within the corpse: at x 100 and width 160 the range is
    // 100 to 228.
    gx = r.irandom_range(static_cast<int>(x), static_cast<int>(x + sprite_width()) - 32);
    gy = r.irandom_range(static_cast<int>(y), static_cast<int>(y + sprite_height()) - 32);
}

void k4_boss3_gibs::on_create() {
    boss_gib::on_create();
    if (rt::world().random().irandom_range(0, 2) == 0) sprite_index = rt::sprites().require(gib_cog);
}
