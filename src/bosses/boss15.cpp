/*
 * Runs a walking boss from two sides: on_step() settles its height, turns it at walls and sets its
 * speed, while self-renewing alarms start shots, releases, smoke and chance turns. The picture on
 * show doubles as state, since walking() and turning() just compare sprites, and
 * on_animation_end() leads the turn and shoot pictures back to walking. A shot is a chain,
 * check_shot() to launch() to al_shot_end, held together by `shooting`. An explosion goes through
 * take_hit(), and the landing of a dead boss in on_recover() swaps it and its mask for the corpse,
 * which times its own blasts. The mine stands apart and follows a path.
 */
#include "bosses/boss15.h"

#include "bosses/boss8_heart.h"
#include "bosses/boss_boundaries.h"
#include "bosses/k4_boss4_blast.h"
#include "enemies/enemy_toolkit.h"
#include "objects/explosions.h"
#include "objects/level_effects.h"
#include "player/hero.h"
#include "player/kibbet_contact.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/hurt_area.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SpriteName walk_left_pic("boss15_walk_left"), walk_right_pic("boss15_walk_right"),
    idle_left_pic("boss15_idle_left"), idle_right_pic("boss15_idle_right"),
    shoot_left_pic("boss15_shoot_left"), shoot_right_pic("boss15_shoot_right"),
    hurt_left_pic("boss15_hurt_left"), hurt_right_pic("boss15_hurt_right"),
    turn_to_right_pic("boss15_turn_left_right"), turn_to_left_pic("boss15_turn_right_left");
// In a hole it shows the first game's first boss's falling pictures.
const rt::SpriteName fall_left_pic("boss1_fall_left"), fall_right_pic("boss1_fall_right");
const rt::SpriteName mask_pic("boss15_mask"), mask_shoot_left_pic("boss15_mask_shoot_left"),
    mask_shoot_right_pic("boss15_mask_shoot_right");
const rt::SpriteName torpedo_lit_pic("boss15_torpedo"), trail_pic("puff_small_slow"),
    smoke_pic("puff_smoke2");
const rt::SoundName cannon_sound("cannon"), explosion_sound("explosion"), balloon_pop_sound("balloon_pop");

constexpr double launch_speed = 2.5;    // px per step, before the torpedo homes
constexpr double wind_up_steps = 36;    // from the shot's start to the launch
// A whole shot thus takes 36 + 132 = 168 steps, and walk() holds the boss still for all of them.
constexpr double standing_steps = 132;  // from the launch to the end of the shot
constexpr double release_steps = 90;    // between two releases
constexpr double hop = -50;             // speed units: the knock-back of a hit, and the defeat's
constexpr double look_ahead = 32;       // px ahead of its box where a wall turns it
constexpr double invincible_steps = 60; // after a hit

BossSettings boss15_settings() {
    BossSettings s;
    s.game = BossGame::third;
    s.number = 15;
    s.health = 6;
    s.hard_health = 8;
    s.strict_talk = true;
    s.walker = true;
    s.holes = true;
    return s;
}

// The hero's touch is the frame's business; on_collision() below answers explosions alone.
const kibbet_contact contact_boss15 = kibbet_contact::with<boss15>(&boss_frame::touch_hero);

// Six or three puffs of the second smoke, each at a random whole point within `reach` of (cx, cy) and
// rising a random whole 16 to 32 px over 18 steps.
void smoke_puffs(int count, double cx, double cy, double reach, double depth) {
    rt::Random& r = rt::world().random();
    for (int i = 0; i < count; ++i) {
        const double px = cx + r.irandom_range(-reach, reach), py = cy + r.irandom_range(-reach, reach);
        spawn_puff(px, py, depth, smoke_pic, PuffMove{0, -static_cast<double>(r.irandom_range(16, 32))});
    }
}
} // namespace

