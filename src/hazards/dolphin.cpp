#include "hazards/dolphin.h"

#include "hazards/mechanism_fx.h"
#include "level/dialog_box.h"
#include "player/grunce_sprite.h"
#include "player/kibbet.h"
#include "shell/global.h"

RT_TYPE(the_dolphin, rt::Entity) {
    t.sprite("the_dolphin");
    t.collides<rocket_stop>();
    t.field("path_string", &the_dolphin::path_string, std::string("empty"));
    t.field("move_speed", &the_dolphin::move_speed, 0.0);
    t.field("delay", &the_dolphin::delay, 0.0);
    t.field("touch_to_start", &the_dolphin::touch_to_start, true);
    t.field("ease", &the_dolphin::ease, false);
    t.field("set_path", &the_dolphin::set_path, true);
    t.field("dialog_text", &the_dolphin::dialog_text, std::string("hello my friend|hello my buddy"));
}
RT_TYPE(the_dolphin_image, rt::Entity) {
    t.sprite("dolphin_left");
}
RT_TYPE(the_dolphin_y, rt::Entity) {}
RT_TYPE(the_dolphin_platform, moving_platform) {
    t.sprite("the_dolphin_platform");
    t.collides<kibbet>();
    t.collides<grunce_sprite>();
}
RT_TYPE(rocket_stop, rt::Entity) {
    t.sprite("rocket_stop");
}

namespace {
enum : int { al_first_step = 0, al_swim_effects = 2, al_talk = 6, al_greeted = 8 };
constexpr int al_bob = 0, al_behind_hero = 0;
} // namespace

// --- the mover
// ----------------------------------------------------------------------------------------------

void the_dolphin::on_create() {
    // The runner's creation, without scheduling a step: only the platform starts the swim.
    if (global.hard_mode) move_speed *= 0.75;
    delay += 0.1;
    speed_tracker = this;
    rt::World& w = rt::world();
    dolph_y = w.create<the_dolphin_y>(0, 0, depth);
    dolphimage = w.create<the_dolphin_image>(x, y, depth);
    auto* p = w.create<the_dolphin_platform>(x, y, depth);
    p->parent = this;
    platform = p;
    alarm[al_swim_effects] = 18;
}

void the_dolphin::on_step() {
    kibbet* k = rt::world().first<kibbet>();
    dude = k;
    if (ready_to_talk && !go && k && k->on_ground) {
        ready_to_talk = false;
        if (!dialog_complete) {
            dialog_complete = true;
            if (!global.possum_mode && !global.dolphin_dialog_read)
                dialog_box::open(*this, dialog_text, "kibbet", "boss15");
            else
                alarm[al_greeted] = 6;
        }
    }
    if (!has_entered && !go && k && fx::in_view(*this) && rt::box_distance(box(), k->box()) < 200) {
        has_entered = true;
        alarm[al_talk] = 6;
    }
}

void the_dolphin::on_end_step() {
    the_dolphin_image* img = dolphimage.get();
    if (!img) return;
    const the_dolphin_y* bob = dolph_y.get();
    img->x = x;
    img->y = y + (bob ? bob->y.value() : 0);
    if (the_dolphin_platform* p = platform.get()) {
        p->x = x + (img->look == the_dolphin_image::Look::left ? 17 : 27);
        p->y = img->y + 14;
    }
}

void the_dolphin::on_alarm(int n) {
    switch (n) {
    case al_first_step:
        // The first (and only) step of its path: the path runner swims it across.
        break;
    case al_swim_effects:
        if (const the_dolphin_image* img = dolphimage.get();
            img && img->look == the_dolphin_image::Look::swim) {
            fx::puff(bbox_left() - 20, bbox_top() + sprite_height() / 2 - 8, -16, -24, "puff_small");
            if (fx::in_view(*this)) fx::play("dolphin_swim");
        }
        alarm[al_swim_effects] = 12;
        break;
    case al_talk:
        ready_to_talk = true;
        break;
    case al_greeted:
        go = true;
        global.dolphin_dialog_read = true;
        break;
    default:
        break;
    }
}

void the_dolphin::on_user(int n) {
    if (n != 0) return; // start_ride_after_dialog
    if (the_dolphin_image* img = dolphimage.get()) img->set_look(the_dolphin_image::Look::right);
    alarm[al_greeted] = 12;
}

void the_dolphin::on_collision(rt::Entity& other) {
    if (!other.is<rocket_stop>()) return;
    if (the_dolphin_image* img = dolphimage.get()) img->set_look(the_dolphin_image::Look::right);
}

// --- its picture, bob and back ----------------------------------------------------------------------------

void the_dolphin_image::set_look(Look l) {
    look = l;
    const char* names[] = {"dolphin_left", "dolphin_swim", "dolphin_right"};
    sprite_index = rt::sprites().require(names[static_cast<int>(l)]);
}

void the_dolphin_image::on_create() {
    set_look(Look::left);
    alarm[al_behind_hero] = 6;
}

void the_dolphin_image::on_alarm(int n) {
    // Drawn over the hero who rides it.
    if (n == al_behind_hero)
        if (const kibbet* k = rt::world().first<kibbet>()) depth = k->depth - 1;
}

void the_dolphin_y::on_create() {
    alarm[al_bob] = 1;
}

void the_dolphin_y::on_alarm(int n) {
    if (n != al_bob) return;
    rt::world().tweens().y_to(*this, up ? 0 : hover_distance, 36, rt::Ease::InOutQuad);
    up = !up;
    alarm[al_bob] = 42;
}

void the_dolphin_platform::on_create() {
    set_path = true;
    rotator_object = false;
    tracker_x_speed = 0;
    depth = -2;
}

void the_dolphin_platform::on_collision(rt::Entity& other) {
    if (started || !(other.is<kibbet>() || other.is<grunce_sprite>())) return;
    started = true;
    the_dolphin* d = parent.get();
    if (!d) return;
    d->touch_to_start = false;
    d->alarm[al_first_step] = fx::frames_of(d->delay);
    if (the_dolphin_image* img = d->dolphimage.get()) img->set_look(the_dolphin_image::Look::swim);
}
