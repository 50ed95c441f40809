#include "hazards/vine_hook.h"

RT_TYPE(vine_hook, rt::Entity) {
    t.sprite("vine_hook");
    t.field("path_string", &vine_hook::path_string, std::string("empty"));
    t.field("move_speed", &vine_hook::move_speed, 0.0);
    t.field("delay", &vine_hook::delay, 0.0);
    t.field("ease", &vine_hook::ease, false);
    t.field("touch_to_start", &vine_hook::touch_to_start, false);
}

void vine_hook::on_create() {
    speed_tracker = this;
}
