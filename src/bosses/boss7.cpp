/*
 * Runs a fight in which balls become the weapon against the boss who squirts them. He paces
 * between walls and fires on a repeating alarm; a ball that touches the hive lets out bees, and
 * the first bee to reach him calls take_hit and clears the rest. hurt_reaction or defeat then
 * throws him up, and his landing reaches on_recover, which swaps a beaten boss for a corpse that
 * springs the hero and squirts balls of its own. The sprite on show doubles as state here: walking
 * and turning are told apart by sprite_index, so changing an image changes behaviour.
 */
#include "bosses/boss7.h"

#include "enemies/enemy_toolkit.h"
#include "enemies/ledge_walkers.h"
#include "hazards/mechanism_fx.h"
#include "objects/level_effects.h"
#include "player/camera.h"
#include "player/hero.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const rt::SpriteName walk_left("boss7_left"), walk_right("boss7_right"), idle_left("boss7_idle_left"),
    idle_right("boss7_idle_right"), shoot_left("boss7_shoot_left"), shoot_right("boss7_shoot_right"),
    turn_to_right("boss7_turn_right"), turn_to_left("boss7_turn_left"), hurt_left("boss7_hurt_left"),
    hurt_right("boss7_hurt_right"), corpse_left("boss7_dead"), corpse_right("boss7_dead_right");
const rt::SpriteName hive_right("boss7_hive_right"), bee_left("boss7_bee_left"), bee_right("boss7_bee");
const rt::SpriteName gibs_bounce("boss7_gibs_bounce"), gibs_settled("boss7_gibs_settled");
const rt::SpriteName ball_start_left("mustard_ball_start_left"), ball_start_right("mustard_ball_start_right");
const rt::SoundName squirt_sound("squirt"), boss_hurt_sound("boss_hurt"), bees_sound("boss7_bees"),
    big_thud_sound("big_thud"), small_thud_sound("small_thud"), bounce_sound("bounce");

// Both are in steps. The period has to stay longer than the two pauses of one shot (36 + 36 = 72),
// because the alarm is re-armed when a shot begins, not when it ends.
constexpr double shot_steps = 300, shot_pause = 36;
constexpr int al_invincible = 11;

BossSettings boss7_settings() {
    BossSettings s;
    s.game = BossGame::second;
    s.number = 7;
    s.health = 3;
    s.hard_health = 5;
    s.strict_talk = true;
    s.walker = true;
    return s;
}

// A mustard ball from its start image, flying to one side at `speed` speed units.
void squirt_ball(double bx, double by, double depth, bool left, double speed = 20) {
    // `left` picks both the image and the sign of the speed, so the two cannot disagree. The boss
    // passes his own cannonball_speed; the corpse relies on the default of 20.
    auto* ball = rt::world().create<mustard_ball>(bx, by, depth);
    ball->sprite_index = rt::sprites().require(left ? ball_start_left : ball_start_right);
    ball->image_index = 0;
    ball->hspeed = (left ? -speed : speed) * speed_unit;
}

void remove_all_bees() {
    // The bees are copied into a vector first, so the loop does not walk the world's own list
    // while bees are being destroyed.
    for (boss7_bee* b : rt::world().all<boss7_bee>().to_vector())
        b->destroy();
}

const kibbet_contact contact_boss7 = kibbet_contact::with<boss7>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(boss7, boss_frame) {
    t.sprite("boss7_left");
    t.collides<boss7_bee>();
}
RT_TYPE(boss7_hive, rt::Entity) {
    t.sprite("boss7_hive");
    t.collides<mustard_ball>();
}
RT_TYPE(boss7_bee, rt::Entity) {
    t.sprite("boss7_bee");
}
RT_TYPE(boss7_dead, rt::Entity) {
    t.sprite("boss7_dead");
}
RT_TYPE(boss7_gibs, rt::Entity) {
    t.sprite("boss7_gibs");
}
RT_TYPE(meadow_tree, rt::Entity) {
    t.sprite("meadow_tree");
}

boss7::boss7() : boss_frame(boss7_settings()) {}

void boss7::on_create() {
    boss_frame::on_create();
    // In speed units: 12, or 12 * 1.2 = 14.4 in hard mode. walk() does the conversion with
    // speed_unit.
    walk_speed = global.hard_mode ? 12 * 1.2 : 12;
    walker_pics = {rt::sprites().require(walk_left), rt::sprites().require(walk_right), rt::no_sprite,
                   rt::no_sprite};
    // Filled by position, so the order must match the members of Pictures. All of them are
    // SpriteIds, and a swapped pair would still compile.
    pics = {rt::sprites().require(idle_left),     rt::sprites().require(idle_right),
            rt::sprites().require(shoot_left),    rt::sprites().require(shoot_right),
            rt::sprites().require(turn_to_right), rt::sprites().require(turn_to_left),
            rt::sprites().require(hurt_left),     rt::sprites().require(hurt_right),
            rt::sprites().require(corpse_left),   rt::sprites().require(corpse_right)};
    face_left = true;
    // Counts from creation, not from the fight's start, so it can come due before `go` is set;
    // boss_alarm then skips that shot and keeps the rhythm.
    alarm[al_shot] = shot_steps;
}

