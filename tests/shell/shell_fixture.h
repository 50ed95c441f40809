#pragma once
// What the game shell's tests share: a console whose services a test drives, a tiny room
// with the global controller and a transition driver, and a plain entity to watch freezes with.
#include "runtime/entity.h"
#include "runtime/world.h"
#include "shell/console_services.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// A plain entity with nothing of its own, to see who a freeze keeps.
class shell_test_dummy : public rt::Entity {};

namespace shelltest {

// A console whose answers the test sets and whose calls it reads.
struct FakeConsole : ConsoleServices {
    bool signed_in = true;
    std::map<int, long long> pad_users;
    bool paused = false;
    bool suspend = false;
    bool joycons[2] = {true, true};
    int binds = 0, commits = 0, suspends_continued = 0, store_updates = 0;
    long long bound_user = 0;
    std::vector<std::string> settings_files;

    bool user_signed_in(long long) override { return signed_in; }
    long long pad_user(int slot) override {
        auto it = pad_users.find(slot);
        return it == pad_users.end() ? 0 : it->second;
    }
    void bind_save_user(long long user) override {
        ++binds;
        bound_user = user;
    }
    void commit_save() override { ++commits; }
    void write_settings_file(const std::string& file) override { settings_files.push_back(file); }
    bool system_paused() override { return paused; }
    bool suspending() override { return suspend; }
    void continue_suspend() override {
        ++suspends_continued;
        suspend = false;
    }
    bool joycon_connected(int, int side) override { return joycons[side]; }
    void store_update() override { ++store_updates; }
};

// A room of the given name and width holding a global controller and a transition driver.
void add_controller_room(rt::World& w, const std::string& name = "T", int width = 960);

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh world (drawing on or off) in the room "T".
    void start(bool draw = false, const std::string& room = "T");
    global_controller& controller() { return *find_global_controller(); }
    rt::MemoryStorage& storage() { return static_cast<rt::MemoryStorage&>(w->save_area().storage()); }
    std::string saved_text();
    bool logged(const std::string& line) const { return rt::debug_log().contains(line); }
    int log_count(const std::string& line) const;

    std::unique_ptr<rt::World> w;
    FakeConsole* console = nullptr;
};

} // namespace shelltest