RT_TYPE(boss15, boss_frame) {
    t.sprite("boss15_idle_left");
    t.collides<explosion>();
}
RT_TYPE(boss15_mask, rt::Entity) {
    t.sprite("boss15_mask");
}
RT_TYPE(boss15_torpedo, homing_shot) {
    t.sprite("boss15_torpedo_launch");
    t.collides<kibbet>();
    t.collides<boss15>();
}
RT_TYPE(boss15_mine, rt::Entity) {
    t.sprite("boss15_mine");
    path::declare_fields(t);
    t.collides<kibbet>();
}
RT_TYPE(boss15_dead, k3_boss_corpse) {
    t.sprite("boss15_hurt_left");
}
RT_TYPE(boss15_dead_explosion, rt::Entity) {
    t.sprite("boss15_dead_explosion");
}
RT_TYPE(boss15_gibs, boss_splash_gib) {
    t.sprite("boss15_gibs");
    t.collides<hurt_area>();
}

// --- the boss ---------------------------------------------------------------------------------------------

boss15::boss15() : boss_frame(boss15_settings()) {}

void boss15::on_create() {
    boss_frame::on_create();
    rt::SpriteTable& s = rt::sprites();
    walker_pics.walk_left = s.require(walk_left_pic);
    walker_pics.walk_right = s.require(walk_right_pic);
    walker_pics.fall_left = s.require(fall_left_pic);
    walker_pics.fall_right = s.require(fall_right_pic);
    pics = {s.require(idle_left_pic),     s.require(idle_right_pic),  s.require(shoot_left_pic),
            s.require(shoot_right_pic),   s.require(hurt_left_pic),   s.require(hurt_right_pic),
            s.require(turn_to_right_pic), s.require(turn_to_left_pic)};
    walk_speed = 12 - boss_health;
    rt::World& w = rt::world();
    // Without the markers both limits stay 0, and no x is above 0 and below 0 at once, so
    // check_shot() would never start a shot. The right limit gives up the sprite's width because x
    // is the left edge: the whole picture has to be short of the marker.
    if (const auto* m = w.first<boss_boundary_left>()) left_shoot_boundary = m->x;
    if (const auto* m = w.first<boss_boundary_right>()) right_shoot_boundary = m->x - sprite_width();
    // Two in front of the boss leaves room for the torpedo, which launch() puts at depth - 1,
    // between hull and mask.
    auto* m = w.create<boss15_mask>(x, y, depth - 2);
    m->boss = this;
    mask = m;
    // These run from creation, before the fight too, so each handler has its own test: release()
    // wants `go`, check_shot() a walking picture, smoke() and turn_chance() a health below 4.
    alarm[al_smoke] = 12;
    alarm[al_turn_chance] = 60;
    alarm[al_shot_check] = 300;
    alarm[al_release] = 30;
}

bool boss15::walking() const {
    return sprite_index == walker_pics.walk_left || sprite_index == walker_pics.walk_right;
}

bool boss15::turning() const {
    return sprite_index == pics.turn_to_right || sprite_index == pics.turn_to_left;
}

void boss15::on_step() {
    // Worked out anew each step, so a hit speeds it up without further code: 6 speed units at six
    // health, 11 at one, and 4 at the start of hard mode with eight.
    walk_speed = 12 - boss_health;
    frame_step();
    walker_ground_probe();
    walker_land_on_walls();
    walker_settle(); // a hurt landing is the hit's landing (on_recover)
    floor_line();
    // Turning comes before walking, so that a turn begun in this step already stops it in walk().
    turn_at_walls();
    walk();
    walker_holes();
}

// It may rise above its floor line, and falls back to it; it never sinks below it.
void boss15::floor_line() {
    // y grows downward, so this is below the line. At exactly starting_y neither branch runs,
    // which leaves the upward speed of a fresh hit alone.
    if (y > starting_y) {
        y = starting_y;
        vspeed = 0;
        on_ground = true;
    } else if (y < starting_y) {
        // The pull builds up step by step to gravity_speed at most, the cap that defeat() sets for
        // the last fall.
        vspeed = std::min(vspeed + 2 * speed_unit * step_unit, gravity_speed);
    }
}

void boss15::turn_to(bool left) {
    // The facing flips at the start of the turn, not at its end, so on_animation_end() picks the
    // walk picture of the new side.
    face_left = left;
    sprite_index = left ? pics.turn_to_left : pics.turn_to_right;
    image_index = 0;
}

