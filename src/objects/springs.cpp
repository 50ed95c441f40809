/*
 * Throws whatever touches a launcher by overwriting its speed, then runs a cooldown through the
 * shared springing flag. The collision handlers of springs and flippers deal with enemies,
 * boulders and crates, while the contact objects at the end route the hero's touches to free
 * functions. Springs clear the flag when their bounce animation ends, mushrooms and flippers by
 * alarm. The flag does not gate everything alike: springs and mushrooms rewrite the hero's speed
 * even during the cooldown, whereas a flipper ignores the hero until it is over.
 */
#include "objects/springs.h"

#include "hazards/boulders.h"
#include "objects/explosions.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/crate_kinds.h"
#include "shared/rooms.h"
#include "shared/sick_sundae.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName spring_sprite("spring");
const rt::SpriteName spring_bounce_sprite("spring_bounce");
const rt::SpriteName big_spring_sprite("big_spring");
const rt::SpriteName big_spring_bounce_sprite("big_spring_bounce");
const rt::SpriteName mushroom_bottom_sprite("mushroom_bottom");
const rt::SpriteName mushroom_bottom_bounce_sprite("mushroom_bottom_bounce");
const rt::SpriteName tall_mushroom_sprite("tall_mushroom");
const rt::SpriteName tall_mushroom_bounce_sprite("tall_mushroom_bounce");
const rt::SpriteName mushroom_left_sprite("mushroom_left");
const rt::SpriteName mushroom_left_bounce_sprite("mushroom_left_bounce");
const rt::SpriteName mushroom_right_sprite("mushroom_right");
const rt::SpriteName mushroom_right_bounce_sprite("mushroom_right_bounce");
const rt::SoundName spring_boing_sound("spring_boing");
const rt::SoundName bounce_sound("bounce");
const rt::SoundName flipper_sound("flipper");

double sa() {
    return global.stencyladjust;
}

// The charging enemy of the maureen kind (an enemy of a later folder, known here by name).
const rt::LateType chase_maureen_type("chase_maureen");
// While the type cannot be found by name, no entity counts as one.
bool is_maureen(const rt::Entity& e) {
    const rt::TypeInfo* t = chase_maureen_type.find();
    return t && e.is(*t);
}
} // namespace

// Only the entity's origin is tested, so a launcher that overlaps the edge of the view can still
// count as off screen.
bool on_screen(const rt::Entity& e) {
    return e.x > global.camerax && e.x < global.camerax + global.screen_width && e.y > global.cameray &&
           e.y < global.cameray + global.screen_height;
}

RT_TYPE(spring, spring_base) {
    t.sprite("spring");
    t.collides<sick_sundae>();
    t.collides<boulder>();
}
RT_TYPE(big_spring, spring_base) {
    t.sprite("big_spring");
    t.field("can_hit_big_boy", &big_spring::can_hit_big_boy, true);
    t.collides<sick_sundae>();
    t.collides<huge_crate>();
    t.collides<huge_fake_crate>();
}
RT_TYPE(mushroom_bottom, mushroom) {
    t.sprite("mushroom_bottom");
}
RT_TYPE(tall_mushroom, mushroom) {
    t.sprite("tall_mushroom");
}
RT_TYPE(mushroom_left, mushroom) {
    t.sprite("mushroom_left");
}
RT_TYPE(mushroom_right, mushroom) {
    t.sprite("mushroom_right");
}
RT_TYPE(flippers, launcher) {
    t.sprite("flipper_left");
    t.collides<sick_sundae>();
    t.collides<boulder>();
}
RT_TYPE(flipper_left, flippers) {
    t.sprite("flipper_left");
}
RT_TYPE(flipper_right, flippers) {
    t.sprite("flipper_right");
}
RT_TYPE(flipper_left_blocker, rt::Entity) {
    t.sprite("flipper_left");
}
RT_TYPE(flipper_right_blocker, rt::Entity) {
    t.sprite("flipper_right");
}

// --- springs -------------------------------------------------------------------------------------------

void spring_base::on_create() {
    const bool big = is<big_spring>();
    idle = rt::sprites().require(big ? big_spring_sprite : spring_sprite);
    bouncing = rt::sprites().require(big ? big_spring_bounce_sprite : spring_bounce_sprite);
}

// The flag and the sprite must change together: on_step clears the flag only while the bouncing
// sprite is showing, so setting the flag alone would leave the spring on cooldown.
void spring_base::start_animation() {
    springing = true;
    sprite_index = bouncing;
    image_index = 0;
}

void spring_base::on_step() {
    // The cooldown lasts as long as the springing animation.
    if (sprite_index == bouncing && image_index >= image_number() - 1) {
        sprite_index = idle;
        image_index = 0;
        springing = false;
    }
}

