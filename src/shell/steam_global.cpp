/*
 * Runs the store service's update once per step in store mode, persisting across rooms.
 */
#include "shell/steam_global.h"

#include "shared/console_modes.h"
#include "shell/console_services.h"
#include "shell/global.h"

RT_TYPE(steam_global, rt::Entity) {
    t.persistent();
}

void steam_global::on_step() {
    if (global.console_mode == console_store) console_services().store_update();
}
