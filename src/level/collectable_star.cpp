/*
 * Lets the star bob in place until a hero in play touches it, then gives it to the hero with
 * sound, flash and puffs and destroys it. Alarm 0 drives the bobbing by setting itself again, and
 * got makes the pickup happen once.
 */
#include "level/collectable_star.h"

#include "level/hover.h"
#include "level/key.h"
#include "player/hero.h"
#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const rt::SoundName star_sound("star");
const rt::SoundName unlock_sound("unlock");
} // namespace

RT_TYPE(collectable_star, rt::Entity) {
    t.sprite("collectable_star");
    t.field("key_number", &collectable_star::key_number, 0.0);
    t.collides("kibbet");
}

void collectable_star::on_create() {
    const std::string& room = rt::world().room_name();
    // A room without "Level" in its name leaves level_number at 0 and the star fully drawn.
    if (room.find("Level") != std::string::npos) {
        level_number = rt::digits_of(room);
        const auto& stars = global.stars_list;
        // The numbers in stars_list are compared as doubles, hence the cast.
        const bool held =
            std::find(stars.begin(), stars.end(), static_cast<double>(level_number)) != stars.end();
        if (held && !global.timer_mode) image_alpha = 0.5;
    }
    alarm[0] = 1;
}

void collectable_star::on_alarm(int n) {
    if (n != 0) return;
    tween = hover_step(*this, up, hover_distance);
    alarm[0] = 30;
}

void collectable_star::on_collision(rt::Entity& other) {
    if (!other.is(hero_type()) || global.gameover || hero_exiting(other) || got) return;
    got = true;
    rumble("Star");
    flash_screen("FrontTop");
    give_hero_star(other);
    play_effect(star_sound);
    const double h = sprite_height();
    const double px = x + h / 2 - 8, py = y + h / 2 - 8;
    // Four puffs fly to the corners of a square, each 32 px out on both axes.
    for (auto [dx, dy] : {std::pair{-32.0, -32.0}, {32.0, -32.0}, {-32.0, 32.0}, {32.0, 32.0}}) {
        puff* p =
            spawn_puff_on_layer(px, py, "Instances", "puff_star", PuffMove{dx, dy, 18, rt::Ease::OutBack});
        if (p) p->depth = 0;
    }
    destroy();
}

void collectable_star::on_user(int n) {
    // The star's own unlock: nothing in the game runs it.
    if (n != 0 || unlocked) return;
    unlocked = true;
    rumble("Item");
    play_effect(unlock_sound);
    if (open_locked_blocks(key_number) > 0) destroy();
}
