/*
 * Runs a hopping boss that is hurt by the big eggs it throws. A landing in fight_step sets al_hop,
 * which shows the jump image and sets al_take_off, and that launches the next hop. Touching a turn
 * marker breaks this loop: turn() raises ev_prepare_throw, then al_throw_image and al_throw lead
 * to the egg, and al_hop_again returns to hopping. While shoot, about_to_shoot or hurt is set,
 * al_hop does nothing, so whatever clears these flags must set it again. pose records what is
 * shown, for turn() and on_animation_end().
 */
#include "bosses/k4_boss2.h"

#include "bosses/boss4_pieces.h"
#include "bosses/boss9_turn.h"
#include "bosses/k4_boss2_egg.h"
#include "enemies/enemy_toolkit.h"
#include "hazards/mechanism_fx.h"
#include "player/camera.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const rt::SoundName big_thud_sound("big_thud"), throw_sound("sausage_shot"), smash_sound("glass_smash");
const rt::SpriteName idle_l("k4_boss2_idle_left"), idle_r("k4_boss2_idle_right"),
    jump_l("k4_boss2_jump_left"), jump_r("k4_boss2_jump_right"), land_l("k4_boss2_land_left"),
    land_r("k4_boss2_land_right"), throw_l("k4_boss2_throw_left"), throw_r("k4_boss2_throw_right"),
    hurt_l("k4_boss2_hurt_left"), hurt_r("k4_boss2_hurt_right"), d_idle_l("k4_boss2_damaged_idle_left"),
    d_idle_r("k4_boss2_damaged_idle_right"), d_jump_l("k4_boss2_damaged_jump_left"),
    d_jump_r("k4_boss2_damaged_jump_right"), d_land_l("k4_boss2_damaged_land_left"),
    d_land_r("k4_boss2_damaged_land_right"), d_throw_l("k4_boss2_damaged_throw_left"),
    d_throw_r("k4_boss2_damaged_throw_right");

BossSettings k4_boss2_settings() {
    BossSettings s;
    s.game = BossGame::fourth;
    s.number = 2;
    s.health = 4;
    s.hard_health = 6;
    // The shared frame gets the numbers of the alarms it uses here; on_alarm offers every alarm to
    // frame_alarm() first.
    s.entry_alarm = k4_boss2::al_entry;
    s.strict_talk = true;
    s.flash_alarm = k4_boss2::al_flash;
    s.hit_shake = 1.2;
    return s;
}

constexpr double hop_forward = 23.5;  // speed units
constexpr double hop_up = -70;        // speed units
constexpr double throw_forward = 25;  // speed units
constexpr double throw_up = -60;      // speed units
constexpr double fall_accel = 1.4;    // acceleration units
constexpr double fall_cap = 48 * 0.7; // px per frame
// The test is strict: at 4 health the images are whole, at 3 they are cracked. A boss that starts
// with 4 cracks at its first lost point, one that starts with 6 at its third.
constexpr double damaged_below = 4;   // health under which the cracked images show
} // namespace

RT_TYPE(k4_boss2, boss_frame) {
    t.sprite("k4_boss2_idle_left");
    // These are the types that on_collision tells apart.
    t.collides<big_egg>();
    t.collides<boss9_turn_left>();
    t.collides<boss9_turn_right>();
}
RT_TYPE(k4_boss2_dead, k4_boss_corpse) {
    t.sprite("k4_boss2_dead");
}
RT_TYPE(k4_boss2_gibs, boss_gib) {
    t.sprite("k4_boss2_gibs");
}

namespace {
const kibbet_contact contact_k4_boss2 = kibbet_contact::with<k4_boss2>(&boss_frame::touch_hero);
} // namespace

k4_boss2::k4_boss2() : boss_frame(k4_boss2_settings()) {}

void k4_boss2::on_create() {
    boss_frame::on_create();
    // The boss counts as airborne at first, so the first fight step on the floor line is a
    // landing, and that sets the first hop.
    on_ground = false;
    const auto two = [](Set& s, const rt::SpriteName& l, const rt::SpriteName& r) {
        s.left = rt::sprites().require(l);
        s.right = rt::sprites().require(r);
    };
    two(idle, idle_l, idle_r);
    two(jump, jump_l, jump_r);
    two(land, land_l, land_r);
    two(throw_, throw_l, throw_r);
    two(hurt_set, hurt_l, hurt_r);
    two(damaged_idle, d_idle_l, d_idle_r);
    two(damaged_jump, d_jump_l, d_jump_r);
    two(damaged_land, d_land_l, d_land_r);
    two(damaged_throw, d_throw_l, d_throw_r);
    // Must follow the lookups above, since show() takes its image from these sets.
    show(Pose::idle);
}

