#include "shell/console_services.h"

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
