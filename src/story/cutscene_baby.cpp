/*
 * Drives a child that hops along by a cycle of landing, crouch and jump, in which each stage arms
 * the alarm for the next. Rules of the room choose its speeds and replace the cycle in pile rooms,
 * where the child falls once and stays where it lands. There the child itself is invisible and a
 * turning double shows its image. A child can also be startled by a balloon, board a bus, or be
 * replaced by a new entity when it comes back or leaves the pile.
 */
#include "story/cutscene_baby.h"

#include "frontend/menu_common.h"
#include "runtime/names.h"
#include "shared/games.h"
#include "shared/rooms.h"
#include "shared/walls.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

RT_TYPE(cutscene_baby_sensor, rt::Entity) {}
RT_TYPE(cutscene_baby, rt::Entity) {
    t.field("bounce", &cutscene_baby::bounce, false);
    t.field("back_and_forth", &cutscene_baby::back_and_forth, false);
    t.field("left", &cutscene_baby::left, false);
    t.field("set_colour", &cutscene_baby::set_colour, false);
    t.field("colour", &cutscene_baby::colour, 1.0);
    t.field("high_jump", &cutscene_baby::high_jump, false);
    t.field("delay_bounce", &cutscene_baby::delay_bounce, false);
    t.sprite("baby1_right_jump");
    // Needed for on_collision(), through which a falling child lands on another one.
    t.collides<cutscene_baby>();
}

namespace {
// These types are looked up by name at the moment of use. Each use tests for null and goes on
// without the type.
const rt::LateType exclamation_type("exclamation");
const rt::LateType exit_baby_type("ending_exit_baby_k2");
const rt::LateType ending_camera_k2_type("ending_camera_k2");
const rt::LateType ending_camera_k3_type("ending_camera_k3");
const rt::SoundName bounce_sound("bounce");
const rt::SoundName voice_sound("baby_voice_a");
const rt::SoundName thud_sound("thud");

enum Alarm { al_hop = 0, al_latch = 1, al_mark = 2, al_balloon = 3, al_delay = 4 };

rt::World& w() {
    return rt::world();
}

double k() {
    return global.stencyladjust;
}

bool is_jump_image(const cutscene_baby& b, rt::SpriteId s) {
    return s == b.image("_right_jump") || s == b.image("_left_jump");
}
} // namespace

rt::SpriteId cutscene_baby::image(const std::string& suffix) const {
    // The cast removes the decimals that std::to_string would write for a double: colour 6 with
    // "_right" gives "baby6_right".
    return rt::sprites().require("baby" + std::to_string(static_cast<int>(colour)) + suffix);
}

// --- creation ---------------------------------------------------------------------------------------------

void cutscene_baby::on_create() {
    roomname = w().room_name();
    stop = stopped = surprised = exclamation_created = off_screen = false;
    go_left = go_right = on_ground = ground_check = false;
    gravity_speed = 48 * k();
    count = 0;
    start_y = y;
    end_y = w().room_height();
    turning_speed = 0;
    if (set_colour) sprite_index = image(left ? "_right_jump" : "_left_jump");
    const RoomRules& rules = room_rules();
    // Has to come before the game is read below, since the branches for the first game depend on
    // it.
    if (rules.ending_sets_game) global.current_game = current_game_value(game_of_room(roomname));
    const std::string& game = global.current_game;
    if (pile_room()) {
        if (delay_bounce) x -= 16;
        auto* s = w().create_on_layer<cutscene_baby_sensor>(x, y, "Instances2");
        s->turning_speed = w().random().irandom_range(-40, 40);
        s->sprite_index = sprite_index;
        sensor = s;
        // Only the drawing moves to the double; the child still falls, collides and lands.
        image_alpha = 0;
    } else if (game == "kibbet1" && delay_bounce) {
        if (rules.first_ending_children) x -= 16;
        // The child slides sideways while delay_bounce holds: generic_landing() stops its fall but
        // starts no crouch until the alarm clears the flag.
        hspeed = 15.5 * k();
        alarm[al_delay] = 18;
    }
    alarm[al_balloon] = 3;
}

// --- every step -------------------------------------------------------------------------------------------

bool cutscene_baby::pile_room() const {
    return rules_of_room(roomname).children_pile;
}

bool cutscene_baby::ground_below() const {
    // Rounding up looks at least as far as the next move goes: a speed of 3.2 probes 4 px lower.
    const double below = bbox_bottom() + std::ceil(vspeed);
    return w().tile_at_pixel("Collisions", bbox_left(), below) != 0 ||
           place_meeting<walls>(0, std::ceil(vspeed));
}

