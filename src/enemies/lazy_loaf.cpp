// The loaf and its three slices: after a wait they hop in a row, the slices 36, 72 and 108 frames behind
// the loaf, until the loaf has gone its hop count or sees a ledge or wall ahead; then all four turn round
// together, the loaf moving to the front, and hop back.
#include "enemies/hoppers.h"

#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName stand_left("lazy_loaf_stand_left"), stand_right("lazy_loaf_stand_right"),
    crouch_left("lazy_loaf_crouch_left"), crouch_right("lazy_loaf_crouch_right");
const rt::SpriteName outline_sprite("bread_outline"), crouch_outline_sprite("bread_crouch_outline");
const rt::SoundName thud_sound("thud");
} // namespace

RT_TYPE(lazy_loaf_outline, rt::Entity) {
    t.sprite("bread_outline");
}
RT_TYPE(lazy_loaf_slice, bread) {
    t.sprite("lazy_loaf_stand_left");
    t.field("sleeping", &bread::sleeping, false);
    t.field("max_hops", &bread::max_hops, 2.0);
}
RT_TYPE(lazy_loaf, bread) {
    t.sprite("lazy_loaf_stand_left");
    t.field("max_hops", &bread::max_hops, 2.0);
}

void bread::on_create() {
    hopper::on_create();
    stand_l = rt::sprites().require(stand_left);
    stand_r = rt::sprites().require(stand_right);
    crouch_l = rt::sprites().require(crouch_left);
    crouch_r = rt::sprites().require(crouch_right);
    outline_look = rt::sprites().require(outline_sprite);
    crouch_outline = rt::sprites().require(crouch_outline_sprite);
    held_looks = {stand_l, stand_r};
    gravity_speed = 48;
    left = true;
    outline = rt::world().create_on_layer<lazy_loaf_outline>(x, y, "BackInstances");
    // Until this alarm sets `go`, on_step handles no landing, so simply standing on the ledge at
    // the start does not count as one.
    alarm[al_stand] = 42;
}

void lazy_loaf::on_create() {
    bread::on_create();
    number = 1;
    alarm[al_crouch] = 42;
    for (int i = 1; i <= 3; ++i) {
        // The row starts out facing left, so the slices stand to the right, behind the loaf, 6 px
        // apart and one depth step further back each time relative to the loaf.
        auto* s = rt::world().create<lazy_loaf_slice>(x + 6 * i, y, depth + 1);
        s->delay = i * 0.6;
        // The loaf crouches after 42 frames, which is 0.7 s. The first slice waits 0.7 + 0.6 = 1.3
        // s, or 78 frames, hence its lag of 36.
        s->alarm[al_crouch] = rt::frames_of_seconds(0.7 + s->delay);
        s->number = i + 1;
        s->max_hops = max_hops;
        slice_list.emplace_back(s);
    }
    // This needs a second pass, because the list is complete only after the loop above.
    for (const auto& r : slice_list)
        if (lazy_loaf_slice* s = r.get()) s->slice_list = slice_list;
}

void bread::on_user(int n) {
    if (n != ev_hop) return;
    patrol_hop(60, left ? stand_l : stand_r);
    // Counts hops to the left of the start, not hops made: with max_hops at 2 it goes 1, 2 on the
    // way out and 1, 0 on the way back. watch_ahead compares it with a different end for each
    // direction.
    hops += left ? 1 : -1;
}

void bread::on_alarm(int n) {
    switch (n) {
    case al_stand:
        go = true;
        show_look(left ? stand_l : stand_r);
        break;
    case al_crouch:
        show_look(left ? crouch_l : crouch_r);
        alarm[al_hop] = 6;
        break;
    case al_hop:
        user_event(ev_hop);
        break;
    case al_turn: {
        left = !left;
        show_look(left ? stand_l : stand_r);
        // The loaf moves 32 px and the slices 20, 8 and -4: the row is reordered with the loaf in front.
        const double shift = (4 - number) * 12 - 4;
        // `left` is already flipped, so the shift points the new way. A loaf at 100 with slices at
        // 106, 112 and 118, turning right, ends at 132 with slices at 126, 120 and 114: the 6 px
        // gaps are kept, in reverse order.
        target_x = left ? x - shift : x + shift;
        rt::world().tweens().x_to(*this, target_x, 24, rt::Ease::OutQuad);
        break;
    }
    default:
        break;
    }
}

void bread::on_step() {
    bool ground = false;
    if (y >= start_y) {
        y = start_y;
        ground = true;
    }
    // Its fall is capped at half the usual speed.
    if (!on_ground && y < start_y) enemy::fall(*this, 2, gravity_speed / 2);
    if (go && !dead) {
        if (ground && !on_ground && !shooting) {
            on_ground = true;
            y = start_y;
            show_look(left ? crouch_l : crouch_r);
            alarm[al_stand] = 6;
            hspeed = vspeed = 0;
            if (enemy::on_screen(*this)) play_effect(thud_sound);
            if (hopping) {
                hopping = false;
                if (stop) {
                    stop = false;
                    // The wait is 24 frames longer than after an ordinary landing, as long as the
                    // slide of al_turn. For the loaf that slide runs from frame 120 to 144, well
                    // before this crouch.
                    alarm[al_crouch] = 180;
                    stopped();
                } else {
                    alarm[al_crouch] = 156;
                }
            }
        } else if (!ground) {
            on_ground = false;
        }
        if (hspeed != 0 && vspeed == 0) on_ground = false;
    }
    // Comes after the landing code, which clears `hopping`, so the step that lands cannot raise
    // `stop` again.
    if (hopping) watch_ahead();
}

// Looks 18 px past the front side. The hop goes on only if the count is not reached, there is
// floor 10 px below the starting bottom edge and nothing solid 10 px above it. The starting edge
// is used because the box itself is in the air.
void lazy_loaf::watch_ahead() {
    const rt::Box b = box();
    const double ahead = left ? b.left - 18 : b.right + 18;
    const bool counted = left ? hops >= max_hops : hops <= 0;
    if (!counted && enemy::solid(tiles, ahead, start_bbox_bottom + 10) &&
        !enemy::solid(tiles, ahead, start_bbox_bottom - 10))
        return;
    // The slices are told now, while the loaf is still in the air, so each one stops at the end of
    // its own matching hop.
    stop = true;
    for (const auto& r : slice_list)
        if (lazy_loaf_slice* s = r.get()) s->stop = true;
}

// Setting all four alarms in the loaf's landing step makes them turn in the same frame, although
// the slices land later. The last one, 108 frames behind, has 12 frames to spare.
void lazy_loaf::stopped() {
    alarm[al_turn] = 120;
    for (const auto& r : slice_list)
        if (lazy_loaf_slice* s = r.get()) s->alarm[al_turn] = 120;
}

// The outline is placed after y is clamped, so it never shows the overshoot. Its picture follows
// the crouch looks.
void bread::on_end_step() {
    if (y > start_y) y = start_y;
    if (lazy_loaf_outline* o = outline.get()) {
        o->x = x;
        o->y = y;
        o->sprite_index =
            sprite_index == crouch_l || sprite_index == crouch_r ? crouch_outline : outline_look;
    }
}