void boss7::on_fight_start() {
    sprite_index = walker_pics.walk_left;
    image_index = 0;
}

rt::SpriteId boss7::walk_picture() const {
    return face_left ? walker_pics.walk_left : walker_pics.walk_right;
}

// A turn has no flag of its own: it lasts as long as one of these two images shows, and
// on_animation_end ends it by putting the walking image back.
bool boss7::turning() const {
    return sprite_index == pics.turn_to_right || sprite_index == pics.turn_to_left;
}

void boss7::on_step() {
    walker_ground_probe();
    walker_land_on_walls();
    walker_settle(); // a hurt landing is the hit landing (on_recover)
    // Never below its start line; above it, gravity.
    if (y > starting_y) {
        // A fast fall can overshoot the line within one step, so y is snapped back. Exactly on the
        // line neither branch runs, which lets the upward vspeed from hurt_reaction survive until
        // he has left the ground.
        y = starting_y;
        vspeed = 0;
        on_ground = true;
    } else if (y < starting_y) {
        vspeed = std::min(vspeed + 2 * speed_unit * step_unit, gravity_speed);
    }
    if (go && !hurt && !dead) walk();
    // walk() is skipped while he is hurt, so without this his last walking speed would carry him
    // sideways through the whole throw.
    if (go && hurt) hspeed = 0;
    frame_step();
}

// Turns before a wall 32 px ahead, stands still while turning, shooting or hurt.
void boss7::walk() {
    const rt::Box b = box();
    // The probe is 32 px beyond the leading edge and 4 px above the feet, so the floor he stands
    // on is not taken for a wall. face_left flips at once, which moves the next probe to his other
    // side and keeps the same wall from restarting the turn.
    if (face_left && enemy::solid(tiles, b.left - 32, b.bottom - 4)) {
        face_left = false;
        sprite_index = pics.turn_to_right;
        image_index = 0;
    } else if (!face_left && enemy::solid(tiles, b.right + 32, b.bottom - 4)) {
        face_left = true;
        sprite_index = pics.turn_to_left;
        image_index = 0;
    }
    // turning() reads the sprite set just above, so he stops in the very step in which the turn
    // begins.
    hspeed = turning() || shooting ? 0 : (face_left ? -walk_speed : walk_speed) * speed_unit;
}

void boss7::on_animation_end() {
    // Turn and squirt images play once and give way to the walk. The idle image of a shot's first
    // pause is left out on purpose of this test, so it stays until squirt() replaces it.
    if (turning() || sprite_index == pics.shoot_left || sprite_index == pics.shoot_right) {
        sprite_index = walk_picture();
        image_index = 0;
    }
}

void boss7::on_collision(rt::Entity& other) {
    if (!other.is<boss7_bee>()) return;
    // The 60 guarded steps start only if take_hit reports that the hit counted. The bees are
    // removed either way, so a bee that arrives during the guard is spent for nothing.
    if (!invincible && take_hit()) {
        invincible = true;
        alarm[al_invincible] = 60;
    }
    remove_all_bees();
}

void boss7::hurt_reaction() {
    sprite_index = face_left ? pics.hurt_left : pics.hurt_right;
    // The throw is what makes a landing possible, and the landing is what leads to on_recover.
    vspeed = -50 * speed_unit;
}

void boss7::defeat() {
    hurt_reaction();
    // Has to be set before the landing that follows the throw, since on_recover leaves him in
    // place unless he is dead.
    dead = true;
    stop_theme();
    sink_boss_buttons();
    gravity_speed = 24 * speed_unit;
}

// Down for good: the key rises from his middle and the corpse settles at his feet.
void boss7::on_recover() {
    if (!dead) return;
    const double w = sprite_width(), h = sprite_height();
    drop_rising_key_at(x + w / 2 - 16, y + h / 2 - 16);
    // x and y are his top left corner, while the corpse's origin is its bottom centre. It appears
    // 6 px above his feet and the tween lowers it 12 px, to 6 px below them.
    auto* corpse = rt::world().create_on_layer<boss7_dead>(x + w / 2, y + h - 6, "Instances");
    corpse->sprite_index = face_left ? pics.dead_left : pics.dead_right;
    rt::world().tweens().move_by(*corpse, 0, 12, 18, rt::Ease::InOutQuad);
    destroy();
}