void k4_boss2::on_step() {
    frame_step();
    if (go) fight_step();
}

// --- images
// ---------------------------------------------------------------------------------------------------

rt::SpriteId k4_boss2::image_of(Pose p) const {
    const bool cracked = boss_health < damaged_below;
    const Set* s = &idle;
    switch (p) {
    case Pose::idle:
        s = cracked ? &damaged_idle : &idle;
        break;
    case Pose::jump:
        s = cracked ? &damaged_jump : &jump;
        break;
    case Pose::land:
        s = cracked ? &damaged_land : &land;
        break;
    case Pose::throw_:
        s = cracked ? &damaged_throw : &throw_;
        break;
    case Pose::hurt:
        s = &hurt_set;
        break;
    }
    return face_left ? s->left : s->right;
}

// The image is chosen only here, so a change of health or facing shows from the next call on. The
// animation restarts even if the pose stays the same.
void k4_boss2::show(Pose p) {
    pose = p;
    sprite_index = image_of(p);
    image_index = 0;
    image_speed = 1;
}

// Idle and hurt are left to loop; the hurt pose ends by al_recover instead.
void k4_boss2::on_animation_end() {
    switch (pose) {
    case Pose::jump: // held on its last frame until the landing
        image_index = image_number() - 1;
        image_speed = 0;
        break;
    case Pose::land:
    case Pose::throw_:
        show(Pose::idle);
        break;
    default:
        break;
    }
}

// --- the hop
// --------------------------------------------------------------------------------------------------

void k4_boss2::fight_step() {
    // Never below its floor line; on it, it stands.
    if (y > starting_y) {
        y = starting_y;
        vspeed = 0;
    }
    const bool grounded = y >= starting_y;
    if (!on_ground) vspeed = std::min(vspeed + fall_accel * speed_unit * step_unit, fall_cap);
    // Nothing here looks at vspeed, so a landing is simply being on the line with on_ground false.
    // That is why the take-off leaves on_ground set: clearing it with y still on the line would
    // count as a landing and stop the hop. The last line clears it once y has left the floor.
    if (grounded && !on_ground) {
        on_ground = true;
        hspeed = vspeed = 0;
        // no_thud silences a single landing and is used up by it.
        if (no_thud)
            no_thud = false;
        else
            land_thud();
        // The jump image comes 18 steps after the landing and the take-off 6 later, so the boss
        // stands for about 24 steps between hops.
        alarm[al_hop] = 18;
    }
    if (!grounded) on_ground = false;
}

void k4_boss2::land_thud() {
    // A boss about to throw or hurt keeps its pose; only the sound, shake and puffs mark the
    // landing.
    if (!about_to_shoot && !hurt) show(Pose::land);
    play_effect(big_thud_sound);
    enemy::sided_rumble("Big Thud", *this);
    shake_camera(0.8);
    const double bottom = bbox_bottom() + 1 - 8, w = sprite_width();
    fx::puff(x, bottom, -32, -32);
    fx::puff(x + w / 2 - 8, bottom, 0, -32);
    fx::puff(x + w - 8, bottom, 32, -32);
}

// Starts a throw as well as the turn. Counted from the turn, the idle image comes at step 12, the
// throw image at 18 and the egg at 24; al_hop_again follows at 234 and the next take-off at about
// 246.
void k4_boss2::turn(bool to_left) {
    face_left = to_left;
    show(pose); // the same image, of the new facing, from its start
    hspeed = 0; // in the air too: it drops straight down
    alarm[al_idle] = 12;
    user_event(ev_prepare_throw);
}

// --- the throw
// ------------------------------------------------------------------------------------------------

void k4_boss2::throw_egg() {
    play_effect(throw_sound);
    const double w = sprite_width();
    auto* egg = rt::world().create<big_egg>(face_left ? x + w / 2 - 56 : x + w / 2 - 12, y + 64, depth - 1);
    egg->go_left = face_left;
    egg->hspeed = (face_left ? -throw_forward : throw_forward) * speed_unit;
    egg->vspeed = throw_up * speed_unit;
    // The long pause before hopping resumes; shoot and about_to_shoot stay set until it ends.
    alarm[al_hop_again] = 210;
}

