/*
 * Installs a fake console before each shell test and runs the tests in a small room holding a
 * global controller and a transition driver. The raw console pointer only observes an object owned
 * by the console services, so it dies when they are replaced.
 */
#include "shell_fixture.h"

#include "shell/save_file.h"
#include "support/room_builder.h"

#include <algorithm>

RT_TYPE(shell_test_dummy, rt::Entity) {}

namespace shelltest {

void add_controller_room(rt::World& w, const std::string& name, int width) {
    test::Room(name, width, 540)
        .colour("#E8E0C8")
        .layer("FrontTop", -100)
        .layer("Instances", 0,
               R"({"type":"global_controller","x":0,"y":0},{"type":"transitions","x":0,"y":0})")
        .add_to(w);
}

void ShellTest::SetUp() {
    auto fake = std::make_unique<FakeConsole>();
    console = fake.get();
    set_console_services(std::move(fake));
}

void ShellTest::TearDown() {
    // The world goes first, so nothing in it outlives the fake console.
    w.reset();
    set_console_services(nullptr);
}

void ShellTest::start(bool draw, const std::string& room) {
    // Assignment alone would build the new world while the old one still existed.
    w.reset();
    w = test::make_world(1, draw);
    add_controller_room(*w, room, static_cast<int>(global.screen_width));
    ASSERT_TRUE(w->start_room(room)) << w->last_error();
}

std::string ShellTest::saved_text() {
    auto it = storage().files.find(save_file_name);
    if (it == storage().files.end()) return "";
    return text_of_buffer(it->second);
}

int ShellTest::log_count(const std::string& line) const {
    const auto& l = rt::debug_log().lines();
    return static_cast<int>(std::count(l.begin(), l.end(), line));
}

} // namespace shelltest
