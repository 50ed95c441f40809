#pragma once
// The replay harness: a room, a seed and an input script, stepped headless in a freshly booted world,
// give a state hash. The same replay must give the same hash; an altered one must not.
#include "runtime/storage.h"
#include "runtime/world.h"
#include "shared/console_modes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KIBBET_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIBBET_SANITIZED_BUILD 1
#endif
#endif

namespace test {

// Under the address sanitizer a replay plays some ten times slower than in the release build. The
// release suite plays every level's replays; the sanitizer build plays a sample of them, enough to run
// every kind of room under its checks: each world's first level, its middle one and its boss arena.
#ifdef KIBBET_SANITIZED_BUILD
inline constexpr bool sanitized_build = true;
#else
inline constexpr bool sanitized_build = false;
#endif
// Whether this build plays the replays of `room` ("Level7", "Level7_hard"): always in the release build;
// under the sanitizer only for the sample's levels, and every room that is not a level.
bool replays_in_this_build(const std::string& room);

struct Replay {
    std::string room = "K4LoadingScene";
    std::string script; // input script text (rt::InputScript format)
    long frames = 600;
    std::uint64_t seed = 1;
    bool draw = true;    // the game's draw handlers run, as in the window
    long hash_every = 0; // > 0: also hash after every this many frames
    // Enter the room as the game reaches it, as the headless runner does: the first room's start-up runs
    // first, and the script's frame numbers and `frames` count from the room's own start.
    bool after_start_up = false;
    int console_mode = console_phone; // the platform mode of the run
    // Runs on the new world before the room is entered (add inline rooms, set the display or `global`).
    std::function<void(rt::World&)> setup;
    // With `after_start_up`: runs after the start-up, just before the room is entered (set what the map's
    // switches leave, such as possum mode, which the start-up's defaults would undo).
    std::function<void(rt::World&)> before_room;
    // Runs after every frame; true ends the run there.
    std::function<bool(rt::World&)> after_frame;
    // Rooms the run goes on into, as a player goes from one level into the next: each is played by its
    // own script from the frame the run enters it (the script's frame 0 is that room's first frame), so
    // a room's own replay plays it after the rooms before it. `frames` counts the whole run.
    struct Next {
        std::string room;
        std::string script;
    };
    std::vector<Next> then;
};

struct ReplayResult {
    std::uint64_t hash = 0;            // after the last frame
    std::vector<std::uint64_t> hashes; // after frames hash_every, 2 * hash_every, ...
    std::vector<std::string> rooms;    // every room entered, in order
    std::unique_ptr<rt::World> world;  // still current, for further checks; destroy it before the next world
    bool entered = false;              // the start room could be loaded
    long frames = 0;                   // frames stepped
    // The world's frame number at the first frame of the start room and of each room of `then` entered.
    std::vector<long> room_starts;
    // The frames stepped when each room change after the start room happened (a restart too).
    std::vector<long> room_changes;
};

ReplayResult run_replay(const Replay& r);

// The first live entity of T, frozen or not: a death freezes the scene for 30 frames, and the world's own
// lookups pass over what is frozen.
template <class T> T* first_live(const rt::World& w) {
    for (rt::Entity* e : w.live_entities())
        if (T* t = e->as<T>()) return t;
    return nullptr;
}
// The same for a registered type, for a class that is only declared (`first_live(w, hero_type())`).
inline rt::Entity* first_live(const rt::World& w, const rt::TypeInfo& type) {
    for (rt::Entity* e : w.live_entities())
        if (e->is(type)) return e;
    return nullptr;
}
// The replay of a room from tests/replays/ (ROOM.txt) and the frames its ROOM.hash names: the room's
// whole play, to its last frame.
struct GoldenScript {
    std::string room; // the room it plays: its own name, or the room its runner line names
    std::string script;
    long frames = -1;       // -1: no frames line (or no hash file)
    std::uint64_t hash = 0; // the expected state hash after the last frame
    bool hash_given = false;
};
GoldenScript golden_script(const std::string& name);
// That replay as the golden check plays it: its room after the start-up, its frames, the logic alone.
// Chain the next room's onto it with `then` (golden_script(next).script) to play one level after another.
Replay golden_replay(const std::string& name);
// That replay's input lines before frame `end` (comments kept): a player who plays the room as the golden
// replay does up to there, for a test to go on from.
std::string golden_script_before(const std::string& name, long end);
// A setup that leaves a save with hard mode on, as the node map leaves it: the start-up loads it.
std::function<void(rt::World&)> golden_replay_hard_setup();
// The widest plain leap of the golden replay `script` (Level9_hard: played from a save with hard mode on
// when `hard`) in `room`, from the hero's leaving the ground to his landing: vine swings, spring
// bounces, launches, barrel shots, rides on a mount and floats on an updraft are not leaps, nor drops that
// land more than a tile lower than they started.
double widest_leap(const std::string& room, const std::string& script, bool hard);
// What a route asks of the player, measured along its play: the widest plain leap (as widest_leap) and the
// longest idle stretch, the longest run of frames from the script's first input to the hero's touch of the
// sibling in which no key, pad button or touch is pressed, held or let go, no stick moves or is off centre
// and no conversation is open (a held key is the player steering; a page of talk is read, not waited
// through).
class RouteMeasure {
  public:
    explicit RouteMeasure(const std::string& script);
    // Call after each frame of the route's room, `frame` counting from its first (the script's frame 0).
    void after_frame(const rt::World& w, long frame);
    double widest_leap() const { return widest_; }
    long longest_idle() const { return longest_idle_; }
    long longest_idle_end() const { return longest_idle_end_; } // the script frame it ends on
    bool reached_sibling() const { return reached_; }

  private:
    bool active(long frame) const;
    std::vector<bool> active_; // by script frame: the player does something
    bool held_at_end_ = false; // something is still held after the script's last line
    long first_input_ = -1;
    long idle_ = 0, longest_idle_ = 0, longest_idle_end_ = -1;
    double widest_ = 0, from_x_ = 0, from_y_ = 0;
    bool grounded_ = true, plain_ = true, reached_ = false;
};
// A value of the save file's text (`key="value"`), or "" when it has none.
std::string saved_value(const rt::Bytes& save, const std::string& key);
// The final hash alone; the world is gone when it returns.
std::uint64_t replay_hash(const Replay& r);

// A fixture room of the source tree (a room file and an input script, paths from the data folder) played
// headless without drawing, entered as `room`.
Replay fixture_room_replay(const std::string& room, const std::string& room_file,
                           const std::string& script_file, long frames);

} // namespace test
