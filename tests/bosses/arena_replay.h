#pragma once
// The boss arenas fought headless by the replays kept in tests/replays/: what one play of an arena showed
// (the talk, the deaths, the game and world it played under, the hits of the last life, the corpse and the
// key), watched frame by frame from a save of a player who has reached level 7.
#include "runtime/data_dir.h"
#include "support/replay.h"

#include <fstream>
#include <sstream>
#include <string>

namespace boss_test {

struct ArenaRun {
    const char* room;
    const char* boss;
    const char* corpse; // what the defeat leaves ("" for none)
    bool hard;
    int hits;          // the boss's health at the fight's start: the hits that beat it
    int deaths;        // lives the replay means to lose
    long frames;       // the replay's last frame in the arena
    int paragraphs;    // of the one talk
    const char* world; // its boss's world
    bool key = true;   // the defeat leaves a key (the last boss's corpse grows a spring mushroom instead)
    const char* game = "kibbet1"; // `current_game` in the arena
    const char* title = "Title";  // the room its end leads to (the collection's title for the first game)
};

inline std::string read_text(const std::string& path) {
    std::ifstream in(rt::data_path(path));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string replay_name(const ArenaRun& a) {
    return std::string("tests/replays/") + a.room + (a.hard ? "_hard" : "") + ".txt";
}

// What one play of an arena showed.
struct Watch {
    int talks = 0, paragraphs = 0;
    std::string speaker_1, speaker_2;
    int deaths = 0;
    std::string game, world;  // `current_game` and `stage_type` in the arena
    int health_at_start = -1; // of the last life
    int hits = 0;             // of the last life
    bool corpse_seen = false;
    bool key_seen = false;
    bool fought = false; // the fight started
};

inline int paragraphs_of(const std::string& text) {
    int n = 1;
    for (char ch : text.substr(0, text.find_last_not_of('|') + 1))
        n += ch == '|';
    return n;
}

// The replay of one arena: the save of a player who has reached level 7, then `seen` filled in every frame
// played in the arena.
test::Replay arena_replay(const ArenaRun& a, const std::string& script, long frames, Watch& seen,
                          bool possum = false);

} // namespace boss_test