void boss15::turn_at_walls() {
    // A turn in progress needs no test here: face_left has already flipped, so the probe looks
    // away from the wall. This relies on a floor where the two probes, 32 px beyond either side of
    // the box, do not both meet walls; otherwise it would flip again every step.
    if (!go || fall || hurt || dead) return;
    const rt::Box b = box();
    if (face_left && enemy::solid(tiles, b.left - look_ahead, b.bottom - 4))
        turn_to(false);
    else if (!face_left && enemy::solid(tiles, b.right + look_ahead, b.bottom - 4))
        turn_to(true);
}

void boss15::walk() {
    // `shooting` is tested besides the pictures because the walk picture returns as soon as the
    // shoot picture ends, while the boss must stand until al_shot_end.
    if (!go || fall || dead || hurt || shooting || turning()) {
        hspeed = 0;
        return;
    }
    hspeed = (face_left ? -walk_speed : walk_speed) * speed_unit;
}

void boss15::on_animation_end() {
    // The idle picture of the wind-up is not in this list, so it goes on until launch() replaces
    // it.
    if (turning() || sprite_index == pics.shoot_left || sprite_index == pics.shoot_right) {
        sprite_index = face_left ? walker_pics.walk_left : walker_pics.walk_right;
        if (boss15_mask* m = mask.get()) m->sprite_index = m->plain;
    }
}

void boss15::on_fight_start() {
    // From here on walking() can hold, which is what check_shot() waits for.
    sprite_index = walker_pics.walk_left;
}

// Its own alarms take the numbers of the frame's turn images; the frame keeps the ground grace, the drop
// into a hole, the entry, the start and the flash.
void boss15::on_alarm(int n) {
    // A number the frame claims ends here and does not reach boss_alarm(), so new alarms of this
    // class must keep clear of the frame's.
    if (frame_alarm(n)) return;
    if (n == al_ground_amnesty || n == al_drop) {
        walker_alarm(n);
        return;
    }
    boss_alarm(n);
}

void boss15::boss_alarm(int n) {
    switch (n) {
    case al_smoke:
        alarm[al_smoke] = 12;
        smoke();
        break;
    case al_invincible_end:
        invincible = false;
        break;
    case al_turn_chance:
        alarm[al_turn_chance] = 60;
        turn_chance();
        break;
    case al_shot_check:
        check_shot();
        // Renewed whether or not a shot began, so a refused check costs a full interval: 360.1
        // steps at six health, 60.1 at one. The latter is shorter than a shot, and checks that
        // fall inside one are refused by `shooting`.
        alarm[al_shot_check] = 0.1 + boss_health * 60;
        break;
    case al_launch:
        launch();
        break;
    case al_shot_end:
        shooting = false;
        break;
    case al_release:
        alarm[al_release] = release_steps;
        release();
        break;
    default:
        break;
    }
}

void boss15::check_shot() {
    // The limits are strict. The walking test also rules out a shot in the middle of a turn.
    if (!(x > left_shoot_boundary && x < right_shoot_boundary) || shooting || hurt || !walking()) return;
    shooting = true;
    sprite_index = face_left ? pics.idle_left : pics.idle_right;
    image_index = 0;
    // From here the chain has to run through: al_shot_end is armed in launch() and is the one
    // place that clears `shooting`. If al_launch were cancelled alone, the boss would stand still
    // for good.
    alarm[al_launch] = wind_up_steps;
}

void boss15::launch() {
    play_effect(cannon_sound);
    // The side is read now and not at the wind-up's start, so a chance turn within those 36 steps
    // sends the torpedo the new way.
    sprite_index = face_left ? pics.shoot_left : pics.shoot_right;
    image_index = 0;
    if (boss15_mask* m = mask.get()) {
        m->sprite_index = rt::sprites().require(face_left ? mask_shoot_left_pic : mask_shoot_right_pic);
        // Both pictures restart at frame 0 so that hull and mask play together.
        m->image_index = 0;
    }
    const double tx = face_left ? x + 64 : x + sprite_width() - 80, ty = y + sprite_height() / 2 + 22;
    auto* t = rt::world().create<boss15_torpedo>(tx, ty, depth - 1);
    t->motion_set(face_left ? 180 : 0, launch_speed);
    // The torpedo's picture lies a quarter turn off its direction: flying left, 180 becomes 90;
    // flying right, 0 becomes -90.
    t->image_angle = t->direction() - 90;
    torpedo = t;
    alarm[al_shot_end] = standing_steps;
}

