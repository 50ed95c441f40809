/*
 * Plays input scripts in a newly made game world and reports the resulting hash, rooms and frame
 * counts. A golden script is a pair of files, the input in .txt and the length and expected hash
 * in .hash; golden_replay turns them into a Replay, which run_replay carries out. The script
 * reaches the world through its before_frame hook, with frames counted from a base that moves when
 * the run goes on to a script for a further room.
 */
#include "support/replay.h"

#include "runtime/data_dir.h"
#include "runtime/input.h"
#include "runtime/world_hash.h"
#include "shell/boot.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace test {

// A sanitized build replays only the levels whose number ends in 0, 1 or 5: Level10 and Level21
// run, Level12 does not. Rooms not named "Level..." run in every build.
bool replays_in_this_build(const std::string& room) {
    if (!sanitized_build || room.rfind("Level", 0) != 0) return true;
    const int number = std::atoi(room.c_str() + 5);
    return number % 10 == 0 || number % 10 == 1 || number % 10 == 5;
}

namespace {
// Lets go of every key, pad button and touch held, between two frames: the next frame starts with
// nothing held and no press or release of its own.
void let_go(rt::Input& in) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(rt::Key::Count); ++k)
        in.key_up(static_cast<rt::Key>(k));
    for (int slot = 0; slot < rt::pad_slots; ++slot) {
        for (std::size_t b = 0; b < static_cast<std::size_t>(rt::PadButton::Count); ++b)
            in.pad_up(slot, static_cast<rt::PadButton>(b));
        for (std::size_t a = 0; a < static_cast<std::size_t>(rt::PadAxis::Count); ++a)
            in.pad_set_axis(slot, static_cast<rt::PadAxis>(a), 0);
    }
    for (int t = 0; t < rt::touch_points; ++t)
        if (in.touch(t).held) in.touch_up(t);
    in.end_frame();
}
} // namespace

ReplayResult run_replay(const Replay& r) {
    ReplayResult out;
    auto script = std::make_shared<rt::InputScript>(rt::InputScript::parse(r.script));
    BootOptions boot;
    boot.seed = r.seed;
    boot.draw = r.draw;
    boot.console_mode = r.console_mode;
    out.world = make_game_world(std::move(boot));
    rt::World& w = *out.world;
    // A script as seen from a room whose first frame has the number `base`.
    auto script_from = [](std::shared_ptr<rt::InputScript> s, long base) {
        // The hook shares ownership of the script, so the script lives as long as the hook. With a
        // base of 400, world frame 400 is the script's frame 0.
        return [s, base](rt::World& world) { s->apply(world.frame_number() - base, world.input()); };
    };
    if (r.setup) r.setup(w);
    long base = 0;
    // After a start-up the script begins with the room, so the base is the frame number on entry.
    // Otherwise the script is already playing while the first room is entered, and the base stays
    // 0.
    if (r.after_start_up) {
        out.entered = enter_room_after_start_up(w, r.room, [&] {
            if (r.before_room) r.before_room(w);
        });
        base = w.frame_number();
    } else {
        w.before_frame = script_from(script, 0);
        out.entered = enter_first_room(w, r.room);
    }
    w.before_frame = script_from(script, base);
    out.room_starts.push_back(base);
    std::vector<std::shared_ptr<rt::InputScript>> then;
    for (const auto& next : r.then)
        then.push_back(std::make_shared<rt::InputScript>(rt::InputScript::parse(next.script)));
    if (out.entered) {
        std::size_t rooms_seen = w.room_history().size();
        for (long i = 0; i < r.frames && !w.exit_requested(); ++i) {
            w.frame();
            ++out.frames;
            // A room entered at the end of this frame starts with the next one.
            const std::size_t leg = out.room_starts.size() - 1;
            if (w.room_history().size() != rooms_seen) {
                rooms_seen = w.room_history().size();
                out.room_changes.push_back(out.frames);
                // `leg` is the index of the script now playing and also of the room awaited next.
                // A change to some other room is recorded, but the current script and base carry
                // on.
                if (leg < r.then.size() && w.room_name() == r.then[leg].room) {
                    // The room before ends with its script: what that held is let go.
                    let_go(w.input());
                    base = w.frame_number();
                    w.before_frame = script_from(then[leg], base);
                    out.room_starts.push_back(base);
                }
            }
            // Counted from the base: with hash_every 100 and a base of 250, hashes fall at frames
            // 350 and 450. A move to the next script sets the base to the current frame, so that
            // frame is hashed as well.
            if (r.hash_every > 0 && (w.frame_number() - base) % r.hash_every == 0)
                out.hashes.push_back(rt::world_hash(w));
            if (r.after_frame && r.after_frame(w)) break;
        }
    }
    out.hash = rt::world_hash(w);
    out.rooms = w.room_history();
    return out;
}

