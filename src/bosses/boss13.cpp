/*
 * Runs a boss made of three slices that hop one after another, the rising water that hurts it, and
 * the corpses it leaves. Each slice keeps its own motion, alarms and outline, while slice 1 leads:
 * it runs the shared frame step, takes the hits, and tells the others when to stop, turn and
 * flash. Water that touches the lead starts a hurt jump, in which separate actors are shown in
 * place of the slices and share one vertical offset. The hurt ends when the water is down again,
 * so one rise costs one hit at most. The defeat replaces each slice with a corpse of its own.
 */
#include "bosses/boss13.h"

#include "enemies/enemy_toolkit.h"
#include "hazards/mechanism_fx.h"
#include "objects/float_crate.h"
#include "objects/level_effects.h"
#include "player/camera.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <string>

namespace {
const rt::SoundName thud_sound("thud"), big_thud_sound("big_thud"), ow_sound("boss_voice_o_high"),
    sizzle_sound("k4_boss5_sizzle"), bubbling_sound("fizz"), splash_sound("splash");
const rt::SpriteName outline_stand("boss13_outline_stand"), outline_crouch("boss13_outline_crouch"),
    outline3_stand_left("boss13_slice3_outline_stand_left"),
    outline3_stand_right("boss13_slice3_outline_stand_right"),
    outline3_crouch_left("boss13_slice3_outline_crouch_left"),
    outline3_crouch_right("boss13_slice3_outline_crouch_right"), gib_right("boss13_gibs_right");
const std::string slime_puff("puff_slime"), smoke_puff("puff_smoke2");

constexpr double hop_up = 90;      // speed units
constexpr double hop_side = 17.6;  // speed units
constexpr double water_rise = 80;  // px
constexpr double hurt_height = 80; // px of the hurt jump

BossSettings slice_settings(int number) {
    BossSettings s;
    s.game = BossGame::third;
    s.number = 13;
    s.health = s.hard_health = 4;
    s.hit_rumble = true;
    (void)number;
    return s;
}

rt::SpriteId sprite(const std::string& name) {
    return rt::sprites().require(name);
}

// The slice images by kind: "boss13_<stand|crouch|hurt|dead>_<left|right>", slices 2 and 3 with their
// number after "boss13".
std::string slice_look(int number, const char* pose, const char* side) {
    // Slice 1 has no number in its names: (1, "stand", "left") gives boss13_stand_left, (3,
    // "hurt", "right") gives boss13_slice3_hurt_right.
    return std::string("boss13") + (number == 1 ? "" : "_slice" + std::to_string(number)) + "_" + pose + "_" +
           side;
}

const kibbet_contact contact_boss13 = kibbet_contact::with<boss13>(&boss_frame::touch_hero);
const kibbet_contact contact_slice2 = kibbet_contact::with<boss13_slice2>(&boss_frame::touch_hero);
const kibbet_contact contact_slice3 = kibbet_contact::with<boss13_slice3>(&boss_frame::touch_hero);
} // namespace

RT_TYPE(boss13, boss13_slice) {
    t.sprite("boss13_stand_left");
    // Declared for the lead and not for the two followers, so a rise of the water can't be counted
    // three times.
    t.collides<boss13_water>();
}
RT_TYPE(boss13_slice2, boss13_slice) {
    t.sprite("boss13_slice2_stand_left");
}
RT_TYPE(boss13_slice3, boss13_slice) {
    t.sprite("boss13_slice3_stand_left");
}
RT_TYPE(boss13_hurt, rt::Entity) {
    t.sprite("boss13_hurt_left");
}
// Has no picture: its y is the height of the hurt jump, read by all the slices.
RT_TYPE(boss13_hurt_pos, rt::Entity) {}
RT_TYPE(boss13_outline, rt::Entity) {
    t.sprite("boss13_outline_stand");
}
RT_TYPE(boss13_water, rt::Entity) {
    t.sprite("boss13_water");
}
RT_TYPE(boss13_dead, k3_boss_corpse) {
    t.sprite("boss13_dead_left");
}
RT_TYPE(boss13_dead_slice, boss13_dead) {
    t.sprite("boss13_slice2_dead_left");
}
RT_TYPE(boss13_gibs, boss_gib) {
    t.sprite("boss13_gibs");
    t.collides<boss13_water>();
}

