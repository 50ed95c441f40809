// A room entered the same way from the same save plays the same whatever room came before it. Level6's
// replay played straight after Level5's in one world, as a player goes from one level into the next,
// against Level6 started afresh from the save Level5 left: at every frame of Level6 the two hold the
// same entities, `global` fields and random numbers (the run's frame count aside).
#include "runtime/storage.h"
#include "runtime/types.h"
#include "runtime/world_hash.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// What a frame of a room holds, as far as play can tell.
struct RoomFrame {
    std::uint64_t state = 0;  // every entity, without the run's frame count
    std::uint64_t fields = 0; // every entity's room fields, angle, depth and visibility
    std::uint32_t random = 0; // the next random number
    Global shared;

    bool operator==(const RoomFrame& o) const {
        // Font handles count up with every world the process starts: the same fonts, other numbers.
        Global mine = shared;
        mine.cutscene_font_white = o.shared.cutscene_font_white;
        mine.cutscene_font_blue = o.shared.cutscene_font_blue;
        mine.cutscene_font_red = o.shared.cutscene_font_red;
        mine.cutscene_font_black = o.shared.cutscene_font_black;
        mine.cutscene_font_shadow = o.shared.cutscene_font_shadow;
        mine.cutscene_font_purple = o.shared.cutscene_font_purple;
        mine.cutscene_font_mono = o.shared.cutscene_font_mono;
        mine.font_tiny = o.shared.font_tiny;
        return state == o.state && fields == o.fields && random == o.random && mine == o.shared;
    }
};

// What the state hash leaves out of each entity: its angle, depth, visibility and the fields a room can set.
std::uint64_t fields_hash(const rt::World& w) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](std::size_t v) { h = (h ^ v) * 0x100000001b3ull; };
    for (const rt::Entity* e : w.live_entities()) {
        mix(std::hash<double>{}(e->image_angle));
        mix(std::hash<double>{}(e->depth));
        mix(e->visible ? 1 : 2);
        for (const rt::FieldDecl* f : e->type().fields)
            mix(std::hash<rt::FieldValue>{}(f->get(*e)));
    }
    return h;
}

RoomFrame frame_of(rt::World& w) {
    rt::Random next = w.random();
    return RoomFrame{rt::room_state_hash(w), fields_hash(w), next.next_u32(), global};
}

// The frames a run plays in `room`: the state after each frame stepped there (the frame that enters it
// ends in the room before).
class RoomFrames {
  public:
    explicit RoomFrames(std::string room) : room_(std::move(room)) {}
    void after_frame(rt::World& w) {
        if (in_room_ && w.room_name() == room_) frames.push_back(frame_of(w));
        in_room_ = w.room_name() == room_;
    }
    std::vector<RoomFrame> frames;

  private:
    std::string room_;
    bool in_room_ = false;
};

} // namespace

TEST(RoomChain, Level6AfterLevel5PlaysAsFromAFreshStart) {
    test::Replay fresh = test::golden_replay("Level6"), chained = test::golden_replay("Level5");
    ASSERT_GT(fresh.frames, 0);
    ASSERT_GT(chained.frames, 0);

    // Level5 to its last frame, its room change, then Level6 by its own replay.
    global = Global{};
    chained.frames += 1 + fresh.frames;
    chained.then.push_back({"Level6", fresh.script});
    RoomFrames after_level5("Level6");
    rt::Bytes save;
    chained.after_frame = [&](rt::World& w) {
        if (w.room_name() == "Level6" && save.empty()) w.save_area().storage().read("kibbet4_save.sav", save);
        after_level5.after_frame(w);
        return false;
    };
    ASSERT_EQ(test::run_replay(chained).room_starts.size(), 2u) << "Level5's replay does not enter Level6";
    ASSERT_FALSE(save.empty());

    // Level6 as the game starts it from that save.
    global = Global{};
    fresh.setup = [&save](rt::World& w) { w.save_area().storage().write("kibbet4_save.sav", save); };
    std::vector<RoomFrame> from_start;
    fresh.after_frame = [&](rt::World& w) {
        from_start.push_back(frame_of(w));
        return false;
    };
    EXPECT_TRUE(test::run_replay(fresh).entered);

    ASSERT_EQ(after_level5.frames.size(), from_start.size());
    for (std::size_t k = 0; k < from_start.size(); ++k)
        ASSERT_TRUE(after_level5.frames[k] == from_start[k]) << "Level6 differs after its frame " << k;
}

// A world's levels played in one run as a player plays them: each level by its own replay from the frame
// the run enters it, without drawing, every level reached and left for the next. The Pit's run, which
// goes on through the possum-mode screen to the ending, has its own test.
TEST(RoomChain, EachWorldsBuiltLevelsPlayInOneRun) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const std::vector<std::vector<std::string>> worlds = {
        {"Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7", "Level8", "Level9", "Level10"},
        {"Level11", "Level12", "Level13", "Level14", "Level15", "Level16", "Level17", "Level18", "Level19",
         "Level20"},
        {"Level21", "Level22", "Level23", "Level24", "Level25", "Level26", "Level27", "Level28", "Level29",
         "Level30"},
        {"Level31", "Level32", "Level33", "Level34", "Level35", "Level36", "Level37", "Level38", "Level39",
         "Level40"},
    };
    for (const auto& levels : worlds) {
        SCOPED_TRACE(levels.front());
        global = Global{};
        test::Replay run = test::golden_replay(levels.front());
        ASSERT_GT(run.frames, 0);
        run.draw = false;
        for (std::size_t i = 1; i < levels.size(); ++i) {
            const test::Replay next = test::golden_replay(levels[i]);
            ASSERT_GT(next.frames, 0) << levels[i];
            run.frames += 1 + next.frames;
            run.then.push_back({levels[i], next.script});
        }
        const test::ReplayResult r = test::run_replay(run);
        ASSERT_TRUE(r.entered);
        EXPECT_EQ(r.room_starts.size(), levels.size()) << "a level's replay does not reach the next level";
        for (const std::string& level : levels)
            EXPECT_NE(std::find(r.rooms.begin(), r.rooms.end(), level), r.rooms.end()) << level;
    }
}
