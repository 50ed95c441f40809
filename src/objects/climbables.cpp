#include "objects/climbables.h"

#include "player/kibbet.h"
#include "shell/global.h"

RT_TYPE(hook, rt::Entity) {
    t.sprite("hook");
    t.field("path_string", &hook::path_string, std::string("empty"));
    t.field("move_speed", &hook::move_speed, 0.0);
    t.field("delay", &hook::delay, 0.0);
    t.field("touch_to_start", &hook::touch_to_start, false);
    t.field("ease", &hook::ease, false);
    t.field("set_path", &hook::set_path, true);
    t.field("no_chain", &hook::no_chain, false);
    t.field("no_repeat", &hook::no_repeat, false);
}
RT_TYPE(climbing_thing, rt::Entity) {
    t.sprite("climbing_thing");
    t.field("hide", &climbing_thing::hide, false);
}

void hook::on_create() {
    speed_tracker = this;
}

void climbing_thing::on_create() {
    if (global.possum_mode && global.current_game == "kibbet2") {
        destroy();
        return;
    }
    if (hide) visible = false;
    if (kibbet* k = rt::world().first<kibbet>()) depth = k->depth + 1;
}