// --- every slice
// --------------------------------------------------------------------------------------------

boss13_slice::boss13_slice(int slice_number)
    : boss_frame(slice_settings(slice_number)), number(slice_number) {}

void boss13_slice::on_create() {
    boss_frame::on_create();
    // The floor line of this slice: gravity, landing and the clamp in on_end_step all compare with
    // it.
    start_y = y;
    const auto look = [this](const char* pose, const char* side) {
        return sprite(slice_look(number, pose, side));
    };
    // Filled by position, so the order must match the members of the struct.
    pics = {look("stand", "left"), look("stand", "right"), look("crouch", "left"), look("crouch", "right"),
            look("hurt", "left"),  look("hurt", "right"),  look("dead", "left"),   look("dead", "right")};
    sprite_index = standing();
    outline = rt::world().create_on_layer<boss13_outline>(x, y, "BackInstances");
    // Found because boss13::on_create makes it before it calls this method.
    hurt_pos = rt::world().first<boss13_hurt_pos>();
    follow_outline();
}

// The outline and the hurt actor belong to the slice and go with it; either may be gone already,
// hence the tests.
void boss13_slice::on_destroy() {
    if (boss13_outline* o = outline.get()) o->destroy();
    if (boss13_hurt* h = hurt_actor.get()) h->destroy();
}

void boss13_slice::on_user(int n) {
    if (n == ev_start_boss_fight) {
        boss_frame::on_user(n);
    } else if (n == ev_hop) {
        if (dead) return;
        hopping = true;
        vspeed = -hop_up * speed_unit;
        sprite_index = standing();
        image_index = 0;
        hspeed = (left ? -hop_side : hop_side) * speed_unit;
        // Counts the place along the arena, not the total: one up for a hop to the left, one down
        // for a hop to the right. The lead's count alone decides when to turn.
        hops += left ? 1 : -1;
    } else if (n == ev_make_hurt) {
        // Hides the slice in on_draw; its hop goes on unseen while the actor is shown.
        hurt_jump = true;
        auto* h = rt::world().create<boss13_hurt>(x, y, depth);
        h->sprite_index = left ? pics.hurt_left : pics.hurt_right;
        hurt_actor = h;
    }
}

// Ends a fall and plans the next hop. The wait counts from each slice's own landing, which keeps
// the slices as far apart in time as they started.
void boss13_slice::land() {
    on_ground = true;
    y = start_y;
    sprite_index = left ? pics.crouch_left : pics.crouch_right;
    alarm[al_stand] = 6;
    hspeed = vspeed = 0;
    if (enemy::on_screen(*this)) play_effect(thud_sound);
    // A landing that didn't come from a hop, such as settling on the floor at first, must not plan
    // one.
    if (!hopping) return;
    hopping = false;
    // At the end of a crossing the wait is 180 steps instead of 108, which leaves room for the
    // turn. The lead sets the turn for all three at 120 steps. Slice 3 lands 72 steps after the
    // lead, so it has been down for 48 by then.
    if (stop) {
        stop = false;
        alarm[al_hop] = 180;
        if (number == 1)
            for (boss13_slice* s : static_cast<boss13*>(this)->all_slices())
                if (s) s->alarm[al_turn] = 120;
    } else {
        alarm[al_hop] = 108;
    }
}