void k4_boss2::on_user(int n) {
    boss_frame::on_user(n);
    // A turn during a throw already under way changes the facing but starts no second egg.
    if (n == ev_prepare_throw && !shoot && !about_to_shoot) {
        about_to_shoot = true;
        alarm[al_throw_image] = 18;
    }
}

void k4_boss2::on_alarm(int n) {
    if (frame_alarm(n)) return;
    switch (n) {
    case al_idle:
        show(Pose::idle);
        break;
    case al_throw_image:
        shoot = true;
        show(Pose::throw_);
        alarm[al_throw] = 6;
        break;
    case al_take_off:
        // A throw may have been prepared in the 6 steps since the jump image; the take-off is then
        // dropped, and al_hop_again starts the next hop.
        if (shoot || about_to_shoot) break;
        hspeed = (face_left ? -hop_forward : hop_forward) * speed_unit;
        vspeed = hop_up * speed_unit;
        break;
    case al_throw:
        throw_egg();
        break;
    case al_hop_again:
        shoot = about_to_shoot = false;
        alarm[al_hop] = 6;
        break;
    case al_recover:
        hurt = false;
        show(Pose::idle);
        alarm[al_hop] = 6;
        break;
    case al_hop:
        // A refused hop is dropped, not put off. The next landing, al_hop_again or al_recover sets
        // the alarm anew.
        if (!on_ground || shoot || about_to_shoot || hurt) break;
        show(Pose::jump);
        alarm[al_take_off] = 6;
        break;
    default:
        break;
    }
}

// --- touches
// --------------------------------------------------------------------------------------------------

void k4_boss2::on_collision(rt::Entity& other) {
    if (dead) return;
    // A marker acts only on a boss facing toward the other side, so staying in touch with it after
    // the turn does nothing more.
    if (other.is<boss9_turn_left>() && !face_left) {
        turn(true);
    } else if (other.is<boss9_turn_right>() && face_left) {
        // The order matters: take_hit() is not called before the fight, and the egg is removed
        // only if the hit was taken. A refused hit leaves the egg as it is.
        turn(false);
    } else if (other.is<big_egg>() && go && take_hit()) {
        other.destroy();
    }
}

void k4_boss2::hurt_reaction() {
    show(Pose::hurt);
    alarm[al_recover] = 48;
}

void k4_boss2::defeat() {
    dead = true;
    auto* corpse = rt::world().create<k4_boss2_dead>(x, y, depth);
    // The boss can be defeated in the air, so the corpse is given its floor line rather than its
    // current height.
    corpse->starting_y = starting_y;
    destroy();
}

// --- the corpse
// -----------------------------------------------------------------------------------------------

const rt::TypeInfo& k4_boss2_dead::gib_type() const {
    return rt::type_of<k4_boss2_gibs>();
}

std::string k4_boss2_dead::burst_sound() const {
    return smash_sound;
}

void k4_boss2_dead::key_point(double& kx, double& ky) const {
    kx = x + sprite_width() / 2 - 16;
    ky = y + sprite_height() / 2 + 32;
}

// The range takes whole numbers, so the position is cut first: x at 250.7 gives 250 to 314. Pieces
// start 100 to 180 px below the corpse's y.
void k4_boss2_dead::gib_point(double& gx, double& gy) {
    rt::Random& r = rt::world().random();
    gx = r.irandom_range(static_cast<int>(x), static_cast<int>(x) + 64);
    gy = r.irandom_range(static_cast<int>(y) + 100, static_cast<int>(y) + 180);
}

void k4_boss2_dead::burst_extras() {
    // Ten shards, then ten drops, from where the gibs came, with their speeds (drops never turn).
    rt::World& w = rt::world();
    rt::Random& r = w.random();
    for (const bool shard : {true, false})
        for (int i = 0; i < 10; ++i) {
            double gx = x, gy = y;
            gib_point(gx, gy);
            // The casts give both branches one type, which the conditional needs, as shard and
            // drop are different classes.
            rt::Entity* p = shard ? static_cast<rt::Entity*>(w.create<boss4_shard>(gx, gy, depth))
                                  : static_cast<rt::Entity*>(w.create<boss4_drop>(gx, gy, depth));
            // as() gives null for a drop, so only shards get a turning speed. Both kinds are
            // thrown upward, to either side.
            if (auto* s = p->as<boss4_shard>()) s->turning_speed = r.irandom_range(-50, 50);
            p->vspeed = r.irandom_range(-64, -50) * speed_unit;
            p->hspeed = r.irandom_range(-24, 24) * speed_unit;
        }
}
