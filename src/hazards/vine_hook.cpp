#include "shared/vine_hook.h"
#include "player/kibbet.h"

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

// --- the hero's contact --------------------------------------------------------------------------------

namespace {
void touch_vine_hook(kibbet& k, rt::Entity& other) {
    k.grab_hook(other);
}
const kibbet_contact contact_vine_hook = kibbet_contact::with<vine_hook>(&touch_vine_hook);
} // namespace
