#include "shell/console_services.h"

#include "runtime/world.h"

// Every build learns of the operating system's pause from the platform layer.
bool ConsoleServices::system_paused() {
    return rt::World::has_current() && rt::world().system_paused();
}

namespace {
std::unique_ptr<ConsoleServices>& installed() {
    static std::unique_ptr<ConsoleServices> services = std::make_unique<ConsoleServices>();
    return services;
}
} // namespace

ConsoleServices& console_services() {
    return *installed();
}

void set_console_services(std::unique_ptr<ConsoleServices> services) {
    installed() = services ? std::move(services) : std::make_unique<ConsoleServices>();
}