void cutscene_baby::generic_landing() {
    if (!ground_below()) return;
    vspeed = 0;
    ground_check = true;
    if (delay_bounce) return;
    if (surprised) {
        hspeed = 0;
        // The child touches ground in every step it stands, so this flag keeps the mark, the voice
        // and the alarm to one time.
        if (!exclamation_created) {
            exclamation_created = true;
            vspeed = 0;
            sprite_index = image("_right");
            if (const rt::TypeInfo* t = exclamation_type.find())
                exclamation = w().create_on_layer(*t, x + sprite_width() / 2 - 14, y - 28, "Instances");
            play_effect(voice_sound);
            alarm[al_mark] = 30;
        }
    } else if (stop) {
        if (!stopped) {
            stopped = true;
            hspeed = vspeed = 0;
        }
    } else if (!bounce) {
        // A latch for the whole hop. It is set at the crouch, the jump follows 6 steps later, and
        // it is cleared 6 steps after that, when the child has had time to leave the ground.
        // Without it, each step on the ground would restart the crouch alarm and the jump would
        // never come.
        bounce = true;
        const bool on_screen = x > global.camerax && x < global.camerax + global.screen_width;
        if (on_screen && !back_and_forth && !room_rules().first_ending_children) play_effect(bounce_sound);
        hspeed = vspeed = 0;
        sprite_index = image(left ? "_left_crouch" : "_right_crouch");
        alarm[al_hop] = 6;
    }
    // Placed after the branches because they set hspeed to 0; a child sent in a direction thus
    // keeps moving through its crouch. If both flags are set, left wins outside the first ending.
    if (go_right) hspeed = 30 * k();
    if (go_left && !room_rules().first_ending_children) hspeed = -30 * k();
}

void cutscene_baby::on_step() {
    if (room_rules().first_ending_children && global.possum_mode) {
        // Repeated in every step, so a colour set after creation is overridden too; image() uses
        // it from the next change of sprite.
        set_colour = true;
        colour = 6;
    }
    if (!off_screen && !room_rules().first_ending_children && !pile_room() &&
        x > global.camerax + global.screen_width) {
        off_screen = true;
        if (exclamation) alarm[al_mark] = 30;
    }
    if (stop) hspeed = 0;
    if (pile_room()) {
        // In pile rooms on_ground stays true once set, so the landing with its thud and shake
        // happens once. Elsewhere it is found anew in each step.
        if (!on_ground) pile_landing();
    } else {
        generic_landing();
    }
    if (pile_room())
        on_ground = on_ground || ground_check;
    else
        on_ground = ground_check;
    ground_check = false;

    if (surprised && on_ground) {
        vspeed = 0;
    } else if (!on_ground && !pile_room()) {
        if (room_rules().light_children)
            vspeed = std::min(vspeed + 0.7 * k() * global.stepadjust, gravity_speed / 2);
        else
            vspeed = std::min(vspeed + 2 * k() * global.stepadjust, gravity_speed);
    }
    if (sensor) sensor->sprite_index = sprite_index;
    // Must stay last, since board() may destroy the child.
    if (bus) board();
}

void cutscene_baby::board() {
    rt::Entity* b = bus.get();
    // The child runs towards a band 48 px inside the bus. For a bus from x = 1000 to 1300 it stops
    // between 1048 and 1252, and boards there only when high enough.
    const double near_edge = b->x + 48, far_edge = b->bbox_right() - 48;
    if (x < near_edge)
        hspeed = 30 * k();
    else if (x > far_edge)
        hspeed = -30 * k();
    else
        hspeed = 0;
    if (x >= near_edge && x <= far_edge && y < b->bbox_bottom() - 48) {
        if (const rt::FieldDecl* f = b->type().field("passenger_count")) {
            // The count is read by field name, so the bus may be of any type. It is only read
            // here; at 1, alarm 1 of the bus is set.
            const rt::FieldValue v = f->get(*b);
            if (std::holds_alternative<double>(v) && std::get<double>(v) == 1) b->alarm[1] = 6;
        }
        destroy();
    }
}

// The landing of the second and third games' endings, where the children pile up: on tiles a little above
// the child's feet, or on a wall block just below it (stepping onto a moving one).
void cutscene_baby::pile_landing() {
    // The probe lies above the feet, so a child sinks 20 px into the tiles before it lands, or 10
    // px for jump images of colour 13.
    const double g = (colour == 13 && is_jump_image(*this, sprite_index)) ? 10 : 20;
    const bool tile = w().tile_at_pixel("Collisions", bbox_left(), bbox_bottom() - g) != 0 ||
                      w().tile_at_pixel("Collisions", bbox_right(), bbox_bottom() - g) != 0;
    rt::Entity* block = w().point_meeting(x, bbox_bottom() - 48, rt::type_of<walls>(), this);
    if (!tile && !block) return;
    if (block && block->vspeed != 0) {
        const double dir = block->vspeed > 0 ? 1 : -1;
        // Shifts the child the way the block moves until their boxes meet, by 96 px at most.
        for (int i = 0; i < 96 && !place_meeting<walls>(0, 0); ++i)
            y += dir;
    }
    land_on_pile();
}