// A heart balloon rises behind it; one time in sixteen a bubble.
void boss15::release() {
    if (!go || hurt) return;
    rt::World& w = rt::world();
    rt::Random& r = w.random();
    // Facing left, behind is to the right, hence the positive offset.
    const double behind = face_left ? 80 : -80;
    const double rx = x + sprite_width() / 2 - 19 + behind, ry = y + sprite_height() / 2 + 42;
    rt::Entity* e;
    if (r.irandom_range(1, 16) != 1) {
        auto* h = w.create<boss8_heart>(rx, ry, depth - 1);
        h->released = true;
        e = h;
    } else {
        e = spawn_bubble(rx, ry, depth - 1);
    }
    // Set after the branch so that heart and bubble rise alike, at 10 to 20 speed units; negative
    // is up.
    e->vspeed = r.irandom_range(-20, -10) * speed_unit;
}

void boss15::smoke() {
    if (boss_health >= 4) return;
    smoke_puffs(6, x - 8 + sprite_width() / 2, y - 8 + sprite_height() / 2, 32, depth - 1);
}

void boss15::turn_chance() {
    if (boss_health >= 4) return;
    // One chance in four every 60 steps makes a try about once in 240 steps, and it changes
    // nothing if the hero is already on the side it faces.
    if (rt::world().random().irandom_range(1, 4) != 1) return;
    const rt::Entity* k = dude.get();
    // The reference to the hero can be empty, and then there is no side to turn to.
    if (!k) return;
    if (face_left && k->x > x)
        turn_to(false);
    else if (!face_left && k->x < x)
        turn_to(true);
}

// --- hits -------------------------------------------------------------------------------------------------

// Any explosion, before the fight too; `invincible` keeps a second blast within 60 steps from counting.
void boss15::on_collision(rt::Entity& other) {
    if (!other.is<explosion>()) return;
    // hit_guarded() answers with `invincible`. Arming it just for a hit that counted means that
    // refused blasts do not stretch the 60 steps.
    if (take_hit()) {
        invincible = true;
        alarm[al_invincible_end] = invincible_steps;
    }
}

void boss15::hurt_reaction() {
    sprite_index = face_left ? pics.hurt_left : pics.hurt_right;
    // The hop also times the hit: it lifts the boss off its floor line, and coming down again is
    // what ends the hurt.
    vspeed = hop * speed_unit;
}

void boss15::defeat() {
    dead = true;
    sprite_index = face_left ? pics.hurt_left : pics.hurt_right;
    stop_theme();
    sink_boss_buttons();
    gravity_speed = 24 * speed_unit;
    vspeed = hop * speed_unit;
}

// Dead, it lands as its corpse.
void boss15::on_recover() {
    // Ordinary hits land here as well and need nothing more from this class.
    if (!dead) return;
    auto* c = rt::world().create_on_layer<boss15_dead>(x, y, "Instances");
    // The corpse type starts with the left-facing picture, so the facing has to be handed over.
    c->sprite_index = face_left ? pics.hurt_left : pics.hurt_right;
    // The mask is an entity of its own. Left behind, it would find its boss gone in on_end_step()
    // and hang where it was.
    if (boss15_mask* m = mask.get()) m->destroy();
    destroy();
}

// --- the mask ---------------------------------------------------------------------------------------------

void boss15_mask::on_create() {
    plain = rt::sprites().require(mask_pic);
}

void boss15_mask::on_end_step() {
    const boss15* b = boss.get();
    // The boss may be gone before its mask, so the reference is checked before any use.
    if (!b) return;
    x = b->x;
    y = b->y;
    // This only ever puts the plain picture back; launch() sets the shoot one. It also covers a
    // hit that replaces the shoot picture before its animation could end.
    if (b->sprite_index != b->pics.shoot_left && b->sprite_index != b->pics.shoot_right) sprite_index = plain;
}

// --- the torpedo ------------------------------------------------------------------------------------------

bool boss15_torpedo::is_its_boss(const rt::Entity& other) const {
    return other.is<boss15>();
}

// Returns a reference, so the name must outlive the call; trail_pic lives at namespace scope, as
// does the name lit_sprite() returns.
const std::string& boss15_torpedo::trail_sprite() const {
    return trail_pic;
}

