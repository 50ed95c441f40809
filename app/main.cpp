// The game: boots the world, opens the window and plays until it is closed.
#include "platform/sdl_platform.h"
#include "runtime/input_record.h"
#include "runtime/storage.h"
#include "shell/boot.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: kibbet4 [--room NAME] [--seed N] [--platform phone|desktop] [--record FILE]\n"
                 "  --room NAME        start in this room, after the start-up, instead of the first one\n"
                 "  --seed N           seed of the random numbers (default 1)\n"
                 "  --platform NAME    phone (touch first, the default) or desktop (keyboard or pad)\n"
                 "  --record FILE      record what is played to FILE, as an input script for the runner\n");
}

// Leaves out untouched unless the text is accepted, so a refused seed can't half-change the
// caller's value. A leading '-' is refused first because strtoull would accept "-1" and wrap it
// round to 18446744073709551615.
bool parse_seed(const char* text, std::uint64_t& out) {
    if (!text || !*text || *text == '-') return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but doesn't clear it on success, so a stale error would make
    // a good number look out of range.
    errno = 0;
    unsigned long long v = std::strtoull(text, &end, 10);
    // For "12x" the parse stops at the x, so *end isn't the terminator and the text is refused
    // rather than read as 12.
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

} // namespace

// Exit codes: 2 for a bad command line, 1 for a failed start, room, recording or an exception,
// otherwise what the run or the world reports.
int main(int argc, char** argv) {
    std::string room = first_room;
    std::uint64_t seed = 1;
    int console_mode = 6;
    std::string platform_name = "phone";
    std::string record_file;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that takes a value must have one after it: a final "--room" fails this test,
        // falls through to the unknown option branch and exits with 2. When an option is repeated,
        // the last value wins.
        if (a == "--room" && i + 1 < argc) {
            room = argv[++i];
            if (!valid_room_name(room)) {
                std::fprintf(stderr, "kibbet4: not a room name: %s\n", room.c_str());
                return 2;
            }
        } else if (a == "--seed" && i + 1 < argc) {
            if (!parse_seed(argv[++i], seed)) {
                std::fprintf(stderr, "kibbet4: --seed wants a whole number, not %s\n", argv[i]);
                return 2;
            }
        } else if (a == "--platform" && i + 1 < argc) {
            console_mode = console_mode_named(argv[++i]);
            if (console_mode < 0) {
                std::fprintf(stderr, "kibbet4: --platform wants phone or desktop, not %s\n", argv[i]);
                return 2;
            }
            // Kept only once the name is accepted, so it stays in step with console_mode; the
            // recording is opened with this name.
            platform_name = argv[i];
        } else if (a == "--record" && i + 1 < argc) {
            record_file = argv[++i];
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "kibbet4: unknown option %s\n", a.c_str());
            usage();
            return 2;
        }
    }

    std::string why;
    auto platform = platform::SdlPlatform::open(why);
    if (!platform) {
        std::fprintf(stderr, "kibbet4: cannot start: %s\n", why.c_str());
        return 1;
    }
    // platform is declared outside this block, so it outlives the world on every way out,
    // exceptions included.
    try {
        BootOptions boot;
        boot.seed = seed;
        boot.console_mode = console_mode;
        boot.storage = std::make_unique<rt::DirectoryStorage>(rt::default_save_folder("kibbet4"));
        // The move takes the storage out of boot, so boot isn't used again; the recording below
        // reads the local seed instead.
        auto world = make_game_world(std::move(boot));
        world->display() = platform->display(); // the loading scene fits the view to it
        if (!enter_room_after_start_up(*world, room)) {
            std::fprintf(stderr, "kibbet4: cannot enter room %s: %s\n", room.c_str(),
                         world->last_error().c_str());
            return 1;
        }
        // Frames are counted from the first frame of the room started in, as the runner counts them.
        rt::InputRecording recording;
        if (!record_file.empty()) {
            const rt::Display& d = world->display();
            if (!recording.open(record_file, {room, seed, platform_name, d.width, d.height})) {
                std::fprintf(stderr, "kibbet4: cannot write %s\n", record_file.c_str());
                return 1;
            }
            const long base = world->frame_number();
            // The hook refers to recording itself, which must stay alive while frames run, but
            // copies base: with base 90, frame 95 is captured as 5.
            world->before_frame = [&recording, base](rt::World& w) {
                recording.capture(w.frame_number() - base, w.input());
            };
        }
        platform::RunOptions run;
        run.sounds = &game_sounds();
        int rc = platform->run(*world, run);
        // close() stands first so that it runs even after a failed run, whose own code is then
        // kept. It's also called without --record, and must return true then for a clean exit.
        if (!recording.close() && rc == 0) {
            std::fprintf(stderr, "kibbet4: the recording %s was not written whole\n", record_file.c_str());
            rc = 1;
        }
        // The world's exit code counts only if the run and the recording succeeded, so an earlier
        // failure isn't overwritten.
        if (rc == 0 && world->exit_code() != 0) {
            std::fprintf(stderr, "kibbet4: %s\n", world->exit_message().c_str());
            rc = world->exit_code();
        }
        return rc;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kibbet4: %s\n", e.what());
        return 1;
    }
}
