/*
 * Runs two self-repeating alarms that add effects according to the image the entity currently
 * shows. Both rearm before that image is tested, so they keep ticking through unrelated images and
 * an effect can start up to one period late.
 */
#include "player/grunce_sprite.h"

#include "player/kibbet.h"
#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SoundName snore_sound("snore");
} // namespace

RT_TYPE(grunce_sprite, rt::Entity) {}

namespace {
constexpr int al_snore = 0;
constexpr int al_wall_dirt = 1;
} // namespace

void grunce_sprite::on_create() {
    alarm[al_snore] = 6;
    alarm[al_wall_dirt] = 6;
}

void grunce_sprite::on_alarm(int n) {
    auto& sprites = rt::sprites();
    if (n == al_snore) {
        alarm[al_snore] = 42;
        if (sprite_index == sprites.find("wuzzo_sleep")) {
            snooze_z_list.emplace_back(spawn_snooze_z(x + sprite_width() / 2 - 24, bbox_top(), -4));
            // Sounds on every second Z, starting with the first: 84 frames apart during unbroken
            // sleep.
            snore = !snore;
            if (snore) play_effect(snore_sound);
        }
    } else if (n == al_wall_dirt) {
        alarm[al_wall_dirt] = 18;
        kibbet* k = rt::world().first<kibbet>();
        // Positive vspeed is downward, so a still or rising hero kicks up no dirt.
        if (!k || k->vspeed <= 0) return;
        const rt::Box b = box();
        if (sprite_index == sprites.find("wuzzo_wall_left"))
            spawn_puff(b.left, b.top, 0, "puff_dirt", PuffMove{16, -32, 18, rt::Ease::OutQuad});
        else if (sprite_index == sprites.find("wuzzo_wall_right"))
            spawn_puff(b.right, b.top, 0, "puff_dirt", PuffMove{-16, -32, 18, rt::Ease::OutQuad});
    }
}