// The shot: taken only from a walking image in the fight, never while shooting or hurt.
void boss7::boss_alarm(int n) {
    if (n == al_shot) {
        // Re-armed before the checks, so a refused shot is dropped rather than delayed: the next
        // chance comes 300 steps later.
        alarm[al_shot] = shot_steps;
        const bool walking = sprite_index == walker_pics.walk_left || sprite_index == walker_pics.walk_right;
        if (!go || shooting || hurt || !walking) return;
        shooting = true;
        sprite_index = face_left ? pics.idle_left : pics.idle_right;
        image_index = 0;
        // One shot runs through three alarms: the idle pause at step 0, the ball at 36, and
        // `shooting` cleared at 72. The walking image may be back before that, but walk() holds
        // him still while `shooting` is set.
        alarm[al_squirt] = shot_pause;
    } else if (n == al_squirt) {
        squirt();
        alarm[al_shot_done] = shot_pause;
    } else if (n == al_shot_done) {
        shooting = false;
    } else if (n == al_invincible) {
        invincible = false;
    }
}

void boss7::squirt() {
    play_effect(squirt_sound);
    sprite_index = face_left ? pics.shoot_left : pics.shoot_right;
    image_index = 0;
    // The ball starts at his left edge, or 16 px inside his right edge, at about half his height.
    squirt_ball(face_left ? x : x + sprite_width() - 16, y + sprite_height() / 2 - 1, depth + 1, face_left,
                cannonball_speed);
}

// --- the hive -----------------------------------------------------------------------------------------

void boss7_hive::on_create() {
    start_y = y;
    right_side = rt::sprites().require(hive_right);
    // With no tree in the room the centre stays 0 and the hive keeps its default side.
    if (meadow_tree* t = rt::world().first<meadow_tree>()) center = t->x + t->sprite_width() / 2;
    // This image is also the record of which side the hive hangs on; on_collision compares against
    // it to choose the bees' direction.
    if (x > center) sprite_index = right_side;
}

void boss7_hive::on_user(int n) {
    if (n != ev_drop_hive || dropped) return;
    dropped = true;
    rt::world().tweens().move_to(*this, x, start_y + 96, 18, rt::Ease::OutBounce);
    // The wait includes the 18 steps of the descent, so the hive rests at the bottom for 102.
    // `dropped` stays set until it is back up, 120 + 18 = 138 steps after the press, and further
    // presses are ignored until then.
    alarm[al_return] = 120;
}

void boss7_hive::on_alarm(int n) {
    if (n == al_return) {
        rt::world().tweens().move_to(*this, x, start_y, 18, rt::Ease::InOutQuad);
        alarm[al_back] = 18;
    } else if (n == al_back) {
        dropped = false;
    } else if (n == al_hit_done) {
        // The 18 steps of al_hit_done equal the length of the bees' tween, so the buzz starts as
        // they reach their places.
        play_effect(bees_sound);
        hit = false;
    } else if (n == al_flash) {
        flash_white = false;
    }
}

void boss7_hive::on_collision(rt::Entity& other) {
    // While `hit` is set a second ball is ignored and not destroyed, because this return comes
    // before other.destroy().
    if (!other.is<mustard_ball>() || hit) return;
    play_effect(boss_hurt_sound);
    hit = true;
    flash_white = true;
    alarm[al_flash] = 6;
    alarm[al_hit_done] = 18;
    other.destroy();
    const bool left = sprite_index == right_side;
    const double bx = x + sprite_width() / 2 - 14, by = y + sprite_height() - 62;
    // Each pair is a shift in x and y from the common starting point: {-64, -32} leaves a bee 64
    // px to the left and 32 px higher after 18 steps.
    static const double fan_left[3][2] = {{-32, -48}, {0, -32}, {-64, -32}};
    static const double fan_right[3][2] = {{64, -32}, {0, -32}, {32, -32}};
    rt::World& w = rt::world();
    for (const auto& d : left ? fan_left : fan_right) {
        auto* bee = w.create<boss7_bee>(bx, by, depth - 1);
        bee->sprite_index = rt::sprites().require(left ? bee_left : bee_right);
        w.tweens().move_by(*bee, d[0], d[1], 18, rt::Ease::InQuad);
    }
}

void boss7_hive::on_draw(rt::Canvas& c) {
    level_effects::draw_flashing(*this, c, flash_white);
}

// --- the bees -----------------------------------------------------------------------------------------

void boss7_bee::on_create() {
    // Covers the 18-step tween out of the hive and 18 steps of hovering. Chasing must not begin
    // during the tween, as both move the bee's position.
    alarm[al_target] = 36;
}

void boss7_bee::on_alarm(int n) {
    if (n != al_target) return;
    target = rt::world().first<boss7>();
    homing = true;
    // Released when the boss is gone (a ball from the corpse): nothing to chase, so it goes.
    if (!target) destroy();
}

