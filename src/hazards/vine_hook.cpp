#include "hazards/vine_hook.h"

RT_TYPE(vine_hook, nullptr) {
    t.sprite("vine_hook");
}

void vine_hook::on_create() {
    speed_tracker = this;
}
