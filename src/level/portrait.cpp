/*
 * Shows a speaker's face by image name, adds random blinks, and draws face and page arrow in the
 * GUI pass. on_alarm may switch `shown` to its "_blink" twin after saving the plain name in
 * `sprite_name`, and on_step switches back at the twin's last frame.
 */
#include "level/portrait.h"

#include "runtime/log.h"
#include "shell/shell.h"

#include <cmath>
#include <set>

RT_TYPE(portrait, rt::Entity) {}
// Hidden until the first page stands complete.
RT_TYPE(down_arrow, rt::Entity) {
    t.sprite("down_arrow_hidden");
}
RT_TYPE(baby6_barf, rt::Entity) {
    t.sprite("baby6_barf");
}

namespace {

// Speakers whose plain portrait blinks now and then.
bool blinks(const std::string& image) {
    static const std::set<std::string> names = {"portrait_baby1", "portrait_baby2", "portrait_baby3",
                                                "portrait_baby4", "portrait_baby5", "portrait_kibbet"};
    return names.count(image) != 0;
}

bool slow_boss(const std::string& image) {
    static const std::set<std::string> names = {"portrait_boss1", "portrait_boss2", "portrait_boss3",
                                                "portrait_boss4", "portrait_boss5"};
    return names.count(image) != 0;
}

void draw_gui_image(const rt::Entity& e, rt::Canvas& c) {
    if (e.sprite_index == rt::no_sprite) return;
    const bool smooth = c.linear_filter();
    c.set_linear_filter(smooth_scaling());
    c.draw_sprite_ext(e.sprite_index, e.image_index, e.x, e.y, e.image_xscale, e.image_yscale, e.image_angle,
                      e.image_blend, e.image_alpha);
    c.set_linear_filter(smooth);
}

} // namespace

void portrait::show(const std::string& name) {
    // Asking again for the same face leaves its animation running. A name without art is looked up
    // again on each call but logged only once.
    if (shown == name && sprite_index != rt::no_sprite) return;
    shown = name;
    image_index = 0;
    rt::SpriteId s = rt::sprites().find(name);
    if (s == rt::no_sprite) {
        // A speaker without art shows no face; the conversation goes on regardless.
        static std::set<std::string> reported;
        if (reported.insert(name).second) rt::debug_log("no portrait image " + name);
    }
    sprite_index = s;
}

void portrait::on_create() {
    sprite_name = "Default";
    alarm[1] = 54;
}

void portrait::on_alarm(int n) {
    if (n != 1) return;
    alarm[1] = 54;
    // One chance in three every 54 frames gives a blink about every 162 frames. A name ending in
    // "_blink" fails blinks(), so it is not saved as the plain name.
    if (blinks(shown) && rt::world().random().irandom_range(1, 3) == 1) {
        sprite_name = shown;
        show(shown + "_blink");
    }
}

void portrait::on_step() {
    if (blinks(shown)) {
        // keeps its own animation speed
    } else if (slow_boss(shown)) {
        image_speed = 0.5;
    } else {
        image_speed = 1;
    }
    // The size test keeps size() - 6 from wrapping on short names.
    const bool blinking = shown.size() > 6 && shown.compare(shown.size() - 6, 6, "_blink") == 0;
    // A twin without art ends at once; one of 4 frames ends when image_index reaches 3.
    if (blinking && (sprite_index == rt::no_sprite || std::floor(image_index) >= image_number() - 1)) {
        show(sprite_name);
    }
}

// Empty, so the face is not drawn in the room pass as well.
void portrait::on_draw(rt::Canvas&) {}
void portrait::on_draw_gui(rt::Canvas& c) {
    draw_gui_image(*this, c);
}

void down_arrow::on_draw(rt::Canvas&) {}
void down_arrow::on_draw_gui(rt::Canvas& c) {
    draw_gui_image(*this, c);
}