void boss7_bee::on_step() {
    if (boss7* b = target.get()) {
        const rt::Box bb = b->box();
        // Moves a sixteenth of the remaining gap to the middle of the boss's box: 160 px away it
        // goes 10 px, then about 9.4, slowing as it closes in.
        x += ((bb.left + bb.right + 1) / 2.0 - x) / 16;
        // An empty target means two things: not chosen yet, while `homing` is false, or gone, once
        // it is true. Only the second removes the bee.
        y += ((bb.top + bb.bottom + 1) / 2.0 - y) / 16;
    } else if (homing) {
        destroy(); // its boss is gone
        return;
    }
    enemy::remove_if_out_of_room(*this);
}

// --- the corpse ---------------------------------------------------------------------------------------

void boss7_dead::on_create() {
    dead_left = rt::sprites().require(corpse_left);
    rt::world().audio().stop("k2_boss_theme");
    // He takes the y he is created at as his floor, so he will settle 55 px above the corpse's
    // origin.
    auto* g = rt::world().create<boss7_gibs>(x, y - 55, depth + 1);
    g->vspeed = -70 * speed_unit;
    g->turning_speed = 300;
    shake_camera(0.8);
    const rt::Entity* k = current_hero();
    rumble(k && k->x > x ? "Big Thud Left" : "Big Thud Right");
    play_effect(big_thud_sound);
    landing_puffs(*this);
    // Falls just after the 18-step tween with which on_recover lowers the corpse.
    alarm[al_second_thud] = 18.6;
}

void boss7_dead::on_alarm(int n) {
    if (n == al_second_thud) {
        shake_camera(1.6);
        play_effect(big_thud_sound);
        landing_puffs(*this);
    } else if (n == al_spring_done) {
        springing = false;
    }
}

void boss7_dead::on_step() {
    rt::World& w = rt::world();
    for (rt::Entity* k : w.all(hero_type())) {
        // Only a hero moving down is caught, so the upward throw does not trigger the pad again
        // while the boxes still overlap.
        if (k->vspeed <= 0 || !box().overlaps(k->box())) continue;
        k->vspeed = 0;
        // Within the 24 steps of a bounce (6 of squash, 18 of return) a falling hero is stopped
        // but not thrown, and no further ball is made.
        if (springing) continue;
        springing = true;
        spring_hero(*k, -72 * speed_unit);
        play_effect(squirt_sound);
        rumble("Spring");
        w.tweens().scale_to(*this, 1.2, 0.8, 6, rt::Ease::InOutQuad);
        w.tweens().scale_to(*this, 1, 1, 18, rt::Ease::OutBounce, 6);
        alarm[al_spring_done] = 24;
        const double hw = sprite_width() / 2, bh = y - sprite_height() + 76;
        const bool left = sprite_index == dead_left;
        // The origin is the bottom centre, so x - hw is the left edge; the ball starts 6 px or 90
        // px from it, depending on the side the corpse faces.
        squirt_ball(left ? x - hw + 6 : x - hw + 90, bh, depth + 1, left);
        for (boss7_gibs* g : w.all<boss7_gibs>().to_vector())
            g->user_event(boss7_gibs::ev_hop_foreman);
    }
}

// --- the foreman --------------------------------------------------------------------------------------

void boss7_gibs::on_create() {
    start_y = y;
    bounce = rt::sprites().require(gibs_bounce);
    settled = rt::sprites().require(gibs_settled);
    alarm[al_times_up] = 90;
}

void boss7_gibs::on_alarm(int n) {
    if (n == al_times_up) times_up = true;
}

void boss7_gibs::on_step() {
    if (dead) return;
    if (y < start_y) vspeed = std::min(vspeed + 2 * speed_unit, 48 * speed_unit);
    // With the corpse's 300 this adds 300 * 0.0174 = 5.22 to the angle each step.
    image_angle += turning_speed * 0.0174;
    // Looks one step ahead, so he is put on his floor before he can sink through it.
    if (vspeed <= 0 || y + vspeed < start_y) return;
    y = start_y;
    // Running out of time changes nothing in mid-air: it is read here, at a landing, so he always
    // comes to rest on the floor.
    if (!times_up) {
        play_effect(bounce_sound);
        vspeed = rt::world().random().irandom_range(-64, -50) * speed_unit;
        return;
    }
    play_effect(small_thud_sound);
    shake_camera(0.6);
    landing_puffs(*this);
    image_angle = 0;
    turning_speed = 0;
    dead = true;
    sprite_index = settled;
    hspeed = vspeed = 0;
}

void boss7_gibs::on_user(int n) {
    // Works only from rest. times_up stays true and turning_speed stays 0, so he hops upright and
    // the next landing settles him again.
    if (n != ev_hop_foreman || !dead) return;
    dead = false;
    sprite_index = bounce;
    vspeed = -20 * speed_unit;
}