// False without a crate, and for a carrier that is a floater or no crate_base at all. Otherwise a
// vertical speed in either direction counts as moving.
bool spring::carrier_moving() const {
    const rt::Entity* c = crate.get();
    const auto* cb = c ? c->as<crate_base>() : nullptr;
    return cb && !cb->floater && cb->vspeed != 0;
}

void spring::on_collision(rt::Entity& other) {
    if (springing) return;
    if (other.is<boulder>()) {
        // Only the vertical speed is written, so the boulder keeps its sideways motion.
        other.vspeed = -74 * sa();
        start_animation();
        if (on_screen(*this)) play_effect(spring_boing_sound);
        return;
    }
    auto* s = other.as<sick_sundae>();
    if (!s) return;
    const bool maureen = is_maureen(other); // thrown dead or alive, and always heard
    if (s->dead && !maureen) return;
    s->vspeed = -74 * sa();
    start_animation();
    if (maureen || on_screen(*this)) play_effect(spring_boing_sound);
}

void big_spring::on_collision(rt::Entity& other) {
    if (springing) return;
    // This test has to come before the sick_sundae one: an enemy that is both would otherwise get
    // the -132 throw and be ignored out of view.
    if (is_maureen(other)) {
        // The maureen kind is thrown lower, in view or not, and heard only in view.
        other.vspeed = -112 * sa();
        start_animation();
        if (on_screen(*this)) play_effect(spring_boing_sound);
        return;
    }
    if (auto* s = other.as<sick_sundae>()) {
        // A charging enemy is thrown only while this spring is in view, dead or not.
        if (!on_screen(*this)) return;
        s->vspeed = -132 * sa();
    } else if (other.is<huge_crate>()) {
        // Returning here also skips the animation, so a refused crate does not start the cooldown.
        if (!can_hit_big_boy) return;
        other.vspeed = -132 * sa();
    } else if (other.is<huge_fake_crate>()) {
        if (!can_hit_big_boy) return;
        other.vspeed = -132 * sa();
        start_animation();
        if (on_screen(*this)) play_effect(spring_boing_sound);
        return;
    } else {
        return;
    }
    // Reached by enemies, whose spring is in view by now, and by huge crates, whose launch is
    // heard wherever the spring is.
    start_animation();
    play_effect(spring_boing_sound);
}

// --- mushrooms -----------------------------------------------------------------------------------------

void mushroom::on_create() {
    struct Pair {
        const rt::SpriteName& idle;
        const rt::SpriteName& bouncing;
    };
    // The last pair is the fallback, so a new mushroom kind shows the mushroom_bottom sprites
    // until it gets a branch here.
    const Pair p = is<tall_mushroom>()    ? Pair{tall_mushroom_sprite, tall_mushroom_bounce_sprite}
                   : is<mushroom_left>()  ? Pair{mushroom_left_sprite, mushroom_left_bounce_sprite}
                   : is<mushroom_right>() ? Pair{mushroom_right_sprite, mushroom_right_bounce_sprite}
                                          : Pair{mushroom_bottom_sprite, mushroom_bottom_bounce_sprite};
    idle = rt::sprites().require(p.idle);
    bouncing = rt::sprites().require(p.bouncing);
}

void mushroom::start_bounce() {
    springing = true;
    sprite_index = bouncing;
    image_index = 0;
    alarm[al_cool_down] = 12;
}

void mushroom::on_alarm(int n) {
    if (n != al_cool_down) return;
    springing = false;
    // The idle sprite returns with the alarm, even if the bounce animation has not reached its
    // last frame.
    sprite_index = idle;
    image_index = 0;
}

// --- flippers ------------------------------------------------------------------------------------------

bool flippers::kicks_right() const {
    return is<flipper_left>();
}

void flippers::on_create() {
    springing = false;
    // Worked out once at creation, so a later change of the scale does not reach it, unlike the
    // springs, which read sa() at each throw.
    force = 82 * sa();
    on_screen = false;
    // In possum mode nothing is placed under the flipper. The fields above must be set before this
    // return.
    if (global.possum_mode) return;
    if (kicks_right())
        rt::world().create<flipper_left_blocker>(x, y + 2, depth);
    else
        rt::world().create<flipper_right_blocker>(x, y + 2, depth);
}

void flippers::on_step() {
    // The leading :: picks the free function; inside the class the plain name means the bool
    // member, which cannot be called.
    on_screen = ::on_screen(*this);
}

// After a single kick the cooldown lasts 30 frames: 6 until the swing back, then 24 until
// al_cool_down clears the flag.
void flippers::kick() {
    springing = true;
    // A boulder can kick again in mid-swing, so the paddle is put back to rest before the new
    // swing starts.
    image_angle = 0;
    rt::world().tweens().angle_to(*this, kicks_right() ? 30 : -30, 18, rt::Ease::InOutCubic);
    alarm[kicks_right() ? al_swing_back_left : al_swing_back_right] = 6;
}

