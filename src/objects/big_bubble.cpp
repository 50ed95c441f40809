#include "objects/big_bubble.h"

#include "player/bubble_overlay.h"
#include "player/kibbet.h"
#include "runtime/names.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName big_bubble_sprite("big_bubble");
const rt::SoundName bounce_sound("bounce");
} // namespace

RT_TYPE(big_bubble, rt::Entity) {
    t.sprite("big_bubble_appear");
    t.field("path_string", &big_bubble::path_string, std::string("empty"));
    t.field("move_speed", &big_bubble::move_speed, 0.0);
    t.field("delay", &big_bubble::delay, 0.0);
    t.field("ease", &big_bubble::ease, false);
    t.field("touch_to_start", &big_bubble::touch_to_start, false);
    t.field("set_path", &big_bubble::set_path, true);
}

bool big_bubble::floating() const {
    return sprite_index == rt::sprites().find(big_bubble_sprite);
}

void big_bubble::on_animation_end() {
    if (!floating()) {
        sprite_index = rt::sprites().require(big_bubble_sprite);
        image_index = 0;
    }
}

// --- the hero's contact: climbing in -------------------------------------------------------------------

namespace {
void touch_big_bubble(kibbet& k, rt::Entity& other) {
    if (global.gameover || k.in_bubble) return;
    auto* b = other.as<big_bubble>();
    if (!b || !b->floating()) return;
    k.in_bubble = true;
    auto* o = rt::world().create<bubble_overlay>(k.x, k.y, k.depth - 1);
    o->owner = &k;
    k.bubble_overlay = o;
    k.can_double_jump = true;
    play_effect(bounce_sound);
    other.destroy();
}
const kibbet_contact contact_big_bubble = kibbet_contact::with<big_bubble>(&touch_big_bubble);
} // namespace