std::string saved_value(const rt::Bytes& save, const std::string& key) {
    const std::string text(save.begin(), save.end());
    // The newline in front keeps "mode" from matching inside "hard_mode", and means that a key on
    // the very first line is not found. The 3 added below covers that newline, the equals sign and
    // the opening quote.
    const auto at = text.find("\n" + key + "=\"");
    if (at == std::string::npos) return "";
    const auto from = at + key.size() + 3;
    return text.substr(from, text.find('"', from) - from);
}

std::uint64_t replay_hash(const Replay& r) {
    return run_replay(r).hash;
}

namespace {
// A file that cannot be opened gives an empty string and no error.
std::string read_data_file(const std::string& rel) {
    std::ifstream f(rt::data_path(rel), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
} // namespace

GoldenScript golden_script(const std::string& name) {
    GoldenScript g;
    g.room = name;
    g.script = read_data_file("tests/replays/" + name + ".txt");
    // A replay of a room under another name says which on a comment line of the runner's command:
    // "# kibbet4_headless --room Level10 ...".
    std::istringstream lines(g.script);
    for (std::string line; std::getline(lines, line);) {
        // Only the first comment line naming the runner is used. Without a --room on it, the room
        // keeps the script's name.
        if (line.rfind("#", 0) != 0 || line.find("kibbet4_headless") == std::string::npos) continue;
        std::istringstream words(line);
        for (std::string w; words >> w;)
            if (w == "--room") words >> g.room;
        break;
    }
    // The .hash file: "frames N" and "hash H" lines; "#" starts a comment.
    std::istringstream in(read_data_file("tests/replays/" + name + ".hash"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string key, value;
        // Blank and comment-only lines yield no pair and are skipped. When the file is absent,
        // `frames` keeps its default and hash_given is not set.
        if (!(words >> key >> value)) continue;
        if (key == "frames") g.frames = std::stol(value);
        if (key == "hash") {
            g.hash = std::stoull(value, nullptr, 16);
            g.hash_given = true;
        }
    }
    return g;
}

std::string golden_script_before(const std::string& name, long end) {
    std::istringstream in(golden_script(name).script);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        long frame = -1;
        // With an end of 100, a line for frame 99 stays and one for frame 100 goes. Comments and
        // lines that do not start with a number are kept.
        if (line.rfind("#", 0) == 0 || !(words >> frame) || frame < end) out += line + "\n";
    }
    return out;
}

Replay golden_replay(const std::string& name) {
    const GoldenScript g = golden_script(name);
    Replay r;
    r.room = g.room;
    r.script = g.script;
    r.frames = g.frames;
    r.after_start_up = true;
    r.draw = false;
    return r;
}

Replay fixture_room_replay(const std::string& room, const std::string& room_file,
                           const std::string& script_file, long frames) {
    Replay r;
    r.room = room;
    r.frames = frames;
    r.draw = false;
    r.script = read_data_file(script_file);
    const std::string json = read_data_file(room_file);
    // The room is added in setup because that runs before the room is entered. The lambda holds
    // copies of the name and the text, since it outlives this function.
    r.setup = [room, json](rt::World& w) { w.rooms().add_json(room, json); };
    return r;
}

} // namespace test
