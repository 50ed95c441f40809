// The ice cream: hops along its ledge like the fries, and after each landing tosses a coin between the
// next hop and a throw of its scoop, straight up with a double spin, caught again 48 frames later.
#include "enemies/hoppers.h"

#include "runtime/names.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName idle_left("idiot_icecream_idle_left"), idle_right("idiot_icecream_idle_right"),
    charge_left("idiot_icecream_charge_left"), charge_right("idiot_icecream_charge_right"),
    shoot_left("idiot_icecream_shoot_left"), shoot_right("idiot_icecream_shoot_right"),
    hop_left("idiot_icecream_hop_left"), hop_right("idiot_icecream_hop_right"),
    land_left("idiot_icecream_landing_left"), land_right("idiot_icecream_landing_right"),
    scoop_left("idiot_icecream_scoop_left"), scoop_right("idiot_icecream_scoop_right");
const rt::SoundName thud_sound("thud"), small_thud_sound("small_thud"), throw_sound("scoop_throw");
} // namespace

RT_TYPE(idiot_icecream_scoop, enemy_danger) {
    t.sprite("idiot_icecream_scoop_left");
}
RT_TYPE(idiot_icecream, hopper) {
    t.sprite("idiot_icecream_idle_right");
    t.field("sleeping", &idiot_icecream::sleeping, false);
}

void idiot_icecream::on_create() {
    hopper::on_create();
    const auto look = [](const rt::SpriteName& n) { return rt::sprites().require(n); };
    idle_l = look(idle_left);
    idle_r = look(idle_right);
    charge_l = look(charge_left);
    charge_r = look(charge_right);
    shoot_l = look(shoot_left);
    shoot_r = look(shoot_right);
    hop_l = look(hop_left);
    hop_r = look(hop_right);
    land_l = look(land_left);
    land_r = look(land_right);
    held_looks = {hop_l, hop_r};
    gravity_speed = 48;
    left = false;
    shooting = true;
    // The event reads `left` and the hop looks, so both are set above. With `shooting` already
    // true, this first hop becomes a throw: the charge starts at frame 6 and the scoop leaves 54
    // frames later, at frame 60.
    user_event(ev_hop);
    alarm[al_idle] = 42;
    alarm[al_charge] = 6;
}

void idiot_icecream::on_user(int n) {
    if (n == ev_hop) patrol_hop(40, left ? hop_l : hop_r);
}

void idiot_icecream::on_step() {
    bool ground = false;
    if (y >= start_y) {
        y = start_y;
        ground = true;
    }
    if (!on_ground && y < start_y) enemy::fall(*this, 2, gravity_speed);
    // No landing while a throw is under way: the first hop, thrown from at once, lands after the catch.
    if (!shooting && ground && !on_ground) {
        on_ground = true;
        y = start_y;
        hspeed = vspeed = 0;
        if (enemy::on_screen(*this)) play_effect(thud_sound);
        // A landing that ends a hop gets here once, because `hopping` is cleared: one hop, one
        // toss.
        if (hopping) {
            show_look(left ? land_l : land_r);
            hopping = false;
            alarm[al_idle] = 6;
            // Either result acts 36 frames after the landing, long after al_idle has ended the
            // 6-frame landing look. For a throw, `shooting` goes up now and not at the charge, and
            // it stays up until al_catch.
            if (rt::world().random().irandom_range(0, 1) == 1) {
                alarm[al_hop] = 36;
            } else {
                shooting = true;
                alarm[al_charge] = 36;
            }
        }
    } else if (!ground) {
        on_ground = false;
    }
    // Sideways speed without vertical speed counts as off the ground, so the landing branch above
    // can run again at start_y.
    if (hspeed != 0 && vspeed == 0) on_ground = false;
    turn_at_ledge_end(10, 10);
}

// Takes back any overshoot below start_y and cancels the sideways speed for as long as a throw
// lasts, including the speed a hop has just given.
void idiot_icecream::on_end_step() {
    if (y > start_y) y = start_y;
    if (shooting) hspeed = 0;
}

void idiot_icecream::on_alarm(int n) {
    rt::TweenService& tweens = rt::world().tweens();
    switch (n) {
    case al_hop:
        user_event(ev_hop);
        break;
    case al_idle:
        show_look(left ? idle_l : idle_r);
        break;
    case al_charge:
        show_look(left ? charge_l : charge_r);
        alarm[al_throw] = 54;
        break;
    case al_throw: {
        show_look(left ? shoot_l : shoot_r);
        if (enemy::on_screen(*this)) play_effect(throw_sound);
        auto* s = rt::world().create<idiot_icecream_scoop>(x + 21, y + 28, depth);
        s->sprite_index = rt::sprites().require(left ? scoop_left : scoop_right);
        // The move is relative: 96 px up here, slowing toward the top, and 96 px down in
        // al_scoop_down bring the scoop back to the height it left from.
        tweens.y_by(*s, -96, 24, rt::Ease::OutQuad);
        // 720 degrees are two full turns, and 48 frames span both the rise and the fall.
        tweens.angle_to(*s, left ? -720 : 720, 48, rt::Ease::InOutQuad);
        scoop = s;
        alarm[al_scoop_down] = 24.6;
        break;
    }
    case al_scoop_down:
        // The scoop may be gone by now, so the reference is checked. al_catch is set either way:
        // it is what clears `shooting`, and without it the ice cream would neither land nor move
        // sideways again.
        if (idiot_icecream_scoop* s = scoop.get()) tweens.y_by(*s, 96, 24, rt::Ease::InQuad);
        alarm[al_catch] = 24;
        break;
    case al_catch:
        if (idiot_icecream_scoop* s = scoop.get()) s->destroy();
        scoop.reset();
        show_look(left ? land_l : land_r);
        if (enemy::on_screen(*this)) play_effect(small_thud_sound);
        // From here on_step accepts a landing again and on_end_step leaves hspeed alone.
        shooting = false;
        alarm[al_idle] = 6;
        alarm[al_hop] = 36;
        break;
    default:
        break;
    }
}