void cutscene_baby::land_on_pile() {
    vspeed = 0;
    ground_check = true;
    // Freezes the double at the angle it has reached, so the children lie tilted differently.
    if (sensor) sensor->turning_speed = 0;
    const rt::LateType& camera =
        game_of_room(roomname) == Game::second ? ending_camera_k2_type : ending_camera_k3_type;
    if (const rt::TypeInfo* t = camera.find())
        for (rt::Entity* c : w().all(*t))
            if (const rt::FieldDecl* f = c->type().field("shakeValue")) f->set(*c, 0.8);
    play_effect(thud_sound);
}

void cutscene_baby::on_collision(rt::Entity& other) {
    // A speed of 0 stands for a child at rest, so two children falling together do not stop each
    // other. on_user() then checks the room's rule and that this child has not landed yet.
    if (other.is<cutscene_baby>() && other.vspeed == 0) user_event(baby_events::pile_landing);
}

void cutscene_baby::on_end_step() {
    if (helmet) {
        helmet->x = x + 12;
        helmet->y = y - 10;
    }
    if (sensor) {
        // Follows the child at the end step, after its own step has moved it.
        sensor->x = x;
        sensor->y = y;
    }
}

// --- events -----------------------------------------------------------------------------------------------

void cutscene_baby::hop() {
    // The balloon may startle the child between crouch and jump; the hop is then dropped.
    if (surprised) return;
    if (const double h = room_rules().child_hop; h != 0)
        hspeed = h * k();
    else if (back_and_forth) {
        // The side is switched before the image is chosen below, so the sprite faces the way of
        // this hop. The child goes out and back by turns at the same speed.
        if (left) {
            hspeed = 10 * k();
            left = false;
        } else {
            left = true;
            hspeed = -10 * k();
        }
    } else if (room_rules().slow_child_hops)
        hspeed = 16.4 * k();
    else
        hspeed = go_left ? -50 * k() : 30 * k();
    vspeed = (high_jump ? -40 : -30) * k();
    sprite_index = image(left ? "_left_jump" : "_right_jump");
    alarm[al_latch] = 6;
}

void cutscene_baby::come_back() {
    // Starts beyond the right edge: with the camera at 1000 and a width of 1280, x is 2468.
    x = global.camerax + global.screen_width + 188;
    y = 512;
    auto* b = w().create_on_layer<cutscene_baby>(x, y, layer() ? layer()->name() : "Instances");
    // Set after creation because on_create() clears these flags. Besides the layer, only the
    // colour is carried over from the old child.
    b->go_left = true;
    b->left = true;
    b->go_right = false;
    b->on_ground = b->ground_check = false;
    b->colour = colour;
    b->sprite_index = b->image("_left_jump");
    b->hspeed = -30 * k();
    destroy();
}

void cutscene_baby::leave_pile() {
    if (const rt::TypeInfo* t = exit_baby_type.find()) {
        rt::Entity* e = w().create(*t, x, y, depth);
        // The middle of the box decides: in a 1280 px view with the camera at 0, a child centred
        // at 500 faces left and one at 700 faces right.
        const bool faces_left = (bbox_left() + bbox_right()) / 2.0 < global.camerax + global.screen_width / 2;
        e->sprite_index = global.possum_mode ? sprite_index.value() : image(faces_left ? "_left" : "_right");
    }
    // The double does not go with the child by itself. Both are removed even when no exit child
    // could be made.
    if (sensor) sensor->destroy();
    destroy();
}

void cutscene_baby::on_alarm(int n) {
    switch (n) {
    case al_hop:
        hop();
        break;
    case al_latch:
        bounce = false;
        break;
    case al_mark:
        if (exclamation) exclamation->destroy();
        exclamation.reset();
        break;
    case al_balloon:
        // Startled once the balloon is past the middle of the child. Dropping the reference keeps
        // this from repeating, and the mark follows at the next ground contact.
        if (!surprised && balloon && balloon->x > x + sprite_width() / 2) {
            bounce = false;
            balloon.reset();
            surprised = true;
            hspeed = 0;
        }
        alarm[al_balloon] = 3;
        break;
    case al_delay:
        delay_bounce = false;
        break;
    case baby_events::come_back_alarm:
        come_back();
        break;
    default:
        break;
    }
}

void cutscene_baby::on_user(int n) {
    if (n == baby_events::pile_landing && room_rules().children_pile_on_touch && !on_ground) land_on_pile();
    if (n == baby_events::leave_pile) leave_pile();
}

// --- the turning double
// -------------------------------------------------------------------------------------

void cutscene_baby_sensor::on_step() {
    // A speed of 40, the largest that on_create() draws, adds about 0.7 to the angle per step. At
    // 0 the angle is kept, not reset.
    if (turning_speed != 0) image_angle += turning_speed * 0.0174;
}