void boss13_slice::on_step() {
    // The shared frame step runs once per step, through the lead; the followers have just the hop
    // code below.
    if (number == 1) frame_step();
    if (!go) return;
    // Touching the floor is noted here and used up further down, so land() runs on the step of
    // arrival and not while the slice rests.
    if (y >= start_y) {
        y = start_y;
        ground_check = true;
    }
    if (!on_ground && y < start_y) {
        const bool sea = global.stage_type == "Sea";
        const double cap = (sea ? 12 : 24) * speed_unit;
        // In a "Sea" stage both the pull (0.9 against 2) and the top falling speed (12 against 24)
        // are lower, so the same hop lasts longer.
        vspeed = std::min(vspeed + (sea ? 0.9 : 2) * speed_unit * step_unit, cap);
    }
    if (ground_check && !on_ground) land();
    if (!ground_check) on_ground = false;
    ground_check = false;
    if (hspeed != 0 && vspeed == 0) on_ground = false;
    // Flags the last hop of a crossing while the lead is in the air. The followers have landed
    // from their previous hop by then, since they trail by 36 and 72 steps and the lead waits at
    // least 108, so the flag applies to their last hop too. On the landing step land() has already
    // cleared `hopping`, so the flag isn't set again.
    if (number == 1 && hopping && ((left && hops >= max_hops) || (!left && hops <= 0)))
        for (boss13_slice* s : static_cast<boss13*>(this)->all_slices())
            if (s) s->stop = true;
    // The hurt ends with the water, not with the jump: until `up` is false the water may still
    // cover the lead and would hit it again. With no water in the room it ends at once.
    if (invincible) {
        const boss13_water* water = rt::world().first<boss13_water>();
        if (!water || !water->up) invincible = hurt = false;
    }
}

void boss13_slice::follow_outline() {
    boss13_outline* o = outline.get();
    if (!o) return;
    if (boss13_hurt* h = hurt_actor.get()) {
        o->x = h->x.value();
        o->y = h->y.value();
        h->x = x.value();
        // The actor follows the slice's hop with the jump added on top: the offset goes from 0 to
        // -80 and back.
        h->y = y + (hurt_pos ? hurt_pos->y.value() : 0);
        o->sprite_index =
            number == 3 ? sprite(left ? outline3_stand_left : outline3_stand_right) : sprite(outline_stand);
        return;
    }
    o->x = x.value();
    o->y = y.value();
    const bool crouch = sprite_index == pics.crouch_left || sprite_index == pics.crouch_right;
    const bool stand = sprite_index == pics.stand_left || sprite_index == pics.stand_right;
    // With another picture the outline keeps the one it has.
    if (!crouch && !stand) return;
    if (number == 3) {
        // The side is read from the picture shown, so the outline of slice 3 matches it; slices 1
        // and 2 share one outline for both sides.
        const bool on_left = sprite_index == pics.crouch_left || sprite_index == pics.stand_left;
        o->sprite_index = sprite(crouch ? (on_left ? outline3_crouch_left : outline3_crouch_right)
                                        : (on_left ? outline3_stand_left : outline3_stand_right));
    } else {
        o->sprite_index = sprite(crouch ? outline_crouch : outline_stand);
    }
}

void boss13_slice::on_end_step() {
    // Runs after the step's movement: a fall that went below the floor is corrected before the
    // outline copies the place.
    if (y > start_y) y = start_y;
    follow_outline();
}

void boss13_slice::on_draw(rt::Canvas& c) {
    if (!hurt_jump) boss_frame::on_draw(c);
}

void boss13_slice::end_hurt_jump() {
    hurt_jump = false;
    if (boss13_hurt* h = hurt_actor.get()) h->destroy();
    // With the handle emptied, follow_outline goes back to the slice itself.
    hurt_actor = {};
}

