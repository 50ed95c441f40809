// The chocolate: once the hero is within 100 px of its middle it shoots its block 128 px straight up,
// lets it sink home over two seconds and rests before it can shoot again, 198 frames after the last shot.
#include "enemies/shooters.h"

#include "player/hero.h"
#include "runtime/names.h"
#include "shell/shell.h"

#include <cmath>

namespace {
const rt::SpriteName normal_look("cheeky_chocolate"), shoot_look("cheeky_chocolate_shoot");
const rt::SoundName bounce_sound("bounce");
} // namespace

RT_TYPE(chocolate_block, enemy_danger) {
    t.sprite("chocolate_block");
}
RT_TYPE(cheeky_chocolate_back, rt::Entity) {
    t.sprite("cheeky_chocolate_back");
}
RT_TYPE(cheeky_chocolate, enemy_danger) {
    t.sprite("cheeky_chocolate");
}

void cheeky_chocolate::on_create() {
    normal = rt::sprites().require(normal_look);
    shoot = rt::sprites().require(shoot_look);
    block = rt::world().create<chocolate_block>(x - 4, y - 10, depth + 1);
    back = rt::world().create<cheeky_chocolate_back>(x, y, depth + 2);
}

void cheeky_chocolate::on_animation_end() {
    if (sprite_index != shoot) return;
    sprite_index = normal;
    image_index = 0;
}

void cheeky_chocolate::on_step() {
    on_screen = enemy::on_screen(*this);
    if (first_step) {
        // A room without a hero leaves `dude` empty, and the chocolate never shoots.
        first_step = false;
        dude = current_hero();
        return;
    }
    const rt::Entity* hero = dude.get();
    if (shooting || !hero || !hero_in_play(*hero)) return;
    const double dx = hero->x - (x + sprite_width() / 2), dy = hero->y - (y + sprite_height() / 2);
    if (std::hypot(dx, dy) < 100) user_event(ev_shoot);
}

void cheeky_chocolate::on_user(int n) {
    if (n != ev_shoot || shooting) return;
    shooting = true;
    sprite_index = shoot;
    image_index = 0;
    if (on_screen) play_effect(bounce_sound);
    if (chocolate_block* b = block.get()) rt::world().tweens().y_by(*b, -128, 42, rt::Ease::OutQuad);
    alarm[al_sink] = 54;
}

void cheeky_chocolate::on_alarm(int n) {
    switch (n) {
    case al_sink:
        if (chocolate_block* b = block.get()) rt::world().tweens().y_by(*b, 128, 120, rt::Ease::InQuad);
        alarm[al_home] = 120;
        break;
    case al_home:
        sprite_index = shoot;
        image_index = 0;
        alarm[al_ready] = 24;
        break;
    case al_ready:
        shooting = false;
        break;
    default:
        break;
    }
}
