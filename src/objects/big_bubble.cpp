#include "objects/big_bubble.h"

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
    return sprite_index == rt::sprites().find("big_bubble");
}

void big_bubble::on_animation_end() {
    if (!floating()) {
        sprite_index = rt::sprites().require("big_bubble");
        image_index = 0;
    }
}