void boss13_slice::boss_alarm(int n) {
    switch (n) {
    case al_hop:
        user_event(ev_hop);
        break;
    case al_stand:
        sprite_index = standing();
        break;
    case al_turn: {
        left = !left;
        sprite_index = standing();
        // Gives 20, -4 and -28 for slices 1, 2 and 3, so the order along x is reversed. Facing
        // left they stand at 0, 12 and 24; after the turn to the right they are at 20, 8 and -4,
        // with the lead in front again. The turn back undoes it exactly.
        const double shift = (2 - number) * 24 - 4;
        rt::world().tweens().x_by(*this, left ? -shift : shift, 24, rt::Ease::OutQuad);
        break;
    }
    case al_hurt_end:
        if (number == 1)
            for (boss13_slice* s : static_cast<boss13*>(this)->all_slices())
                if (s) s->end_hurt_jump();
        break;
    default:
        break;
    }
}

// --- the lead
// -----------------------------------------------------------------------------------------------

std::array<boss13_slice*, 3> boss13::all_slices() const {
    // A follower that is gone gives a null pointer, so callers test each entry.
    return {const_cast<boss13*>(this), slice2.get(), slice3.get()};
}

void boss13::on_create() {
    rt::World& w = rt::world();
    // Must come before the base call, in which the lead looks it up; the followers are made later
    // and find the same one.
    w.create<boss13_hurt_pos>(0, 0, depth);
    boss13_slice::on_create();
    // The followers 12 and 24 px behind, each one depth unit further back.
    slice2 = w.create<boss13_slice2>(x + 12, y, depth + 1);
    slice3 = w.create<boss13_slice3>(x + 24, y, depth + 2);
}

void boss13::on_fight_start() {
    sprite_index = standing();
    // 42, 78 and 114 put 36 steps between the slices' hops.
    alarm[al_hop] = 42;
    if (boss13_slice* s = slice2.get()) {
        // The followers are started here by setting `go` directly; without it their on_step
        // returns early.
        s->go = true;
        s->alarm[al_hop] = 78;
    }
    if (boss13_slice* s = slice3.get()) {
        s->go = true;
        s->alarm[al_hop] = 114;
    }
}

void boss13::on_collision(rt::Entity& other) {
    // `hurt` stays set while the water is up, so lasting contact does nothing more.
    if (!other.is<boss13_water>() || hurt) return;
    if (take_hit()) invincible = true;
}

void boss13::hurt_reaction() {
    invincible = true;
    for (boss13_slice* s : all_slices())
        if (s && s != this) s->flash();
    shake_camera(2.6);
    rt::World& w = rt::world();
    if (boss13_hurt_pos* p = hurt_pos.get()) {
        // 18 steps up, then 12 down after a delay of 18: the jump is over at step 30, and the
        // actors stay 12 more steps until al_hurt_end at 42.
        w.tweens().y_to(*p, -hurt_height, 18, rt::Ease::OutQuad);
        w.tweens().y_to(*p, 0, 12, rt::Ease::InQuad, 18);
    }
    alarm[al_hurt_end] = 42;
    // Last use of the shared offset's setup: each slice, the lead included, now makes its own
    // actor.
    for (boss13_slice* s : all_slices())
        if (s) s->user_event(ev_make_hurt);
    play_effect(big_thud_sound);
    play_effect(ow_sound);
    sided_rumble("Big Thud");
}

void boss13::defeat() {
    rt::World& w = rt::world();
    for (boss13_slice* s : all_slices())
        if (s) s->hspeed = s->vspeed = 0;
    image_index = 0;
    stop_theme();
    sink_boss_buttons();
    w.create<boss13_dead>(x, y, depth)->sprite_index = dead_image();
    // The followers go first and the lead last, each after its corpse has taken its place, depth
    // and side.
    for (boss13_slice* s : {slice2.get(), slice3.get()}) {
        if (!s) continue;
        w.create<boss13_dead_slice>(s->x, s->y, s->depth)->sprite_index = s->dead_image();
        s->destroy();
    }
    destroy();
    shake_camera(2.6);
}

// --- the water
// ----------------------------------------------------------------------------------------------

namespace {
// Tells the crates whether the water is on the move; it is switched off for the pause at the top.
void crates_ride_water(bool on) {
    for (float_crate* c : rt::world().all<float_crate>())
        c->water_moving = on;
}
} // namespace

