// Kill test of the save protocol: a child process writes saves in a loop, as the game does, and is
// killed with SIGKILL at a random moment, again and again. After every kill the save and its backup
// must each read whole, and the next start must leave no temporary file behind.
// usage: save_kill_test [KILLS] [FOLDER]
#include "runtime/storage.h"
#include "shell/global.h"
#include "shell/save_file.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

rt::Bytes save_bytes() {
    const std::string text = save_text();
    rt::Bytes b(text.begin(), text.end());
    b.push_back(0);
    return b;
}

// What the game does from its start: load, keep a whole load as the next backup, then save on and on.
[[noreturn]] void child(const std::string& folder) {
    rt::DirectoryStorage disk(folder);
    global.reset_defaults();
    rt::Bytes loaded;
    if (disk.read(save_file_name, loaded) == rt::ReadResult::Ok && save_is_whole(loaded))
        disk.vouch(save_file_name, loaded);
    for (long i = 0;; ++i) {
        global.highest_level = static_cast<double>(i % 51);
        global.best_times_h[static_cast<std::size_t>(i % 50)] = static_cast<double>(i);
        disk.write(save_file_name, save_bytes());
    }
}

int temporaries(const std::string& folder) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        n += e.path().extension() == ".tmp";
    return n;
}

// Empty when the file is absent or whole; else what is wrong with it.
std::string check(rt::Storage& disk, const std::string& name) {
    if (!disk.exists(name)) return "";
    rt::Bytes b;
    if (disk.read(name, b) != rt::ReadResult::Ok) return name + " is unreadable";
    global.reset_defaults();
    if (!save_is_whole(b)) return name + " is not whole (" + std::to_string(b.size()) + " bytes)";
    return "";
}

} // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 300;
    const std::string folder = argc > 2 ? argv[2]
                                        : std::filesystem::temp_directory_path().string() + "/kibbet_kill_" +
                                              std::to_string(::getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::mt19937 rng(20261231);
    std::uniform_int_distribution<int> delay_us(0, 6000);
    int failures = 0, left_behind = 0, with_backup = 0;
    for (int k = 0; k < kills; ++k) {
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::perror("fork");
            return 2;
        }
        if (pid == 0) child(folder);
        std::this_thread::sleep_for(std::chrono::microseconds(500 + delay_us(rng)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        left_behind += temporaries(folder) > 0;
        rt::DirectoryStorage next_start(folder); // removes what the killed process left
        for (const std::string& name : {save_file_name, save_file_name + std::string(rt::backup_suffix)}) {
            const std::string wrong = check(next_start, name);
            if (!wrong.empty()) {
                std::fprintf(stderr, "kill %d: %s\n", k, wrong.c_str());
                ++failures;
            }
        }
        with_backup += next_start.exists(save_file_name + std::string(rt::backup_suffix));
        if (temporaries(folder) != 0) {
            std::fprintf(stderr, "kill %d: a temporary file is left after the next start\n", k);
            ++failures;
        }
    }
    std::printf("save kill test: %d kills, %d left a temporary behind (removed at the next start), %d with a "
                "backup, %d failures\n",
                kills, left_behind, with_backup, failures);
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
