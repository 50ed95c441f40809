/*
 * Moves the hero through a tube network by passing control between contacts and node alarms.
 * Touching the first node stops the hero, turns gravity off and sets the enter alarm, which marks
 * the hero as inside; after that each new node draws the hero in and sets its steer alarm, which
 * sends the hero on. The entry node therefore acts twice, first to take the hero in and then to
 * steer. The state of the trip is kept on the hero, and touch_tube_exit clears it.
 */
#include "objects/tubes.h"

#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SoundName suck_sound("suck");
const rt::SoundName tube_exit_sound("tube_exit");
} // namespace

RT_TYPE(tube, rt::Entity) {
    t.sprite("tube");
}
RT_TYPE(tube_right, tube) {
    t.sprite("tube_right");
}
RT_TYPE(tube_left, tube) {
    t.sprite("tube_left");
}
RT_TYPE(tube_up, tube) {
    t.sprite("tube_up");
}
RT_TYPE(tube_down, tube) {
    t.sprite("tube_down");
}
RT_TYPE(tube_right_down, tube) {
    t.sprite("tube_right_down");
}
RT_TYPE(tube_left_down, tube) {
    t.sprite("tube_left_down");
}
RT_TYPE(tube_left_up, tube) {
    t.sprite("tube_left_up");
}
RT_TYPE(tube_right_up, tube) {
    t.sprite("tube_right_up");
}
RT_TYPE(tube_down_right, tube) {
    t.sprite("tube_down_right");
}
RT_TYPE(tube_down_left, tube) {
    t.sprite("tube_down_left");
}
RT_TYPE(tube_up_left, tube) {
    t.sprite("tube_up_left");
}
RT_TYPE(tube_up_right, tube) {
    t.sprite("tube_up_right");
}
RT_TYPE(tube_exit, rt::Entity) {
    t.sprite("tube_exit");
}

void tube::on_alarm(int n) {
    kibbet* k = rt::world().first<kibbet>();
    if (!k) return;
    if (n == al_enter_tube) {
        k->in_tube = true;
    } else if (n == al_steer_in_tube) {
        // For tube_right_down the forward way is (0, 1), giving a vertical speed of 10; reversed
        // it is (-1, 0), giving a horizontal speed of -10.
        const Way w = way();
        k->hspeed = (k->tube_reverse ? w.rx : w.fx) * tube_speed;
        k->vspeed = (k->tube_reverse ? w.ry : w.fy) * tube_speed;
    }
}

// --- the hero's contacts: node to node, and out at an exit ------------------------------------------------

namespace {
void touch_tube(kibbet& k, rt::Entity& other) {
    if (k.dead || global.gameover || k.exiting) return;
    // Set on every touch, even a repeated one that changes nothing else.
    k.tube_check = true;
    auto* node = other.as<tube>();
    if (!node) return;
    // Between the first touch and the enter alarm tube_enter is set but in_tube is not, so neither
    // branch runs and the alarm is not set again.
    if (!k.in_tube && !k.tube_enter) {
        play_effect(suck_sound);
        // Entered from the far side of a straight node, the whole trip runs backwards.
        if ((node->is<tube_up>() && k.y < node->y) || (node->is<tube_down>() && k.y > node->y) ||
            (node->is<tube_left>() && k.x < node->x) || (node->is<tube_right>() && k.x > node->x))
            k.tube_reverse = true;
        k.show(k.s_spin);
        k.hspeed = 0;
        k.vspeed = 0;
        k.tube_enter = true;
        k.gravity_on = false;
        k.in_cannon = true;
        k.tween = rt::world().tweens().move_to(k, node->x, node->y - 4, 3, rt::Ease::InOutQuad);
        node->alarm[tube::al_enter_tube] = 6;
    } else if (k.in_tube && k.tube_node.get() != node) {
        k.show(k.s_spin);
        k.hspeed = 0;
        k.vspeed = 0;
        // Remembering the node makes further touches of it skip this branch; otherwise each one
        // would stop the hero and push the steer alarm back.
        k.tube_node = node;
        k.tween = rt::world().tweens().move_to(k, node->x, node->y - 4, 3, rt::Ease::InOutQuad);
        node->alarm[tube::al_steer_in_tube] = 6;
    }
}

void touch_tube_exit(kibbet& k, rt::Entity& other) {
    // A node touched in the previous frame keeps the hero in the tube.
    if (!k.in_tube || k.tube_check2) return;
    // The last node decides the direction of the puffs; after a corner node there are none.
    if (rt::Entity* n = k.tube_node.get(); n && n->is<tube>() && n->as<tube>()->straight()) {
        const rt::Box b = n->box();
        auto puffs = [](double px, double py, double dx1, double dy1, double dx2, double dy2, double dx3,
                        double dy3) {
            const double d[3][2] = {{dx1, dy1}, {dx2, dy2}, {dx3, dy3}};
            for (auto& m : d)
                spawn_puff(px, py, 0, "puff_small", PuffMove{m[0], m[1], 18, rt::Ease::OutBack});
        };
        const bool up = n->is<tube_up>(), down = n->is<tube_down>();
        const bool left = n->is<tube_left>(), right = n->is<tube_right>();
        // Puffs leave the end the hero came out of.
        if ((up && !k.tube_reverse) || (down && k.tube_reverse))
            puffs(n->x - 8, b.top - 8, 0, -32, -32, -32, 32, -32);
        else if ((down && !k.tube_reverse) || (up && k.tube_reverse))
            puffs(n->x - 8, b.bottom + 8, 0, 32, -32, 32, 32, 32);
        else if ((left && !k.tube_reverse) || (right && k.tube_reverse))
            puffs(b.right - 8, n->y - 8, -32, 0, -32, -32, -32, 32);
        else if ((right && !k.tube_reverse) || (left && k.tube_reverse))
            puffs(b.left, n->y - 8, 32, 0, 32, -32, 32, 32);
    }
    // The puffs above read tube_reverse, so the state may be cleared only after them.
    k.in_tube = false;
    k.tube_enter = false;
    k.in_cannon = false;
    k.tube_reverse = false;
    k.gravity_on = true;
    // Forgetting the node lets a later trip be steered by this same one again.
    k.tube_node.reset();
    k.can_double_jump = true;
    // Only the height is aligned with the exit; x stays where the hero is.
    k.y = other.y - 4;
    play_effect(tube_exit_sound);
}

const kibbet_contact contact_tube = kibbet_contact::with<tube>(&touch_tube);
const kibbet_contact contact_tube_exit = kibbet_contact::with<tube_exit>(&touch_tube_exit);
} // namespace
