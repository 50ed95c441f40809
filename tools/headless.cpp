// The headless runner: starts any room, steps it under an input script and prints what happens (room
// changes, log lines, saves, state hashes); writes frames as PNG on request. With --window it plays the
// same run in the SDL window in real time.
#include "runtime/input.h"
#include "runtime/input_record.h"
#include "runtime/log.h"
#include "runtime/png.h"
#include "runtime/storage.h"
#include "runtime/world_hash.h"
#include "shared/console_modes.h"
#include "shell/boot.h"
#ifdef KIBBET_WITH_WINDOW
#include "platform/sdl_platform.h"
#endif

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Set during static initialization, before main runs, so the time to the first frame that Reporter
// prints also covers parsing the options, opening the window and booting the game. The steady
// clock does not jump when the system time is changed.
const auto g_process_start = std::chrono::steady_clock::now();

// Filled by parse_args and read-only from then on. The defaults describe a run with no arguments;
// for the file and folder names an empty string means the option was not given.
struct Options {
    std::string room = first_room;
    long frames = 600;
    // Tells a typed count from the default of 600: without a typed one, --overview steps no frames
    // and the window gets no frame limit.
    bool frames_given = false;
    std::uint64_t seed = 1;
    int console_mode = console_phone;
    // Kept beside the mode number because a recording stores the platform by name in its start
    // data.
    std::string platform_name = "phone";
    std::string script_file;
    std::string record_file;
    std::string overview_file;
    // 0 means off. The parser accepts only counts above 0, so Reporter tests for that before it
    // takes a remainder.
    long png_every = 0;
    // Frame numbers count from 0, the first frame stepped in the start room. A number given twice
    // is held once.
    std::set<long> png_frames;
    std::string out_dir;
    std::string save_dir;
    long hash_every = 0;
    std::string bless_file;
    bool timing = false;
    bool draw = true;
    bool window = false;
    // A width of 0 means --display was not given: the world then keeps its own display size, or
    // takes the window's if there is one.
    int display_w = 0, display_h = 0;
};

void usage() {
    std::fprintf(
        stderr,
        "usage: kibbet4_headless [options]\n"
        "  --room NAME        room to start in, after the start-up (default %s)\n"
        "  --frames N         frames to step (default 600; with --window: until closed)\n"
        "  --seed N           seed of the random numbers (default 1)\n"
        "  --platform NAME    phone (the default) or desktop: the platform mode of the run\n"
        "  --script FILE      input script to replay\n"
        "  --png-every N      write every N-th frame as PNG (needs --out)\n"
        "  --png-frame N      write frame N as PNG (repeatable; needs --out)\n"
        "  --out DIR          folder for the PNG frames\n"
        "  --save-dir DIR     keep saved files in this folder (default: in memory)\n"
        "  --hash-every N     print the state hash every N frames\n"
        "  --bless FILE       write the frames stepped and the final hash to FILE (a golden replay)\n"
        "  --display WxH      size of the display the view is fitted to (default 1920x1080)\n"
        "  --timing           print the start-up time to the first frame and the frames per second\n"
        "  --no-draw          step the logic alone, without the draw passes (no PNG frames)\n"
        "  --window           play in the SDL window in real time\n"
        "  --record FILE      with --window: record the input played to FILE as a script\n"
        "  --overview FILE    draw the whole room at its start into one PNG (then stop, unless\n"
        "                     --frames is given)\n",
        first_room);
}