void boss13_water::on_create() {
    start_y = y;
    alarm[al_bubbles] = 12;
}

void boss13_water::on_alarm(int n) {
    rt::World& w = rt::world();
    switch (n) {
    case al_raise:
        // `up` covers the whole trip, so a second call before the water is back down is ignored.
        if (up) break;
        up = true;
        w.tweens().y_to(*this, start_y - water_rise, 102, rt::Ease::InOutQuad);
        crates_ride_water(true);
        alarm[al_crates_still] = 102;
        w.audio().loop(bubbling_sound);
        // Counted from the start: at the top by 102, still for 84 steps, sinking from 186 and down
        // at 258.
        alarm[al_sink] = 186;
        break;
    case al_sink:
        w.tweens().y_to(*this, start_y, 72, rt::Ease::InOutQuad);
        crates_ride_water(true);
        alarm[al_down] = 72;
        break;
    case al_down:
        // Cleared at the very end of the sinking, which is what lets the lead's on_step end its
        // hurt.
        up = false;
        w.audio().stop(bubbling_sound);
        crates_ride_water(false);
        break;
    case al_crates_still:
        crates_ride_water(false);
        break;
    case al_bubbles: {
        // Re-armed before the test, so the alarm keeps ticking with the water down and the bubbles
        // return with the next rise.
        alarm[al_bubbles] = 6;
        if (!up) break;
        rt::Random& r = w.random();
        for (int i = 0; i < 19; ++i)
            spawn_puff(r.irandom_range(static_cast<int>(x) + 16, static_cast<int>(x + sprite_width()) - 16),
                       y, depth + 1, slime_puff, PuffMove{0, -static_cast<double>(r.irandom_range(16, 32))});
        break;
    }
    default:
        break;
    }
}

// --- the corpses and their pieces
// ---------------------------------------------------------------------------

void boss13_dead::on_create() {
    k3_boss_corpse::on_create();
    // Set after the base has done its own setup, so this wait of 132 steps is the one that counts.
    alarm[al_burst] = 132;
    alarm[al_smoke] = 12;
    if (leaves_key()) play_effect(sizzle_sound); // the lead's corpse alone
}

void boss13_dead::on_alarm(int n) {
    // Smoke is handled here; the burst and the other alarms go on to the base corpse.
    if (n != al_smoke) {
        k3_boss_corpse::on_alarm(n);
        return;
    }
    alarm[al_smoke] = 12;
    rt::Random& r = rt::world().random();
    const int cx = static_cast<int>(x + sprite_width() / 2) - 8,
              cy = static_cast<int>(y + sprite_height() / 2) - 8;
    for (int i = 0; i < 8; ++i)
        spawn_puff(r.irandom_range(cx - 24, cx + 24), r.irandom_range(cy - 24, cy + 24), depth - 1,
                   smoke_puff, PuffMove{0, -static_cast<double>(r.irandom_range(16, 32))});
}

const rt::TypeInfo& boss13_dead::gib_type() const {
    return rt::type_of<boss13_gibs>();
}

void boss13_gibs::on_create() {
    boss_gib::on_create();
    left_id = sprite_index;
    right_id = sprite(gib_right);
}

void boss13_gibs::on_step() {
    // Chosen anew each step, so a piece that changes direction turns its picture; at hspeed 0 it
    // shows the left one.
    sprite_index = hspeed > 0 ? right_id : left_id;
    boss_gib::on_step();
}

void boss13_gibs::on_collision(rt::Entity& other) {
    // `splash` allows one splash for each piece, however long it stays in the water.
    if (splash || !other.is<boss13_water>()) return;
    splash = true;
    play_effect(splash_sound);
    const double px = x + 1, py = box().bottom - 8;
    fx::puff(px, py, 0, -16, slime_puff);
    fx::puff(px, py, -16, -16, slime_puff);
    fx::puff(px, py, 16, -16, slime_puff);
}