const std::string& boss15_torpedo::lit_sprite() const {
    return torpedo_lit_pic;
}

// --- the mine ---------------------------------------------------------------------------------------------

PathOptions boss15_mine::options() {
    // Creation, path steps and touch all build their options here, so they cannot disagree. The
    // path takes alarm al_path, which is why the blast has another number.
    PathOptions o;
    o.hard_factor = 1;
    o.tracker = false;
    o.standing_start = false;
    o.alarm = al_path;
    return o;
}

void boss15_mine::on_create() {
    path::create(*this, *this, options());
}

void boss15_mine::on_step() {
    // `springing` makes this happen once; without it the pop and the event would repeat on each
    // step of contact.
    if (springing || !heart_meets_ceiling(*this)) return;
    springing = true;
    flash_white = true;
    if (enemy::on_screen(*this)) play_effect(balloon_pop_sound);
    user_event(ev_detonate);
}

void boss15_mine::on_alarm(int n) {
    if (n == al_path) {
        path::run_step(*this, *this, options());
    } else if (n == al_blast) {
        // The blast is given the mine itself, so it has to come before destroy().
        k4_blast(*this);
        destroy();
    }
}

void boss15_mine::on_user(int n) {
    // `dead` keeps a second detonation from restarting the 6-step countdown.
    if (n != ev_detonate || dead) return;
    dead = true;
    vspeed = 0;
    flash_white = true;
    alarm[al_blast] = 6;
}

void boss15_mine::on_collision(rt::Entity& other) {
    path::touch_start(*this, *this, options(), other);
}

void boss15_mine::on_draw(rt::Canvas& c) {
    level_effects::draw_flashing(*this, c, flash_white);
}

// --- the corpse and its pieces ----------------------------------------------------------------------------

void boss15_dead::on_create() {
    k3_boss_corpse::on_create();
    // No torpedo explodes after the defeat, not even one counting down to its blast.
    for (boss15_torpedo* t : rt::world().all<boss15_torpedo>().to_vector())
        t->destroy();
    alarm[al_blast] = 12;
    // Equals 12 + 7 * 18, the step of the eighth and last blast. Change the blast timing or count
    // and this has to follow.
    alarm[al_white_again] = 138;
}

void boss15_dead::on_alarm(int n) {
    switch (n) {
    case al_white_again:
        flash_white = true;
        alarm[al_burst_now] = 12;
        break;
    case al_blast:
        blast();
        // The count goes up first: the first blast makes it 1 and arms another, the eighth makes
        // it 8 and arms none.
        if (++blasts < 8) alarm[al_blast] = 18;
        break;
    case al_burst_now:
        // Calls the base's burst directly, under an alarm number of this class, instead of arming
        // the base's own alarm.
        k3_boss_corpse::on_alarm(al_burst);
        break;
    default:
        // The base's remaining alarms, the end of the flash among them, still have to reach it.
        k3_boss_corpse::on_alarm(n);
        break;
    }
}

void boss15_dead::blast() {
    rt::World& w = rt::world();
    rt::Random& r = w.random();
    const double cx = x - 8 + sprite_width() / 2, cy = y - 8 + sprite_height() / 2;
    w.create<boss15_dead_explosion>(cx + r.irandom_range(-64, 64) - 72, cy + r.irandom_range(-64, 64) - 72,
                                    depth - 1);
    play_effect(explosion_sound);
    // The puffs spread around the corpse's middle, not around the random spot of this blast.
    smoke_puffs(3, cx, cy, 64, depth - 1);
}

const rt::TypeInfo& boss15_dead::gib_type() const {
    return rt::type_of<boss15_gibs>();
}

void boss15_dead_explosion::on_animation_end() {
    destroy();
}

void boss15_gibs::on_create() {
    // The base goes first so that the values below have the last word.
    boss_gib::on_create();
    rt::Random& r = rt::world().random();
    gravity_speed = r.irandom_range(14, 24);
    // A whole number of hundredths: 137 gives 1.37 seconds. Dividing by 100.0 keeps the fraction,
    // which a division by 100 would drop.
    alarm[al_times_up] = rt::frames_of_seconds(r.irandom_range(100, 250) / 100.0);
}