// Writes out only on success, so the caller's default survives a refused text.
bool parse_count(const std::string& text, long& out) {
    // An empty text has to be refused here: strtol would return 0 with end on the terminator,
    // which passes the check below.
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so a value left by an earlier call would
    // look like a failure of this one.
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // The whole text must be used up: "60" passes, while "60x" leaves end on the x and is refused.
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// What a display can be: from a small phone to a wall of 16K, no wider or taller than 4 to 1. The view
// is fitted to the display's shape, so a strip of a display would ask for a view of gigabytes.
constexpr long display_min_side = 64, display_max_side = 16384, display_max_aspect = 4;

// Splits at the first x, so "1920x1080" gives 1920 and 1080, and "1920x1080x2" fails because
// "1080x2" is no number. w and h are written only after each check has passed.
bool parse_display(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    long a = 0, b = 0;
    if (x == std::string::npos || !parse_count(text.substr(0, x), a) || !parse_count(text.substr(x + 1), b))
        return false;
    if (a < display_min_side || b < display_min_side || a > display_max_side || b > display_max_side)
        return false;
    // Multiplying instead of dividing keeps the ratio exact: 800x200 passes as 800 is not above
    // 800, but 801x200 is refused. The side limits checked before keep the products small, at most
    // 65536.
    if (a > b * display_max_aspect || b > a * display_max_aspect) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// Returns 0 to go on, else the exit code.
int parse_args(int argc, char** argv, Options& o) {
    // Returns the exit code for a bad command line, so a branch can report and leave in one
    // statement.
    auto fail = [](const std::string& msg) {
        std::fprintf(stderr, "kibbet4_headless: %s\n", msg.c_str());
        usage();
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop's own step then
        // lands on the next option. Returns false when the option is the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        auto number = [&](long& out) {
            std::string v;
            return value(v) && parse_count(v, out);
        };
        std::string v;
        long n = 0;
        if (a == "--help" || a == "-h") {
            usage();
            // Negative because 0 already means go on; main turns it into a successful exit.
            return -1;
        } else if (a == "--room") {
            // The value goes straight into the options even if the name is then refused; that does
            // no harm, since each refusal ends the program before run sees them.
            if (!value(o.room) || !valid_room_name(o.room)) return fail("--room wants a room name");
        } else if (a == "--frames") {
            if (!number(o.frames)) return fail("--frames wants a whole number");
            o.frames_given = true;
        } else if (a == "--seed") {
            // The seed is parsed apart from the counts because it may use all 64 unsigned bits.
            // The minus sign is refused first because strtoull would accept it and wrap: "-1"
            // would become 18446744073709551615.
            if (!value(v) || v.empty() || v[0] == '-') return fail("--seed wants a whole number");
            char* end = nullptr;
            errno = 0;
            o.seed = std::strtoull(v.c_str(), &end, 10);
            if (errno != 0 || *end != '\0') return fail("--seed wants a whole number");
        } else if (a == "--platform") {
            // The mode is assigned inside the condition; a negative result marks an unknown name.
            if (!value(v) || (o.console_mode = console_mode_named(v)) < 0)
                return fail("--platform wants phone or desktop");
            o.platform_name = v;
        } else if (a == "--script") {
            if (!value(o.script_file)) return fail("--script wants a file");
        } else if (a == "--png-every") {
            if (!number(o.png_every) || o.png_every <= 0) return fail("--png-every wants a count above 0");
        } else if (a == "--png-frame") {
            if (!number(n)) return fail("--png-frame wants a frame number");
            o.png_frames.insert(n);
        } else if (a == "--out") {
            if (!value(o.out_dir)) return fail("--out wants a folder");
        } else if (a == "--save-dir") {
            if (!value(o.save_dir)) return fail("--save-dir wants a folder");
        } else if (a == "--hash-every") {
            if (!number(o.hash_every) || o.hash_every <= 0) return fail("--hash-every wants a count above 0");
        } else if (a == "--bless") {
            if (!value(o.bless_file)) return fail("--bless wants a file");
        } else if (a == "--display") {
            if (!value(v) || !parse_display(v, o.display_w, o.display_h))
                return fail("--display wants WxH, each side from 64 to 16384, at most 4 to 1");
        } else if (a == "--timing") {
            o.timing = true;
        } else if (a == "--no-draw") {
            o.draw = false;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--overview") {
            if (!value(o.overview_file)) return fail("--overview wants a file");
        } else if (a == "--record") {
            if (!value(o.record_file)) return fail("--record wants a file");
        } else {
            return fail("unknown option " + a);
        }
    }
    // Rules between options are checked after the loop, so the order in which they were typed does
    // not matter.
    if ((o.png_every > 0 || !o.png_frames.empty()) && o.out_dir.empty())
        return fail("PNG frames need --out DIR");
    if (!o.overview_file.empty() && !o.frames_given) o.frames = 0;
    if (!o.record_file.empty() && !o.window) return fail("--record needs --window: it records a player");
    if (!o.draw && (o.png_every > 0 || !o.png_frames.empty())) return fail("--no-draw makes no PNG frames");
    if (!o.draw && o.window) return fail("--no-draw plays no window");
    return 0;
}

// Storage that reports every file written, so the runner can print saves as they happen.
class WatchedStorage : public rt::Storage {
  public:
    // Takes over the inner storage; each call is passed on to it, and only write adds something of
    // its own.
    explicit WatchedStorage(std::unique_ptr<rt::Storage> inner) : inner_(std::move(inner)) {}
    rt::ReadResult read(const std::string& name, rt::Bytes& out) override { return inner_->read(name, out); }
    // Queues one line for a success or a failure and hands the inner result back unchanged, so the
    // game sees the same outcome as without the watcher.
    bool write(const std::string& name, const rt::Bytes& data) override {
        bool ok = inner_->write(name, data);
        // snprintf cuts a longer line to fit, so a very long name shortens the printed line but
        // not the save itself.
        char line[512];
        if (ok)
            std::snprintf(line, sizeof line, "save: %s %zu", name.c_str(), data.size());
        else
            std::snprintf(line, sizeof line, "save: %s failed", name.c_str());
        lines.emplace_back(line);
        return ok;
    }
    bool exists(const std::string& name) override { return inner_->exists(name); }
    void vouch(const std::string& name, rt::Bytes data) override { inner_->vouch(name, std::move(data)); }
    bool keep_aside(const std::string& name) override { return inner_->keep_aside(name); }
    std::string failure() const override { return inner_->failure(); }
    // Waits here until Reporter::flush prints and clears it, which puts the saves in order with
    // the other output of the same frame.
    std::vector<std::string> lines;

  private:
    std::unique_ptr<rt::Storage> inner_;
};

// What the runner watches and prints between frames.
class Reporter {
  public:
    // Keeps references only: the options and the storage must outlive the reporter. The storage is
    // handed on to the world in run, so the reporter must not be used once that world is gone.
    Reporter(const Options& o, WatchedStorage& storage) : o_(o), storage_(storage) {}

    // Frames are counted from the start room's first frame: a named room's start-up comes before it.
    void start_counting(const rt::World& w) { base_ = w.frame_number(); }
    // Before a step this is the number of the frame about to run; after it, the count of frames
    // stepped. With a base of 120, a world at frame 121 gives 1.
    long frame_of(const rt::World& w) const { return w.frame_number() - base_; }

    // Everything that happened up to now: log lines, saves, a room entered.
    void flush(const rt::World& w) {
        for (const auto& line : rt::debug_log().lines())
            std::printf("log: %s\n", line.c_str());
        // Cleared once printed, as the next flush would otherwise print the same lines again.
        rt::debug_log().clear();
        for (const auto& line : storage_.lines)
            std::printf("%s\n", line.c_str());
        storage_.lines.clear();
        // Compares the length of the history, not the room's name. If it grew by several rooms
        // since the last flush, one line is printed, for the room the world is in now.
        if (w.room_history().size() != rooms_seen_) {
            rooms_seen_ = w.room_history().size();
            std::printf("room: %s at frame %ld\n", w.room_name().c_str(), frame_of(w));
        }
        // Output to a pipe or file is buffered in blocks; flushing makes the lines show up as they
        // happen and keeps them if the program dies later.
        std::fflush(stdout);
    }

    // After each stepped frame: its pictures and hashes, then what it caused.
    void after_frame(rt::World& w) {
        long k = frame_of(w) - 1; // the frame just stepped
        // Taken before any picture or hash of this frame is made, so their cost is not in the
        // figure.
        if (o_.timing && k == 0) {
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_process_start)
                    .count();
            std::printf("timing: %.1f ms to the first frame\n", ms);
        }
        // Counts from frame 0: --png-every 60 writes frames 0, 60, 120 and so on. A frame that is
        // also in the set is still written once.
        if ((o_.png_every > 0 && k % o_.png_every == 0) || o_.png_frames.count(k)) write_png(w, k);
        // Counts steps done, unlike the pictures: --hash-every 60 prints after frames 59, 119 and
        // so on. In a run of 600 frames the last such line, for frame 599, thus shows the same
        // state as the final hash.
        if (o_.hash_every > 0 && (k + 1) % o_.hash_every == 0)
            std::printf("hash: frame %ld %016" PRIx64 "\n", k, rt::world_hash(w));
        flush(w);
    }

    // Remembers a picture that could not be written. The run goes on, and run turns this into exit
    // code 1 at the end.
    bool failed = false;

  private:
    void write_png(const rt::World& w, long k) {
        // With no picture to write, the frame is skipped and not counted as a failure.
        if (w.screen().empty()) return;
        char name[64];
        // Padded to six digits so that the files sort by name in frame order, as in
        // frame_000060.png.
        std::snprintf(name, sizeof name, "frame_%06ld.png", k);
        // Caught here so that one failed picture does not end the replay or lose its final hash.
        try {
            rt::write_png((std::filesystem::path(o_.out_dir) / name).string(), w.screen());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kibbet4_headless: %s\n", e.what());
            failed = true;
        }
    }

    const Options& o_;
    WatchedStorage& storage_;
    std::size_t rooms_seen_ = 0;
    long base_ = 0;
};

