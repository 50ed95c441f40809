// The state hash and the replay harness built on it: equal replays hash alike, and any change to the
// script, the seed or a hashed field shows.
#include "runtime/input.h"
#include "runtime/types.h"
#include "runtime/world_hash.h"
#include "support/replay.h"
#include "support/room_builder.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Walks with the arrow keys; Space makes it hop three frames later by a random height, so the seed matters.
class replay_walker : public rt::Entity {
  public:
    void on_step() override {
        auto& in = rt::world().input();
        hspeed = in.key_held(rt::Key::Right) ? 2 : in.key_held(rt::Key::Left) ? -2 : 0;
        if (in.key_pressed(rt::Key::Space)) alarm[0] = 3;
    }
    void on_alarm(int) override { y -= rt::world().random().irandom_range(1, 1'000'000); }
};

void add_yard(rt::World& w) {
    test::Room("ReplayYard", 640, 480)
        .layer("Instances", 0, R"({"type":"replay_walker","x":64,"y":400})")
        .add_to(w);
}

test::Replay yard(std::string script) {
    test::Replay r;
    r.room = "ReplayYard";
    r.script = std::move(script);
    r.frames = 120;
    r.hash_every = 10;
    r.setup = add_yard;
    return r;
}

const char* walk =
    "5 press right\n40 release right\n50 press space\n51 release space\n60 press left\n90 release left\n";

} // namespace

RT_TYPE(replay_walker, rt::Entity) {}

TEST(WorldHash, EveryHashedFieldChangesTheHash) {
    auto w = test::make_world();
    add_yard(*w);
    ASSERT_TRUE(w->start_room("ReplayYard"));
    rt::Entity* e = w->first<replay_walker>();
    ASSERT_NE(e, nullptr);
    const std::uint64_t before = rt::world_hash(*w);
    EXPECT_EQ(rt::world_hash(*w), before); // hashing reads, never changes

    // Each field as its value and a setter (position fields are tracked, not plain doubles).
    using Field = std::pair<double, std::function<void(double)>>;
    auto field = [](auto& f) { return Field(f, [&f](double v) { f = v; }); };
    std::pair<const char*, Field> fields[] = {
        {"x", field(e->x)},
        {"y", field(e->y)},
        {"hspeed", field(e->hspeed)},
        {"vspeed", field(e->vspeed)},
        {"alarm 11", Field(e->alarm[11], [e](double v) { e->alarm[11] = v; })},
        {"image_index", field(e->image_index)}};
    for (auto& [name, f] : fields) {
        auto& [old, set] = f;
        set(old + 0.5);
        EXPECT_NE(rt::world_hash(*w), before) << name;
        set(old);
        EXPECT_EQ(rt::world_hash(*w), before) << name;
    }
    w->create<replay_walker>(0, 0, 0); // one more entity
    EXPECT_NE(rt::world_hash(*w), before);
}

TEST(WorldHash, RoomAndFrameAreHashed) {
    auto w = test::make_world();
    add_yard(*w);
    test::Room("ReplayYard2", 640, 480)
        .layer("Instances", 0, R"({"type":"replay_walker","x":64,"y":400})")
        .add_to(*w);
    ASSERT_TRUE(w->start_room("ReplayYard"));
    std::uint64_t a = rt::world_hash(*w);
    ASSERT_TRUE(w->start_room("ReplayYard2")); // same entities, other room
    EXPECT_NE(rt::world_hash(*w), a);
    std::uint64_t b = rt::world_hash(*w);
    w->frame(); // nothing moves, but the frame number does
    EXPECT_NE(rt::world_hash(*w), b);
}

TEST(Replay, SameReplayGivesTheSameHashesTwice) {
    auto first = test::run_replay(yard(walk));
    first.world.reset();
    auto second = test::run_replay(yard(walk));
    ASSERT_TRUE(first.entered);
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.hashes.size(), 12u);
    // The script really moved it: right 35 frames, left 30, and one hop.
    auto* e = second.world->first<replay_walker>();
    EXPECT_DOUBLE_EQ(e->x, 64 + 2 * 35 - 2 * 30);
    EXPECT_LT(e->y, 400);
}

TEST(Replay, AlteredReplaysAreCaught) {
    const std::uint64_t base = test::replay_hash(yard(walk));
    struct Case {
        const char* what;
        test::Replay replay;
    } cases[] = {
        {"a key let go one frame later", yard("5 press right\n41 release right\n50 press space\n51 release "
                                              "space\n60 press left\n90 release left\n")},
        {"a press dropped", yard("5 press right\n40 release right\n60 press left\n90 release left\n")},
        {"another seed",
         [] {
             auto r = yard(walk);
             r.seed = 7;
             return r;
         }()},
        {"one frame more",
         [] {
             auto r = yard(walk);
             r.frames = 121;
             return r;
         }()},
    };
    for (const auto& c : cases)
        EXPECT_NE(test::replay_hash(c.replay), base) << c.what;
}

TEST(Replay, TheGameStartsTheSameWayEveryTime) {
    test::Replay r; // the real first room, no input
    r.frames = 240;
    auto a = test::run_replay(r);
    if (!a.entered) GTEST_SKIP() << "the first room is not there yet";
    a.world.reset();
    EXPECT_EQ(test::replay_hash(r), a.hash);
}
