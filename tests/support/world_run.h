#pragma once
// One world played in one run, as a player plays it from a save that has finished the worlds before:
// each level by its own golden replay from the frame the run enters it (not restarted), one room after
// the other, and in possum mode the father's run of the same levels.
#include "runtime/storage.h"
#include "support/replay.h"

#include <set>
#include <string>
#include <vector>

namespace test {

// The stars a save holds after every level up to `last` ("r3,r4,...", the levels without a star left out),
// in the order they are taken.
std::string stars_up_to(int last);

// A save whose highest level is `level` (also the last stage played) with these stars ("r3,r4,...").
rt::Bytes save_at(int level, const std::string& stars);

// The replay a level is played by: in possum mode its possum replay (LevelNN_possum) where it has one,
// for a level whose talks run to another length with the father, else its own replay.
std::string world_run_script(const std::string& level, bool possum);

struct WorldRun {
    ReplayResult result;
    rt::Bytes save; // the save file after the run
    int deaths = 0;
    std::set<std::string> heroes;   // the hero's picture sets seen: "kj_" or "kibbet_"
    std::set<std::string> speakers; // every speaker of the talks opened
    bool possum_unlocked = false;   // possum mode unlocked when the run ends
};

// Plays `levels` in one run from `save`, each by world_run_script, and 300 frames on into the room after
// the last. In possum mode the run goes in as the title's switch sends it: through the possum-mode
// screen, which goes on to the first level. `screen_before_last` names a screen the level advance
// shows before the last level outside possum mode (the possum-mode screen once the set of stars is
// complete), "" for none.
WorldRun play_world(const std::vector<std::string>& levels, bool possum, const rt::Bytes& save,
                    const std::string& screen_before_last = "");

// The checks a world's run ends with (fatal first: the run entered its first room). The son's run: each
// level entered, one room start each, no death, only the son's pictures, the run ending in `room_after`
// (the next world's story room), the world's last level the highest and the stars of every level up to
// it saved.
void expect_world_played(const WorldRun& run, const std::vector<std::string>& levels,
                         const std::string& room_after);
// The father's run: one room start more (the possum-mode screen), each level entered, no death, only
// his pictures, he speaks and the son does not, the world's `story_room` never shown, the run ending in
// `room_after` (the next world's first level), and the highest level and stars saved as for the son.
void expect_father_played(const WorldRun& run, const std::vector<std::string>& levels,
                          const std::string& story_room, const std::string& room_after);

} // namespace test