void flippers::on_alarm(int n) {
    // Both sides share this branch, since angle 0 is the rest position for either paddle.
    if (n == al_swing_back_left || n == al_swing_back_right) {
        rt::world().tweens().angle_to(*this, 0, 18, rt::Ease::InOutCubic);
        alarm[al_cool_down] = 24;
    } else if (n == al_cool_down) {
        springing = false;
    }
}

void flippers::throw_target(rt::Entity& target) {
    // With a scale of 1 the force is 82: the target gets a vertical speed of -82 (up) and a
    // sideways speed of 41 from the left flipper or -41 from the right one.
    target.vspeed = -force;
    target.hspeed = kicks_right() ? force / 2 : -force / 2;
    kick();
    if (on_screen) play_effect(flipper_sound);
}

void flippers::on_collision(rt::Entity& other) {
    // A boulder is thrown on every frame it touches, whatever its height and the cooldown.
    if (other.is<boulder>()) {
        throw_target(other);
        return;
    }
    auto* s = other.as<sick_sundae>();
    // y grows downward, so an enemy is thrown only if its origin is above the flipper's bottom
    // edge; touching from below does nothing.
    if (!s || springing || !(other.y < bbox_bottom())) return;
    throw_target(other);
}

// --- the hero's contacts -------------------------------------------------------------------------------

namespace {
void touch_spring(kibbet& k, rt::Entity& other) {
    auto& s = *other.as<spring_base>();
    if (k.exit_animation || global.gameover) return;
    const bool big = other.is<big_spring>();
    // This function is registered for spring and big_spring only, so a contact that is not big is
    // a spring and the cast succeeds.
    if (!big && other.as<spring>()->carrier_moving()) return;
    k.on_ground = false;
    // Riding is tested first, so a rider gets -90 from a big spring in every game. On foot it is
    // -92 in kibbet2 and -132 elsewhere. A small spring gives -96 to a rider and -74 on foot.
    if (big)
        k.vspeed = (k.riding ? -90 : global.current_game == "kibbet2" ? -92 : -132) * sa();
    else
        k.vspeed = (k.riding ? -96 : -74) * sa();
    // The launch speed is already written at this point, so a hero touching the spring during its
    // cooldown still bounces, but without new flags, rumble or sound.
    if (s.springing) return;
    k.springing = true;
    k.can_double_jump = true;
    s.start_animation();
    rumble("Spring");
    play_effect(spring_boing_sound);
}

void touch_mushroom(kibbet& k, rt::Entity& other) {
    auto& m = *other.as<mushroom>();
    if (global.gameover) return;
    // Applies to the two wall mushrooms, which write only the horizontal speed and leave a rise or
    // fall as it was. The other kinds write only the vertical one, at a fixed 100.
    const double side = room_rules().high_side_mushrooms ? 108 : 100;
    if (other.is<mushroom_left>())
        k.hspeed = side * sa();
    else if (other.is<mushroom_right>())
        k.hspeed = -side * sa();
    else
        k.vspeed = -100 * sa();
    if (m.springing) return;
    k.springing = true;
    k.big_spring = true;
    k.can_double_jump = true;
    m.start_bounce();
    rumble("Spring");
    play_effect(bounce_sound);
}

void touch_flipper(kibbet& k, rt::Entity& other) {
    auto& f = *other.as<flippers>();
    // The cooldown is tested before any speed is written, so a hero resting on the flipper is
    // thrown once per kick.
    if (f.springing || !(k.y < f.bbox_bottom()) || k.dead || k.exiting) return;
    k.can_double_jump = true;
    k.big_spring = true;
    // A rider is thrown twice as high; the left flipper doubles it only in the third game's rules.
    const bool doubled = k.riding && (!f.kicks_right() || global.current_game == "kibbet3");
    // At a force of 82 a rider leaves the right flipper at -164, and the left one at -164 in
    // kibbet3 but -82 elsewhere. The sideways speed stays at 41 and is not doubled.
    k.vspeed = doubled ? -2 * f.force : -f.force;
    k.hspeed = f.kicks_right() ? f.force / 2 : -f.force / 2;
    f.kick();
    rumble("Spring");
    if (f.on_screen) play_effect(flipper_sound);
}

const kibbet_contact contact_spring = kibbet_contact::with<spring>(&touch_spring);
const kibbet_contact contact_big_spring = kibbet_contact::with<big_spring>(&touch_spring);
const kibbet_contact contact_mushroom_bottom = kibbet_contact::with<mushroom_bottom>(&touch_mushroom);
const kibbet_contact contact_tall_mushroom = kibbet_contact::with<tall_mushroom>(&touch_mushroom);
const kibbet_contact contact_mushroom_left = kibbet_contact::with<mushroom_left>(&touch_mushroom);
const kibbet_contact contact_mushroom_right = kibbet_contact::with<mushroom_right>(&touch_mushroom);
// One entry serves both sides, because touch_flipper tells them apart through kicks_right().
const kibbet_contact contact_flippers = kibbet_contact::with<flippers>(&touch_flipper);
} // namespace