// Prints the reason itself and returns false on failure; out is assigned only once the whole text
// has parsed.
bool read_script(const std::string& path, rt::InputScript& out) {
    // Read as a save is: a folder, a pipe or a device is no script, nor is a file past the size limit.
    rt::Bytes bytes;
    if (const rt::ReadResult r = rt::read_regular_file(path, bytes); r != rt::ReadResult::Ok) {
        if (r == rt::ReadResult::Missing)
            std::fprintf(stderr, "kibbet4_headless: cannot read script %s: no such file\n", path.c_str());
        else
            std::fprintf(stderr,
                         "kibbet4_headless: cannot read script %s: not a regular file of at most %zu bytes\n",
                         path.c_str(), rt::max_file_bytes);
        return false;
    }
    try {
        out = rt::InputScript::parse(std::string(bytes.begin(), bytes.end()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kibbet4_headless: script %s: %s\n", path.c_str(), e.what());
        return false;
    }
    return true;
}

// The expected result of a golden replay: the frames it steps and the state hash after the last one.
bool bless(const std::string& path, long frames, std::uint64_t hash) {
    // Replaces an earlier file. Binary mode keeps the line ends as written, so the file has the
    // same bytes on each platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    char text[160];
    std::snprintf(
        text, sizeof text,
        "# The state hash of the replay beside this file after its last frame (written by --bless).\n"
        "frames %ld\nhash %016" PRIx64 "\n",
        frames, hash);
    out << text;
    // Pushes the text out before the stream is tested, so that a full disk shows up here; left to
    // the destructor, the error would go unnoticed. A file that could not be opened fails the same
    // test.
    out.flush();
    if (!out) {
        std::fprintf(stderr, "kibbet4_headless: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("blessed: %s\n", path.c_str());
    return true;
}

// The room as it starts, every layer and entity, in one picture; a room too big for one image is refused
// rather than drawn into gigabytes.
bool write_overview(rt::World& w, const std::string& path) {
    // Checked before drawing, since draw_overview makes the picture for the whole room. The limit
    // is the one for a display side, 16384.
    if (w.room_width() > display_max_side || w.room_height() > display_max_side) {
        std::fprintf(stderr, "kibbet4_headless: room %s is %dx%d, over %ld px a side for one overview\n",
                     w.room_name().c_str(), w.room_width(), w.room_height(), display_max_side);
        return false;
    }
    try {
        rt::write_png(path, w.draw_overview());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kibbet4_headless: %s\n", e.what());
        return false;
    }
    std::printf("overview: %s %dx%d\n", path.c_str(), w.room_width(), w.room_height());
    return true;
}

// Checks the inputs first, then builds the storage and the world, enters the room, hooks up input
// and steps the frames; the final hash and the files that depend on the whole run come last.
// Returns 2 for an unusable script, 1 for the runner's other failures, and otherwise the code of
// the window or the game.
int run(const Options& o) {
    rt::InputScript script;
    if (!o.script_file.empty() && !read_script(o.script_file, script)) return 2;
    if (!o.out_dir.empty()) {
        std::error_code ec;
        // A folder that already exists is no error. The error_code form reports a failure here,
        // with the folder's name, instead of throwing.
        std::filesystem::create_directories(o.out_dir, ec);
        if (ec) {
            std::fprintf(stderr, "kibbet4_headless: cannot make %s: %s\n", o.out_dir.c_str(),
                         ec.message().c_str());
            return 1;
        }
    }

#ifdef KIBBET_WITH_WINDOW
    // Declared before the world, so it is destroyed after it.
    std::unique_ptr<platform::SdlPlatform> window;
    if (o.window) {
        std::string why;
        window = platform::SdlPlatform::open(why);
        if (!window) {
            std::fprintf(stderr, "kibbet4_headless: cannot open the window: %s\n", why.c_str());
            return 1;
        }
    }
#else
    if (o.window) {
        std::fprintf(stderr, "kibbet4_headless: built without the window (no SDL2)\n");
        return 1;
    }
#endif

    std::unique_ptr<rt::Storage> inner;
    if (o.save_dir.empty())
        inner = std::make_unique<rt::MemoryStorage>();
    else
        inner = std::make_unique<rt::DirectoryStorage>(o.save_dir);
    auto watched = std::make_unique<WatchedStorage>(std::move(inner));
    // Taken before the pointer is moved into the boot options, after which watched is empty. The
    // object itself stays where it is, so the reporter can go on reading its lines.
    WatchedStorage& storage = *watched;

    BootOptions boot;
    boot.seed = o.seed;
    boot.draw = o.draw;
    boot.console_mode = o.console_mode;
    boot.storage = std::move(watched);
    auto world = make_game_world(std::move(boot));
    if (o.display_w > 0) {
        world->display().width = o.display_w;
        world->display().height = o.display_h;
    }
#ifdef KIBBET_WITH_WINDOW
    // The window's size is used only when --display gave none; a typed size wins.
    if (window && o.display_w <= 0) world->display() = window->display();
#endif
    // Made before the room is entered, so that the log lines gathered up to a failure can still be
    // printed.
    Reporter reporter(o, storage);
    if (!enter_room_after_start_up(*world, o.room)) {
        reporter.flush(*world);
        std::fprintf(stderr, "kibbet4_headless: cannot enter room %s\n", o.room.c_str());
        return 1;
    }
    // Must come after the start-up and before anything asks for a frame number: the script, the
    // recording and the reports all count from this point.
    reporter.start_counting(*world);
    // Drawn before the first step, while the room is still as it starts.
    if (!o.overview_file.empty() && !write_overview(*world, o.overview_file)) return 1;
    rt::InputRecording recording;
    if (!o.record_file.empty()) {
        const rt::Display& d = world->display();
        // What a replay must be given to begin alike. The display is read from the world, so it
        // holds the size really in use, whether typed, taken from the window or the default.
        const rt::RecordedStart start{o.room, o.seed, o.platform_name, d.width, d.height};
        if (!recording.open(o.record_file, start)) {
            std::fprintf(stderr, "kibbet4_headless: cannot write %s\n", o.record_file.c_str());
            return 1;
        }
    }
    // The script's input of a frame first, then what the player added, so a recording of a scripted
    // run holds both.
    world->before_frame = [&script, &reporter, &recording](rt::World& w) {
        // Called before the step, so the number is that of the frame about to run, and the
        // script's frame 0 is the first one in the room.
        script.apply(reporter.frame_of(w), w.input());
        recording.capture(reporter.frame_of(w), w.input());
    };
    // Prints what the start-up logged and saved, and the start room at frame 0, ahead of anything
    // the first step causes.
    reporter.flush(*world);

#ifdef KIBBET_WITH_WINDOW
    if (window) {
        platform::RunOptions run;
        run.title = "kibbet4 (runner)";
        run.sounds = &game_sounds();
        // -1 sets no limit, so the window plays until it is closed; the default of 600 holds only
        // for the loop below.
        run.max_frames = o.frames_given ? o.frames : -1;
        run.after_frame = [&reporter](rt::World& w) { reporter.after_frame(w); };
        int rc = window->run(*world, run);
        // Leaves at once, without the final hash and without writing the --bless file.
        if (rc != 0) return rc;
    } else
#endif
    {
        // Started after the boot, so the rate leaves the start-up out; it does include the
        // pictures and hashes made in after_frame.
        const auto started = std::chrono::steady_clock::now();
        // The exit request is tested before each step, so the frame that asked for the exit is
        // still reported. With 0 frames nothing is stepped and the final hash is that of the
        // start.
        for (long i = 0; i < o.frames && !world->exit_requested(); ++i) {
            world->frame();
            reporter.after_frame(*world);
        }
        if (o.timing) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            // The frames really stepped, which are fewer than asked for if the game requested an
            // exit. For example, 600 frames in 300 ms print as 2000 frames per second.
            const long n = reporter.frame_of(*world);
            std::printf("timing: %ld frames in %.1f ms, %.0f frames per second (%s)\n", n, ms,
                        ms > 0 ? n * 1000.0 / ms : 0.0, o.draw ? "drawn" : "logic only");
        }
    }
    std::printf("final hash: %016" PRIx64 " after %ld frames in %s\n", rt::world_hash(*world),
                reporter.frame_of(*world), world->room_name().c_str());
    // Also called when no recording was opened, in which case it has to return true for the run to
    // succeed.
    if (!recording.close()) {
        std::fprintf(stderr, "kibbet4_headless: the recording %s was not written whole\n",
                     o.record_file.c_str());
        return 1;
    }
    // Comes before the --bless file is written, so a run that ended in an error never replaces the
    // expected result.
    if (world->exit_code() != 0) {
        std::fprintf(stderr, "kibbet4_headless: %s\n", world->exit_message().c_str());
        return world->exit_code();
    }
    if (!o.bless_file.empty() && !bless(o.bless_file, reporter.frame_of(*world), rt::world_hash(*world)))
        return 1;
    return reporter.failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    int rc = parse_args(argc, argv, o);
    // Maps the -1 of --help to exit code 0 and passes the 2 of a bad command line through.
    if (rc != 0) return rc < 0 ? 0 : rc;
    // Catches what the storage, the boot or a frame may throw, so that it ends as a message and
    // exit code 1 instead of an abort.
    try {
        return run(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kibbet4_headless: %s\n", e.what());
        return 1;
    }
}
